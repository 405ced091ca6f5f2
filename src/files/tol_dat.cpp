#include "files/tol_dat.h"

#include <cstdint>
#include <string>

#include "gear/tolerances.h"

namespace kx {

void LookUpTolerances(GearSet& g, FileSystem& fs) {
  auto file = fs.OpenRandom(kTolDatName);
  LookUpTolerances(g, [&](int record) {
    const std::string bytes = file->ReadAt(2L * record, 2);
    const auto lo = static_cast<unsigned char>(bytes[0]), hi = static_cast<unsigned char>(bytes[1]);
    return static_cast<Int>(static_cast<std::uint16_t>(lo | hi << 8));
  });
}

}  // namespace kx
