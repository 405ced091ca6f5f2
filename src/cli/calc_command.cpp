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

// The values of a --fields list and whether the notes of the result pages
// ("warnings") are among them.
struct OutputFields {
  std::vector<const ResultField*> fields;
  bool warnings = false;
};

OrReason<OutputFields> SelectOutputFields(std::string_view list) {
  OutputFields out;
  std::string rest;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name == "warnings")
      out.warnings = true;
    else
      (rest += rest.empty() ? "" : ",") += name;
  }
  std::string bad;
  if (!(rest.empty() && out.warnings) && !SelectFields(rest, out.fields, bad))
    return Refusal{"unbekanntes Feld \"" + bad + "\""};
  return out;
}

// The values of --fields; "warnings" is the notes of the result pages,
// which every value set has unless the list leaves them out.
bool Fields(const std::string& list, std::vector<const ResultField*>& fields, WriteStyle& style, CliIo& io) {
  if (list.empty()) {
    fields = AllFields();
    return true;
  }
  auto chosen = SelectOutputFields(list);
  if (!chosen.ok()) {
    io.err(std::string(kProgram) + chosen.reason() + " in --fields\n");
    return false;
  }
  fields = std::move(chosen->fields);
  style.warnings = chosen->warnings;
  return true;
}

// The mesh checks go with the whole result; a selection of fields names
// the data set's values only.
bool WithMesh(const std::string& fields) { return fields.empty(); }

// One result, JSON or CSV, with the mesh checks of a computed case.
void AppendResult(std::string& out, bool csv, bool mesh, long no, const CaseVerdict& v, const GearSet& g,
                  const CentreDistanceInput& centre, const std::vector<const ResultField*>& fields,
                  const WriteStyle& style) {
  MeshChecks checks;
  const MeshChecks* m = nullptr;
  if (mesh && v.ok) {
    checks = MeshChecksFor(g, centre);
    m = &checks;
  }
  if (csv)
    AppendCsv(out, no, v, g, fields, style, m, mesh);
  else
    AppendJson(out, no, v, g, fields, style, m);
}

// The cases of one thread: read, calculated and written as one result each.
class alignas(64) CalcWork : public CaseWork {
 public:
  CalcWork(const CalcOptions& o, const std::vector<const ResultField*>& fields, const WriteStyle& style,
           const ToleranceTable& table)
      : o_(o), fields_(fields), style_(style), record_(table.Reader()) {}
  const CaseVerdict& Run(const BatchCase& c, std::string& out) override {
    RunCase(reader_, c.text, c.capacity, c.line, record_, run_);
    AppendResult(out, o_.csv, WithMesh(o_.fields), c.number, run_.verdict, run_.g, run_.centre, fields_, style_);
    return run_.verdict;
  }
  void Refuse(long number, const CaseVerdict& v, std::string& out) override {
    AppendResult(out, o_.csv, WithMesh(o_.fields), number, v, run_.g, run_.centre, fields_, style_);
  }

 private:
  const CalcOptions& o_;
  const std::vector<const ResultField*>& fields_;
  const WriteStyle& style_;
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
int RunGeoDat(const CalcOptions& o, CliIo& io, const ToleranceTable& table,
              const std::vector<const ResultField*>& fields, const WriteStyle& style) {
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
  if (o.csv) out = CsvHeader(fields, style, WithMesh(o.fields));
  AppendResult(out, o.csv, WithMesh(o.fields), 1, run.verdict, run.g, run.centre, fields, style);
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
  std::vector<const ResultField*> fields;
  WriteStyle style;
  if (!Fields(o.fields, fields, style, io)) return 2;
  try {
    const ToleranceTable table = o.tol_dat.empty() ? BuiltInToleranceTable() : ReadToleranceFile(*io.fs, o.tol_dat);
    if (!o.geo_dat.empty()) return RunGeoDat(o, io, table, fields, style);
    std::vector<std::unique_ptr<CaseWork>> work;
    for (int j = 0; j < BatchThreads(o.jobs); ++j) work.push_back(std::make_unique<CalcWork>(o, fields, style, table));
    return RunBatch(o, io, work, o.csv ? CsvHeader(fields, style, WithMesh(o.fields)) : "");
  } catch (const AbnormalEnd& e) {
    io.err(FileMessage(e) + "\n");
    return 2;
  }
}

int RunShow(const ShowOptions& o, CliIo& io) {
  std::vector<const ResultField*> fields;
  WriteStyle style;
  style.angle_digits = 10;  // what the file's radians hold
  if (!Fields(o.fields, fields, style, io)) return 2;
  GearSet g;
  try {
    GeoDatAt fs(*io.fs, o.file);
    LoadGeoData(fs, g);
    std::string out;
    // Geo.Dat holds no centre distance allowances: the nominal centre distance.
    if (o.csv) out = CsvHeader(fields, style, WithMesh(o.fields));
    AppendResult(out, o.csv, WithMesh(o.fields), 1, CaseVerdict{}, g, CentreDistanceInput{}, fields, style);
    io.out(out);
  } catch (const AbnormalEnd& e) {
    io.err(FileMessage(e, o.file) + "\n");
    return 2;
  }
  return 0;
}

}  // namespace kx
