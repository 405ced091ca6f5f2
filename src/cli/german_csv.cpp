#include "cli/german_csv.h"

#include <string_view>

#include "cli/result_writer.h"

namespace kx {

namespace {

constexpr char kSeparator = ';';

bool Digit(char c) { return c >= '0' && c <= '9'; }

// -12, 0.5, 1.25e-07: a number as the CSV writer writes one.
bool IsNumber(std::string_view t) {
  size_t i = t.starts_with('-') ? 1 : 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && Digit(t[i])) ++i;
    return i > from;
  };
  if (!digits()) return false;
  if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

// A cell the plain CSV quoted stays quoted as it was (a text guarded
// against running as a formula keeps its guard); any other is a number or
// a text that the separator may now make quoted.
void PutCell(std::string& out, const std::string& cell, bool quoted) {
  if (quoted) {
    out += '"';
    for (const char c : cell) (c == '"' ? out += "\"\"" : out += c);
    out += '"';
  } else if (IsNumber(cell)) {
    for (const char c : cell) out += c == '.' ? ',' : c;
  } else {
    AppendCsvText(out, cell, kSeparator);
  }
}

}  // namespace

void ToGermanCsv(std::string& s, size_t from) {
  const std::string_view in = std::string_view(s).substr(from);
  std::string out;
  out.reserve(in.size() + in.size() / 8);
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '"' && (cell.empty() || quoted)) {
      // An opening quote, a doubled quote within, or the closing one.
      if (!quoted) {
        quoted = true;
        continue;
      }
      if (i + 1 < in.size() && in[i + 1] == '"') {
        cell += '"';
        ++i;
        continue;
      }
      // The cell ends at the next separator or line end.
      for (++i; i < in.size() && in[i] != ',' && in[i] != '\n'; ++i) cell += in[i];
      PutCell(out, cell, true);
      cell.clear();
      quoted = false;
      if (i < in.size()) out += in[i] == ',' ? kSeparator : '\n';
      continue;
    }
    if (!quoted && (c == ',' || c == '\n')) {
      PutCell(out, cell, false);
      cell.clear();
      out += c == ',' ? kSeparator : '\n';
      continue;
    }
    cell += c;
  }
  if (!cell.empty() || quoted) PutCell(out, cell, quoted);
  s.replace(from, std::string::npos, out);
}

}  // namespace kx
