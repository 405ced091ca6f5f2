// Split of the profile shift sum between the wheels (the computations; the
// menu and the hand entry are dialogs of their own). None of these shows
// anything; each leaves sum_x and the values of the basic geometry alone.
#pragma once

#include <optional>
#include <span>

#include "gear/dataset.h"
#include "gear/pair_trig.h"
#include "gear/verdict.h"

namespace kx {

// The ways of splitting the profile shift sum a pair of the kind (+1
// external, -1 internal) offers: by hand for wheel 1 or 2, equal specific
// sliding, and for an external pair the two DIN 3992 splits.
constexpr int SplitWays(int kind) { return kind == 1 ? 5 : 3; }

// Tip diameter of wheel i with profile shift coefficient x and the addendum
// modification k of the pair.
double TipDiameter(const GearSet& g, int i, double x);
// Undercut limit of the profile shift coefficient of an external wheel for a
// cutting tool with addendum 1.167 mn and tip radius 0.2 mn.
double UndercutLimit(const GearSet& g, int i);
double UndercutLimit(const GearSet& g, const PairTrig& t, int i);

// Zero when the specific sliding at both roots is equal, for x[1] = x1 and
// x[2] = sum_x - x1. None where a trial tip circle lies on or inside its
// base circle (the involute has no curvature radius there).
std::optional<double> SlidingBalance(const GearSet& g, double x1);
std::optional<double> SlidingBalance(const GearSet& g, const PairTrig& t, double x1);

// The verdict of a split: kNoSplit leaves x unchanged, and the menu must
// not show a split: it tells the user that none was found and offers the
// menu again.
enum class SplitFault { kNone, kNoSplit };

// Way 3, equal specific sliding. No split when an estimate of the
// iteration put a tip circle on or inside its base circle.
Verdict<SplitFault> SplitEqualSliding(GearSet& g);
Verdict<SplitFault> SplitEqualSliding(GearSet& g, const PairTrig& t);

// One straight line x = s * zn + c of a DIN 3992 line diagram.
struct DinLine {
  double s, c;
};
extern const DinLine kReductionLines[17];  // way 4, "ins Langsame"
extern const DinLine kSpeedUpLines[13];    // way 5, "ins Schnelle"

// The split by a line diagram; `row`, when given, receives the row
// (1-based) at which the search stopped. No split when none can be read
// from the diagram (two neighbouring lines meet exactly at the mean virtual
// number of teeth, so the position between them is undefined).
Verdict<SplitFault> SplitByDinLines(GearSet& g, std::span<const DinLine> lines, int* row = nullptr);

// Ways 4 and 5 (external pairs only), as SplitByDinLines. With the tables
// as they are, no accepted external pair meets kNoSplit.
Verdict<SplitFault> SplitDinReduction(GearSet& g);
Verdict<SplitFault> SplitDinSpeedUp(GearSet& g);

// The permissibility test of a hand-entered split (ways 1 and 2, after the
// dialog has set x[1] and x[2]): wheel 1, then wheel 2, stopping at the
// first wheel that fails -- tip circle, pointed tooth, undercut (external
// wheel), tip circle, root space (internal wheel). Writes the provisional
// da (and df of an internal wheel) of each wheel it tests. A root circle of
// an internal wheel on or inside its base circle has no space width and is
// not permissible. On any fault the dialog shows its rejection
// ">>> x-1 bzw. x-2 nicht zulässig!" and leaves x as it is.
enum class ShiftFault { kNone, kTipCircle, kPointedTooth, kUndercut, kRootSpace };
Verdict<ShiftFault> TestProfileShift(GearSet& g);
Verdict<ShiftFault> TestProfileShift(GearSet& g, const PairTrig& t);

}  // namespace kx
