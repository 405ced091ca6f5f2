#include "gear/measuring_ball_dialog.h"

#include <cmath>
#include <string>

#include "console/convert.h"
#include "console/format.h"
#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "gear/measuring_ball.h"
#include "gear/numeric.h"
#include "gear/rejection_message.h"
#include "gear/test_dimensions.h"

namespace kx {

namespace {

std::string Wheel(int i) { return std::to_string(i); }

// One wheel until the user keeps the diameter, or the verdict that the
// split or the basic data must change.
BallsEnd ChooseBall(Io& io, GearSet& g, int i) {
  Console& con = io.con;
  do {
    ScreenHeader(con);
    const SpanVerdict span = ComputeNominalSpan(g, i);
    if (span.fault == SpanVerdict::kBeyondDataSet) {
      ShowRejection(io, ">>> Rad " + Wheel(i) + " zu groß für die Zahnweitenmessung, Grunddaten ändern!");
      return BallsEnd::kNewBasicData;
    }
    if (!span) {
      ShowRejection(io, ">>> Zahnweite an Rad " + Wheel(i) + " nicht berechenbar, x-1 bzw. x-2 ändern!");
      return BallsEnd::kNewSplit;
    }
    if (!ProposeBallDiameter(g, i)) {
      ShowRejection(io, ">>> Kein Meßkugeldurchmesser für Rad " + Wheel(i) + ", x-1 bzw. x-2 ändern!");
      return BallsEnd::kNewSplit;
    }
    const double computed = g.dM[i];
    const double proposal = RoundBallProposal(computed);
    con.GotoXY(1, 5);
    WriteText(con, ">>> Rad " + Wheel(i) + " > berechneter Meßkugeldurchmesser:" + FmtFixed(computed, 7, 3) + " mm");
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
    } while (!BallDiameterAcceptable(entered, computed));
    g.dM[i] = entered == 0 ? proposal : entered;
    con.GotoXY(45, 9);
    con.Write(FmtFixed(g.dM[i], 7, 3) + " mm");
    con.LineEnd();
    SeparatorLine(con);
    AskCorrection(con, g, 11);
    if (g.Redo == 0 && !ComputeNominalBall(g, i)) {
      // The ball centre falls on or inside the base circle: the ball is too
      // small for the space of an external wheel (too large for a ring).
      // The involute of the centre angle grows with D on an external wheel
      // and falls on a ring, so if the far end of the accepted range does
      // not help either, only another split does.
      const double far_end = computed * (g.d[i] > 0 ? 1.15 : 0.85);
      if (!BallDimension(g, i, g.x[i], far_end).ok) {
        ShowRejection(io, ">>> Keine Meßkugel an Rad " + Wheel(i) + " anlegbar, x-1 bzw. x-2 ändern!");
        return BallsEnd::kNewSplit;
      }
      ShowRejection(io, ">>> Meßkugel an Rad " + Wheel(i) +
                            (g.d[i] > 0 ? " zu klein, größeren" : " zu groß, kleineren") + " Durchmesser wählen!");
      g.Redo = 1;
    }
  } while (g.Redo == 1);
  return BallsEnd::kDone;
}

}  // namespace

// A deviation of exactly 15 % counts on either side, whatever the last bits
// of the quotient say.
bool BallDiameterAcceptable(double entered, double computed) {
  const double deviation = std::fabs(entered - computed) / computed;
  return entered == 0 || deviation <= 0.15 || NearlyEqual(deviation, 0.15);
}

BallsEnd ChooseMeasuringBalls(Io& io, GearSet& g) {
  for (int i = 1; i <= 2; ++i)
    if (const BallsEnd end = ChooseBall(io, g, i); end != BallsEnd::kDone) return end;
  return BallsEnd::kDone;
}

}  // namespace kx
