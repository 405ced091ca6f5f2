#include "gear/reject_and_correct.h"

#include <string>

#include "console/format.h"
#include "console/screen_pieces.h"
#include "gear/basic_data_entry.h"
#include "gear/numeric.h"

namespace kx {

namespace {

constexpr int kMarkerCol = 62;
const std::string kBlankValue(14, ' ');  // columns 63..76: the value, not label or unit

std::string RejectionText(const GearSet& g) {
  switch (g.ErrStage) {
    case 1: return ">>> Zähnezahl z-2 unzulässig!";
    case 2: return ">>> praktische Grenzzähnezahl ist " + FmtInt(g.zLimit) + "!";
    case 3: return ">>> praktische Grenzzähnezahl für Rad2 ist " + FmtInt(g.kind * g.zLimit) + "!";
    case 4: return ">>> Kombination alfa-n / beta / Σx bzw. a nicht zulässig!";
    default: return "";
  }
}

// Runs the marker over rows 4, 6, .., 18, 4, .. and returns the row on which
// a waiting key was first seen. The polling of a row always runs to its end.
int RunMarker(Console& con) {
  bool stop = false;
  int row = 2;
  do {
    row += 2;
    if (row == 20) row = kRowZ1;
    con.GotoXY(kMarkerCol, row);
    con.Write(">");
    con.Present();
    for (long n = 0; n < kMarkerPolls; ++n)
      if (con.KeyPressed()) stop = true;
    con.GotoXY(kMarkerCol, row);
    con.Write(" ");
  } while (!stop);
  return row;
}

void BlankValue(Console& con, int row) {
  con.GotoXY(kFormValueCol, row);
  con.Write(kBlankValue);
}

// Angles as the form shows them: value / pi * 180.
double Degrees(double rad) { return rad / kPi * 180; }

}  // namespace

void RejectAndCorrect(Console& con, GearSet& g) {
  con.GotoXY(1, 21);
  WriteText(con, RejectionText(g));
  con.ClrEol();
  con.GotoXY(1, 25);
  WriteText(con, "Korrektur: \">\" mit beliebiger Taste in entsprechender Zeile anhalten!");

  const int row = RunMarker(con);

  con.GotoXY(1, 25);
  con.ClrEol();
  BlankValue(con, row);
  if (row != kRowSumX) ShowSumX(con, g);
  con.GotoXY(1, 23);
  WriteText(con, "Vorher: ");
  // A changed number of teeth, module, angle or profile shift sum redefines
  // the pair by sum_x: a := 0 makes the check derive the centre distance anew.
  switch (row) {
    case kRowZ1:
      WriteText(con, "z-1 = " + FmtInt(g.z[1]));
      ReadZ1(con, g);
      g.a = 0;
      break;
    case kRowZ2:
      WriteText(con, "z-2 = " + FmtInt(g.z[2]));
      ReadZ2(con, g);
      g.a = 0;
      break;
    case kRowB:
      WriteText(con, "b = " + FmtFixed(g.b, 0, 3) + " mm");
      ReadB(con, g);
      break;
    case kRowMn:
      WriteText(con, "m-n = " + FmtFixed(g.mn, 0, 3) + " mm");
      ReadMn(con, g);
      g.a = 0;
      break;
    case kRowAlfaN:
      WriteText(con, "alfa-n = " + FmtFixed(Degrees(g.alfa_n), 0, 3) + " Grad");
      ReadAlfaN(con, g);
      g.a = 0;
      break;
    case kRowBeta:
      WriteText(con, "beta = " + FmtFixed(Degrees(g.beta), 0, 3) + " Grad");
      ReadBeta(con, g);
      g.a = 0;
      break;
    case kRowA:
      WriteText(con, "a = " + FmtFixed(g.a, 0, 3) + " mm");
      ReadA(con, g);
      BlankValue(con, kRowSumX);
      break;
    case kRowSumX:
      WriteText(con, "Σx = " + FmtFixed(g.sum_x, 0, 5));
      ReadSumX(con, g);
      g.a = 0;
      BlankValue(con, kRowA);
      break;
  }
  con.GotoXY(1, 21);
  con.ClrEol();
  con.GotoXY(1, 23);
  con.ClrEol();
}

}  // namespace kx
