#include "loadcap/scuffing.h"

#include <cmath>
#include <gtest/gtest.h>

#include "gear/numeric.h"
#include "support/computed_pairs.h"
#include "support/load_meshes.h"

namespace kx {
namespace {

// A zero-shift mesh given directly, tip and root from the basic rack.
MeshGeometry Mesh(double z1, double z2, double mn, double beta_deg, double b) {
  MeshGeometry m;
  m.mn = mn, m.alfa_n = Rad(20), m.beta = Rad(beta_deg);
  const double mt = mn / std::cos(m.beta);
  const double z[3] = {0, z1, z2};
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    w.z = z[i], w.b = b, w.rhofP = 0.38;
    w.da = z[i] * mt + 2 * mn;
    w.df = z[i] * mt - 2.5 * mn;
  }
  m.a = (z1 + z2) * mt / 2;
  return m;
}

LoadData ScuffingLoad(double T, double theta_oil) {
  LoadData L;
  L.T = T, L.n = 3000, L.K_A = 1.25, L.nu40 = 100, L.capacity = false;
  for (int i = 1; i <= 2; ++i) L.w[i].material = *MaterialByName("Eh");
  L.method_c.l = 200, L.method_c.s = 20, L.method_c.dsh = 50;
  ScuffingData& s = L.scuffing.emplace();
  s.theta_oil = theta_oil, s.nu100 = 11, s.theta_intS = 300, s.theta_S = 400;
  return L;
}

ScuffingResult ScuffingOf(const MeshGeometry& m, const LoadData& L) {
  LoadResult r;
  const Verdict<LoadFault> v = CalculateLoadCapacity(m, L, r);
  EXPECT_TRUE(v.ok()) << LoadFaultText(v);
  EXPECT_TRUE(r.scuffing.has_value());
  return r.scuffing.value_or(ScuffingResult{});
}

TEST(ScuffingFactors, ContactRatioFactorJoinsAtItsBranches) {
  // Each join approached from both sides: eps_alpha = eps_1 + eps_2.
  struct Join {
    double e1, e2;    // on the join
    double de1, de2;  // the step across it
  };
  const Join joins[] = {
      {0.4, 0.6, 1e-9, 0},    // eps_alpha = 1
      {0.7, 0.3, 0, 1e-9},    // eps_alpha = 1, the other side
      {1.0, 0.5, 1e-9, 0},    // eps_1 = 1
      {0.5, 1.0, 0, 1e-9},    // eps_2 = 1
      {1.2, 0.8, 0, 1e-9},    // eps_alpha = 2, eps_1 >= eps_2
      {0.8, 1.2, 1e-9, 0},    // eps_alpha = 2, eps_1 < eps_2
      {1.25, 1.25, 1e-9, 0},  // eps_1 = eps_2 above 2
  };
  for (const Join& j : joins) {
    const double below = ContactRatioFactor(j.e1 + j.e2 - j.de1 - j.de2, j.e1 - j.de1, j.e2 - j.de2);
    const double above = ContactRatioFactor(j.e1 + j.e2 + j.de1 + j.de2, j.e1 + j.de1, j.e2 + j.de2);
    EXPECT_NEAR(below, above, 1e-7) << j.e1 << " " << j.e2;
  }
  // One pair in contact: the mean of the temperature's square law.
  EXPECT_DOUBLE_EQ(ContactRatioFactor(0.9, 0.5, 0.4), (0.25 + 0.16) / (2 * 0.9 * 0.5));
}

TEST(ScuffingFactors, HelicalLoadAndTipReliefAtTheirLimits) {
  EXPECT_DOUBLE_EQ(HelicalLoadFactor(1.5), 1.0);
  EXPECT_DOUBLE_EQ(HelicalLoadFactor(2.0), 1.0);
  EXPECT_NEAR(HelicalLoadFactor(2 + 1e-12), 1.0, 1e-5);
  EXPECT_NEAR(HelicalLoadFactor(3.5 - 1e-12), 1.3, 1e-9);
  EXPECT_DOUBLE_EQ(HelicalLoadFactor(3.5), 1.3);
  EXPECT_DOUBLE_EQ(HelicalLoadFactor(5.0), 1.3);
  // Ca/Ceff limited to 0..1: no relief, and no more than the optimal one.
  for (const double eps : {0.5, 0.8, 1.1}) {
    EXPECT_DOUBLE_EQ(TipReliefFactor(0, eps), 1 + 0.06 * eps + 0.02 * eps * eps);
    EXPECT_DOUBLE_EQ(TipReliefFactor(1, eps), 1 + 0.24 * eps + 0.71 * eps * eps);
    EXPECT_DOUBLE_EQ(TipReliefFactor(2.5, eps), TipReliefFactor(1, eps));
    EXPECT_DOUBLE_EQ(TipReliefFactor(-1, eps), TipReliefFactor(0, eps));
  }
}

TEST(ScuffingFactors, ViscosityThroughBothPointsAndFzgStages) {
  // At 40 and 100 °C the kinematic viscosity is the given one.
  const double r40 = 0.9 * (1 - 0.0007 * 25), r100 = 0.9 * (1 - 0.0007 * 85);
  EXPECT_NEAR(OilViscosity(220, 19, 0.9, 40), 220 * r40, 1e-9);
  EXPECT_NEAR(OilViscosity(220, 19, 0.9, 100), 19 * r100, 1e-9);
  const double at70 = OilViscosity(220, 19, 0.9, 70) / (0.9 * (1 - 0.0007 * 55));
  EXPECT_GT(at70, 19);
  EXPECT_LT(at70, 220);
  // FZG stage 9 (302 N m) of a mineral oil; no stage outside 1..12.
  EXPECT_NEAR(*FzgIntegralTemperature(9, 1, 1), 80 + 0.23 * 302 + 1.5 * 0.2 * 302, 1e-9);
  EXPECT_FALSE(FzgIntegralTemperature(0, 1, 1));
  EXPECT_FALSE(FzgIntegralTemperature(13, 1, 1));
}

TEST(Scuffing, IntegralTemperatureRisesWithTorqueAndOilAndFallsWithTipRelief) {
  const MeshGeometry m = Mesh(21, 43, 4, 12, 40);
  const double base = ScuffingOf(m, ScuffingLoad(500, 80)).theta_int;
  EXPECT_GT(ScuffingOf(m, ScuffingLoad(800, 80)).theta_int, base);
  EXPECT_GT(ScuffingOf(m, ScuffingLoad(500, 100)).theta_int, base);
  LoadData relieved = ScuffingLoad(500, 80);
  relieved.scuffing->optimal_tip_relief = true;
  const ScuffingResult r = ScuffingOf(m, relieved);
  EXPECT_LT(r.theta_int, base);
  EXPECT_DOUBLE_EQ(r.C_a, r.C_eff);
  // The safeties of the permissible temperatures given.
  EXPECT_DOUBLE_EQ(r.S_intS, 300 / r.theta_int);
  EXPECT_DOUBLE_EQ(r.S_SL, (300 - 80) / (r.theta_int - 80));
  EXPECT_DOUBLE_EQ(r.S_B, (400 - 80) / (r.theta_Bmax - 80));
}

TEST(Scuffing, PlacementOfKBgammaAndXCa) {
  const MeshGeometry m = Mesh(21, 43, 4, 12, 40);
  LoadData L = ScuffingLoad(500, 80);
  const ScuffingResult divide = ScuffingOf(m, L);
  L.scuffing->placement = FlashPlacement::kXCaMultiplying;
  const ScuffingResult multiply = ScuffingOf(m, L);
  L.scuffing->placement = FlashPlacement::kWithoutKBgamma;
  const ScuffingResult without = ScuffingOf(m, L);
  const double XCa = divide.X_Ca, KB = divide.K_Bgamma;
  ASSERT_GT(KB, 1);
  EXPECT_NEAR(multiply.theta_flaE, divide.theta_flaE * XCa * XCa, 1e-9 * multiply.theta_flaE);
  EXPECT_NEAR(without.theta_flaE, multiply.theta_flaE / std::pow(KB, 0.75), 1e-9 * without.theta_flaE);
}

TEST(Scuffing, TorqueCapacityMeetsTheMinimumSafety) {
  const MeshGeometry m = Mesh(21, 43, 4, 12, 40);
  LoadData L = ScuffingLoad(500, 80);
  L.capacity = true;
  const ScuffingResult s = ScuffingOf(m, L);
  ASSERT_GT(s.T_S, 500);
  // The whole method run again at that torque gives S_Smin.
  L.T = s.T_S;
  L.capacity = false;
  EXPECT_NEAR(ScuffingOf(m, L).S_intS, L.scuffing->S_Smin, 1e-4);
}

TEST(Scuffing, WarningsBelowTheMinimumSafeties) {
  const MeshGeometry m = Mesh(21, 43, 4, 12, 40);
  auto keys = [&](const LoadData& L) {
    LoadResult r;
    EXPECT_TRUE(CalculateLoadCapacity(m, L, r).ok());
    std::vector<std::string> k;
    for (const ResultWarning& w : LoadResultWarnings(r))
      if (w.key == "S_intS" || w.key == "S_B") k.push_back(w.key);
    return k;
  };
  LoadData L = ScuffingLoad(500, 80);
  const ScuffingResult s = ScuffingOf(m, L);
  EXPECT_TRUE(keys(L).empty());
  L.scuffing->S_Smin = s.S_intS * 1.01;
  L.scuffing->S_Bmin = s.S_B * 1.01;
  EXPECT_EQ(keys(L), (std::vector<std::string>{"S_intS", "S_B"}));
  // Without a permissible temperature there is no safety to warn of.
  L.scuffing->theta_intS.reset(), L.scuffing->theta_S.reset();
  EXPECT_TRUE(keys(L).empty());
}

TEST(Scuffing, FlashGeometryFactorAtThePinionTipIsTheIntegralMethods) {
  for (const MeshGeometry& m : {Mesh(21, 43, 4, 0, 40), Mesh(17, 71, 3, 15, 30)}) {
    const ScuffingResult s = ScuffingOf(m, ScuffingLoad(400, 80));
    const double u = m.w[2].z / m.w[1].z;
    const double rho1 = s.rho_1C * (1 + s.Gamma_E), rho2 = s.rho_1C * (u - s.Gamma_E);
    EXPECT_NEAR(GeometryFactor(u, rho1, rho2), s.X_BE, 1e-12 * s.X_BE);
    EXPECT_LT(s.Gamma_A, 0);
    EXPECT_GT(s.Gamma_E, 0);
    EXPECT_GE(s.Gamma_Bmax, s.Gamma_A - 1e-12);
    EXPECT_LE(s.Gamma_Bmax, s.Gamma_E + 1e-12);
  }
}

TEST(Scuffing, InternalMeshBySignedRadii) {
  const auto [g, m] = testing::InternalMeshCutByPinionCutter(30, -90);
  const ScuffingResult s = ScuffingOf(m, ScuffingLoad(200, 80));
  // The ring's radii are negative, the contact concave: the relative
  // radius larger than the pinion's, the addendum contact ratios adding
  // up to the mesh's.
  EXPECT_LT(s.rho_E2, 0);
  EXPECT_LT(s.rho_A2, 0);
  EXPECT_GT(s.rho_redC, s.rho_1C);
  EXPECT_NEAR(s.eps_1 + s.eps_2, g.eps_alf, 1e-9);
  // Blok's factor by magnitudes: the pinion's tip slides faster on the
  // ring than on an external wheel of the same size.
  const ScuffingResult ext = ScuffingOf(Mesh(30, 90, 3, 0, 30), ScuffingLoad(200, 80));
  EXPECT_GT(s.X_BE, 0);
  EXPECT_LT(s.theta_flaE, ext.theta_flaE);
  EXPECT_GT(s.theta_int, 80);
  EXPECT_GT(s.S_B, 0);
}

}  // namespace
}  // namespace kx
