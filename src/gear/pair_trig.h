// The trigonometric constants of a pair: the functions of alfa_n, beta,
// alfa_t, beta_b and alfa_wt that nearly every step after the basic
// geometry needs, computed once per pair instead of in every step and for
// every wheel.
//
// The steps keep the signature (g, i) that the dialogs call, so the
// constants are not passed in but looked up: TrigOf keeps the constants of
// the last set it saw (per thread) together with the five angles they
// belong to, and computes them anew whenever one of the angles differs.
// Each value is the very expression the steps used before (Tan is
// sin / cos, Inv is Tan - angle), so the results are the same to the bit.
#pragma once

#include "gear/dataset.h"

namespace kx {

struct PairTrig {
  // The angles the constants belong to.
  double alfa_n = 0, beta = 0, alfa_t = 0, beta_b = 0, alfa_wt = 0;

  double cos_an = 1, sin_an = 0, tan_an = 0, inv_an = 0;
  double cos_b = 1, sin_b = 0, tan_b = 0;
  double cos_at = 1, sin_at = 0, inv_at = 0;
  double cos_bb = 1, sin_bb = 0;
  double sin_awt = 0, tan_awt = 0;
};

// The constants of g's angles. The reference stays valid until the next
// call on the same thread.
const PairTrig& TrigOf(const GearSet& g);

}  // namespace kx
