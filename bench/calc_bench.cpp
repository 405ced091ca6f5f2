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
#include "cli/cli_io.h"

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

}  // namespace
