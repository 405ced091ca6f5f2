#include "gear/measuring_ball.h"

#include <cmath>

#include "gear/base_circle.h"
#include "gear/numeric.h"
#include "gear/pair_trig.h"

namespace kx {

Verdict<BallFault> ProposeBallDiameter(GearSet& g, int i) { return ProposeBallDiameter(g, PairTrigOf(g), i); }

Verdict<BallFault> ProposeBallDiameter(GearSet& g, const PairTrig& t, int i) {
  const double z = g.z[i], x = g.x[i];
  // Virtual spur gear of the ball measurement (exponent 3.3, not 3).
  const double znM = z / t.cos_b_33;
  // Pressure angle on the contact circle (znM + 2x) mn.
  double c = znM * t.cos_an / (znM + 2 * x);
  if (!CosineOfAngle(c)) return WheelFault(BallFault::kNoBall, i);
  const double alfa_Pn = ArcCos(c);
  // Pressure angle at the centre of a ball on the middle line of the space.
  const double tan_Pn = Tan(alfa_Pn);
  const double alfa_Kn = tan_Pn - t.inv_an + (kPi - 4 * x * t.tan_an) / 2 / znM;
  if (!(alfa_Kn < kPi / 2)) return WheelFault(BallFault::kNoBall, i);
  const double dM = znM * g.mn * t.cos_an * (Tan(alfa_Kn) - tan_Pn);
  if (!(dM >= 0) || !std::isfinite(dM)) return WheelFault(BallFault::kNoBall, i);
  g.znM[i] = znM;
  g.alfa_Pn[i] = alfa_Pn;
  g.alfa_Kn[i] = alfa_Kn;
  g.dM[i] = dM;
  return {};
}

// A deviation of exactly 15 % counts on either side, whatever the last bits
// of the quotient say.
bool BallDiameterAcceptable(double entered, double computed) {
  const double deviation = std::fabs(entered - computed) / computed;
  return entered == 0 || deviation <= 0.15 || NearlyEqual(deviation, 0.15);
}

double RoundBallProposal(double dM) {
  if (!(dM >= 0) || !std::isfinite(dM)) return 0;
  // Add 0.5 to the integer part while the distance exceeds 0.25. From the
  // integer part the nearest multiple of 0.5 is at most two steps away, so
  // the loop is bounded by three tests (the same steps, without the risk of
  // running on for a value that never comes within 0.25).
  double w = std::trunc(dM);
  for (int n = 0; n < 2 && std::fabs(dM - w) > 0.25; ++n) w += 0.5;
  return w;
}

}  // namespace kx
