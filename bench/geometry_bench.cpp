// The whole calculation chain for one pair, BasicGeometry through
// ComputeOverlapRatios, with the tolerance table read from the built
// Tol.Dat once beforehand (the lookup then seeks in memory).
#include <benchmark/benchmark.h>

#include "../tests/gear_chain.h"
#include "gear/testing.h"

namespace {

using namespace kx;

void BM_GeometryChain(benchmark::State& state) {
  MemoryFileSystem fs = testing::TableFiles();
  testing::ChainChoices c;
  c.way = int(state.range(0));
  c.profile[1] = '3';
  const GearSet entered = testing::Entered({.sum_x = 0.5});
  GearSet g;
  for (auto _ : state) {
    g = entered;
    auto end = testing::RunChain(g, c, fs);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(g.eps_gam);
  }
}
BENCHMARK(BM_GeometryChain)->DenseRange(3, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
