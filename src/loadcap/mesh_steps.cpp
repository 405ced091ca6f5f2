#include <algorithm>
#include <cmath>
#include <optional>

#include "gear/numeric.h"
#include "loadcap/factors.h"
#include "loadcap/method_steps.h"
#include "loadcap/step_helpers.h"

namespace kx {

using F = LoadFault;

namespace {

// K' of the pinion's arrangement 'a'..'e' with and without stiffening (ISO
// 6336-1, method C); with stiffening where d1/dsh reaches kStiffeningRatio.
constexpr double kKPrime[5][2] = {{0.48, 0.8}, {-0.48, -0.8}, {1.33, 1.33}, {-0.36, -0.6}, {-0.6, -1.0}};
constexpr double kStiffeningRatio = 1.15;

}  // namespace

Verdict<LoadFault> CheckInput(const MeshGeometry& m, const LoadData& L) {
  if (!Positive(m.mn) || !(m.alfa_n > 0 && m.alfa_n < Rad(45)) || !(std::fabs(m.beta) < Rad(60)) || m.a == 0)
    return {F::kBadGeometry, 0};
  for (int i = 1; i <= 2; ++i) {
    const WheelGeometry& w = m.w[i];
    if (!std::isfinite(w.z) || std::fabs(w.z) < 3 || !Positive(w.b) || !std::isfinite(w.x) || w.da == 0 || w.df == 0 ||
        (w.da > 0) != (w.z > 0) || (w.df > 0) != (w.z > 0) || !(w.rim >= 0) || !Positive(w.hfP) || !(w.rhofP >= 0) ||
        !(w.spr >= 0))
      return {F::kBadGeometry, i};
  }
  // A bore lies inside the root circle, a ring's outer diameter outside it.
  for (int i = 1; i <= 2; ++i) {
    const WheelGeometry& w = m.w[i];
    if (w.rim > 0 && (w.z > 0 ? w.rim >= std::fabs(w.df) : w.rim <= std::fabs(w.df))) return {F::kBadGeometry, i};
  }
  if (m.w[1].z < 0) return {F::kBadGeometry, 1};
  if ((m.w[2].z < 0) != (m.a < 0)) return {F::kBadGeometry, 0};
  if (L.torque_wheel != 1 && L.torque_wheel != 2) return {F::kBadTorqueWheel, 0};
  if (!L.Ft && !((L.T && Positive(*L.T)) || (L.P && Positive(*L.P)))) return {F::kNoTorque, 0};
  if (L.Ft && !Positive(*L.Ft)) return {F::kNoTorque, 0};
  if (!std::isfinite(L.n)) return {F::kBadSpeed, 0};
  if (!std::isfinite(L.n_carrier)) return {F::kBadCarrierSpeed, 0};
  if (L.n == L.n_carrier) return {F::kSpeedOfCarrier, 0};
  if (L.planets < 1) return {F::kBadPlanets, 0};
  if (!Positive(L.K_A)) return {F::kBadApplicationFactor, 0};
  if (!Positive(L.K_gamma)) return {F::kBadMeshLoadFactor, 0};
  if (!Positive(L.L_h)) return {F::kBadLife, 0};
  if (!Positive(L.S_Hmin)) return {F::kBadContactSafetyMin, 0};
  if (!Positive(L.S_Fmin)) return {F::kBadRootSafetyMin, 0};
  if (L.P && !L.T && !L.Ft && L.n == 0) return {F::kNoSpeedForPower, 0};
  if (!Positive(L.nu40)) return {F::kBadLubricant, 0};
  for (int i = 1; i <= 2; ++i) {
    const Material& mt = L.w[i].material;
    if (!Positive(mt.sigma_Hlim)) return {F::kBadContactStrength, i};
    if (!Positive(mt.sigma_Flim)) return {F::kBadRootStrength, i};
    if (!Positive(mt.E)) return {F::kBadModulus, i};
    if (!(mt.nu >= 0 && mt.nu < 0.5)) return {F::kBadPoisson, i};
    if (!Positive(mt.rho)) return {F::kBadDensity, i};
    if ((mt.group == MaterialGroup::kThroughHardened || mt.group == MaterialGroup::kNodularIron ||
         mt.group == MaterialGroup::kNormalized) &&
        !Positive(mt.sigma_02))
      return {F::kNoProofStress, i};
    if ((mt.group == MaterialGroup::kNormalized || mt.group == MaterialGroup::kGreyIron) && !Positive(mt.sigma_B))
      return {F::kNoTensileStrength, i};
    if (!(L.w[i].Rz_H > 0)) return {F::kBadFlankRoughness, i};
    if (!(L.w[i].Rz_F >= 0)) return {F::kBadRootRoughness, i};
  }
  return {};
}

Verdict<LoadFault> MeshGeometryOf(const MeshGeometry& m, LoadResult& r, MeshSetup& s) {
  const double an = m.alfa_n, beta = std::fabs(m.beta);
  s.cos_beta = std::cos(beta);
  r.alfa_t = std::atan(std::tan(an) / s.cos_beta);
  r.beta_b = std::asin(std::sin(beta) * std::cos(an));
  r.mt = m.mn / s.cos_beta;
  s.cos_beta_b = std::cos(r.beta_b);
  s.cos_alfa_t = std::cos(r.alfa_t);
  const double cb2 = sqr(s.cos_beta_b);
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    w.d = m.w[i].z * r.mt;
    w.db = w.d * s.cos_alfa_t;
    w.zn = m.w[i].z / (cb2 * s.cos_beta);  // the virtual gear of ISO 6336-3
  }
  r.u = m.w[2].z / m.w[1].z;
  const double ad = (r.w[1].d + r.w[2].d) / 2;
  const double cos_wt = ad * s.cos_alfa_t / m.a;
  if (!(cos_wt > 0 && cos_wt < 1)) return {F::kNoWorkingAngle, 0};
  r.alfa_wt = std::acos(cos_wt);
  for (int i = 1; i <= 2; ++i)
    if (std::fabs(m.w[i].da) <= std::fabs(r.w[i].db)) return {F::kNoContact, i};
  // The length of the path of contact, the ring's leg counted negative.
  const double s2 = m.w[2].z > 0 ? 1 : -1;
  auto leg = [&](int i) { return std::sqrt(sqr(m.w[i].da / 2) - sqr(r.w[i].db / 2)); };
  r.g_alpha = leg(1) + s2 * leg(2) - m.a * std::sin(r.alfa_wt);
  r.p_bt = kPi * r.mt * s.cos_alfa_t;
  r.eps_alpha = r.g_alpha / r.p_bt;
  if (!(r.eps_alpha > 0)) return {F::kNoContact, 0};
  const double b = std::min(m.w[1].b, m.w[2].b);
  r.b = b;
  r.eps_beta = b * std::sin(beta) / (kPi * m.mn);
  r.eps_gamma = r.eps_alpha + r.eps_beta;
  r.eps_alphan = r.eps_alpha / cb2;
  return {};
}

void LoadSetup(const MeshGeometry& m, const LoadData& L, const LoadResult& r, MeshSetup& s) {
  s.b = r.b;
  s.pinion = std::fabs(m.w[1].z) <= std::fabs(m.w[2].z) ? 1 : 2;
  const int tw = L.torque_wheel;
  s.p_divisor = L.w[tw].role == WheelRole::kPlanet ? 1.0 : double(L.planets);
  s.d_named = std::fabs(r.w[tw].d);
}

Verdict<LoadFault> SpeedsAndCycles(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  // Relative to the carrier: n1 z1 = -n2 z2 with the signed z.
  const int tw = L.torque_wheel;
  const double nt = L.n - L.n_carrier;
  r.w[tw].n = nt;
  r.w[Other(tw)].n = -nt * m.w[tw].z / m.w[Other(tw)].z;
  r.v = kPi * std::fabs(r.w[1].d) * std::fabs(r.w[1].n) / 60000;
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    const WheelLoad& wl = L.w[i];
    // A sun or ring meets p planets per revolution.
    const double k = wl.cycles_per_rev
                         ? *wl.cycles_per_rev
                         : (wl.role == WheelRole::kSun || wl.role == WheelRole::kRing ? double(L.planets) : 1.0);
    w.N_L = wl.N_L ? *wl.N_L : std::fabs(w.n) * 60 * L.L_h * k;
    if (!Positive(w.N_L)) return {F::kBadLoadCycles, i};
  }
  return {};
}

Verdict<LoadFault> DeviationsAndRunningIn(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, LoadResult& r) {
  for (int i = 1; i <= 2; ++i) {
    const WheelLoad& wl = L.w[i];
    WheelResult& w = r.w[i];
    const bool grade = wl.Q >= 1 && wl.Q <= 12;
    const bool need_fHb = !L.K_Hbeta && L.method_C && !L.method_c.f_ma;
    if ((!wl.f_pt && !L.f_pb) || (!wl.f_falpha && !L.f_falpha) || (!wl.f_Hbeta && need_fHb))
      if (!grade) return {F::kBadGrade, i};
    const double d = std::fabs(w.d);
    w.f_pt = wl.f_pt ? *wl.f_pt : grade ? GradeFpt(wl.Q, d, m.mn) : 0;
    w.f_falpha = wl.f_falpha ? *wl.f_falpha : grade ? GradeFfalpha(wl.Q, d, m.mn) : 0;
    w.f_Hbeta = wl.f_Hbeta ? *wl.f_Hbeta
                : grade    ? GradeFHbeta(wl.Q, d, m.w[i].b, L.editions.f_Hbeta == FHbetaEdition::kActual2013)
                           : 0;
  }
  // The mesh's base pitch deviation from the larger single pitch deviation.
  if (L.f_pb) {
    r.f_pb = *L.f_pb;
  } else {
    r.f_pb = std::max(r.w[1].f_pt, r.w[2].f_pt) * s.cos_alfa_t;
    if (L.editions.round_f_pb) r.f_pb = std::round(r.f_pb * 10) / 10;
  }
  r.f_falpha = L.f_falpha ? *L.f_falpha : std::max(r.w[1].f_falpha, r.w[2].f_falpha);
  const Material& m1 = L.w[1].material;
  const Material& m2 = L.w[2].material;
  auto y_alpha = [&](double f) {
    return 0.5 * (RunningIn<RunningInOf::kProfile>(m1, f, r.v) + RunningIn<RunningInOf::kProfile>(m2, f, r.v));
  };
  r.y_p = y_alpha(r.f_pb);
  r.y_f = y_alpha(r.f_falpha);
  r.y_alpha = r.y_p;
  // ISO 6336-1, the running-in amount of the tip Cay, the mean of both wheels.
  r.C_ay = 0.5 * (sqr(m1.sigma_Hlim / 97 - 18.45) / 18 + 1.5 + sqr(m2.sigma_Hlim / 97 - 18.45) / 18 + 1.5);
  r.C_a = L.C_a ? *L.C_a : r.C_ay;
  return {};
}

Verdict<LoadFault> Stiffness(const MeshGeometry& m, const LoadData& L, LoadResult& r, MeshSetup& s) {
  // Index 1 of q' is the wheel with the smaller |zn|; a ring counts with
  // 1/zn = 0 and keeps its x terms.
  const int p = std::fabs(r.w[1].zn) <= std::fabs(r.w[2].zn) ? 1 : 2, g2 = Other(p);
  const double zn1 = r.w[p].zn, x1 = m.w[p].x, x2 = m.w[g2].x;
  const double inv2 = m.w[g2].z < 0 ? 0.0 : 1 / r.w[g2].zn;
  // ISO 6336-1, method B: the flexibility q' of the solid spur gear pair,
  // q' = C1 + C2/zn1 + C3/zn2 + C4 x1 + C5 x1/zn1 + C6 x2 + C7 x2/zn2 + C8 x1^2 + C9 x2^2.
  r.q_prime = 0.04723 + 0.15551 / zn1 + 0.25791 * inv2 - 0.00635 * x1 - 0.11654 * x1 / zn1 - 0.00193 * x2 -
              0.24188 * x2 * inv2 + 0.00529 * x1 * x1 + 0.00182 * x2 * x2;
  if (!Positive(r.q_prime)) return {F::kNoFlexibility, 0};
  r.c_th = 1 / r.q_prime;
  r.C_M = 0.8;
  // CB of the basic rack, the mean of both wheels (ISO 6336-1:2006 as
  // corrected in 2008, eq. (86)): [1 + 0.5 (1.2 - hfP*)] [1 - 0.02 (20° - alfa_n)].
  double CB = 0;
  for (int i = 1; i <= 2; ++i) CB += 0.5 * (1 + 0.5 * (1.2 - m.w[i].hfP)) * (1 - 0.02 * (20 - Deg(m.alfa_n)));
  r.C_B = CB;
  if (L.C_R) {
    r.C_R = *L.C_R;
  } else if (L.b_s_ratio && *L.b_s_ratio < 1) {
    // CR = 1 + ln(bs/b) / (5 e^(sR / 5 mn)) of the thinner rim; 1 for two solid blanks.
    std::optional<double> sR;
    for (int i = 1; i <= 2; ++i)
      if (const std::optional<double> t = RimThickness(m.w[i])) sR = std::min(sR.value_or(*t), *t);
    const double bs = std::clamp(*L.b_s_ratio, 0.2, 1.2);
    r.C_R = sR ? 1 + std::log(bs) / (5 * std::exp(std::max(1.0, *sR / m.mn) / 5)) : 1.0;
  } else {
    r.C_R = 1;
  }
  s.c_th_corr = r.c_th * r.C_M * r.C_R * r.C_B * s.cos_beta;
  return {};
}

void DynamicSetup(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  // ISO 6336-1, method B: the equivalent mass per mm of face width, J / rb^2
  // = pi/8 (dm/db)^2 dm^2 (1 - q^4) rho, with the bore of an external wheel.
  PerWheel<double> m_star;
  for (int i = 1; i <= 2; ++i) {
    const WheelGeometry& w = m.w[i];
    const double dm = (std::fabs(w.da) + std::fabs(w.df)) / 2;
    const double q = w.z > 0 ? w.rim / dm : 0;
    m_star[i] = kPi / 8 * sqr(dm / std::fabs(r.w[i].db)) * dm * dm * (1 - std::pow(q, 4)) * L.w[i].material.rho;
  }
  if (m.w[2].z < 0) {
    r.m_red = m_star[1];  // the ring counts as infinitely heavy
  } else {
    // A sun meshes with p planets.
    PerWheel<double> me;
    for (int i = 1; i <= 2; ++i) me[i] = m_star[i] / (L.w[i].role == WheelRole::kSun ? L.planets : 1);
    r.m_red = me[1] * me[2] / (me[1] + me[2]);
  }
  r.C_v = CvFactorsOf(r.eps_gamma);
}

Verdict<LoadFault> MethodCSetup(const LoadData& L, LoadResult& r, MeshSetup& s) {
  const MethodC& c = L.method_c;
  const double fH1 = r.w[1].f_Hbeta, fH2 = r.w[2].f_Hbeta;
  r.f_Hbeta_reading = L.editions.f_Hbeta_mesh;
  r.f_Hbeta = L.editions.f_Hbeta_mesh == FHbetaReading::kLarger ? std::max(fH1, fH2) : std::hypot(fH1, fH2);
  s.f_Hbeta_max = std::max(fH1, fH2);
  r.f_ma = c.f_ma ? *c.f_ma : (c.contact_pattern_checked ? 0.5 : 1.0) * r.f_Hbeta;
  // B* = 1 + 2 (100 - k) / k of the share k of the torque through this mesh.
  r.B_star = 1 + 2 * (100 - c.k_percent) / c.k_percent;
  const double d1 = std::fabs(r.w[s.pinion].d);
  if (!L.K_Hbeta && L.method_C && !c.f_sh) {
    if (!(c.k_percent > 0 && c.k_percent <= 100)) return {F::kBadTorqueShare, 0};
    if (c.s != 0) {
      if (!Positive(c.l)) return {F::kNoSpan, 0};
      if (!Positive(c.dsh)) return {F::kNoShaftDiameter, 0};
      if (c.K_prime) {
        r.K_prime = *c.K_prime;
      } else {
        if (c.arrangement < 'a' || c.arrangement > 'e') return {F::kBadArrangement, 0};
        const bool stiff = c.stiffening ? *c.stiffening : d1 / c.dsh >= kStiffeningRatio;
        r.K_prime = kKPrime[c.arrangement - 'a'][stiff ? 0 : 1];
      }
    }
  }
  if (!L.K_Hbeta && !L.method_C) return {F::kNoKHbeta, 0};
  return {};
}

}  // namespace kx
