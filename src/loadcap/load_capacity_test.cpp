#include "loadcap/load_capacity.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"
#include "loadcap/factors.h"
#include "support/computed_pairs.h"
#include "support/load_meshes.h"

namespace kx {
namespace {

// A mesh given directly: tip and root diameters from the basic rack.
MeshGeometry Mesh(double z1, double z2, double x1, double x2, double mn, double beta_deg, double b, double hfP = 1.25,
                  double rhofP = 0.38) {
  MeshGeometry m;
  m.mn = mn, m.alfa_n = Rad(20), m.beta = Rad(beta_deg);
  const double mt = mn / std::cos(m.beta);
  const double x[3] = {0, x1, x2}, z[3] = {0, z1, z2};
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    w.z = z[i], w.x = x[i], w.b = b, w.hfP = hfP, w.rhofP = rhofP;
    const double d = z[i] * mt;
    w.da = d + 2 * mn * (1 + x[i]);
    w.df = d - 2 * mn * (hfP - x[i]);
  }
  // Zero-backlash centre distance of the shifted pair.
  const double at = std::atan(std::tan(m.alfa_n) / std::cos(m.beta));
  const double aw = InverseInvolute(Inv(at) + 2 * std::tan(m.alfa_n) * (x1 + x2) / (z1 + z2));
  m.a = (z1 + z2) * mt / 2 * std::cos(at) / std::cos(aw);
  return m;
}

LoadData CaseHardenedLoad(double T, double n) {
  LoadData L;
  L.T = T, L.n = n, L.K_A = 1.25;
  for (int i = 1; i <= 2; ++i) L.w[i].material = *MaterialByName("Eh");
  L.method_c.l = 200, L.method_c.s = 20, L.method_c.dsh = 50;
  return L;
}

TEST(LoadLifeFactors, KneeIsOneAndEndValueAtTenToTheTen) {
  const MaterialGroup groups[] = {
      MaterialGroup::kNormalized,        MaterialGroup::kThroughHardened, MaterialGroup::kCaseHardened,
      MaterialGroup::kInductionHardened, MaterialGroup::kNitrided,        MaterialGroup::kNitrocarburized,
      MaterialGroup::kNodularIron,       MaterialGroup::kFerriticNodular, MaterialGroup::kGreyIron};
  for (const MaterialGroup g : groups) {
    for (const LifeQuality q : {LifeQuality::kNormal, LifeQuality::kOptimum}) {
      const double end = q == LifeQuality::kNormal ? 0.85 : 1.0;
      for (const bool pitting : {false, true}) {
        const LifeCurveOf z = ZNTCurve(g, q, pitting);
        EXPECT_DOUBLE_EQ(LifeCurve(z.knots, z.n, z.N_ref), 1.0) << GroupName(g);
        EXPECT_DOUBLE_EQ(LifeCurve(z.knots, z.n, 1e10), end) << GroupName(g);
        EXPECT_DOUBLE_EQ(LifeCurve(z.knots, z.n, 1e12), end) << GroupName(g);
        EXPECT_DOUBLE_EQ(LifeCurve(z.knots, z.n, z.N_static / 10), z.knots[0].value) << GroupName(g);
      }
      const LifeCurveOf y = YNTCurve(g, q);
      EXPECT_DOUBLE_EQ(LifeCurve(y.knots, y.n, 3e6), 1.0) << GroupName(g);
      EXPECT_DOUBLE_EQ(LifeCurve(y.knots, y.n, 1e10), end) << GroupName(g);
    }
  }
  // Log-log between the knots: halfway in log N is the geometric mean.
  const LifeCurveOf z = ZNTCurve(MaterialGroup::kCaseHardened, LifeQuality::kNormal, false);
  EXPECT_NEAR(LifeCurve(z.knots, z.n, std::sqrt(1e5 * 5e7)), std::sqrt(1.6), 1e-12);
  // A factor interpolated for finite life: its static value at the first
  // knot, its long-life value from the knee on.
  EXPECT_DOUBLE_EQ(FiniteLife(1.0, 0.9, z, 1e5), 1.0);
  EXPECT_DOUBLE_EQ(FiniteLife(1.0, 0.9, z, 5e7), 0.9);
  EXPECT_DOUBLE_EQ(FiniteLife(1.0, 0.9, z, 1e9), 0.9);
}

TEST(LoadContactFactors, ZepsAndZBDMeetAtTheirBranchLimits) {
  for (const double ea : {1.2, 1.6, 1.95}) {
    EXPECT_NEAR(Zeps(ea, 1 - 1e-12), Zeps(ea, 1), 1e-9);
    EXPECT_DOUBLE_EQ(Zeps(ea, 0), std::sqrt((4 - ea) / 3));
    EXPECT_DOUBLE_EQ(Zeps(ea, 1.5), std::sqrt(1 / ea));
  }
  for (const double M : {0.9, 1.0, 1.1, 1.3}) {
    EXPECT_DOUBLE_EQ(ZBD(M, 0), std::max(1.0, M));
    EXPECT_NEAR(ZBD(M, 1e-12), ZBD(M, 0), 1e-9);
    EXPECT_NEAR(ZBD(M, 1 - 1e-12), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(ZBD(M, 1), 1.0);
    EXPECT_DOUBLE_EQ(ZBD(M, 0.5), std::max(1.0, (M + 1) / 2));
  }
}

TEST(LoadDynamicFactor, KVContinuousWhereTheRangesAreJoined) {
  // The intermediate range joins the main resonance at N = 1.15 and the
  // supercritical range at 1.5; Cv7 is continuous at 1.5 and 2.5.
  for (const double eg : {1.4, 1.5, 1.8, 2.0, 2.3, 2.5, 3.2}) {
    const CvFactors Cv = CvFactorsOf(eg);
    const double Bp = 0.4, Bf = 0.3, Bk = 0.8, NS = 0.85;
    const KVOfSpeed main = KVOfN(1.15, NS, Bp, Bf, Bk, Cv), low = KVOfN(1.15 + 1e-12, NS, Bp, Bf, Bk, Cv);
    EXPECT_NEAR(main.K_V, low.K_V, 1e-9) << eg;
    EXPECT_EQ(main.range, KVRange::kMainResonance);
    EXPECT_EQ(low.range, KVRange::kIntermediate);
    const KVOfSpeed high = KVOfN(1.5 - 1e-12, NS, Bp, Bf, Bk, Cv), super = KVOfN(1.5, NS, Bp, Bf, Bk, Cv);
    EXPECT_NEAR(high.K_V, super.K_V, 1e-9) << eg;
    EXPECT_EQ(high.range, KVRange::kIntermediate);
    EXPECT_EQ(super.range, KVRange::kSupercritical);
    EXPECT_DOUBLE_EQ(KVOfN(0, NS, Bp, Bf, Bk, Cv).K_V, 1.0);
  }
  EXPECT_NEAR(CvFactorsOf(1.5)[7], CvFactorsOf(1.5 + 1e-12)[7], 1e-9);
  EXPECT_NEAR(CvFactorsOf(2.5)[7], CvFactorsOf(2.5 + 1e-12)[7], 1e-9);
  // eps_gamma = 2 joins the two sets of Cv2..Cv6 only approximately in the
  // standard; both sides stay within a few per cent.
  EXPECT_NEAR(CvFactorsOf(2.0)[2], CvFactorsOf(2.0 + 1e-9)[2], 0.03);
}

// The fillet that the rack's tip round generates on the virtual gear,
// rolled numerically: the round's centre moves with the rack, the gear
// turns, and the generated point lies on the normal through the pitch
// point (units of mn).
struct RackFillet {
  double zn, x, an, hfP, rho;
  double r() const { return zn / 2; }
  double E() const { return kPi / 4 - hfP * std::tan(an) - (1 - std::sin(an)) * rho / std::cos(an); }
  // Point in the gear's frame at gear turn phi, and whether the contact
  // lies on the round's active arc.
  bool Point(double phi, double& px, double& py) const {
    const double cx = E() - r() * phi, cy = r() + x - hfP + rho;
    double nx = cx, ny = cy - r();
    const double len = std::hypot(nx, ny);
    nx /= len, ny /= len;
    const double qx = cx + rho * nx, qy = cy + rho * ny;
    px = qx * std::cos(-phi) - qy * std::sin(-phi);
    py = qx * std::sin(-phi) + qy * std::cos(-phi);
    const double a = std::atan2(nx, -ny);
    return a >= -1e-12 && a <= kPi / 2 - an + 1e-12;
  }
};

TEST(LoadRootForm, RackClosedFormMatchesTheGeneratedFillet) {
  struct Case {
    double zn, x, hfP, rho;
  } cases[] = {{17, 0, 1.25, 0.38}, {25, 0.3, 1.25, 0.25}, {40, -0.2, 1.4, 0.3}, {80, 0.5, 1.167, 0.2}};
  for (const Case& c : cases) {
    const RackFillet f{c.zn, c.x, Rad(20), c.hfP, c.rho};
    const double phi_b = f.E() / f.r();  // the round's centre under the pitch point
    const double u[2] = {std::sin(kPi / c.zn), std::cos(kPi / c.zn)};
    auto tangent_angle = [&](double phi) {
      double x1, y1, x2, y2;
      f.Point(phi + 1e-7, x1, y1);
      f.Point(phi - 1e-7, x2, y2);
      const double tx = x1 - x2, ty = y1 - y2;
      return std::acos(std::fabs(tx * u[0] + ty * u[1]) / std::hypot(tx, ty));
    };
    // Walk from the root bottom along the active arc to the 30° tangent.
    double px, py, lo = 0, hi = 0;
    const double dir = f.Point(phi_b - 1e-4, px, py) ? -1 : 1;
    while (f.Point(phi_b + dir * (hi + 1e-3), px, py)) hi += 1e-3;
    ASSERT_GT(hi, 0);
    ASSERT_GT(tangent_angle(phi_b + dir * 1e-5), kPi / 6);
    ASSERT_LT(tangent_angle(phi_b + dir * hi), kPi / 6);
    for (int k = 0; k < 60; ++k) {
      const double mid = (lo + hi) / 2;
      (tangent_angle(phi_b + dir * mid) > kPi / 6 ? lo : hi) = mid;
    }
    f.Point(phi_b + dir * lo, px, py);
    const double sFn = 2 * std::fabs(px * u[1] - py * u[0]);
    const RootForm rf = RackCriticalSection(c.zn, c.x, Rad(20), c.hfP, c.rho, 0);
    ASSERT_TRUE(rf.ok);
    EXPECT_NEAR(rf.s_Fn, sFn, 1e-5 * sFn) << c.zn;
    // Radius of curvature by central differences along the fillet.
    const double h = 1e-4, t = phi_b + dir * lo;
    double x0, y0, x1, y1, x2, y2;
    f.Point(t - h, x0, y0), f.Point(t, x1, y1), f.Point(t + h, x2, y2);
    const double dx = (x2 - x0) / (2 * h), dy = (y2 - y0) / (2 * h);
    const double ddx = (x2 - 2 * x1 + x0) / (h * h), ddy = (y2 - 2 * y1 + y0) / (h * h);
    const double rho = std::pow(dx * dx + dy * dy, 1.5) / std::fabs(dx * ddy - dy * ddx);
    EXPECT_NEAR(rf.rho_F, rho, 1e-4 * rho) << c.zn;
  }
}

TEST(LoadCapacity, InternalMeshHasNegativeRatioAndItsOwnSigns) {
  // A ring with a pinion: u < 0, the ring's single-contact factor is 1, and
  // the contact ratio equals the one the geometry chain computes.
  auto [g, m] = testing::InternalMeshCutByPinionCutter(20, -60);
  LoadData L = CaseHardenedLoad(200, 1000);
  LoadResult r;
  const Verdict<LoadFault> v = CalculateLoadCapacity(m, L, r);
  ASSERT_TRUE(v.ok()) << LoadFaultText(v);
  EXPECT_NEAR(r.u, -3, 1e-12);
  EXPECT_NEAR(r.eps_alpha, g.eps_alf, 1e-9);
  EXPECT_DOUBLE_EQ(r.w[2].Z_BD, 1.0);
  EXPECT_EQ(r.w[2].root_method, RootMethod::kCutter);
  const double expected =
      r.Z_H * r.Z_E * r.Z_eps * r.Z_beta * std::sqrt(r.Ft / (std::fabs(r.w[1].d) * r.b) * (3.0 - 1) / 3.0);
  EXPECT_NEAR(r.sigma_H0, expected, 1e-9 * expected);
  // The ring turns the same way as the pinion, and the contact is concave.
  EXPECT_GT(r.w[2].n * r.w[1].n, 0);
  EXPECT_GT(r.rho_red, std::fabs(r.w[1].db / 2 * std::tan(r.alfa_wt)));
  // Root values given in part replace the cutter's, the others stay the cutter's.
  const WheelResult cut = r.w[2];
  LoadData part = L;
  part.w[2].s_Fn = 6.5, part.w[2].rho_F = 1.2;
  LoadResult p;
  ASSERT_TRUE(CalculateLoadCapacity(m, part, p).ok());
  EXPECT_EQ(p.w[2].s_Fn, 6.5);
  EXPECT_EQ(p.w[2].rho_F, 1.2);
  EXPECT_EQ(p.w[2].h_F, cut.h_F);
  EXPECT_EQ(p.w[2].alfa_Fen, cut.alfa_Fen);
  EXPECT_NE(p.w[2].Y_S, cut.Y_S);
  EXPECT_EQ(p.w[1].Y_S, r.w[1].Y_S);
  // Without the cutter the ring's root has no form, and values in part do not make one.
  m.w[2].z0 = 0;
  EXPECT_EQ(CalculateLoadCapacity(m, L, r).fault, LoadFault::kNoCutter);
  EXPECT_EQ(CalculateLoadCapacity(m, part, p).fault, LoadFault::kNoCutter);
  // Its root values given, it needs none.
  L.w[2].s_Fn = 6.5, L.w[2].rho_F = 1.2, L.w[2].h_F = 4.0, L.w[2].alfa_Fen = Rad(20);
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  EXPECT_EQ(r.w[2].root_method, RootMethod::kGiven);
}

TEST(LoadCapacity, ExternalPairGeometryAgreesWithTheChain) {
  std::string error;
  const GearSet g = testing::ComputedPair({"helical 19/55",
                                           {.z1 = 19, .z2 = 55, .sum_x = 0.4, .beta = 14, .mn = 4, .b = 40},
                                           testing::Choices(3, 0, '1', '2')},
                                          error);
  ASSERT_TRUE(error.empty()) << error;
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(MeshFromGearSet(g), CaseHardenedLoad(400, 1500), r).ok());
  EXPECT_NEAR(r.eps_alpha, g.eps_alf, 1e-9);
  EXPECT_NEAR(r.eps_beta, g.eps_bet, 1e-9);
  EXPECT_NEAR(r.alfa_wt, g.alfa_wt, 1e-12);
}

TEST(LoadCapacity, TorqueCapacityReachesTheMinimumSafeties) {
  const MeshGeometry m = Mesh(21, 59, 0.2, -0.2, 4, 15, 50);
  LoadData L = CaseHardenedLoad(500, 1500);
  L.S_Hmin = 1.1, L.S_Fmin = 1.5;
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  EXPECT_EQ(r.K_Hbeta_branch, KHbetaBranch::kLinear);
  for (int i = 1; i <= 2; ++i) {
    for (int which = 0; which < 2; ++which) {
      LoadData at = L;
      at.T = which == 0 ? r.w[i].T_H.value() : r.w[i].T_F.value();
      at.capacity = false;
      LoadResult s;
      ASSERT_TRUE(CalculateLoadCapacity(m, at, s).ok());
      const double S = which == 0 ? s.w[i].S_H : s.w[i].S_F, Smin = which == 0 ? L.S_Hmin : L.S_Fmin;
      EXPECT_NEAR(S / Smin, 1.0, 1e-3) << "wheel " << i << (which ? " root" : " flank");
    }
  }
  // The load-dependent factors make it differ from scaling the stress.
  EXPECT_GT(std::fabs(*r.w[1].T_H / (500 * sqr(r.w[1].S_H / 1.1)) - 1), 0.01);
}

TEST(LoadCapacity, PlanetaryStageSharesFtAndTakesSpeedsRelativeToTheCarrier) {
  // Sun 20, planets 31 (three of them), ring -82; the carrier turns.
  const MeshGeometry sp = Mesh(20, 31, 0, 0, 2, 0, 30);
  MeshGeometry pr = Mesh(31, -82, 0, 0, 2, 0, 30);
  pr.w[2].z0 = 25, pr.w[2].rho_a0 = 0.25;
  LoadData base = CaseHardenedLoad(300, 1500);
  base.planets = 3, base.n_carrier = 300, base.K_Hbeta = 1.2;
  std::vector<StageMesh> stage(2);
  stage[0].geometry = sp, stage[0].load = base;
  stage[0].load.w[1].role = WheelRole::kSun, stage[0].load.w[2].role = WheelRole::kPlanet;
  stage[1].geometry = pr, stage[1].load = base;
  stage[1].load.w[1].role = WheelRole::kPlanet, stage[1].load.w[2].role = WheelRole::kRing;
  std::vector<LoadResult> res;
  const StageVerdict sv = CalculateStage(stage, 0, true, res);
  ASSERT_TRUE(sv.verdict.ok()) << LoadFaultText(sv.verdict) << " mesh " << sv.mesh;
  ASSERT_EQ(res.size(), 2u);
  EXPECT_NEAR(res[0].Ft, 2000 * 300 / (40.0 * 3), 1e-9);
  EXPECT_DOUBLE_EQ(res[1].Ft, res[0].Ft);
  // Relative to the carrier: sun 1200, planet -1200*20/31, ring its inverse ratio.
  EXPECT_NEAR(res[0].w[1].n, 1200, 1e-9);
  EXPECT_NEAR(res[0].w[2].n, -1200 * 20 / 31.0, 1e-9);
  EXPECT_NEAR(res[1].w[1].n, res[0].w[2].n, 1e-9);
  EXPECT_NEAR(res[1].w[2].n, res[0].w[2].n * 31 / 82.0, 1e-9);
  EXPECT_NEAR(res[0].v, res[1].v, 1e-12);
  // Sun and ring meet p planets per revolution, the planet one mesh per flank.
  EXPECT_NEAR(res[0].w[1].N_L, 1200 * 60 * 20000 * 3.0, 1);
  EXPECT_NEAR(res[0].w[2].N_L, 1200 * 20 / 31.0 * 60 * 20000, 1);
  EXPECT_NEAR(res[1].w[2].N_L, 1200 * 20 / 82.0 * 60 * 20000 * 3, 1);
  EXPECT_DOUBLE_EQ(res[0].w[2].Y_M, 0.7);
  EXPECT_DOUBLE_EQ(res[1].w[1].Y_M, 0.7);
  EXPECT_DOUBLE_EQ(res[0].w[1].Y_M, 1.0);
  EXPECT_DOUBLE_EQ(res[0].K_V, res[1].K_V);
  // The planet-ring mesh counts the ring as infinitely heavy.
  EXPECT_GT(res[1].m_red, res[0].m_red);
  // Each mesh states its capacity as the stage's torque on the sun.
  EXPECT_DOUBLE_EQ(res[1].T, 300);
  // Per mesh the KV differs; the option applies the larger.
  std::vector<LoadResult> own;
  ASSERT_TRUE(CalculateStage(stage, 0, false, own).verdict.ok());
  EXPECT_DOUBLE_EQ(std::max(own[0].K_V, own[1].K_V), res[0].K_V);
  EXPECT_NE(own[0].K_V, own[1].K_V);
}

// A member that stands still gives the carrier speed (Willis): the stage
// equals the same stage given with that carrier speed, for every member
// fixed and every loaded wheel; a member fixed that the stage lacks, that
// is the loaded one, or a carrier speed given too is refused as "fixed".
TEST(LoadCapacity, AFixedMemberGivesTheCarrierSpeed) {
  MeshGeometry pr = Mesh(31, -82, 0, 0, 2, 0, 30);
  pr.w[2].z0 = 25, pr.w[2].rho_a0 = 0.25;
  std::vector<StageMesh> stage(2);
  stage[0].geometry = Mesh(20, 31, 0, 0, 2, 0, 30);
  stage[1].geometry = pr;
  for (StageMesh& s : stage) {
    s.load = CaseHardenedLoad(300, 1500);
    s.load.planets = 3, s.load.K_Hbeta = 1.2;
  }
  stage[0].load.w[1].role = WheelRole::kSun, stage[0].load.w[2].role = WheelRole::kPlanet;
  stage[1].load.w[1].role = WheelRole::kPlanet, stage[1].load.w[2].role = WheelRole::kRing;
  const struct {
    FixedMember fixed;
    int mesh, wheel;   // the loaded wheel
    double n_carrier;  // worked out by hand for n = 1500 on that wheel
  } cases[] = {
      {FixedMember::kRing, 0, 1, 1500 * 20 / 102.0},        // sun in: 1 + 82/20 = 5.1
      {FixedMember::kSun, 1, 2, 1500 * 82 / 102.0},         // ring in: 1 + 20/82
      {FixedMember::kRing, 0, 2, 1500 * 31 / (31 - 82.0)},  // planet in: (n_p - n_c) 31 = n_c (-82)
      {FixedMember::kCarrier, 0, 1, 0},
  };
  for (const auto& c : cases) {
    std::vector<StageMesh> fixed = stage, given = stage;
    for (StageMesh& s : fixed) s.load.fixed = c.fixed;
    for (std::vector<StageMesh>* v : {&fixed, &given}) (*v)[c.mesh].load.torque_wheel = c.wheel;
    for (StageMesh& s : given) s.load.n_carrier = c.n_carrier;
    std::vector<LoadResult> a, b;
    ASSERT_TRUE(CalculateStage(fixed, c.mesh, true, a).verdict.ok()) << int(c.fixed);
    ASSERT_TRUE(CalculateStage(given, c.mesh, true, b).verdict.ok()) << int(c.fixed);
    for (size_t k = 0; k < a.size(); ++k)
      for (int i = 1; i <= 2; ++i) {
        EXPECT_NEAR(a[k].w[i].n, b[k].w[i].n, 1e-9) << int(c.fixed) << " mesh " << k;
        EXPECT_NEAR(a[k].w[i].S_H, b[k].w[i].S_H, 1e-12) << int(c.fixed) << " mesh " << k;
        EXPECT_NEAR(a[k].w[i].S_F, b[k].w[i].S_F, 1e-12) << int(c.fixed) << " mesh " << k;
      }
    // The fixed member's speed relative to the carrier is -n_c.
    const double still = c.fixed == FixedMember::kRing ? a[1].w[2].n : c.fixed == FixedMember::kSun ? a[0].w[1].n : 0;
    EXPECT_NEAR(still, c.fixed == FixedMember::kCarrier ? 0 : -c.n_carrier, 1e-9);
  }
  // A single sun-planet mesh has no ring of its own; the sun loaded and
  // fixed; a carrier speed given as well.
  LoadResult r;
  LoadData L = stage[0].load;
  L.fixed = FixedMember::kRing;
  EXPECT_EQ(CalculateLoadCapacity(stage[0].geometry, L, r).fault, LoadFault::kBadFixedMember);
  L.fixed = FixedMember::kSun;
  EXPECT_EQ(CalculateLoadCapacity(stage[0].geometry, L, r).fault, LoadFault::kBadFixedMember);
  // With the ring's teeth given (its sign that of a ring) the single mesh
  // is the stage's first.
  L.fixed = FixedMember::kRing, L.z_third = 82;
  EXPECT_EQ(CalculateLoadCapacity(stage[0].geometry, L, r).fault, LoadFault::kBadFixedMember);
  L.z_third = -82;
  ASSERT_TRUE(CalculateLoadCapacity(stage[0].geometry, L, r).ok());
  LoadData given = stage[0].load;
  given.n_carrier = 1500 * 20 / 102.0;
  LoadResult expected;
  ASSERT_TRUE(CalculateLoadCapacity(stage[0].geometry, given, expected).ok());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(r.w[i].n, expected.w[i].n, 1e-9);
    EXPECT_NEAR(r.w[i].S_H, expected.w[i].S_H, 1e-12);
  }
  std::vector<StageMesh> both = stage;
  for (StageMesh& s : both) s.load.fixed = FixedMember::kRing, s.load.n_carrier = 100;
  std::vector<LoadResult> res;
  EXPECT_EQ(CalculateStage(both, 0, true, res).verdict.fault, LoadFault::kBadFixedMember);
}

// Each refusal names the one value it is about (and its wheel), also where
// the values each lie in their ranges but do not hang together.
TEST(LoadCapacity, RefusesWhatHasNoValue) {
  const MeshGeometry m = Mesh(21, 59, 0.2, -0.2, 4, 15, 50);
  struct Case {
    const char* what;
    void (*change)(LoadData&, MeshGeometry&);
    LoadFault fault;
    int wheel;
  } cases[] = {
      {"grade 13", [](LoadData& L, MeshGeometry&) { L.w[1].Q = 13; }, LoadFault::kBadGrade, 1},
      {"no torque", [](LoadData& L, MeshGeometry&) { L.T.reset(); }, LoadFault::kNoTorque, 0},
      {"no viscosity", [](LoadData& L, MeshGeometry&) { L.nu40 = 0; }, LoadFault::kBadLubricant, 0},
      {"nu 0.5", [](LoadData& L, MeshGeometry&) { L.w[2].material.nu = 0.5; }, LoadFault::kBadPoisson, 2},
      {"tip inside base", [](LoadData&, MeshGeometry& g) { g.w[1].da = 70; }, LoadFault::kNoContact, 1},
      {"centre distance", [](LoadData&, MeshGeometry& g) { g.a = 100; }, LoadFault::kNoWorkingAngle, 0},
      {"speed of the carrier", [](LoadData& L, MeshGeometry&) { L.n_carrier = L.n; }, LoadFault::kSpeedOfCarrier, 0},
      {"power at rest",
       [](LoadData& L, MeshGeometry&) {
         L.T.reset(), L.P = 50;
         L.n = 0, L.n_carrier = -100;
       },
       LoadFault::kNoSpeedForPower, 0},
      {"no KHbeta", [](LoadData& L, MeshGeometry&) { L.method_C = false; }, LoadFault::kNoKHbeta, 0},
      {"no span", [](LoadData& L, MeshGeometry&) { L.method_c.l = 0; }, LoadFault::kNoSpan, 0},
      {"no shaft", [](LoadData& L, MeshGeometry&) { L.method_c.dsh = 0; }, LoadFault::kNoShaftDiameter, 0},
      {"no arrangement", [](LoadData& L, MeshGeometry&) { L.method_c.arrangement = 'f'; }, LoadFault::kBadArrangement,
       0},
      {"share 0", [](LoadData& L, MeshGeometry&) { L.method_c.k_percent = 0; }, LoadFault::kBadTorqueShare, 0},
      {"no proof stress",
       [](LoadData& L, MeshGeometry&) {
         L.w[2].material.group = MaterialGroup::kThroughHardened;
         L.w[2].material.sigma_02 = 0;
       },
       LoadFault::kNoProofStress, 2},
      {"no tensile strength",
       [](LoadData& L, MeshGeometry&) {
         L.w[1].material.group = MaterialGroup::kNormalized;
         L.w[1].material.sigma_02 = 300, L.w[1].material.sigma_B = 0;
       },
       LoadFault::kNoTensileStrength, 1},
      {"S_Hmin 0", [](LoadData& L, MeshGeometry&) { L.S_Hmin = 0; }, LoadFault::kBadContactSafetyMin, 0},
      {"no cycles", [](LoadData& L, MeshGeometry&) { L.w[2].cycles_per_rev = 0; }, LoadFault::kBadLoadCycles, 2},
      {"rim too thin", [](LoadData&, MeshGeometry& g) { g.w[2].rim = std::fabs(g.w[2].df) - 1; },
       LoadFault::kNoRimFactor, 2},
  };
  for (const Case& c : cases) {
    LoadData L = CaseHardenedLoad(500, 1500);
    MeshGeometry g = m;
    c.change(L, g);
    LoadResult r;
    const Verdict<LoadFault> v = CalculateLoadCapacity(g, L, r);
    EXPECT_EQ(v.fault, c.fault) << c.what;
    EXPECT_EQ(v.wheel, c.wheel) << c.what;
    EXPECT_FALSE(LoadFaultText(v).empty());
  }
  // With the deviations given, no grade is needed.
  LoadData L = CaseHardenedLoad(500, 1500);
  L.w[1].Q = L.w[2].Q = 0;
  L.f_pb = 8, L.f_falpha = 10, L.w[1].f_Hbeta = L.w[2].f_Hbeta = 11;
  LoadResult r;
  EXPECT_TRUE(CalculateLoadCapacity(m, L, r).ok());
}

// ISO 6336-1:2006 as corrected in 2008 (equation 53): with a helix
// correction the deflection is taken out up to the grade-5 helix slope
// tolerance, Fbetax = |1.33 B1 fsh - fHbeta5| >= Fbetax,min; the other
// modifications keep 1.33 B1 fsh + B2 fma, and so does the switch `kSum`.
// By hand for fsh = 150 on the pinion d1 = 84 / cos 15° = 86.96 of width 60
// (ISO 1328-1 range means sqrt(50 * 125) = 79.06 and sqrt(40 * 80) = 56.57):
// fHbeta5 = 0.07 sqrt(79.06) + 0.45 sqrt(56.57) + 3 = 7.007 -> 7.0, grade 6
// 7.007 sqrt(2) = 9.909 -> 10.0; the wheel d2 = 244.3 gets (0.07 sqrt(187.08)
// + 6.385) sqrt(2) = 10.38 -> 10 at grade 6, so fma = fHbeta = sqrt(10^2 +
// 10^2) = 14.1421 and Fbetax,min = 0.5 * 10 = 5. B1/B2 of ISO 6336-1: none
// 1/1, correction 0.1/1, correction and crowning 0.1/0.5, crowning 0.5/0.5,
// end relief 0.7/0.7.
TEST(LoadFaceLoad, HelixCorrectionLeavesTheToleranceOfTheCorrection) {
  const MeshGeometry m = Mesh(21, 59, 0.2, -0.2, 4, 15, 60);
  struct Case {
    HelixModification mod;
    FbetaxCorrection edition;
    double F_betax;  // by hand, µm
  } cases[] = {
      {HelixModification::kCorrection, FbetaxCorrection::kCorrigendum2008, 19.95 - 7.0},
      {HelixModification::kCorrectionAndCrowning, FbetaxCorrection::kCorrigendum2008, 19.95 - 7.0},
      {HelixModification::kCorrection, FbetaxCorrection::kGrade6Of2006, 19.95 - 10.0},
      {HelixModification::kCorrection, FbetaxCorrection::kSum, 19.95 + 14.1421356},
      {HelixModification::kCorrectionAndCrowning, FbetaxCorrection::kSum, 19.95 + 7.0710678},
      {HelixModification::kNone, FbetaxCorrection::kCorrigendum2008, 199.5 + 14.1421356},
      {HelixModification::kCrowning, FbetaxCorrection::kCorrigendum2008, 99.75 + 7.0710678},
      {HelixModification::kEndRelief, FbetaxCorrection::kCorrigendum2008, 139.65 + 9.8994949},
  };
  for (const Case& c : cases) {
    LoadData L = CaseHardenedLoad(500, 1500);
    L.method_c.f_sh = 150;
    L.method_c.modification = c.mod;
    L.editions.F_betax_correction = c.edition;
    LoadResult r;
    ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
    EXPECT_DOUBLE_EQ(r.F_betax_min, 5.0);
    EXPECT_NEAR(r.F_betax, c.F_betax, 1e-6) << int(c.mod) << " " << int(c.edition);
  }
}

// The reference conditions of the standards' test gears, where a factor is
// printed as exactly (or about) one: ZV = 1 at v = 10 m/s and ZR = 1 at
// Rz10 = 3 µm (ISO 6336-2), YRrelT about 1 at the root roughness Rz = 10 µm
// of the test gear and YX = 1 up to mn = 5 for case-hardened steel (ISO
// 6336-3), ZW = 1 for two surface-hardened wheels and CB = 1 for the
// basic rack with hfP* = 1.2 and alpha_n = 20° (ISO 6336-1 as corrected in
// 2008, equation 86).
TEST(LoadValidation, FactorsAreOneAtTheReferenceConditions) {
  const MeshGeometry m = Mesh(30, 60, 0, 0, 4, 0, 40, 1.2, 0.3);
  LoadData L = CaseHardenedLoad(800, 1000);
  L.K_Hbeta = 1.2;
  L.Z_V_velocity = 10;
  L.w[1].Rz_F = L.w[2].Rz_F = 10;
  LoadResult r0;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r0).ok());
  // The flank roughness whose Rz10 is 3 µm at this mesh's relative radius.
  L.w[1].Rz_H = L.w[2].Rz_H = 3 * std::cbrt(r0.rho_red / 10);
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  struct Row {
    const char* what;
    double ours, printed, precision;
  } rows[] = {
      {"Z_V at 10 m/s", r.Z_V, 1, 1e-12},
      {"Rz10", r.Rz10, 3, 1e-9},
      {"Z_R at Rz10 = 3", r.Z_R, 1, 1e-9},
      {"Y_RrelT at Rz 10 (about 1)", r.w[1].Y_RrelT, 1, 0.005},
      {"Y_X at mn 4, case-hardened", r.w[1].Y_X, 1, 1e-12},
      {"Z_W, both surface-hardened", r.w[1].Z_W, 1, 1e-12},
      {"C_B at hfP* 1.2, 20 deg", r.C_B, 1, 1e-12},
  };
  for (const Row& row : rows) EXPECT_NEAR(row.ours, row.printed, row.precision) << row.what;
}

// ISO 6336-5: the nominal stress number carries the test gear's stress
// correction, sigma_FE = sigma_Flim YST with YST = 2.0; ISO 6336-3: at the
// test gear's notch (qs = 2.5, chi* = 1.2) the relative notch sensitivity
// is 1, and the other relative factors are 1 at the knee N_L = 3e6 (YNT),
// for mn <= 5 (YX, case-hardened) and without reversed bending (YM). The
// one factor left is YRrelT at Rz = 10 µm: 1.674 - 0.529 * 11^0.1 =
// 1.674 - 0.529 * 1.270982 = 1.001651 by hand; so sigma_FG = 2.003302 sigma_Flim.
TEST(LoadValidation, RootStrengthOfTheTestGearIsTwiceTheNominalStressNumber) {
  const MeshGeometry m = Mesh(30, 60, 0, 0, 4, 0, 40);
  LoadData L = CaseHardenedLoad(800, 1000);
  L.K_Hbeta = 1.2;
  for (int i = 1; i <= 2; ++i) {
    WheelLoad& w = L.w[i];
    w.N_L = 3e6, w.Rz_F = 10;
    // The root values of a notch with qs = sFn / (2 rhoF) = 2.5.
    w.s_Fn = 10, w.rho_F = 2, w.h_F = 8, w.alfa_Fen = Rad(20);
  }
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_DOUBLE_EQ(r.w[i].q_s, 2.5);
    EXPECT_DOUBLE_EQ(r.w[i].Y_deltarelT, 1.0);
    EXPECT_NEAR(r.w[i].Y_RrelT, 1.001651, 1e-6);
    EXPECT_NEAR(r.w[i].sigma_FG / L.w[i].material.sigma_Flim, 2.003302, 2e-6) << i;
  }
}

// A factor given is used exactly as given, and only where it belongs: with
// every factor of sigma_H and sigma_F given, raising KHbeta by 1.44 raises
// sigma_H by 1.2 and leaves sigma_F, raising KFbeta does the converse, and
// raising KV by 1.21 raises sigma_H by 1.1 and sigma_F by 1.21.
TEST(LoadCapacity, GivenFactorsAreUsedExactly) {
  const MeshGeometry m = Mesh(21, 59, 0.2, -0.2, 4, 15, 50);
  LoadData L = CaseHardenedLoad(500, 1500);
  L.K_V = 1.07, L.K_Hbeta = 1.31, L.K_Fbeta = 1.23, L.K_Halpha = 1.09, L.K_Falpha = 1.11;
  L.w[1].Z_W = 0.97, L.w[2].Z_X = 0.99, L.w[1].Y_B = 1.13, L.w[2].Y_M = 0.8, L.w[1].N_L = 4.5e7;
  L.capacity = false;
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  EXPECT_EQ(r.K_V, 1.07);
  EXPECT_EQ(r.K_V_range, KVRange::kGiven);
  EXPECT_EQ(r.K_Hbeta, 1.31);
  EXPECT_EQ(r.K_Hbeta_branch, KHbetaBranch::kGiven);
  EXPECT_EQ(r.K_Fbeta, 1.23);
  EXPECT_EQ(r.K_Halpha, 1.09);
  EXPECT_EQ(r.K_Falpha, 1.11);
  EXPECT_EQ(r.w[1].Z_W, 0.97);
  EXPECT_EQ(r.w[1].Y_B, 1.13);
  EXPECT_EQ(r.w[2].Y_M, 0.8);
  EXPECT_EQ(r.w[1].N_L, 4.5e7);
  struct Step {
    const char* what;
    void (*change)(LoadData&);
    double sigma_H, sigma_F;  // the ratios to the base
  } steps[] = {
      {"K_Hbeta x 1.44", [](LoadData& l) { l.K_Hbeta = *l.K_Hbeta * 1.44; }, 1.2, 1},
      {"K_Fbeta x 1.3", [](LoadData& l) { l.K_Fbeta = *l.K_Fbeta * 1.3; }, 1, 1.3},
      {"K_V x 1.21", [](LoadData& l) { l.K_V = *l.K_V * 1.21; }, 1.1, 1.21},
  };
  for (const Step& st : steps) {
    LoadData changed = L;
    st.change(changed);
    LoadResult c;
    ASSERT_TRUE(CalculateLoadCapacity(m, changed, c).ok());
    for (int i = 1; i <= 2; ++i) {
      EXPECT_NEAR(c.w[i].sigma_H / r.w[i].sigma_H, st.sigma_H, 1e-12) << st.what;
      EXPECT_NEAR(c.w[i].sigma_F / r.w[i].sigma_F, st.sigma_F, 1e-12) << st.what;
    }
  }
}

// The internal mesh 38/-112 running in main resonance (N near 0.98, KV near
// 3.3), where S_H hardly changes with the torque: the secant crawls, the
// bracketed search finds S_H = S_Hmin near 419 Nm.
MeshGeometry ResonanceMesh() {
  MeshGeometry m;
  m.mn = 2, m.alfa_n = Rad(20), m.beta = 0, m.a = -74.378878;
  const double z[3] = {0, 38, -112}, x[3] = {0, 0.087648, -0.280684}, da[3] = {0, 80.3506, -221.1227},
               df[3] = {0, 71.3506, -230.1227}, rim[3] = {0, 48.47, 243.289};
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    w.z = z[i], w.x = x[i], w.b = 70.4, w.da = da[i], w.df = df[i], w.rim = rim[i], w.hfP = 1.25, w.rhofP = 0.38;
  }
  m.w[2].z0 = 37, m.w[2].x0 = 0, m.w[2].rho_a0 = 0.3;
  return m;
}

LoadData ResonanceLoad() {
  LoadData L;
  L.T = 282.5439575005943, L.n = 9527.084427984024, L.K_A = 1.25, L.L_h = 1317;
  L.S_Hmin = 1.1, L.S_Fmin = 1.4, L.nu40 = 46, L.K_Hbeta = 1.422, L.C_a = 23.1;
  const double Rz_H[3] = {0, 5.5, 4.0}, Rz_F[3] = {0, 16.1, 15.8};
  const int Q[3] = {0, 6, 7};
  for (int i = 1; i <= 2; ++i) {
    Material& mt = L.w[i].material;
    mt.group = i == 1 ? MaterialGroup::kNitrided : MaterialGroup::kCaseHardened;
    mt.sigma_Hlim = i == 1 ? 1250 : 1500, mt.sigma_Flim = i == 1 ? 420 : 460;
    mt.E = 206000, mt.nu = 0.3, mt.sigma_02 = i == 1 ? 800 : 850, mt.sigma_B = i == 1 ? 1000 : 1200;
    L.w[i].Rz_H = Rz_H[i], L.w[i].Rz_F = Rz_F[i], L.w[i].Q = Q[i];
  }
  return L;
}

bool HasNote(const LoadResult& r, const std::string& key, int wheel) {
  const std::vector<ResultWarning> notes = LoadResultWarnings(r);
  return std::any_of(notes.begin(), notes.end(),
                     [&](const ResultWarning& w) { return w.key == key && w.wheel == wheel; });
}

TEST(LoadCapacity, TorqueCapacityInMainResonance) {
  const MeshGeometry m = ResonanceMesh();
  const LoadData L = ResonanceLoad();
  LoadResult r;
  const Verdict<LoadFault> v = CalculateLoadCapacity(m, L, r);
  ASSERT_TRUE(v.ok()) << LoadFaultText(v);
  EXPECT_EQ(r.K_V_range, KVRange::kMainResonance);
  EXPECT_TRUE(HasNote(r, "K_V", 0));
  ASSERT_TRUE(r.w[1].T_H && r.w[2].T_H && r.w[1].T_F && r.w[2].T_F);
  EXPECT_NEAR(*r.w[1].T_H, 419, 1);
  // Every capacity found is a torque at which its safety meets its minimum.
  for (int i = 1; i <= 2; ++i)
    for (const int which : {0, 1}) {
      LoadData at = L;
      at.T = which == 0 ? *r.w[i].T_H : *r.w[i].T_F;
      at.capacity = false;
      LoadResult s;
      ASSERT_TRUE(CalculateLoadCapacity(m, at, s).ok());
      const double S = which == 0 ? s.w[i].S_H : s.w[i].S_F, Smin = which == 0 ? L.S_Hmin : L.S_Fmin;
      EXPECT_NEAR(S / Smin, 1.0, 1e-3) << "wheel " << i << (which ? " root" : " flank");
    }
  // A minimum no torque reaches: as the load falls KV grows with 1/Ft, and
  // S_H rises only slowly (to some 200 at 10^-15 Nm). The capacity is empty
  // with its note; the safeties stand.
  LoadData high = L;
  high.S_Hmin = 1e4;
  LoadResult h;
  ASSERT_TRUE(CalculateLoadCapacity(m, high, h).ok());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_FALSE(h.w[i].T_H) << i;
    EXPECT_TRUE(HasNote(h, "T_H", i)) << i;
    EXPECT_EQ(h.w[i].S_H, r.w[i].S_H);
    EXPECT_EQ(h.w[i].T_F, r.w[i].T_F);
  }
}

TEST(LoadCapacity, GivenKVKeepsTheTermsOfTheMesh) {
  const MeshGeometry m = ResonanceMesh();
  LoadData L = ResonanceLoad();
  L.capacity = false;
  LoadResult own, given;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, own).ok());
  L.K_V = 1.5;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, given).ok());
  EXPECT_EQ(given.K_V, 1.5);
  EXPECT_EQ(given.K_V_range, KVRange::kGiven);
  for (double LoadResult::*term :
       {&LoadResult::n_E1, &LoadResult::N, &LoadResult::N_S, &LoadResult::B_p, &LoadResult::B_f, &LoadResult::B_k}) {
    EXPECT_GT(own.*term, 0);
    EXPECT_EQ(given.*term, own.*term);
  }
  // The speed is in resonance whatever KV is taken.
  EXPECT_TRUE(HasNote(given, "K_V", 0));
}

// The notes name what the values do not show, each once, by its wheel.
TEST(LoadCapacity, NotesOfTheResult) {
  const MeshGeometry m = Mesh(21, 59, 0.2, -0.2, 4, 15, 50);
  LoadData L = CaseHardenedLoad(500, 1500);
  L.capacity = false;
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  EXPECT_TRUE(LoadResultWarnings(r).empty()) << LoadResultWarnings(r)[0].text;
  EXPECT_EQ(r.S_Hmin, L.S_Hmin);
  EXPECT_EQ(r.S_Fmin, L.S_Fmin);
  L.w[1].Rz_F = 50;                // beyond the YRrelT formula
  L.T = 5;                         // a light load puts KHbeta on its root branch
  L.S_Hmin = 1e3, L.S_Fmin = 1e3;  // both wheels below
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  EXPECT_EQ(r.K_Hbeta_branch, KHbetaBranch::kRoot);
  EXPECT_TRUE(HasNote(r, "K_Hbeta", 0));
  EXPECT_TRUE(HasNote(r, "Rz_F", 1));
  EXPECT_FALSE(HasNote(r, "Rz_F", 2));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(HasNote(r, "S_H", i));
    EXPECT_TRUE(HasNote(r, "S_F", i));
  }
  const std::vector<ResultWarning> notes = LoadResultWarnings(r);
  EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const ResultWarning& w) { return w.key == "S_H"; }), 2);
}

// Published values against ours, each within the precision the source
// prints (docs/load-capacity.md keeps the same table with the sources).
TEST(LoadValidation, PublishedValues) {
  // Spur 30/60, x = 0, steel on steel: the zone factor of the ISO 6336-2
  // diagram for beta = 0, (x1 + x2)/(z1 + z2) = 0; the elasticity factor
  // printed for steel/steel; the single stiffness that ISO 6336-1 gives
  // for solid steel gears of the standard basic rack (c' about 14).
  const MeshGeometry m = Mesh(30, 60, 0, 0, 3, 0, 30, 1.25, 0.38);
  LoadData L = CaseHardenedLoad(1000, 1000);
  L.K_Hbeta = 1.2;
  L.w[1].material.E = L.w[2].material.E = 206000;
  L.w[1].material.nu = L.w[2].material.nu = 0.3;
  LoadResult r;
  ASSERT_TRUE(CalculateLoadCapacity(m, L, r).ok());
  struct Row {
    const char* what;
    double ours, printed, precision;
  } rows[] = {
      {"Z_H (ISO 6336-2 diagram, 2.495)", r.Z_H, 2.495, 0.005},
      {"Z_E steel/steel (ISO 6336-2, 189.8)", r.Z_E, 189.8, 0.05},
      {"c' standard conditions (ISO 6336-1, 14)", r.c_prime, 14, 0.5},
  };
  for (const Row& row : rows) EXPECT_NEAR(row.ours, row.printed, row.precision) << row.what;

  // ISO/TR 6336-30:2022, Annex A, example 1 (case-hardened pair, sigma_Hlim
  // 1500), A.9.2: Z_V = 0.96911 at the reference-circle velocity 2.66420 m/s.
  LoadData Lv = CaseHardenedLoad(1000, 1000);
  Lv.K_Hbeta = 1.2;
  Lv.Z_V_velocity = 2.66420;
  LoadResult rv;
  ASSERT_TRUE(CalculateLoadCapacity(m, Lv, rv).ok());
  EXPECT_NEAR(rv.Z_V, 0.96911, 0.000005);

  // ISO 6336-1:2006 as corrected in 2008, equation 75: y_alpha = 160/sigma_Hlim
  // fpb for through-hardened steel (no limit up to 5 m/s), by hand: grade 6
  // of ISO 1328-1 at mn = 3 (range mean sqrt(2 * 3.5) = 2.6458) gives fpt =
  // (0.3 (2.6458 + 0.4 sqrt(79.057)) + 4) sqrt(2) = 8.288 -> 8.5 for d1 = 90
  // and (0.3 (2.6458 + 0.4 sqrt(187.08)) + 4) sqrt(2) = 9.101 -> 9.0 for d2 =
  // 180; fpb = 9.0 cos 20° = 8.457 -> 8.5; the steel V of quality MQ has
  // sigma_Hlim = 770, so y_alpha = 160 * 8.5 / 770 = 1.766234 at v = pi 90
  // 300 / 60000 = 1.41 m/s.
  LoadData Lt = CaseHardenedLoad(200, 300);
  Lt.K_Hbeta = 1.2;
  for (int i = 1; i <= 2; ++i) Lt.w[i].material = *MaterialByName("V");
  LoadResult rt;
  ASSERT_TRUE(CalculateLoadCapacity(m, Lt, rt).ok());
  EXPECT_DOUBLE_EQ(rt.w[1].f_pt, 8.5);
  EXPECT_DOUBLE_EQ(rt.w[2].f_pt, 9.0);
  EXPECT_DOUBLE_EQ(rt.f_pb, 8.5);
  EXPECT_NEAR(rt.y_alpha, 1.766234, 5e-7);

  // ISO 6336-5, through-hardened alloy steel, quality ML: sigma_Hlim =
  // 1.313 HV + 188 and sigma_Flim = 0.423 HV + 104; the table's row is read
  // at HV 300 and rounded to 5 N/mm².
  const Material ml = *MaterialByName("V", MaterialQuality::kML);
  EXPECT_NEAR(ml.sigma_Hlim, 1.313 * 300 + 188, 2.5);
  EXPECT_NEAR(ml.sigma_Flim, 0.423 * 300 + 104, 2.5);
}

}  // namespace
}  // namespace kx
