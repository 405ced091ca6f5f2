// The proof of the tooth form: the drawn outline is measured like a real
// wheel (radii, arc thickness, span between two parallel tangents, a ball
// laid into a space, the tip land, the flank against its involute) and the
// measures must be the data set's values. The measuring here uses only plane
// geometry and the standard relations between transverse and normal section.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "gear/numeric.h"
#include "support/computed_pairs.h"
#include "toothform/cut_data.h"
#include "toothform/outline.h"

namespace kx {
namespace {

using testing::Choices;
using testing::PairCase;

constexpr double kTol = 1e-4;    // chord tolerance of the measured outlines, mm
constexpr double kAgree = 1e-3;  // 1 um

// A drawn wheel in polar form (radius, angle), angle unwrapped along the outline.
struct Drawn {
  Polyline pts;
  int z;
  double tau;
};

Drawn Draw(const ToothForm& f) {
  Drawn d{*WheelOutline(f, kTol), f.z(), f.pitch_angle()};
  return d;
}

// The parameter t in [0, 1] where the chord a-b meets the circle of radius r.
double CrossCircle(Vec2 a, Vec2 b, double r) {
  const Vec2 d = b - a;
  const double A = d.Dot(d), B = 2 * a.Dot(d), C = a.Dot(a) - r * r;
  const double disc = std::sqrt(std::max(0.0, B * B - 4 * A * C));
  double t = (-B + disc) / (2 * A);
  if (t < 0 || t > 1) t = (-B - disc) / (2 * A);
  return t;
}

// Angular width of the first tooth at radius r: the stretch of the outline
// beyond r (external) or within r (ring) that starts after the first space.
double ToothAngleAt(const Drawn& d, double r, bool internal, double* first_crossing = nullptr) {
  auto inside_tooth = [&](Vec2 p) { return internal ? p.Norm() < r : p.Norm() > r; };
  double start = NAN;
  for (std::size_t k = 0; k + 1 < d.pts.size(); ++k) {
    const Vec2 a = d.pts[k], b = d.pts[k + 1];
    if (inside_tooth(a) == inside_tooth(b)) continue;
    const Vec2 p = a + (b - a) * CrossCircle(a, b, r);
    if (std::isnan(start)) {
      start = PolarAngle(p);
      if (first_crossing) *first_crossing = start;
    } else {
      return PolarAngle(p) - start;
    }
  }
  return NAN;
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double t = std::clamp((p - a).Dot(d) / d.Dot(d), 0.0, 1.0);
  return (a + d * t - p).Norm();
}

// Distance from p to the outline, over the stretch within one pitch of the
// space at angle 0.
double DistanceToOutline(const Drawn& d, Vec2 p) {
  double best = std::numeric_limits<double>::max();
  const std::size_t n = d.pts.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Vec2 a = d.pts[k], b = d.pts[(k + 1) % n];
    if (std::fabs(PolarAngle(a)) > d.tau) continue;
    best = std::min(best, DistanceToSegment(p, a, b));
  }
  return best;
}

// The centre radius of a ball of diameter D laid into the space at angle 0,
// moved in from outside (external) or from the axis outwards (ring) until it
// touches both flanks.
double BallCentreRadius(const Drawn& d, double D, bool internal, double r_lo, double r_hi) {
  double touching = internal ? r_lo : r_hi, free = internal ? r_hi : r_lo;
  // `touching` starts where the ball is clear of the teeth, `free` deep in.
  std::swap(touching, free);
  for (int n = 0; n < 80; ++n) {
    const double mid = 0.5 * (touching + free);
    (DistanceToOutline(d, {0, mid}) < D / 2 ? touching : free) = mid;
  }
  return 0.5 * (touching + free);
}

// Span over k teeth: the distance between two parallel tangents to the
// outer flanks of the teeth 0 .. k-1, perpendicular to the group's middle.
// Each jaw touches where its flank, followed down from the tip, first turns
// away from it: the caliper rests on the flank, not on the root beyond.
double SpanOverTeeth(const Drawn& d, int k, double* contact_r) {
  const double mid = k * d.tau / 2;
  const std::size_t n = d.pts.size() / d.z;  // points per pitch
  auto x_of = [&](std::size_t idx) {
    const Vec2 p = d.pts[idx];
    return p.Norm() * std::sin(PolarAngle(p) - mid);
  };
  auto highest = [&](std::size_t from, std::size_t to) {
    std::size_t best = from;
    for (std::size_t j = from; j < to; ++j)
      if (d.pts[j].Norm() > d.pts[best].Norm()) best = j;
    return best;
  };
  // Left jaw: tooth 0's left flank, from its tip corner towards index 0.
  std::size_t j = highest(0, n / 2);
  double left = x_of(j);
  for (; j-- > 0 && x_of(j) <= left;) left = x_of(j);
  const double r_left = d.pts[j + 1].Norm();
  // Right jaw: tooth k-1's right flank, from its tip corner onwards.
  const std::size_t end = std::size_t(k) * n;
  j = highest((k - 1) * n + n / 2, end);
  double right = x_of(j);
  for (; ++j < end && x_of(j) >= right;) right = x_of(j);
  *contact_r = std::max(r_left, d.pts[j - 1].Norm());
  return right - left;
}

// The largest depth by which the drawn flank of the first tooth lies inside
// the involute through its reference-circle point, below the reference
// circle; below the base circle the involute's extension is its radial end
// there. > 0 where the root has cut into the involute (undercut).
double UndercutDepth(const Drawn& d, double rb, double r) {
  double th_r = NAN;
  ToothAngleAt(d, r, false, &th_r);
  const double inv_r = Inv(std::acos(rb / r));
  double depth = 0;
  for (Vec2 p : d.pts) {
    const double R = p.Norm(), th = PolarAngle(p);
    if (th < 0 || th > d.tau / 2 || R >= r) continue;
    const double th_inv = th_r + Inv(std::acos(std::min(1.0, rb / R))) - inv_r;
    depth = std::max(depth, (th - th_inv) * R);
  }
  return depth;
}

const PairCase kPairs[] = {
    {"spur 20/40, profiles I/I", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')},
    {"spur 14/40, undercut by profile IV", {.z1 = 14, .z2 = 40, .sum_x = 0.6}, Choices(1, 0.5, '4', '1')},
    {"spur 14/40, 0.05 below xmin", {.z1 = 14, .z2 = 40, .sum_x = 0.6}, Choices(1, 0.25, '2', '2')},
    {"spur 14/41, 0.02 above xmin", {.z1 = 14, .z2 = 41, .sum_x = 0.6}, Choices(1, 0.32, '2', '2')},
    {"helical 21/40 15 deg, III/IV", {.z1 = 21, .z2 = 40, .sum_x = 0.3, .beta = 15}, Choices(3, 0, '3', '4')},
    {"spur 40/80, negative x", {.z1 = 40, .z2 = 80, .sum_x = -0.6}, Choices(1, -0.3, '2', '2')},
    {"helical 100/151 30 deg",
     {.z1 = 100, .z2 = 151, .sum_x = 0.2, .beta = 30, .mn = 1.5, .b = 30},
     Choices(4, 0, '2', '3')},
    {"alfa_n 15, helical 10 deg",
     {.z1 = 25, .z2 = 60, .sum_x = 0, .alfa_n = 15, .beta = 10, .mn = 3, .b = 30},
     Choices(5, 0, '3', '1')},
    {"alfa_n 25, module 8",
     {.z1 = 17, .z2 = 23, .sum_x = 0.4, .alfa_n = 25, .mn = 8, .b = 50},
     Choices(3, 0, '4', '2')},
    {"internal spur 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')},
    {"internal helical 20/-60 10 deg",
     {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2, .beta = 10, .b = 30},
     Choices(3, 0, '1', '3')},
};

TEST(ToothFormMeasured, DrawnTeethHaveTheDataSetsDimensions) {
  int undercut_seen = 0, clean_seen = 0;
  for (const PairCase& pc : kPairs) {
    std::string chain_error;
    const GearSet g = testing::ComputedPair(pc, chain_error);
    ASSERT_EQ(chain_error, "");
    for (int i = 1; i <= 2; ++i) {
      const bool internal = g.z[i] < 0;
      const double r = std::fabs(g.d[i]) / 2, rb = std::fabs(g.db[i]) / 2;
      const int z = std::abs(int(g.z[i]));
      const double beta_b = std::asin(std::sin(g.beta) * std::cos(g.alfa_n));
      struct Limit {
        Thickness t;
        double xe, sn, Wk, MdK;
        const char* name;
      };
      std::vector<Limit> limits = {{Thickness::kNominal, g.x[i], g.sn[i], g.Wk[i], g.MdK[i], "nominal"},
                                   {Thickness::kMax, g.xEmax[i], g.snmax[i], g.Wkmax[i], g.MdKmax[i], "max"},
                                   {Thickness::kMin, g.xEmin[i], g.snmin[i], g.Wkmin[i], g.MdKmin[i], "min"}};
      if (g.c[i] > 0) limits.push_back({Thickness::kPreCut, g.xEv[i], g.snv[i], g.Wkv[i], g.MdKv[i], "pre-cut"});
      for (const Limit& lim : limits) {
        SCOPED_TRACE(std::string(pc.name) + ", wheel " + std::to_string(i) + ", " + lim.name);
        const auto cut = CutFor(g, i, lim.t);
        ASSERT_TRUE(cut.ok()) << cut.reason();
        const auto form = ToothForm::Make(*cut);
        ASSERT_TRUE(form.ok()) << form.reason();
        const Drawn d = Draw(*form);
        ASSERT_EQ(d.pts.size() % z, 0u);

        double r_min = 1e300, r_max = 0;
        for (Vec2 p : d.pts) r_min = std::min(r_min, p.Norm()), r_max = std::max(r_max, p.Norm());
        const double ra = std::fabs(g.da[i]) / 2;
        if (internal) {
          EXPECT_NEAR(r_min, ra, kAgree);
          EXPECT_NEAR(r_max, std::fabs(g.df[i]) / 2, kAgree);
        } else {
          EXPECT_NEAR(r_max, ra, kAgree);
          // The rack's tip line lies ha0 below its datum line, shifted by xe*mn.
          EXPECT_NEAR(r_min, r + lim.xe * g.mn - g.ha0[i], kAgree);
          if (g.ha0[i] == g.hfP[i] && lim.t == Thickness::kNominal) {
            EXPECT_NEAR(r_min, g.df[i] / 2, kAgree);
          }
        }

        // Arc thickness at the reference circle, to the normal section.
        const double st = ToothAngleAt(d, r, internal) * r;
        EXPECT_NEAR(st * std::cos(g.beta), lim.sn, kAgree);

        if (!internal) {
          // Span between parallel tangents, transverse; the normal section
          // through the base helix. On a strongly helical wheel the
          // transverse tangents over kmeas teeth lie beyond the tip; there
          // fewer teeth are spanned and the base pitch 2 pi rb / z added for
          // each tooth left out.
          double contact_r = ra, wt = 0;
          int k = g.kmeas[i];
          for (; k >= 1; --k) {
            wt = SpanOverTeeth(d, k, &contact_r);
            if (contact_r < ra - 1e-3) break;
          }
          ASSERT_GE(k, 1);
          EXPECT_GT(contact_r, rb);
          if (g.beta == 0) {
            EXPECT_EQ(k, g.kmeas[i]) << "the caliper would rest on a tip edge";
          }
          wt += (g.kmeas[i] - k) * 2 * kPi * rb / z;
          EXPECT_NEAR(wt * std::cos(beta_b), lim.Wk, kAgree);
        }
        if (g.beta == 0) {
          const double D = g.dM[i];
          const double rk = internal ? BallCentreRadius(d, D, true, ra - D, std::fabs(g.df[i]) / 2)
                                     : BallCentreRadius(d, D, false, form->root_radius(), ra + D);
          const double across = z % 2 == 0 ? 2 * rk : 2 * rk * std::cos(kPi / (2 * z));
          const double mdk = internal ? -(across - D) : across + D;
          EXPECT_NEAR(mdk, lim.MdK, 2 * kAgree);
        }
        if (!internal && lim.t == Thickness::kNominal) {
          // Tip land: the points on the tip circle of the first tooth.
          double lo = 1e300, hi = -1e300;
          for (Vec2 p : d.pts) {
            const double th = PolarAngle(p);
            if (p.Norm() > ra - 1e-9 && th > 0 && th < d.tau) lo = std::min(lo, th), hi = std::max(hi, th);
          }
          const double beta_a = std::atan(std::tan(g.beta) * ra / r);
          const double san = hi > lo ? (hi - lo) * ra * std::cos(beta_a) : 0;
          EXPECT_NEAR(san, g.san[i], kAgree);
          EXPECT_EQ(form->pointed(), g.san[i] == 0);

          const double depth = UndercutDepth(d, rb, r);
          const bool below_limit = g.x[i] < g.xmin[i];
          EXPECT_EQ(form->undercut(), below_limit) << "x " << g.x[i] << " xmin " << g.xmin[i];
          EXPECT_EQ(depth > 2 * kTol, below_limit) << "depth " << depth;
          (below_limit ? undercut_seen : clean_seen)++;
        }
      }
    }
  }
  EXPECT_GE(undercut_seen, 2);
  EXPECT_GE(clean_seen, 2);
}

}  // namespace
}  // namespace kx
