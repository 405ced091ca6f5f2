// The DIN 3967 tooth thickness tolerance of each wheel (series 21..30 and
// allowance letters), and the calculation step that follows it: the lookup
// in the records of Tol.Dat, per wheel the thickness limits, the limit test dimensions and the
// diameters, then the transverse contact ratio.
#pragma once

#include <string>

#include "files/tol_dat.h"
#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

// The title of the screen of the tolerances.
inline constexpr const char* kTolerancesTitle = "Zahndickentoleranzen nach DIN 3967:";

void EnterTolerances(Console& con, GearSet& g);

// False when a wheel's limits or diameters have no solution for the chosen
// profile shift; the user has been told and the split must be chosen again.
[[nodiscard]] bool TolerancesAndTestDimensions(Io& io, GearSet& g, const ToleranceRecords& table);

}  // namespace kx
