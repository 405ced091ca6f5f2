// The inputs and results of the scuffing check of a mesh: the integral
// temperature method (ISO/TR 13989-2, DIN 3990-4, ISO/TS 6336-21) and the
// flash temperature method along the path of contact (ISO/TR 13989-1,
// ISO/TS 6336-20). Units: °C, mPa·s, mm²/s, kg/dm³ for the oil's density,
// µm for roughness and tip relief, W/(m·K), kg/m³, J/(kg·K) for the
// thermal data.
#pragma once

#include <optional>

#include "gear/dataset.h"

namespace kx {

// The base oil: the lubricant factor XL of the integral method.
enum class OilType { kMineral, kPolyalphaolefin, kPolyglycol, kWaterSolublePolyglycol, kTraction, kPhosphateEster };

enum class Lubrication { kDip, kInjection };

// Where the helical load factor and the tip relief factor stand in the
// flash temperature at the pinion tip: (KBgamma wBt)^0.75 XE / (XQ XCa),
// the recalled text's (KBgamma wBt)^0.75 XE / XQ * XCa, or the second
// reading wBt^0.75 XE / XQ * XCa.
enum class FlashPlacement { kXCaDividing, kXCaMultiplying, kWithoutKBgamma };

// The velocity of the friction coefficient and the flash temperature.
enum class ScuffingVelocity { kReferenceCircle, kWorkingCircle };

struct ScuffingWheel {
  double Ra = 0.5;            // flank roughness, µm
  std::optional<double> C_a;  // tip relief, µm; none: the mesh's rule (optimal or given)
  // Thermal data of the wheel's material; none: the material group's (the
  // density is the material's).
  std::optional<double> lambda, c;
};

struct ScuffingData {
  std::optional<double> theta_oil;  // oil temperature: the check is made where it is given
  OilType oil = OilType::kMineral;
  double nu100 = 0;           // mm²/s; 0: eta must be given
  double rho15 = 0.9;         // density at 15 °C, kg/dm³
  std::optional<double> eta;  // dynamic viscosity at theta_oil, mPa·s
  Lubrication lubrication = Lubrication::kDip;
  bool optimal_tip_relief = false;  // Ca = Ceff on both tips
  PerWheel<ScuffingWheel> w;
  // The oil's scuffing resistance: theta_intS given, or from an FZG
  // A/8.3/90 failure load stage (1..12); theta_S of the flash method given.
  std::optional<double> theta_intS, theta_S;
  int fzg_stage = 0;
  double S_Smin = 1.8, S_Bmin = 2.0;
  // Factors that may be given.
  std::optional<double> K_Bgamma, X_Ca, C_eff, X_Gamma, X_S;
  double X_E = 1, X_Q = 1, X_mp = 1, X_WrelT = 1, X_J = 1;
  FlashPlacement placement = FlashPlacement::kXCaDividing;
  ScuffingVelocity velocity = ScuffingVelocity::kReferenceCircle;
};

struct ScuffingResult {
  // The load and the path of contact.
  double w_Bt = 0, K_Bgamma = 1, eps_1 = 0, eps_2 = 0;
  double rho_1C = 0, rho_E1 = 0, rho_E2 = 0, rho_A1 = 0, rho_A2 = 0, Gamma_A = 0, Gamma_E = 0;
  // The oil.
  double eta = 0;
  // The integral temperature method.
  double v_sumC = 0, rho_redC = 0, X_R = 0, X_L = 0, mu_mC = 0, E_r = 0, B_M = 0, X_M = 0, X_BE = 0;
  double X_alfabeta = 0, C_eff = 0, C_a = 0, X_Ca = 0, X_eps = 0, X_S = 1;
  double theta_flaE = 0, theta_flaint = 0, theta_M = 0, theta_int = 0;
  double theta_intS = 0, S_intS = 0, S_SL = 0;
  // The flash temperature method.
  double mu_m = 0, theta_flm = 0, theta_MB = 0, theta_Bmax = 0, Gamma_Bmax = 0, X_G_Bmax = 0;
  double theta_S = 0, S_B = 0;    // 0 when theta_S is not given
  double S_Smin = 0, S_Bmin = 0;  // the minimum safeties (the warnings')
  // The torque on the loaded wheel at which S_intS reaches S_Smin, the
  // whole method iterated; 0 without the torque capacity, NaN where none
  // is found.
  double T_S = 0;
};

}  // namespace kx
