#include "flow/program.h"

#include "flow/new_calculation.h"
#include "flow/start_menu.h"

namespace kx {

void RunProgram(Io& io, GearSet& g) {
  do {
    StartMenu(io.con, g);
    if (g.Mode == 1) NewCalculation(io, g);
    AskLoadCapacity(io.con, g);
  } while (g.Mode == 0);
}

}  // namespace kx
