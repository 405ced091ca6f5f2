// Split of the profile shift sum between the wheels (the computations; the
// menu and the hand entry are dialogs of their own). None of these shows
// anything; each leaves sum_x and the values of the basic geometry alone.
#pragma once

#include <span>

#include "gear/dataset.h"

namespace kx {

// Tip diameter of wheel i with profile shift coefficient x and the addendum
// modification k of the pair.
double TipDiameter(const GearSet& g, int i, double x);
// Undercut limit of the profile shift coefficient of an external wheel for a
// cutting tool with addendum 1.167 mn and tip radius 0.2 mn.
double UndercutLimit(const GearSet& g, int i);

// Zero when the specific sliding at both roots is equal, for x[1] = x1 and
// x[2] = sum_x - x1. Not a number where a trial tip circle lies on or inside
// its base circle (the involute has no curvature radius there).
double SlidingBalance(const GearSet& g, double x1);

// Way 3, equal specific sliding. False when no equal-sliding split exists
// for this pair: an estimate of the iteration put a tip circle on or inside
// its base circle. x is then left unchanged, and the menu must not show a
// split: it tells the user that no equal-sliding split was found and offers
// the menu again.
[[nodiscard]] bool SplitEqualSliding(GearSet& g);

// One straight line x = s * zn + c of a DIN 3992 line diagram.
struct DinLine {
  double s, c;
};
extern const DinLine kReductionLines[17];  // way 4, "ins Langsame"
extern const DinLine kSpeedUpLines[13];    // way 5, "ins Schnelle"

// The split by a line diagram; returns the row (1-based) at which the search
// stopped, or 0 when no split can be read from the diagram (two neighbouring
// lines meet exactly at the mean virtual number of teeth, so the position
// between them is undefined); x is then left unchanged.
int SplitByDinLines(GearSet& g, std::span<const DinLine> lines);

// Ways 4 and 5 (external pairs only). False as for SplitByDinLines; the
// menu then handles it like a failed way 3. With the tables as they are,
// no accepted external pair reaches that case.
[[nodiscard]] bool SplitDinReduction(GearSet& g);
[[nodiscard]] bool SplitDinSpeedUp(GearSet& g);

// The permissibility test of a hand-entered split (ways 1 and 2, after the
// dialog has set x[1] and x[2]): wheel 1, then wheel 2, stopping at the
// first wheel that fails -- tip circle, pointed tooth, undercut (external
// wheel), tip circle, root space (internal wheel). Writes the provisional
// da (and df of an internal wheel) of each wheel it tests. A root circle of
// an internal wheel on or inside its base circle has no space width and is
// not permissible.
enum class ShiftFault { kNone, kTipCircle, kPointedTooth, kUndercut, kRootSpace };
struct ShiftVerdict {
  ShiftFault fault = ShiftFault::kNone;
  int wheel = 0;  // the wheel that failed, 0 when both pass
};
ShiftVerdict TestProfileShift(GearSet& g);

// True when both wheels pass; on false the dialog shows its rejection
// ">>> x-1 bzw. x-2 nicht zulässig!" and leaves x as it is.
[[nodiscard]] bool ProfileShiftPermissible(GearSet& g);

}  // namespace kx
