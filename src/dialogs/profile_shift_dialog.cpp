#include "dialogs/profile_shift_dialog.h"

#include <cmath>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "dialogs/rejection_dialog.h"
#include "gear/entry_limits.h"
#include "gear/profile_shift.h"
#include "gear/verdict_texts.h"
#include "numbers/convert.h"
#include "numbers/format.h"

namespace kx {

namespace {

void Menu(Console& con, const GearSet& g) {
  ScreenTitle(con, "Profilverschiebungssumme Σx = " + FmtFixed(g.sum_x, 0, 5));
  // The DIN 3992 diagrams hold for external pairs only.
  const int ways = SplitWays(g.kind);
  for (int w = 0; w < ways; ++w) {
    if (w > 0) {
      WriteText(con, "│");
      con.LineEnd();
    }
    WriteText(con, kShiftWays[w]);
    con.LineEnd();
  }
  MenuPrompt(con);
}

// Ways 3 to 5; false when the pair admits no such split.
bool ComputedSplit(Io& io, GearSet& g) {
  const Verdict<SplitFault> split = g.Answer == '3'   ? SplitEqualSliding(g)
                                    : g.Answer == '4' ? SplitDinReduction(g)
                                                      : SplitDinSpeedUp(g);
  if (!split.ok()) {
    ShowRejection(io, NoSplitText(g.Answer));
    return false;
  }
  io.con.GotoXY(1, 9);
  WriteText(io.con,
            "Die Aufteilung ergibt: x-1 = " + FmtFixed(g.x[1], 8, 5) + FmtText("x-2 = ", 11) + FmtFixed(g.x[2], 8, 5));
  io.con.LineEnd();
  return true;
}

void EnterProfileShift(Io& io, GearSet& g) {
  Console& con = io.con;
  con.GotoXY(1, 9);
  WriteText(con, "Profilverschiebungsfaktoren:   x-1 =" + FmtText("x-2 =", 22));
  con.ClrEol();
  // The typed coefficient is limited; the one that follows from sum_x is not.
  const int i = g.Answer == '1' ? 1 : 2;
  do {
    g.InBuf = InputField(con, i == 1 ? 38 : 60, 9, 8);
    ConvertReal(g.InBuf, g.x[i]);
  } while (!kHandShiftRange.Accepts(g.x[i]));
  g.x[3 - i] = g.sum_x - g.x[i];
  con.GotoXY(38, 9);
  con.Write(FmtFixed(g.x[1], 8, 5));
  con.GotoXY(60, 9);
  con.Write(FmtFixed(g.x[2], 8, 5));
  con.LineEnd();
  if (TestProfileShift(g).ok()) {
    g.Redo = 0;
  } else {
    ShowRejection(io, ShiftNotPermittedText());
    g.Redo = 1;
  }
}

}  // namespace

void ProfileShiftMenu(Io& io, GearSet& g) {
  Console& con = io.con;
  do {
    Menu(con, g);
    g.Answer = ReadChoice(con, g.kind == 1 ? "12345" : "123");
    ClearLines(con, 7);
    if (g.Answer == '1' || g.Answer == '2') {
      EnterProfileShift(io, g);
      if (g.Redo == 1) continue;  // rejected: straight back to the menu
    } else if (!ComputedSplit(io, g)) {
      g.Redo = 1;
      continue;
    }
    con.GotoXY(1, 10);
    SeparatorLine(con);
    StoreCorrection(g, AskCorrection(con, 11));
  } while (g.Redo == 1);
}

}  // namespace kx
