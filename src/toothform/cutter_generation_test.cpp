#include "toothform/cutter_generation.h"

#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"

namespace kx {
namespace {

// A ring of Z teeth with shift x2, cut by a cutter z0, x0 with tip radius
// rho (in units of mn, alfa_n 20°) to the root of the ISO rack's dedendum.
struct RingCut {
  double Z, x2, z0, x0, rho;
};

std::optional<CutterFrame> FrameFor(const RingCut& c) {
  PinionCutter in;
  in.Z = c.Z, in.x2 = c.x2, in.alfa_n = Rad(20), in.z0 = c.z0, in.x0 = c.x0, in.rho_a0 = c.rho;
  in.dfn = c.Z + 2 * (1.25 - c.x2);
  return CutterFrameOf(in);
}

TEST(CutterGeneration, RingFilletIsTheEnvelopeOfTheCuttersTipRound) {
  const RingCut cases[] = {{100, 0, 25, 0, 0.25}, {60, 0.3, 17, 0.1, 0.3}, {80, -0.2, 30, 0, 0.2}};
  for (const RingCut& c : cases) {
    const std::optional<CutterFrame> f = FrameFor(c);
    ASSERT_TRUE(f) << c.Z;
    // The round's centre in the ring's frame at ring turn phi, by the motion
    // written out: the cutter turns by phi Z / z0 about (0, a0).
    auto centre = [&](double phi) {
      const double psi = phi * c.Z / c.z0;
      const double ux = f->rc * std::sin(f->gamma_c), uy = f->rc * std::cos(f->gamma_c);
      const double X = ux * std::cos(psi) - uy * std::sin(psi), Y = f->a0 + ux * std::sin(psi) + uy * std::cos(psi);
      return Vec2{X * std::cos(-phi) - Y * std::sin(-phi), X * std::sin(-phi) + Y * std::cos(-phi)};
    };
    const double phi_b = BottomTurn(*f);
    int checked = 0;
    for (double t = -0.2; t <= 0.2; t += 0.004) {
      Vec2 q;
      if (!GeneratedPoint(*f, phi_b + t, q)) continue;
      // Brute force: no position of the round may reach beyond the point,
      // and the round at its own turn touches it.
      double nearest = 1e300;
      for (double s = -0.4; s <= 0.4; s += 2e-5) nearest = std::min(nearest, (q - centre(phi_b + s)).Norm());
      EXPECT_NEAR(nearest, c.rho, 2e-6) << c.Z << " t=" << t;
      ++checked;
    }
    EXPECT_GT(checked, 5);
    // The 60° point lies on the fillet, its chord across a ring tooth of
    // the module's order, and the generated fillet is wider than the round.
    const std::optional<FilletPoint> p = FilletPointAt(*f, kPi / 3);
    ASSERT_TRUE(p) << c.Z;
    EXPECT_NEAR(p->d, 2 * p->q.Norm(), 1e-12);
    EXPECT_GT(p->s, 1.5);
    EXPECT_LT(p->s, 3.5);
    EXPECT_GT(p->rho, c.rho);
  }
}

TEST(CutterGeneration, InvoluteStartsWhereTheRoundStopsCutting) {
  const RingCut cases[] = {
      {100, 0, 25, 0, 0.25}, {60, 0.3, 17, 0.1, 0.3}, {80, -0.2, 30, 0, 0.2}, {45, 0.5, 20, -0.2, 0.05}};
  for (const RingCut& c : cases) {
    const std::optional<CutterFrame> f = FrameFor(c);
    ASSERT_TRUE(f) << c.Z;
    // From the bottom of the space to the turn where the round's active
    // arc ends, on the side where it cuts: the generated point there.
    const double phi_b = BottomTurn(*f);
    Vec2 q;
    const double s = GeneratedPoint(*f, phi_b + 1e-6, q) ? 1 : -1;
    double lo = 0, hi = 0.01;
    while (GeneratedPoint(*f, phi_b + s * hi, q)) lo = hi, hi *= 2;
    for (int k = 0; k < 60; ++k) {
      const double mid = (lo + hi) / 2;
      (GeneratedPoint(*f, phi_b + s * mid, q) ? lo : hi) = mid;
    }
    GeneratedPoint(*f, phi_b + s * lo, q);
    EXPECT_NEAR(q.Norm(), InvoluteStartRadius(*f), 1e-9) << c.Z;
    // Beyond it the cutter's flank generates the ring's involute: the
    // point lies outside the ring's base circle.
    EXPECT_GT(q.Norm(), c.Z * std::cos(Rad(20)) / 2) << c.Z;
  }
}

TEST(CutterGeneration, RefusesACutterThatCannotCutTheRing) {
  PinionCutter in;
  in.Z = 60, in.alfa_n = Rad(20), in.z0 = 20, in.rho_a0 = 0.25, in.dfn = 62.5;
  EXPECT_TRUE(CutterFrameOf(in));
  PinionCutter big = in;
  big.z0 = 59.5;  // not one tooth fewer than the ring
  EXPECT_FALSE(CutterFrameOf(big));
  PinionCutter few = in;
  few.z0 = kCutterTeethMin - 1;
  EXPECT_FALSE(CutterFrameOf(few));
  PinionCutter low = in;
  low.ra0 = 1;  // the round's centre inside the cutter's base circle
  EXPECT_FALSE(CutterFrameOf(low));
}

}  // namespace
}  // namespace kx
