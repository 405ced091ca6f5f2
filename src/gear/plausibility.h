// The one test of a data set that comes from outside a calculation (a
// loaded Geo.Dat, a state handed back by the load-capacity module): is it a
// set that the program itself could have produced closely enough to show,
// print and store it? A pair (kind +1 or -1, z[1] positive, z[2] with the
// sign of kind), mn and b positive, every real finite and within the range
// of its quantity, and every text within its length. The ranges are wide
// enough for every set the calculation makes from accepted input and narrow
// enough that every field of the result pages and the report keeps its row
// within 80 columns.
#pragma once

#include <string>

#include "gear/dataset.h"

namespace kx {

// Largest magnitudes, by quantity.
inline constexpr double kLargestLength = 1e7;       // mm: diameters, distances, test dimensions
inline constexpr double kLargestModule = 1e5;       // mm: mn and mt (x * mn and k * mn are shown)
inline constexpr double kLargestCoefficient = 1e4;  // profile shift and addendum coefficients
inline constexpr double kLargestAngle = 7;          // rad, a little more than a full turn
inline constexpr double kLargestRatio = 1e7;        // contact ratios, virtual numbers of teeth
inline constexpr size_t kLongestText = 80;          // Comment and InBuf

// Empty when the set passes; otherwise the first value that does not, as a
// short German text naming it, e.g. "z[1] = 0" or "mn = 1e+308 außerhalb".
std::string ImplausibleValue(const GearSet& g);

}  // namespace kx
