#include "dialogs/measuring_ball_dialog.h"

#include <cmath>
#include <string>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "dialogs/rejection_dialog.h"
#include "dialogs/wheel_prompt.h"
#include "gear/measuring_ball.h"
#include "gear/numeric.h"
#include "gear/test_dimensions.h"
#include "gear/verdict_texts.h"
#include "numbers/convert.h"
#include "numbers/format.h"

namespace kx {

namespace {

// One wheel until the user keeps the diameter, or the verdict that the
// split or the basic data must change.
BallsEnd ChooseBall(Io& io, GearSet& g, int i) {
  Console& con = io.con;
  do {
    ScreenHeader(con);
    const auto span = ComputeNominalSpan(g, i);
    switch (span.fault) {
      case SpanFault::kNone: break;
      case SpanFault::kInsideBase: ShowRejection(io, SpanText(span.fault, i)); return BallsEnd::kNewSplit;
      case SpanFault::kBeyondDataSet: ShowRejection(io, SpanText(span.fault, i)); return BallsEnd::kNewBasicData;
    }
    if (!ProposeBallDiameter(g, i).ok()) {
      ShowRejection(io, NoBallProposalText(i));
      return BallsEnd::kNewSplit;
    }
    const double computed = g.dM[i];
    const double proposal = RoundBallProposal(computed);
    con.GotoXY(1, 5);
    WriteText(con, WheelPrompt(i) + "berechneter " + kBallDiameterText + ":" + FmtFixed(computed, 7, 3) + " mm");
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
      g.InBuf = InputField(con, 45, 9, 7);
      entered = 0;
      ConvertReal(g.InBuf, entered);
    } while (!BallDiameterAcceptable(entered, computed));
    g.dM[i] = entered == 0 ? proposal : entered;
    con.GotoXY(45, 9);
    con.Write(FmtFixed(g.dM[i], 7, 3) + " mm");
    con.LineEnd();
    SeparatorLine(con);
    StoreCorrection(g, AskCorrection(con, 11));
    if (g.Redo == 0 && !ComputeNominalBall(g, i).ok()) {
      // The ball centre falls on or inside the base circle: the ball is too
      // small for the space of an external wheel (too large for a ring).
      // The involute of the centre angle grows with D on an external wheel
      // and falls on a ring, so if the far end of the accepted range does
      // not help either, only another split does.
      const double far_end = computed * (g.d[i] > 0 ? 1.15 : 0.85);
      BallPosition unused;
      if (!BallDimension(g, i, g.x[i], far_end, unused).ok()) {
        ShowRejection(io, NoBallPositionText(i));
        return BallsEnd::kNewSplit;
      }
      ShowRejection(io, BallOutOfPlaceText(g, i));
      g.Redo = 1;
    }
  } while (g.Redo == 1);
  return BallsEnd::kDone;
}

}  // namespace

BallsEnd ChooseMeasuringBalls(Io& io, GearSet& g) {
  for (int i = 1; i <= 2; ++i)
    if (const BallsEnd end = ChooseBall(io, g, i); end != BallsEnd::kDone) return end;
  return BallsEnd::kDone;
}

}  // namespace kx
