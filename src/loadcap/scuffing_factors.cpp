#include <algorithm>
#include <array>
#include <cmath>

#include "gear/numeric.h"
#include "loadcap/scuffing.h"

namespace kx {

ThermalData ThermalDataOf(MaterialGroup g) {
  switch (g) {
    // Steel: the values behind the standard's BM = 13.78 N/(mm s^0.5 K)
    // (lambda 50 W/(m K), c 485 J/(kg K) at 7830 kg/m³).
    case MaterialGroup::kNormalized:
    case MaterialGroup::kThroughHardened:
    case MaterialGroup::kCaseHardened:
    case MaterialGroup::kInductionHardened:
    case MaterialGroup::kNitrided:
    case MaterialGroup::kNitrocarburized: return {50, 485};
    // Cast irons at 20 °C: EN 1563 (spheroidal graphite) and EN 1561 (grey), informative annexes.
    case MaterialGroup::kNodularIron:
    case MaterialGroup::kFerriticNodular: return {36.2, 515};
    case MaterialGroup::kGreyIron: return {48.5, 460};
  }
  return {50, 485};
}

double HelicalLoadFactor(double eps_gamma) {
  if (eps_gamma <= 2) return 1;
  if (eps_gamma >= 3.5) return 1.3;
  return 1 + 0.2 * std::sqrt((eps_gamma - 2) * (5 - eps_gamma));
}

double TipReliefFactor(double Ca_over_Ceff, double eps_max) {
  const double q = std::clamp(Ca_over_Ceff, 0.0, 1.0);
  return 1 + (0.06 + 0.18 * q) * eps_max + (0.02 + 0.69 * q) * sqr(eps_max);
}

double ContactRatioFactor(double eps_alpha, double e1, double e2) {
  double N;
  if (eps_alpha < 1) {
    N = sqr(e1) + sqr(e2);
  } else if (eps_alpha < 2) {
    if (e1 >= 1)
      N = 0.18 * sqr(e1) + 0.70 * sqr(e2) + 0.82 * e1 - 0.52 * e2 - 0.30 * e1 * e2;
    else if (e2 >= 1)
      N = 0.70 * sqr(e1) + 0.18 * sqr(e2) - 0.52 * e1 + 0.82 * e2 - 0.30 * e1 * e2;
    else
      N = 0.70 * (sqr(e1) + sqr(e2)) - 0.22 * eps_alpha + 0.52 - 0.60 * e1 * e2;
  } else if (e1 >= e2) {
    // The relations end at eps_alpha = 3; a larger one keeps the last pair.
    N = 0.44 * sqr(e1) + 0.59 * sqr(e2) + 0.30 * e1 - 0.30 * e2 - 0.15 * e1 * e2;
  } else {
    N = 0.59 * sqr(e1) + 0.44 * sqr(e2) - 0.30 * e1 + 0.30 * e2 - 0.15 * e1 * e2;
  }
  return N / (2 * eps_alpha * e1);
}

double GeometryFactor(double u, double rho1, double rho2) {
  return 0.51 * std::sqrt(std::fabs(u + 1)) * std::fabs(std::sqrt(rho1) - std::sqrt(rho2 / u)) /
         Root4(std::fabs(rho1 * rho2));
}

double LubricantFactor(OilType oil) {
  switch (oil) {
    case OilType::kMineral: return 1.0;
    case OilType::kPolyalphaolefin: return 0.8;
    case OilType::kPolyglycol: return 0.7;
    case OilType::kWaterSolublePolyglycol: return 0.6;
    case OilType::kTraction: return 1.5;
    case OilType::kPhosphateEster: return 1.3;
  }
  return 1.0;
}

double OilViscosity(double nu40, double nu100, double rho15, double theta) {
  // log10 log10(nu + 0.7) = A - B log10 T, T in kelvin.
  auto W = [](double nu) { return std::log10(std::log10(nu + 0.7)); };
  const double t40 = std::log10(313.15), t100 = std::log10(373.15);
  const double B = (W(nu40) - W(nu100)) / (t100 - t40);
  const double A = W(nu40) + B * t40;
  const double nu = std::pow(10.0, std::pow(10.0, A - B * std::log10(theta + 273.15))) - 0.7;
  return nu * rho15 * (1 - 0.0007 * (theta - 15));
}

std::optional<double> FzgIntegralTemperature(int stage, double X_L, double X_WrelT) {
  // The pinion torques of the load stages of FZG A/8.3/90, N m.
  static constexpr std::array<double, 12> kStageTorque = {3.3,   13.7,  35.3,  60.8,  94.1,  135.3,
                                                          183.4, 239.3, 302.0, 372.6, 450.1, 534.5};
  if (stage < 1 || stage > int(kStageTorque.size())) return std::nullopt;
  const double T = kStageTorque[size_t(stage - 1)];
  const double theta_MT = 80 + 0.23 * T * X_L, theta_flaintT = 0.2 * T * X_L;
  return theta_MT + X_WrelT * 1.5 * theta_flaintT;
}

}  // namespace kx
