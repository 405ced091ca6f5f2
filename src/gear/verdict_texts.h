// The German texts that tell the user a verdict of the calculation, as the
// dialogs show them (UTF-8; the screen converts them to code page 437).
// One place for them, so that every front end says the same.
#pragma once

#include <string>

#include "gear/basic_geometry.h"
#include "gear/dataset.h"
#include "gear/measuring_ball.h"
#include "gear/pair_calculation.h"
#include "gear/profile_shift.h"
#include "gear/reference_profile.h"
#include "gear/test_dimensions.h"

namespace kx {

// The reason of a rejection by BasicGeometry (g.ErrStage, g.zLimit); empty
// for an accepted pair.
std::string FeasibilityText(const GearSet& g);
// Ways 3 to 5 without a split ('3', '4' or '5').
std::string NoSplitText(char way);
// A hand-entered split that fails the permissibility test.
std::string ShiftNotPermittedText();
// ComputeNominalSpan's faults of the wheel.
std::string SpanText(SpanFault fault, int wheel);
// ProposeBallDiameter without a proposal.
std::string NoBallProposalText(int wheel);
// The chosen ball finds no place, but another diameter within the accepted
// range would (too small on an external wheel, too large on a ring).
std::string BallOutOfPlaceText(const GearSet& g, int wheel);
// No ball within the accepted range finds a place.
std::string NoBallPositionText(int wheel);
// ComputeTestDimensionLimits without a ball position.
std::string NoTestDimensionsText(int wheel);
// ComputeDiameters: the tip circle (ring: the root circle) inside the base circle.
std::string DiametersText(const GearSet& g, int wheel);
// ComputeTransverseContactRatio: a tip circle inside its base circle.
std::string ContactRatioText();

// A typed value outside the limits of its reader, e.g. "0 < b < 10000"
// (the dialogs ask again without a message; a front end without them says
// which value and which limits).
std::string EntryLimitText(const std::string& limits);
// A ball diameter more than 15 % off the computed one (mm).
std::string BallNotAcceptedText(int wheel, double computed);

// The text of a verdict of CalculatePair on the set it left: the message
// of the dialog that meets the fault, or for a choice that a dialog only
// asks again, a message of the same kind.
std::string PairFaultText(const GearSet& g, const PairChoices& c, Verdict<PairFault> v);

}  // namespace kx
