// Tooth thickness limits from the DIN 3967 allowance and tolerance. No I/O:
// the tolerance step runs it per wheel after LookUpTolerances (Tol.Dat).
#pragma once

#include "gear/dataset.h"

namespace kx {

// snmax, snmin, snv, xEmax, xEmin, xEv of wheel i from sn, Asne, Tsn and c.
// Every accepted input has a value; no verdict.
void ComputeThicknessLimits(GearSet& g, int i);

}  // namespace kx
