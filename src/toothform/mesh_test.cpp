// The pair in mesh: at the working centre distance with the nominal
// thickness the drawn wheels touch on the line of action without
// penetrating and without backlash (the centre distance of the calculation
// has none), and the contact path ends on the tip circles.
#include "toothform/mesh.h"

#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"
#include "support/computed_pairs.h"
#include "toothform/cut_data.h"
#include "toothform/outline.h"
#include "toothform/test_geometry.h"

namespace kx {
namespace {

using testing::Choices;
using testing::PairCase;

constexpr double kTol = 1e-4;

const PairCase kMeshPairs[] = {
    {"spur 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')},
    {"helical 17/53 20 deg, given centre distance",
     {.z1 = 17, .z2 = 53, .a = 76, .beta = 20, .mn = 2, .b = 25},
     Choices(4, 0, '2', '2')},
    {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')},
};

struct Drawn {
  Polyline wheel[2];
  bool internal[2];
};

// Largest depth by which points of wheel `from` near the pitch point lie in
// the material of the other wheel, wheel `from` turned by `extra` about its centre.
double Penetration(const Drawn& d, const Mesh& m, int from, double extra) {
  const int other = 1 - from;
  double depth = 0;
  for (Vec2 q0 : d.wheel[from]) {
    const Vec2 q = m.centre[from] + Rotated(q0 - m.centre[from], extra);
    if ((q - m.pitch_point).Norm() > 12) continue;
    const bool in_material = testing::Inside(d.wheel[other], q) != d.internal[other];
    if (in_material) depth = std::max(depth, testing::DistanceToClosed(d.wheel[other], q));
  }
  return depth;
}

TEST(ToothFormMesh, WheelsTouchWithoutPenetrationOrBacklash) {
  for (const PairCase& pc : kMeshPairs) {
    SCOPED_TRACE(pc.name);
    std::string error;
    const GearSet g = testing::ComputedPair(pc, error);
    ASSERT_EQ(error, "");
    std::optional<ToothForm> form[2];
    Drawn d;
    for (int w = 0; w < 2; ++w) {
      const auto cut = CutFor(g, w + 1, Thickness::kNominal);
      ASSERT_TRUE(cut.ok()) << cut.reason();
      OrReason<ToothForm> made = ToothForm::Make(*cut);
      ASSERT_TRUE(made.ok()) << made.reason();
      form[w] = *std::move(made);
      d.internal[w] = cut->internal;
    }
    const auto mesh = MeshPair(g, *form[0], *form[1]);
    ASSERT_TRUE(mesh.ok()) << mesh.reason();
    for (int w = 0; w < 2; ++w)
      for (Vec2 p : *WheelOutline(*form[w], kTol)) d.wheel[w].push_back(Place(*mesh, w, p));

    // Both flanks pass through the pitch point, which lies on the centre line.
    for (int w = 0; w < 2; ++w) EXPECT_LT(testing::DistanceToClosed(d.wheel[w], mesh->pitch_point), kTol);
    EXPECT_NEAR(mesh->pitch_point.x, g.dw[1] / 2, 1e-12);
    EXPECT_LT(Penetration(d, *mesh, 1, 0), 2 * kTol);
    EXPECT_LT(Penetration(d, *mesh, 0, 0), 2 * kTol);
    // Turned by 3 um on its pitch circle either way, wheel 2 runs into
    // wheel 1: no backlash on either flank.
    const double turn = 0.003 / mesh->rw[1];
    EXPECT_GT(Penetration(d, *mesh, 1, turn), 1e-3);
    EXPECT_GT(Penetration(d, *mesh, 1, -turn), 1e-3);

    // The line of action touches both base circles and passes through P at
    // the working pressure angle; the contact path ends on the tip circles.
    EXPECT_NEAR(mesh->base_touch[0].Norm(), std::fabs(g.db[1]) / 2, 1e-9);
    EXPECT_NEAR((mesh->base_touch[1] - mesh->centre[1]).Norm(), std::fabs(g.db[2]) / 2, 1e-9);
    EXPECT_NEAR((mesh->path_end - mesh->centre[0]).Norm(), g.da[1] / 2, 1e-9);
    EXPECT_NEAR((mesh->path_start - mesh->centre[1]).Norm(), std::fabs(g.da[2]) / 2, 1e-9);
    // The contact path is eps_alf base pitches long.
    const double pbt = kPi * g.mt * std::cos(g.alfa_t);
    EXPECT_NEAR((mesh->path_start - mesh->path_end).Norm() / pbt, g.eps_alf, 1e-9);
  }
}

// At the DIN 3967 limits of the thickness the pair has backlash: each
// wheel's allowance (transverse, at the working pitch circle) opens the gap;
// at the nominal thickness there is none.
TEST(ToothFormMesh, BacklashOfTheThicknessLimits) {
  for (const PairCase& pc : kMeshPairs) {
    SCOPED_TRACE(pc.name);
    std::string error;
    const GearSet g = testing::ComputedPair(pc, error);
    ASSERT_EQ(error, "");
    for (Thickness t : {Thickness::kNominal, Thickness::kMax, Thickness::kMin}) {
      std::optional<ToothForm> form[2];
      double expected = 0;
      for (int w = 0; w < 2; ++w) {
        const auto cut = CutFor(g, w + 1, t);
        ASSERT_TRUE(cut.ok()) << cut.reason();
        OrReason<ToothForm> made = ToothForm::Make(*cut);
        ASSERT_TRUE(made.ok()) << made.reason();
        form[w] = *std::move(made);
        const double as = t == Thickness::kNominal ? 0 : g.Asne[w + 1] + (t == Thickness::kMin ? g.Tsn[w + 1] : 0);
        expected += as / 1000 / std::cos(g.beta) * g.dw[w + 1] / g.d[w + 1];
      }
      const auto mesh = MeshPair(g, *form[0], *form[1]);
      ASSERT_TRUE(mesh.ok()) << mesh.reason();
      EXPECT_NEAR(mesh->backlash, expected, 1e-6 + 0.01 * expected) << "thickness " << int(t);
    }
  }
}

}  // namespace
}  // namespace kx
