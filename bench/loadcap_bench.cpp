// One mesh through the whole load-capacity method: the root form of both
// wheels, the factors, the safeties and the torque capacity (four
// iterations of the load-dependent part). External: two rack forms;
// internal: the pinion from the rack, the ring from the cutter's envelope;
// the external one also with the scuffing check (the internal one's ring
// tip reaches past the pinion's base circle: no path for the check).
#include <benchmark/benchmark.h>
#include <cmath>

#include "gear/numeric.h"
#include "loadcap/load_capacity.h"

namespace {

kx::MeshGeometry Mesh(bool internal) {
  kx::MeshGeometry m;
  m.mn = 3, m.alfa_n = kx::Rad(20), m.beta = internal ? 0 : kx::Rad(12);
  const double z[3] = {0, 23, internal ? -71.0 : 71.0}, x[3] = {0, 0.2, internal ? 0.2 : -0.2};
  const double mt = m.mn / std::cos(m.beta);
  for (int i = 1; i <= 2; ++i) {
    kx::WheelGeometry& w = m.w[i];
    w.z = z[i], w.x = x[i], w.b = 40, w.hfP = 1.25, w.rhofP = 0.38;
    const double d = z[i] * mt;
    w.da = d + 2 * m.mn * (1 + x[i]);
    w.df = d - 2 * m.mn * (1.25 - x[i]);
  }
  m.a = (z[1] + z[2]) * mt / 2;
  if (internal) {
    // A spur pair with x2 = x1 keeps the reference centre distance.
    m.w[2].z0 = 25, m.w[2].rho_a0 = 0.25;
  }
  return m;
}

void BM_LoadCapacityMesh(benchmark::State& state) {
  const bool internal = state.range(0) == 1;
  const kx::MeshGeometry m = Mesh(internal);
  kx::LoadData L;
  L.T = 300, L.n = 1500, L.K_A = 1.25;
  for (int i = 1; i <= 2; ++i) L.w[i].material = *kx::MaterialByName("Eh");
  L.method_c.l = 200, L.method_c.s = 20, L.method_c.dsh = 50;
  L.capacity = state.range(1) == 1;
  if (state.range(2) == 1) {
    kx::ScuffingData& s = L.scuffing.emplace();
    s.theta_oil = 90, s.nu100 = 19, s.theta_intS = 300, s.theta_S = 400;
  }
  kx::LoadResult r;
  for (auto _ : state) {
    auto v = kx::CalculateLoadCapacity(m, L, r);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(r.w[2].S_F);
  }
  if (!kx::CalculateLoadCapacity(m, L, r).ok()) state.SkipWithError("mesh refused");
}
BENCHMARK(BM_LoadCapacityMesh)
    ->ArgNames({"internal", "capacity", "scuffing"})
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
