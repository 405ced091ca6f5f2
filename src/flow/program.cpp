#include "flow/program.h"

#include "files/geo_dat.h"
#include "flow/new_calculation.h"
#include "flow/start_menu.h"
#include "results/report.h"

namespace kx {

void RunProgram(Io& io, GearSet& g) {
  // The return path (Mode 3 at entry: ComputeOverlapRatios, PresentResults,
  // SaveGeoData, hand-over with Mode 3) is wired with the hand-over.
  do {
    StartMenu(io.con, g);
    if (g.Mode == 1)
      NewCalculation(io, g);
    else
      LoadGeoData(io, g);
    PresentResults(io, g);
    // Only a new calculation is stored: a loaded one is the file's content
    // already, and a comment changed while printing it lasts for this run.
    if (g.Mode == 1) SaveGeoData(io, g);
    AskLoadCapacity(io.con, g);
    // Mode 2: the hand-over to the load-capacity module goes here; "Geo.Dat"
    // holds the calculation just shown.
  } while (g.Mode == 0);
}

}  // namespace kx
