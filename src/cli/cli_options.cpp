#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>

namespace kx {

namespace {

// "a, b oder c".
std::string Alternatives(const std::vector<std::string>& words) {
  std::string s;
  for (size_t i = 0; i < words.size(); ++i) s += (i == 0 ? "" : i + 1 == words.size() ? " oder " : ", ") + words[i];
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace

std::string PlainNumber(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

CLI::Validator WholeNumberIn(const std::string& option, long lo, long hi) {
  const std::string message =
      option + ": eine Zahl von " + std::to_string(lo) + " bis " + std::to_string(hi) + " erwartet";
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        long v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= lo && v <= hi ? "" : message;
      },
      "");
}

CLI::Validator NumberIn(const std::string& option, double lo, double hi, const std::string& unit) {
  const std::string message =
      option + ": eine Zahl von " + PlainNumber(lo) + " bis " + PlainNumber(hi) + " (" + unit + ") erwartet";
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= lo && v <= hi ? "" : message;
      },
      "");
}

CLI::Validator OneOf(const std::string& option, std::vector<std::pair<std::string, std::string>> words) {
  std::vector<std::string> names;
  for (const auto& w : words) names.push_back(w.first);
  const std::string message = option + ": " + Alternatives(names) + " erwartet";
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        for (const auto& w : words)
          if (w.first == s) {
            s = w.second;
            return "";
          }
        return message;
      },
      "");
}

CLI::Validator FieldList(const std::string& option, const std::string& example,
                         Checked (*known)(const std::string& list)) {
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        if (s.empty()) return option + ": leer (Namen durch Kommas getrennt erwartet, z. B. " + example + ")";
        // A name twice would be a key twice in a JSON line.
        std::vector<std::string_view> names;
        for (std::string_view rest = s;;) {
          const size_t comma = rest.find(',');
          const std::string_view name = rest.substr(0, comma);
          if (std::find(names.begin(), names.end(), name) != names.end())
            return option + ": \"" + std::string(name) + "\" doppelt";
          names.push_back(name);
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
        const Checked k = known(s);
        return k.ok() ? "" : option + ": " + k.reason();
      },
      "");
}

CLI::Validator EndingIn(const std::string& option, std::vector<std::string> endings) {
  const std::string message = option + ": Endung " + Alternatives(endings) + " erwartet";
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        const std::string name = Lower(s);
        for (const std::string& e : endings)
          if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return "";
        return message + " (" + s + ")";
      },
      "");
}

}  // namespace kx
