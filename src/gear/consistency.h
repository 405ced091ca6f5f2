// The second test of a data set that comes from outside a calculation, after
// ImplausibleValue (gear/plausibility.h): does the set hang together as the
// calculation makes it? The drawing builds the teeth from z, mn, the angles,
// the profile shift and the tool, and takes the circles and the mesh from
// the diameters and the centre distance; a set whose values each lie within
// their ranges but do not belong to one another (a tip circle a thousand
// times too large, a negative pressure angle) would give a drawing of no
// gear at all, with unbounded work. A load-capacity module's returned set
// meets the same test.
//
// What it tests:
// - the angles within their entry ranges (alfa_n, beta as the entry of the
//   pair's kind accepts them) and alfa_wt within the window of the basic
//   geometry; mn within the entry's range;
// - the values derived from them, as the calculation gives them: mt,
//   alfa_t, d, db, ad, a (from ad, alfa_t and alfa_wt), k, sum_x = x[1] +
//   x[2], the tool of the named reference profile (hfP, ha0, c), da, df,
//   dw and sn.
// A derived value agrees when it lies within kConsistencyTolerance of the
// size of its relation (the sum of the magnitudes of its terms): Geo.Dat's
// rounding to 11 (10) significant digits stays far below that, any change
// a user or a module could mean lies far above.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "gear/or_reason.h"

namespace kx {

inline constexpr double kConsistencyTolerance = 1e-8;

// Passes when the set hangs together; otherwise says no with the first
// value that does not, as a short German text naming it and what it should
// be, e.g.
// "da[1] = 45123.45 mm, aus d, mn, x und k folgen 45.12345 mm" or
// "alfa_n = -20° außerhalb 15 <= alfa_n <= 25". Assumes nothing of the set
// (a set that is no pair is named as such).
Checked CheckConsistency(const GearSet& g);

}  // namespace kx
