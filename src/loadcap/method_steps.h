// The steps of the load-capacity method, one per part and clause of ISO
// 6336, in the order CalculateLoadCapacity runs them. Each fills its part
// of the result from the input and the parts before it, and returns the
// fault where the method has no value. Pure: no console, no files.
#pragma once

#include <optional>

#include "loadcap/load_capacity.h"

namespace kx {

// What the load-dependent steps need of the mesh besides the result.
struct MeshSetup {
  int pinion = 1;          // the wheel with the smaller |z| (method C)
  double b = 0;            // the common face width
  double p_divisor = 1;    // p for the torque of a sun or ring, 1 otherwise
  double d_named = 0;      // |d| of the torque wheel
  double c_th_corr = 0;    // c'th CM CR CB cos(beta): c' above 100 N/mm
  double f_Hbeta_max = 0;  // the larger fHbeta of the two wheels (Fbetax,min)
  // The functions of the mesh's angles that several steps use.
  double cos_beta = 0, cos_alfa_t = 0, cos_beta_b = 0;
};

// ---------------------------------------------------------------- before the load

// The domains of the input.
Verdict<LoadFault> CheckInput(const MeshGeometry& m, const LoadData& L);
// Geometry of the mesh (DIN 3960 / ISO 6336-1): angles, diameters, the
// virtual gears, the contact ratios; the set-up's functions of the angles.
Verdict<LoadFault> MeshGeometryOf(const MeshGeometry& m, LoadResult& r, MeshSetup& s);
// The rest of the set-up: the pinion, the common width, the torque wheel.
void LoadSetup(const MeshGeometry& m, const LoadData& L, const LoadResult& r, MeshSetup& s);
// Speeds relative to the carrier, the reference-circle velocity, the load cycles.
Verdict<LoadFault> SpeedsAndCycles(const MeshGeometry& m, const LoadData& L, LoadResult& r);
// Deviations from the accuracy grades (ISO 1328-1) and the running-in amounts (ISO 6336-1).
Verdict<LoadFault> DeviationsAndRunningIn(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, LoadResult& r);
// The single stiffness at 100 N/mm and above (ISO 6336-1, method B).
Verdict<LoadFault> Stiffness(const MeshGeometry& m, const LoadData& L, LoadResult& r, MeshSetup& s);
// The reduced mass and the Cv factors of KV (ISO 6336-1, method B).
void DynamicSetup(const MeshGeometry& m, const LoadData& L, LoadResult& r);
// What method C of KHbeta needs before the load: fHbeta, fma, B*, K'.
Verdict<LoadFault> MethodCSetup(const LoadData& L, LoadResult& r, MeshSetup& s);
// ZH, ZE, Zeps, Zbeta and the single-pair factors ZB, ZD (ISO 6336-2).
Verdict<LoadFault> ContactFactors(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, LoadResult& r);
// The permissible contact stress of each wheel (ISO 6336-2): ZNT, ZL, ZV,
// ZR, ZW, ZX, sigma_HG, sigma_HP.
Verdict<LoadFault> PermissibleContactStress(const LoadData& L, LoadResult& r);
// The face width over the larger tooth height, at least 3 (KFbeta).
Verdict<LoadFault> FaceWidthOverHeight(const MeshGeometry& m, LoadResult& r);
// The root form of wheel i (given, by the rack or by the pinion-type
// cutter; ISO 6336-3, method B), its root factors YF, YS, Ybeta, YB, YDT
// and its permissible root stress (ISO 6336-3, ISO 6336-5).
Verdict<LoadFault> RootOfWheel(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, int i, LoadResult& r);

// ---------------------------------------------------------------- under the load

// The whole load-dependent part at the tangential force Ft: from the
// stiffness at this load to the safeties.
Verdict<LoadFault> Evaluate(const MeshGeometry& m, const LoadData& L, const MeshSetup& s, double Ft, LoadResult& r);

// ---------------------------------------------------------------- the torque capacity

// kScuffing: the integral temperature safety S_intS of the mesh (i unused).
enum class CapacitySafety { kContact, kRoot, kScuffing };
struct CapacityOutcome {
  std::optional<double> T;  // on the loaded wheel, Nm
  CapacityMiss miss = CapacityMiss::kNone;
  double at = 0;  // the torque of a jump
};

// The torque on the loaded wheel at which `safety` of wheel i reaches its
// minimum, the whole load-dependent method iterated on the torque. The
// safety falls with the torque wherever the method is monotone in it; where
// KV changes its range with the load it need not be, and a root in the
// bracket found is taken. `work` holds the state at the starting torque and
// is left at the last evaluation; `slope` (d ln S / d ln T) carries the
// last secant's slope from one call to the next: the two wheels' safeties
// of one kind keep a constant ratio, so the second wheel starts where the
// first ended, with its slope.
CapacityOutcome Capacity(const MeshGeometry& m, const LoadData& L, const MeshSetup& setup, LoadResult& work, int i,
                         CapacitySafety safety, double& slope);

}  // namespace kx
