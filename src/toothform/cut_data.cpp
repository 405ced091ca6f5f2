#include "toothform/cut_data.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "gear/tolerances.h"

namespace kx {

OrReason<CutData> CutFor(const GearSet& g, int i, Thickness t) {
  // "Geo.Dat" keeps sn, the allowances and c but not the shifts of the
  // limits: they are derived here by the calculation's own step, so that a
  // loaded set draws the same limits as the one just computed.
  GearSet limits = g;
  if (i == 1 || i == 2) ComputeThicknessLimits(limits, i);
  return CutFor(g, limits, i, t);
}

OrReason<CutData> CutFor(const GearSet& g, const GearSet& limits, int i, Thickness t) {
  if ((i != 1 && i != 2) || g.z[i] == 0 || !(g.mn > 0) || g.da[i] == 0)
    return Refusal{"Keine berechnete Verzahnung für Rad " + std::to_string(i)};
  CutData c;
  c.internal = g.z[i] < 0;
  c.z = std::abs(int(g.z[i]));
  c.mn = g.mn;
  c.alfa_n = g.alfa_n;
  c.beta = g.beta;
  c.ha0 = g.ha0[i];
  c.ra = std::fabs(g.da[i]) / 2;
  c.rf = std::fabs(g.df[i]) / 2;
  c.rho = kToolTipRadius * g.mn;
  switch (t) {
    case Thickness::kNominal: c.xe = g.x[i]; break;
    case Thickness::kMax: c.xe = limits.xEmax[i]; break;
    case Thickness::kMin: c.xe = limits.xEmin[i]; break;
    case Thickness::kPreCut:
      if (!(g.c[i] > 0)) return Refusal{"Rad " + std::to_string(i) + " hat keine Bearbeitungszugabe: kein Vorfräsen"};
      c.xe = limits.xEv[i];
      break;
  }
  if (!std::isfinite(c.xe) || !std::isfinite(c.ra) || !std::isfinite(c.ha0))
    return Refusal{"Verzahnungsdaten von Rad " + std::to_string(i) + " sind unbrauchbar"};
  return c;
}

}  // namespace kx
