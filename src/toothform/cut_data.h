// What the tool cuts for one wheel of a computed pair: the data set's values
// for the nominal tooth thickness, for its limits and for pre-cutting.
#pragma once

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "gear/reference_profile.h"  // kToolTipRadius
#include "toothform/tooth_form.h"

namespace kx {

enum class Thickness { kNominal, kMax, kMin, kPreCut };

// The cut of wheel i (1 or 2) at thickness t: the rack (or the ring's
// thickness) shifted by x, xEmax, xEmin or xEv, the limits derived from sn,
// Asne, Tsn and c (what "Geo.Dat" holds). Pre-cutting exists only for a
// profile with a machining allowance (c > 0). Or the reason there is none.
OrReason<CutData> CutFor(const GearSet& g, int i, Thickness t);
// The same with the limits at hand: `limits` is g after
// ComputeThicknessLimits of wheel i.
OrReason<CutData> CutFor(const GearSet& g, const GearSet& limits, int i, Thickness t);

}  // namespace kx
