// Circles of a wheel measured against its base circle. Diameters carry the
// wheel's sign (negative on the ring of an internal pair), so the ratio of a
// circle to the base circle is positive and at least 1 wherever an involute
// flank exists on that circle.
#pragma once

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"

namespace kx {

// The circle of diameter dy lies on or outside the base circle db; a ratio
// that is 1 up to the last bits counts as lying on it.
inline bool OnOrOutsideBase(double dy, double db) {
  double r = dy / db;
  return r >= 1 || NearlyEqual(r, 1);
}

// The cosine of a pressure angle must lie in (0, 1]; one that is 1 up to
// rounding is 1 (the circle lies on the base circle).
inline bool CosineOfAngle(double& c) {
  if (NearlyEqual(c, 1)) c = 1;
  return c > 0 && c <= 1;
}

// Transverse pressure angle of the involute on the circle dy,
// arctan(sqrt(1 - (db/dy)^2) * dy/db). Needs OnOrOutsideBase(dy, db); the
// radicand is held at 0 for a circle that lies on the base circle up to
// rounding.
inline double PressureAngleOn(double dy, double db) {
  return std::atan(std::sqrt(std::max(0.0, 1 - sqr(db / dy))) * dy / db);
}

// sqrt(dy^2 - db^2): twice the radius of curvature of the involute on dy.
// Needs OnOrOutsideBase(dy, db).
inline double RollLength(double dy, double db) { return std::sqrt(std::max(0.0, sqr(dy) - sqr(db))); }

}  // namespace kx
