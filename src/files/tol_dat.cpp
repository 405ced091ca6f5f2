#include "files/tol_dat.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include "gear/tolerances.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

[[noreturn]] void Refused(const std::string& why) {
  // No errno describes a table of the wrong content; EIO, as for a
  // damaged Geo.Dat.
  throw AbnormalEnd(EndKind::FileIo, EIO, std::string(kTolDatName) + ": " + why);
}

}  // namespace

void LookUpTolerances(GearSet& g, FileSystem& fs) {
  // The table is supplied with the program, not written by it: a link to a
  // shared copy is fine.
  const std::string bytes = fs.ReadFile(kTolDatName, {.max_bytes = kTolDatBytes, .follow_link = true});
  if (bytes.size() != kTolDatBytes)
    Refused(std::to_string(bytes.size()) + " statt " + std::to_string(kTolDatBytes) + " Bytes");
  auto record = [&](int n) {
    const auto lo = static_cast<unsigned char>(bytes[2 * size_t(n)]);
    const auto hi = static_cast<unsigned char>(bytes[2 * size_t(n) + 1]);
    return static_cast<Int>(static_cast<std::uint16_t>(lo | hi << 8));
  };
  for (int n = 0; n < kToleranceRecords; ++n)
    if (!ToleranceRecordPlausible(n, record(n)))
      Refused("Satz " + std::to_string(n) + " (" + ToleranceRecordName(n) + ") = " + std::to_string(record(n)) +
              " µm, keine Angabe nach DIN 3967");
  LookUpTolerances(g, record);
}

}  // namespace kx
