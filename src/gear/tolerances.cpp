#include "gear/tolerances.h"

#include "gear/numeric.h"

namespace kx {

namespace {

// The profile shift coefficient whose nominal thickness mn (pi/2 + 2 x tan
// alfa_n) is the given thickness.
double ShiftOfThickness(const GearSet& g, double s) { return (s / g.mn - kPi / 2) / 2 / Tan(g.alfa_n); }

}  // namespace

void ComputeThicknessLimits(GearSet& g, int i) {
  // The allowance lies below the nominal thickness; the tolerance below the
  // largest thickness. Pre-cutting leaves the machining allowance on both
  // flanks.
  g.snmax[i] = g.sn[i] - g.Asne[i] / 1000.0;
  g.snmin[i] = g.snmax[i] - g.Tsn[i] / 1000.0;
  g.snv[i] = g.c[i] == 0 ? 0 : g.snmax[i] + 2 * g.c[i];
  g.xEmax[i] = ShiftOfThickness(g, g.snmax[i]);
  g.xEmin[i] = ShiftOfThickness(g, g.snmin[i]);
  g.xEv[i] = g.c[i] == 0 ? 0 : ShiftOfThickness(g, g.snv[i]);
}

}  // namespace kx
