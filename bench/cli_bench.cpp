// kalderox-cli's work on one case, by parts: splitting the input into
// cases, reading the JSON case, reading and calculating it, and writing
// the result with every field.
#include <benchmark/benchmark.h>
#include <string>

#include "cli/case_input.h"
#include "cli/case_run.h"
#include "cli/input_records.h"
#include "cli/mesh_results.h"
#include "cli/result_writer.h"
#include "cli/tolerance_table.h"

namespace {

const std::string kCase = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"sum_x":0.5,"way":3,)"
                          R"("ProfName":["I","II"],"dM":[null,3.6],"tolerance":["25 cd","26 h"]})";

std::string Padded() { return kCase + std::string(kx::CasePadding(), ' '); }

// The case read and calculated once, for the benchmarks of what follows.
kx::CaseRun Computed() {
  const std::string text = Padded();
  const kx::ToleranceTable table = kx::BuiltInToleranceTable();
  kx::CaseReader reader;
  kx::CaseRun run;
  kx::RunCase(reader, std::string_view(text.data(), kCase.size()), text.size(), 1, table.Reader(), run);
  return run;
}

void BM_CliReadCase(benchmark::State& state) {
  const std::string text = Padded();
  kx::CaseReader reader;
  kx::GearSet g;
  kx::PairChoices c;
  for (auto _ : state) {
    g = kx::GearSet{};
    c = kx::PairChoices{};
    auto p = reader.Read(std::string_view(text.data(), kCase.size()), text.size(), 1, g, c);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_CliReadCase)->Unit(benchmark::kMicrosecond);

// The splitter over a block of JSON Lines of that case (per case).
void BM_CliSplitCases(benchmark::State& state) {
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += kCase + "\n";
  for (auto _ : state) {
    kx::CaseSplitter splitter;
    size_t consumed = 0;
    auto records = splitter.Split(lines, true, consumed);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CliSplitCases)->Unit(benchmark::kMicrosecond);

void BM_CliRunCase(benchmark::State& state) {
  const std::string text = Padded();
  const kx::ToleranceTable table = kx::BuiltInToleranceTable();
  const auto record = table.Reader();
  kx::CaseReader reader;
  kx::CaseRun run;
  for (auto _ : state) {
    kx::RunCase(reader, std::string_view(text.data(), kCase.size()), text.size(), 1, record, run);
    benchmark::DoNotOptimize(run.g.eps_gam);
  }
}
BENCHMARK(BM_CliRunCase)->Unit(benchmark::kMicrosecond);

void BM_CliWriteResult(benchmark::State& state) {
  const kx::CaseRun run = Computed();
  const auto fields = kx::AllFields();
  std::string out;
  for (auto _ : state) {
    out.clear();
    kx::AppendJson(out, 1, run.verdict, run.g, fields);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CliWriteResult)->Unit(benchmark::kMicrosecond);

// The mesh checks of the computed case: the usable involutes of the nominal
// and the thinnest cut, the checks and their JSON; and the checks alone.
void BM_CliMeshChecks(benchmark::State& state) {
  const kx::CaseRun run = Computed();
  for (auto _ : state) {
    const kx::MeshChecks m = kx::MeshChecksFor(run.g, run.centre);
    std::string out = kx::MeshJson(m);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CliMeshChecks)->Unit(benchmark::kMicrosecond);

void BM_CliMeshChecksAlone(benchmark::State& state) {
  const kx::CaseRun run = Computed();
  for (auto _ : state) {
    const kx::MeshChecks m = kx::MeshChecksFor(run.g, run.centre);
    benchmark::DoNotOptimize(m.eps_alf_usable);
  }
}
BENCHMARK(BM_CliMeshChecksAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
