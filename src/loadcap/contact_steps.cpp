#include <algorithm>
#include <cmath>
#include <optional>

#include "gear/numeric.h"
#include "loadcap/factors.h"
#include "loadcap/method_steps.h"
#include "loadcap/step_helpers.h"

namespace kx {

using F = LoadFault;

Verdict<LoadFault> ContactFactors(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, LoadResult& r) {
  const Material& m1 = L.w[1].material;
  const Material& m2 = L.w[2].material;
  const double cos_beta = s.cos_beta;
  // ISO 6336-2: the zone factor, the elasticity factor, Zeps and Zbeta.
  r.Z_H = std::sqrt(2 * s.cos_beta_b * std::cos(r.alfa_wt) / (sqr(s.cos_alfa_t) * std::sin(r.alfa_wt)));
  r.Z_E = std::sqrt(1 / (kPi * ((1 - sqr(m1.nu)) / m1.E + (1 - sqr(m2.nu)) / m2.E)));
  r.Z_eps = Zeps(r.eps_alpha, r.eps_beta);
  r.Z_beta = L.editions.Z_beta == ZbetaEdition::k2006 ? 1 / std::sqrt(cos_beta) : std::sqrt(cos_beta);
  // ISO 6336-2, the single pair tooth contact factors: M1 of wheel 1 (ZB)
  // and M2 of wheel 2 (ZD); the ring's is 1.
  for (int a = 1; a <= 2; ++a) {
    const int o = Other(a);
    WheelResult& w = r.w[a];
    if (m.w[a].z < 0) {
      w.M = 0;
      w.Z_BD = 1;
      continue;
    }
    const double ta = std::sqrt(sqr(m.w[a].da / r.w[a].db) - 1) - 2 * kPi / m.w[a].z;
    const double tb = std::sqrt(sqr(m.w[o].da / r.w[o].db) - 1) - (r.eps_alpha - 1) * 2 * kPi / m.w[o].z;
    if (!(ta * tb > 0)) return {F::kNoSingleContactFactor, a};
    w.M = std::tan(r.alfa_wt) / std::sqrt(ta * tb);
    w.Z_BD = ZBD(w.M, r.eps_beta);
  }
  return {};
}

namespace {

// ISO 6336-2, the lubricant film factors of the mesh from the softer flank:
// CZL, CZV, CZR and the long-life ZL, ZV, ZR.
Verdict<LoadFault> LubricantFilm(const LoadData& L, LoadResult& r) {
  const double sl = std::min(L.w[1].material.sigma_Hlim, L.w[2].material.sigma_Hlim);
  const double sc = std::clamp(sl, 850.0, 1200.0);
  r.C_ZL = 0.83 + 0.08 * (sc - 850) / 350;
  r.C_ZV = r.C_ZL + 0.02;
  r.C_ZR = sl < 850 ? 0.15 : sl > 1200 ? 0.08 : 0.32 - 0.0002 * sl;
  r.Z_L = r.C_ZL + 4 * (1 - r.C_ZL) / sqr(1.2 + 134 / L.nu40);
  const double vz = L.Z_V_velocity ? *L.Z_V_velocity : r.v;
  r.Z_V = vz > 0 ? r.C_ZV + 2 * (1 - r.C_ZV) / std::sqrt(0.8 + 32 / vz) : r.C_ZV;
  // The relative radius of curvature at the pitch point; a ring's is negative.
  const double rho1 = r.w[1].db / 2 * std::tan(r.alfa_wt), rho2 = r.w[2].db / 2 * std::tan(r.alfa_wt);
  r.rho_red = rho1 * rho2 / (rho1 + rho2);
  if (!Positive(r.rho_red)) return {F::kNoRelativeCurvature, 0};
  const double Rz = (L.w[1].Rz_H + L.w[2].Rz_H) / 2;
  r.Rz10 = Rz * std::cbrt(10 / r.rho_red);
  r.Z_R = std::pow(3 / r.Rz10, r.C_ZR);
  return {};
}

// ISO 6336-2, the work hardening factor of a through-hardened flank against
// a surface-hardened one; 1 otherwise.
double WorkHardening(const LoadData& L, int i, LoadResult& r) {
  const WheelLoad& wl = L.w[i];
  const Material& mt = wl.material;
  const Material& mo = L.w[Other(i)].material;
  if (wl.Z_W) return *wl.Z_W;
  if (mt.group != MaterialGroup::kThroughHardened || !SurfaceHardened(mo.group)) return 1;
  const double Rh = L.w[Other(i)].Rz_H, Rs = wl.Rz_H;
  double Rzh = Rh * std::pow(10 / r.rho_red, 0.33) * std::pow(Rh / Rs, 0.66) / std::pow(L.nu40 * r.v / 1500, 0.33);
  Rzh = std::clamp(Rzh, 3.0, 16.0);
  const double HB = std::clamp(mt.HB, 130.0, 470.0);
  r.Rz_h = Rzh;
  return (1.2 - (HB - 130) / 1700) * std::pow(3 / Rzh, 0.15);
}

}  // namespace

Verdict<LoadFault> PermissibleContactStress(const LoadData& L, LoadResult& r) {
  if (const Verdict<LoadFault> v = LubricantFilm(L, r); !v.ok()) return v;
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    const WheelLoad& wl = L.w[i];
    const Material& mt = wl.material;
    const double ZW = WorkHardening(L, i, r);
    const double ZX = wl.Z_X ? *wl.Z_X : 1.0;
    // ZNT at N_L; the other factors between their static value 1 and their
    // long-life value below the knee of the life curve.
    const LifeCurveOf zc = ZNTCurve(mt.group, mt.life, mt.limited_pitting);
    w.Z_NT = LifeCurve(zc.knots, zc.n, w.N_L);
    w.Z_L = FiniteLife(1, r.Z_L, zc, w.N_L);
    w.Z_V = FiniteLife(1, r.Z_V, zc, w.N_L);
    w.Z_R = FiniteLife(1, r.Z_R, zc, w.N_L);
    w.Z_W = ZW;
    w.Z_X = FiniteLife(1, ZX, zc, w.N_L);
    w.sigma_HG = mt.sigma_Hlim * w.Z_NT * w.Z_L * w.Z_V * w.Z_R * w.Z_W * w.Z_X;
    w.sigma_HP = w.sigma_HG / L.S_Hmin;
  }
  return {};
}

}  // namespace kx
