#include "gear/measuring_ball_dialog.h"

#include <cmath>
#include <string>

#include "console/convert.h"
#include "console/format.h"
#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "gear/measuring_ball.h"
#include "gear/rejection_message.h"
#include "gear/test_dimensions.h"

namespace kx {

namespace {

bool NoTestDimensions(Io& io, int i) {
  RejectTestDimensions(io, i);
  return false;
}

// Accepted: no entry (0, the proposal is taken) or within 15 % of the
// computed diameter.
bool Acceptable(double entered, double computed) {
  return entered == 0 || std::fabs(entered - computed) / computed <= 0.15;
}

}  // namespace

bool ChooseMeasuringBalls(Io& io, GearSet& g) {
  Console& con = io.con;
  for (int i = 1; i <= 2; ++i) {
    do {
      ScreenHeader(con);
      if (!ComputeNominalSpan(g, i) || !ProposeBallDiameter(g, i)) return NoTestDimensions(io, i);
      const double computed = g.dM[i];
      const double proposal = RoundBallProposal(computed);
      con.GotoXY(1, 5);
      WriteText(con, ">>> Rad " + std::to_string(i) + " > berechneter Meßkugeldurchmesser:" +
                         FmtFixed(computed, 7, 3) + " mm");
      con.LineEnd();
      con.GotoXY(13, 7);
      WriteText(con, "gewählter Durchmesser:" + FmtFixed(proposal, 15, 1) + "   mm");
      con.LineEnd();
      con.GotoXY(13, 9);
      WriteText(con, "Ihre Korrektur:");
      con.GotoXY(1, 11);
      WriteText(con, "(keine Eingabe >>> Übernahme der Vorgabe)");
      double entered;
      do {
        InputField(con, g, 45, 9, 7);
        entered = 0;
        ConvertReal(g.InBuf, entered);
      } while (!Acceptable(entered, computed));
      g.dM[i] = entered == 0 ? proposal : entered;
      con.GotoXY(45, 9);
      con.Write(FmtFixed(g.dM[i], 7, 3) + " mm");
      con.LineEnd();
      SeparatorLine(con);
      AskCorrection(con, g, 11);
    } while (g.Redo == 1);
    const BallResult ball = BallDimension(g, i, g.x[i], g.dM[i]);
    if (!ball.ok) return NoTestDimensions(io, i);
    g.alfa_Kt[i] = ball.alfa_Kt;
    g.dK[i] = ball.dK;
    g.MdK[i] = ball.MdK;
  }
  return true;
}

}  // namespace kx
