#include "toothform/tool_cut.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"

namespace kx {

Checked CompleteCut(const CutData& c) {
  if (c.z <= 0 || !(c.mn > 0) || !(c.ra > 0) || !(c.rho > 0)) return Refusal{"Unvollständige Verzahnungsdaten"};
  return Passed();
}

OrReason<RackCut> RackCutOf(const CutData& c) {
  const CutTransverse t = TransverseOf(c);
  RackCut k;
  k.mn = c.mn, k.alfa_n = c.alfa_n;
  k.cos_beta = t.cos_beta, k.alfa_t = t.alfa_t, k.r = t.r;
  k.rb = t.r * std::cos(t.alfa_t);
  k.shift = c.xe * c.mn;
  const OrReason<double> rho = FittedTipRadius(c);
  if (!rho.ok()) return Refusal{rho.reason()};
  k.rho = *rho;
  k.hc = -c.ha0 + k.rho;
  k.xic = std::max(0.0, kPi * c.mn / 4 + k.hc * std::tan(c.alfa_n) - k.rho / std::cos(c.alfa_n));
  k.ht = k.hc - k.rho * std::sin(c.alfa_n);
  k.hmax = c.ra - k.r - k.shift + kFlankBeyondTip * c.mn;
  if (k.hmax <= k.ht) return Refusal{"Kopfkreis liegt unterhalb der Flanke"};
  k.h_int = -k.r * sqr(std::sin(k.alfa_t)) - k.shift;
  k.phi0 = -kPi / 2, k.phi1 = -c.alfa_n;
  return k;
}

Vec2 RackCut::Cut(double xi, double h, double nx, double nh) const {
  // The transverse section stretches every length along the pitch line by
  // 1 / cos(beta).
  const double xt = xi / cos_beta, ntx = nx * cos_beta, eta = h + shift;
  const double s = eta * ntx / nh - xt;
  return Rotated(Vec2{xt + s, r + eta}, s / r);
}

Vec2 RackCut::Rounding(double phi) const {
  return Cut(xic + rho * std::cos(phi), hc + rho * std::sin(phi), std::cos(phi), std::sin(phi));
}

Vec2 RackCut::Flank(double h) const {
  return Cut(kPi * mn / 4 + h * std::tan(alfa_n), h, std::cos(alfa_n), -std::sin(alfa_n));
}

Vec2 RackCut::BeforeInvolute(double s) const {
  return s <= 1 ? Rounding(phi0 + (phi1 - phi0) * s) : Flank(ht + (h_int - ht) * (s - 1));
}

OrReason<RingCut> RingCutOf(const CutData& c) {
  const CutTransverse t = TransverseOf(c);
  RingCut k;
  k.alfa_t = t.alfa_t, k.r = t.r;
  k.rb = t.r * std::cos(t.alfa_t);
  if (c.ra < k.rb) return Refusal{"Kopfkreis des Hohlrads liegt innerhalb des Grundkreises"};
  if (!(c.rf > c.ra + 2 * c.rho)) return Refusal{"Fußkreis des Hohlrads zu nah am Kopfkreis"};
  k.eta0 = (kPi / 2 - 2 * c.xe * std::tan(c.alfa_n)) / c.z + Inv(t.alfa_t);
  k.r_lo = std::max(c.ra, k.rb * (1 + 1e-9));
  return k;
}

}  // namespace kx
