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
// and the B terms on KA Ft / b (without Kgamma). A given KV replaces only
// KV itself: the speeds and terms are the mesh's whatever KV is.
Verdict<LoadFault> DynamicFactor(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  const double z1 = std::fabs(m.w[1].z);
  r.n_E1 = 30000 / (kPi * z1) * std::sqrt(r.c_gamma_alpha / r.m_red);
  r.N = std::fabs(r.w[1].n) / r.n_E1;
  r.N_S = r.w_t < 100 ? 0.5 + 0.35 * std::sqrt(r.w_t / 100) : 0.85;
  r.B_p = r.c_prime * std::max(0.0, r.f_pb - r.y_p) / r.w_t;
  r.B_f = r.c_prime * std::max(0.0, r.f_falpha - r.y_f) / r.w_t;
  r.B_k = std::fabs(1 - r.c_prime * r.C_a / r.w_t);
  if (L.K_V) {
    r.K_V = *L.K_V;
    r.K_V_range = KVRange::kGiven;
    return {};
  }
  if (!std::isfinite(r.N)) return {F::kNoResonanceRatio, 0};
  const KVOfSpeed kv = KVOfN(r.N, r.N_S, r.B_p, r.B_f, r.B_k, r.C_v);
  r.K_V = kv.K_V;
  r.K_V_range = kv.range;
  if (!Positive(r.K_V)) return {F::kNoDynamicFactor, 0};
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
    if (!Positive(r.w[i].S_H) || !Positive(r.w[i].S_F)) return {F::kNoSafety, i};
  }
  return {};
}

}  // namespace kx
