// The split of the profile shift sum between the wheels: a menu of five
// ways (three for an internal pair), the entry of x-1 or x-2 with its
// permissibility test, the result line of the computed splits, and the
// correction question; repeated until the user keeps the split.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

void ProfileShiftMenu(Io& io, GearSet& g);

}  // namespace kx
