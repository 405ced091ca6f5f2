// The whole calculation chain for one pair, BasicGeometry through
// ComputeOverlapRatios, with the tolerance table read from the built
// Tol.Dat once beforehand (the lookup then reads it in memory).
#include <benchmark/benchmark.h>

#include "gear/pair_calculation.h"
#include "support/pairs.h"
#include "support/tables.h"

namespace {

void BM_GeometryChain(benchmark::State& state) {
  const auto table = kx::testing::TableRecords();
  kx::PairChoices c;
  c.way = int(state.range(0));
  c.profile[1] = '3';
  const kx::GearSet entered = kx::testing::Entered({.sum_x = 0.5});
  kx::GearSet g;
  for (auto _ : state) {
    g = entered;
    auto verdict = kx::CalculatePair(g, c, table);
    benchmark::DoNotOptimize(verdict);
    benchmark::DoNotOptimize(g.eps_gam);
  }
}
BENCHMARK(BM_GeometryChain)->DenseRange(3, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
