// The one core of the cut that the tooth form and the usable involute both
// build on: the rack of an external wheel as it cuts (its tip rounding, its
// flank, the interference point) and the ring's involute flanks and fillet
// room, with the refusals of a cut that leaves no tooth. Lengths in mm,
// normal section h measured from the tool datum line.
#pragma once

#include "gear/or_reason.h"
#include "gear/vec2.h"
#include "toothform/tooth_form.h"

namespace kx {

// The rack's flank is followed this far (in units of mn) beyond the tip
// circle, so that the cut of the tip lies inside the flank's parameter range.
inline constexpr double kFlankBeyondTip = 0.1;

// Whether the cut has the data a tooth form is made of.
Checked CompleteCut(const CutData& c);

// The rack of an external wheel as it cuts. A rack point (xi, h) with
// profile normal (nx, nh) cuts the wheel where the normal passes through the
// pitch point, the rack shifted by s along the rolling line and the wheel
// turned by s / r.
struct RackCut {
  double mn = 0, alfa_n = 0;
  double cos_beta = 0, alfa_t = 0, r = 0, rb = 0;
  double shift = 0;  // xe mn
  double rho = 0;    // the tip radius the tool really has (FittedTipRadius)
  double hc = 0;     // centre of the tip rounding, below the tool datum line
  double xic = 0;    // its distance from the tooth space's centreline
  double ht = 0;     // where the rounding meets the straight flank
  double hmax = 0;   // the flank's end, kFlankBeyondTip mn beyond the tip circle
  double h_int = 0;  // the rack height of the interference point on the line of action
  // The rounding from the space's middle to the flank: phi from -pi/2 to -alfa_n.
  double phi0 = 0, phi1 = 0;

  Vec2 Cut(double xi, double h, double nx, double nh) const;
  Vec2 Rounding(double phi) const;
  Vec2 Flank(double h) const;
  // The curve cut before the involute where the flank reaches below the
  // interference point: the rounding for s in [0, 1], then the flank from ht
  // down to h_int for s in (1, 2].
  Vec2 BeforeInvolute(double s) const;
};
// The rack of cut c (external), or the reason there is none: a pointed
// tool, or a tip circle below the flank.
OrReason<RackCut> RackCutOf(const CutData& c);

// The ring's involute flanks: eta0 is half the space angle at the base
// circle's involute origin, from the thickness xe like an external wheel's
// tooth, s_t = m_t pi/2 + 2 xe mn tan alfa_t, here the ring's tooth.
struct RingCut {
  double alfa_t = 0, r = 0, rb = 0, eta0 = 0;
  double r_lo = 0;  // where the fillet may begin: the tip circle, just outside the base circle
};
// Or the reason there is none: a tip circle inside the base circle, or a
// root circle too near the tip circle for the fillet.
OrReason<RingCut> RingCutOf(const CutData& c);

// The German reasons both makers of the cut give alike.
inline constexpr const char* kTipInRoot = "Kopfkreis liegt im Zahnfuß";
inline constexpr const char* kNoFilletRoom = "Fußrundung des Hohlrads findet keinen Platz";
inline constexpr const char* kCutterCannotCut = "Schneidrad kann das Hohlrad nicht erzeugen";
inline constexpr const char* kRingSpaceTooNarrow = "Zahnlücke des Hohlrads am Fußkreis zu eng";

}  // namespace kx
