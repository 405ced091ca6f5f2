// The title box, the start menu and the load-capacity question.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

// Title box and the two choices; g.Mode := 1 or 2.
void StartMenu(Console& con, GearSet& g);
// "Berechnung der Tragfähigkeit ...?"; g.Mode := 2 for J, 0 for N. A
// printout just kept in `kept_printout` (for want of a spooler) is said in
// row 12.
void AskLoadCapacity(Console& con, GearSet& g, const std::string& kept_printout = "");

}  // namespace kx
