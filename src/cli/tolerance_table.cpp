#include "cli/tolerance_table.h"

#include <cstdint>

#include "cli/builtin_table.h"
#include "files/tol_dat.h"

namespace kx {

ToleranceTable BuiltInToleranceTable() {
  ToleranceTable t;
  for (int n = 0; n < kToleranceRecords; ++n) t.records[size_t(n)] = kBuiltInTolerances[n];
  return t;
}

ToleranceTable ReadToleranceFile(FileSystem& fs, const std::string& path) {
  ToleranceTable t;
  t.records = ReadToleranceTable(fs, path);
  return t;
}

}  // namespace kx
