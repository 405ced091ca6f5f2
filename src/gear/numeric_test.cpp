#include "gear/numeric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Numeric, HelpersAtTheirKnownValues) {
  EXPECT_EQ(Inv(0.0), 0.0);
  EXPECT_NEAR(Inv(0.3490658504), 0.0149043839, 5e-11);
  EXPECT_EQ(Power(std::cos(0.0), 3), 1.0);
  EXPECT_NEAR(Power(std::cos(kPi / 4), 3), 0.3535533906, 5e-11);
  EXPECT_NEAR(Power(8, 1.0 / 3), 2.0, 1e-14);
  EXPECT_EQ(ArcCos(1.0), 0.0);
  EXPECT_NEAR(ArcCos(0.5), kPi / 3, 1e-15);
  EXPECT_NEAR(Tan(kPi / 4), 1.0, 1e-15);
}

// From the flat start of the involute (where tan a - a cancels) to steep
// angles, the angle comes back to the last bits.
TEST(Numeric, InverseInvoluteUndoesTheInvolute) {
  EXPECT_EQ(InverseInvolute(0.0), 0.0);
  EXPECT_NEAR(InverseInvolute(0.0149043839), 0.3490658504, 1e-9);
  for (const double a : {1e-3, 0.05, 0.3, 0.7, 1.2, 1.5}) EXPECT_NEAR(InverseInvolute(Inv(a)), a, 4e-16 / a + 1e-15);
}

// Steep, flat and one-sided roots come back to the last bits; an end that
// is the root is returned as it is; a tolerance ends the search once the
// bracket is that narrow, with the root still inside it.
TEST(Numeric, RootFindsTheSignChangeOfTheBracket) {
  struct {
    double (*g)(double);
    double lo, hi, root;
  } cases[] = {
      {[](double x) { return x * x * x - 2; }, 0, 2, 1.2599210498948732},
      {[](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
      {[](double x) { return Inv(x) - Inv(0.35); }, 0.01, 1.5, 0.35},
      {[](double x) { return std::exp(50 * (x - 0.2)) - 1; }, 0, 1, 0.2},
      {[](double x) { return x - 0.75; }, 0, 0.75, 0.75},
  };
  for (const auto& c : cases) {
    int calls = 0;
    const auto g = [&](double x) { return ++calls, c.g(x); };
    const double r = Root(g, c.lo, c.hi);
    EXPECT_NEAR(r, c.root, 1e-15) << c.root;
    const int exact_calls = calls;
    calls = 0;
    EXPECT_NEAR(Root(g, c.lo, c.hi, 1e-6), c.root, 1e-6) << c.root;
    EXPECT_LT(calls, std::max(exact_calls, 3)) << c.root;
  }
}

TEST(Numeric, RoundsHalvesAwayFromZero) {
  struct {
    double v;
    long r;
  } cases[] = {{14.2477, 14}, {25.9808, 26}, {8.5, 9}, {2.5, 3}, {-2.5, -3}, {-2.4, -2}, {0.49999999999999994, 0}};
  for (auto c : cases) EXPECT_EQ(Round(c.v), c.r) << c.v;
}

TEST(Numeric, NearlyEqualToleratesOnlyLastBits) {
  double v = kPi / 9;
  EXPECT_TRUE(NearlyEqual(v, std::nextafter(v, 0.0)));
  EXPECT_TRUE(NearlyEqual(0.0, -0.0));
  EXPECT_FALSE(NearlyEqual(v, v * (1 + 1e-12)));
  // Far apart across zero: the distance in units of the last place exceeds
  // the 64-bit range of a signed difference.
  EXPECT_FALSE(NearlyEqual(-5.0, 1.0));
  EXPECT_FALSE(NearlyEqual(1.0, -5.0));
  EXPECT_FALSE(NearlyEqual(-DBL_MAX, DBL_MAX, 64));
  EXPECT_TRUE(NearlyEqual(-DBL_TRUE_MIN, DBL_TRUE_MIN));
}

}  // namespace
}  // namespace kx
