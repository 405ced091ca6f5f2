// Tooth thickness limits from the DIN 3967 allowance and tolerance.
#pragma once

#include "gear/dataset.h"

namespace kx {

// snmax, snmin, snv, xEmax, xEmin, xEv of wheel i.
void ComputeThicknessLimits(GearSet& g, int i);

}  // namespace kx
