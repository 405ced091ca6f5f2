#include "gear/profile_shift_menu.h"

#include <cmath>

#include "console/convert.h"
#include "console/format.h"
#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "gear/profile_shift.h"
#include "gear/rejection_message.h"

namespace kx {

namespace {

constexpr const char* kWays[] = {
    "1) Sie bestimmen den Profilverschiebungsfaktor x-1",
    "2) Sie bestimmen x-2",
    "3) Aufteilung für gleiches spezifisches Gleiten",
    "4) Aufteilung nach DIN 3992 für Übersetzung ins Langsame",
    "5) Aufteilung nach DIN 3992 für Übersetzung ins Schnelle",
};

void Menu(Console& con, const GearSet& g) {
  ScreenTitle(con, "Profilverschiebungssumme Σx = " + FmtFixed(g.sum_x, 0, 5));
  // The DIN 3992 diagrams hold for external pairs only.
  const int ways = g.kind == 1 ? 5 : 3;
  for (int w = 0; w < ways; ++w) {
    if (w > 0) {
      WriteText(con, "│");
      con.LineEnd();
    }
    WriteText(con, kWays[w]);
    con.LineEnd();
  }
  MenuPrompt(con);
}

// Ways 3 to 5; false when the pair admits no such split.
bool ComputedSplit(Io& io, GearSet& g) {
  bool found = false;
  const char* none = "";
  switch (g.Answer) {
    case '3':
      found = SplitEqualSliding(g);
      none = ">>> Keine Aufteilung für gleiches spezifisches Gleiten möglich!";
      break;
    case '4':
      found = SplitDinReduction(g);
      none = ">>> Keine Aufteilung nach DIN 3992 möglich!";
      break;
    case '5':
      found = SplitDinSpeedUp(g);
      none = ">>> Keine Aufteilung nach DIN 3992 möglich!";
      break;
  }
  if (!found) {
    ShowRejection(io, none);
    return false;
  }
  io.con.GotoXY(1, 9);
  WriteText(io.con, "Die Aufteilung ergibt: x-1 = " + FmtFixed(g.x[1], 8, 5) + FmtText("x-2 = ", 11) +
                        FmtFixed(g.x[2], 8, 5));
  io.con.LineEnd();
  return true;
}

}  // namespace

void EnterProfileShift(Io& io, GearSet& g) {
  Console& con = io.con;
  con.GotoXY(1, 9);
  WriteText(con, "Profilverschiebungsfaktoren:   x-1 =" + FmtText("x-2 =", 22));
  con.ClrEol();
  // The typed coefficient is limited; the one that follows from sum_x is not.
  const int i = g.Answer == '1' ? 1 : 2;
  do {
    InputField(con, g, i == 1 ? 38 : 60, 9, 8);
    ConvertReal(g.InBuf, g.x[i]);
  } while (std::fabs(g.x[i]) > 2);
  g.x[3 - i] = g.sum_x - g.x[i];
  con.GotoXY(38, 9);
  con.Write(FmtFixed(g.x[1], 8, 5));
  con.GotoXY(60, 9);
  con.Write(FmtFixed(g.x[2], 8, 5));
  con.LineEnd();
  if (ProfileShiftPermissible(g)) {
    g.Redo = 0;
  } else {
    ShowRejection(io, ">>> x-1 bzw. x-2 nicht zulässig!");
    g.Redo = 1;
  }
}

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
    AskCorrection(con, g, 11);
  } while (g.Redo == 1);
}

}  // namespace kx
