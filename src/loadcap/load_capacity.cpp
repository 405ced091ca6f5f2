#include "loadcap/load_capacity.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"
#include "loadcap/factors.h"

namespace kx {

namespace {

using F = LoadFault;

bool Hardened(MaterialGroup g) {
  return g == MaterialGroup::kCaseHardened || g == MaterialGroup::kInductionHardened || g == MaterialGroup::kNitrided ||
         g == MaterialGroup::kNitrocarburized;
}

// The running-in rules of ISO 6336-1 share one shape: a factor on the
// deviation, a limit by the speed for the softer materials.
// kind: 0 for y_alpha (from fpb or ffalpha), 1 for y_beta (from F_betax).
double RunningIn(const Material& m, double f, double v, int kind) {
  const double s = m.sigma_Hlim;
  switch (m.group) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kNodularIron: {
      double y = (kind == 0 ? 160 : 320) * f / s;
      const double lim = kind == 0 ? 12800 : 25600;
      if (v > 10)
        y = std::min(y, lim / 2 / s);
      else if (v > 5)
        y = std::min(y, lim / s);
      return y;
    }
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular: {
      double y = (kind == 0 ? 0.275 : 0.55) * f;
      const double lim = kind == 0 ? 22 : 45;
      if (v > 10)
        y = std::min(y, lim / 2);
      else if (v > 5)
        y = std::min(y, lim);
      return y;
    }
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return kind == 0 ? std::min(0.075 * f, 3.0) : std::min(0.15 * f, 6.0);
  }
  return 0;
}

// Slip-layer thickness rho' (mm) of ISO 6336-3, linear in the table.
double Interp(const double (*t)[2], int n, double x) {
  if (x <= t[0][0]) return t[0][1];
  for (int i = 1; i < n; ++i)
    if (x <= t[i][0]) return t[i - 1][1] + (t[i][1] - t[i - 1][1]) * (x - t[i - 1][0]) / (t[i][0] - t[i - 1][0]);
  return t[n - 1][1];
}

double SlipLayer(const Material& m) {
  static const double kProof[][2] = {{500, 0.0281}, {600, 0.0194}, {800, 0.0064}, {1000, 0.0014}};
  static const double kNormalizedB[][2] = {{300, 0.0833}, {400, 0.0445}};
  static const double kGrey[][2] = {{150, 0.3124}, {300, 0.3095}};
  switch (m.group) {
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened: return 0.0030;
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return 0.1005;
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kNodularIron:
    case MaterialGroup::kFerriticNodular: return Interp(kProof, 4, m.sigma_02);
    case MaterialGroup::kNormalized: return Interp(kNormalizedB, 2, m.sigma_B);
    case MaterialGroup::kGreyIron: return Interp(kGrey, 2, m.sigma_B);
  }
  return 0;
}

double YdeltaStatic(const Material& m, double YS) {
  const double YST = 2.0;
  switch (m.group) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kNodularIron: {
      const double k = 0.82 * std::pow(300 / m.sigma_02, 0.25);
      return (1 + k * (YS - 1)) / (1 + k * (YST - 1));
    }
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened: return (0.44 * YS + 0.12) / (0.44 * YST + 0.12);
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return (0.2 * YS + 0.6) / (0.2 * YST + 0.6);
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular: return 1.0;
  }
  return 1.0;
}

double YRrel(const Material& m, double Rz) {
  switch (m.group) {
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNodularIron: return Rz < 1 ? 1.120 : 1.674 - 0.529 * std::pow(Rz + 1, 0.1);
    case MaterialGroup::kNormalized: return Rz < 1 ? 1.070 : 5.306 - 4.203 * std::pow(Rz + 1, 0.01);
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return Rz < 1 ? 1.025 : 4.299 - 3.259 * std::pow(Rz + 1, 0.0058);
  }
  return 1;
}

double YXLong(const Material& m, double mn) {
  switch (m.group) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kNodularIron:
    case MaterialGroup::kFerriticNodular: return std::clamp(1.03 - 0.006 * mn, 0.85, 1.0);
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return std::clamp(1.05 - 0.01 * mn, 0.8, 1.0);
    case MaterialGroup::kGreyIron: return std::clamp(1.075 - 0.015 * mn, 0.7, 1.0);
  }
  return 1;
}

// Everything of a mesh that does not depend on the load, and what the
// load-dependent part needs of the input.
struct Context {
  const MeshGeometry* m;
  const LoadData* load;
  int pinion;        // the wheel with the smaller |z| (method C) / |zn| (stiffness)
  double b_common;   // the common face width
  double p_divisor;  // p for the torque of a sun or ring, 1 otherwise
  double d_named;    // |d| of the torque wheel
  double yp, yf, yalpha_fpb;
  double m_star[3];  // equivalent masses per mm of face width (index 1, 2)
  double cth_corr;   // c'th CM CR CB cos(beta)
  double fHb_max;
  double sigma_Hlim_min;
};

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// The load-dependent part: from Ft to the safeties.
Verdict<LoadFault> Evaluate(const Context& cx, double Ft, LoadResult& r) {
  const MeshGeometry& m = *cx.m;
  const LoadData& L = *cx.load;
  const double b = cx.b_common;
  r.Ft = Ft;
  r.T = Ft * cx.d_named * cx.p_divisor / 2000;
  {
    const double n_abs = L.n;
    r.P = n_abs != 0 ? r.T * std::fabs(n_abs) * 2 * kPi / 60000 : 0;
  }
  r.w_t = L.K_A * Ft / b;
  // Stiffness below 100 N/mm of line load.
  r.c_prime = L.c_prime ? *L.c_prime : cx.cth_corr * (r.w_t < 100 ? std::pow(r.w_t / 100, 0.25) : 1.0);
  r.c_gamma_alpha = r.c_prime * (0.75 * r.eps_alpha + 0.25);
  r.c_gamma_beta = 0.85 * r.c_gamma_alpha;
  // KV, method B.
  if (L.K_V) {
    r.K_V = *L.K_V;
    r.K_V_range = KVRange::kGiven;
  } else {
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
  }
  // KHbeta, given or by method C.
  const double Kg_c = L.editions.K_gamma_in_method_C ? L.K_gamma : 1.0;
  r.F_m = Ft * L.K_A * Kg_c * r.K_V;
  if (L.K_Hbeta) {
    r.K_Hbeta = *L.K_Hbeta;
    r.K_Hbeta_branch = KHbetaBranch::kGiven;
  } else {
    const MethodC& c = L.method_c;
    const double fmb = r.F_m / b;
    const double d1 = std::fabs(r.w[cx.pinion].d);
    if (c.f_sh) {
      r.f_sh = *c.f_sh;
    } else {
      double shaft = 0;
      if (c.s != 0) shaft = r.K_prime * c.l * c.s / sqr(d1) * std::pow(d1 / c.dsh, 4);
      r.gamma = (std::fabs(r.B_star + shaft - 0.3) + 0.3) * sqr(b / d1);
      r.f_sh = fmb * 0.023 * r.gamma;
    }
    double B1 = 1, B2 = 1;
    switch (c.modification) {
      case HelixModification::kNone: break;
      case HelixModification::kCorrection: B1 = 0.1, B2 = 1; break;
      case HelixModification::kCorrectionAndCrowning: B1 = 0.1, B2 = 0.5; break;
      case HelixModification::kCrowning: B1 = 0.5, B2 = 0.5; break;
      case HelixModification::kEndRelief: B1 = 0.7, B2 = 0.7; break;
    }
    r.F_betax_min = std::max(0.005 * fmb, 0.5 * cx.fHb_max);
    const bool corrected =
        c.modification == HelixModification::kCorrection || c.modification == HelixModification::kCorrectionAndCrowning;
    if (corrected && L.editions.F_betax_correction != FbetaxCorrection::kSum) {
      // A helix correction takes out the deflection up to the tolerance of
      // the correction itself: the helix slope tolerance of grade 5 (grade 6
      // before the corrigendum) at the pinion's diameter and the common width.
      const int grade = L.editions.F_betax_correction == FbetaxCorrection::kGrade6Of2006 ? 6 : 5;
      const double fHb_c = GradeFHbeta(grade, d1, b, L.editions.f_Hbeta == FHbetaEdition::kActual2013);
      r.F_betax = std::max(std::fabs(1.33 * B1 * r.f_sh - fHb_c), r.F_betax_min);
    } else {
      r.F_betax = std::max(1.33 * B1 * r.f_sh + B2 * r.f_ma, r.F_betax_min);
    }
    r.y_beta = 0.5 * (RunningIn(L.w[1].material, r.F_betax, r.v, 1) + RunningIn(L.w[2].material, r.F_betax, r.v, 1));
    r.F_betay = std::max(0.0, r.F_betax - r.y_beta);
    r.chi_beta = r.F_betay / r.F_betax;
    const double k = 1 + r.c_gamma_beta * r.F_betay / (2 * fmb);
    if (k <= 2) {
      r.K_Hbeta = k;
      r.K_Hbeta_branch = KHbetaBranch::kLinear;
    } else {
      r.K_Hbeta = std::sqrt(2 * r.c_gamma_beta * r.F_betay / fmb);
      r.K_Hbeta_branch = KHbetaBranch::kRoot;
    }
  }
  if (L.K_Fbeta) {
    r.K_Fbeta = *L.K_Fbeta;
  } else {
    const double bh = r.b_h, nf = bh * bh / (1 + bh + bh * bh);
    r.N_F = nf;
    r.K_Fbeta = std::pow(r.K_Hbeta, nf);
  }
  // KHalpha and KFalpha, method B.
  r.F_tH = Ft * L.K_A * L.K_gamma * r.K_V * r.K_Hbeta;
  {
    const double f = L.editions.K_Halpha_f == KHalphaDeviation::kFpb ? r.f_pb : std::max(r.f_pb, r.f_falpha);
    const double dev = std::max(0.0, f - r.y_alpha);
    const double eg = r.eps_gamma, ea = r.eps_alpha;
    const double term = r.c_gamma_alpha * dev / (r.F_tH / b);
    const double K = eg <= 2 ? eg / 2 * (0.9 + 0.4 * term) : 0.9 + 0.4 * std::sqrt(2 * (eg - 1) / eg) * term;
    r.K_Halpha = L.K_Halpha ? *L.K_Halpha : std::clamp(K, 1.0, std::max(1.0, eg / (ea * sqr(r.Z_eps))));
    r.K_Falpha = L.K_Falpha ? *L.K_Falpha : std::clamp(K, 1.0, std::max(1.0, eg / (0.25 * ea + 0.75)));
  }
  // Contact stress.
  const double u = r.u;
  r.sigma_H0 = r.Z_H * r.Z_E * r.Z_eps * r.Z_beta * std::sqrt(Ft / (std::fabs(r.w[1].d) * b) * (u + 1) / u);
  const double KH = L.K_A * L.K_gamma * r.K_V * r.K_Hbeta * r.K_Halpha;
  const double KF = L.K_A * L.K_gamma * r.K_V * r.K_Fbeta * r.K_Falpha;
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    w.sigma_H = w.Z_BD * r.sigma_H0 * std::sqrt(KH);
    w.S_H = w.sigma_HG / w.sigma_H;
    w.S_Hw = w.sigma_HG / (r.sigma_H0 * std::sqrt(KH));
    const double bi = std::min(m.w[i].b, b + 2 * m.mn);
    w.sigma_F0 = Ft / (bi * m.mn) * w.Y_F * w.Y_S * w.Y_beta * w.Y_B * w.Y_DT;
    w.sigma_F = w.sigma_F0 * KF;
    w.S_F = w.sigma_FG / w.sigma_F;
    if (!Positive(w.S_H) || !Positive(w.S_F)) return {F::kFactorDomain, i};
  }
  return {};
}

// The torque on the loaded wheel at which `which` (0 contact, 1 root) of
// wheel i reaches its minimum safety, the whole load-dependent method
// iterated: a secant in log T on log S, until S meets its minimum within
// 10^-5 (the torque then within some 10^-5, far inside 0.1 %). `work`
// holds the state at the starting torque and is left at the solution;
// `slope` (d ln S / d ln T) carries the last secant's slope from one call
// to the next: the two wheels' safeties of one kind keep a constant ratio,
// so the second wheel starts where the first ended, with its slope.
Verdict<LoadFault> Capacity(const Context& cx, LoadResult& work, int i, int which, double& slope, double& T_out) {
  const LoadData& L = *cx.load;
  const double Smin = which == 0 ? L.S_Hmin : L.S_Fmin;
  auto S = [&](const LoadResult& r) { return which == 0 ? r.w[i].S_H : r.w[i].S_F; };
  double x0 = std::log(work.Ft), g0 = std::log(S(work) / Smin);
  for (int k = 0; k < 60 && std::fabs(g0) >= 1e-5; ++k) {
    double x1 = std::clamp(x0 - g0 / slope, x0 - 3.0, x0 + 3.0);
    if (!Evaluate(cx, std::exp(x1), work).ok()) return {F::kNoCapacity, i};
    const double g1 = std::log(S(work) / Smin);
    const double secant = (g1 - g0) / (x1 - x0);
    if (secant < -0.05 && std::isfinite(secant)) slope = secant;
    x0 = x1, g0 = g1;
  }
  if (std::fabs(g0) >= 1e-5) return {F::kNoCapacity, i};
  T_out = std::exp(x0) * cx.d_named * cx.p_divisor / 2000;
  return {};
}

}  // namespace

MeshGeometry MeshFromGearSet(const GearSet& g) {
  MeshGeometry m;
  m.mn = g.mn, m.alfa_n = g.alfa_n, m.beta = g.beta, m.a = g.a;
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    w.z = g.z[i], w.x = g.x[i], w.b = g.b, w.da = g.da[i], w.df = g.df[i];
    // The root is cut by the tool of the chosen profile (pre-machining
    // included); its tip radius is 0.2 mn, as in the tooth form.
    w.hfP = g.mn > 0 ? g.ha0[i] / g.mn : 1.25;
    w.rhofP = 0.2;
    w.haP = 1.0;
  }
  return m;
}

Verdict<LoadFault> CalculateLoadCapacity(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  r = LoadResult{};
  // Domains of the input.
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

  // Geometry of the mesh.
  const double an = m.alfa_n, beta = std::fabs(m.beta);
  r.alfa_t = std::atan(std::tan(an) / std::cos(beta));
  r.beta_b = std::asin(std::sin(beta) * std::cos(an));
  r.mt = m.mn / std::cos(beta);
  const double cb2 = sqr(std::cos(r.beta_b));
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    w.d = m.w[i].z * r.mt;
    w.db = w.d * std::cos(r.alfa_t);
    w.zn = m.w[i].z / (cb2 * std::cos(beta));
  }
  r.u = m.w[2].z / m.w[1].z;
  const double ad = (r.w[1].d + r.w[2].d) / 2;
  const double cos_wt = ad * std::cos(r.alfa_t) / m.a;
  if (!(cos_wt > 0 && cos_wt < 1)) return {F::kNoWorkingAngle, 0};
  r.alfa_wt = std::acos(cos_wt);
  for (int i = 1; i <= 2; ++i)
    if (std::fabs(m.w[i].da) <= std::fabs(r.w[i].db)) return {F::kNoContact, i};
  const double s2 = m.w[2].z > 0 ? 1 : -1;
  auto leg = [&](int i) { return std::sqrt(sqr(m.w[i].da / 2) - sqr(r.w[i].db / 2)); };
  r.g_alpha = leg(1) + s2 * leg(2) - m.a * std::sin(r.alfa_wt);
  r.p_bt = kPi * r.mt * std::cos(r.alfa_t);
  r.eps_alpha = r.g_alpha / r.p_bt;
  if (!(r.eps_alpha > 0)) return {F::kNoContact, 0};
  const double b = std::min(m.w[1].b, m.w[2].b);
  r.b = b;
  r.eps_beta = b * std::sin(beta) / (kPi * m.mn);
  r.eps_gamma = r.eps_alpha + r.eps_beta;
  r.eps_alphan = r.eps_alpha / cb2;

  Context cx;
  cx.m = &m, cx.load = &L, cx.b_common = b;
  cx.pinion = std::fabs(m.w[1].z) <= std::fabs(m.w[2].z) ? 1 : 2;
  const int tw = L.torque_wheel;
  const WheelRole role_t = L.w[tw].role;
  cx.p_divisor = role_t == WheelRole::kPlanet ? 1.0 : double(L.planets);
  cx.d_named = std::fabs(r.w[tw].d);

  // Speeds relative to the carrier: n1 z1 = -n2 z2 with the signed z.
  {
    const double nt = L.n - L.n_carrier;
    r.w[tw].n = nt;
    const int o = 3 - tw;
    r.w[o].n = -nt * m.w[tw].z / m.w[o].z;
  }
  r.v = kPi * std::fabs(r.w[1].d) * std::fabs(r.w[1].n) / 60000;
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    const WheelLoad& wl = L.w[i];
    const double k = wl.cycles_per_rev
                         ? *wl.cycles_per_rev
                         : (wl.role == WheelRole::kSun || wl.role == WheelRole::kRing ? double(L.planets) : 1.0);
    w.N_L = wl.N_L ? *wl.N_L : std::fabs(w.n) * 60 * L.L_h * k;
    if (!Positive(w.N_L)) return {F::kBadLoad, i};
  }

  // Deviations from the accuracy grades.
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
  if (L.f_pb) {
    r.f_pb = *L.f_pb;
  } else {
    r.f_pb = std::max(r.w[1].f_pt, r.w[2].f_pt) * std::cos(r.alfa_t);
    if (L.editions.round_f_pb) r.f_pb = std::round(r.f_pb * 10) / 10;
  }
  r.f_falpha = L.f_falpha ? *L.f_falpha : std::max(r.w[1].f_falpha, r.w[2].f_falpha);
  const Material& m1 = L.w[1].material;
  const Material& m2 = L.w[2].material;
  auto y_alpha = [&](double f) { return 0.5 * (RunningIn(m1, f, r.v, 0) + RunningIn(m2, f, r.v, 0)); };
  r.y_p = y_alpha(r.f_pb);
  r.y_f = y_alpha(r.f_falpha);
  r.y_alpha = r.y_p;
  r.C_ay = 0.5 * (sqr(m1.sigma_Hlim / 97 - 18.45) / 18 + 1.5 + sqr(m2.sigma_Hlim / 97 - 18.45) / 18 + 1.5);
  r.C_a = L.C_a ? *L.C_a : r.C_ay;

  // Mesh stiffness, method B; index 1 the wheel with the smaller |zn|, a
  // ring counts with 1/zn = 0.
  {
    const int p = std::fabs(r.w[1].zn) <= std::fabs(r.w[2].zn) ? 1 : 2, g2 = 3 - p;
    const double zn1 = r.w[p].zn, x1 = m.w[p].x, x2 = m.w[g2].x;
    const double inv2 = m.w[g2].z < 0 ? 0.0 : 1 / r.w[g2].zn;
    r.q_prime = 0.04723 + 0.15551 / zn1 + 0.25791 * inv2 - 0.00635 * x1 - 0.11654 * x1 / zn1 - 0.00193 * x2 -
                0.24188 * x2 * inv2 + 0.00529 * x1 * x1 + 0.00182 * x2 * x2;
    if (!Positive(r.q_prime)) return {F::kFactorDomain, 0};
    r.c_th = 1 / r.q_prime;
    r.C_M = 0.8;
    double CB = 0;
    for (int i = 1; i <= 2; ++i) CB += 0.5 * (1 + 0.5 * (1.2 - m.w[i].hfP)) * (1 - 0.02 * (20 - Deg(an)));
    r.C_B = CB;
    if (L.C_R) {
      r.C_R = *L.C_R;
    } else if (L.b_s_ratio && *L.b_s_ratio < 1) {
      // The thinner rim of the two.
      double sR = 1e300;
      for (int i = 1; i <= 2; ++i)
        if (m.w[i].rim > 0) sR = std::min(sR, std::fabs(std::fabs(m.w[i].df) - m.w[i].rim) / 2);
      const double bs = std::clamp(*L.b_s_ratio, 0.2, 1.2);
      const double sRm = sR == 1e300 ? 1e300 : std::max(1.0, sR / m.mn);
      r.C_R = sRm == 1e300 ? 1.0 : 1 + std::log(bs) / (5 * std::exp(sRm / 5));
    } else {
      r.C_R = 1;
    }
    cx.cth_corr = r.c_th * r.C_M * r.C_R * r.C_B * std::cos(beta);
  }
  // Equivalent masses (J / rb^2 per mm of face width) and the reduced mass.
  for (int i = 1; i <= 2; ++i) {
    const WheelGeometry& w = m.w[i];
    const double dm = (std::fabs(w.da) + std::fabs(w.df)) / 2;
    const double q = w.z > 0 ? w.rim / dm : 0;
    cx.m_star[i] = kPi / 8 * sqr(dm / std::fabs(r.w[i].db)) * dm * dm * (1 - std::pow(q, 4)) * L.w[i].material.rho;
  }
  if (m.w[2].z < 0) {
    r.m_red = cx.m_star[1];
  } else {
    double me[3];
    for (int i = 1; i <= 2; ++i) me[i] = cx.m_star[i] / (L.w[i].role == WheelRole::kSun ? L.planets : 1);
    r.m_red = me[1] * me[2] / (me[1] + me[2]);
  }
  r.C_v = CvFactorsOf(r.eps_gamma);

  // Method C inputs that do not depend on the load.
  {
    const MethodC& c = L.method_c;
    const double fH1 = r.w[1].f_Hbeta, fH2 = r.w[2].f_Hbeta;
    r.f_Hbeta_reading = L.editions.f_Hbeta_mesh;
    r.f_Hbeta = L.editions.f_Hbeta_mesh == FHbetaReading::kLarger ? std::max(fH1, fH2) : std::hypot(fH1, fH2);
    cx.fHb_max = std::max(fH1, fH2);
    r.f_ma = c.f_ma ? *c.f_ma : (c.contact_pattern_checked ? 0.5 : 1.0) * r.f_Hbeta;
    r.B_star = 1 + 2 * (100 - c.k_percent) / c.k_percent;
    const double d1 = std::fabs(r.w[cx.pinion].d);
    if (!L.K_Hbeta && L.method_C && !c.f_sh) {
      if (!(c.k_percent > 0 && c.k_percent <= 100)) return {F::kBadLoad, 0};
      if (c.s != 0) {
        if (!Positive(c.l) || !Positive(c.dsh)) return {F::kBadLoad, 0};
        if (c.K_prime) {
          r.K_prime = *c.K_prime;
        } else {
          static const double kK[5][2] = {{0.48, 0.8}, {-0.48, -0.8}, {1.33, 1.33}, {-0.36, -0.6}, {-0.6, -1.0}};
          if (c.arrangement < 'a' || c.arrangement > 'e') return {F::kBadLoad, 0};
          const bool stiff = c.stiffening ? *c.stiffening : d1 / c.dsh >= 1.15;
          r.K_prime = kK[c.arrangement - 'a'][stiff ? 0 : 1];
        }
      }
    }
    if (!L.K_Hbeta && !L.method_C) return {F::kBadLoad, 0};
  }

  // Contact factors.
  r.Z_H = std::sqrt(2 * std::cos(r.beta_b) * std::cos(r.alfa_wt) / (sqr(std::cos(r.alfa_t)) * std::sin(r.alfa_wt)));
  r.Z_E = std::sqrt(1 / (kPi * ((1 - sqr(m1.nu)) / m1.E + (1 - sqr(m2.nu)) / m2.E)));
  r.Z_eps = Zeps(r.eps_alpha, r.eps_beta);
  r.Z_beta = L.editions.Z_beta == ZbetaEdition::k2006 ? 1 / std::sqrt(std::cos(beta)) : std::sqrt(std::cos(beta));
  for (int a = 1; a <= 2; ++a) {
    const int o = 3 - a;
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

  // Flank strength: ZL, ZV, ZR of the mesh from the softer flank.
  {
    const double sl = std::min(m1.sigma_Hlim, m2.sigma_Hlim);
    const double sc = std::clamp(sl, 850.0, 1200.0);
    r.C_ZL = 0.83 + 0.08 * (sc - 850) / 350;
    r.C_ZV = r.C_ZL + 0.02;
    r.C_ZR = sl < 850 ? 0.15 : sl > 1200 ? 0.08 : 0.32 - 0.0002 * sl;
    r.Z_L = r.C_ZL + 4 * (1 - r.C_ZL) / sqr(1.2 + 134 / L.nu40);
    const double vz = L.Z_V_velocity ? *L.Z_V_velocity : r.v;
    r.Z_V = vz > 0 ? r.C_ZV + 2 * (1 - r.C_ZV) / std::sqrt(0.8 + 32 / vz) : r.C_ZV + 0.0;
    if (vz <= 0) r.Z_V = r.C_ZV;
    const double rho1 = r.w[1].db / 2 * std::tan(r.alfa_wt), rho2 = r.w[2].db / 2 * std::tan(r.alfa_wt);
    r.rho_red = rho1 * rho2 / (rho1 + rho2);
    if (!Positive(r.rho_red)) return {F::kFactorDomain, 0};
    const double Rz = (L.w[1].Rz_H + L.w[2].Rz_H) / 2;
    r.Rz10 = Rz * std::cbrt(10 / r.rho_red);
    r.Z_R = std::pow(3 / r.Rz10, r.C_ZR);
  }
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    const WheelLoad& wl = L.w[i];
    const Material& mt = wl.material;
    const Material& mo = L.w[3 - i].material;
    // ZW: a through-hardened flank against a surface-hardened one.
    double ZW = 1;
    if (wl.Z_W) {
      ZW = *wl.Z_W;
    } else if (mt.group == MaterialGroup::kThroughHardened && Hardened(mo.group)) {
      const double Rh = L.w[3 - i].Rz_H, Rs = wl.Rz_H;
      double Rzh = Rh * std::pow(10 / r.rho_red, 0.33) * std::pow(Rh / Rs, 0.66) / std::pow(L.nu40 * r.v / 1500, 0.33);
      Rzh = std::clamp(Rzh, 3.0, 16.0);
      const double HB = std::clamp(mt.HB, 130.0, 470.0);
      ZW = (1.2 - (HB - 130) / 1700) * std::pow(3 / Rzh, 0.15);
      r.Rz_h = Rzh;
    }
    const double ZX = wl.Z_X ? *wl.Z_X : 1.0;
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

  // Tooth root: the form, the factors and the strength of each wheel.
  {
    double bh = 1e300;
    for (int i = 1; i <= 2; ++i) {
      const double h = std::fabs(std::fabs(m.w[i].da) - std::fabs(m.w[i].df)) / 2;
      if (!Positive(h)) return {F::kBadGeometry, i};
      bh = std::min(bh, b / h);
    }
    r.b_h = std::max(3.0, bh);
  }
  const double b_deg = Deg(beta);
  for (int i = 1; i <= 2; ++i) {
    WheelResult& w = r.w[i];
    const WheelGeometry& g = m.w[i];
    const WheelLoad& wl = L.w[i];
    const Material& mt = wl.material;
    const double zn = std::fabs(w.zn), mn = m.mn;
    const double dan =
        g.z > 0 ? zn + (std::fabs(g.da) - std::fabs(w.d)) / mn : zn - (std::fabs(w.d) - std::fabs(g.da)) / mn;
    RootForm rf;
    const bool given = wl.s_Fn && wl.rho_F && wl.h_F && wl.alfa_Fen;
    if (given) {
      w.root_method = RootMethod::kGiven;
      rf.s_Fn = *wl.s_Fn / mn, rf.rho_F = *wl.rho_F / mn, rf.h_F = *wl.h_F / mn, rf.alfa_Fen = *wl.alfa_Fen;
      rf.ok = rf.s_Fn > 0 && rf.rho_F > 0 && rf.h_F > 0;
      if (!rf.ok) return {F::kNoRootForm, i};
    } else if (g.z > 0) {
      w.root_method = RootMethod::kRack;
      rf = RackRootForm(zn, g.x, an, g.hfP, g.rhofP, g.spr, dan, r.eps_alphan);
      if (!rf.ok) return {rf.s_Fn > 0 ? F::kNoLoadPoint : F::kNoRootForm, i};
    } else {
      w.root_method = RootMethod::kCutter;
      if (!(g.z0 >= 3)) return {F::kNoCutter, i};
      CutterInput ci;
      ci.Z = zn, ci.x2 = g.x, ci.alfa_n = an;
      ci.z0 = g.z0 / (cb2 * std::cos(beta));
      ci.x0 = g.x0, ci.rho_a0 = g.rho_a0;
      ci.ra0 = g.ha0 > 0 ? ci.z0 / 2 + g.ha0 + g.x0 : 0;
      ci.dfn = zn + (std::fabs(g.df) - std::fabs(w.d)) / mn;
      ci.dan = dan, ci.eps_alphan = r.eps_alphan;
      rf = CutterRootForm(ci);
      if (!rf.ok) return {F::kNoRootForm, i};
    }
    w.s_Fn = rf.s_Fn * mn, w.rho_F = rf.rho_F * mn, w.h_F = rf.h_F * mn, w.alfa_Fen = rf.alfa_Fen;
    w.d_sFn = rf.d_sFn > 0 ? rf.d_sFn * mn + std::fabs(w.d) - zn * mn : 0;
    w.d_en = rf.d_en * mn, w.alfa_en = rf.alfa_en, w.gamma_e = rf.gamma_e, w.theta = rf.theta;
    w.Y_F = FormFactorYF(rf.h_F, rf.s_Fn, rf.alfa_Fen, an);
    w.Y_S = StressCorrectionYS(rf.h_F, rf.s_Fn, rf.rho_F);
    w.L = rf.s_Fn / rf.h_F;
    w.q_s = rf.s_Fn / (2 * rf.rho_F);
    // Ybeta.
    {
      const double eb = std::min(1.0, r.eps_beta), bd = std::min(30.0, b_deg);
      double Yb = 1 - eb * bd / 120;
      if (L.editions.Y_beta == YbetaEdition::kCos3) Yb /= std::pow(std::cos(Rad(bd)), 3);
      w.Y_beta = Yb;
    }
    // YB: the rim.
    if (wl.Y_B) {
      w.Y_B = *wl.Y_B;
    } else if (g.rim > 0) {
      const double ht = std::fabs(std::fabs(g.da) - std::fabs(g.df)) / 2;
      const double sR = std::fabs(std::fabs(g.df) - g.rim) / 2;
      if (g.z > 0) {
        if (sR / ht < 0.5) return {F::kFactorDomain, i};
        w.Y_B = sR / ht >= 1.2 ? 1.0 : 1.6 * std::log(2.242 * ht / sR);
      } else {
        if (sR / mn < 1.75) return {F::kFactorDomain, i};
        w.Y_B = sR / mn >= 3.5 ? 1.0 : 1.15 * std::log(8.324 * mn / sR);
      }
    } else {
      w.Y_B = 1;
    }
    // YDT: deep teeth of high accuracy.
    w.Y_DT = 1;
    if (wl.Q >= 1 && wl.Q <= 4 && r.eps_alphan > 2.05)
      w.Y_DT = r.eps_alphan <= 2.5 ? 2.366 - 0.666 * r.eps_alphan : 0.7;
    // Strength.
    const LifeCurveOf yc = YNTCurve(mt.group, mt.life);
    w.Y_NT = LifeCurve(yc.knots, yc.n, w.N_L);
    const double rho_s = SlipLayer(mt);
    const double chi = (1 + 2 * w.q_s) / 5;
    const double Yd_long = (1 + std::sqrt(rho_s * chi)) / (1 + std::sqrt(rho_s * 1.2));
    w.Y_deltarelT = FiniteLife(YdeltaStatic(mt, w.Y_S), Yd_long, yc, w.N_L);
    w.Y_RrelT = FiniteLife(1, YRrel(mt, wl.Rz_F), yc, w.N_L);
    w.Y_X = FiniteLife(1, YXLong(mt, mn), yc, w.N_L);
    w.Y_M = wl.Y_M ? *wl.Y_M : wl.role == WheelRole::kPlanet ? 0.7 : 1.0;
    w.sigma_FG = mt.sigma_Flim * 2.0 * w.Y_NT * w.Y_deltarelT * w.Y_RrelT * w.Y_X * w.Y_M;
    w.sigma_FP = w.sigma_FG / L.S_Fmin;
  }

  // The load.
  double Ft;
  if (L.Ft) {
    Ft = *L.Ft;
  } else {
    double T = L.T ? *L.T : *L.P * 60000 / (2 * kPi * std::fabs(L.n));
    Ft = 2000 * T / (cx.d_named * cx.p_divisor);
  }
  Verdict<LoadFault> v = Evaluate(cx, Ft, r);
  if (!v.ok()) return v;
  if (L.capacity) {
    for (int which = 0; which < 2; ++which) {
      LoadResult work = r;
      double slope = which == 0 ? -0.5 : -1.0;
      for (int i = 1; i <= 2; ++i) {
        v = Capacity(cx, work, i, which, slope, which == 0 ? r.w[i].T_H : r.w[i].T_F);
        if (!v.ok()) return v;
      }
    }
  }
  return {};
}

StageVerdict CalculateStage(const std::vector<StageMesh>& meshes, int load_mesh, bool largest_KV,
                            std::vector<LoadResult>& results) {
  results.assign(meshes.size(), LoadResult{});
  if (load_mesh < 0 || size_t(load_mesh) >= meshes.size()) return {{F::kBadLoad, 0}, load_mesh};
  // The mesh with the torque first: its Ft and its planet's relative speed
  // pass to the others.
  Verdict<LoadFault> v = CalculateLoadCapacity(meshes[load_mesh].geometry, meshes[load_mesh].load, results[load_mesh]);
  if (!v.ok()) return {v, load_mesh};
  const LoadResult& first = results[load_mesh];
  int planet = 0;
  for (int i = 1; i <= 2; ++i)
    if (meshes[load_mesh].load.w[i].role == WheelRole::kPlanet) planet = i;
  std::vector<LoadData> loads(meshes.size());
  for (size_t k = 0; k < meshes.size(); ++k) {
    loads[k] = meshes[k].load;
    if (int(k) == load_mesh) continue;
    LoadData& L = loads[k];
    L.Ft = first.Ft;
    L.T.reset(), L.P.reset();
    // The planet's speed relative to the carrier, on this mesh's planet.
    int here = 0;
    for (int i = 1; i <= 2; ++i)
      if (L.w[i].role == WheelRole::kPlanet) here = i;
    if (planet && here) {
      L.torque_wheel = here;
      L.n = first.w[planet].n + L.n_carrier;
    }
  }
  for (size_t k = 0; k < meshes.size(); ++k) {
    if (int(k) == load_mesh) continue;
    v = CalculateLoadCapacity(meshes[k].geometry, loads[k], results[k]);
    if (!v.ok()) return {v, int(k)};
  }
  if (largest_KV) {
    double KV = 0;
    for (const LoadResult& r : results) KV = std::max(KV, r.K_V);
    for (size_t k = 0; k < meshes.size(); ++k) {
      if (loads[k].K_V || results[k].K_V == KV) continue;
      LoadData L = loads[k];
      L.K_V = KV;
      const LoadResult own = results[k];
      v = CalculateLoadCapacity(meshes[k].geometry, L, results[k]);
      if (!v.ok()) return {v, int(k)};
      // Keep the mesh's own KV terms visible; the range says the KV was the stage's.
      LoadResult& r = results[k];
      r.n_E1 = own.n_E1, r.N = own.N, r.N_S = own.N_S, r.B_p = own.B_p, r.B_f = own.B_f, r.B_k = own.B_k;
    }
  }
  // Every mesh speaks of the stage's torque: Ft is shared, so the torque on
  // the loaded wheel scales the same in each.
  for (size_t k = 0; k < meshes.size(); ++k) {
    if (int(k) == load_mesh || results[k].T <= 0) continue;
    LoadResult& r = results[k];
    const double scale = first.T / r.T;
    for (int i = 1; i <= 2; ++i) r.w[i].T_H *= scale, r.w[i].T_F *= scale;
    r.T = first.T, r.P = first.P;
  }
  return {};
}

std::string LoadFaultText(Verdict<LoadFault> v) {
  const std::string wheel = v.wheel ? " (Rad " + std::to_string(v.wheel) + ")" : "";
  switch (v.fault) {
    case F::kNone: return "";
    case F::kBadGeometry: return "Die Geometrie der Paarung ist unvollständig oder unzulässig" + wheel + ".";
    case F::kNoWorkingAngle: return "Der Achsabstand ergibt keinen Betriebseingriffswinkel.";
    case F::kNoContact:
      return "Kein Eingriff: Kopfkreis innerhalb des Grundkreises oder Überdeckung <= 0" + wheel + ".";
    case F::kBadGrade: return "Verzahnungsqualität außerhalb 1..12 und keine Abweichungen angegeben" + wheel + ".";
    case F::kBadLoad: return "Belastungsdaten unvollständig oder unzulässig (Moment, Drehzahl, Faktoren, Lebensdauer).";
    case F::kBadMaterial: return "Werkstoffdaten unvollständig oder unzulässig" + wheel + ".";
    case F::kBadLubricant: return "Die Viskosität des Schmierstoffs muss größer als 0 sein.";
    case F::kNoCutter: return "Für das Hohlrad fehlen die Daten des Schneidrads (z0, x0, rho_a0)" + wheel + ".";
    case F::kNoRootForm: return "Die Zahnfußform hat keinen kritischen Querschnitt" + wheel + ".";
    case F::kNoLoadPoint: return "Der äußere Einzeleingriffspunkt liegt außerhalb des Zahns" + wheel + ".";
    case F::kFactorDomain: return "Ein Faktor verlässt für diese Last seinen Gültigkeitsbereich" + wheel + ".";
    case F::kNoCapacity: return "Die Iteration findet kein übertragbares Moment" + wheel + ".";
  }
  return "";
}

const char* KVRangeName(KVRange r) {
  switch (r) {
    case KVRange::kSubcritical: return "subcritical";
    case KVRange::kMainResonance: return "main-resonance";
    case KVRange::kIntermediate: return "intermediate";
    case KVRange::kSupercritical: return "supercritical";
    case KVRange::kGiven: return "given";
  }
  return "";
}

const char* KHbetaBranchName(KHbetaBranch b) {
  switch (b) {
    case KHbetaBranch::kLinear: return "linear";
    case KHbetaBranch::kRoot: return "root";
    case KHbetaBranch::kGiven: return "given";
  }
  return "";
}

const char* RootMethodName(RootMethod m) {
  switch (m) {
    case RootMethod::kRack: return "rack";
    case RootMethod::kCutter: return "cutter";
    case RootMethod::kGiven: return "given";
  }
  return "";
}

}  // namespace kx
