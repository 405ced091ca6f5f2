#include "gear/numeric.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kx {

double Power(double x, double y) {
  if (x == 1.0) return 1.0;
  return std::exp(y * std::log(x));
}

double ArcCos(double c) { return std::atan(std::sqrt(1.0 - c * c) / c); }

double InverseInvolute(double v) {
  // Newton on tan a - a = v, convex and rising on (0, pi/2): from above
  // the root it falls to it monotonically, from below its first step lands
  // above it. The start is y - 2/5 y^3 + 9/175 y^5 in y = (3v)^(1/3) while
  // y < 1 (below the root), else y, at most 1.5.
  if (!(v > 0)) return 0;
  const double y = std::cbrt(3 * v);
  double a = y < 1 ? y * (1 - y * y * (0.4 - y * y * (9.0 / 175))) : std::min(y, 1.5);
  for (int n = 0; n < 30; ++n) {
    const double t = Tan(a), step = (t - a - v) / (t * t);
    a = std::clamp(a - step, 0.0, kPi / 2);
    if (!(std::fabs(step) > 1e-15 * a)) break;
  }
  return a;
}

long Round(double v) { return std::lround(v); }  // lround rounds halves away from zero

}  // namespace kx
