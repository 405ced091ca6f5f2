// The limits of every value typed in a new calculation, written once as
// data: the entry dialogs ask a value again until it lies within its range,
// and a front end without dialogs refuses a value outside it.
#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace kx {

struct EntryRange {
  static constexpr double kNone = std::numeric_limits<double>::infinity();
  double lo = -kNone, hi = kNone;
  bool lo_in = true, hi_in = true;  // whether the bound itself is accepted
  bool magnitude = false;           // the test applies to |v|

  bool Accepts(double v) const;
};

// The basic data of a pair of the kind (+1 external, -1 internal). The
// numbers of teeth are tested as typed (the check orders them later), the
// angles in degrees, the centre distance after SignedCentreDistance.
struct BasicDataLimits {
  EntryRange z, b, mn, alfa_n, beta, a, sum_x;
};
const BasicDataLimits& BasicLimits(int kind);

// The centre distance as the entry stores it: with the sign of the kind.
double SignedCentreDistance(int kind, double typed);

// The profile shift coefficient typed under split ways 1 and 2.
inline constexpr EntryRange kHandShiftRange{-2, 2, true, true, false};
// The DIN 3967 tolerance series.
inline constexpr EntryRange kTolNumRange{21, 30, true, true, false};

// The range as a reader writes it, e.g. "0 < b < 10000", "|z| > 10",
// "-1 <= sum_x <= 2".
std::string RangeText(const EntryRange& r, std::string_view name);

}  // namespace kx
