// Backlash of a pair from the tooth thickness allowances of both wheels and
// the allowances of the centre distance (DIN 3967 relations, evaluated
// exactly through the involute function instead of the usual linearised
// sums). No I/O.
#pragma once

#include <string_view>

#include "gear/dataset.h"
#include "gear/pair_trig.h"

namespace kx {

// Allowances of the centre distance in micrometres: the largest and the
// smallest deviation of |a| from the nominal value (Aai <= Aae, usually
// Aai = -Aae). Both 0: the nominal centre distance.
struct CentreDistanceAllowances {
  double Aae = 0, Aai = 0;
};

// The largest centre distance (mm) of DIN 3964's centre distance fields.
inline constexpr int kCentreFieldLimit = 3150;

// The allowances of a centre distance field of DIN 3964, "js5" .. "js11",
// for the centre distance |a| in mm; false for another name or |a| beyond
// kCentreFieldLimit. The field values are the symmetric ISO 286 fields (+-IT/2), the
// table in backlash.cpp.
bool CentreDistanceField(std::string_view field, double a, CentreDistanceAllowances& out);

// The play of one pair of tooth thicknesses at one centre distance.
struct Play {
  double a = 0;   // the centre distance (signed as g.a)
  double jt = 0;  // circumferential backlash on the working circle, mm
  double jn = 0;  // normal backlash, mm
  double jr = 0;  // radial play: how far |a| may shrink (ring: grow) until the flanks close, mm
};

struct Backlash {
  Play max;  // smallest thicknesses (xEmin) at the centre distance giving most play
  Play min;  // largest thicknesses (xEmax) at the centre distance giving least play
  // Pre-cutting: the wheels with a machining allowance at xEv, the others
  // at xEmax, at the nominal centre distance; only where a wheel has c > 0.
  bool pre_cut = false;
  Play v;
};

// The play of thickness shifts xe1, xe2 at the centre distance a (signed
// as g.a). Needs the transverse data of g (db, z, alfa_t, beta_b).
Play PlayAt(const GearSet& g, double xe1, double xe2, double a);
// The same with the constants of g's angles at hand.
Play PlayAt(const GearSet& g, const PairTrig& t, double xe1, double xe2, double a);

// The backlash of the computed pair g (xEmax, xEmin, xEv as the tolerance
// step leaves them). For an external pair the largest centre distance
// |a| + Aae gives the most play, for an internal pair the smallest.
Backlash ComputeBacklash(const GearSet& g, const CentreDistanceAllowances& aa);
Backlash ComputeBacklash(const GearSet& g, const PairTrig& t, const CentreDistanceAllowances& aa);

}  // namespace kx
