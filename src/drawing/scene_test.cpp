// The pair drawing marks where the mating tip circle reaches below a
// wheel's usable involute, and says so in the title block.
#include "drawing/scene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "support/computed_pairs.h"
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

}  // namespace
}  // namespace kx
