// The pair drawing marks where the mating tip circle reaches below a
// wheel's usable involute, and says so in the title block.
#include "drawing/scene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "support/computed_pairs.h"
#include "toothform/cut_data.h"
#include "toothform/tooth_form.h"
#include "toothform/usable_involute.h"

namespace kx {
namespace {

using testing::Choices;

TEST(DrawingScene, MarksTheMatingTipBelowTheUsableInvolute) {
  struct Case {
    testing::PairCase pair;
    bool short_involute;
  } cases[] = {
      {{"undercut pinion 14/40", {.z1 = 14, .z2 = 40, .sum_x = -0.5}, Choices(5, 0, '1', '1')}, true},
      {{"spur 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')}, false},
      {{"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair.name);
    std::string error;
    const GearSet g = testing::ComputedPair(c.pair, error);
    ASSERT_EQ(error, "");
    const auto s = PairScene(g, Thickness::kNominal, 0.01, false);
    ASSERT_TRUE(s.ok()) << s.reason();
    const auto form = std::find_if(s->circles.begin(), s->circles.end(),
                                   [](const SceneCircle& k) { return k.kind == LineKind::kForm; });
    const bool said = std::any_of(s->title.begin(), s->title.end(), [](const std::string& line) {
      return line.find("reicht unter die nutzbare Evolvente von Rad 1") != std::string::npos;
    });
    EXPECT_EQ(form != s->circles.end(), c.short_involute);
    EXPECT_EQ(said, c.short_involute);
    EXPECT_TRUE(std::any_of(s->title.begin(), s->title.end(), [](const std::string& line) {
      return line.find("Flankenspiel beim Nennachsabstand jt = ") == 0;
    }));
    EXPECT_EQ(s->marks.size(), c.short_involute ? 4u : 3u);  // A, C, E and F1
    if (!c.short_involute) continue;
    const auto u = UsableInvoluteOf(g);
    ASSERT_TRUE(u.ok()) << u.reason();
    EXPECT_NEAR(form->radius, u->dFf[1] / 2, 1e-9);
    EXPECT_NEAR(form->centre.Norm(), 0, 1e-12);
    // F1: where the line of action leaves the pinion's involute.
    EXPECT_EQ(s->marks.back().name, "F1");
    EXPECT_NEAR(s->marks.back().at.Norm(), form->radius, 1e-9);
  }
}

// The drawn ring with its cutter: every outline point beyond the form
// circle lies on the generation of that cutter's tip round, and the form
// circle is where the generation's involute begins.
TEST(DrawingScene, RingWithItsCutterHasTheGeneratedFillet) {
  std::string error;
  const GearSet g = testing::ComputedPair(
      {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')}, error);
  ASSERT_EQ(error, "");
  for (const RingCutter& k : {RingCutter{25, 0, 0.25}, RingCutter{17, 0.3, 0.1}}) {
    SCOPED_TRACE(k.z0);
    const auto u = UsableInvoluteOf(g, Thickness::kNominal, &k);
    ASSERT_TRUE(u.ok()) << u.reason();
    const OrReason<CutData> cut = CutFor(g, 2, Thickness::kNominal);
    const OrReason<ToothForm> form = ToothForm::Make(*cut, &k);
    ASSERT_TRUE(form.ok()) << form.reason();
    EXPECT_NEAR(FormCircleOf(*form, true), u->dFf[2], 1e-9);

    // The generated points of the round in polar form (mm), densely.
    const OrReason<CutterFrame> f = RingCutterFrameOf(*cut, k);
    const auto sweep = FilletSweepOf(*f);
    ASSERT_TRUE(sweep);
    const double mt = g.mn;  // spur
    std::vector<Vec2> generated;
    for (int n = 0; n <= 20000; ++n) {
      Vec2 q;
      GeneratedPoint(*f, sweep->phi_b + sweep->s * sweep->t_end * n / 20000, q);
      generated.push_back({std::fabs(q.x) * mt, q.y * mt});
    }
    // A drawn point lies within half the largest gap of the samples.
    double gap = 0;
    for (size_t n = 1; n < generated.size(); ++n) gap = std::max(gap, (generated[n] - generated[n - 1]).Norm());
    const auto s = WheelScene(g, 2, Thickness::kNominal, 1e-4, true, &k);
    ASSERT_TRUE(s.ok()) << s.reason();
    const double pitch = 2 * kPi / 60, r_form = -u->dFf[2] / 2;
    int on_fillet = 0;
    for (Vec2 p : s->outlines[0]) {
      const double r = p.Norm();
      if (r < r_form + 1e-6) continue;
      // Folded into the nearest tooth space (at a multiple of the pitch, or
      // half a pitch off), mirrored onto its right half.
      double nearest = 1e300;
      for (double offset : {0.0, 0.5}) {
        const double th = PolarAngle(p) / pitch - offset;
        const double folded = std::fabs(th - std::round(th)) * pitch;
        const Vec2 q{r * std::sin(folded), r * std::cos(folded)};
        for (Vec2 e : generated) nearest = std::min(nearest, (q - e).Norm());
      }
      EXPECT_LT(nearest, gap / 2 + 1e-9) << p.x << " " << p.y;
      ++on_fillet;
    }
    EXPECT_GT(on_fillet, 60 * 4);
  }
}

}  // namespace
}  // namespace kx
