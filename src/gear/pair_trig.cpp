#include "gear/pair_trig.h"

#include <cmath>

#include "gear/numeric.h"

namespace kx {

PairTrig PairTrigOf(const GearSet& g) {
  // Each angle's sine and cosine once; Tan and Inv of the same angle are
  // formed from them as Tan and Inv form them.
  PairTrig t;
  t.cos_an = std::cos(g.alfa_n), t.sin_an = std::sin(g.alfa_n);
  t.tan_an = t.sin_an / t.cos_an, t.inv_an = t.tan_an - g.alfa_n;
  t.cos_b = std::cos(g.beta), t.sin_b = std::sin(g.beta), t.tan_b = t.sin_b / t.cos_b;
  t.cos_at = std::cos(g.alfa_t), t.sin_at = std::sin(g.alfa_t), t.inv_at = t.sin_at / t.cos_at - g.alfa_t;
  t.cos_bb = std::cos(g.beta_b), t.sin_bb = std::sin(g.beta_b);
  t.sin_awt = std::sin(g.alfa_wt), t.tan_awt = t.sin_awt / std::cos(g.alfa_wt);
  t.cos_b_33 = Power(t.cos_b, 3.3);
  return t;
}

}  // namespace kx
