// The usable involute of both wheels of a computed pair as the tool
// generates them, and the checks of the pair over it.
#pragma once

#include "gear/dataset.h"
#include "gear/mesh_checks.h"
#include "gear/or_reason.h"
#include "toothform/cut_data.h"
#include "toothform/cutter_generation.h"
#include "toothform/tooth_form.h"

namespace kx {

// Where the involute of the form begins and ends, as signed diameters of
// wheel i (negative on the ring): dFf is the undercut junction or the end
// of the tool's tip rounding (ring: the start of the root fillet).
double FormCircleOf(const ToothForm& f, bool ring);
double InvoluteTipOf(const ToothForm& f, bool ring);

// The radial extent of the involute of the cut, as ToothForm::Make would
// leave it (involute_from, involute_to; radii), without making the form:
// closed relations, and a 1-D root where the tool cuts an undercut.
// Or the reason the tooth form would give. The ring's involute ends at the
// form circle of its cutter where one is given.
struct InvoluteExtent {
  double from = 0, to = 0;
};
OrReason<InvoluteExtent> InvoluteExtentOf(const CutData& c, const RingCutter* cutter = nullptr);

// The radius where the generation of RingCutterFrameOf(c, k) begins its involute begins (the ring's form
// involute (the ring's form circle), mm.
OrReason<double> GeneratedFormRadius(const CutData& c, const RingCutter& k);

// Both wheels at the cut of thickness t (InvoluteExtentOf), or the reason
// of the first that has none.
// `cutter`, where given, cuts the pair's ring.
OrReason<UsableInvolute> UsableInvoluteOf(const GearSet& g, Thickness t = Thickness::kNominal,
                                          const RingCutter* cutter = nullptr);

// CheckMesh over the generated usable involutes of the nominal, the
// thickest and the thinnest cut; the reason where a tooth form cannot be
// made.
OrReason<MeshChecks> CheckPair(const GearSet& g, const CentreDistanceAllowances& aa,
                               const RingCutter* cutter = nullptr);

}  // namespace kx
