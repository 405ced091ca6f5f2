// The rows of the results, written once as data: the three screen pages and
// the printed report show exactly these rows with exactly these fields.
//
// A row is a sequence of fields written one after the other from column 1,
// each right-justified in its width (a longer item widens its field); reals
// are in fixed point, rounded half away from zero. Rows come in groups: a
// page shows its groups without gaps, the report puts an empty line after
// each group. Some rows exist only for an external, an internal or a
// helical pair. The warnings are data as well, with their condition and the
// page they stand on.
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "gear/result_warning.h"
#include "gear/variables.h"

namespace kx {

// A field that shows one variable of the data set names it in the table
// (gear/variables.h), with the wheel (0 for a pair value); an angle shows
// in degrees. A field that shows a value computed from several has its
// getter instead.
struct Field {
  enum class Kind { Literal, Integer, Fixed, Text };
  Kind kind = Kind::Literal;
  int width = 0;
  int decimals = 0;
  const char* literal = "";                   // Literal: UTF-8
  const Variable* var = nullptr;              // Integer, Fixed, Text: the variable shown
  int wheel = 0;                              //   and its wheel
  double (*fixed)(const GearSet&) = nullptr;  // Fixed, without a variable
};

enum class RowFor { All, External, Internal, Helical };

struct ResultRow {
  RowFor when = RowFor::All;
  std::vector<Field> fields;
};
using RowGroup = std::vector<ResultRow>;

inline constexpr int kResultPages = 3;

// The row groups of page 1..3, in the order of the page and of the report.
const std::vector<RowGroup>& PageGroups(int page);
bool RowShown(const ResultRow& row, const GearSet& g);
// The row in code page 437, without a line end.
std::string FormatRow(const ResultRow& row, const GearSet& g);
// "GEOMETRIE:", "RAD 1" (45), "RAD 2" (14) in code page 437.
std::string ColumnHead();

// The warning lines (code page 437) of one page: the pair warning first,
// then those of wheel 1, then those of wheel 2.
std::vector<std::string> PageWarnings(const GearSet& g, int page);
// All warnings for the report: the pair warning, then every warning of
// wheel 1 in page order, then those of wheel 2.
std::vector<std::string> ReportWarnings(const GearSet& g);

// The same warnings as data, in the report's order: the value of the data
// set each is about (eps_alf, san, efn, x, Tsn), its wheel (0 for the
// pair) and its line in UTF-8.
std::vector<ResultWarning> ResultNotes(const GearSet& g);

}  // namespace kx
