#include "serve/api.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/calc_command.h"
#include "cli/cli_io.h"
#include "cli/load_command.h"
#include "drawing/draw.h"
#include "files/geo_dat.h"
#include "platform/abnormal_end.h"
#include "platform/clock.h"
#include "printout/run_print.h"
#include "results/report.h"
#include "results/result_rows.h"
#include "serve/memory_files.h"

namespace kx {

namespace {

// What a command wrote for one request.
struct Ran {
  int status = 0;
  std::string out, err;
};

// Runs a command with `body` as its standard input and `fs` as its files.
template <typename Run>
Ran RunWith(const std::string& body, MemoryFiles& fs, Run run) {
  Ran r;
  CliIo io;
  io.open = [&body](const std::string&) -> std::unique_ptr<ByteSource> { return std::make_unique<TextSource>(body); };
  io.out = [&r](std::string_view s) { r.out += s; };
  io.err = [&r](std::string_view s) { r.err += s; };
  io.fs = &fs;
  r.status = run(io);
  return r;
}

// The message of a command that wrote no result (the first line it wrote
// on standard error), as JSON.
Answer Failed(int status, const std::string& err) {
  std::string m = err.substr(0, err.find('\n'));
  std::string quoted;
  for (const char c : m) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) quoted += c;
  }
  return {status, "application/json", "{\"error\":\"" + quoted + "\"}\n", ""};
}

// A command's output as the answer: its result, or its message when it
// wrote none (`failed`: the status of that answer).
Answer Output(const Ran& r, int failed = 400) {
  if (r.out.empty()) return Failed(failed, r.err);
  return {200, "application/json", r.out, ""};
}

template <typename Options>
Options OneInput() {
  Options o;
  o.files = {"-"};
  o.jobs = 1;  // the server's pool is the parallelism
  return o;
}

// `calc --geo-dat Geo.Dat` into `fs`: true when the case was computed,
// else `refused` holds calc's answer.
bool CalcGeoDat(const std::string& body, MemoryFiles& fs, Answer& refused) {
  CalcOptions o = OneInput<CalcOptions>();
  o.geo_dat = kGeoDatName;
  const Ran r = RunWith(body, fs, [&o](CliIo& io) { return RunCalc(o, io); });
  if (r.status == 0 && !fs.Written(kGeoDatName).empty()) return true;
  refused = Output(r);
  if (refused.status == 200) refused.status = 422;
  return false;
}

// The calculation stored in `fs`'s Geo.Dat.
GearSet Stored(MemoryFiles& fs) {
  GearSet g;
  LoadGeoData(fs, g);
  return g;
}

}  // namespace

Answer CalcAnswer(const std::string& body) {
  MemoryFiles fs;
  const CalcOptions o = OneInput<CalcOptions>();
  return Output(RunWith(body, fs, [&o](CliIo& io) { return RunCalc(o, io); }));
}

Answer LoadAnswer(const std::string& body) {
  MemoryFiles fs;
  const LoadOptions o = OneInput<LoadOptions>();
  return Output(RunWith(body, fs, [&o](CliIo& io) { return RunLoad(o, io); }));
}

Answer GeoDatAnswer(const std::string& body) {
  MemoryFiles fs;
  Answer a;
  if (!CalcGeoDat(body, fs, a)) return a;
  return {200, "application/octet-stream", fs.Written(kGeoDatName), kGeoDatName};
}

Answer DrawAnswer(const std::string& body, const std::string& format, int wheel) {
  static const struct {
    const char* format;
    const char* type;
  } kFormats[] = {{"svg", "image/svg+xml"}, {"pdf", "application/pdf"}, {"dxf", "application/dxf"}};
  const char* type = nullptr;
  for (const auto& f : kFormats)
    if (format == f.format) type = f.type;
  if (!type) return Failed(400, kProgram + std::string("format: svg, pdf oder dxf erwartet"));
  if (wheel != 1 && wheel != 2) return Failed(400, kProgram + std::string("wheel: 1 oder 2 erwartet"));
  MemoryFiles fs;
  Answer a;
  if (!CalcGeoDat(body, fs, a)) return a;
  DrawOptions d;
  d.wheel = wheel;
  const std::string name = "Zeichnung." + format;
  const Checked drawn = Draw(Stored(fs), d, name, fs);
  if (!drawn.ok()) return Failed(422, kProgram + drawn.reason());
  return {200, type, fs.Written(name), name};
}

Answer ReportAnswer(const std::string& body) {
  MemoryFiles fs;
  Answer a;
  if (!CalcGeoDat(body, fs, a)) return a;
  GearSet g = Stored(fs);
  SystemClock clock;
  fs.ReplaceFile(kDefaultPrintoutInput, ReportBytes(clock, g));
  std::ostringstream out, err;
  if (RunPrint(fs, kDefaultPrintoutInput, "-", false, out, err) != 0) return Failed(422, err.str());
  return {200, "application/pdf", out.str(), "Bericht.pdf"};
}

Answer RowsAnswer(const std::string& body) {
  MemoryFiles fs;
  Answer a;
  if (!CalcGeoDat(body, fs, a)) return a;
  const GearSet g = Stored(fs);
  nlohmann::json computed = nlohmann::json::array();
  for (int p = 1; p <= kResultPages; ++p)
    for (const RowGroup& group : PageGroups(p))
      for (const ResultRow& row : group)
        for (const Field& f : row.fields)
          if (f.kind != Field::Kind::Literal && !f.var) {
            const double v = f.fixed(g);
            computed.push_back(std::isfinite(v) ? nlohmann::json(v) : nlohmann::json());
          }
  return {200, "application/json", nlohmann::json{{"computed", computed}}.dump() + "\n", ""};
}

Answer ShowAnswer(const std::string& body) {
  if (body.size() > kGeoDatMaxBytes) return Failed(413, FileMessage(AbnormalEnd(EndKind::FileIo, EFBIG, kGeoDatName)));
  MemoryFiles fs;
  fs.ReplaceFile(kGeoDatName, body);
  ShowOptions o;
  o.file = kGeoDatName;
  // Show writes nothing but its message for a file it cannot read.
  return Output(RunWith(body, fs, [&o](CliIo& io) { return RunShow(o, io); }), 422);
}

}  // namespace kx
