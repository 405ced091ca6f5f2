// The trigonometric constants of a pair: the functions of alfa_n, beta,
// alfa_t, beta_b and alfa_wt that nearly every step after the basic
// geometry needs, computed once per pair instead of in every step and for
// every wheel.
//
// CalculatePair computes them once after the basic geometry (the last step
// that sets these angles) and passes them to every step; a step called on
// its own, as a dialog calls it, computes them from the set first. Each
// value is the very expression the steps used before (Tan is sin / cos, Inv
// is Tan - angle), so the results are the same to the bit.
#pragma once

#include "gear/dataset.h"

namespace kx {

struct PairTrig {
  double cos_an = 1, sin_an = 0, tan_an = 0, inv_an = 0;
  double cos_b = 1, sin_b = 0, tan_b = 0;
  double cos_at = 1, sin_at = 0, inv_at = 0;
  double cos_bb = 1, sin_bb = 0;
  double sin_awt = 0, tan_awt = 0;
  double cos_b_33 = 1;  // cos^3.3 beta: the virtual spur gear of the ball measurement
};

// The constants of g's angles as they stand.
PairTrig PairTrigOf(const GearSet& g);

}  // namespace kx
