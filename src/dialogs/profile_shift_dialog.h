// The split of the profile shift sum between the wheels: a menu of five
// ways (three for an internal pair), the entry of x-1 or x-2 with its
// permissibility test, the result line of the computed splits, and the
// correction question; repeated until the user keeps the split.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

// The ways of the menu, in its order (an internal pair offers the first
// three).
inline constexpr const char* kShiftWays[] = {
    "1) Sie bestimmen den Profilverschiebungsfaktor x-1",
    "2) Sie bestimmen x-2",
    "3) Aufteilung für gleiches spezifisches Gleiten",
    "4) Aufteilung nach DIN 3992 für Übersetzung ins Langsame",
    "5) Aufteilung nach DIN 3992 für Übersetzung ins Schnelle",
};

void ProfileShiftMenu(Io& io, GearSet& g);

}  // namespace kx
