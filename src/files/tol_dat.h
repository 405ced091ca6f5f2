// The DIN 3967 table file "Tol.Dat": 220 signed 16-bit little-endian
// records, letter rows a..g then series rows 21..30, 11 diameter classes each.
#pragma once

#include "gear/dataset.h"
#include "platform/files.h"

namespace kx {

inline constexpr const char* kTolDatName = "Tol.Dat";

// Class 1..11 of a reference diameter (either sign); 0 when |d| > 10000.
int DiameterClass(double d);

// Asne and Tsn of both wheels, read by seeking in Tol.Dat. A missing or short
// file ends the program (AbnormalEnd).
void LookUpTolerances(GearSet& g, FileSystem& fs);

}  // namespace kx
