#include "gear/pair_calculation.h"

#include <cmath>

#include "gear/basic_geometry.h"
#include "gear/entry_limits.h"
#include "gear/measuring_ball.h"
#include "gear/pair_trig.h"
#include "gear/profile_shift.h"
#include "gear/reference_profile.h"
#include "gear/test_dimensions.h"
#include "gear/tolerances.h"

namespace kx {

Verdict<LimitsFault> ComputeLimitsAndDiameters(GearSet& g) { return ComputeLimitsAndDiameters(g, PairTrigOf(g)); }

Verdict<LimitsFault> ComputeLimitsAndDiameters(GearSet& g, const PairTrig& t) {
  for (int i = 1; i <= 2; ++i) {
    ComputeThicknessLimits(g, t, i);
    if (!ComputeTestDimensionLimits(g, t, i).ok()) return WheelFault(LimitsFault::kNoTestDimensions, i);
    if (!ComputeDiameters(g, t, i).ok()) return WheelFault(LimitsFault::kNoDiameters, i);
  }
  if (!ComputeTransverseContactRatio(g, t).ok()) return {LimitsFault::kNoContactRatio};
  return {};
}

namespace {

Verdict<PairFault> Split(GearSet& g, const PairTrig& t, const PairChoices& c) {
  switch (c.way) {
    case 1:
    case 2:
      if (!kHandShiftRange.Accepts(c.x_hand)) return WheelFault(PairFault::kShiftOutOfRange, c.way);
      g.x[c.way] = c.x_hand;
      g.x[3 - c.way] = g.sum_x - c.x_hand;
      if (const auto v = TestProfileShift(g, t); !v.ok()) return WheelFault(PairFault::kNotPermissible, v.wheel);
      return {};
    case 3:
      if (!SplitEqualSliding(g, t).ok()) return {PairFault::kNoSplit};
      return {};
    case 4:
      if (!SplitDinReduction(g).ok()) return {PairFault::kNoSplit};
      return {};
    default:
      if (!SplitDinSpeedUp(g).ok()) return {PairFault::kNoSplit};
      return {};
  }
}

Verdict<PairFault> Balls(GearSet& g, const PairTrig& t, const PairChoices& c) {
  for (int i = 1; i <= 2; ++i) {
    switch (ComputeNominalSpan(g, t, i).fault) {
      case SpanFault::kNone: break;
      case SpanFault::kInsideBase: return WheelFault(PairFault::kNoSpan, i);
      case SpanFault::kBeyondDataSet: return WheelFault(PairFault::kTooLarge, i);
    }
    if (!ProposeBallDiameter(g, t, i).ok()) return WheelFault(PairFault::kNoBallProposal, i);
    const double computed = g.dM[i];
    const double given = c.ball_relative && c.ball[i - 1] != 0 ? computed * c.ball[i - 1] : c.ball[i - 1];
    if (!c.ball_relative && !BallDiameterAcceptable(given, computed)) return WheelFault(PairFault::kBallNotAccepted, i);
    g.dM[i] = given == 0 ? RoundBallProposal(computed) : given;
    if (!ComputeNominalBall(g, t, i).ok()) return WheelFault(PairFault::kNoBallPosition, i);
  }
  return {};
}

}  // namespace

Verdict<PairFault> CalculatePair(GearSet& g, const PairChoices& c, const std::function<Int(int record)>& record) {
  const int ways = SplitWays(g.kind);
  if (c.way < 1 || c.way > ways) return {PairFault::kBadChoice};
  for (int i = 1; i <= 2; ++i) {
    const char p = c.profile[i - 1];
    if (p < '1' || p > '4' || !kTolNumRange.Accepts(c.TolNum[i - 1]) || !StoredToleranceLetters(c.TolLetters[i - 1]))
      return WheelFault(PairFault::kBadChoice, i);
  }

  if (!BasicGeometry(g).ok()) return {PairFault::kRejected};
  // The angles stand from here on.
  const PairTrig t = PairTrigOf(g);
  if (const auto v = Split(g, t, c); !v.ok()) return v;
  for (int i = 1; i <= 2; ++i) ApplyReferenceProfile(g, i, c.profile[i - 1]);
  if (const auto v = Balls(g, t, c); !v.ok()) return v;

  for (int i = 1; i <= 2; ++i) {
    g.TolNum[i] = c.TolNum[i - 1];
    g.TolLetters[i] = c.TolLetters[i - 1];
  }
  LookUpTolerances(g, record);
  const auto limits = ComputeLimitsAndDiameters(g, t);
  switch (limits.fault) {
    case LimitsFault::kNone: break;
    case LimitsFault::kNoTestDimensions: return WheelFault(PairFault::kNoTestDimensions, limits.wheel);
    case LimitsFault::kNoDiameters: return WheelFault(PairFault::kNoDiameters, limits.wheel);
    case LimitsFault::kNoContactRatio: return {PairFault::kNoContactRatio};
  }
  ComputeOverlapRatios(g);
  return {};
}

}  // namespace kx
