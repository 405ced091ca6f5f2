// The outline as a manufacturing contour: within its chord tolerance of the
// exact form, with few points, closed and free of self-intersections.
#include "toothform/tooth_form.h"

#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"
#include "toothform/outline.h"
#include "toothform/test_geometry.h"

namespace kx {
namespace {

using testing::DistanceToClosed;
using testing::SegmentsCross;

struct FormCase {
  const char* name;
  CutData cut;
};

// Cuts written out by hand: reference radius r = z*mn/(2 cos beta), tip
// and root one module and 1.25 modules from the datum line, shifted by x.
CutData External(int z, double x, double beta_deg, double ha0_mn = 1.25) {
  CutData c;
  c.z = z;
  c.mn = 2;
  c.alfa_n = Rad(20);
  c.beta = Rad(beta_deg);
  c.xe = x;
  c.ha0 = ha0_mn * c.mn;
  c.rho = 0.2 * c.mn;
  c.ra = z * c.mn / std::cos(c.beta) / 2 + c.mn * (1 + x);
  return c;
}
CutData Ring(int z, double x) {
  CutData c = External(z, x, 0);
  c.internal = true;
  const double r = z * c.mn / 2;
  c.ra = r - c.mn * (1 + x);
  c.rf = r + c.mn * (1.25 - x);
  return c;
}

const FormCase kForms[] = {
    {"undercut z 9", External(9, 0, 0)},
    {"spur z 20", External(20, 0.3, 0)},
    {"helical z 31, 25 deg", External(31, -0.2, 25)},
    {"pointed tip z 12", External(12, 1.2, 0)},
    {"ring z 60", Ring(60, 0)},
};

TEST(ToothFormOutline, ChordsStayWithinToleranceOfTheExactForm) {
  for (const FormCase& fc : kForms) {
    const auto form = ToothForm::Make(fc.cut);
    ASSERT_TRUE(form.ok()) << fc.name << ": " << form.reason();
    size_t last_count = 0;
    for (double tol : {0.02, 0.002, 0.0002}) {
      SCOPED_TRACE(std::string(fc.name) + ", tolerance " + std::to_string(tol));
      Polyline half = form->HalfSpace(tol);
      double worst = 0;
      for (const FormPiece& p : form->pieces()) {
        for (int k = 0; k <= 400; ++k) {
          const Vec2 q = p.at(p.t0 + (p.t1 - p.t0) * k / 400);
          double best = 1e300;
          for (size_t j = 0; j + 1 < half.size(); ++j)
            best = std::min(best, testing::DistanceToSegment(q, half[j], half[j + 1]));
          worst = std::max(worst, best);
        }
      }
      EXPECT_LE(worst, tol * 1.0001);
      // Halving the deviation of a chord takes about 1.4 times the points;
      // a tenth of the tolerance, about three times.
      if (last_count) {
        EXPECT_GT(half.size(), last_count);
        EXPECT_LT(half.size(), 5 * last_count);
      }
      last_count = half.size();
    }
  }
}

TEST(ToothFormOutline, ClosedAndFreeOfCrossings) {
  for (const FormCase& fc : kForms) {
    SCOPED_TRACE(fc.name);
    const auto form = ToothForm::Make(fc.cut);
    ASSERT_TRUE(form.ok()) << form.reason();
    const OrReason<Polyline> outline = WheelOutline(*form, kDefaultTolerance);
    ASSERT_TRUE(outline.ok()) << outline.reason();
    const Polyline& o = *outline;
    ASSERT_GT(o.size(), 3u);
    // The join from the last point to the first is an ordinary short chord.
    EXPECT_LT((o.back() - o.front()).Norm(), 2 * (o[1] - o[0]).Norm() + 0.2);
    for (size_t k = 0; k + 1 < o.size(); ++k) EXPECT_GT((o[k + 1] - o[k]).Norm(), 1e-9);
    const size_t n = o.size();
    int crossings = 0;
    for (size_t a = 0; a < n; ++a)
      for (size_t b = a + 2; b < n; ++b)
        if (!(a == 0 && b == n - 1) && SegmentsCross(o[a], o[a + 1], o[b], o[(b + 1) % n])) ++crossings;
    EXPECT_EQ(crossings, 0);
  }
}

// The bound of a drawing's work, known from one pitch: the largest ring at
// a fine tolerance is refused with the advice, at a coarse one drawn.
TEST(ToothFormOutline, OutlineBeyondThePointBoundIsRefused) {
  const auto form = ToothForm::Make(Ring(32767, 0));
  ASSERT_TRUE(form.ok()) << form.reason();
  const OrReason<Polyline> fine = WheelOutline(*form, 1e-4);
  ASSERT_FALSE(fine.ok());
  EXPECT_EQ(fine.reason(),
            "Die Kontur hätte bei der Sehnentoleranz 0.0001 mm mehr als 2000000 Punkte; eine größere Sehnentoleranz "
            "wählen");
  const OrReason<Polyline> coarse = WheelOutline(*form, 0.1);
  ASSERT_TRUE(coarse.ok()) << coarse.reason();
  EXPECT_LE(coarse->size(), kMaxOutlinePoints);
  EXPECT_EQ(coarse->size() % 32767, 0u);
}

TEST(ToothFormOutline, UndercutAndPointedTipAreRecognised) {
  // z = 9 at x = 0 lies far below the undercut limit (about 0.59 for
  // profile II); z = 20 at x = 0.3 above it (about -0.05).
  EXPECT_TRUE(ToothForm::Make(External(9, 0, 0))->undercut());
  EXPECT_FALSE(ToothForm::Make(External(20, 0.3, 0))->undercut());
  // z = 12 with x = 1.2: the flanks meet below the tip circle, so the drawn
  // tooth ends in a point on its middle line.
  const auto pointed = ToothForm::Make(External(12, 1.2, 0));
  ASSERT_TRUE(pointed.ok()) << pointed.reason();
  EXPECT_TRUE(pointed->pointed());
  const Polyline half = pointed->HalfSpace(0.001);
  EXPECT_NEAR(PolarAngle(half.back()), kPi / 12, 1e-12);
  EXPECT_LT(half.back().Norm(), pointed->tip_radius());
}

TEST(ToothFormOutline, RingFilletTouchesRootCircleAndFlank) {
  const CutData c = Ring(60, 0);
  const auto form = ToothForm::Make(c);
  ASSERT_TRUE(form.ok()) << form.reason();
  ASSERT_EQ(form->pieces().size(), 3u);  // root arc, fillet, flank
  const FormPiece& fillet = form->pieces()[1];
  // Every fillet point is rho from one centre; the centre rho inside the
  // root circle; the flank starts on the fillet.
  const Vec2 a = fillet.at(fillet.t0), m = fillet.at(0.5 * (fillet.t0 + fillet.t1)), b = fillet.at(fillet.t1);
  EXPECT_NEAR(a.Norm(), c.rf, 1e-9);
  const FormPiece& flank = form->pieces()[2];
  EXPECT_NEAR((flank.at(flank.t0) - b).Norm(), 0, 1e-9);
  // Circle through a, m, b.
  const double ax = a.x, ay = a.y, bx = m.x, by = m.y, cx = b.x, cy = b.y;
  const double dd = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const Vec2 centre{
      ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / dd,
      ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / dd};
  EXPECT_NEAR((a - centre).Norm(), c.rho, 1e-9);
  EXPECT_NEAR(centre.Norm(), c.rf - c.rho, 1e-9);
  // Tangent to the flank: the flank keeps the distance rho from the centre
  // at its first point and does not come closer after it.
  double closest = 1e300;
  for (int k = 0; k <= 200; ++k)
    closest = std::min(closest, (flank.at(flank.t0 + (flank.t1 - flank.t0) * k / 200) - centre).Norm());
  EXPECT_NEAR(closest, c.rho, 1e-9);
}

}  // namespace
}  // namespace kx
