// The DIN 3967 table file "Tol.Dat": 220 signed 16-bit little-endian
// records, letter rows a..g then series rows 21..30, 11 diameter classes each.
#pragma once

#include "gear/dataset.h"
#include "platform/files.h"

namespace kx {

inline constexpr const char* kTolDatName = "Tol.Dat";

// Class 1..11 of a reference diameter (either sign); 0 when |d| > 10000.
// A class includes its upper bound, also when |d| is that bound only up to
// the rounding of z * mt.
int DiameterClass(double d);

// Asne and Tsn of both wheels, read by seeking in Tol.Dat (opened once,
// closed before it returns). Needs TolNum 21..30 and TolLetters one of the
// eleven letter codes, as EnterTolerances leaves them; an entry outside
// these reads nothing and gives 0. A wheel without a diameter class gets 0
// for both. A missing or short file ends the program: the file system
// throws AbnormalEnd (EndKind::FileIo with the error number), which main
// reports before it exits with code 1; the dialog does not catch it.
void LookUpTolerances(GearSet& g, FileSystem& fs);

}  // namespace kx
