#include "gear/basic_geometry.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "gear/iteration.h"
#include "gear/numeric.h"
#include "gear/profile_shift.h"

namespace kx {

namespace {

// Window tests of the working pressure angle. A value that lies on a limit up
// to rounding counts as lying on it, so that an angle that is exactly a limit
// in exact arithmetic is not rejected for the last bits: the internal spur
// pair with alfa_n = 20 deg and sum_x = 0 (or its reference centre distance
// typed as a) has alfa_wt = alfa_t = pi/9, the lower limit of internal
// pairs. From a typed centre distance the cosine of alfa_wt carries a few
// units of rounding, and the arc cosine enlarges them about eightfold near
// 20 deg (cot alfa / alfa); 64 units (1.4e-14 relative) covers that with
// room and is far below any difference a gear designer could mean.
constexpr int kWindowUlps = 64;
bool Below(double v, double limit) { return v < limit && !NearlyEqual(v, limit, kWindowUlps); }
bool Above(double v, double limit) { return v > limit && !NearlyEqual(v, limit, kWindowUlps); }

// Working transverse pressure angle from inv(alfa_wt) = T by the secant
// method, started from alfa_t (previous) and pi/6 (current). The loop stops
// when the estimate leaves (10 deg, 45 deg), when two involutes coincide or
// the involute hits T -- and, in double precision, when a step makes no
// more progress (NoProgress: a repeated estimate or a step of rounding
// size) or after kMaxIterationSteps steps; the result is the last estimate.
// From these start values the secant reaches full precision in well under
// ten steps, so neither guard cuts a converging iteration short.
//
// When alfa_t is pi/6 (to the last bits) the two start values would coincide
// and no step would be taken; the previous estimate is then pi/5 (36 deg)
// instead, inside the window and on the same convex branch of the involute.
double WorkingPressureAngle(double alfa_t, double T) {
  double p = alfa_t;
  double q = kPi / 6;
  if (NearlyEqual(p, q)) p = kPi / 5;
  double Fp = Inv(p);
  double Fq = Inv(q);
  for (int step = 0; step < kMaxIterationSteps; ++step) {
    if (!(q < kPi / 4 && q > kPi / 18 && Fq - Fp != 0 && Fq - T != 0)) break;
    const double n = q - (q - p) / (Fq - Fp) * (Fq - T);
    const bool stalled = NoProgress(n, q, p);
    p = q;
    q = n;
    Fp = Fq;
    Fq = Inv(n);
    if (stalled) break;
  }
  return q;
}

// The tests in their order; each one sets g.ErrStage to its stage before it
// may fail, so the stage left there is the verdict.
Feasibility CheckPair(GearSet& g, BasicGeometryShown& shown) {
  auto stage = [&g] { return static_cast<Feasibility>(g.ErrStage); };

  // Wheel 1 is the wheel with fewer teeth; the ring of an internal pair
  // carries the negative count.
  Int z1 = static_cast<Int>(std::abs(g.z[1]));
  Int z2 = static_cast<Int>(std::abs(g.z[2]));
  if (z1 > z2) std::swap(z1, z2);
  g.z[1] = z1;
  g.z[2] = static_cast<Int>(z2 * g.kind);

  // An internal pair with equal counts cannot mesh (and z1 + z2 = 0).
  g.ErrStage = 1;
  if (g.z[1] == -g.z[2]) return stage();

  // Practical limit number of teeth against undercut.
  g.ErrStage = 2;
  // Each function of an angle once (Tan is sin / cos, Inv is Tan - angle:
  // the same values as where each expression evaluated its own).
  const double cos_beta = std::cos(g.beta), sin_an = std::sin(g.alfa_n), tan_an = sin_an / std::cos(g.alfa_n);
  const double cos3beta = Power(cos_beta, 3);
  g.zLimit = static_cast<Int>(Round((5.0 / 3.0) / sqr(sin_an) * cos3beta));
  if (g.z[1] < g.zLimit) return stage();

  // Smallest ring of an internal pair.
  g.ErrStage = 3;
  if (g.kind == -1) g.zLimit = static_cast<Int>(Round(40.0 * cos3beta));
  if (std::abs(g.z[2]) < g.zLimit) return stage();

  // Transverse data and reference and base diameters.
  g.ErrStage = 4;
  g.mt = g.mn / cos_beta;
  g.alfa_t = std::atan(tan_an / cos_beta);
  const double cos_at = std::cos(g.alfa_t), inv_at = Inv(g.alfa_t);
  for (int i = 1; i <= 2; ++i) {
    g.d[i] = g.z[i] * g.mt;
    g.db[i] = g.d[i] * cos_at;
  }
  const double zsum = g.z[1] + g.z[2];

  g.alfa_wt = 0;

  // Centre distance from the profile shift sum (DIN 3960 involute
  // relation inv alfa_wt = 2 tan alfa_n sum_x / (z1 + z2) + inv alfa_t).
  if (g.a == 0) {
    const double T = (g.sum_x / zsum) * 2 * tan_an + inv_at;
    const double alfa_wt = WorkingPressureAngle(g.alfa_t, T);
    const double a = zsum * g.mn * cos_at * 0.5 / std::cos(alfa_wt) / cos_beta;
    if (!std::isfinite(alfa_wt) || !std::isfinite(a)) return stage();  // no angle: rejected
    g.alfa_wt = alfa_wt;
    g.a = a;
    shown.a = true;
  }

  // Profile shift sum from the given centre distance; c is cos alfa_wt.
  if (g.alfa_wt == 0) {
    const double c = (zsum / 2) / g.a * g.mt * cos_at;
    if (1 - c * c <= 0) return stage();
    g.alfa_wt = std::atan(1 / (c / std::sqrt(1 - c * c)));
    g.sum_x = zsum * (Inv(g.alfa_wt) - inv_at) / 2 / tan_an;
    shown.sum_x = true;
  }

  // Window of the working pressure angle.
  constexpr AngleWindow all = kWorkingAngleWindow, internal = kInternalWorkingAngleWindow;
  if (g.alfa_wt == 0 || Below(g.alfa_wt, all.lo) || Above(g.alfa_wt, all.hi)) return stage();
  if (g.kind == -1 && (Below(g.alfa_wt, internal.lo) || Above(g.alfa_wt, internal.hi))) return stage();

  // Reference centre distance, addendum modification, base helix angle
  // and virtual numbers of teeth.
  g.ad = g.mt * zsum / 2;
  g.k = ((g.a - g.ad) - g.mn * g.sum_x) / g.mn;
  g.beta_b = std::atan(std::sin(g.beta) / cos_beta * cos_at);
  const double cos_bb = std::cos(g.beta_b);
  for (int i = 1; i <= 2; ++i) g.zn[i] = g.z[i] / sqr(cos_bb) / cos_beta;

  // Internal pairs are accepted here.
  g.ErrStage = 0;
  if (g.kind == -1) return stage();

  // Permissible field of sum_x over the sum of the virtual numbers of
  // teeth (DIN 3992), and the mean shift against wheel 1's undercut limit.
  g.ErrStage = 4;
  const double Z = g.zn[1] + g.zn[2];
  const double sx = g.sum_x;
  if (Z >= 120 && (sx < -0.5545455 - 0.0009090909 * Z || sx > 2)) return stage();
  if (Z >= 50 && Z < 120 && (sx < -0.5545455 - 0.0009090909 * Z || sx > 1.142857 + 0.007142857 * Z)) return stage();
  if (Z < 50 && (sx < 1.233334 - 0.03666667 * Z || sx > 0.6666665 + 0.01666667 * Z)) return stage();
  if (Z < 40 && sx / 2 < UndercutLimit(g, 1)) return stage();

  g.ErrStage = 0;
  return stage();
}

}  // namespace

Verdict<Feasibility> BasicGeometry(GearSet& g, BasicGeometryShown* shown) {
  BasicGeometryShown computed;
  const Feasibility verdict = CheckPair(g, computed);
  if (shown) *shown = computed;
  return {verdict};
}

}  // namespace kx
