// The rows of the load-capacity results, written once as data: the result
// pages and the printout show exactly these rows, and the printout begins
// with the rows of every input. The grid is the one of the geometry's
// pages: symbols from column 40, a value of the pair ending in column 64,
// the values of wheel 1 and wheel 2 ending in columns 56 and 70, units
// from column 74; a value that does not fit widens its field. A value
// given instead of computed carries the mark "*" right after it.
#pragma once

#include <string>
#include <vector>

#include "files/trag_dat.h"
#include "gear/dataset.h"
#include "loadcap/load_capacity.h"

namespace kx {

// What the rows read: the mesh, the load data and the results.
struct LoadView {
  const GearSet& g;
  const LoadInput& in;
  const LoadResult& r;
};

struct LoadRow {
  const char* label;   // UTF-8
  const char* symbol;  // UTF-8
  const char* unit;    // UTF-8
  int decimals = 3;
  double (*pair)(const LoadView&) = nullptr;            // one value for the pair, or
  double (*wheel)(const LoadView&, int) = nullptr;      // one per wheel, or
  std::string (*text)(const LoadView&, int) = nullptr;  // a text per wheel (UTF-8)
  bool (*shown)(const LoadView&) = nullptr;             // null: always
  // The load value of the table (its key) that the row shows: with no
  // function above, the value as the load data hold it; with one, the
  // value that may be given instead of computed, marked "*" when given.
  const char* key = nullptr;
};
using LoadRowGroup = std::vector<LoadRow>;

inline constexpr int kLoadPages = 4;
// The page of the scuffing check, after the others where it was computed.
inline constexpr int kScuffingPage = 5;
// The inputs, printed before the pages (no page of the screen).
inline constexpr int kLoadInputs = 0;

// Page 1..kLoadPages (or kLoadInputs): its title (UTF-8, for the column
// head) and its row groups.
const char* LoadPageTitle(int page);
// The last page of these results: kScuffingPage where the scuffing check
// was computed, else kLoadPages.
int LoadPageCount(const LoadView& v);
const std::vector<LoadRowGroup>& LoadPageGroups(int page);
bool LoadRowShown(const LoadRow& row, const LoadView& v);
// The row in code page 437.
std::string FormatLoadRow(const LoadRow& row, const LoadView& v);
// `title` (UTF-8) and ":", then "RAD 1" ending in column 55 and "RAD 2" in
// column 69 (code page 437).
std::string LoadColumnHead(const char* title);

// Whether the row shows a value given instead of computed (marked "*").
bool LoadRowGiven(const LoadRow& row, const LoadView& v);

// The lines under the rows of a page (code page 437): what the mark "*"
// means where a row of the page carries it; on the inputs, which K-factors
// were given; on page 4, that the torques are those on the loaded wheel.
std::vector<std::string> LoadNotes(const LoadView& v, int page);

// A safety below its minimum: "S-H an Rad 1 = 0.950 < S-Hmin = 1.000 !"
// (code page 437). Page 2 has the flank's, page 3 the root's, the scuffing
// page the pair's scuffing safeties, page 4 and the printout all of them.
std::vector<std::string> LoadWarnings(const LoadView& v, int page);

// The torque on the loaded wheel that the pair can carry at the minimum
// safeties: the least of the wheels' (NaN, shown as "-", when one of them
// was not found).
double PairCapacity(const LoadResult& r);

}  // namespace kx
