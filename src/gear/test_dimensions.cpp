#include "gear/test_dimensions.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "gear/base_circle.h"
#include "gear/iteration.h"
#include "gear/numeric.h"
#include "gear/pair_trig.h"
#include "gear/tolerances.h"

namespace kx {

namespace {

// +0.5 for an external wheel, -0.5 for the ring.
double HalfSign(const GearSet& g, int i) { return (g.z[i] / 2.0) / std::abs(g.z[i]); }

// Round for the number of teeth spanned, where exact arithmetic often lands
// on a half: a spur wheel without profile shift gives z alfa_n / pi + 1/2,
// a half whenever z alfa_n / pi is whole (z = 18 at 20 deg). Computed, that
// value lies a few units in the last place to either side, so a value that
// is a half up to kHalfUlps units counts as the half and goes away from
// zero, as exact arithmetic would round it.
constexpr int kHalfUlps = 64;
long RoundSpan(double v) {
  const double a = std::fabs(v);
  const double half = std::floor(a) + 0.5;
  if (a < 1e9 && NearlyEqual(a, half, kHalfUlps)) return long(half + 0.5) * (v < 0 ? -1 : 1);
  return Round(v);
}

// Span over k teeth (external) or k spaces (ring, k < 0): k - 1/2 base
// pitches and the base tooth thickness, on the base tangent plane.
double Span(const GearSet& g, const PairTrig& t, int i, double k, double xe) {
  return g.mn * t.cos_an * ((k - HalfSign(g, i)) * kPi + g.z[i] * t.inv_at) + 2 * xe * g.mn * t.sin_an;
}

bool FitsInt(long v) { return v >= kSmallestInt && v <= kLargestInt; }

// The dialog's pin rules: which wheels take the ball value, which the
// diameter of the circle through the centres plus the pin.
enum class PinRule { kNone, kBall, kCentres };
PinRule PinRuleOf(const GearSet& g, int i) {
  const bool even = g.z[i] / 2.0 == std::trunc(g.z[i] / 2.0);
  if (g.beta > 0 && g.d[i] < 0) return PinRule::kNone;  // helical ring: no pin dimension
  if ((even && g.d[i] > 0) || g.beta == 0) return PinRule::kBall;
  return PinRule::kCentres;  // odd helical external wheel: no cos(pi / 2z)
}

// Start of the Newton iteration: the reversed series of the involute,
// inv a = a^3/3 + 2a^5/15 + 17a^7/315 + ..., which with u = (3v)^(1/3) gives
// a = u - (2/15) u^3 + (3/175) u^5 + O(u^7). It lies within 1e-5 rad of the
// root at 30 deg and within 2e-3 at 50 deg, so that Newton needs about
// three steps instead of six from the transverse pressure angle. Beyond
// the bracket (large v) the series says nothing and alfa_t is the start.
double InvoluteRootEstimate(double v, double fallback) {
  const double u = std::cbrt(3 * v), u2 = u * u;
  const double a = u * (1 - u2 * (2.0 / 15 - u2 * (3.0 / 175)));
  return a > 0 && a < kPi / 2 ? a : fallback;
}

// Newton on inv(alfa) = v from the series estimate, kept inside the bracket (0, pi/2)
// where the involute rises from 0 to infinity: a step that would leave the
// bracket is replaced by its midpoint, and every new estimate narrows it.
// The number of steps is not fixed: the iteration ends when a step makes no
// more progress in double precision (NoProgress, iteration.h) or when the
// residual tan(alfa) - alfa - v is down to the rounding of its own three
// terms (further steps would only follow that noise, by a few units in the
// last place at a time), at the latest after kMaxIterationSteps steps; the
// last estimate is the result. Five plain steps, the classic recipe, fall
// short of the root by whole millimetres of the ball dimension on small
// wheels with large profile shift, and can leave the branch of the tangent
// altogether.
//
// The result comes with its cosine, which the last step has evaluated
// already unless the iteration stopped on a stalled step (the tangent is
// sin / cos: the same value as Tan).
struct CentreAngle {
  double alfa, cos_alfa;
};
CentreAngle BallCentreAngle(double alfa_t, double v) {
  double lo = 0, hi = kPi / 2;
  double alfa = InvoluteRootEstimate(v, alfa_t), before = alfa;
  for (int step = 0; step < kMaxIterationSteps; ++step) {
    const double c = std::cos(alfa), t = std::sin(alfa) / c;  // Tan(alfa)
    const double f = t - alfa - v;
    if (std::fabs(f) <= 4 * DBL_EPSILON * (std::fabs(t) + alfa + std::fabs(v))) return {alfa, c};
    if (f > 0) hi = alfa;
    if (f < 0) lo = alfa;
    double next = alfa - f / sqr(t);
    if (next == alfa) return {alfa, c};  // the step no longer changes the angle
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const bool stalled = NoProgress(next, alfa, before);
    before = alfa;
    alfa = next;
    if (stalled) break;
  }
  return {alfa, std::cos(alfa)};
}

}  // namespace

Verdict<SpanFault> ComputeNominalSpan(GearSet& g, int i) { return ComputeNominalSpan(g, PairTrigOf(g), i); }

Verdict<SpanFault> ComputeNominalSpan(GearSet& g, const PairTrig& t, int i) {
  const double z = g.z[i], x = g.x[i];
  // Transverse pressure angle on the circle d + 2 x mn.
  double c = t.cos_at / (1 + (2 * x / z) * t.cos_b);
  if (!CosineOfAngle(c)) return WheelFault(SpanFault::kInsideBase, i);
  const double alfa_x = ArcCos(c);
  const double sn = g.mn * (kPi / 2 + 2 * x * t.tan_an);
  // The span touches the flanks near the circle d + 2 x mn.
  long k = RoundSpan((z / kPi) * (Tan(alfa_x) / sqr(t.cos_bb) - (2 * x / z) * t.tan_an - t.inv_at) + HalfSign(g, i));
  if (std::labs(k) < 2) k = (2 * g.z[i]) / std::abs(g.z[i]);
  if (!FitsInt(k)) return WheelFault(SpanFault::kBeyondDataSet, i);
  const double Wk = Span(g, t, i, double(k), x);
  // Smallest face width on which the span can be measured, to the next
  // whole millimetre above.
  const double bmin_exact = std::fabs(Wk) * t.sin_bb + (1.2 + 0.018 * std::fabs(Wk)) * t.cos_bb + 0.5;
  if (!(std::fabs(bmin_exact) < kLargestInt)) return WheelFault(SpanFault::kBeyondDataSet, i);
  g.alfa_x[i] = alfa_x;
  g.sn[i] = sn;
  g.kmeas[i] = Int(k);
  g.Wk[i] = Wk;
  g.bmin[i] = Int(Round(bmin_exact));
  return {};
}

namespace {
// Span over kmeas[i] teeth (spaces) for profile shift coefficient xe.
double SpanWidth(const GearSet& g, const PairTrig& t, int i, double xe) { return Span(g, t, i, g.kmeas[i], xe); }
}  // namespace

Verdict<BallFault> BallDimension(const GearSet& g, int i, double xe, double D, BallPosition& pos) {
  return BallDimension(g, PairTrigOf(g), i, xe, D, pos);
}

Verdict<BallFault> BallDimension(const GearSet& g, const PairTrig& t, int i, double xe, double D, BallPosition& pos) {
  const double z = g.z[i];
  // Involute of the transverse pressure angle at the ball centre.
  const double v = D / z / g.mn / t.cos_an + t.inv_at - (kPi - 4 * xe * t.tan_an) * 0.5 / z;
  if (!(v > 0) || !std::isfinite(v)) return WheelFault(BallFault::kNoBall, i);
  BallPosition r;
  const CentreAngle centre = BallCentreAngle(g.alfa_t, v);
  r.alfa_Kt = centre.alfa;
  r.dK = g.db[i] / centre.cos_alfa;
  // An odd wheel has no two spaces opposite each other.
  if (z / 2 == std::trunc(z / 2))
    r.MdK = r.dK + D;
  else
    r.MdK = r.dK * std::cos(kPi / (2 * z)) + D;
  if (!std::isfinite(r.dK) || !std::isfinite(r.MdK)) return WheelFault(BallFault::kNoBall, i);
  pos = r;
  return {};
}

Verdict<BallFault> ComputeNominalBall(GearSet& g, int i) { return ComputeNominalBall(g, PairTrigOf(g), i); }

Verdict<BallFault> ComputeNominalBall(GearSet& g, const PairTrig& t, int i) {
  BallPosition r;
  if (const auto v = BallDimension(g, t, i, g.x[i], g.dM[i], r); !v.ok()) return v;
  g.alfa_Kt[i] = r.alfa_Kt;
  g.dK[i] = r.dK;
  g.MdK[i] = r.MdK;
  return {};
}

Verdict<BallFault> ComputeTestDimensionLimits(GearSet& g, int i) {
  return ComputeTestDimensionLimits(g, PairTrigOf(g), i);
}

Verdict<BallFault> ComputeTestDimensionLimits(GearSet& g, const PairTrig& t, int i) {
  const bool pre = g.c[i] != 0;
  // A wheel without a DIN 3967 diameter class has no limits: all nine are 0.
  const bool kept = DiameterClass(g.d[i]) != 0;
  // All three are solved, so that a wheel without limits still carries the
  // ball positions that exist.
  BallPosition max, min, v;
  const bool max_ok = BallDimension(g, t, i, g.xEmax[i], g.dM[i], max).ok();
  const bool min_ok = BallDimension(g, t, i, g.xEmin[i], g.dM[i], min).ok();
  const bool v_ok = !pre || BallDimension(g, t, i, g.xEv[i], g.dM[i], v).ok();
  if (kept && !(max_ok && min_ok && v_ok)) return WheelFault(BallFault::kNoBall, i);

  g.Wkmax[i] = SpanWidth(g, t, i, g.xEmax[i]);
  g.Wkmin[i] = SpanWidth(g, t, i, g.xEmin[i]);
  g.Wkv[i] = pre ? SpanWidth(g, t, i, g.xEv[i]) : 0;
  g.alfa_Ktmax[i] = max.alfa_Kt, g.dKmax[i] = max.dK, g.MdKmax[i] = max.MdK;
  g.alfa_Ktmin[i] = min.alfa_Kt, g.dKmin[i] = min.dK, g.MdKmin[i] = min.MdK;
  if (pre)
    g.alfa_Ktv[i] = v.alfa_Kt, g.dKv[i] = v.dK, g.MdKv[i] = v.MdK;
  else
    g.MdKv[i] = 0;

  switch (PinRuleOf(g, i)) {
    case PinRule::kNone: g.MdR[i] = g.MdRmax[i] = g.MdRmin[i] = g.MdRv[i] = 0; break;
    case PinRule::kBall:
      g.MdR[i] = g.MdK[i], g.MdRmax[i] = g.MdKmax[i], g.MdRmin[i] = g.MdKmin[i], g.MdRv[i] = g.MdKv[i];
      break;
    case PinRule::kCentres:
      g.MdR[i] = g.dK[i] + g.dM[i];
      g.MdRmax[i] = g.dKmax[i] + g.dM[i];
      g.MdRmin[i] = g.dKmin[i] + g.dM[i];
      g.MdRv[i] = pre ? g.dKv[i] + g.dM[i] : 0;
      break;
  }
  if (!kept)
    g.Wkmax[i] = g.Wkmin[i] = g.Wkv[i] = g.MdKmax[i] = g.MdKmin[i] = g.MdKv[i] = g.MdRmax[i] = g.MdRmin[i] = g.MdRv[i] =
        0;
  return {};
}

}  // namespace kx
