#include "gear/tolerances.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "gear/numeric.h"
#include "gear/pair_trig.h"

namespace kx {

namespace {

// Upper bounds of the eleven diameter ranges of DIN 3967, in mm.
constexpr double kClassBounds[kDiameterClasses] = {10, 50, 125, 280, 560, 1000, 1600, 2500, 4000, 6300, 10000};

// The letter rows of the table in its order; "h" has no row (its
// allowance is 0).
constexpr std::string_view kLetterRows[kLetterRecords / kDiameterClasses] = {"a",  "ab", "b", "bc", "c",
                                                                             "cd", "d",  "e", "f",  "g"};

// The profile shift coefficient whose nominal thickness mn (pi/2 + 2 x tan
// alfa_n) is the given thickness.
double ShiftOfThickness(const GearSet& g, const PairTrig& t, double s) { return (s / g.mn - kPi / 2) / 2 / t.tan_an; }

}  // namespace

bool ToleranceRecordPlausible(int record, Int value) {
  return value >= 1 && value <= (record < kLetterRecords ? kLargestAllowance : kLargestTolerance);
}

std::string ToleranceRecordName(int record) {
  const int row = record / kDiameterClasses, cls = record % kDiameterClasses + 1;
  const std::string range = ", |d| bis " + std::to_string(int(kClassBounds[cls - 1])) + " mm";
  if (record < kLetterRecords) return "Abmaß " + std::string(kLetterRows[row]) + range;
  return "Toleranz " + std::to_string(21 + row - kLetterRecords / kDiameterClasses) + range;
}

int DiameterClass(double d) {
  const double ad = std::fabs(d);
  for (int c = 1; c <= kDiameterClasses; ++c)
    if (ad <= kClassBounds[c - 1] || NearlyEqual(ad, kClassBounds[c - 1])) return c;
  return 0;
}

void LookUpTolerances(GearSet& g, const std::function<Int(int record)>& record) {
  for (int i = 1; i <= 2; ++i) {
    const int cls = DiameterClass(g.d[i]);
    g.Tsn[i] = 0;
    g.Asne[i] = 0;
    if (cls == 0) continue;
    if (g.TolNum[i] >= 21 && g.TolNum[i] <= 30) g.Tsn[i] = record(ToleranceRecord(g.TolNum[i], cls));
    for (int row = 0; row < int(std::size(kLetterRows)); ++row)
      if (g.TolLetters[i] == kLetterRows[row]) {
        g.Asne[i] = record(AllowanceRecord(row, cls));
        break;
      }
  }
}

bool AcceptToleranceLetters(std::string_view typed, std::string& letters) {
  if (typed.size() == 1) {
    // Upper case plus 32: only a..h in either case land in "a".."h".
    const int k = static_cast<unsigned char>(typed[0]);
    const int c = (k >= 'a' && k <= 'z' ? k - 32 : k) + 32;
    if (c < 'a' || c > 'h') return false;
    letters.assign(1, char(c));
    return true;
  }
  for (const std::string_view pair : {"ab", "bc", "cd"}) {
    if (typed.size() == 2 &&
        ((typed[0] == pair[0] && typed[1] == pair[1]) || (typed[0] == pair[0] - 32 && typed[1] == pair[1] - 32))) {
      letters.assign(pair);
      return true;
    }
  }
  return false;
}

bool StoredToleranceLetters(const std::string& s) {
  if (s.size() == 1) return s[0] >= 'a' && s[0] <= 'h';
  return s == "ab" || s == "bc" || s == "cd";
}

void ComputeThicknessLimits(GearSet& g, int i) { ComputeThicknessLimits(g, PairTrigOf(g), i); }

void ComputeThicknessLimits(GearSet& g, const PairTrig& t, int i) {
  // The allowance lies below the nominal thickness; the tolerance below the
  // largest thickness. Pre-cutting leaves the machining allowance on both
  // flanks.
  g.snmax[i] = g.sn[i] - g.Asne[i] / 1000.0;
  g.snmin[i] = g.snmax[i] - g.Tsn[i] / 1000.0;
  g.snv[i] = g.c[i] == 0 ? 0 : g.snmax[i] + 2 * g.c[i];
  g.xEmax[i] = ShiftOfThickness(g, t, g.snmax[i]);
  g.xEmin[i] = ShiftOfThickness(g, t, g.snmin[i]);
  g.xEv[i] = g.c[i] == 0 ? 0 : ShiftOfThickness(g, t, g.snv[i]);
}

}  // namespace kx
