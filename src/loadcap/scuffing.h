// The scuffing check of a mesh: the integral temperature method (ISO/TR
// 13989-2, DIN 3990-4) and the flash temperature method along the path of
// contact (ISO/TR 13989-1), from the load-dependent results of the load
// method. Internal meshes by signed radii of curvature, as the pitting
// method takes them. Pure: no console, no files.
#pragma once

#include <cmath>
#include <optional>

#include "loadcap/load_capacity.h"
#include "loadcap/scuffing_data.h"

namespace kx {

// The thermal data of a material group: conductivity lambda (W/(m·K)) and
// specific heat c (J/(kg·K)); the density is the material's.
struct ThermalData {
  double lambda, c;
};
ThermalData ThermalDataOf(MaterialGroup g);

// The helical load factor KBgamma of the contact ratio eps_gamma (ISO/TR 13989-2).
double HelicalLoadFactor(double eps_gamma);
// The tip relief factor XCa of the relief ratio Ca/Ceff (limited to 0..1)
// and the larger addendum contact ratio (ISO/TR 13989-2).
double TipReliefFactor(double Ca_over_Ceff, double eps_max);
// The contact ratio factor Xeps of the transverse contact ratio and the
// addendum contact ratios of the pinion and the wheel (ISO/TR 13989-2).
double ContactRatioFactor(double eps_alpha, double eps_1, double eps_2);
// The geometry factor of Blok's flash temperature at a point of the path
// where the (signed) radii of curvature are rho1 and rho2: XBE at the
// pinion tip, XG(Gamma) along the path. An internal mesh takes the
// magnitudes of u + 1 and rho1 rho2: both change sign together with
// rho1 + rho2 = a sin(alfa_wt), so Blok's relation holds as for an external pair.
double GeometryFactor(double u, double rho1, double rho2);
// x^(1/4) and x^(3/4) by square roots: the method's powers, several times
// along the path.
inline double Root4(double x) { return std::sqrt(std::sqrt(x)); }
inline double Pow34(double x) { return std::sqrt(x) * Root4(x); }
// The lubricant factor XL of the base oil (ISO/TR 13989-2).
double LubricantFactor(OilType oil);
// The dynamic viscosity (mPa·s) at theta (°C) of an oil with the kinematic
// viscosities nu40 and nu100 (mm²/s) and the density rho15 (kg/dm³) at
// 15 °C: Ubbelohde-Walther through the two points, the density falling by
// 0.07 % per kelvin.
double OilViscosity(double nu40, double nu100, double rho15, double theta);
// The permissible integral temperature of an oil that failed in FZG
// A/8.3/90 at `stage` (1..12); nullopt outside the stages of the test.
std::optional<double> FzgIntegralTemperature(int stage, double X_L, double X_WrelT);

// The scuffing check at the load of `r` (the load method's result at this
// tangential force).
Verdict<LoadFault> Scuffing(const MeshGeometry& m, const LoadData& L, const ScuffingData& sd, const LoadResult& r,
                            ScuffingResult& s);

}  // namespace kx
