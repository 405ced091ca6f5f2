#include "cli/tolerance_table.h"

#include "cli/builtin_table.h"

namespace kx {

ToleranceTable BuiltInToleranceTable() {
  ToleranceTable t;
  for (int n = 0; n < kToleranceRecords; ++n) t.records[size_t(n)] = kBuiltInTolerances[n];
  return t;
}

ToleranceTable ReadToleranceFile(FileSystem& fs, const std::string& path) { return {ReadToleranceTable(fs, path)}; }

}  // namespace kx
