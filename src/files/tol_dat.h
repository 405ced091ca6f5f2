// The DIN 3967 table file "Tol.Dat": 220 signed 16-bit little-endian
// records in the layout that gear/tolerances.h reads.
#pragma once

#include "gear/dataset.h"
#include "platform/files.h"

namespace kx {

inline constexpr const char* kTolDatName = "Tol.Dat";

// Asne and Tsn of both wheels, read by seeking in Tol.Dat (opened once,
// closed before it returns). A missing or short file ends the program: the
// file system throws AbnormalEnd (EndKind::FileIo with the error number),
// which main reports before it exits with code 1; the dialog does not
// catch it.
void LookUpTolerances(GearSet& g, FileSystem& fs);

}  // namespace kx
