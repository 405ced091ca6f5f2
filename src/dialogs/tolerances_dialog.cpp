#include "dialogs/tolerances_dialog.h"

#include <string>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "dialogs/rejection_dialog.h"
#include "dialogs/wheel_prompt.h"
#include "files/tol_dat.h"
#include "gear/entry_limits.h"
#include "gear/pair_calculation.h"
#include "gear/tolerances.h"
#include "gear/verdict_texts.h"
#include "numbers/convert.h"
#include "numbers/format.h"

namespace kx {

void EnterTolerances(Console& con, GearSet& g) {
  do {
    ScreenTitle(con, kTolerancesTitle);
    WriteText(con, "Geben Sie die Toleranz als Kombination aus einer Zahl (21 bis 30) und einem bzw.");
    WriteText(con, "zwei Buchstaben (a,ab,b,bc,c,cd,d,e,f,g,h) ein!");
    con.LineEnd();
    for (int i = 1; i <= 2; ++i) {
      const int r = 2 * i + 10;
      con.GotoXY(1, r);
      WriteText(con, WheelPrompt(i) + "Zahl:       Buchstabe(n):");
      // An empty entry keeps the series the wheel holds (from the pass
      // before, an earlier calculation or a load).
      do {
        g.InBuf = InputField(con, 19, r, 2);
        ConvertInt(g.InBuf, g.TolNum[i]);
      } while (!kTolNumRange.Accepts(g.TolNum[i]));
      con.GotoXY(19, r);
      con.Write(FmtInt(g.TolNum[i]));
      std::string letters;
      do {
        g.InBuf = InputField(con, 39, r, 2);
      } while (!AcceptToleranceLetters(g.InBuf, letters));
      g.TolLetters[i] = letters;
      con.GotoXY(13, r);
      WriteText(con, "Toleranz: " + FmtInt(g.TolNum[i]) + " " + g.TolLetters[i] + std::string(40, ' '));
      con.LineEnd();
    }
    SeparatorLine(con);
    StoreCorrection(g, AskCorrection(con, 16));
  } while (g.Redo == 1);
}

bool TolerancesAndTestDimensions(Io& io, GearSet& g, const ToleranceRecords& table) {
  EnterTolerances(io.con, g);
  WaitMessage(io.con);
  LookUpTolerances(g, [&table](int n) { return table[size_t(n)]; });
  // Every fault leads back through the split: a limit ball (the tolerance
  // moves it from the nominal one) with its centre inside the base circle
  // can be mended by the split, the ball or the tolerance, a tip or root
  // circle inside the base circle by the split.
  const auto limits = ComputeLimitsAndDiameters(g);
  switch (limits.fault) {
    case LimitsFault::kNone: return true;
    case LimitsFault::kNoTestDimensions: ShowRejection(io, NoTestDimensionsText(limits.wheel)); break;
    case LimitsFault::kNoDiameters: ShowRejection(io, DiametersText(g, limits.wheel)); break;
    case LimitsFault::kNoContactRatio: ShowRejection(io, ContactRatioText()); break;
  }
  return false;
}

}  // namespace kx
