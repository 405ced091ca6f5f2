// A wheel of 100 teeth to DXF at the default chord tolerance: the outline
// alone and the whole file; the counter gives the outline's point count.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "drawing/draw.h"
#include "support/computed_pairs.h"
#include "toothform/outline.h"

namespace {

using namespace kx;

GearSet HundredTeeth() {
  std::string error;
  return kx::testing::ComputedPair({"100/120",
                                    {.z1 = 100, .z2 = 120, .sum_x = 0.2, .beta = 15, .mn = 2, .b = 30},
                                    kx::testing::Choices(3, 0, '2', '2')},
                                   error);
}

void BM_Outline100(benchmark::State& state) {
  const GearSet g = HundredTeeth();
  const CutData cut = *CutFor(g, 1, Thickness::kNominal);
  size_t points = 0;
  for (auto _ : state) {
    const auto form = ToothForm::Make(cut);
    const Polyline o = *WheelOutline(*form, kDefaultTolerance);
    points = o.size();
    benchmark::DoNotOptimize(o.data());
  }
  state.counters["points"] = double(points);
}
BENCHMARK(BM_Outline100)->Unit(benchmark::kMillisecond);

void BM_Dxf100(benchmark::State& state) {
  const GearSet g = HundredTeeth();
  const std::string out = std::string(P_tmpdir) + "/kx_bench_wheel.dxf";
  for (auto _ : state) {
    const bool drawn = Draw(g, DrawOptions{}, out).ok();
    benchmark::DoNotOptimize(drawn);
  }
  std::remove(out.c_str());
}
BENCHMARK(BM_Dxf100)->Unit(benchmark::kMillisecond);

}  // namespace
