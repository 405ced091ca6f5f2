// Plane measuring helpers of the tooth form and drawing tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "toothform/geometry.h"

namespace kx::testing {

inline double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double len2 = d.Dot(d);
  const double t = len2 == 0 ? 0 : std::clamp((p - a).Dot(d) / len2, 0.0, 1.0);
  return (a + d * t - p).Norm();
}

// Distance from p to the closed polyline.
inline double DistanceToClosed(const Polyline& pl, Vec2 p) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t k = 0; k < pl.size(); ++k)
    best = std::min(best, DistanceToSegment(p, pl[k], pl[(k + 1) % pl.size()]));
  return best;
}

// Whether p lies inside the closed polyline (even-odd rule).
inline bool Inside(const Polyline& pl, Vec2 p) {
  bool in = false;
  for (std::size_t k = 0, j = pl.size() - 1; k < pl.size(); j = k++) {
    const Vec2 a = pl[k], b = pl[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether the open segments a-b and c-d cross.
inline bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = (b - a).Cross(c - a), d2 = (b - a).Cross(d - a);
  const double d3 = (d - c).Cross(a - c), d4 = (d - c).Cross(b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace kx::testing
