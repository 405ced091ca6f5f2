#include "trag/pair_values.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "support/computed_pairs.h"

namespace kx {
namespace {

using namespace kx::testing;

GearSet InternalPair() {
  std::string error;
  GearSet g = ComputedPair(
      {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = -60, .sum_x = -0.2}, Choices(3, 0, '1', '2')}, error);
  EXPECT_EQ(error, "");
  return g;
}

// A cutter stored that cannot cut this ring is not proposed (the default
// is), one that can is kept; a refusal on it names the cutter and its
// wheel. A ring's outer diameter inside its root circle is left out.
TEST(PairValues, ACutterThatDoesNotCutTheRingIsNotProposed) {
  const GearSet g = InternalPair();
  const LoadInput proposal = DefaultLoadInput(-1);
  const double df = MeshFromGearSet(g).w[2].df;
  LoadInput fits = proposal;
  fits.z0[2] = 30;
  fits.x0[2] = 0.1;
  fits.rim[2] = std::fabs(df) + 20;
  LoadInput kept = fits;
  FitToPair(g, kept);
  EXPECT_EQ(kept.z0[2], 30);
  EXPECT_EQ(kept.x0[2], 0.1);
  EXPECT_EQ(kept.rim[2], std::fabs(df) + 20);

  LoadInput other = fits;
  other.z0[2] = 59;  // nearly the ring itself
  other.x0[2] = 3;
  LoadResult r;
  const Verdict<LoadFault> v = CalculateLoadCapacity(LoadMesh(g, other), other.load, r);
  ASSERT_TRUE(v.fault == LoadFault::kNoRootForm || v.fault == LoadFault::kNoCutter) << int(v.fault);
  other.rim[2] = std::fabs(df) - 1;
  const auto unfit = UnfitPairValue(g, other, v);
  ASSERT_TRUE(unfit);
  EXPECT_EQ(unfit->key, "rim");  // the rim first, as the wheel's form comes before the cutter's
  other.rim[2].reset();
  const auto cutter = UnfitPairValue(g, other, v);
  ASSERT_TRUE(cutter);
  EXPECT_EQ(cutter->key, "z0");
  EXPECT_EQ(cutter->wheel, 2);
  EXPECT_EQ(cutter->text, "Das Schneidrad z-0 = 59, x-0 = 3.0000, rho-a0* = 0.250 schneidet Rad 2 (Hohlrad) nicht.");
  other.rim[2] = std::fabs(df) - 1;
  FitToPair(g, other);
  EXPECT_EQ(other.z0[2], proposal.z0[2]);
  EXPECT_EQ(other.x0[2], proposal.x0[2]);
  EXPECT_FALSE(other.rim[2]);
}

}  // namespace
}  // namespace kx
