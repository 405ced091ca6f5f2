#include <algorithm>
#include <cmath>
#include <optional>

#include "gear/numeric.h"
#include "loadcap/factors.h"
#include "loadcap/method_steps.h"
#include "loadcap/step_helpers.h"

namespace kx {

using F = LoadFault;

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
Verdict<LoadFault> FormOf(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, int i, LoadResult& r,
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

// The root values of wheel i in units of mn: each one given replaces the
// form's, the others come from the form (a source that gives sFn and rhoF
// of a ring rarely gives hF and alphaFen).
Verdict<LoadFault> RootFormOf(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, int i, LoadResult& r,
                              RootForm& rf) {
  if (const Verdict<LoadFault> v = FormOf(m, L, s, i, r, rf); !v.ok()) return v;
  const WheelLoad& wl = L.w[i];
  const double mn = m.mn;
  if (wl.s_Fn) rf.s_Fn = *wl.s_Fn / mn;
  if (wl.rho_F) rf.rho_F = *wl.rho_F / mn;
  if (wl.h_F) rf.h_F = *wl.h_F / mn;
  if (wl.alfa_Fen) rf.alfa_Fen = *wl.alfa_Fen;
  if (!(rf.s_Fn > 0 && rf.rho_F > 0 && rf.h_F > 0)) return {F::kNoRootForm, i};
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
    return {F::kNoRimFactor, i};
  }
  w.Y_DT = DeepToothFactor(wl.Q, r.eps_alphan);
  PermissibleRootStress(m, L, i, r);
  return {};
}

}  // namespace kx
