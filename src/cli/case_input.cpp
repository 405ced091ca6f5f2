#include "cli/case_input.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

#include "cli/byte_scan.h"
#include "cli/input_records.h"
#include "cli/key_spellings.h"
#include "gear/entry_limits.h"
#include "gear/numeric.h"
#include "gear/profile_shift.h"
#include "gear/tolerances.h"
#include "gear/verdict_texts.h"
#include "loadcap/load_data_table.h"
#include "platform/cp437.h"

namespace kx {

namespace sj = simdjson;
namespace od = simdjson::ondemand;

size_t CasePadding() { return sj::SIMDJSON_PADDING; }

namespace {

bool Digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// The powers of ten that a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether the decimal exponent of the number `t` (of the JSON grammar) is
// within -38..38, counted from its first significant digit.
bool ExponentWithin(std::string_view t) {
  long point = -1, first = -1, index = 0, e = 0;  // first: index of the first nonzero digit
  size_t k = t[0] == '-' ? 1 : 0;
  for (; k < t.size() && t[k] != 'e' && t[k] != 'E'; ++k) {
    if (t[k] == '.') {
      point = index;
      continue;
    }
    if (first < 0 && t[k] != '0') first = index;
    ++index;
  }
  if (point < 0) point = index;
  if (k < t.size()) {
    ++k;
    bool neg = false;
    if (t[k] == '+' || t[k] == '-') neg = t[k++] == '-';
    for (; k < t.size(); ++k) e = std::min(e * 10 + (t[k] - '0'), 100000L);
    if (neg) e = -e;
  }
  if (first < 0) return true;  // zero
  const long exp10 = point - 1 - first + e;
  return exp10 >= -38 && exp10 <= 38;
}

// The case number that begins at p: one past its last character, and its
// value; nullptr where no number of the JSON grammar begins at p or its
// decimal exponent lies outside -38..38 (what follows it is the caller's
// business). The value is correctly rounded, as the JSON library's: with
// at most 19 digits, up to 2^53, and at most 22 decimal places or powers
// of ten it is the one rounding of a quotient or product of two exact
// doubles (and its exponent lies within -22..37, so the rule holds);
// otherwise from_chars, after the rule.
[[gnu::always_inline]] inline const char* ScanCaseNumber(const char* p, const char* end, double& value) {
  const char* const from = p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || !Digit(*p)) return nullptr;
  // All digits into m; it wraps beyond 19 digits, which are not taken
  // from it.
  uint64_t m = 0;
  const char* const int_from = p;
  if (*p == '0') {
    if (++p < end && Digit(*p)) return nullptr;  // no leading zeros
  } else {
    for (; p < end && Digit(*p); ++p) m = m * 10 + unsigned(*p - '0');
  }
  long digits = long(p - int_from), fraction = 0;
  if (p < end && *p == '.') {
    const char* const frac_from = ++p;
    for (; p < end && Digit(*p); ++p) m = m * 10 + unsigned(*p - '0');
    fraction = long(p - frac_from);
    if (fraction == 0) return nullptr;
    digits += fraction;
  }
  long e = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) neg = *p++ == '-';
    if (p == end || !Digit(*p)) return nullptr;
    for (; p < end && Digit(*p); ++p) e = std::min(e * 10 + (*p - '0'), 100000L);
    if (neg) e = -e;
  }
  // The value is m * 10^(e - fraction).
  const long p10 = e - fraction;
  if (digits <= 19 && m <= (uint64_t(1) << 53) && p10 >= -22 && p10 <= 22) {
    const double v = p10 < 0 ? double(m) / kExactPow10[-p10] : double(m) * kExactPow10[p10];
    value = negative ? -v : v;
    return p;
  }
  if (!ExponentWithin(std::string_view(from, size_t(p - from)))) return nullptr;
  if (std::from_chars(from, p, value).ec != std::errc()) return nullptr;
  return p;
}

}  // namespace

bool ParseCaseNumber(std::string_view t, double& value) {
  if (t.empty()) return false;
  double v = 0;
  if (ScanCaseNumber(t.data(), t.data() + t.size(), v) != t.data() + t.size()) return false;
  value = v;
  return true;
}

namespace {

enum class Key {
  kKind,
  kZ,
  kB,
  kMn,
  kAlfaN,
  kBeta,
  kA,
  kSumX,
  kWay,
  kX,
  kProfName,
  kDM,
  kTolerance,
  kComment,
  kAa,
  kAae,
  kAai,
  kZ0,
  kX0,
  kRhoA0,
  kCount
};
constexpr std::string_view kKeyNames[] = {"kind",  "z",   "b",   "mn",       "alfa_n", "beta",      "a",
                                          "sum_x", "way", "x",   "ProfName", "dM",     "tolerance", "Comment",
                                          "Aa",    "Aae", "Aai", "z0",       "x0",     "rho_a0"};

std::optional<Key> KeyOf(std::string_view name) {
  // By length first: at most four names share one.
  auto is = [&](Key k) { return kKeyNames[int(k)] == name; };
  auto first = [&](std::initializer_list<Key> keys) -> std::optional<Key> {
    for (Key k : keys)
      if (is(k)) return k;
    return std::nullopt;
  };
  switch (name.size()) {
    case 1: return first({Key::kZ, Key::kB, Key::kA, Key::kX});
    case 2: return first({Key::kMn, Key::kDM, Key::kAa, Key::kZ0, Key::kX0});
    case 3: return first({Key::kWay, Key::kAae, Key::kAai});
    case 4: return first({Key::kKind, Key::kBeta});
    case 5: return first({Key::kSumX});
    case 6: return first({Key::kAlfaN, Key::kRhoA0});
    case 7: return first({Key::kComment});
    case 8: return first({Key::kProfName});
    case 9: return first({Key::kTolerance});
    default: return std::nullopt;
  }
}

std::string_view Name(Key k) { return kKeyNames[int(k)]; }

// A key given in ISO's spelling (alpha_n for alfa_n); out of the way of
// the data set's, which cases mostly use.
[[gnu::noinline, gnu::cold]] std::optional<Key> IsoKeyOf(std::string_view name) {
  const std::string_view data_set = DataSetSpelling(name);
  return data_set != name ? KeyOf(data_set) : std::nullopt;
}

// The length of the valid UTF-8 character at t[k], 0 if there is none.
size_t Utf8Length(std::string_view t, size_t k) {
  const auto c = static_cast<unsigned char>(t[k]);
  const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || k + len > t.size()) return 0;
  unsigned cp = len == 1 ? c : c & (0x7Fu >> len);
  for (size_t i = 1; i < len; ++i) {
    const auto d = static_cast<unsigned char>(t[k + i]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// A token of the input as a message repeats it: at most a few dozen bytes
// (so that a number of 5000 digits gives no message of 5 KB), a control
// byte or a byte that is no UTF-8 as "?" (the message goes to a terminal
// and into CSV as it is).
std::string Echo(std::string_view t) {
  constexpr size_t kMost = 40;
  std::string out;
  for (size_t k = 0; k < t.size();) {
    if (out.size() >= kMost) return out + "…";
    const size_t len = Utf8Length(t, k);
    const auto c = static_cast<unsigned char>(t[k]);
    if (len == 0 || c < 0x20 || c == 0x7F) {
      out += '?';
      ++k;
    } else {
      out.append(t.substr(k, len));
      k += len;
    }
  }
  return out;
}

// The offset of the first byte that is no part of valid UTF-8.
size_t FirstBadUtf8(std::string_view t) {
  for (size_t k = 0; k < t.size();) {
    const size_t len = Utf8Length(t, k);
    if (len == 0) return k;
    k += len;
  }
  return std::string_view::npos;
}

// The offset of the first control byte inside a string.
size_t FirstControlInString(std::string_view t) {
  bool in_string = false;
  for (size_t k = 0; k < t.size(); ++k) {
    const char c = t[k];
    if (in_string && static_cast<unsigned char>(c) < 0x20) return k;
    if (in_string && c == '\\')
      ++k;
    else if (c == '"')
      in_string = !in_string;
  }
  return std::string_view::npos;
}

std::string JsonMessage(sj::error_code e) {
  // Memory the parser could not have is no fault of the text: it ends the
  // run as every failed allocation does.
  if (e == sj::MEMALLOC) throw std::bad_alloc();
  switch (e) {
    case sj::UNCLOSED_STRING: return "Zeichenkette nicht abgeschlossen";
    case sj::UTF8_ERROR: return "kein gültiges UTF-8";
    case sj::STRING_ERROR: return "ungültige Zeichenkette";
    case sj::UNESCAPED_CHARS: return "Steuerzeichen in einer Zeichenkette";
    case sj::T_ATOM_ERROR:
    case sj::F_ATOM_ERROR:
    case sj::N_ATOM_ERROR: return "unbekanntes Wort (true, false oder null erwartet)";
    case sj::NUMBER_ERROR: return "ungültige Zahl";
    case sj::EMPTY: return "leere Eingabe";
    case sj::DEPTH_ERROR: return "zu tief verschachtelt";
    case sj::INCOMPLETE_ARRAY_OR_OBJECT: return "Objekt oder Liste nicht abgeschlossen";
    case sj::TRAILING_CONTENT: return "Text nach dem Ende des Falls";
    default: return "kein gültiges JSON (Komma, Doppelpunkt oder Klammer erwartet)";
  }
}

// The raw values of a case, before the limits, which depend on the kind.
struct Raw {
  bool seen[int(Key::kCount)] = {}, iso[int(Key::kCount)] = {};  // iso: given in ISO's spelling
  int kind = 0;
  double z[2] = {}, b = 0, mn = 0, alfa_n = 0, beta = 0, a = 0, sum_x = 0, way = 0, x = 0;
  char profile[2] = {};
  std::optional<double> dM[2];
  std::string tolerance[2];
  std::string comment;  // code page 437
  std::string Aa;       // centre distance field
  double Aae = 0, Aai = 0;
  double z0 = 0, x0 = 0, rho_a0 = 0;  // the ring's cutter
};

struct Problem {
  std::string value, message;
  bool any() const { return !message.empty(); }
};

// A key as the case gave it, for the messages about its value.
[[gnu::noinline, gnu::cold]] std::string_view IsoName(Key k) { return IsoSpelling(Name(k)); }
std::string_view Spelled(Key k, const Raw& raw) { return raw.iso[int(k)] ? IsoName(k) : Name(k); }

// What a value means where both readers below take it.
int KindOf(std::string_view s) { return s == "A" || s == "a" ? 1 : s == "I" || s == "i" ? -1 : 0; }

char ProfileKey(std::string_view s) {
  char key = 0;
  for (const ReferenceProfile& p : kReferenceProfiles)
    if (p.name == s) key = p.key;
  return key;
}

bool WholeNumber(double v) { return v == std::trunc(v) && std::fabs(v) <= kLargestInt; }

// The comment in code page 437; the message of its refusal, empty if none.
std::string ReadComment(std::string_view s, std::string& comment) {
  comment = Utf8ToCp437(s);
  bool printable = Cp437ToUtf8(comment) == s;
  for (char c : comment) printable = printable && static_cast<unsigned char>(c) >= 32;
  if (!printable) return "Comment: Zeichen ohne Entsprechung in Codepage 437";
  if (comment.size() > size_t(kCommentTyped)) return "Comment: höchstens " + std::to_string(kCommentTyped) + " Zeichen";
  return {};
}

// Most cases are plain: ASCII, no escapes, every key known and given once,
// every value of its kind and accepted. Such a case is read here in one
// pass, without the JSON library, to the same raw values. It takes a
// strict part of the JSON grammar (an object of strings without escapes,
// case numbers, null and lists of two, blanks between) and declines
// anything else, which the full reader below then reads, refuses and
// places as ever; so whatever it accepts the full reader accepts alike.
// The numbers are the same: both conversions round correctly.
class PlainCase {
 public:
  // `capacity` bytes from t.data() are readable.
  PlainCase(std::string_view t, size_t capacity)
      : p_(t.data()), end_(t.data() + t.size()), readable_(t.data() + std::max(capacity, t.size())) {}

  bool Read(Raw& raw) {
    if (!Take('{')) return false;
    if (!Take('}')) {
      do {
        std::string_view name;
        if (!String(name) || !Take(':')) return false;
        auto k = KeyOf(name);
        if (!k) [[unlikely]] {
          if (!(k = IsoKeyOf(name))) return false;
          raw.iso[int(*k)] = true;
        }
        if (raw.seen[int(*k)]) return false;
        raw.seen[int(*k)] = true;
        if (!Value(*k, raw)) return false;
      } while (Take(','));
      if (!Take('}')) return false;
    }
    Blanks();
    return p_ == end_;
  }

 private:
  const char* p_;
  const char* const end_;
  const char* const readable_;

  void Blanks() {
    // Blanks are rare between the tokens: one test passes all other bytes.
    while (p_ < end_ && static_cast<unsigned char>(*p_) <= ' ' &&
           (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
      ++p_;
  }
  bool Next(char c) {
    if (p_ < end_ && *p_ == c) return true;  // most tokens follow without a blank
    Blanks();
    return p_ < end_ && *p_ == c;
  }
  bool Take(char c) {
    if (!Next(c)) return false;
    ++p_;
    return true;
  }
  // A string of printable ASCII: no escape, no control byte, nothing that
  // UTF-8 would have to be checked for.
  bool String(std::string_view& s) {
    if (!Take('"')) return false;
    const char* const from = p_;
    p_ = PlainEnd(p_);
    if (p_ >= end_ || *p_ != '"') return false;
    s = std::string_view(from, size_t(p_ - from));
    ++p_;
    return true;
  }
  // The first byte from q on that a plain string cannot hold (a quote
  // ends it; a backslash, a control byte, 0x7F and above decline the
  // case), 16 bytes at a time where they are readable. It may lie past
  // the end of the text.
  const char* PlainEnd(const char* q) const {
    for (; readable_ - q >= 16; q += 16)
      if (const unsigned bits = ByteScan::PlainStops(q); bits != 0) return q + std::countr_zero(bits);
    for (; q < end_; ++q) {
      const auto c = static_cast<unsigned char>(*q);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) break;
    }
    return q;
  }
  // A number, or a string that is wholly one (a whole number if `integer`).
  bool Number(double& out, bool integer = false) {
    if (Next('"')) {
      std::string_view s;
      if (!String(s) || !ParseCaseNumber(s, out)) return false;
    } else {
      const char* const after = ScanCaseNumber(p_, end_, out);
      if (after == nullptr) return false;
      p_ = after;
    }
    return !integer || WholeNumber(out);
  }
  template <typename Each>
  bool Pair(Each each) {
    return Take('[') && each(0) && Take(',') && each(1) && Take(']');
  }

  bool Value(Key k, Raw& raw) {
    switch (k) {
      case Key::kKind: {
        if (Next('"')) {
          std::string_view s;
          if (!String(s)) return false;
          raw.kind = KindOf(s);
        } else {
          double d = 0;
          if (!Number(d, true)) return false;
          raw.kind = d == 1 ? 1 : d == -1 ? -1 : 0;
        }
        return raw.kind != 0;
      }
      case Key::kZ: return Pair([&](int i) { return Number(raw.z[i], true); });
      case Key::kB: return Number(raw.b);
      case Key::kMn: return Number(raw.mn);
      case Key::kAlfaN: return Number(raw.alfa_n);
      case Key::kBeta: return Number(raw.beta);
      case Key::kA: return Number(raw.a);
      case Key::kSumX: return Number(raw.sum_x);
      case Key::kWay: return Number(raw.way, true);
      case Key::kX: return Number(raw.x);
      case Key::kProfName:
        return Pair([&](int i) {
          std::string_view s;
          return String(s) && (raw.profile[i] = ProfileKey(s)) != 0;
        });
      case Key::kDM:
        return Pair([&](int i) {
          Blanks();
          if (end_ - p_ >= 4 && std::string_view(p_, 4) == "null") {
            p_ += 4;
            return true;
          }
          double d = 0;
          if (!Number(d)) return false;
          raw.dM[i] = d;
          return true;
        });
      case Key::kTolerance:
        return Pair([&](int i) {
          std::string_view s;
          if (!String(s)) return false;
          raw.tolerance[i] = s;
          return true;
        });
      case Key::kComment: {
        std::string_view s;
        return String(s) && ReadComment(s, raw.comment).empty();
      }
      case Key::kAa: {
        std::string_view s;
        if (!String(s)) return false;
        raw.Aa = s;
        return true;
      }
      case Key::kAae: return Number(raw.Aae);
      case Key::kAai: return Number(raw.Aai);
      case Key::kZ0: return Number(raw.z0, true);
      case Key::kX0: return Number(raw.x0);
      case Key::kRhoA0: return Number(raw.rho_a0);
      case Key::kCount: break;
    }
    return false;
  }
};

class Parser {
 public:
  // Fills `raw`; false with json_ set on a JSON error; the first input
  // problem goes to problem_ and reading goes on, so that a later JSON error
  // still shows.
  bool Read(od::object& obj, Raw& raw) {
    for (auto entry : obj) {
      od::field field;
      if (Failed(std::move(entry).get(field))) return false;
      std::string_view key;
      if (Failed(field.unescaped_key().get(key))) return false;
      od::value v = field.value();
      auto k = KeyOf(key);
      if (!k) k = IsoKeyOf(key);
      if (!k) {
        Refuse(Echo(key), "unbekannter Schlüssel " + (key.empty() ? "\"\"" : Echo(key)));
        if (!Skip(v)) return false;
        continue;
      }
      // Under either spelling the same key, named as given this time.
      raw.iso[int(*k)] = key != Name(*k);
      const std::string_view name = Spelled(*k, raw);
      if (raw.seen[int(*k)]) Refuse(name, "Schlüssel " + std::string(name) + " doppelt");
      raw.seen[int(*k)] = true;
      if (!Value(*k, v, raw)) return false;
    }
    return !json_;
  }

  sj::error_code json_error() const { return *json_; }
  Problem problem;

 private:
  std::optional<sj::error_code> json_;

  bool Failed(sj::error_code e) {
    if (e == sj::SUCCESS) return false;
    json_ = e;
    return true;
  }
  void Refuse(std::string_view value, std::string message) {
    if (!problem.any()) problem = {std::string(value), std::move(message)};
  }
  // The iteration skips a value that is not read.
  bool Skip(od::value&) { return true; }

  // A number, or a string that is wholly one; false only on a JSON error.
  bool Number(od::value& v, std::string_view name, double& out, bool integer = false) {
    od::json_type type;
    if (Failed(v.type().get(type))) return false;
    std::string_view text;
    if (type == od::json_type::number) {
      // The token converted by the case number rule, as the plain reading
      // does: the library's own conversion gives wrong values for numbers
      // below 1 with more than 19 digits (0.555...556 of 24 digits read
      // as 1.2e-4).
      text = v.raw_json_token();
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    } else if (type == od::json_type::string) {
      if (Failed(v.get_string().get(text))) return false;
    } else {
      Refuse(name, std::string(name) + ": Zahl erwartet");
      return Skip(v);
    }
    if (!ParseCaseNumber(text, out)) {
      Refuse(name, std::string(name) + ": keine Zahl: " + Echo(text));
    } else if (integer && !WholeNumber(out)) {
      Refuse(name, std::string(name) + ": keine ganze Zahl: " + Echo(text));
    }
    return true;
  }

  bool String(od::value& v, std::string_view name, std::string& out) {
    od::json_type type;
    if (Failed(v.type().get(type))) return false;
    if (type != od::json_type::string) {
      Refuse(name, std::string(name) + ": Zeichenkette erwartet");
      return Skip(v);
    }
    std::string_view s;
    if (Failed(v.get_string().get(s))) return false;
    out = std::string(s);
    return true;
  }

  // A list of exactly two elements, each read by `each(element, index)`.
  template <typename Each>
  bool Pair(od::value& v, std::string_view name, Each each) {
    od::json_type type;
    if (Failed(v.type().get(type))) return false;
    if (type != od::json_type::array) {
      Refuse(name, std::string(name) + ": Liste von zwei Werten erwartet (Rad 1, Rad 2)");
      return Skip(v);
    }
    od::array arr;
    if (Failed(v.get_array().get(arr))) return false;
    int n = 0;
    for (auto el : arr) {
      od::value ev;
      if (Failed(std::move(el).get(ev))) return false;
      if (n < 2) {
        if (!each(ev, n)) return false;
      } else if (!Skip(ev)) {
        return false;
      }
      ++n;
    }
    if (n != 2) Refuse(name, std::string(name) + ": Liste von zwei Werten erwartet (Rad 1, Rad 2)");
    return true;
  }

  bool Value(Key k, od::value& v, Raw& raw) {
    const std::string_view name = Spelled(k, raw);
    switch (k) {
      case Key::kKind: {
        od::json_type type;
        if (Failed(v.type().get(type))) return false;
        if (type == od::json_type::string) {
          std::string s;
          if (!String(v, name, s)) return false;
          raw.kind = KindOf(s);
        } else {
          double d = 0;
          if (!Number(v, name, d, true)) return false;
          raw.kind = d == 1 ? 1 : d == -1 ? -1 : 0;
        }
        if (raw.kind == 0) Refuse(name, "kind: \"A\" (Außenradpaar) oder \"I\" (Innenradpaar) erwartet");
        return true;
      }
      case Key::kZ: return Pair(v, name, [&](od::value& e, int i) { return Number(e, name, raw.z[i], true); });
      case Key::kB: return Number(v, name, raw.b);
      case Key::kMn: return Number(v, name, raw.mn);
      case Key::kAlfaN: return Number(v, name, raw.alfa_n);
      case Key::kBeta: return Number(v, name, raw.beta);
      case Key::kA: return Number(v, name, raw.a);
      case Key::kSumX: return Number(v, name, raw.sum_x);
      case Key::kWay: return Number(v, name, raw.way, true);
      case Key::kX: return Number(v, name, raw.x);
      case Key::kProfName:
        return Pair(v, name, [&](od::value& e, int i) {
          std::string s;
          if (!String(e, name, s)) return false;
          raw.profile[i] = ProfileKey(s);
          if (raw.profile[i] == 0) Refuse(name, "ProfName: \"I\", \"II\", \"III\" oder \"IV\" erwartet");
          return true;
        });
      case Key::kDM:
        return Pair(v, name, [&](od::value& e, int i) {
          bool null = false;
          if (Failed(e.is_null().get(null))) return false;
          if (null) return true;
          double d = 0;
          if (!Number(e, name, d)) return false;
          raw.dM[i] = d;
          return true;
        });
      case Key::kTolerance:
        return Pair(v, name, [&](od::value& e, int i) { return String(e, name, raw.tolerance[i]); });
      case Key::kComment: {
        std::string s;
        if (!String(v, name, s)) return false;
        if (std::string message = ReadComment(s, raw.comment); !message.empty()) Refuse(name, std::move(message));
        return true;
      }
      case Key::kAa: return String(v, name, raw.Aa);
      case Key::kAae: return Number(v, name, raw.Aae);
      case Key::kAai: return Number(v, name, raw.Aai);
      case Key::kZ0: return Number(v, name, raw.z0, true);
      case Key::kX0: return Number(v, name, raw.x0);
      case Key::kRhoA0: return Number(v, name, raw.rho_a0);
      case Key::kCount: break;
    }
    return true;
  }
};

// Out of the way of the values that pass.
[[gnu::noinline, gnu::cold]] Problem LimitProblem(const EntryRange& r, std::string_view name) {
  return {std::string(name), EntryLimitText(RangeText(r, name))};
}

// The ring's pinion-type cutter: z0 and rho_a0 together, x0 0 unless
// given, only on an internal pair; out of the way of the cases without.
[[gnu::noinline]] Problem RingCutterProblem(const Raw& raw, RingCutter& cutter) {
  const Key keys[] = {Key::kZ0, Key::kX0, Key::kRhoA0};
  for (Key k : keys)
    if (raw.seen[int(k)] && raw.kind != -1)
      return {std::string(Name(k)), std::string(Name(k)) + " gilt nur für das Hohlrad eines Innenradpaars"};
  for (Key k : {Key::kZ0, Key::kRhoA0})
    if (!raw.seen[int(k)])
      return {std::string(Name(k)), "Wert " + std::string(Name(k)) + " fehlt (Schneidrad des Hohlrads)"};
  const EntryRange* ranges[] = {&load_values::kCutterTeeth, &load_values::kCutterShift, &load_values::kTipRadius};
  const double values[] = {raw.z0, raw.x0, raw.rho_a0};
  for (int k = 0; k < 3; ++k)
    if (!ranges[k]->Accepts(values[k])) return LimitProblem(*ranges[k], Name(keys[k]));
  cutter = {raw.z0, raw.x0, raw.rho_a0};
  return {};
}

Problem CutterProblem(const Raw& raw, RingCutter& cutter) {
  if (!raw.seen[int(Key::kZ0)] && !raw.seen[int(Key::kX0)] && !raw.seen[int(Key::kRhoA0)]) return {};
  return RingCutterProblem(raw, cutter);
}

// The limits of the readers, in the order of the dialogs.
Problem Check(const Raw& raw, GearSet& g, PairChoices& c, CentreDistanceInput* centre) {
  for (Key k :
       {Key::kKind, Key::kZ, Key::kB, Key::kMn, Key::kAlfaN, Key::kBeta, Key::kWay, Key::kProfName, Key::kTolerance})
    if (!raw.seen[int(k)]) return {std::string(Name(k)), "Wert " + std::string(Name(k)) + " fehlt"};
  if (raw.seen[int(Key::kA)] == raw.seen[int(Key::kSumX)])
    return {"a", raw.seen[int(Key::kA)] ? "entweder a oder sum_x angeben, nicht beide" : "Wert a oder sum_x fehlt"};

  const BasicDataLimits& lim = BasicLimits(raw.kind);
  Problem out;
  auto refused = [&out, &raw](const EntryRange& r, Key k, double v) {
    if (r.Accepts(v)) return false;
    out = LimitProblem(r, Spelled(k, raw));
    return true;
  };
  g.kind = Int(raw.kind);
  for (int i = 0; i < 2; ++i)
    if (refused(lim.z, Key::kZ, raw.z[i])) return out;
  g.z[1] = Int(raw.z[0]);
  g.z[2] = Int(raw.z[1]);
  if (refused(lim.b, Key::kB, raw.b)) return out;
  if (refused(lim.mn, Key::kMn, raw.mn)) return out;
  if (refused(lim.alfa_n, Key::kAlfaN, raw.alfa_n)) return out;
  if (refused(lim.beta, Key::kBeta, raw.beta)) return out;
  g.b = raw.b;
  g.mn = raw.mn;
  g.alfa_n = Rad(raw.alfa_n);
  g.beta = Rad(raw.beta);
  if (raw.seen[int(Key::kA)]) {
    // As typed at the form: the sign of the kind; 0 would mean "no
    // centre distance", which the case says by giving sum_x instead.
    const double a = SignedCentreDistance(raw.kind, raw.a);
    if (a == 0) return {"a", "a = 0: statt dessen sum_x angeben"};
    if (refused(lim.a, Key::kA, a)) return out;
    g.a = a;
  } else {
    if (refused(lim.sum_x, Key::kSumX, raw.sum_x)) return out;
    g.sum_x = raw.sum_x;
  }

  const int ways = SplitWays(raw.kind);
  if (!(raw.way >= 1 && raw.way <= ways))
    return {"way", ways == 5 ? "way: Aufteilung 1 bis 5 erwartet" : "way: Aufteilung 1 bis 3 erwartet (Innenradpaar)"};
  c.way = int(raw.way);
  if (c.way <= 2) {
    if (!raw.seen[int(Key::kX)]) return {"x", "Wert x fehlt (x-" + std::to_string(c.way) + " der Aufteilung)"};
    if (!kHandShiftRange.Accepts(raw.x)) return {"x", EntryLimitText(RangeText(kHandShiftRange, "x"))};
    c.x_hand = raw.x;
  } else if (raw.seen[int(Key::kX)]) {
    return {"x", "x gilt nur für die Aufteilungen 1 und 2"};
  }
  for (int i = 0; i < 2; ++i) {
    c.profile[i] = raw.profile[i];
    c.ball[i] = 0;
    if (raw.dM[i]) {
      if (!(*raw.dM[i] > 0)) return {"dM", EntryLimitText("dM > 0 (null: der Vorschlag)")};
      c.ball[i] = *raw.dM[i];
    }
    // Series and letters, e.g. "25 cd" or "25cd".
    const std::string_view t = raw.tolerance[i];
    size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    double series = 0;
    const size_t from = n < t.size() && t[n] == ' ' ? n + 1 : n;
    if (n == 0 || !ParseCaseNumber(t.substr(0, n), series) || !kTolNumRange.Accepts(series) ||
        !AcceptToleranceLetters(t.substr(from), c.TolLetters[i]))
      return {"tolerance",
              "tolerance: Reihe 21 bis 30 und Buchstaben a, ab, b, bc, c, cd, d, e, f, g oder h "
              "erwartet, z. B. \"25 cd\""};
    c.TolNum[i] = Int(series);
  }
  g.Comment = raw.comment;

  // Centre distance allowances for the backlash: a DIN 3964 field or both
  // allowances in micrometres, or neither.
  const bool typed = raw.seen[int(Key::kAae)] || raw.seen[int(Key::kAai)];
  if (raw.seen[int(Key::kAa)] && typed) return {"Aa", "entweder Aa oder Aae und Aai angeben, nicht beide"};
  CentreDistanceInput in;
  if (raw.seen[int(Key::kAa)]) {
    CentreDistanceAllowances probe;
    if (!CentreDistanceField(raw.Aa, 100, probe))
      return {"Aa", "Aa: Achsabstandsfeld nach DIN 3964 js5 bis js11 erwartet, z. B. \"js7\""};
    in.field = raw.Aa;
  } else if (typed) {
    if (!raw.seen[int(Key::kAae)] || !raw.seen[int(Key::kAai)])
      return {raw.seen[int(Key::kAae)] ? "Aai" : "Aae", "Aae und Aai nur zusammen angeben"};
    if (!(raw.Aai <= raw.Aae)) return {"Aai", "Aai darf nicht über Aae liegen"};
    if (!(std::fabs(raw.Aae) <= 10000 && std::fabs(raw.Aai) <= 10000))
      return {"Aae", EntryLimitText("-10000 µm ≤ Aai ≤ Aae ≤ 10000 µm")};
    in.typed = true;
    in.Aae = raw.Aae;
    in.Aai = raw.Aai;
  }
  if (const Problem p = CutterProblem(raw, in.cutter); p.any()) return p;
  if (centre) *centre = in;
  return {};
}

// Line and column (1-based) of a byte offset in the case text.
void Locate(std::string_view text, size_t offset, int line, CaseVerdict& p) {
  offset = std::min(offset, text.size());
  p.line = line;
  size_t start = 0;
  for (size_t k = 0; k < offset; ++k)
    if (text[k] == '\n') ++p.line, start = k + 1;
  p.column = int(offset - start) + 1;
}

// The faults' path below is marked cold, so that it stays out of the way
// of the inlining of the plain reading (some 65 instructions a case).

// The verdict of error `e` in the JSON of `text` (beginning on input line
// `line`): its message, and where the text stops being JSON: the reading's
// place in `doc`, or the bad byte of an error that the library finds for
// the whole text at once, without a place.
[[gnu::cold]] CaseVerdict JsonFault(std::string_view text, int line, sj::error_code e, od::document* doc) {
  CaseVerdict p;
  p.ok = false;
  p.step = "json";
  p.message = JsonMessage(e);
  size_t offset = text.size();
  const char* at = nullptr;
  if (doc && doc->current_location().get(at) == sj::SUCCESS) offset = size_t(at - text.data());
  const size_t bad = e == sj::UTF8_ERROR        ? FirstBadUtf8(text)
                     : e == sj::UNESCAPED_CHARS ? FirstControlInString(text)
                                                : std::string_view::npos;
  if (bad != std::string_view::npos) offset = bad;
  Locate(text, offset, line, p);
  return p;
}

// Text after the value's closing bracket, reported as such, also where the
// parser stumbles over it first: the verdict at its first byte.
[[gnu::cold]] std::optional<CaseVerdict> Trailing(std::string_view text, int line) {
  const size_t end = FirstValueEnd(text);
  const size_t next = end == std::string_view::npos ? end : text.find_first_not_of(" \t\r\n", end);
  if (next == std::string_view::npos) return std::nullopt;
  CaseVerdict p;
  p.ok = false;
  p.step = "json";
  p.message = JsonMessage(sj::TRAILING_CONTENT);
  Locate(text, next, line, p);
  return p;
}

sj::error_code ReadWhole(od::value v);

// Reads every key and value of `o`, to the first error.
[[gnu::cold]] sj::error_code ReadFields(od::object& o) {
  for (auto entry : o) {
    od::field field;
    std::string_view key;
    if (auto e = std::move(entry).get(field)) return e;
    if (auto e = field.unescaped_key().get(key)) return e;
    if (auto e = ReadWhole(field.value())) return e;
  }
  return sj::SUCCESS;
}

// Reads `v` and every value within it, to the first error.
[[gnu::cold]] sj::error_code ReadWhole(od::value v) {
  od::json_type type;
  if (auto e = v.type().get(type)) return e;
  switch (type) {
    case od::json_type::object: {
      od::object o;
      if (auto e = v.get_object().get(o)) return e;
      return ReadFields(o);
    }
    case od::json_type::array: {
      od::array a;
      if (auto e = v.get_array().get(a)) return e;
      for (auto entry : a) {
        od::value x;
        if (auto e = std::move(entry).get(x)) return e;
        if (auto e = ReadWhole(x)) return e;
      }
      return sj::SUCCESS;
    }
    case od::json_type::number: return v.get_number().error();
    case od::json_type::string: return v.get_string().error();
    case od::json_type::boolean: return v.get_bool().error();
    case od::json_type::null: return v.is_null().error();
  }
  return sj::SUCCESS;
}

}  // namespace

std::string JsonErrorText(int json_error) { return JsonMessage(sj::error_code(json_error)); }

[[gnu::cold]] std::optional<CaseVerdict> JsonFaultOf(std::string_view text, size_t capacity, int line) {
  if (auto t = Trailing(text, line)) return t;
  od::parser parser;
  od::document doc;
  if (auto e = parser.iterate(sj::padded_string_view(text.data(), text.size(), capacity)).get(doc))
    return JsonFault(text, line, e, nullptr);
  // The object first, as Read takes it: its brackets are checked at once.
  od::object obj;
  if (auto e = doc.get_object().get(obj))
    return e == sj::INCORRECT_TYPE ? std::nullopt : std::optional(JsonFault(text, line, e, &doc));
  if (auto e = ReadFields(obj)) return JsonFault(text, line, e, &doc);
  return std::nullopt;
}

struct CaseReader::Impl {
  od::parser parser;
  bool plain_first = true;
};

CaseReader::CaseReader(bool plain_first) : impl_(std::make_unique<Impl>()) { impl_->plain_first = plain_first; }
CaseReader::~CaseReader() = default;

CaseVerdict CaseReader::Read(std::string_view text, size_t capacity, int line, GearSet& entered, PairChoices& choices,
                             CentreDistanceInput* centre) {
  CaseVerdict p;
  auto refuse = [&p](const char* step) {
    p.ok = false;
    p.step = step;
  };
  // Text after the case's closing bracket: reported as such, also where
  // the parser stumbles over it first.
  auto trailing = [&]() {
    auto t = Trailing(text, line);
    if (t) p = std::move(*t);
    return t.has_value();
  };
  auto json = [&](sj::error_code e, od::document* doc) {
    if (!trailing()) p = JsonFault(text, line, e, doc);
    return p;
  };
  if (Raw raw; impl_->plain_first && PlainCase(text, capacity).Read(raw)) {
    const Problem problem = Check(raw, entered, choices, centre);
    if (problem.any()) {
      refuse("input");
      p.value = problem.value;
      p.message = problem.message;
    }
    return p;
  }
  od::document doc;
  if (auto e = impl_->parser.iterate(sj::padded_string_view(text.data(), text.size(), capacity)).get(doc))
    return json(e, nullptr);
  od::object obj;
  if (auto e = doc.get_object().get(obj)) {
    if (e != sj::INCORRECT_TYPE) return json(e, &doc);
    refuse("json");
    p.message = "ein Fall ist ein JSON-Objekt {...}";
    Locate(text, 0, line, p);
    return p;
  }
  Raw raw;
  Parser parser;
  if (!parser.Read(obj, raw)) return json(parser.json_error(), &doc);
  const char* after = nullptr;
  if (doc.current_location().get(after) == sj::SUCCESS && trailing()) return p;
  Problem problem = parser.problem;
  if (!problem.any()) problem = Check(raw, entered, choices, centre);
  if (problem.any()) {
    refuse("input");
    p.value = problem.value;
    p.message = problem.message;
  }
  return p;
}

std::string EchoOfInput(std::string_view token) { return Echo(token); }

}  // namespace kx
