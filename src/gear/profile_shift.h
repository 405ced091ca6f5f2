// Split of the profile shift sum between the wheels (the computations; the
// menu is in profile_shift_menu.h).
#pragma once

#include "gear/dataset.h"

namespace kx {

// Zero when the specific sliding at both roots is equal, for x[1] = x1.
// Not finite where a trial tip circle lies on or inside its base circle.
double SlidingBalance(const GearSet& g, double x1);

// Way 3. False when no equal-sliding split exists for this pair (the
// iteration met a tip circle on or inside its base circle); x is then
// left unchanged.
[[nodiscard]] bool SplitEqualSliding(GearSet& g);

// Ways 4 and 5, the DIN 3992 line diagrams. False when no split can be read
// from the diagram; x is then left unchanged.
[[nodiscard]] bool SplitDinReduction(GearSet& g);
[[nodiscard]] bool SplitDinSpeedUp(GearSet& g);

// The permissibility test of a hand-entered split (ways 1 and 2): wheel 1,
// then wheel 2, stopping at the first wheel that fails. Writes the
// provisional da (and df of an internal wheel). True when both wheels pass.
bool ProfileShiftPermissible(GearSet& g);

}  // namespace kx
