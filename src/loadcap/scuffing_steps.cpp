#include <algorithm>
#include <cmath>

#include "gear/numeric.h"
#include "loadcap/scuffing.h"
#include "loadcap/step_helpers.h"

namespace kx {

namespace {

using F = LoadFault;

// What the clauses share: the velocity, the centre distance's magnitude
// and the factors of both methods' Blok relation.
struct Mesh {
  double v = 0, a = 0, u = 0, T1T2 = 0, p_bt = 0;
  // Both methods' friction coefficient without its constant,
  // (KBgamma wBt / (vSigmaC rho_redC))^0.2 eta^-0.05 XR XL; Blok's
  // XM Xalphabeta v^0.5 / a^0.25; (KBgamma wBt)^0.75.
  double friction = 0, blok = 0, load34 = 0;
};

// ISO/TR 13989-2, the load: wBt = Ft KA Kgamma KV KBbeta KBalpha / b with
// KBbeta = KHbeta, KBalpha = KHalpha; KBgamma of eps_gamma.
void ScuffingLoad(const LoadData& L, const ScuffingData& sd, const LoadResult& r, ScuffingResult& s) {
  s.w_Bt = r.Ft * L.K_A * L.K_gamma * r.K_V * r.K_Hbeta * r.K_Halpha / r.b;
  s.K_Bgamma = sd.K_Bgamma ? *sd.K_Bgamma : HelicalLoadFactor(r.eps_gamma);
}

// The path of contact by the signed radii of curvature of the pinion (1)
// and the wheel (2) at the pitch point C, the pinion's tip E and the
// wheel's tip A; a ring's are negative, with T1T2 = a sin(alfa_wt).
Verdict<LoadFault> PathOfContact(const MeshGeometry& m, const LoadResult& r, const Mesh& g, ScuffingResult& s) {
  const double rb1 = r.w[1].db / 2, rb2 = r.w[2].db / 2;
  const double ra1 = m.w[1].da / 2, ra2 = m.w[2].da / 2;
  s.rho_1C = rb1 * std::tan(r.alfa_wt);
  s.rho_E1 = std::sqrt(sqr(ra1) - sqr(rb1));
  s.rho_E2 = g.T1T2 - s.rho_E1;
  s.rho_A2 = std::copysign(std::sqrt(sqr(ra2) - sqr(rb2)), m.w[2].z);
  s.rho_A1 = g.T1T2 - s.rho_A2;
  s.eps_1 = (s.rho_E1 - s.rho_1C) / g.p_bt;
  s.eps_2 = (s.rho_1C - s.rho_A1) / g.p_bt;
  s.Gamma_A = s.rho_A1 / s.rho_1C - 1;
  s.Gamma_E = s.rho_E1 / s.rho_1C - 1;
  const double rho_2C = g.T1T2 - s.rho_1C;
  s.rho_redC = s.rho_1C * rho_2C / (s.rho_1C + rho_2C) / std::cos(r.beta_b);
  if (!Positive(s.rho_A1) || !Positive(s.eps_1) || !Positive(s.eps_2) || !Positive(s.rho_redC))
    return {F::kNoScuffingPath, 0};
  return {};
}

// The oil's viscosity at the oil temperature: given, or from nu40 and nu100.
Verdict<LoadFault> Viscosity(const LoadData& L, const ScuffingData& sd, ScuffingResult& s) {
  s.eta = sd.eta ? *sd.eta : sd.nu100 > 0 ? OilViscosity(L.nu40, sd.nu100, sd.rho15, *sd.theta_oil) : 0;
  if (!Positive(s.eta)) return {F::kNoOilViscosity, 0};
  return {};
}

// The thermal contact coefficient of wheel i, N/(mm s^0.5 K).
double ThermalContact(const LoadData& L, const ScuffingData& sd, int i) {
  const ThermalData t = ThermalDataOf(L.w[i].material.group);
  const ScuffingWheel& w = sd.w[i];
  const double lambda = w.lambda ? *w.lambda : t.lambda, c = w.c ? *w.c : t.c;
  const double rho = L.w[i].material.rho * 1e9;  // kg/mm³ to kg/m³
  return std::sqrt(lambda * rho * c) / 1000;
}

// ISO/TR 13989-2: the integral temperature at the load, and its safety
// where the permissible one is known.
void IntegralTemperature(const LoadData& L, const ScuffingData& sd, const LoadResult& r, Mesh& g, ScuffingResult& s) {
  const Material& m1 = L.w[1].material;
  const Material& m2 = L.w[2].material;
  s.v_sumC = 2 * g.v * std::sin(r.alfa_wt);
  const double Ra = (sd.w[1].Ra + sd.w[2].Ra) / 2;
  s.X_R = 2.2 * Root4(Ra / s.rho_redC);
  s.X_L = LubricantFactor(sd.oil);
  const double load_speed = s.K_Bgamma * s.w_Bt / (s.v_sumC * s.rho_redC);
  // load_speed^0.2 eta^-0.05 as one power.
  g.friction = std::pow(sqr(sqr(load_speed)) / s.eta, 0.05) * s.X_R * s.X_L;
  s.mu_mC = 0.045 * g.friction;
  s.E_r = 2 / ((1 - sqr(m1.nu)) / m1.E + (1 - sqr(m2.nu)) / m2.E);
  // Two materials: the mean of the wheels' coefficients.
  s.B_M = (ThermalContact(L, sd, 1) + ThermalContact(L, sd, 2)) / 2;
  s.X_M = std::sqrt(1000.0) * Root4(s.E_r) / s.B_M;
  s.X_BE = GeometryFactor(g.u, s.rho_E1, s.rho_E2);
  const double cos_wt = std::cos(r.alfa_wt);
  s.X_alfabeta = 1.22 * Root4(std::sin(r.alfa_wt) * std::cos(r.beta_b) / std::cos(r.alfa_t)) / std::sqrt(cos_wt);
  // Tip relief of the tip with the larger addendum contact ratio.
  s.C_eff = sd.C_eff ? *sd.C_eff : L.K_A * r.Ft / (r.b * r.c_gamma_alpha);
  const int tip = s.eps_1 >= s.eps_2 ? 1 : 2;
  const double eps_max = std::max(s.eps_1, s.eps_2);
  s.C_a = sd.w[tip].C_a ? *sd.w[tip].C_a : sd.optimal_tip_relief ? s.C_eff : L.C_a ? *L.C_a : 0;
  s.X_Ca = sd.X_Ca ? *sd.X_Ca : TipReliefFactor(s.C_a / s.C_eff, eps_max);
  s.X_eps = ContactRatioFactor(r.eps_alpha, s.eps_1, s.eps_2);
  g.blok = s.X_M * s.X_alfabeta * std::sqrt(g.v) / Root4(g.a);
  g.load34 = Pow34(s.K_Bgamma * s.w_Bt);
  const double at_E = s.mu_mC * g.blok * s.X_BE;
  switch (sd.placement) {
    case FlashPlacement::kXCaDividing: s.theta_flaE = at_E * g.load34 * sd.X_E / (sd.X_Q * s.X_Ca); break;
    case FlashPlacement::kXCaMultiplying: s.theta_flaE = at_E * g.load34 * sd.X_E / sd.X_Q * s.X_Ca; break;
    case FlashPlacement::kWithoutKBgamma: s.theta_flaE = at_E * Pow34(s.w_Bt) * sd.X_E / sd.X_Q * s.X_Ca; break;
  }
  s.theta_flaint = s.theta_flaE * s.X_eps;
  s.X_S = sd.X_S ? *sd.X_S : sd.lubrication == Lubrication::kInjection ? 1.2 : 1.0;
  s.theta_M = *sd.theta_oil + s.X_S * 0.7 * sd.X_mp * s.theta_flaint;
  s.theta_int = s.theta_M + 1.5 * s.theta_flaint;
  // The permissible integral temperature: given, or from the FZG stage.
  const std::optional<double> fzg = FzgIntegralTemperature(sd.fzg_stage, s.X_L, sd.X_WrelT);
  s.theta_intS = sd.theta_intS ? *sd.theta_intS : fzg ? *fzg : 0;
  if (s.theta_intS > 0) {
    s.S_intS = s.theta_intS / s.theta_int;
    s.S_SL = (s.theta_intS - *sd.theta_oil) / (s.theta_int - *sd.theta_oil);
  }
}

// ISO/TR 13989-1: the flash temperature along the path of contact, the
// bulk temperature of its mean and the highest contact temperature.
void FlashTemperature(const ScuffingData& sd, const LoadResult& r, const Mesh& g, ScuffingResult& s) {
  s.mu_m = 0.060 * g.friction;
  const double blok = s.mu_m * sd.X_J * g.blok * g.load34;
  // The inner points of single contact B and D; the load sharing rises
  // from 1/3 at A to 2/3 at B, is 1 from B to D and falls to 1/3 at E
  // (1 throughout where eps_alpha is outside 1..2).
  const double rho_B1 = s.rho_E1 - g.p_bt, rho_D1 = s.rho_A1 + g.p_bt;
  const bool shared = r.eps_alpha >= 1 && r.eps_alpha < 2 && !sd.X_Gamma;
  struct Segment {
    double from, to, X_from, X_to;
  };
  const double X_const = sd.X_Gamma ? *sd.X_Gamma : 1;
  const Segment shared_path[3] = {
      {s.rho_A1, rho_B1, 1.0 / 3, 2.0 / 3}, {rho_B1, rho_D1, 1, 1}, {rho_D1, s.rho_E1, 2.0 / 3, 1.0 / 3}};
  const Segment whole_path[1] = {{s.rho_A1, s.rho_E1, X_const, X_const}};
  // Points per segment; the trapezoidal mean is well inside 0.5 % of the exact one.
  constexpr int kSteps = 8;
  const int segments = shared ? 3 : 1, steps = shared ? kSteps : 3 * kSteps;
  double area = 0;
  s.theta_Bmax = -1;
  for (int j = 0; j < segments; ++j) {
    const Segment& seg = shared ? shared_path[j] : whole_path[j];
    const double h = (seg.to - seg.from) / steps;
    double prev = 0;
    for (int k = 0; k <= steps; ++k) {
      const double t = double(k) / steps;
      const double rho1 = seg.from + t * (seg.to - seg.from);
      const double X_G = GeometryFactor(g.u, rho1, g.T1T2 - rho1);
      const double X_Gamma = seg.X_from + t * (seg.X_to - seg.X_from);
      const double fl = blok * X_G * (X_Gamma == 1 ? 1 : Pow34(X_Gamma));
      if (k > 0) area += (prev + fl) / 2 * h;
      prev = fl;
      if (fl > s.theta_Bmax) s.theta_Bmax = fl, s.Gamma_Bmax = rho1 / s.rho_1C - 1, s.X_G_Bmax = X_G;
    }
  }
  s.theta_flm = area / (s.rho_E1 - s.rho_A1);
  s.theta_MB = *sd.theta_oil + s.X_S * 0.47 * sd.X_mp * s.theta_flm;
  s.theta_Bmax += s.theta_MB;
  s.theta_S = sd.theta_S ? *sd.theta_S : 0;
  if (s.theta_S > 0) s.S_B = (s.theta_S - *sd.theta_oil) / (s.theta_Bmax - *sd.theta_oil);
}

}  // namespace

Verdict<LoadFault> Scuffing(const MeshGeometry& m, const LoadData& L, const ScuffingData& sd, const LoadResult& r,
                            ScuffingResult& s) {
  s = ScuffingResult{};
  s.S_Smin = sd.S_Smin, s.S_Bmin = sd.S_Bmin;
  Mesh g;
  g.v = sd.velocity == ScuffingVelocity::kWorkingCircle ? r.v * std::cos(r.alfa_t) / std::cos(r.alfa_wt) : r.v;
  g.a = std::fabs(m.a), g.u = r.u, g.p_bt = r.p_bt;
  g.T1T2 = m.a * std::sin(r.alfa_wt);
  if (!Positive(g.v)) return {F::kNoScuffingTemps, 0};
  ScuffingLoad(L, sd, r, s);
  Verdict<LoadFault> v = PathOfContact(m, r, g, s);
  if (v.ok()) v = Viscosity(L, sd, s);
  if (!v.ok()) return v;
  IntegralTemperature(L, sd, r, g, s);
  FlashTemperature(sd, r, g, s);
  if (!Positive(s.theta_int) || !std::isfinite(s.theta_Bmax)) return {F::kNoScuffingTemps, 0};
  return {};
}

}  // namespace kx
