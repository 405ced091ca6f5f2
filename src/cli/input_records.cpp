#include "cli/input_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cli/byte_scan.h"

namespace kx {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the value that starts at text[from] (one past its last
// character), or npos when it does not close.
size_t ValueEnd(std::string_view text, size_t from) {
  int depth = 0;
  bool in_string = false;
  for (size_t k = from; k < text.size(); ++k) {
    const char c = text[k];
    if (in_string) {
      // Straight to the next quote or backslash.
      while (k < text.size() && text[k] != '"' && text[k] != '\\') ++k;
      if (k == text.size()) break;
      if (text[k] == '\\')
        ++k;
      else
        in_string = false;
      continue;
    }
    if (c == '"')
      in_string = true;
    else if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']') {
      if (--depth <= 0) return k + 1;
    } else if (depth == 0 && Blank(c)) {
      return k;  // a bare word or number ends at a blank
    }
  }
  return std::string_view::npos;
}

// Bit i: the xor of bits 0..i. Over the quotes of a block without escapes,
// that is whether byte i lies within a string (its opening quote counted
// in, its closing quote out).
uint64_t PrefixXor(uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The byte scan of a case (below, in Split) over whole blocks of 64 bytes
// before `limit`, with the same outcome: it returns where the byte scan
// goes on (at a line end, at the close of the case, at an escape whose
// next byte is a line end or past `limit`, or before the last partial
// block), with `in_string` and `depth` as they stand there. Within a block
// only the part before its first backslash or line end is taken at once:
// the strings from the quotes, then the brackets outside them one by one.
size_t ScanBlocks(const char* t, size_t k, size_t limit, bool& in_string, int& depth) {
  while (k + 64 <= limit) {
    const BlockBits bits = ByteScan::Classify(t + k);
    // The bytes before the first stop (all when there is none).
    const uint64_t before = bits.stop != 0 ? (bits.stop & (~bits.stop + 1)) - 1 : ~uint64_t(0);
    const uint64_t inside = PrefixXor(bits.quote & before) ^ (in_string ? ~uint64_t(0) : 0);
    // A bracket is never a quote, so it is outside a string where `inside`
    // is clear at its own bit.
    for (uint64_t b = bits.bracket & before & ~inside; b != 0; b &= b - 1) {
      const int i = __builtin_ctzll(b);
      if (t[k + size_t(i)] & 0x02) {  // '{' or '[' (0x7B, 0x5B; '}' and ']' lack bit 1)
        ++depth;
      } else if (depth == 1) {
        in_string = false;
        return k + size_t(i);
      } else {
        --depth;
      }
    }
    if (bits.stop == 0) {
      in_string = (inside >> 63) != 0;
      k += 64;
      continue;
    }
    // At the stop: no quote from it on is counted in `inside`.
    const int i = __builtin_ctzll(bits.stop);
    in_string = ((inside >> i) & 1) != 0;
    const size_t at = k + size_t(i);
    if (t[at] == '\n') return at;
    if (!in_string) {
      k = at + 1;  // a backslash outside a string is text like any other
    } else {
      if (at + 1 >= limit || t[at + 1] == '\n') return at;
      k = at + 2;  // the escaped byte is passed over
    }
  }
  return k;
}

}  // namespace

size_t FirstValueEnd(std::string_view text) {
  size_t k = 0;
  while (k < text.size() && Blank(text[k])) ++k;
  return k == text.size() ? std::string_view::npos : ValueEnd(text, k);
}

std::vector<InputRecord> CaseSplitter::Split(std::string_view text, bool last, size_t& consumed) {
  std::vector<InputRecord> out;
  if (given_up_) {
    consumed = text.size();
    return out;
  }
  // The open record up to `end` (blanks before it left out).
  auto emit = [&](size_t end) {
    while (end > start_ && Blank(text[end - 1])) --end;
    out.push_back({start_, end - start_, record_line_, false});
  };
  auto begin = [&](size_t k, State s) {
    start_ = k;
    record_line_ = line_;
    state_ = s;
    depth_ = 1;
  };
  const size_t n = text.size();
  size_t k = pos_;
  for (; k < n; ++k) {
    if (!line_start_ && (state_ == State::kValue || state_ == State::kString)) {
      // Through the case in registers (the scan is most of the splitter's
      // time); the loop below takes over at a line end, at the close, at an
      // escape it cannot finish here, and at the cap.
      const size_t limit = std::min(n, start_ + max_case_);
      bool in_string = state_ == State::kString;
      int depth = depth_;
      k = ScanBlocks(text.data(), k, limit, in_string, depth);
      while (k < limit) {
        const char c = text[k];
        if (c == '\n') break;
        if (in_string) {
          if (c == '"') {
            in_string = false;
          } else if (c == '\\') {
            if (k + 1 >= limit || text[k + 1] == '\n') break;
            ++k;
          }
        } else if (c == '"') {
          in_string = true;
        } else if (c == '{' || c == '[') {
          ++depth;
        } else if ((c == '}' || c == ']') && depth == 1) {
          break;
        } else if (c == '}' || c == ']') {
          --depth;
        }
        ++k;
      }
      state_ = in_string ? State::kString : State::kValue;
      depth_ = depth;
      if (k == n) break;
      // The close of the case, a line end and the next case at the start of
      // the next line (JSON Lines): what the steps below do with these three
      // bytes, at once. The line end still counts towards the cap.
      if (!in_string && depth == 1 && k + 2 < n && k + 1 - start_ < max_case_ && text[k + 1] == '\n' &&
          text[k + 2] == '{' && (text[k] == '}' || text[k] == ']')) {
        out.push_back({start_, k + 1 - start_, record_line_, false});
        ++line_;
        line_bytes_ = 0;
        k += 2;
        begin(k, State::kValue);
        continue;
      }
    } else if (!line_start_ && (state_ == State::kBroken || state_ == State::kSkip)) {
      // To the line end (and the cap).
      const size_t limit =
          state_ == State::kSkip ? std::min(n, k + (max_case_ - line_bytes_)) : std::min(n, start_ + max_case_);
      const void* nl = std::memchr(text.data() + k, '\n', limit - k);
      const size_t to = nl ? size_t(static_cast<const char*>(nl) - text.data()) : limit;
      if (state_ == State::kSkip) line_bytes_ += to - k;
      k = to;
      if (k == n) break;
    }
    const char c = text[k];
    if (state_ != State::kBetween && state_ != State::kSkip && k - start_ >= max_case_) {
      out.push_back({start_, 0, record_line_, true});
      state_ = State::kSkip;
      line_bytes_ = 0;
    }
    if (c == '\n') {
      ++line_;
      line_start_ = true;
      line_bytes_ = 0;
      if (state_ == State::kAfter) {
        emit(end_);
        state_ = State::kBetween;
      } else if (state_ == State::kEscape) {
        state_ = State::kString;
      }
      continue;
    }
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (c == '{' && line_start_ && state_ != State::kBetween && state_ != State::kAfter) {
      // A line that begins with '{' while a case is open: the open one is
      // broken, and a new one begins here.
      if (state_ != State::kSkip) emit(k);
      begin(k, State::kValue);
      line_start_ = false;
      continue;
    }
    if (!blank) line_start_ = false;
    switch (state_) {
      case State::kBetween:
        if (!blank) begin(k, c == '{' ? State::kValue : State::kBroken);
        break;
      case State::kValue:
        if (c == '"') {
          state_ = State::kString;
        } else if (c == '{' || c == '[') {
          ++depth_;
        } else if (c == '}' || c == ']') {
          if (--depth_ == 0) {
            end_ = k + 1;
            state_ = State::kAfter;
          }
        }
        break;
      case State::kString:
        if (c == '"')
          state_ = State::kValue;
        else if (c == '\\')
          state_ = State::kEscape;
        break;
      case State::kEscape: state_ = State::kString; break;
      case State::kAfter:
        if (c == '{') {  // the next value on the same line
          emit(end_);
          begin(k, State::kValue);
        } else if (!blank) {
          state_ = State::kBroken;  // text after the case on its line
        }
        break;
      case State::kBroken: break;
      case State::kSkip:
        if (++line_bytes_ > max_case_) {
          given_up_ = true;
          given_up_line_ = line_;
          consumed = n;
          return out;
        }
        break;
    }
  }
  const bool open = state_ != State::kBetween && state_ != State::kSkip;
  if (last) {
    if (open) emit(state_ == State::kAfter ? end_ : n);
    state_ = State::kBetween;
    consumed = n;
    pos_ = 0;
    return out;
  }
  consumed = open ? start_ : n;
  pos_ = k - consumed;
  start_ -= open ? consumed : start_;
  if (state_ == State::kAfter) end_ -= consumed;
  return out;
}

std::vector<InputRecord> SplitCases(std::string_view text, size_t max_case) {
  CaseSplitter s(max_case);
  size_t consumed = 0;
  return s.Split(text, true, consumed);
}

}  // namespace kx
