#include "gear/tolerances_dialog.h"

#include <string>

#include "console/convert.h"
#include "console/format.h"
#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "files/tol_dat.h"
#include "gear/reference_profile.h"
#include "gear/rejection_message.h"
#include "gear/test_dimensions.h"
#include "gear/tolerances.h"

namespace kx {

bool AcceptToleranceLetters(const std::string& typed, std::string& letters) {
  if (typed.size() == 1) {
    // Upper case plus 32: only a..h in either case land in "a".."h".
    const int c = UpCase(static_cast<unsigned char>(typed[0])) + 32;
    if (c < 'a' || c > 'h') return false;
    letters = std::string(1, char(c));
    return true;
  }
  for (const char* pair : {"ab", "bc", "cd"}) {
    const std::string small = pair;
    const std::string capital = {char(small[0] - 32), char(small[1] - 32)};
    if (typed == small || typed == capital) {
      letters = small;
      return true;
    }
  }
  return false;
}

void EnterTolerances(Console& con, GearSet& g) {
  do {
    ScreenTitle(con, "Zahndickentoleranzen nach DIN 3967:");
    WriteText(con, "Geben Sie die Toleranz als Kombination aus einer Zahl (21 bis 30) und einem bzw.");
    WriteText(con, "zwei Buchstaben (a,ab,b,bc,c,cd,d,e,f,g,h) ein!");
    con.LineEnd();
    for (int i = 1; i <= 2; ++i) {
      const int r = 2 * i + 10;
      con.GotoXY(1, r);
      WriteText(con, ">>> Rad " + std::to_string(i) + " > Zahl:       Buchstabe(n):");
      // An empty entry keeps the series the wheel holds (from the pass
      // before, an earlier calculation or a load).
      do {
        InputField(con, g, 19, r, 2);
        ConvertInt(g.InBuf, g.TolNum[i]);
      } while (!(g.TolNum[i] > 20 && g.TolNum[i] < 31));
      con.GotoXY(19, r);
      con.Write(FmtInt(g.TolNum[i]));
      std::string letters;
      do {
        InputField(con, g, 39, r, 2);
      } while (!AcceptToleranceLetters(g.InBuf, letters));
      g.TolLetters[i] = letters;
      con.GotoXY(13, r);
      WriteText(con, "Toleranz: " + FmtInt(g.TolNum[i]) + " " + g.TolLetters[i] + std::string(40, ' '));
      con.LineEnd();
    }
    SeparatorLine(con);
    AskCorrection(con, g, 16);
  } while (g.Redo == 1);
}

bool TolerancesAndTestDimensions(Io& io, GearSet& g) {
  EnterTolerances(io.con, g);
  WaitMessage(io.con);
  LookUpTolerances(g, io.fs);
  for (int i = 1; i <= 2; ++i) {
    ComputeThicknessLimits(g, i);
    const std::string wheel = std::to_string(i);
    if (!ComputeTestDimensionLimits(g, i)) {
      // A limit ball (the tolerance moves it from the nominal one) has its
      // centre inside the base circle. The way back leads through the split,
      // the ball and the tolerance, any of which can mend it.
      ShowRejection(io, ">>> Prüfmaße an Rad " + wheel + " nicht berechenbar: x-" + wheel +
                            ", Meßkugel oder Toleranz ändern!");
      return false;
    }
    if (!ComputeDiameters(g, i)) {
      // The tip circle of an external wheel, the root circle of a ring.
      ShowRejection(io, std::string(g.d[i] > 0 ? ">>> Kopfkreis" : ">>> Fußkreis") + " an Rad " + wheel +
                            " innerhalb des Grundkreises, x-1 bzw. x-2 ändern!");
      return false;
    }
  }
  if (!ComputeTransverseContactRatio(g)) {
    ShowRejection(io, ">>> Kopfkreis innerhalb des Grundkreises, x-1 bzw. x-2 ändern!");
    return false;
  }
  return true;
}

}  // namespace kx
