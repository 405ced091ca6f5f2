#include "gear/profile_shift.h"

#include <cmath>

#include "gear/base_circle.h"
#include "gear/iteration.h"
#include "gear/numeric.h"
#include "gear/pair_trig.h"
#include "gear/reference_profile.h"

namespace kx {

double TipDiameter(const GearSet& g, int i, double x) { return g.d[i] + 2 * g.mn * (x + 1 + g.k); }

double UndercutLimit(const GearSet& g, int i) {
  return -g.z[i] * sqr(std::sin(g.alfa_t)) * 0.5 / std::cos(g.beta) + kDedendumFactor -
         kToolTipRadius * (1 - std::sin(g.alfa_n));
}

double UndercutLimit(const GearSet& g, const PairTrig& t, int i) {
  return -g.z[i] * sqr(t.sin_at) * 0.5 / t.cos_b + kDedendumFactor - kToolTipRadius * (1 - t.sin_an);
}

std::optional<double> SlidingBalance(const GearSet& g, double x1) { return SlidingBalance(g, PairTrigOf(g), x1); }

std::optional<double> SlidingBalance(const GearSet& g, const PairTrig& t, double x1) {
  const double da1 = TipDiameter(g, 1, x1);
  const double da2 = TipDiameter(g, 2, g.sum_x - x1);
  // Both ratios are tested with their signs: a tip diameter of the wrong
  // sign would give a positive radicand without any involute.
  if (!(da1 / g.db[1] > 1) || !(da2 / g.db[2] > 1)) return std::nullopt;
  const double u2 = sqr(double(g.z[2]) / g.z[1]);
  // 1/rho1 - u^2/rho2 = (1 - u^2)/g with rho the curvature radii at the tips
  // and g = a sin alfa_wt the line of action; the signs of kind, a and d[2]
  // make it the condition of an internal pair as well.
  return 1 / std::sqrt(sqr(da1) - sqr(g.db[1])) - g.kind * u2 / std::sqrt(sqr(da2) - sqr(g.db[2])) -
         (1 - u2) / 2 / g.a / t.sin_awt;
}

Verdict<SplitFault> SplitEqualSliding(GearSet& g) { return SplitEqualSliding(g, PairTrigOf(g)); }

Verdict<SplitFault> SplitEqualSliding(GearSet& g, const PairTrig& t) {
  // The balance where it has a finite value (a step of the secant may
  // also overflow it).
  auto balance = [&](double x1) -> std::optional<double> {
    const std::optional<double> f = SlidingBalance(g, t, x1);
    return f && std::isfinite(*f) ? f : std::nullopt;
  };
  double p = -0.5 * g.kind;
  double q = 1;
  const std::optional<double> start_p = balance(p), start_q = balance(q);
  if (!start_p || !start_q) return {SplitFault::kNoSplit};
  double Fp = *start_p;
  double Fq = *start_q;
  // Besides its own rules (Fq - Fp = 0, Fq = 0) the secant ends when it
  // makes no more progress in double precision or after kMaxIterationSteps
  // steps (iteration.h); the last estimate is the result. For pairs of very
  // unequal wheels the balance is a small difference of large terms, and
  // its rounding noise lets the converged estimates wander by a few 1e-13
  // without repeating; the cap ends that.
  for (int step = 0; step < kMaxIterationSteps && Fq - Fp != 0 && Fq != 0; ++step) {
    const double n = q - (Fq * (q - p)) / (Fq - Fp);
    const bool stalled = NoProgress(n, q, p);
    p = q;
    q = n;
    Fp = Fq;
    const std::optional<double> next = balance(n);
    if (!next) return {SplitFault::kNoSplit};
    Fq = *next;
    if (stalled) break;
  }
  g.x[1] = q;
  g.x[2] = g.sum_x - g.x[1];
  return {};
}

// Lines of the DIN 3992 diagrams for reducing and for increasing pairs, in
// the order of the search, lowest first.
const DinLine kReductionLines[17] = {
    {-0.0335, 0.486},  {-0.0302, 0.455}, {-0.0277, 0.442},  {-0.0247, 0.424},  {-0.0223, 0.418},  {-0.018, 0.379},
    {-0.015, 0.364},   {-0.0123, 0.355}, {-0.00978, 0.355}, {-0.00744, 0.364}, {-0.00535, 0.385}, {-0.0035, 0.416},
    {-0.00197, 0.478}, {0, 0.5},         {0.00139, 0.555},  {0.00277, 0.623},  {0.00418, 0.682}};
const DinLine kSpeedUpLines[13] = {{-0.00113, -0.13}, {-0.000727, -0.091}, {-0.000303, -0.055}, {0, 0},
                                   {0.000664, 0.036}, {0.00126, 0.106},    {0.00225, 0.136},    {0.00327, 0.209},
                                   {0.0046, 0.255},   {0.00674, 0.3},      {0.00956, 0.336},    {0.0144, 0.327},
                                   {0.0223, 0.273}};

Verdict<SplitFault> SplitByDinLines(GearSet& g, std::span<const DinLine> lines, int* row) {
  // Beyond 150 teeth the diagram no longer changes.
  double zc[3] = {0, g.zn[1] < 150 ? g.zn[1] : 150, g.zn[2] < 150 ? g.zn[2] : 150};
  const double zm = (zc[1] + zc[2]) / 2;
  const int rows = int(lines.size());
  auto y = [&](int j) { return (lines[j - 1].s * (zc[1] + zc[2])) / 2 + lines[j - 1].c; };

  // The first line that the point (zm, sum_x/2) lies below, else the last.
  int j = 1;
  while (j < rows && !(g.sum_x < 2 * y(j))) ++j;

  double s;
  if (j == 1) {
    s = lines[0].s;
  } else {
    // Between two lines (or beyond the last) the slope is interpolated by
    // the position of the point. The point lies at or above line j-1 and
    // below line j, so the two differ there -- except above the last line,
    // where the last two could meet at the mean.
    const double yj = y(j), yk = y(j - 1);
    if (yj - yk == 0) return {SplitFault::kNoSplit};
    s = (g.sum_x / 2 - yk) * (lines[j - 1].s - lines[j - 2].s) / (yj - yk) + lines[j - 2].s;
  }
  const double x1 = g.sum_x / 2 + s * (zc[1] - zm);
  if (!std::isfinite(x1)) return {SplitFault::kNoSplit};
  g.x[1] = x1;
  g.x[2] = g.sum_x - g.x[1];
  if (row) *row = j;
  return {};
}

Verdict<SplitFault> SplitDinReduction(GearSet& g) { return SplitByDinLines(g, kReductionLines); }
Verdict<SplitFault> SplitDinSpeedUp(GearSet& g) { return SplitByDinLines(g, kSpeedUpLines); }

Verdict<ShiftFault> TestProfileShift(GearSet& g) { return TestProfileShift(g, PairTrigOf(g)); }

Verdict<ShiftFault> TestProfileShift(GearSet& g, const PairTrig& t) {
  const double tan_an = t.tan_an, inv_at = t.inv_at;
  for (int i = 1; i <= 2; ++i) {
    auto fail = [i](ShiftFault f) { return WheelFault(f, i); };
    const double x = g.x[i];
    const double z = g.z[i];
    g.da[i] = TipDiameter(g, i, x);
    if (g.d[i] > 0) {
      if (g.da[i] < g.db[i] + 2 * g.mn) return fail(ShiftFault::kTipCircle);
      // The tip circle lies outside the base circle now; the angle of the
      // tooth thickness on it must not be negative.
      const double alfa_a = PressureAngleOn(g.da[i], g.db[i]);
      if ((kPi + 4 * x * tan_an) * 0.5 / z + inv_at - Inv(alfa_a) < 0) return fail(ShiftFault::kPointedTooth);
      if (x < UndercutLimit(g, t, i)) return fail(ShiftFault::kUndercut);
    } else {
      // Both negative: the tip circle of the ring lies inside its base circle.
      if (g.da[i] > g.db[i]) return fail(ShiftFault::kTipCircle);
      g.df[i] = g.d[i] - 2 * g.mn * (kDedendumFactor - x);
      if (!OnOrOutsideBase(g.df[i], g.db[i])) return fail(ShiftFault::kRootSpace);
      const double alfa_f = PressureAngleOn(g.df[i], g.db[i]);
      // The angle of the space width on the root circle must not be negative.
      if ((kPi - 4 * x * tan_an) * 0.5 / z - inv_at + Inv(alfa_f) > 0) return fail(ShiftFault::kRootSpace);
    }
  }
  return {};
}

}  // namespace kx
