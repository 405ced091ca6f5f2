#include "files/tol_dat.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "gear/numeric.h"

namespace kx {

namespace {

// Upper bounds of the eleven diameter ranges of DIN 3967, in mm.
constexpr double kClassBounds[11] = {10, 50, 125, 280, 560, 1000, 1600, 2500, 4000, 6300, 10000};

// First record of each letter row; "h" has no row (its allowance is 0).
struct LetterRow {
  std::string_view letters;
  int offset;
};
constexpr LetterRow kLetterRows[10] = {{"a", 0},   {"ab", 11}, {"b", 22}, {"bc", 33}, {"c", 44},
                                       {"cd", 55}, {"d", 66},  {"e", 77}, {"f", 88},  {"g", 99}};

Int ReadRecord(RandomFile& file, int record) {
  const std::string bytes = file.ReadAt(2L * record, 2);
  const auto lo = static_cast<unsigned char>(bytes[0]), hi = static_cast<unsigned char>(bytes[1]);
  return static_cast<Int>(static_cast<std::uint16_t>(lo | hi << 8));
}

}  // namespace

int DiameterClass(double d) {
  const double ad = std::fabs(d);
  for (int c = 1; c <= 11; ++c)
    if (ad <= kClassBounds[c - 1] || NearlyEqual(ad, kClassBounds[c - 1])) return c;
  return 0;
}

void LookUpTolerances(GearSet& g, FileSystem& fs) {
  auto file = fs.OpenRandom(kTolDatName);
  for (int i = 1; i <= 2; ++i) {
    const int cls = DiameterClass(g.d[i]);
    g.Tsn[i] = 0;
    g.Asne[i] = 0;
    if (cls == 0) continue;
    if (g.TolNum[i] >= 21 && g.TolNum[i] <= 30) g.Tsn[i] = ReadRecord(*file, 11 * g.TolNum[i] - 122 + cls);
    for (const LetterRow& row : kLetterRows)
      if (g.TolLetters[i] == row.letters) g.Asne[i] = ReadRecord(*file, row.offset + cls - 1);
  }
}

}  // namespace kx
