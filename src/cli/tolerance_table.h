// The tolerance table a run of kalderox-cli calculates with: the built-in
// one, or the records of a Tol.Dat file read once at the start, so that no
// calculation touches a file.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "gear/dataset.h"
#include "gear/tolerances.h"
#include "platform/files.h"

namespace kx {

struct ToleranceTable {
  std::array<Int, kToleranceRecords> records{};

  // The reader CalculatePair takes; the table must outlive it (so not of
  // a temporary).
  std::function<Int(int)> Reader() const& {
    return [this](int n) { return records[size_t(n)]; };
  }
  std::function<Int(int)> Reader() const&& = delete;
};

ToleranceTable BuiltInToleranceTable();
// Records 0..219 of a table file in Tol.Dat's layout; a missing or short
// file throws AbnormalEnd as the interactive lookup does.
ToleranceTable ReadToleranceFile(FileSystem& fs, const std::string& path);

}  // namespace kx
