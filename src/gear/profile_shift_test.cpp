#include "gear/profile_shift.h"

#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"
#include "support/pairs.h"

namespace kx {
namespace {

using namespace kx::testing;

GearSet Accepted(int kind, int z1, int z2, double sum_x, double alfa_n_deg = 20) {
  GearSet g = testing::Basic({kind, z1, z2, sum_x, 0, alfa_n_deg});
  EXPECT_EQ(g.ErrStage, 0);
  return g;
}

TEST(ProfileShift, SplitsOfTheExamplePair) {
  GearSet g = Accepted(1, 20, 40, 0.5);
  ASSERT_NEAR(g.k, -0.02675, 5e-6);

  ASSERT_TRUE(SplitEqualSliding(g).ok());
  EXPECT_NEAR(g.x[1], 0.36954, 5e-6);
  EXPECT_NEAR(g.x[2], 0.13046, 5e-6);
  EXPECT_NEAR(g.x[1] + g.x[2], 0.5, 1e-15);
  EXPECT_NEAR(SlidingBalance(g, g.x[1]).value(), 0, 1e-15);

  int row = 0;
  EXPECT_TRUE(SplitByDinLines(g, kReductionLines, &row).ok());
  EXPECT_EQ(row, 12);
  EXPECT_NEAR(g.x[1], 0.29805, 5e-6);
  EXPECT_NEAR(g.x[2], 0.20195, 5e-6);
  EXPECT_TRUE(SplitByDinLines(g, kSpeedUpLines, &row).ok());
  EXPECT_EQ(row, 8);
  EXPECT_NEAR(g.x[1], 0.22292, 5e-6);
  EXPECT_NEAR(g.x[2], 0.27708, 5e-6);

  GearSet h = g;
  EXPECT_TRUE(SplitDinReduction(h).ok());
  EXPECT_NEAR(h.x[1], 0.29805, 5e-6);
  EXPECT_TRUE(SplitDinSpeedUp(h).ok());
  EXPECT_NEAR(h.x[1], 0.22292, 5e-6);
}

// A small pressure angle with sum_x near its lower limit: the start value
// x1 = 1 leaves wheel 2 a tip circle inside its base circle.
TEST(ProfileShift, NoEqualSlidingSplit) {
  GearSet g = Accepted(1, 30, 32, -0.5, 15);
  EXPECT_FALSE(SlidingBalance(g, 1).has_value());
  g.x[1] = 7;
  g.x[2] = 8;
  EXPECT_EQ(SplitEqualSliding(g).fault, SplitFault::kNoSplit);
  EXPECT_EQ(g.x[1], 7);
  EXPECT_EQ(g.x[2], 8);
}

TEST(ProfileShift, CappedVirtualNumbersOfTeethShareEqually) {
  GearSet g = Accepted(1, 200, 300, 0.8);
  ASSERT_TRUE(SplitDinReduction(g).ok());
  EXPECT_DOUBLE_EQ(g.x[1], 0.4);
  EXPECT_DOUBLE_EQ(g.x[2], 0.4);
  ASSERT_TRUE(SplitDinSpeedUp(g).ok());
  EXPECT_DOUBLE_EQ(g.x[1], 0.4);
  EXPECT_DOUBLE_EQ(g.x[2], 0.4);
}

TEST(ProfileShift, BelowTheLowestAndAboveTheHighestLine) {
  // Below the lowest line the slope of row 1 alone: zm = 11, 2 y1 = -0.0335*22 + 0.972 = 0.235.
  GearSet g;
  g.zn[1] = 10;
  g.zn[2] = 12;
  g.sum_x = 0.2;
  int row = 0;
  ASSERT_TRUE(SplitByDinLines(g, kReductionLines, &row).ok());
  ASSERT_EQ(row, 1);
  EXPECT_NEAR(g.x[1], 0.1 + -0.0335 * (10 - 11), 1e-15);
  // Above the highest line (at zm = 60, 2 y17 = 1.8656) the last two rows extrapolate.
  g = Accepted(1, 40, 80, 1.9);
  ASSERT_TRUE(SplitByDinLines(g, kReductionLines, &row).ok());
  ASSERT_EQ(row, 17);
  const double y16 = 0.00277 * 60 + 0.623, y17 = 0.00418 * 60 + 0.682;
  const double s = (0.95 - y16) * (0.00418 - 0.00277) / (y17 - y16) + 0.00277;
  EXPECT_GT(s, 0.00418);  // beyond the last line's slope
  EXPECT_NEAR(g.x[1], 0.95 + s * (40 - 60), 1e-14);
}

TEST(ProfileShift, LinesMeetingAtTheMeanGiveNoSplit) {
  // Two lines that meet at zm = 10; a point above both extrapolates between
  // them and would divide by zero.
  const DinLine lines[] = {{0, 0.1}, {0.01, 0}};
  GearSet g;
  g.zn[1] = g.zn[2] = 10;
  g.sum_x = 0.5;
  g.x[1] = 7;
  g.x[2] = 8;
  int row = 0;
  EXPECT_EQ(SplitByDinLines(g, lines, &row).fault, SplitFault::kNoSplit);
  EXPECT_EQ(row, 0);  // not written
  EXPECT_EQ(g.x[1], 7);
  EXPECT_EQ(g.x[2], 8);
  g.sum_x = 0.1;  // below the first line: row 1, no division
  EXPECT_TRUE(SplitByDinLines(g, lines, &row).ok());
  EXPECT_EQ(row, 1);
}

TEST(ProfileShift, HandEnteredSplitOfTheExamplePair) {
  struct {
    double x1;
    ShiftFault fault;
    int wheel;
  } cases[] = {
      {0.25, ShiftFault::kNone, 0},        {0.8, ShiftFault::kNone, 0},       {-0.2, ShiftFault::kUndercut, 1},
      {1.9, ShiftFault::kPointedTooth, 1}, {-1.0, ShiftFault::kTipCircle, 1}, {2.0, ShiftFault::kPointedTooth, 1},
      {-2.0, ShiftFault::kTipCircle, 1},
  };
  for (auto c : cases) {
    GearSet g = Accepted(1, 20, 40, 0.5);
    g.x[1] = c.x1;
    g.x[2] = g.sum_x - c.x1;
    const auto v = TestProfileShift(g);
    EXPECT_EQ(v.fault, c.fault) << c.x1;
    EXPECT_EQ(v.wheel, c.wheel) << c.x1;
    EXPECT_EQ(v.ok(), c.fault == ShiftFault::kNone);
    EXPECT_NEAR(g.da[1], 40 + 4 * (c.x1 + 1 + g.k), 1e-12);
  }
  // Wheel 2 fails alone: x2 = -1.2 puts its tip circle too close to the base circle.
  GearSet g = Accepted(1, 40, 40, 0.5);
  g.x[1] = 1.7;
  g.x[2] = -1.2;
  const auto v = TestProfileShift(g);
  EXPECT_EQ(v.fault, ShiftFault::kTipCircle);
  EXPECT_EQ(v.wheel, 2);
}

TEST(ProfileShift, InternalPair) {
  GearSet g = Accepted(-1, 20, -60, -0.2);
  ASSERT_TRUE(SplitEqualSliding(g).ok());
  EXPECT_NEAR(SlidingBalance(g, g.x[1]).value(), 0, 1e-15);
  EXPECT_NEAR(g.x[1] + g.x[2], -0.2, 1e-15);

  // Hand entry: wheel 1 passes, then the ring's tests.
  g = Accepted(-1, 30, -40, 0);
  g.x[1] = 0;
  g.x[2] = 0;
  EXPECT_EQ(TestProfileShift(g).fault, ShiftFault::kNone);
  EXPECT_NEAR(g.df[2], -80 - 4 * 1.167, 1e-12);
  g.x[1] = -0.4;
  g.x[2] = 0.4;  // ring tip circle -80 + 4 (1.4 + k) lies inside the base circle -75.18
  const auto v = TestProfileShift(g);
  EXPECT_EQ(v.fault, ShiftFault::kTipCircle);
  EXPECT_EQ(v.wheel, 2);
}

}  // namespace
}  // namespace kx
