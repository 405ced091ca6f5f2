#include "flow/program.h"

#include "console/screen_pieces.h"
#include "files/geo_dat.h"
#include "files/tol_dat.h"
#include "flow/hand_over.h"
#include "flow/new_calculation.h"
#include "flow/start_menu.h"
#include "gear/reference_profile.h"
#include "platform/abnormal_end.h"
#include "results/report.h"

namespace kx {

namespace {
void Save(Io& io, const GearSet& g) {
  WaitMessage(io.con);
  SaveGeoData(io.fs, g);
}

// Tol.Dat is read as soon as a new calculation is chosen: a table that is
// missing or damaged ends the program before the user has typed anything
// that would be lost.
ToleranceRecords ToleranceTable(Io& io, Process& proc) {
  std::string program;
  try {
    program = proc.SelfPath();
  } catch (const AbnormalEnd&) {
    // Without the program's own path only the working directory is left.
  }
  return ReadFirstToleranceTable(io.fs, ToleranceTablePlaces(program));
}
}  // namespace

void RunProgram(Io& io, Process& proc, GearSet& g, std::string_view module_text) {
  if (g.Mode == 3) {
    // Back from the load-capacity module: its values stand as it left them;
    // only the ratios that depend on the face width are computed anew.
    ComputeOverlapRatios(g);
    PresentResults(io, g);
    Save(io, g);
    HandOver(io, proc, g, module_text);  // with Mode still 3
  }
  do {
    StartMenu(io.con, g);
    if (g.Mode == 1) {
      NewCalculation(io, g, ToleranceTable(io, proc));
    } else {
      WaitMessage(io.con);
      LoadGeoData(io.fs, g);
    }
    const std::string kept_printout = PresentResults(io, g);
    // Only a new calculation is stored: a loaded one is the file's content
    // already, and a comment changed while printing it lasts for this run.
    if (g.Mode == 1) Save(io, g);
    AskLoadCapacity(io.con, g, kept_printout);
  } while (g.Mode == 0);
  // Mode 2: "Geo.Dat" holds the calculation just shown.
  HandOver(io, proc, g);
}

}  // namespace kx
