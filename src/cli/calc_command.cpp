#include "cli/calc_command.h"

#include <sys/stat.h>

#include <memory>
#include <utility>

#include "cli/batch_run.h"
#include "cli/case_run.h"
#include "cli/input_records.h"
#include "cli/result_writer.h"
#include "cli/tolerance_table.h"
#include "files/geo_dat.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

// What a result writes: the data set's values, the values of the mesh
// checks, and whether the notes of the result pages and the checks
// ("warnings") are among them.
struct OutputFields {
  std::vector<const ResultField*> fields;
  MeshKeys mesh;
  WriteStyle style;
  // The checks are computed where a value or a note of theirs is written.
  bool WithMesh() const { return !mesh.empty() || style.warnings; }
};

OrReason<OutputFields> SelectOutputFields(std::string_view list) {
  OutputFields out;
  out.style.warnings = false;
  std::string rest;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name == "warnings")
      out.style.warnings = true;
    else if (const MeshValue* m = MeshValueNamed(name))
      out.mesh.push_back(m);
    else
      (rest += rest.empty() ? "" : ",") += name;
  }
  std::string bad;
  if (!(rest.empty() && (out.style.warnings || !out.mesh.empty())) && !SelectFields(rest, out.fields, bad))
    return Refusal{"unbekanntes Feld \"" + bad + "\""};
  return out;
}

// The values of --fields (every one without), written in `style`.
bool Fields(const std::string& list, const WriteStyle& style, OutputFields& out, CliIo& io) {
  if (list.empty()) {
    out.fields = AllFields();
    out.mesh = AllMeshValues();
    out.style = style;
    return true;
  }
  auto chosen = SelectOutputFields(list);
  if (!chosen.ok()) {
    io.err(std::string(kProgram) + chosen.reason() + " in --fields\n");
    return false;
  }
  out = *std::move(chosen);
  out.style.angle_digits = style.angle_digits;
  out.style.german_csv = style.german_csv;
  return true;
}

std::string HeaderOf(const OutputFields& f) { return CsvHeader(f.fields, f.style, &f.mesh); }

// One result, JSON or CSV, with the mesh checks of a computed case.
void AppendResult(std::string& out, bool csv, long no, const CaseVerdict& v, const GearSet& g,
                  const CentreDistanceInput& centre, const OutputFields& f) {
  MeshChecks checks;
  const MeshChecks* m = nullptr;
  if (v.ok && f.WithMesh()) {
    checks = MeshChecksFor(g, centre);
    m = &checks;
  }
  if (csv)
    AppendCsv(out, no, v, g, f.fields, f.style, m, &f.mesh);
  else
    AppendJson(out, no, v, g, f.fields, f.style, m, &f.mesh);
}

// The cases of one thread: read, calculated and written as one result each.
class alignas(64) CalcWork : public CaseWork {
 public:
  CalcWork(const CalcOptions& o, const OutputFields& fields, const ToleranceTable& table)
      : o_(o), fields_(fields), record_(table.Reader()) {}
  const CaseVerdict& Run(const BatchCase& c, std::string& out) override {
    RunCase(reader_, c.text, c.capacity, c.line, record_, run_);
    AppendResult(out, o_.csv, c.number, run_.verdict, run_.g, run_.centre, fields_);
    return run_.verdict;
  }
  void Refuse(long number, const CaseVerdict& v, std::string& out) override {
    AppendResult(out, o_.csv, number, v, run_.g, run_.centre, fields_);
  }

 private:
  const CalcOptions& o_;
  const OutputFields& fields_;
  CaseReader reader_;
  CaseRun run_;
  std::function<Int(int)> record_;
};

// The input (by its name on the command line) that is the file `target`,
// or "" when none is.
std::string InputAt(const std::string& target, const std::vector<std::string>& files) {
  struct stat t {};
  if (::stat(target.c_str(), &t) != 0) return "";
  for (const std::string& name : files.empty() ? std::vector<std::string>{"-"} : files) {
    struct stat in {};
    if ((name == "-" ? ::fstat(0, &in) : ::stat(name.c_str(), &in)) == 0 && in.st_dev == t.st_dev &&
        in.st_ino == t.st_ino)
      return name == "-" ? "Standardeingabe" : name;
  }
  return "";
}

// --geo-dat: one case, its Geo.Dat written as the interactive save does.
// Reading stops at a second case: it is refused either way.
int RunGeoDat(const CalcOptions& o, CliIo& io, const ToleranceTable& table, const OutputFields& fields) {
  if (const std::string input = InputAt(o.geo_dat, o.files); !input.empty()) {
    io.err(std::string(kProgram) + "--geo-dat " + o.geo_dat + " ist die Eingabe " + input +
           " und wird nicht überschrieben\n");
    return 2;
  }
  struct Found {
    std::string text;
    InputRecord rec;
  };
  std::vector<Found> found;
  for (const std::string& file : BatchInputs(o.files)) {
    const auto src = io.open(file);
    auto take = [&found](std::string_view text, const std::vector<InputRecord>& recs) {
      for (const InputRecord& r : recs) found.push_back({std::string(text.substr(r.offset, r.length)), r});
      return found.size() < 2;
    };
    if (!SplitSource(*src, InputName(file), 1 << 16, take, io.err)) return 2;
    if (found.size() >= 2) break;
  }
  if (found.size() != 1) {
    io.err(std::string(kProgram) + "--geo-dat braucht genau einen Fall, die Eingabe hat " +
           (found.empty() ? "keinen" : "mehrere") + "\n");
    return 2;
  }
  Found& f = found[0];
  const size_t n = f.text.size();
  f.text.resize(n + CasePadding());
  CaseReader reader;
  CaseRun run;
  if (f.rec.too_long)
    run.verdict = TooLongVerdict(f.rec.line);
  else
    RunCase(reader, std::string_view(f.text.data(), n), f.text.size(), f.rec.line, table.Reader(), run);
  std::string out;
  if (o.csv) out = HeaderOf(fields);
  AppendResult(out, o.csv, 1, run.verdict, run.g, run.centre, fields);
  // The results first: when standard output fails, no Geo.Dat is written
  // either, so the status tells the whole story.
  io.out(out);
  if (run.verdict.ok) {
    GeoDatAt fs(*io.fs, o.geo_dat);
    SaveGeoData(fs, run.g);
  }
  return VerdictStatus(run.verdict);
}

}  // namespace

Checked KnownFieldList(const std::string& list) {
  const auto chosen = SelectOutputFields(list);
  if (!chosen.ok()) return Refusal{chosen.reason()};
  return Passed();
}

int RunCalc(const CalcOptions& o, CliIo& io) {
  WriteStyle style;
  style.german_csv = o.csv_de;
  OutputFields fields;
  if (!Fields(o.fields, style, fields, io)) return 2;
  try {
    const ToleranceTable table = o.tol_dat.empty() ? BuiltInToleranceTable() : ReadToleranceFile(*io.fs, o.tol_dat);
    if (!o.geo_dat.empty()) return RunGeoDat(o, io, table, fields);
    std::vector<std::unique_ptr<CaseWork>> work;
    for (int j = 0; j < BatchThreads(o.jobs); ++j) work.push_back(std::make_unique<CalcWork>(o, fields, table));
    return RunBatch(o, io, work, o.csv ? HeaderOf(fields) : "");
  } catch (const AbnormalEnd& e) {
    io.err(FileMessage(e) + "\n");
    return 2;
  }
}

int RunShow(const ShowOptions& o, CliIo& io) {
  WriteStyle style;
  style.angle_digits = 10;  // what the file's radians hold
  style.german_csv = o.csv_de;
  OutputFields fields;
  if (!Fields(o.fields, style, fields, io)) return 2;
  GearSet g;
  try {
    GeoDatAt fs(*io.fs, o.file);
    LoadGeoData(fs, g);
    std::string out;
    // Geo.Dat holds no centre distance allowances: the nominal centre distance.
    if (o.csv) out = HeaderOf(fields);
    AppendResult(out, o.csv, 1, CaseVerdict{}, g, CentreDistanceInput{}, fields);
    io.out(out);
  } catch (const AbnormalEnd& e) {
    io.err(FileMessage(e, o.file) + "\n");
    return 2;
  }
  return 0;
}

}  // namespace kx
