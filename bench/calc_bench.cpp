// kalderox-cli calc end to end on one thread, inside the process: generated
// cases from memory through the splitter, the reader, the calculation and
// the writer to an output that is counted and dropped. The figure is the
// command's rate without the process start and the system's reads and
// writes (docs/cli.md measures those with the program itself).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/case_input.h"
#include "cli/case_run.h"
#include "cli/cli_io.h"
#include "cli/input_records.h"
#include "cli/result_fields.h"
#include "cli/result_writer.h"
#include "cli/tolerance_table.h"

namespace {

// The cases of bench/make_cases.py (the same kinds of pair, ranges and
// choices, from a generator of its own): external pairs of 14..60 and
// 20..200 teeth, every split way, profiles I and III, proposed balls.
std::string GeneratedCases(int n) {
  std::mt19937_64 rng(1);
  auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto whole = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::string s;
  char line[512];
  for (int k = 0; k < n; ++k) {
    const int z1 = whole(14, 60), z2 = whole(20, 200), way = whole(1, 5);
    const double b = uniform(5, 50), mn = uniform(0.5, 8), alfa_n = uniform(17, 25);
    const double beta = uniform(0, 30), sum_x = uniform(0, 1);
    std::snprintf(line, sizeof line,
                  R"({"kind":"A","z":[%d,%d],"b":%.1f,"mn":%.2f,"alfa_n":%.1f,"beta":%.1f,"sum_x":%.3f,"way":%d,%s)"
                  R"("ProfName":["I","III"],"dM":[null,null],"tolerance":["25 cd","27 f"]})"
                  "\n",
                  z1, z2, b, mn, alfa_n, beta, sum_x, way, way <= 2 ? R"("x":0.1,)" : "");
    s += line;
  }
  return s;
}

struct Memory : kx::ByteSource {
  explicit Memory(const std::string& s) : text(s) {}
  size_t Read(char* buf, size_t n) override {
    n = std::min(n, text.size() - at);
    std::memcpy(buf, text.data() + at, n);
    at += n;
    return n;
  }
  const std::string& text;
  size_t at = 0;
};

// The data set's values before the mesh checks, as docs/cli.md measures.
constexpr const char* kFields =
    "kind,z,b,mn,mt,alfa_n,alfa_t,alfa_wt,beta,beta_b,a,ad,k,sum_x,eps_alf,eps_bet,eps_gam,zn,x,xmin,d,da,db,df,dw,h,"
    "ProfName,ha0,hfP,c,sn,san,efn,alfa_x,TolNum,TolLetters,Asne,Tsn,kmeas,bmin,Wk,Wkmax,Wkmin,Wkv,dM,MdK,MdKmax,"
    "MdKmin,MdKv,MdR,MdRmax,MdRmin,MdRv,Comment";

void Calc(benchmark::State& state, bool every_field) {
  constexpr int kCases = 20000;
  const std::string input = GeneratedCases(kCases);
  size_t bytes = 0;
  kx::CliIo io;
  io.open = [&input](const std::string&) { return std::make_unique<Memory>(input); };
  io.out = [&bytes](std::string_view s) { bytes += s.size(); };
  io.err = [](std::string_view) {};
  kx::CalcOptions o;
  o.files = {"-"};
  o.jobs = 1;
  if (!every_field) o.fields = kFields;
  for (auto _ : state) benchmark::DoNotOptimize(kx::RunCalc(o, io));
  state.SetItemsProcessed(int64_t(state.iterations()) * kCases);
  state.counters["out_bytes_per_case"] = double(bytes) / double(state.iterations()) / kCases;
}

void BM_CalcOneThread(benchmark::State& state) { Calc(state, false); }
BENCHMARK(BM_CalcOneThread)->Unit(benchmark::kMillisecond);

void BM_CalcOneThreadEveryField(benchmark::State& state) { Calc(state, true); }
BENCHMARK(BM_CalcOneThreadEveryField)->Unit(benchmark::kMillisecond);

// The parts of the above on the same varied cases (branches are not
// learnt from one case repeated): reading and calculating, and writing.
struct Varied {
  Varied() {
    constexpr int kCases = 2000;
    text = GeneratedCases(kCases);
    records = kx::SplitCases(text);
    text.append(kx::CasePadding(), ' ');
  }
  std::string text;
  std::vector<kx::InputRecord> records;
};

void BM_CalcVariedRunCase(benchmark::State& state) {
  const Varied cases;
  const kx::ToleranceTable table = kx::BuiltInToleranceTable();
  const auto record = table.Reader();
  kx::CaseReader reader;
  kx::CaseRun run;
  size_t k = 0;
  for (auto _ : state) {
    const kx::InputRecord& r = cases.records[k++ % cases.records.size()];
    kx::RunCase(reader, std::string_view(cases.text).substr(r.offset, r.length), cases.text.size() - r.offset, r.line,
                record, run);
    benchmark::DoNotOptimize(run.g.eps_gam);
  }
}
BENCHMARK(BM_CalcVariedRunCase)->Unit(benchmark::kMicrosecond);

void BM_CalcVariedWrite(benchmark::State& state) {
  const Varied cases;
  const kx::ToleranceTable table = kx::BuiltInToleranceTable();
  kx::CaseReader reader;
  // 64 results, written by turns: few enough to stay in the cache as the
  // one just calculated does, many enough that no branch learns them.
  std::vector<kx::CaseRun> runs(64);
  for (size_t k = 0; k < runs.size(); ++k) {
    const kx::InputRecord& r = cases.records[k];
    kx::RunCase(reader, std::string_view(cases.text).substr(r.offset, r.length), cases.text.size() - r.offset, r.line,
                table.Reader(), runs[k]);
  }
  std::vector<const kx::ResultField*> fields;
  std::string bad;
  kx::SelectFields(kFields, fields, bad);
  const kx::WriteStyle style{.warnings = false};
  std::string out;
  size_t k = 0;
  for (auto _ : state) {
    if (k % 64 == 0) out.clear();  // a block of the command's output
    const kx::CaseRun& run = runs[k % runs.size()];
    kx::AppendJson(out, long(k++), run.verdict, run.g, fields, style);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CalcVariedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
