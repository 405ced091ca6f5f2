// The tolerance table a run of kalderox-cli calculates with: the built-in
// one, or the records of a Tol.Dat file read once at the start, so that no
// calculation touches a file.
#pragma once

#include <functional>
#include <string>

#include "files/tol_dat.h"
#include "gear/dataset.h"
#include "platform/files.h"

namespace kx {

struct ToleranceTable {
  ToleranceRecords records{};

  // The reader CalculatePair takes; the table must outlive it (so not of
  // a temporary).
  std::function<Int(int)> Reader() const& {
    return [this](int n) { return records[size_t(n)]; };
  }
  std::function<Int(int)> Reader() const&& = delete;
};

ToleranceTable BuiltInToleranceTable();
// The records of a table file, read and checked as the interactive lookup
// reads Tol.Dat (ReadToleranceTable); a failure throws AbnormalEnd.
ToleranceTable ReadToleranceFile(FileSystem& fs, const std::string& path);

}  // namespace kx
