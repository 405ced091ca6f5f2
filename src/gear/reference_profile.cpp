#include "gear/reference_profile.h"

#include <cmath>

#include "gear/base_circle.h"
#include "gear/numeric.h"
#include "gear/pair_trig.h"
#include "gear/profile_shift.h"

namespace kx {

const ReferenceProfile kReferenceProfiles[4] = {
    {'1', "I", "1) Bezugsprofil I (Fertigbearbeitung)"},
    {'2', "II", "2) Bezugsprofil II (Fertigbearbeitung)"},
    {'3', "III", "3) Bezugsprofil III (Vorbearbeitung zum Schleifen oder Schaben)"},
    {'4', "IV", "4) Bezugsprofil IV (Vorbearbeitung zum Schlichten)"},
};

void ApplyReferenceProfile(GearSet& g, int i, char key) {
  // Dedendum 1.167 mn (the decimal factor of DIN 3972, not 7/6) or 1.25 mn;
  // the pre-machining profiles add q = 0.25 or 0.6 mn^(1/3) to the tool
  // addendum and leave q sin alfa_n per flank for grinding or finishing.
  double hfP, q;
  switch (key) {
    case '1': hfP = kDedendumFactor * g.mn, q = 0; break;
    case '2': hfP = 1.25 * g.mn, q = 0; break;
    case '3': hfP = 1.25 * g.mn, q = 0.25; break;
    case '4': hfP = 1.25 * g.mn, q = 0.6; break;
    default: return;
  }
  g.ProfName[i] = std::string(kReferenceProfiles[key - '1'].name);
  g.hfP[i] = hfP;
  if (q == 0) {
    g.c[i] = 0;
    g.ha0[i] = hfP;
  } else {
    const double cube_root_mn = Power(g.mn, 1.0 / 3);
    g.c[i] = q * std::sin(g.alfa_n) * cube_root_mn;
    g.ha0[i] = hfP + q * cube_root_mn;
  }
}

Verdict<CircleFault> ComputeDiameters(GearSet& g, int i) { return ComputeDiameters(g, PairTrigOf(g), i); }

Verdict<CircleFault> ComputeDiameters(GearSet& g, const PairTrig& t, int i) {
  const double z = g.z[i], x = g.x[i], d = g.d[i], db = g.db[i];
  const double da = TipDiameter(g, i, x);
  const double dw = 2 * g.z[i] * g.a / (g.z[1] + g.z[2]);
  const double df = d - 2 * (g.hfP[i] - x * g.mn);
  const double h = g.mn * (g.k + 1) + g.hfP[i];
  double san = 0, efn = 0, xmin = 0;
  if (d > 0) {
    if (!OnOrOutsideBase(da, db)) return WheelFault(CircleFault::kInsideBase, i);
    // Normal tooth thickness on the tip circle from the transverse angle
    // there and the helix angle on that circle.
    const double alfa_at = PressureAngleOn(da, db);
    const double beta_a = std::atan(t.tan_b * da / d);
    san = da * std::cos(beta_a) * ((kPi + 4 * x * t.tan_an) / (2 * z) + t.inv_at - Inv(alfa_at));
  } else {
    if (!OnOrOutsideBase(df, db)) return WheelFault(CircleFault::kInsideBase, i);
    // Normal space width on the root circle of the ring.
    const double alfa_ft = PressureAngleOn(df, db);
    const double beta_f = std::atan(t.tan_b * df / d);
    efn = df * std::cos(beta_f) * ((kPi - 4 * x * t.tan_an) / (2 * z) - t.inv_at + Inv(alfa_ft));
  }
  // A pointed tooth or a closed space shows as 0.
  if (san < 0) san = 0;
  if (efn < 0) efn = 0;
  // Undercut limit with the tool addendum ha0 (pre-machining included) and
  // the tool tip radius 0.2 mn.
  if (d > 0) xmin = -z * sqr(t.sin_at) / (2 * t.cos_b) + (g.ha0[i] - kToolTipRadius * g.mn * (1 - t.sin_an)) / g.mn;
  g.da[i] = da;
  g.dw[i] = dw;
  g.df[i] = df;
  g.h[i] = h;
  g.san[i] = san;
  g.efn[i] = efn;
  g.xmin[i] = xmin;
  return {};
}

Verdict<CircleFault> ComputeTransverseContactRatio(GearSet& g) {
  return ComputeTransverseContactRatio(g, PairTrigOf(g));
}

Verdict<CircleFault> ComputeTransverseContactRatio(GearSet& g, const PairTrig& t) {
  for (int i = 1; i <= 2; ++i)
    if (!OnOrOutsideBase(g.da[i], g.db[i])) return WheelFault(CircleFault::kInsideBase, i);
  // Length of the path of contact over the transverse base pitch; the signs
  // of kind and db[2] turn the sum into the difference of an internal pair.
  g.eps_alf = 0.5 *
              (RollLength(g.da[1], g.db[1]) + g.kind * RollLength(g.da[2], g.db[2]) - (g.db[1] + g.db[2]) * t.tan_awt) /
              (kPi * g.mt * t.cos_at);
  return {};
}

void ComputeOverlapRatios(GearSet& g) {
  g.eps_bet = g.b * std::sin(g.beta) / g.mn / kPi;
  g.eps_gam = g.eps_alf + g.eps_bet;
}

}  // namespace kx
