// The plane vector of every 2-D construction (the tooth form, its
// generation by a tool, the load's root form): a wheel-fixed frame with the
// wheel axis at the origin, polar angles measured from the +y axis towards
// +x, so that the tooth space drawn first is symmetric to +y.
#pragma once

#include <cmath>

namespace kx {

struct Vec2 {
  double x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double f) const { return {x * f, y * f}; }
  double Dot(Vec2 o) const { return x * o.x + y * o.y; }
  double Cross(Vec2 o) const { return x * o.y - y * o.x; }
  double Norm() const { return std::hypot(x, y); }
};

// The point at radius r and polar angle theta (from +y towards +x).
inline Vec2 Polar(double r, double theta) { return {r * std::sin(theta), r * std::cos(theta)}; }
inline double PolarAngle(Vec2 p) { return std::atan2(p.x, p.y); }
// Turned counter-clockwise by phi about the origin.
inline Vec2 Rotated(Vec2 p, double phi) {
  const double c = std::cos(phi), s = std::sin(phi);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
// Mirrored at the line through the origin at polar angle theta.
inline Vec2 Mirrored(Vec2 p, double theta) {
  const double r = p.Norm(), t = PolarAngle(p);
  return Polar(r, 2 * theta - t);
}

}  // namespace kx
