#include "flow/program.h"

#include "files/geo_dat.h"
#include "flow/hand_over.h"
#include "flow/new_calculation.h"
#include "flow/start_menu.h"
#include "gear/reference_profile.h"
#include "results/report.h"

namespace kx {

void RunProgram(Io& io, Process& proc, GearSet& g) {
  if (g.Mode == 3) {
    // Back from the load-capacity module: its values stand as it left them;
    // only the ratios that depend on the face width are computed anew.
    ComputeOverlapRatios(g);
    PresentResults(io, g);
    SaveGeoData(io, g);
    HandOver(io, proc, g);  // with Mode still 3
  }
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
  } while (g.Mode == 0);
  // Mode 2: "Geo.Dat" holds the calculation just shown.
  HandOver(io, proc, g);
}

}  // namespace kx
