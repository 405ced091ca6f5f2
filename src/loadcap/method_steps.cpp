#include "loadcap/method_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gear/numeric.h"
#include "loadcap/factors.h"

namespace kx {

namespace {

using F = LoadFault;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// A surface-hardened flank (case- or induction-hardened, nitrided,
// nitrocarburized): the running-in and ZW tell these apart from the rest.
bool SurfaceHardened(MaterialGroup g) {
  return g == MaterialGroup::kCaseHardened || g == MaterialGroup::kInductionHardened || g == MaterialGroup::kNitrided ||
         g == MaterialGroup::kNitrocarburized;
}

// The running-in rules of ISO 6336-1 share one shape: a factor on the
// deviation, a limit by the speed for the softer materials; the helix's
// factors and limits are twice the profile's.
struct RunningInRule {
  double steel, steel_limit;  // y = steel f / sigma_Hlim, at most steel_limit / sigma_Hlim over 5 m/s
  double grey, grey_limit;    // y = grey f, at most grey_limit over 5 m/s
  double hardened, hardened_max;
};
constexpr RunningInRule kProfileRunningIn{160, 12800, 0.275, 22, 0.075, 3.0};
constexpr RunningInRule kHelixRunningIn{320, 25600, 0.55, 45, 0.15, 6.0};

// The limit applies over 5 m/s, its half over 10 m/s.
double SpeedLimited(double y, double limit, double v) {
  if (v > 10) return std::min(y, limit / 2);
  if (v > 5) return std::min(y, limit);
  return y;
}

// The running-in amount of one wheel (µm) from a deviation f (µm) at the
// reference-circle velocity v (m/s): y_alpha of the profile (ISO 6336-1,
// KHalpha and KV, from fpb or ffalpha) or y_beta of the helix (ISO 6336-1,
// method C, from Fbetax). Mixed materials take the mean of both wheels.
enum class RunningInOf { kProfile, kHelix };
template <RunningInOf of>
double RunningIn(const Material& m, double f, double v) {
  constexpr const RunningInRule& rule = of == RunningInOf::kProfile ? kProfileRunningIn : kHelixRunningIn;
  const double s = m.sigma_Hlim;
  switch (m.group) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    // (limit / s) / 2 is limit / 2 / s to the bit: halving is exact.
    case MaterialGroup::kNodularIron: return SpeedLimited(rule.steel * f / s, rule.steel_limit / s, v);
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular: return SpeedLimited(rule.grey * f, rule.grey_limit, v);
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return std::min(rule.hardened * f, rule.hardened_max);
  }
  return 0;
}

// The other wheel of the mesh.
int Other(int i) { return 3 - i; }

// The tooth height (|da| - |df|) / 2 in magnitude.
double ToothHeight(const WheelGeometry& w) { return std::fabs(std::fabs(w.da) - std::fabs(w.df)) / 2; }

// The rim thickness (|df| - rim) / 2 in magnitude; nullopt for a solid wheel.
std::optional<double> RimThickness(const WheelGeometry& w) {
  if (!(w.rim > 0)) return std::nullopt;
  return std::fabs(std::fabs(w.df) - w.rim) / 2;
}

// KHbeta by method C: B1 and B2 of the initial equivalent misalignment by
// the helix modification (ISO 6336-1, method C).
struct HelixModificationFactors {
  double B1, B2;
};
HelixModificationFactors FactorsOf(HelixModification mod) {
  switch (mod) {
    case HelixModification::kNone: return {1, 1};
    case HelixModification::kCorrection: return {0.1, 1};
    case HelixModification::kCorrectionAndCrowning: return {0.1, 0.5};
    case HelixModification::kCrowning: return {0.5, 0.5};
    case HelixModification::kEndRelief: return {0.7, 0.7};
  }
  return {1, 1};
}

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
  if (L.torque_wheel != 1 && L.torque_wheel != 2) return {F::kBadLoad, 0};
  if (!L.Ft && !((L.T && Positive(*L.T)) || (L.P && Positive(*L.P)))) return {F::kBadLoad, 0};
  if (L.Ft && !Positive(*L.Ft)) return {F::kBadLoad, 0};
  if (!std::isfinite(L.n) || !std::isfinite(L.n_carrier) || L.n == L.n_carrier || L.planets < 1 || !Positive(L.K_A) ||
      !Positive(L.K_gamma) || !Positive(L.L_h) || !Positive(L.S_Hmin) || !Positive(L.S_Fmin))
    return {F::kBadLoad, 0};
  if (L.P && !L.T && !L.Ft && L.n == 0) return {F::kBadLoad, 0};
  if (!Positive(L.nu40)) return {F::kBadLubricant, 0};
  for (int i = 1; i <= 2; ++i) {
    const Material& mt = L.w[i].material;
    if (!Positive(mt.sigma_Hlim) || !Positive(mt.sigma_Flim) || !Positive(mt.E) || !(mt.nu >= 0 && mt.nu < 0.5) ||
        !Positive(mt.rho))
      return {F::kBadMaterial, i};
    if ((mt.group == MaterialGroup::kThroughHardened || mt.group == MaterialGroup::kNodularIron ||
         mt.group == MaterialGroup::kNormalized) &&
        !Positive(mt.sigma_02))
      return {F::kBadMaterial, i};
    if ((mt.group == MaterialGroup::kNormalized || mt.group == MaterialGroup::kGreyIron) && !Positive(mt.sigma_B))
      return {F::kBadMaterial, i};
    if (!(L.w[i].Rz_H > 0) || !(L.w[i].Rz_F >= 0)) return {F::kBadMaterial, i};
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
    if (!Positive(w.N_L)) return {F::kBadLoad, i};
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
  if (!Positive(r.q_prime)) return {F::kFactorDomain, 0};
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
    if (!(c.k_percent > 0 && c.k_percent <= 100)) return {F::kBadLoad, 0};
    if (c.s != 0) {
      if (!Positive(c.l) || !Positive(c.dsh)) return {F::kBadLoad, 0};
      if (c.K_prime) {
        r.K_prime = *c.K_prime;
      } else {
        if (c.arrangement < 'a' || c.arrangement > 'e') return {F::kBadLoad, 0};
        const bool stiff = c.stiffening ? *c.stiffening : d1 / c.dsh >= kStiffeningRatio;
        r.K_prime = kKPrime[c.arrangement - 'a'][stiff ? 0 : 1];
      }
    }
  }
  if (!L.K_Hbeta && !L.method_C) return {F::kBadLoad, 0};
  return {};
}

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
    if (!(ta * tb > 0)) return {F::kFactorDomain, a};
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
  if (!Positive(r.rho_red)) return {F::kFactorDomain, 0};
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

Verdict<LoadFault> FaceWidthOverHeight(const MeshGeometry& m, LoadResult& r) {
  std::optional<double> bh;
  for (int i = 1; i <= 2; ++i) {
    const double h = ToothHeight(m.w[i]);
    if (!Positive(h)) return {F::kBadGeometry, i};
    bh = std::min(bh.value_or(r.b / h), r.b / h);
  }
  r.b_h = std::max(3.0, *bh);
  return {};
}

namespace {

// The root values of wheel i in units of mn: given, by the rack (an
// external wheel) or by the pinion-type cutter (a ring).
Verdict<LoadFault> RootFormOf(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, int i, LoadResult& r,
                              RootForm& rf) {
  WheelResult& w = r.w[i];
  const WheelGeometry& g = m.w[i];
  const WheelLoad& wl = L.w[i];
  const double zn = std::fabs(w.zn), mn = m.mn, an = m.alfa_n;
  // The virtual tip diameter.
  const double dan =
      g.z > 0 ? zn + (std::fabs(g.da) - std::fabs(w.d)) / mn : zn - (std::fabs(w.d) - std::fabs(g.da)) / mn;
  if (wl.s_Fn && wl.rho_F && wl.h_F && wl.alfa_Fen) {
    w.root_method = RootMethod::kGiven;
    rf.s_Fn = *wl.s_Fn / mn, rf.rho_F = *wl.rho_F / mn, rf.h_F = *wl.h_F / mn, rf.alfa_Fen = *wl.alfa_Fen;
    rf.ok = rf.s_Fn > 0 && rf.rho_F > 0 && rf.h_F > 0;
    if (!rf.ok) return {F::kNoRootForm, i};
    return {};
  }
  if (g.z > 0) {
    w.root_method = RootMethod::kRack;
    rf = RackRootForm(zn, g.x, an, g.hfP, g.rhofP, g.spr, dan, r.eps_alphan);
    if (!rf.ok) return {rf.s_Fn > 0 ? F::kNoLoadPoint : F::kNoRootForm, i};
    return {};
  }
  w.root_method = RootMethod::kCutter;
  if (!(g.z0 >= kCutterTeethMin)) return {F::kNoCutter, i};
  // The cutter on the virtual gear: its virtual number of teeth, its tip
  // circle from its addendum or the root circle it reaches.
  CutterInput ci;
  PinionCutter& c = ci.cutter;
  c.Z = zn, c.x2 = g.x, c.alfa_n = an;
  c.z0 = g.z0 / (sqr(s.cos_beta_b) * s.cos_beta);
  c.x0 = g.x0, c.rho_a0 = g.rho_a0;
  c.ra0 = g.ha0 > 0 ? c.z0 / 2 + g.ha0 + g.x0 : 0;
  c.dfn = zn + (std::fabs(g.df) - std::fabs(w.d)) / mn;
  ci.dan = dan, ci.eps_alphan = r.eps_alphan;
  rf = CutterRootForm(ci);
  if (!rf.ok) return {F::kNoRootForm, i};
  return {};
}

// ISO 6336-3, the rim thickness factor; nullopt where the rim is too thin
// for the method (sR/ht < 0.5 external, sR/mn < 1.75 internal).
std::optional<double> RimFactor(const WheelGeometry& g, double mn) {
  const std::optional<double> sR = RimThickness(g);
  if (!sR) return 1.0;
  const double ht = ToothHeight(g);
  if (g.z > 0) {
    if (*sR / ht < 0.5) return std::nullopt;
    return *sR / ht >= 1.2 ? 1.0 : 1.6 * std::log(2.242 * ht / *sR);
  }
  if (*sR / mn < 1.75) return std::nullopt;
  return *sR / mn >= 3.5 ? 1.0 : 1.15 * std::log(8.324 * mn / *sR);
}

// ISO 6336-3, the helix angle factor: 1 - eps_beta beta/120°, eps_beta up
// to 1 and beta up to 30°; the recalled later edition divides by cos^3 beta.
double HelixFactor(const LoadData& L, const LoadResult& r, double beta) {
  const double eb = std::min(1.0, r.eps_beta), bd = std::min(30.0, Deg(beta));
  double Yb = 1 - eb * bd / 120;
  if (L.editions.Y_beta == YbetaEdition::kCos3) Yb /= std::pow(std::cos(Rad(bd)), 3);
  return Yb;
}

// ISO 6336-3, the deep tooth factor: grades 1..4 with eps_alphan over 2.05.
double DeepToothFactor(int Q, double eps_alphan) {
  if (!(Q >= 1 && Q <= 4 && eps_alphan > 2.05)) return 1;
  return eps_alphan <= 2.5 ? 2.366 - 0.666 * eps_alphan : 0.7;
}

// The permissible root stress of wheel i (ISO 6336-3, ISO 6336-5):
// sigma_FG = sigma_Flim YST YNT YdeltarelT YRrelT YX YM, the relative
// factors between their static and long-life values below the knee.
void PermissibleRootStress(const MeshGeometry& m, const LoadData& L, int i, LoadResult& r) {
  WheelResult& w = r.w[i];
  const WheelLoad& wl = L.w[i];
  const Material& mt = wl.material;
  const LifeCurveOf yc = YNTCurve(mt.group, mt.life);
  w.Y_NT = LifeCurve(yc.knots, yc.n, w.N_L);
  // YdeltarelT at long life: (1 + sqrt(rho' chi*)) / (1 + sqrt(rho' chi*T))
  // with chi* = (1 + 2 qs) / 5 and chi*T = 1.2.
  const double rho_s = SlipLayer(mt);
  const double chi = (1 + 2 * w.q_s) / 5;
  const double Yd_long = (1 + std::sqrt(rho_s * chi)) / (1 + std::sqrt(rho_s * 1.2));
  w.Y_deltarelT = FiniteLife(YdeltaRelStatic(mt, w.Y_S), Yd_long, yc, w.N_L);
  w.Y_RrelT = FiniteLife(1, YRrelLong(mt, wl.Rz_F), yc, w.N_L);
  w.Y_X = FiniteLife(1, YXLong(mt, m.mn), yc, w.N_L);
  // The mean stress factor: a planet's teeth are loaded on both flanks in turn.
  w.Y_M = wl.Y_M ? *wl.Y_M : wl.role == WheelRole::kPlanet ? 0.7 : 1.0;
  w.sigma_FG = mt.sigma_Flim * kY_ST * w.Y_NT * w.Y_deltarelT * w.Y_RrelT * w.Y_X * w.Y_M;
  w.sigma_FP = w.sigma_FG / L.S_Fmin;
}

}  // namespace

Verdict<LoadFault> RootOfWheel(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, int i, LoadResult& r) {
  RootForm rf;
  if (const Verdict<LoadFault> v = RootFormOf(m, L, s, i, r, rf); !v.ok()) return v;
  WheelResult& w = r.w[i];
  const WheelGeometry& g = m.w[i];
  const WheelLoad& wl = L.w[i];
  const double zn = std::fabs(w.zn), mn = m.mn;
  w.s_Fn = rf.s_Fn * mn, w.rho_F = rf.rho_F * mn, w.h_F = rf.h_F * mn, w.alfa_Fen = rf.alfa_Fen;
  // The critical section's diameter on the real gear: that of the virtual gear plus d - dn.
  w.d_sFn = rf.d_sFn > 0 ? rf.d_sFn * mn + std::fabs(w.d) - zn * mn : 0;
  w.d_en = rf.d_en * mn, w.alfa_en = rf.alfa_en, w.gamma_e = rf.gamma_e, w.theta = rf.theta;
  w.Y_F = FormFactorYF(rf.h_F, rf.s_Fn, rf.alfa_Fen, m.alfa_n);
  w.Y_S = StressCorrectionYS(rf.h_F, rf.s_Fn, rf.rho_F);
  w.L = rf.s_Fn / rf.h_F;
  w.q_s = rf.s_Fn / (2 * rf.rho_F);
  w.Y_beta = HelixFactor(L, r, std::fabs(m.beta));
  if (wl.Y_B) {
    w.Y_B = *wl.Y_B;
  } else if (const std::optional<double> YB = RimFactor(g, mn)) {
    w.Y_B = *YB;
  } else {
    return {F::kFactorDomain, i};
  }
  w.Y_DT = DeepToothFactor(wl.Q, r.eps_alphan);
  PermissibleRootStress(m, L, i, r);
  return {};
}

namespace {

// The torque and power of the tangential force, and the line load KA Ft / b.
void LoadOf(const LoadData& L, const MeshSetup& s, double Ft, LoadResult& r) {
  r.Ft = Ft;
  r.T = Ft * s.d_named * s.p_divisor / 2000;
  r.P = L.n != 0 ? r.T * std::fabs(L.n) * 2 * kPi / 60000 : 0;
  r.w_t = L.K_A * Ft / s.b;
}

// ISO 6336-1, method B: c' below 100 N/mm of line load falls with its
// fourth root; the mesh stiffness c_gamma_alpha = c' (0.75 eps_alpha +
// 0.25) and c_gamma_beta = 0.85 c_gamma_alpha.
void StiffnessAtLoad(const LoadData& L, const MeshSetup& s, LoadResult& r) {
  r.c_prime = L.c_prime ? *L.c_prime : s.c_th_corr * (r.w_t < 100 ? std::pow(r.w_t / 100, 0.25) : 1.0);
  r.c_gamma_alpha = r.c_prime * (0.75 * r.eps_alpha + 0.25);
  r.c_gamma_beta = 0.85 * r.c_gamma_alpha;
}

// ISO 6336-1, method B of KV: the resonance speed nE1 = 30000/(pi z1)
// sqrt(c_gamma_alpha / m_red), the speed ratio N, the subcritical limit NS
// and the B terms on KA Ft / b (without Kgamma).
Verdict<LoadFault> DynamicFactor(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  if (L.K_V) {
    r.K_V = *L.K_V;
    r.K_V_range = KVRange::kGiven;
    return {};
  }
  const double z1 = std::fabs(m.w[1].z);
  r.n_E1 = 30000 / (kPi * z1) * std::sqrt(r.c_gamma_alpha / r.m_red);
  r.N = std::fabs(r.w[1].n) / r.n_E1;
  if (!std::isfinite(r.N)) return {F::kFactorDomain, 0};
  r.N_S = r.w_t < 100 ? 0.5 + 0.35 * std::sqrt(r.w_t / 100) : 0.85;
  r.B_p = r.c_prime * std::max(0.0, r.f_pb - r.y_p) / r.w_t;
  r.B_f = r.c_prime * std::max(0.0, r.f_falpha - r.y_f) / r.w_t;
  r.B_k = std::fabs(1 - r.c_prime * r.C_a / r.w_t);
  const KVOfSpeed kv = KVOfN(r.N, r.N_S, r.B_p, r.B_f, r.B_k, r.C_v);
  r.K_V = kv.K_V;
  r.K_V_range = kv.range;
  if (!Positive(r.K_V)) return {F::kFactorDomain, 0};
  return {};
}

// ISO 6336-1, method C of KHbeta: the deflection fsh of the pinion on its
// shaft, the initial equivalent misalignment Fbetax, its running-in yβ and
// the effective Fbetay, then KHbeta on the linear or the root branch.
void FaceLoadMethodC(const LoadData& L, const MeshSetup& s, double fmb, LoadResult& r) {
  const MethodC& c = L.method_c;
  const double b = s.b;
  const double d1 = std::fabs(r.w[s.pinion].d);
  if (c.f_sh) {
    r.f_sh = *c.f_sh;
  } else {
    // fsh = Fm/b 0.023 gamma, gamma = [|B* + K' l s/d1^2 (d1/dsh)^4 - 0.3| + 0.3] (b/d1)^2.
    double shaft = 0;
    if (c.s != 0) shaft = r.K_prime * c.l * c.s / sqr(d1) * std::pow(d1 / c.dsh, 4);
    r.gamma = (std::fabs(r.B_star + shaft - 0.3) + 0.3) * sqr(b / d1);
    r.f_sh = fmb * 0.023 * r.gamma;
  }
  const HelixModificationFactors B = FactorsOf(c.modification);
  r.F_betax_min = std::max(0.005 * fmb, 0.5 * s.f_Hbeta_max);
  const bool corrected =
      c.modification == HelixModification::kCorrection || c.modification == HelixModification::kCorrectionAndCrowning;
  if (corrected && L.editions.F_betax_correction != FbetaxCorrection::kSum) {
    // ISO 6336-1:2006 as corrected in 2008, eq. (53): a helix correction
    // takes out the deflection up to the tolerance of the correction itself,
    // the helix slope tolerance of grade 5 (grade 6 before the corrigendum)
    // at the pinion's diameter and the common width.
    const int grade = L.editions.F_betax_correction == FbetaxCorrection::kGrade6Of2006 ? 6 : 5;
    const double fHb_c = GradeFHbeta(grade, d1, b, L.editions.f_Hbeta == FHbetaEdition::kActual2013);
    r.F_betax = std::max(std::fabs(1.33 * B.B1 * r.f_sh - fHb_c), r.F_betax_min);
  } else {
    r.F_betax = std::max(1.33 * B.B1 * r.f_sh + B.B2 * r.f_ma, r.F_betax_min);
  }
  r.y_beta = 0.5 * (RunningIn<RunningInOf::kHelix>(L.w[1].material, r.F_betax, r.v) +
                    RunningIn<RunningInOf::kHelix>(L.w[2].material, r.F_betax, r.v));
  r.F_betay = std::max(0.0, r.F_betax - r.y_beta);
  r.chi_beta = r.F_betay / r.F_betax;
  // KHbeta = 1 + c_gamma_beta Fbetay / (2 Fm/b) up to 2, beyond it
  // sqrt(2 c_gamma_beta Fbetay / (Fm/b)); the branches meet at 2.
  const double k = 1 + r.c_gamma_beta * r.F_betay / (2 * fmb);
  if (k <= 2) {
    r.K_Hbeta = k;
    r.K_Hbeta_branch = KHbetaBranch::kLinear;
  } else {
    r.K_Hbeta = std::sqrt(2 * r.c_gamma_beta * r.F_betay / fmb);
    r.K_Hbeta_branch = KHbetaBranch::kRoot;
  }
}

// KHbeta given or by method C, and KFbeta = KHbeta^NF with NF =
// (b/h)^2 / (1 + b/h + (b/h)^2) (ISO 6336-1).
void FaceLoad(const LoadData& L, const MeshSetup& s, double Ft, LoadResult& r) {
  const double Kg_c = L.editions.K_gamma_in_method_C ? L.K_gamma : 1.0;
  r.F_m = Ft * L.K_A * Kg_c * r.K_V;
  if (L.K_Hbeta) {
    r.K_Hbeta = *L.K_Hbeta;
    r.K_Hbeta_branch = KHbetaBranch::kGiven;
  } else {
    FaceLoadMethodC(L, s, r.F_m / s.b, r);
  }
  if (L.K_Fbeta) {
    r.K_Fbeta = *L.K_Fbeta;
  } else {
    const double bh = r.b_h, nf = bh * bh / (1 + bh + bh * bh);
    r.N_F = nf;
    r.K_Fbeta = std::pow(r.K_Hbeta, nf);
  }
}

// ISO 6336-1, method B of KHalpha and KFalpha: the deviation term
// c_gamma_alpha (f - y_alpha) / (FtH / b), K by eps_gamma up to or over 2,
// limited to [1, eps_gamma / (eps_alpha Zeps^2)] and [1, eps_gamma / (0.25
// eps_alpha + 0.75)].
void TransverseLoad(const LoadData& L, const MeshSetup& s, double Ft, LoadResult& r) {
  r.F_tH = Ft * L.K_A * L.K_gamma * r.K_V * r.K_Hbeta;
  const double f = L.editions.K_Halpha_f == KHalphaDeviation::kFpb ? r.f_pb : std::max(r.f_pb, r.f_falpha);
  const double dev = std::max(0.0, f - r.y_alpha);
  const double eg = r.eps_gamma, ea = r.eps_alpha;
  const double term = r.c_gamma_alpha * dev / (r.F_tH / s.b);
  const double K = eg <= 2 ? eg / 2 * (0.9 + 0.4 * term) : 0.9 + 0.4 * std::sqrt(2 * (eg - 1) / eg) * term;
  r.K_Halpha = L.K_Halpha ? *L.K_Halpha : std::clamp(K, 1.0, std::max(1.0, eg / (ea * sqr(r.Z_eps))));
  r.K_Falpha = L.K_Falpha ? *L.K_Falpha : std::clamp(K, 1.0, std::max(1.0, eg / (0.25 * ea + 0.75)));
}

// ISO 6336-2: sigma_H = ZB/D sigma_H0 sqrt(KA Kgamma KV KHbeta KHalpha)
// and the safety against pitting; S_Hw without ZB/D.
void ContactStress(double KH, WheelResult& w, const LoadResult& r) {
  w.sigma_H = w.Z_BD * r.sigma_H0 * std::sqrt(KH);
  w.S_H = w.sigma_HG / w.sigma_H;
  w.S_Hw = w.sigma_HG / (r.sigma_H0 * std::sqrt(KH));
}

// ISO 6336-3, method B: sigma_F0 = Ft / (b mn) YF YS Ybeta YB YDT with the
// wheel's face width, at most the common width plus a module on each side,
// sigma_F = sigma_F0 KA Kgamma KV KFbeta KFalpha, and the safety against
// tooth breakage.
void RootStress(const MeshGeometry& m, const MeshSetup& s, double Ft, double KF, int i, LoadResult& r) {
  WheelResult& w = r.w[i];
  const double bi = std::min(m.w[i].b, s.b + 2 * m.mn);
  w.sigma_F0 = Ft / (bi * m.mn) * w.Y_F * w.Y_S * w.Y_beta * w.Y_B * w.Y_DT;
  w.sigma_F = w.sigma_F0 * KF;
  w.S_F = w.sigma_FG / w.sigma_F;
}

}  // namespace

Verdict<LoadFault> Evaluate(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, double Ft, LoadResult& r) {
  LoadOf(L, s, Ft, r);
  StiffnessAtLoad(L, s, r);
  if (const Verdict<LoadFault> v = DynamicFactor(m, L, r); !v.ok()) return v;
  FaceLoad(L, s, Ft, r);
  TransverseLoad(L, s, Ft, r);
  // ISO 6336-2: the nominal contact stress sigma_H0 = ZH ZE Zeps Zbeta
  // sqrt(Ft / (d1 b) (u + 1) / u); u < 0 for a ring.
  const double u = r.u;
  r.sigma_H0 = r.Z_H * r.Z_E * r.Z_eps * r.Z_beta * std::sqrt(Ft / (std::fabs(r.w[1].d) * s.b) * (u + 1) / u);
  const double KH = L.K_A * L.K_gamma * r.K_V * r.K_Hbeta * r.K_Halpha;
  const double KF = L.K_A * L.K_gamma * r.K_V * r.K_Fbeta * r.K_Falpha;
  for (int i = 1; i <= 2; ++i) {
    ContactStress(KH, r.w[i], r);
    RootStress(m, s, Ft, KF, i, r);
    if (!Positive(r.w[i].S_H) || !Positive(r.w[i].S_F)) return {F::kFactorDomain, i};
  }
  return {};
}

}  // namespace kx
