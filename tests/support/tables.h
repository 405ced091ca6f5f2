// The DIN 3967 table as the build writes it (build/Tol.Dat): its bytes, a
// file system holding it, and a record reader for the calculation.
#pragma once

#include <functional>
#include <string>

#include "gear/dataset.h"
#include "support/memory_file_system.h"

namespace kx::testing {

// The bytes of the built Tol.Dat (read once).
const std::string& BuiltTolDat();
// An in-memory file system holding the built Tol.Dat.
MemoryFileSystem TableFiles();
// Record n of the built table, for CalculatePair and LookUpTolerances.
std::function<Int(int)> TableRecords();

}  // namespace kx::testing
