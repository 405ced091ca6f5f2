// One line of kalderox-cli load on arbitrary text, read and computed as
// the command does (one thread, no files): it ends with a status of 0, 1
// or 2 and one well-formed JSON object per mesh of each case in order, each a result or a
// verdict that names its step and key and says why in a short German
// message, free of control bytes; the CSV form has a row for each of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/load_command.h"
#include "support/memory_file_system.h"
#include "utf8.h"

namespace {

// The status and standard output of load on `line`.
int Load(const std::string& line, bool csv, std::string& out) {
  kx::testing::MemoryFileSystem fs;
  kx::CliIo io;
  io.open = [&](const std::string&) -> std::unique_ptr<kx::ByteSource> {
    return std::make_unique<kx::TextSource>(line);
  };
  io.out = [&](std::string_view s) { out += s; };
  io.err = [](std::string_view) {};
  io.fs = &fs;
  kx::LoadOptions o;
  o.jobs = 1;
  o.csv = csv;
  return kx::RunLoad(o, io);
}

bool Clean(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return false;
  return kx::fuzz::Utf8(s);
}

// The records of CSV text: its line ends outside quotes.
size_t CsvRecords(std::string_view s) {
  size_t n = 0;
  bool quoted = false;
  for (const char c : s) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::string out;
  const int status = Load(line, false, out);
  if (status < 0 || status > 2 || !Clean(out)) std::abort();
  size_t results = 0;
  long last_case = 1;  // the line may hold more than one JSON value, each a case
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l); ++results) {
    const nlohmann::json r = nlohmann::json::parse(l, nullptr, false);
    if (r.is_discarded() || !r.is_object() || !r.contains("ok")) std::abort();
    const long c = r.value("case", 0L);
    if (c < last_case || c > last_case + 1) std::abort();
    last_case = c;
    if (r["ok"] == true) continue;
    const nlohmann::json& v = r["verdict"];
    if (!v.is_object() || v.value("step", "").empty()) std::abort();
    // A message is short, but where it repeats a file's path as given.
    const std::string message = v.value("message", "");
    if (message.empty() || (message.size() > 300 && v["step"] != "geo_dat")) std::abort();
    // A refused input names its key, at most a stage's mesh, an object and
    // its member, each cut as a message cuts it (empty: the key "").
    if (v["step"] == "input" && v.value("value", "").size() > 120) std::abort();
  }
  // Blank input has no case; any other line one at least.
  const bool blank = line.find_first_not_of(" \t") == std::string::npos;
  if (blank != (results == 0)) std::abort();
  std::string csv;
  // (A path repeated in a message is the user's text, control bytes and all:
  // CSV quotes it.)
  if (Load(line, true, csv) != status || !kx::fuzz::Utf8(csv) || CsvRecords(csv) != results + 1) std::abort();
  return 0;
}
