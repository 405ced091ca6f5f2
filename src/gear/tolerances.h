// DIN 3967 tooth thickness tolerances: the diameter class of a wheel, the
// lookup of allowance and tolerance in the table of Tol.Dat's layout, and
// the thickness limits. No I/O: the reader of the records is passed in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gear/dataset.h"
#include "gear/pair_trig.h"

namespace kx {

// The table: 220 records, letter rows a..g then series rows 21..30, 11
// diameter classes each.
inline constexpr int kToleranceRecords = 220;

// The largest figures of DIN 3967, in micrometres: allowance a and
// tolerance series 30 at |d| up to 10000 mm.
inline constexpr int kLargestAllowance = 2000;
inline constexpr int kLargestTolerance = 2400;

// The record of a diameter class (1..11): the allowance of letter row r
// (kLetterRows, a..g) or the tolerance of series 21..30. The one rule of
// the table's layout, for the lookup and for the names of records.
inline constexpr int kDiameterClasses = 11;
inline constexpr int kLetterRecords = 10 * kDiameterClasses;
constexpr int AllowanceRecord(int letter_row, int cls) { return letter_row * kDiameterClasses + cls - 1; }
constexpr int ToleranceRecord(int series, int cls) {
  return kLetterRecords + (series - 21) * kDiameterClasses + cls - 1;
}
static_assert(ToleranceRecord(30, kDiameterClasses) == kToleranceRecords - 1);

// What a record of a DIN 3967 table can hold, in micrometres: a positive
// value no larger than the largest of its kind in the norm (allowances up to
// 2000, tolerances up to 2400). Anything else is no such table.
bool ToleranceRecordPlausible(int record, Int value);
// The record's place in the table, e.g. "Abmaß cd, |d| bis 125 mm" or
// "Toleranz 27, |d| bis 125 mm".
std::string ToleranceRecordName(int record);

// Class 1..11 of a reference diameter (either sign); 0 when |d| > 10000.
// A class includes its upper bound, also when |d| is that bound only up to
// the rounding of z * mt.
int DiameterClass(double d);

// Asne and Tsn of both wheels, each read through `record` (record number
// 0..219 -> value in micrometres). Needs TolNum 21..30 and TolLetters one
// of the eleven letter codes, as the tolerance entry leaves them; an entry
// outside these reads nothing and gives 0. A wheel without a diameter class
// gets 0 for both.
void LookUpTolerances(GearSet& g, const std::function<Int(int record)>& record);

// The letters as stored (lower case) when `typed` is an accepted entry:
// one of a..h in either case, or "ab", "bc", "cd" all small or all capital.
bool AcceptToleranceLetters(std::string_view typed, std::string& letters);
// `letters` is one of the eleven codes as that rule stores them.
bool StoredToleranceLetters(const std::string& letters);

// snmax, snmin, snv, xEmax, xEmin, xEv of wheel i from sn, Asne, Tsn and c.
// Every accepted input has a value; no verdict.
void ComputeThicknessLimits(GearSet& g, int i);
void ComputeThicknessLimits(GearSet& g, const PairTrig& t, int i);

}  // namespace kx
