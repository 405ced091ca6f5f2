// Choice of the DIN 3972 reference profile of the cutting tool for each
// wheel, repeated for both wheels until the user keeps the choice.
#pragma once

#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

// The screen's title.
inline constexpr const char* kReferenceProfileTitle = "Bezugsprofil des Verzahnwerkzeuges nach DIN 3972:";

void SelectReferenceProfiles(Console& con, GearSet& g);

}  // namespace kx
