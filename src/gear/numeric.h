// The numeric helpers every calculation step uses. They test nothing: a
// caller that can leave a helper's domain checks its arguments itself.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kx {

// The one value of pi of the whole program.
inline constexpr double kPi = 3.14159265358979323846;

// x to the power y as e^(y ln x); x > 0. Power(1, y) is exactly 1.
double Power(double x, double y);
// sin a / cos a (inline, so that a caller that also needs sin a or cos a
// has both from one evaluation).
inline double Tan(double a) { return std::sin(a) / std::cos(a); }
// arctan(sqrt(1 - c^2) / c): the principal arc cosine for 0 < c <= 1.
double ArcCos(double c);
// The involute function tan a - a.
inline double Inv(double a) { return Tan(a) - a; }
// The angle in [0, pi/2) whose involute is v (0 for v <= 0), to the last
// bits.
double InverseInvolute(double v);
// The root of a continuous g on [lo, hi] whose signs differ at the ends:
// regula falsi with the Illinois step (superlinear) and a bisection
// wherever the secant stalls, to the last bits of the bracket, or until the
// bracket is no wider than `tol` (for a g whose own rounding noise is far
// above the last bits, where closer brackets only follow that noise). An
// end where g is 0 is the root; else the end of the final bracket with the
// smaller |g|.
template <class G>
double Root(const G& g, double lo, double hi, double tol = 0) {
  double glo = g(lo), ghi = g(hi);
  if (glo == 0) return lo;
  if (ghi == 0) return hi;
  int side = 0;
  for (int n = 0; n < 200; ++n) {
    const double width = hi - lo;
    if (width <= tol) break;
    double mid = (lo * ghi - hi * glo) / (ghi - glo);
    if (!(mid > lo && mid < hi) || n % 8 == 7) mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    const double gm = g(mid);
    if (gm == 0) return mid;
    if ((gm < 0) == (glo < 0)) {
      lo = mid, glo = gm;
      if (side == -1) ghi *= 0.5;
      side = -1;
    } else {
      hi = mid, ghi = gm;
      if (side == 1) glo *= 0.5;
      side = 1;
    }
    if (hi - lo >= width) {  // no progress: bisect once
      const double m2 = 0.5 * (lo + hi);
      if (m2 <= lo || m2 >= hi) break;
      const double g2 = g(m2);
      ((g2 < 0) == (glo < 0) ? lo : hi) = m2;
      ((g2 < 0) == (glo < 0) ? glo : ghi) = g2;
    }
  }
  return std::fabs(glo) < std::fabs(ghi) ? lo : hi;
}

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
long Round(double v);
// True when both are equal up to a few units in the last place; used where a
// comparison of computed reals decides a branch that exact arithmetic would
// decide on equality.
inline bool NearlyEqual(double a, double b, int ulps = 4) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // Sign-magnitude bits mapped onto a monotonic integer line; the distance
  // of two values far apart across zero exceeds the range of a signed
  // difference, taken unsigned it is exact.
  auto ordered = [](double v) {
    const auto i = std::bit_cast<std::int64_t>(v);
    return i < 0 ? std::int64_t(0x8000000000000000ULL) - i : i;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  const std::uint64_t d = ia > ib ? std::uint64_t(ia) - std::uint64_t(ib) : std::uint64_t(ib) - std::uint64_t(ia);
  return d <= std::uint64_t(ulps);
}

inline double sqr(double v) { return v * v; }
inline double Deg(double rad) { return rad * 180.0 / kPi; }
inline double Rad(double deg) { return deg * kPi / 180.0; }

}  // namespace kx
