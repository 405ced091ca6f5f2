// The stopping guard shared by the iterations of the gear geometry (the
// secants for the working pressure angle and the equal-sliding split, the
// Newton steps for the ball centre angle).
#pragma once

#include <cfloat>
#include <cmath>

namespace kx {

// Exact arithmetic would end these iterations on equality of two computed
// values; in double precision the estimates near the root can instead creep
// or cycle by a few units in the last place, with the function values
// reduced to rounding noise. An iteration makes no more progress when its
// new estimate repeats the current or the one before it, or differs from
// the current one by no more than a few units of rounding (4 eps relative:
// a quadratically or superlinearly converging step is that small only at
// the root). The last estimate is then the result. Each loop also has a
// generous cap on its steps for noise that never repeats.
inline bool NoProgress(double next, double current, double before) {
  return next == current || next == before || std::fabs(next - current) <= 4 * DBL_EPSILON * std::fabs(current);
}

inline constexpr int kMaxIterationSteps = 100;

}  // namespace kx
