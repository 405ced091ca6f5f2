#include "files/state_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <type_traits>

#include "gear/variables.h"

namespace kx {

namespace {

std::string Encode(Int v) { return std::to_string(v); }
std::string Encode(char v) { return std::to_string(int(static_cast<unsigned char>(v))); }
std::string Encode(Real v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}
std::string Encode(const std::string& s) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : s) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out + "\"";
}

bool Decode(const std::string& t, Int& v) {
  if (t.empty()) return false;
  char* end;
  errno = 0;
  long r = std::strtol(t.c_str(), &end, 10);
  if (*end || errno || r < kSmallestInt || r > kLargestInt) return false;
  v = Int(r);
  return true;
}
bool Decode(const std::string& t, char& v) {
  Int i;
  if (!Decode(t, i) || i < 0 || i > 255) return false;
  v = char(i);
  return true;
}
bool Decode(const std::string& t, Real& v) {
  if (t.empty()) return false;
  char* end;
  double r = std::strtod(t.c_str(), &end);
  // strtod also takes "nan", "inf" and an overflow to infinity; no such
  // value may reach the screens, the report or Geo.Dat.
  if (*end || !std::isfinite(r)) return false;
  v = r;
  return true;
}
bool Decode(const std::string& t, std::string& v) {
  if (t.size() < 2 || t.front() != '"' || t.back() != '"' || t.size() % 2 != 0) return false;
  std::string out;
  for (size_t i = 1; i + 1 < t.size(); i += 2) {
    auto nib = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int hi = nib(t[i]), lo = nib(t[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += char(hi * 16 + lo);
  }
  v = out;
  return true;
}

template <typename T>
void Emit(std::string& out, const char* name, const T& v) {
  out += name;
  out += '=';
  out += Encode(v);
  out += '\n';
}

// The file's name of wheel i's value of a per-wheel variable: "z[1]".
std::string WheelName(const char* name, int i) { return std::string(name) + "[" + char('0' + i) + "]"; }

bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

std::string WriteState(const GearSet& g, std::string_view module_text) {
  std::string out = std::string(kStateHeader) + "\n";
  ForEachVariable(g, [&](const char* name, const auto& v) {
    if constexpr (requires { v.w; }) {
      for (int i = 1; i <= 2; ++i) Emit(out, WheelName(name, i).c_str(), v[i]);
    } else {
      Emit(out, name, v);
    }
  });
  while (!module_text.empty()) {
    const size_t end = std::min(module_text.find('\n'), module_text.size());
    out += kModulePrefix;
    out += module_text.substr(0, end);
    out += '\n';
    module_text.remove_prefix(std::min(end + 1, module_text.size()));
  }
  return out;
}

Checked ReadState(std::string_view text, GearSet& g, std::string* module_text) {
  std::map<std::string, std::string> values;
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kStateHeader) return Refusal{"Kopfzeile fehlt oder falsche Version"};
  int lineno = 1;
  std::string module_lines;
  size_t module_bytes = 0;
  while (std::getline(in, line)) {
    ++lineno;
    if (line.empty()) continue;
    if (line.rfind(kModulePrefix, 0) == 0) {
      module_bytes += line.size() + 1;
      if (!Printable(line) || module_bytes > kModuleLinesMaxBytes)
        return Refusal{"Zeile " + std::to_string(lineno) + " des Moduls ungültig"};
      module_lines += line.substr(std::char_traits<char>::length(kModulePrefix)) + "\n";
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) return Refusal{"Zeile " + std::to_string(lineno) + " ohne '='"};
    if (!values.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
      return Refusal{"Feld " + line.substr(0, eq) + " doppelt"};
  }
  // Each field taken leaves `values`; what is left at the end is unknown.
  GearSet next = g;
  std::string error;
  auto take = [&](const std::string& name, auto& v) {
    if (!error.empty()) return;
    auto it = values.find(name);
    if (it == values.end()) {
      error = "Feld " + name + " fehlt";
    } else if (!Decode(it->second, v)) {
      error = "Feld " + name + " ungültig";
    } else {
      values.erase(it);
    }
  };
  ForEachVariable(next, [&](const char* name, auto& v) {
    if constexpr (requires { v.w; }) {
      for (int i = 1; i <= 2; ++i) take(WheelName(name, i), v[i]);
    } else {
      take(name, v);
    }
  });
  if (error.empty() && !values.empty()) error = "Feld " + values.begin()->first + " unbekannt";
  if (!error.empty()) return Refusal{error};
  g = next;
  if (module_text) *module_text = std::move(module_lines);
  return Passed();
}

size_t StateFileLimit() {
  // A number in hexadecimal floating point takes at most 24 characters; a
  // decimal form written back by a module is given the same room again and
  // more. A text takes two hex digits per byte and its quotes.
  constexpr size_t kNumber = 64, kText = 2 * variables::kLongestText + 2;
  size_t most = sizeof kStateHeader + 1;
  const GearSet any;
  ForEachVariable(any, [&](const char* name, const auto& v) {
    using T = std::decay_t<decltype(v)>;
    constexpr bool text = std::is_same_v<T, std::string> || std::is_same_v<T, PerWheel<std::string>>;
    constexpr bool wheel = requires { v.w; };
    const size_t line = std::char_traits<char>::length(name) + (wheel ? 3 : 0) + 1 + (text ? kText : kNumber) + 2;
    most += (wheel ? 2 : 1) * line;
  });
  return 2 * most + kModuleLinesMaxBytes;
}

}  // namespace kx
