// The whole calculation chain for one pair, BasicGeometry through
// ComputeOverlapRatios, with the tolerance table read from the built
// Tol.Dat once beforehand (the lookup then seeks in memory).
#include <benchmark/benchmark.h>

#include "../tests/gear_chain.h"
#include "gear/numeric.h"

namespace {

using namespace kx;

GearSet ExamplePair() {
  GearSet g;
  g.kind = 1;
  g.z[1] = 20;
  g.z[2] = 40;
  g.b = 20;
  g.mn = 2;
  g.alfa_n = Rad(20);
  g.sum_x = 0.5;
  return g;
}

void BM_GeometryChain(benchmark::State& state) {
  MemoryFileSystem fs;
  {
    PosixFileSystem real;
    fs.files[kTolDatName] = real.ReadFile(KX_TOLDAT);
  }
  testing::ChainChoices c;
  c.way = int(state.range(0));
  c.profile[1] = '3';
  const GearSet entered = ExamplePair();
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
