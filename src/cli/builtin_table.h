// The DIN 3967 table built into kalderox-cli: the 220 records of Tol.Dat,
// generated at build time from data/din3967.txt (the source of Tol.Dat as
// well), so that a calculation needs no file.
#pragma once

#include <cstdint>

#include "gear/tolerances.h"

namespace kx {

extern const std::int16_t kBuiltInTolerances[kToleranceRecords];

}  // namespace kx
