// The checks of the pair against the drawn wheels: the form circle is where
// the drawn outline leaves the involute, the backlash is the turn that closes
// the drawn pair in mesh, and an internal pair that interferes is told from
// one that runs clean.
#include "toothform/usable_involute.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

#include "gear/numeric.h"
#include "gear/reference_profile.h"
#include "support/computed_pairs.h"
#include "toothform/cut_data.h"
#include "toothform/mesh.h"
#include "toothform/outline.h"
#include "toothform/tool_cut.h"

namespace kx {
namespace {

using testing::Choices;
using testing::PairCase;

constexpr double kAgree = 1e-3;  // 1 um
constexpr double kDrawn = 2e-5;  // chord tolerance of the drawn pair in mesh, mm

bool Warned(const MeshChecks& m, const std::string& key, int wheel) {
  return std::any_of(m.warnings.begin(), m.warnings.end(),
                     [&](const ResultWarning& w) { return w.key == key && w.wheel == wheel; });
}

const PairCase kSpur = {"spur 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')};
// x1 = -0.235 against xmin = 0.217: undercut; its tip-circle contact ratio
// is 1.76.
const PairCase kUndercut = {"undercut pinion 14/40", {.z1 = 14, .z2 = 40, .sum_x = -0.5}, Choices(5, 0, '1', '1')};
const PairCase kHelical = {
    "helical 17/53", {.z1 = 17, .z2 = 53, .a = 76, .beta = 20, .mn = 2, .b = 25}, Choices(4, 0, '2', '2')};
const PairCase kInternal = {
    "internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')};
// Six teeth apart without profile shift: the pinion's tips foul the ring's.
const PairCase kCloseInternal = {
    "internal 50/-56", {.kind = -1, .z1 = 50, .z2 = 56, .sum_x = 0}, Choices(1, 0, '1', '1')};

struct Formed {
  GearSet g;
  std::optional<ToothForm> form[2];
  bool ring[2] = {false, false};
};

Formed Form(const PairCase& pc, Thickness t = Thickness::kNominal) {
  Formed f;
  std::string error;
  f.g = testing::ComputedPair(pc, error);
  EXPECT_EQ(error, "");
  for (int w = 0; w < 2; ++w) {
    const auto cut = CutFor(f.g, w + 1, t);
    EXPECT_TRUE(cut.ok()) << cut.reason();
    if (!cut.ok()) continue;
    OrReason<ToothForm> form = ToothForm::Make(*cut);
    EXPECT_TRUE(form.ok()) << form.reason();
    if (form.ok()) f.form[w] = *std::move(form);
    f.ring[w] = cut->internal;
  }
  return f;
}

// The radius from which on, up to the tip, every point of the drawn half
// space lies on the involute of the base circle through the flank.
double DrawnInvoluteFrom(const ToothForm& f) {
  const Polyline pts = f.HalfSpace(1e-4);
  auto on_involute = [&](Vec2 p) {
    const double r = p.Norm();
    return r >= f.base_radius() && std::fabs(PolarAngle(p) - f.FlankAngle(r)) * r < 1e-9;
  };
  std::size_t k = pts.size();
  while (k > 0 && on_involute(pts[k - 1])) --k;
  return k < pts.size() ? pts[k].Norm() : NAN;
}

TEST(UsableInvolute, FormCircleIsWhereTheDrawnFlankLeavesTheInvolute) {
  for (const PairCase* pc : {&kSpur, &kUndercut, &kHelical, &kInternal}) {
    SCOPED_TRACE(pc->name);
    const Formed f = Form(*pc);
    const auto u = UsableInvoluteOf(f.g);
    ASSERT_TRUE(u.ok()) << u.reason();
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      const ToothForm& form = *f.form[i - 1];
      EXPECT_NEAR(std::fabs(u->dFf[i]), 2 * DrawnInvoluteFrom(form), kAgree);
      // DIN 3960 for a wheel without undercut: where the straight flank of
      // the rack ends, ha0 - rho (1 - sin alfa_n) above its datum line.
      if (!f.ring[i - 1] && !form.undercut()) {
        const double rho = form.cut().rho;
        const double h = f.g.ha0[i] - rho * (1 - std::sin(f.g.alfa_n)) - f.g.x[i] * f.g.mn;
        const double roll = f.g.d[i] / 2 * std::sin(f.g.alfa_t) - h / std::sin(f.g.alfa_t);
        ASSERT_GT(roll, 0);
        EXPECT_NEAR(u->dFf[i], 2 * std::hypot(f.g.db[i] / 2, roll), kAgree);
      }
    }
  }
  EXPECT_TRUE(Form(kUndercut).form[0]->undercut());

  // The thinnest cut goes deeper: the undercut grows, and dFf_min is where
  // the drawn flank of that cut leaves its involute.
  const Formed thin = Form(kUndercut, Thickness::kMin);
  const auto m = CheckPair(thin.g, {});
  ASSERT_TRUE(m.ok()) << m.reason();
  EXPECT_NEAR(m->dFf_min[1], 2 * DrawnInvoluteFrom(*thin.form[0]), kAgree);
  EXPECT_GT(m->dFf_min[1], m->dFf[1] + 0.01);
  EXPECT_LT(m->eps_alf_usable_min, m->eps_alf_usable);
}

// The extent of the involute without the form agrees with the form's own,
// failures and their reasons included, over cuts with and without undercut,
// pointed tips, the long addendum of pre-cutting, helical sections and rings.
TEST(UsableInvolute, ExtentWithoutTheFormIsTheFormsOwn) {
  int undercut = 0, pointed = 0, failed = 0;
  for (const bool ring : {false, true})
    for (const int z : {6, 9, 12, 14, 17, 25, 60, 150})
      for (const double xe : {-0.8, -0.4, -0.1, 0.0, 0.3, 0.7, 1.2})
        for (const double beta : {0.0, 25.0})
          for (const double ha0 : {1.0, 1.25, 1.6})
            for (const double alfa_n : {15.0, 20.0, 25.0}) {
              if (ring && z < 25) continue;
              CutData c;
              c.internal = ring;
              c.z = z;
              c.mn = 3;
              c.alfa_n = Rad(alfa_n);
              c.beta = Rad(beta);
              c.xe = xe;
              c.ha0 = ha0 * c.mn;
              const double r = z * c.mn / std::cos(c.beta) / 2;
              c.ra = ring ? r - (1 - xe) * c.mn : r + (1 + xe) * c.mn;
              c.rf = ring ? r + (1.25 + xe) * c.mn : 0;
              c.rho = kToolTipRadius * c.mn;
              SCOPED_TRACE(::testing::Message() << (ring ? "ring" : "wheel") << " z " << z << " xe " << xe << " beta "
                                                << beta << " ha0 " << ha0 << " alfa_n " << alfa_n);
              const auto form = ToothForm::Make(c);
              const auto e = InvoluteExtentOf(c);
              ASSERT_EQ(form.ok(), e.ok()) << (form.ok() ? e.reason() : form.reason());
              if (!form.ok()) {
                EXPECT_EQ(e.reason(), form.reason());
                ++failed;
                continue;
              }
              undercut += form->undercut();
              pointed += form->pointed();
              EXPECT_NEAR(e->from, form->involute_from(), 1e-9);
              EXPECT_NEAR(e->to, form->involute_to(), 1e-9);
            }
  // The grid reaches every kind of form.
  EXPECT_GT(undercut, 0);
  EXPECT_GT(pointed, 0);
  EXPECT_GT(failed, 0);
}

// The smallest turn of wheel 1 about its centre in the sense given that
// makes a point of one drawn wheel near the pitch point meet the other's
// outline.
double TurnToContact(const Polyline (&w)[2], Vec2 pitch, double reach, double sense) {
  double best = std::numeric_limits<double>::max();
  auto near = [&](Vec2 p) { return (p - pitch).Norm() < reach; };
  Polyline points[2];
  std::vector<std::pair<Vec2, Vec2>> chords[2];
  for (int v = 0; v < 2; ++v)
    for (std::size_t k = 0; k < w[v].size(); ++k) {
      const Vec2 a = w[v][k], b = w[v][(k + 1) % w[v].size()];
      if (near(a)) points[v].push_back(a);
      if (near(a) && near(b)) chords[v].push_back({a, b});
    }
  for (int from = 0; from < 2; ++from) {
    for (Vec2 q : points[from]) {
      const double r = q.Norm();
      for (const auto& [a, b] : chords[1 - from]) {
        // Where the circle of q about wheel 1's centre crosses the chord.
        const Vec2 d = b - a;
        const double A = d.Dot(d), B = 2 * a.Dot(d), C = a.Dot(a) - r * r;
        const double disc = B * B - 4 * A * C;
        if (disc < 0) continue;
        for (double t : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)}) {
          if (t < 0 || t > 1) continue;
          const Vec2 c = a + d * t;
          // Wheel 1 turned by phi (counter-clockwise in drawing coordinates).
          double phi = std::atan2(q.Cross(c), q.Dot(c));
          if (from == 1) phi = -phi;
          // Crossings within the chord tolerance of the drawing are the
          // touching flanks themselves.
          if (phi * sense * r > kDrawn * 2.5) best = std::min(best, phi * sense);
        }
      }
    }
  }
  return best;
}

TEST(UsableInvolute, BacklashIsTheTurnThatClosesTheDrawnPair) {
  for (const PairCase* pc : {&kSpur, &kHelical, &kInternal}) {
    for (const Thickness t : {Thickness::kMin, Thickness::kMax}) {
      SCOPED_TRACE(std::string(pc->name) + (t == Thickness::kMin ? " at the smallest" : " at the largest"));
      const Formed f = Form(*pc, t);
      const auto mesh = MeshPair(f.g, *f.form[0], *f.form[1]);
      ASSERT_TRUE(mesh.ok()) << mesh.reason();
      Polyline drawn[2];
      for (int w = 0; w < 2; ++w)
        for (Vec2 p : *WheelOutline(*f.form[w], kDrawn)) drawn[w].push_back(Place(*mesh, w, p));
      // The drawn pair touches at the pitch point on one side; the other
      // side holds all of the play.
      const double reach = 2 * f.g.mn;
      const double phi = std::max(TurnToContact(drawn, mesh->pitch_point, reach, 1),
                                  TurnToContact(drawn, mesh->pitch_point, reach, -1));
      const double other = std::min(TurnToContact(drawn, mesh->pitch_point, reach, 1),
                                    TurnToContact(drawn, mesh->pitch_point, reach, -1));
      EXPECT_LT(other * mesh->rw[0], kAgree);
      const auto m = CheckPair(f.g, {});
      ASSERT_TRUE(m.ok()) << m.reason();
      const Play& play = t == Thickness::kMin ? m->backlash.max : m->backlash.min;
      EXPECT_NEAR(phi * mesh->rw[0], play.jt, kAgree);
      EXPECT_NEAR(mesh->backlash, play.jt, 1e-9);  // the mesh's own thickness balance
      // Turned by phi, the base circle carries its involutes phi * rb along
      // the line of action; the normal section shortens that by cos beta_b.
      EXPECT_NEAR(phi * std::fabs(f.g.db[1]) / 2 * std::cos(f.g.beta_b), play.jn, kAgree);
    }
  }
}

TEST(UsableInvolute, InternalPairThatInterferesIsToldFromOneThatRunsClean) {
  std::string error;
  const GearSet close = testing::ComputedPair(kCloseInternal, error);
  const GearSet clean = testing::ComputedPair(kInternal, error);
  ASSERT_EQ(error, "");
  const auto bad = CheckPair(close, {}), good = CheckPair(clean, {});
  ASSERT_TRUE(bad.ok()) << bad.reason();
  ASSERT_TRUE(good.ok()) << good.reason();
  EXPECT_LT(bad->interference_trochoid, 0);
  EXPECT_TRUE(Warned(*bad, "trochoid_interference", 2));
  EXPECT_LT(bad->assembly_radial, 0);
  EXPECT_TRUE(Warned(*bad, "radial_assembly", 0));
  EXPECT_GT(good->interference_involute, 0);
  EXPECT_GT(good->interference_trochoid, 0);
  EXPECT_GT(good->assembly_radial, 0);
  EXPECT_TRUE(good->warnings.empty());
}

// The generated point of cutter frame f where its tip round stops cutting,
// found on the walk from the bottom of the space.
Vec2 EndOfTheRoundsCut(const CutterFrame& f) {
  const double phi_b = BottomTurn(f);
  Vec2 q;
  const double s = GeneratedPoint(f, phi_b + 1e-6, q) ? 1 : -1;
  double lo = 0, hi = 0.01;
  while (GeneratedPoint(f, phi_b + s * hi, q)) lo = hi, hi *= 2;
  for (int k = 0; k < 60; ++k) {
    const double mid = (lo + hi) / 2;
    (GeneratedPoint(f, phi_b + s * mid, q) ? lo : hi) = mid;
  }
  GeneratedPoint(f, phi_b + s * lo, q);
  return q;
}

TEST(UsableInvolute, RingCutByItsCutterHasTheGenerationsFormCircle) {
  std::string error;
  const GearSet g = testing::ComputedPair(kInternal, error);
  ASSERT_EQ(error, "");
  const OrReason<UsableInvolute> arc = UsableInvoluteOf(g);
  ASSERT_TRUE(arc.ok()) << arc.reason();
  for (const RingCutter& k : {RingCutter{25, 0, 0.25}, RingCutter{17, 0.3, 0.1}}) {
    for (Thickness t : {Thickness::kNominal, Thickness::kMin}) {
      const OrReason<UsableInvolute> u = UsableInvoluteOf(g, t, &k);
      ASSERT_TRUE(u.ok()) << u.reason();
      const OrReason<CutData> cut = CutFor(g, 2, t);
      const OrReason<CutterFrame> f = RingCutterFrameOf(*cut, k);
      ASSERT_TRUE(f.ok()) << f.reason();
      // The form circle is where the generated fillet meets the flank, and
      // that point lies on the ring's involute of this thickness: half the
      // space angle eta0 at the base circle less inv alfa at its radius.
      const double mt = g.mn;  // spur
      const Vec2 q = EndOfTheRoundsCut(*f);
      EXPECT_NEAR(u->dFf[2], -2 * q.Norm() * mt, kAgree) << k.z0;
      const OrReason<RingCut> ring = RingCutOf(*cut);
      const double alfa = std::acos(ring->rb / (q.Norm() * mt));
      EXPECT_NEAR(std::fabs(PolarAngle(q)), ring->eta0 - Inv(alfa), 1e-7) << k.z0;
      // The pinion is untouched by the ring's cutter.
      EXPECT_EQ(u->dFf[1], (t == Thickness::kNominal ? *arc : *UsableInvoluteOf(g, t)).dFf[1]);
    }
  }
  // Beyond the cutter's reach: refused with the reason.
  const RingCutter big{59, 0, 0.25};
  const OrReason<UsableInvolute> none = UsableInvoluteOf(g, Thickness::kNominal, &big);
  EXPECT_FALSE(none.ok());
}

TEST(UsableInvolute, UndercutPinionShortensTheContactAlongTheInvolutes) {
  std::string error;
  const GearSet g = testing::ComputedPair(kUndercut, error);
  ASSERT_EQ(error, "");
  const auto m = CheckPair(g, {});
  ASSERT_TRUE(m.ok()) << m.reason();
  EXPECT_NEAR(g.eps_alf, 1.76, 0.005);
  EXPECT_LT(m->dNf[1], m->dFf[1]);
  EXPECT_TRUE(Warned(*m, "active_below_form", 1));
  EXPECT_LT(m->eps_alf_usable, g.eps_alf - 0.5);
  // Without the undercut the usable path is the tip circles' one.
  const auto spur = CheckPair(testing::ComputedPair(kSpur, error), {});
  ASSERT_TRUE(spur.ok()) << spur.reason();
  EXPECT_NEAR(spur->eps_alf_usable, testing::ComputedPair(kSpur, error).eps_alf, 1e-12);
  EXPECT_TRUE(spur->warnings.empty());
}

// Teeth pointed below their tip circle at both thickness limits, where the
// generated tooth forms end: x1 = 1.2 on z1 = 14 with Asne 54 um, and a
// ring thinned by 1.7 mm of allowance (its tooth narrows inwards).
TEST(UsableInvolute, PointedToothEndsWhereTheCutsFlanksMeet) {
  const struct {
    PairCase pc;
    int wheel;
    Int Asne, Tsn;
  } cases[] = {
      {{"pointed 14/40", {.z1 = 14, .z2 = 40, .sum_x = 1.2}, Choices(1, 1.2, '1', '1')}, 1, 54, 30},
      {kInternal, 2, 1700, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pc.name);
    std::string error;
    GearSet g = testing::ComputedPair(c.pc, error);
    ASSERT_EQ(error, "");
    const int i = c.wheel;
    g.Asne[i] = c.Asne;
    g.Tsn[i] = c.Tsn;
    const auto m = CheckPair(g, {});
    ASSERT_TRUE(m.ok()) << m.reason();
    const struct {
      Thickness t;
      double pointed;
    } limits[] = {{Thickness::kMax, m->d_pointed_max[i]}, {Thickness::kMin, m->d_pointed_min[i]}};
    for (const auto& l : limits) {
      const auto u = UsableInvoluteOf(g, l.t);
      ASSERT_TRUE(u.ok()) << u.reason();
      EXPECT_GT(std::fabs(u->dFa[i] - g.da[i]), 0.03);
      EXPECT_NEAR(l.pointed, u->dFa[i], 1e-9);
    }
    EXPECT_EQ(m->dNa[i], m->d_pointed_max[i]);
    EXPECT_TRUE(std::isnan(m->d_pointed_max[3 - i]));
    EXPECT_TRUE(Warned(*m, "tooth_pointed", i));
  }
}

}  // namespace
}  // namespace kx
