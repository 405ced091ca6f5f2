// Basic geometry and feasibility check of the pair.
#pragma once

#include "gear/dataset.h"

namespace kx {

// Which of the derived values BasicGeometry computed, so that the entry form
// can show them (the numbers of teeth are always normalised and shown).
struct BasicGeometryShown {
  bool a = false;      // centre distance derived from sum_x (row 16)
  bool sum_x = false;  // profile shift sum derived from a (row 18)
};

// Orders the numbers of teeth, computes the transverse data, diameters,
// working pressure angle, a or sum_x, ad, k, beta_b and zn, and leaves the
// verdict in g.ErrStage (0 accepted, 1..4 the first test that failed) and,
// for stages 2 and 3, the limit in g.zLimit. Shows nothing.
BasicGeometryShown BasicGeometry(GearSet& g);

}  // namespace kx
