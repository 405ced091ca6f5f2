// Backlash, the centre distance fields and the interferences of an internal
// pair against published values; the findings under their keys.
#include "gear/mesh_checks.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

#include "gear/numeric.h"
#include "gear/reference_profile.h"
#include "support/computed_pairs.h"

namespace kx {
namespace {

using testing::Choices;
using testing::PairCase;

bool Warned(const MeshChecks& m, const std::string& key, int wheel) {
  return std::any_of(m.warnings.begin(), m.warnings.end(),
                     [&](const ResultWarning& w) { return w.key == key && w.wheel == wheel; });
}

TEST(CentreDistanceField, TheSymmetricFieldsOfTheStandardTolerances) {
  struct Case {
    const char* field;
    double a;
    double half;  // um; 0: refused
  } cases[] = {
      {"js7", 100, 17.5}, {"js7", 120, 17.5},  // a range includes its upper bound
      {"js7", 120.5, 20}, {"js5", 2, 2},      {"js11", 3150, 675}, {"js6", -76, 9.5},  // ring: |a|
      {"js4", 100, 0},    {"js12", 100, 0},   {"h7", 100, 0},      {"js07", 100, 0},
      {"js7", 3151, 0},   {"js7", 0, 0},      {"", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " at " + std::to_string(c.a));
    CentreDistanceAllowances aa{1, 1};
    EXPECT_EQ(CentreDistanceField(c.field, c.a, aa), c.half != 0);
    if (c.half != 0) {
      EXPECT_EQ(aa.Aae, c.half);
      EXPECT_EQ(aa.Aai, -c.half);
    }
  }
}

// A larger |a| opens an external pair and closes an internal one, by about
// 2 tan(alfa_wt) per unit of centre distance on the circumference; the
// radial play is the centre distance change that closes the flanks.
TEST(Backlash, CentreDistanceAllowancesOpenOrCloseThePairByKind) {
  const PairCase cases[] = {
      {"external 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')},
      {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')},
  };
  for (const PairCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    std::string error;
    const GearSet g = testing::ComputedPair(pc, error);
    ASSERT_EQ(error, "");
    const Backlash nominal = ComputeBacklash(g, {});
    const Backlash wide = ComputeBacklash(g, {30, -30});
    const double per_mm = 2 * std::tan(g.alfa_wt);
    EXPECT_NEAR(wide.max.jt - nominal.max.jt, 0.030 * per_mm, 0.030 * per_mm * 0.02);
    EXPECT_NEAR(nominal.min.jt - wide.min.jt, 0.030 * per_mm, 0.030 * per_mm * 0.02);
    EXPECT_NEAR(std::fabs(wide.max.a), std::fabs(g.a) + (g.kind > 0 ? 0.030 : -0.030), 1e-12);
    for (const Play* p : {&nominal.max, &nominal.min, &wide.max, &wide.min}) {
      EXPECT_GT(p->jt, 0);
      EXPECT_NEAR(p->jr, p->jt / (2 * std::tan(g.alfa_wt)), p->jr * 0.02);
    }
    EXPECT_FALSE(nominal.pre_cut);
  }
}

// The closing centre distance is exact: the play there is zero.
TEST(Backlash, RadialPlayClosesTheFlanksExactly) {
  std::string error;
  const GearSet g =
      testing::ComputedPair({"pre-cut 17/53", {.z1 = 17, .z2 = 53, .sum_x = 0.3}, Choices(3, 0, '3', '4')}, error);
  ASSERT_EQ(error, "");
  const Backlash b = ComputeBacklash(g, {20, -10});
  for (const auto& [play, x1, x2] :
       {std::tuple{b.max, g.xEmin[1], g.xEmin[2]}, std::tuple{b.min, g.xEmax[1], g.xEmax[2]}}) {
    EXPECT_NEAR(PlayAt(g, x1, x2, play.a - play.jr).jt, 0, 1e-12);
  }
  // Pre-cut wheels carry the machining allowance on both flanks: less play
  // than at the largest finished thickness.
  ASSERT_TRUE(b.pre_cut);
  EXPECT_LT(b.v.jt, ComputeBacklash(g, {}).min.jt);
}

// Pairs of a ring z2 = 50 (x2 = 0 in the handbook's sign, the pinion
// unshifted) whose tooth numbers differ by 3 to 8, profile-shifted so as to
// run free of involute and trochoid interference yet not radially
// assemblable: working pressure angle, centre distance (m = 1) and contact
// ratio as published (handbook of gear technology, internal gears with a
// small difference in numbers of teeth). The handbook's tips have the full
// addendum, without the tip shortening k that the calculation applies.
TEST(InternalInterference, PublishedPairsOfSmallToothDifference) {
  struct Row {
    int z1;
    double x2_hb, alfa_w_deg, a, eps;
    bool accepted;  // the entry refuses working pressure angles beyond its field, the geometry is computed
  } rows[] = {
      {47, 0.40, 37.4155, 1.775, 1.726, false}, {46, 0.30, 32.4521, 2.227, 1.835, false},
      {45, 0.20, 28.2019, 2.666, 1.933, false}, {44, 0.11, 24.5356, 3.099, 2.014, true},
      {43, 0.06, 22.3755, 3.557, 2.053, true},  {42, 0.01, 20.3854, 4.010, 2.088, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.z1);
    // DIN 3960's signs: the ring's shift is the negative of the handbook's.
    GearSet g = testing::Basic({.kind = -1, .z1 = r.z1, .z2 = 50, .sum_x = -r.x2_hb, .mn = 1});
    ASSERT_EQ(g.ErrStage, r.accepted ? 0 : 4);
    g.x[1] = 0, g.x[2] = -r.x2_hb;
    g.da[1] = g.d[1] + 2;
    g.da[2] = g.d[2] + 2 * (1 - r.x2_hb);
    ASSERT_TRUE(ComputeTransverseContactRatio(g).ok());
    EXPECT_NEAR(Deg(g.alfa_wt), r.alfa_w_deg, 1e-4);
    EXPECT_NEAR(-g.a, r.a, 5e-4);
    EXPECT_NEAR(g.eps_alf, r.eps, 5e-4);
    const MeshChecks m = CheckMesh(g, InvoluteToTheBase(g), {});
    EXPECT_GT(m.interference_involute, 0);
    EXPECT_GE(m.interference_trochoid, 0);
    EXPECT_LT(m.assembly_radial, 0);
    EXPECT_FALSE(Warned(m, "involute_interference", 2) || Warned(m, "trochoid_interference", 2));
    EXPECT_TRUE(Warned(m, "radial_assembly", 0));
  }
  // Unshifted, a difference of 8 teeth fouls, 10 runs clean (the handbook:
  // clean from a difference of 10 on).
  for (const auto& [z1, fouls] : {std::pair{42, true}, std::pair{40, false}}) {
    std::string error;
    const GearSet g = testing::ComputedPair(
        {"unshifted", {.kind = -1, .z1 = z1, .z2 = 50, .sum_x = 0, .mn = 1}, Choices(1, 0, '1', '1')}, error);
    ASSERT_EQ(error, "");
    const MeshChecks m = CheckMesh(g, InvoluteToTheBase(g), {});
    EXPECT_EQ(m.interference_trochoid < 0, fouls) << z1;
    EXPECT_EQ(Warned(m, "trochoid_interference", 2), fouls) << z1;
  }
}

// The split for equal specific sliding makes the sliding at both roots (the
// ends of the path of contact) equal; the line diagrams do not.
TEST(SpecificSliding, EqualAtBothRootsUnderTheEqualSlidingSplit) {
  const PairCase cases[] = {
      {"external 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')},
      {"external 24/87", {.z1 = 24, .z2 = 87, .sum_x = 0.3, .mn = 4}, Choices(3, 0, '1', '1')},
      {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')},
      {"external 24/87, way 5", {.z1 = 24, .z2 = 87, .sum_x = 0.3, .mn = 4}, Choices(5, 0, '1', '1')},
  };
  for (const PairCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    std::string error;
    const GearSet g = testing::ComputedPair(pc, error);
    ASSERT_EQ(error, "");
    const MeshChecks m = CheckMesh(g, InvoluteToTheBase(g), {});
    EXPECT_LT(m.zeta_root[1], 0);
    EXPECT_GT(m.zeta_tip[1], 0);
    if (pc.choices.way == 3)
      EXPECT_NEAR(m.zeta_root[1], m.zeta_root[2], 1e-9);
    else
      EXPECT_GT(std::fabs(m.zeta_root[1] - m.zeta_root[2]), 0.5);
    // At either end the wheel's root sliding and the mate's tip sliding
    // belong together: (1 - zeta_root) (1 - zeta_tip of the mate) = 1.
    EXPECT_NEAR((1 - m.zeta_root[1]) * (1 - m.zeta_tip[2]), 1, 1e-12);
    EXPECT_NEAR((1 - m.zeta_root[2]) * (1 - m.zeta_tip[1]), 1, 1e-12);
  }
}

// Findings the result pages do not note, each under its key and wheel; the
// computed pair itself has none.
TEST(MeshWarnings, EachFindingUnderItsKey) {
  std::string error;
  const GearSet base =
      testing::ComputedPair({"external 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')}, error);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(CheckMesh(base, InvoluteToTheBase(base), {}).warnings.empty());
  struct Case {
    const char* key;
    int wheel;
    void (*change)(GearSet&);
  } cases[] = {
      // 113 of 4800 mutated cases ran with 0.99 < eps_alf < 1.
      {"eps_alf_below_1", 0, [](GearSet& g) { g.eps_alf = 0.995; }},
      // x2 = -2.29 on z2 = 295 gives a negative thickness and a tip circle
      // inside the reference circle.
      {"sn_not_positive", 2, [](GearSet& g) { g.sn[2] = -3.13; }},
      {"tip_below_reference", 2, [](GearSet& g) { g.da[2] = g.d[2] - 0.1; }},
      {"san_limit_low", 1, [](GearSet& g) { g.Tsn[1] = 1500; }},
      {"backlash_negative", 0, [](GearSet& g) { g.Asne[1] = g.Asne[2] = -100; }},
      // No upper allowance on either wheel: no play, whatever the noise.
      {"backlash_zero", 0, [](GearSet& g) { g.Asne[1] = g.Asne[2] = 0; }},
      {"tip_clearance_negative", 1, [](GearSet& g) { g.df[2] += 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    GearSet g = base;
    c.change(g);
    const MeshChecks m = CheckMesh(g, InvoluteToTheBase(g), {});
    EXPECT_TRUE(Warned(m, c.key, c.wheel));
    for (const ResultWarning& w : m.warnings) EXPECT_FALSE(w.text.empty());
  }
  // The usable involute of wheel 2 ending 5 um above where the mating tip
  // begins its contact.
  UsableInvolute u = InvoluteToTheBase(base);
  u.dFf[2] = CheckMesh(base, u, {}).dNf[2] + 0.01;
  const MeshChecks m = CheckMesh(base, u, {});
  EXPECT_TRUE(Warned(m, "active_below_form", 2));
  EXPECT_FALSE(Warned(m, "active_below_form", 1));
  EXPECT_LT(m.eps_alf_usable, base.eps_alf);
}

}  // namespace
}  // namespace kx
