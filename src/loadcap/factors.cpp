#include "loadcap/factors.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"

namespace kx {

namespace {

// The geometric mean of the ISO 1328-1 range that holds v.
double RangeMean(double v, const double* limits, int n) {
  for (int i = 1; i < n; ++i)
    if (v <= limits[i]) return std::sqrt(limits[i - 1] * limits[i]);
  return std::sqrt(limits[n - 2] * limits[n - 1]);
}

constexpr double kDLimits[] = {5, 20, 50, 125, 280, 560, 1000, 1600, 2500, 4000, 6000, 8000, 10000};
constexpr double kMLimits[] = {0.5, 2, 3.5, 6, 10, 16, 25, 40, 70};
constexpr double kBLimits[] = {4, 10, 20, 40, 80, 160, 250, 400, 650, 1000};

double DMean(double d) { return RangeMean(std::fabs(d), kDLimits, 13); }
double MMean(double m) { return RangeMean(m, kMLimits, 9); }
double BMean(double b) { return RangeMean(b, kBLimits, 10); }

// The step between grades is sqrt(2).
double GradeScale(int Q) { return std::pow(2.0, (Q - 5) / 2.0); }

}  // namespace

double RoundDeviation(double f) {
  if (f > 10) return std::round(f);
  if (f >= 5) return std::round(f * 2) / 2;
  return std::round(f * 10) / 10;
}

double GradeFpt(int Q, double d, double mn) {
  return RoundDeviation((0.3 * (MMean(mn) + 0.4 * std::sqrt(DMean(d))) + 4) * GradeScale(Q));
}

double GradeFfalpha(int Q, double d, double mn) {
  return RoundDeviation((2.5 * std::sqrt(MMean(mn)) + 0.17 * std::sqrt(DMean(d)) + 0.5) * GradeScale(Q));
}

double GradeFHbeta(int Q, double d, double b, bool actual_2013) {
  const double f5 = actual_2013 ? 0.05 * std::sqrt(std::fabs(d)) + 0.35 * std::sqrt(b) + 4
                                : 0.07 * std::sqrt(DMean(d)) + 0.45 * std::sqrt(BMean(b)) + 3;
  return RoundDeviation(f5 * GradeScale(Q));
}

double LifeCurve(const LifeKnot* k, int n, double N) {
  if (N <= k[0].N) return k[0].value;
  for (int i = 1; i < n; ++i) {
    if (N <= k[i].N) {
      const double t = std::log(N / k[i - 1].N) / std::log(k[i].N / k[i - 1].N);
      return std::exp(std::log(k[i - 1].value) + t * (std::log(k[i].value) - std::log(k[i - 1].value)));
    }
  }
  return k[n - 1].value;
}

LifeCurveOf ZNTCurve(MaterialGroup g, LifeQuality q, bool limited_pitting) {
  const double end = q == LifeQuality::kOptimum ? 1.0 : 0.85;
  switch (g) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNodularIron:
      if (limited_pitting) return {{{6e5, 1.6}, {1e7, 1.3}, {1e9, 1.0}, {1e10, end}}, 4, 6e5, 1e9};
      return {{{1e5, 1.6}, {5e7, 1.0}, {1e10, end}, {}}, 3, 1e5, 5e7};
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular:
    case MaterialGroup::kNitrided: return {{{1e5, 1.3}, {2e6, 1.0}, {1e10, end}, {}}, 3, 1e5, 2e6};
    case MaterialGroup::kNitrocarburized: return {{{1e5, 1.1}, {2e6, 1.0}, {1e10, end}, {}}, 3, 1e5, 2e6};
  }
  return {};
}

LifeCurveOf YNTCurve(MaterialGroup g, LifeQuality q) {
  const double end = q == LifeQuality::kOptimum ? 1.0 : 0.85;
  switch (g) {
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kNodularIron: return {{{1e4, 2.5}, {3e6, 1.0}, {1e10, end}, {}}, 3, 1e4, 3e6};
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened: return {{{1e3, 2.5}, {3e6, 1.0}, {1e10, end}, {}}, 3, 1e3, 3e6};
    // Grey and ferritic nodular iron share the nitrided steels' curve in
    // ISO 6336-3 (as they share it for ZNT in ISO 6336-2).
    case MaterialGroup::kGreyIron:
    case MaterialGroup::kFerriticNodular:
    case MaterialGroup::kNitrided: return {{{1e3, 1.6}, {3e6, 1.0}, {1e10, end}, {}}, 3, 1e3, 3e6};
    case MaterialGroup::kNitrocarburized: return {{{1e3, 1.1}, {3e6, 1.0}, {1e10, end}, {}}, 3, 1e3, 3e6};
  }
  return {};
}

double FiniteLife(double static_value, double long_value, const LifeCurveOf& c, double N) {
  if (N >= c.N_ref) return long_value;
  if (N <= c.N_static) return static_value;
  const double t = std::log(N / c.N_static) / std::log(c.N_ref / c.N_static);
  return std::exp(std::log(static_value) + t * (std::log(long_value) - std::log(static_value)));
}

CvFactors CvFactorsOf(double eg) {
  CvFactors Cv;
  Cv[1] = 0.32;
  Cv[5] = 0.47;
  if (eg <= 2) {
    Cv[2] = 0.34, Cv[3] = 0.23, Cv[4] = 0.90, Cv[6] = 0.47;
  } else {
    Cv[2] = 0.57 / (eg - 0.3);
    Cv[3] = 0.096 / (eg - 1.56);
    Cv[4] = (0.57 - 0.05 * eg) / (eg - 1.44);
    Cv[6] = 0.12 / (eg - 1.74);
  }
  if (eg <= 1.5)
    Cv[7] = 0.75;
  else if (eg <= 2.5)
    Cv[7] = 0.125 * std::sin(kPi * (eg - 2)) + 0.875;
  else
    Cv[7] = 1.0;
  return Cv;
}

KVOfSpeed KVOfN(double N, double NS, double Bp, double Bf, double Bk, const CvFactors& Cv) {
  const double main = 1 + Cv[1] * Bp + Cv[2] * Bf + Cv[4] * Bk;
  const double super = Cv[5] * Bp + Cv[6] * Bf + Cv[7];
  if (N <= NS) return {1 + N * (Cv[1] * Bp + Cv[2] * Bf + Cv[3] * Bk), KVRange::kSubcritical};
  if (N <= 1.15) return {main, KVRange::kMainResonance};
  if (N < 1.5) return {super + (main - super) * (1.5 - N) / 0.35, KVRange::kIntermediate};
  return {super, KVRange::kSupercritical};
}

double Zeps(double ea, double eb) {
  if (eb >= 1) return std::sqrt(1 / ea);
  return std::sqrt((4 - ea) / 3 * (1 - eb) + eb / ea);
}

double ZBD(double M, double eb) {
  if (eb >= 1) return 1;
  if (eb <= 0) return std::max(1.0, M);
  return std::max(1.0, M - eb * (M - 1));
}

namespace {

// Linear in a table of (x, value) rows, flat outside.
double Interp(const double (*t)[2], int n, double x) {
  if (x <= t[0][0]) return t[0][1];
  for (int i = 1; i < n; ++i)
    if (x <= t[i][0]) return t[i - 1][1] + (t[i][1] - t[i - 1][1]) * (x - t[i - 1][0]) / (t[i][0] - t[i - 1][0]);
  return t[n - 1][1];
}

}  // namespace

// ISO 6336-3: the slip-layer thickness rho' by the group, linear in its table.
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

double YdeltaRelStatic(const Material& m, double YS) {
  const double YST = kY_ST;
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

double YRrelLong(const Material& m, double Rz) {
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

double FormFactorYF(double h_F, double s_Fn, double alfa_Fen, double alfa_n) {
  return 6 * h_F * std::cos(alfa_Fen) / (sqr(s_Fn) * std::cos(alfa_n));
}

double StressCorrectionYS(double h_F, double s_Fn, double rho_F) {
  const double L = s_Fn / h_F, qs = s_Fn / (2 * rho_F);
  return (1.2 + 0.13 * L) * std::pow(qs, 1 / (1.21 + 2.3 / L));
}

RootForm RackCriticalSection(double zn, double x, double an, double hfP, double rhofP, double spr) {
  // ISO 6336-3 method B: the 30° tangent of the fillet that the rack's tip
  // round generates (E, G, H and the iteration for theta).
  RootForm r;
  const double E = kPi / 4 - hfP * std::tan(an) + spr / std::cos(an) - (1 - std::sin(an)) * rhofP / std::cos(an);
  const double G = rhofP - hfP + x;
  const double H = 2 / zn * (kPi / 2 - E) - kPi / 3;
  // theta = 2G/zn tan(theta) - H, which the standard iterates as a fixed
  // point (slowly). f = theta - k tan theta + H (k = 2G/zn) rises wherever
  // cos^2 theta > k, which is where the fillet's radius below is finite.
  // There f(0) = H and f(-H) = k tan H: for k <= 0 of opposite signs, so
  // the one root lies between 0 and -H; for k > 0 of the same sign, so it
  // lies beyond -H, up to the end of that range.
  const double k = 2 * G / zn, end = k > 0 ? std::acos(std::sqrt(std::min(1.0, k))) : kPi / 2;
  const auto f = [&](double a) { return a - k * std::tan(a) + H; };
  double lo = -end, hi = end;
  if (k <= 0) {
    lo = std::max(lo, std::min(0.0, -H)), hi = std::min(hi, std::max(0.0, -H));
  } else {
    (H < 0 ? lo : hi) = -H;
  }
  if (!(lo <= hi && f(lo) <= 0 && f(hi) >= 0)) return r;
  const double th = Root(f, lo, hi);
  const double ct = std::cos(th);
  const double den = zn * ct * ct - 2 * G;
  if (!std::isfinite(th) || den <= 0) return r;
  r.theta = th;
  r.s_Fn = zn * std::sin(kPi / 3 - th) + std::sqrt(3.0) * (G / ct - rhofP);
  r.rho_F = rhofP + 2 * G * G / (ct * den);
  r.d_sFn = 2 * std::sqrt(sqr(r.s_Fn / 2) + sqr(zn * std::cos(kPi / 3 - th) / 2 + (G / ct - rhofP) / 2));
  r.ok = r.s_Fn > 0 && r.rho_F > 0;
  return r;
}

RootForm RackRootForm(double zn, double x, double an, double hfP, double rhofP, double spr, double dan, double ean) {
  RootForm r = RackCriticalSection(zn, x, an, hfP, rhofP, spr);
  if (!r.ok) return r;
  r.ok = false;
  const double dbn = zn * std::cos(an), pbn = kPi * std::cos(an);
  const double t = std::sqrt(std::max(0.0, sqr(dan / 2) - sqr(dbn / 2))) - pbn * (ean - 1);
  r.d_en = 2 * std::sqrt(sqr(t) + sqr(dbn / 2));
  if (r.d_en < dbn) return r;
  r.alfa_en = std::acos(std::min(1.0, dbn / r.d_en));
  r.gamma_e = (kPi / 2 + 2 * x * std::tan(an)) / zn + Inv(an) - Inv(r.alfa_en);
  r.alfa_Fen = r.alfa_en - r.gamma_e;
  const double G = rhofP - hfP + x, ct = std::cos(r.theta);
  r.h_F = 0.5 * ((std::cos(r.gamma_e) - std::sin(r.gamma_e) * std::tan(r.alfa_Fen)) * r.d_en -
                 zn * std::cos(kPi / 3 - r.theta) - G / ct + rhofP);
  r.ok = r.h_F > 0;
  return r;
}

RootForm CutterRootForm(const CutterInput& in) {
  RootForm r;
  const PinionCutter& c = in.cutter;
  const std::optional<CutterFrame> f = CutterFrameOf(c);
  if (!f) return r;
  // ISO 6336-3 for an internal gear: the critical section where the
  // fillet's tangent makes 60° with the tooth's centreline.
  const std::optional<FilletPoint> fp = FilletPointAt(*f, kPi / 3);
  if (!fp) return r;
  const double Z = c.Z, an = c.alfa_n;
  const Vec2 p = fp->q, u = fp->centreline;
  r.s_Fn = fp->s, r.d_sFn = fp->d, r.rho_F = fp->rho;
  const double chord = p.x * u.x + p.y * u.y;
  // Load at the outer point of single contact of the virtual internal gear:
  // from the ring's tip towards its root, hence the plus.
  const double dbn = Z * std::cos(an), pbn = kPi * std::cos(an);
  const double tt = std::sqrt(std::max(0.0, sqr(in.dan / 2) - sqr(dbn / 2))) + pbn * (in.eps_alphan - 1);
  r.d_en = 2 * std::sqrt(sqr(tt) + sqr(dbn / 2));
  r.alfa_en = std::acos(std::min(1.0, dbn / r.d_en));
  // The ring tooth's half angle at d_en; the load line runs through the
  // flank point there and the base-circle point at psi + alfa_en.
  const double psi = (kPi / 2 + 2 * c.x2 * std::tan(an)) / Z - Inv(an) + Inv(r.alfa_en);
  r.gamma_e = psi;
  const Vec2 P{r.d_en / 2 * std::sin(psi), r.d_en / 2 * std::cos(psi)};
  const Vec2 B{dbn / 2 * std::sin(psi + r.alfa_en), dbn / 2 * std::cos(psi + r.alfa_en)};
  if (std::fabs(B.x - P.x) < 1e-12) return r;
  const double k = -P.x / (B.x - P.x);
  const double y_int = P.y + k * (B.y - P.y);
  r.alfa_Fen = std::atan(std::fabs(B.y - P.y) / std::fabs(B.x - P.x));
  r.h_F = chord - y_int;
  r.ok = r.s_Fn > 0 && r.rho_F > 0 && r.h_F > 0 && std::isfinite(r.rho_F);
  return r;
}

}  // namespace kx
