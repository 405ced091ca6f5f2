#include "cli/tolerance_table.h"

#include <cstdint>

#include "cli/builtin_table.h"

namespace kx {

ToleranceTable BuiltInToleranceTable() {
  ToleranceTable t;
  for (int n = 0; n < kToleranceRecords; ++n) t.records[size_t(n)] = kBuiltInTolerances[n];
  return t;
}

ToleranceTable ReadToleranceFile(FileSystem& fs, const std::string& path) {
  // The records as the lookup reads them: signed 16-bit little-endian.
  const std::string bytes = fs.OpenRandom(path)->ReadAt(0, 2 * kToleranceRecords);
  ToleranceTable t;
  for (int n = 0; n < kToleranceRecords; ++n) {
    const auto lo = static_cast<unsigned char>(bytes[2 * size_t(n)]);
    const auto hi = static_cast<unsigned char>(bytes[2 * size_t(n) + 1]);
    t.records[size_t(n)] = static_cast<Int>(static_cast<std::uint16_t>(lo | hi << 8));
  }
  return t;
}

}  // namespace kx
