#include <algorithm>
#include <cmath>
#include <optional>

#include "gear/numeric.h"
#include "loadcap/method_steps.h"
#include "loadcap/scuffing.h"

namespace kx {

namespace {

// |ln(S / Smin)| within which the safety meets its minimum (the torque then
// within some 10^-5, far inside 0.1 %).
constexpr double kSafetyTolerance = 1e-5;
// The search for a bracket reaches e^40 times the starting force either way:
// beyond it a safety that has not crossed its minimum never will.
constexpr double kBracketReach = 40;
// The secant gives way where |g| falls by less than a tenth in each of
// three steps in a row.
constexpr double kSlow = 0.9;
constexpr int kSlowSteps = 3;

// The safety of the kind and its minimum.
double SafetyOf(const LoadResult& r, int i, CapacitySafety safety) {
  switch (safety) {
    case CapacitySafety::kContact: return r.w[i].S_H;
    case CapacitySafety::kRoot: return r.w[i].S_F;
    case CapacitySafety::kScuffing: return r.scuffing ? r.scuffing->S_intS : std::nan("");
  }
  return std::nan("");
}
double MinimumOf(const LoadData& L, CapacitySafety safety) {
  switch (safety) {
    case CapacitySafety::kContact: return L.S_Hmin;
    case CapacitySafety::kRoot: return L.S_Fmin;
    case CapacitySafety::kScuffing: return L.scuffing ? L.scuffing->S_Smin : std::nan("");
  }
  return std::nan("");
}

// g(x) = ln(S / Smin) at the tangential force e^x, the whole load-dependent
// method evaluated into `work`; NaN where the method has no value.
struct SafetyGap {
  const MeshGeometry& m;
  const LoadData& L;
  const MeshSetup& setup;
  LoadResult& work;
  int i;
  CapacitySafety safety;
  mutable bool failed = false;

  double operator()(double x) const {
    Verdict<LoadFault> v = Evaluate(m, L, setup, std::exp(x), work);
    if (v.ok() && safety == CapacitySafety::kScuffing) v = Scuffing(m, L, *L.scuffing, work, *work.scuffing);
    if (!v.ok()) {
      failed = true;
      return std::nan("");
    }
    return std::log(SafetyOf(work, i, safety) / MinimumOf(L, safety));
  }
};

// The ends of a bracket of the root: the largest x seen with g > 0 and the
// smallest with g < 0 (g falls with the load where the method is monotone).
struct Bracket {
  std::optional<double> lo, hi;
  void Add(double x, double g) {
    if (g > 0 && (!lo || x > *lo)) lo = x;
    if (g < 0 && (!hi || x < *hi)) hi = x;
  }
  bool Closed() const { return lo && hi && *lo < *hi; }
};

}  // namespace

CapacityOutcome Capacity(const MeshGeometry& m, const LoadData& L, const MeshSetup& setup, LoadResult& work, int i,
                         CapacitySafety safety, double& slope) {
  SafetyGap gap{m, L, setup, work, i, safety};
  double x0 = std::log(work.Ft), g0 = std::log(SafetyOf(work, i, safety) / MinimumOf(L, safety));
  auto torque = [&](double x) { return std::exp(x) * setup.d_named * setup.p_divisor / 2000; };
  Bracket br;
  br.Add(x0, g0);
  // The fast way: a secant in ln T on ln S, which meets the tolerance in a
  // few steps where S is near a power of T. It gives way where it crawls:
  // there S hardly changes with T (KV in main resonance falls as the load
  // rises) and the bracketed search takes over.
  int slow = 0;
  for (int k = 0; k < 60 && std::fabs(g0) >= kSafetyTolerance && slow < kSlowSteps; ++k) {
    const double x1 = std::clamp(x0 - g0 / slope, x0 - 3.0, x0 + 3.0);
    const double g1 = gap(x1);
    if (gap.failed) return {std::nullopt, CapacityMiss::kNoValue};
    br.Add(x1, g1);
    slow = std::fabs(g1) > kSlow * std::fabs(g0) ? slow + 1 : 0;
    const double secant = (g1 - g0) / (x1 - x0);
    if (secant < -0.05 && std::isfinite(secant)) slope = secant;
    x0 = x1, g0 = g1;
  }
  if (std::fabs(g0) < kSafetyTolerance) return {torque(x0), CapacityMiss::kNone};
  // The safe way: widen the search from the last point in the direction of
  // the minimum until g changes sign, then close the bracket by the regula
  // falsi with bisection (it cannot stall).
  for (double step = 0.5, reach = 0; !br.Closed() && reach < kBracketReach; step *= 2) {
    reach = std::min(reach + step, kBracketReach);
    const double x = g0 > 0 ? x0 + reach : x0 - reach;
    br.Add(x, gap(x));
    if (gap.failed) return {std::nullopt, CapacityMiss::kNoValue};
  }
  if (!br.Closed()) return {std::nullopt, g0 > 0 ? CapacityMiss::kAboveAlways : CapacityMiss::kBelowAlways};
  const double x = Root(gap, *br.lo, *br.hi);
  const double g = gap(x);  // the work at the root
  if (gap.failed) return {std::nullopt, CapacityMiss::kNoValue};
  // Where KV changes its range with the load, S may jump across its
  // minimum: the bracket then closes on the jump and no torque meets it.
  if (!(std::fabs(g) < kSafetyTolerance)) return {std::nullopt, CapacityMiss::kJump, torque(x)};
  return {torque(x), CapacityMiss::kNone};
}

}  // namespace kx
