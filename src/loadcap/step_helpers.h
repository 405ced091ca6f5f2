// What the steps of the load method share: the small relations of the
// mesh's wheels and the running-in rule of ISO 6336-1. Internal to loadcap.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "loadcap/load_capacity.h"

namespace kx {

inline bool Positive(double v) { return std::isfinite(v) && v > 0; }

// A surface-hardened flank (case- or induction-hardened, nitrided,
// nitrocarburized): the running-in and ZW tell these apart from the rest.
inline bool SurfaceHardened(MaterialGroup g) {
  return g == MaterialGroup::kCaseHardened || g == MaterialGroup::kInductionHardened || g == MaterialGroup::kNitrided ||
         g == MaterialGroup::kNitrocarburized;
}

// The running-in rules of ISO 6336-1 share one shape: a factor on the
// deviation, a limit by the speed for the softer materials; the helix's
// factors and limits are twice the profile's.
struct RunningInRule {
  double steel, steel_limit;  // y = steel f / sigma_Hlim, at most steel_limit / sigma_Hlim over 5 m/s
  double grey, grey_limit;    // y = grey f, at most grey_limit over 5 m/s
  double hardened, hardened_max;
};
inline constexpr RunningInRule kProfileRunningIn{160, 12800, 0.275, 22, 0.075, 3.0};
inline constexpr RunningInRule kHelixRunningIn{320, 25600, 0.55, 45, 0.15, 6.0};

// The limit applies over 5 m/s, its half over 10 m/s.
inline double SpeedLimited(double y, double limit, double v) {
  if (v > 10) return std::min(y, limit / 2);
  if (v > 5) return std::min(y, limit);
  return y;
}

// The running-in amount of one wheel (µm) from a deviation f (µm) at the
// reference-circle velocity v (m/s): y_alpha of the profile (ISO 6336-1,
// KHalpha and KV, from fpb or ffalpha) or y_beta of the helix (ISO 6336-1,
// method C, from Fbetax). Mixed materials take the mean of both wheels.
enum class RunningInOf { kProfile, kHelix };
template <RunningInOf of>
double RunningIn(const Material& m, double f, double v) {
  constexpr const RunningInRule& rule = of == RunningInOf::kProfile ? kProfileRunningIn : kHelixRunningIn;
  const double s = m.sigma_Hlim;
  switch (m.group) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    // (limit / s) / 2 is limit / 2 / s to the bit: halving is exact.
    case MaterialGroup::kNodularIron: return SpeedLimited(rule.steel * f / s, rule.steel_limit / s, v);
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular: return SpeedLimited(rule.grey * f, rule.grey_limit, v);
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return std::min(rule.hardened * f, rule.hardened_max);
  }
  return 0;
}

// The other wheel of the mesh.
inline int Other(int i) { return 3 - i; }

// The tooth height (|da| - |df|) / 2 in magnitude.
inline double ToothHeight(const WheelGeometry& w) { return std::fabs(std::fabs(w.da) - std::fabs(w.df)) / 2; }

// The rim thickness (|df| - rim) / 2 in magnitude; nullopt for a solid wheel.
inline std::optional<double> RimThickness(const WheelGeometry& w) {
  if (!(w.rim > 0)) return std::nullopt;
  return std::fabs(std::fabs(w.df) - w.rim) / 2;
}

}  // namespace kx
