// What a designer checks after the geometry: the backlash, the active
// profile against the usable involute, the tip clearances and the tip
// thickness (and where a tooth is pointed) at the thickness limits, the
// specific sliding at the ends of the contact, the checks that the centre
// distance allowances decide at their limits and, for an internal pair,
// its interferences. Derived
// values only, each with a German warning where it fails. No I/O.
//
// Diameters carry the wheel's sign as in the data set (negative on the
// ring), so that "dNf >= dFf" reads the same for both kinds of wheel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gear/backlash.h"
#include "gear/dataset.h"
#include "gear/pair_trig.h"
#include "gear/result_warning.h"

namespace kx {

// The least tooth thickness at the tip circle (and a ring's least space
// width at its root circle) the checks accept, in units of mn.
inline constexpr double kTipThicknessMin = 0.3;
// kTipThicknessMin as the texts write it: its shortest form with `point` as
// the decimal point ("0.3" on the result pages, "0,3" in the warnings).
std::string TipThicknessMinText(char point);

// Where the generated involute of each wheel begins and ends, as the tooth
// form of the nominal cut has it (signed diameters): dFf at the root side
// (undercut junction or end of the tool's tip rounding; for the ring the
// start of its root fillet), dFa at the tip side (the tip circle, or where
// the flanks of a pointed tooth meet).
struct UsableInvolute {
  PerWheel<double> dFf, dFa;
};

struct MeshChecks {
  Backlash backlash;

  // Active profile: where the mating tip circle begins the contact (dNf)
  // and where this wheel's own tip ends it (dNa: the tip circle, or where
  // a tooth pointed at its largest thickness has its flanks meet), signed
  // diameters.
  PerWheel<double> dFf, dNf, dNa;
  // Transverse contact ratio along the usable involutes (the tip-circle
  // value is g.eps_alf).
  double eps_alf_usable = 0;
  // The same two at the smallest tooth thickness, where the tool cuts
  // deepest (an undercut grows).
  PerWheel<double> dFf_min;
  double eps_alf_usable_min = 0;
  // Tip clearance of each wheel's tip against the mating root circle at
  // the working centre distance, mm.
  PerWheel<double> ca;
  // Normal tooth thickness on the tip circle at the largest and smallest
  // tooth thickness, mm (0 for a pointed tooth).
  PerWheel<double> san_max, san_min;
  // Where the flanks meet before the tip circle at the largest and the
  // smallest tooth thickness (signed diameters; not a number where the
  // tooth is not pointed at that limit).
  PerWheel<double> d_pointed_max, d_pointed_min;
  // Specific sliding at the ends of the contact: at the wheel's root (the
  // mating tip's contact, negative) and at its tip. Where the path of the
  // tip circles runs past a base tangent point, the contact starts at the
  // form circle dFf instead; not a number where it reaches the base circle
  // (no finite value).
  PerWheel<double> zeta_root, zeta_tip;

  // At the limits of the centre distance that decide them (the nominal
  // distance without allowances): at the one of least play (a_jmin), where
  // the mating tip begins the contact (checked against the form circle of
  // the largest thickness) and the tip clearances; at the one of most play
  // (a_jmax), the transverse contact ratios of the tip circles and along
  // the usable involutes of the smallest thickness.
  PerWheel<double> dNf_amin, ca_min;
  double eps_alf_amax = 0, eps_alf_usable_amax = 0;

  // Internal pair only (0 otherwise): the start of the path of contact
  // measured from the pinion's base tangent point (involute interference
  // when negative, mm), and the margins of trochoid interference and of
  // radial assembly (interference when negative, rad).
  double interference_involute = 0, interference_trochoid = 0, assembly_radial = 0;

  std::vector<ResultWarning> warnings;
};

// The usable involute if the tooth form ran straight to the base circle
// and the tip circle: what CheckMesh assumes where no tooth form is at hand.
UsableInvolute InvoluteToTheBase(const GearSet& g);

// The active profile of the pair g (its angles' constants t) against the
// usable involutes u: the ends of the path of contact on the line of action
// (s_A, s_E: distances from wheel 1's base tangent point) from the tips as
// u ends them (the tip circle, or where a pointed tooth's flanks meet),
// where the mating tips begin the contact, whether that lies below the usable involute, and
// the transverse contact ratio along the usable involutes.
struct ActiveProfile {
  double s_A = 0, s_E = 0;
  PerWheel<double> dNf;
  PerWheel<bool> below;
  double eps_alf_usable = 0;
};
ActiveProfile ActiveProfileOf(const GearSet& g, const PairTrig& t, const UsableInvolute& u);
// The same at the centre distance a (signed as g.a) instead of g's.
ActiveProfile ActiveProfileAt(const GearSet& g, const PairTrig& t, const UsableInvolute& u, double a);

// The checks of the computed pair g (or one loaded from Geo.Dat: the limits
// of the thickness are derived anew) with the usable involutes `u` and the
// centre distance allowances `aa`.
MeshChecks CheckMesh(const GearSet& g, const UsableInvolute& u, const CentreDistanceAllowances& aa);
// The usable involutes of the cuts the checks look at: without allowance
// (the nominal cut) and at the smallest tooth thickness, and the cut of the
// largest thickness on demand (nullopt where it cannot be made; no
// function: the nominal cut stands for it). Its form circles lie between
// the other two's, so it is wanted only where the mating tip at the least
// play falls between those.
struct CutInvolutes {
  UsableInvolute nominal, min;
  std::function<std::optional<UsableInvolute>()> max;
};
// The same for g whose limits of both wheels are derived already
// (ComputeThicknessLimits), with the constants t of its angles, over the
// usable involutes of its cuts.
MeshChecks CheckMesh(const GearSet& g, const PairTrig& t, const CutInvolutes& u, const CentreDistanceAllowances& aa);

}  // namespace kx
