// Load capacity of a cylindrical gear mesh: pitting (contact stress) and
// tooth-root bending safety after ISO 6336-1/-2/-3/-5 method B, with KHbeta
// by method C or given. Pure: no console, no files.
//
// Units: mm, N, N/mm², Nm, kW, min^-1, m/s, µm for deviations and
// roughness, kg/mm³, hours; angles in radians. Wheel 1 of a mesh is always
// external; wheel 2 of an internal mesh has z < 0 and its diameters carry
// the sign (as in the gear data set).
//
// Every factor that may be computed may also be given: an engaged optional
// is used exactly as given. The result holds every factor and intermediate
// under its ISO symbol (alfa for alpha, as in the data set), so that a front
// end can write them by name; the command line's ASCII names (sigma_H, Z_NT,
// K_Halpha) are listed in docs/cli.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gear/dataset.h"
#include "gear/result_warning.h"
#include "gear/verdict.h"
#include "loadcap/factors.h"
#include "loadcap/materials.h"
#include "loadcap/scuffing_data.h"

namespace kx {

// ---------------------------------------------------------------- geometry

// The basic rack of a mesh given without its tool: ISO 53 profile C,
// dedendum hfP* 1.25 and root radius rhofP* 0.25 (a mesh from a calculated
// data set has its tool's, kToolTipRadius).
inline constexpr double kRackDedendum = 1.25, kRackRootRadius = 0.25;

struct WheelGeometry {
  double z = 0;    // negative for an internal wheel
  double x = 0;    // nominal profile shift coefficient, DIN sign (+ towards the tip)
  double b = 0;    // face width
  double da = 0;   // tip diameter (signed)
  double df = 0;   // root diameter (signed)
  double rim = 0;  // bore of an external wheel, outer diameter of a ring; 0 = solid
  // The basic rack of the tool (in units of mn): addendum of the tool (the
  // dedendum it cuts), its tip radius and the residual undercut of a
  // protuberance tool (0 without protuberance).
  double hfP = kRackDedendum, rhofP = kRackRootRadius, spr = 0;
  double haP = 1.0;  // addendum of the basic rack (informative; da is given)
  // A ring: the pinion-type cutter (z0 > 0, x0, tip radius rho_a0* in units
  // of mn, addendum ha0* in units of mn or 0 = the cutter reaches df).
  double z0 = 0, x0 = 0, rho_a0 = 0, ha0 = 0;
};

struct MeshGeometry {
  double mn = 0, alfa_n = 0, beta = 0;
  double a = 0;  // working centre distance; carries the sign of z2 (negative for an internal mesh)
  PerWheel<WheelGeometry> w;
};

// The mesh of a calculated gear set: z, x, b, da, df, the tool of the
// chosen DIN 3972 profile (hfP* = ha0/mn, the tooth form's tool tip radius), a.
// A ring's pinion-type cutter is not in the set: it is left at z0 = 0 and
// must be given (or the root values of the ring given) before a calculation.
MeshGeometry MeshFromGearSet(const GearSet& g);

// ---------------------------------------------------------------- load data

enum class WheelRole { kPlain, kSun, kPlanet, kRing };

// KHbeta by method C: the arrangement of the pinion on its shaft (ISO
// 6336-1 figure of the five arrangements a..e) and the helix modification.
enum class HelixModification { kNone, kCorrection, kCorrectionAndCrowning, kCrowning, kEndRelief };

struct MethodC {
  double l = 0;                    // bearing span of the pinion shaft
  double s = 0;                    // offset of the pinion from mid-span (0: the shaft term vanishes)
  double dsh = 0;                  // shaft diameter
  char arrangement = 'a';          // 'a'..'e'
  std::optional<bool> stiffening;  // default: d1/dsh >= 1.15
  std::optional<double> K_prime;   // K' itself
  double k_percent = 100;          // share of the input torque through this mesh
  HelixModification modification = HelixModification::kNone;
  bool contact_pattern_checked = false;  // fma = 0.5 fHbeta
  std::optional<double> f_ma, f_sh;
};

struct WheelLoad {
  Material material;
  WheelRole role = WheelRole::kPlain;
  double Rz_H = 3;   // flank roughness
  double Rz_F = 10;  // root roughness
  // Accuracy grade 1..12 of ISO 1328-1, or 0: the deviations are given.
  int Q = 6;
  std::optional<double> f_pt, f_falpha, f_Hbeta;
  std::optional<double> Y_M;
  std::optional<double> cycles_per_rev;  // default: p for a sun or ring, 1 otherwise
  std::optional<double> N_L;             // load cycles
  std::optional<double> Z_W, Z_X, Y_B;
  // The root values; computed from the rack or the cutter when not given.
  std::optional<double> s_Fn, rho_F, h_F, alfa_Fen;  // mm, mm, mm, rad
};

enum class ZbetaEdition { k2006, kBefore2006 };         // 1/sqrt(cos b) or sqrt(cos b)
enum class YbetaEdition { k2006, kCos3 };               // 1 - eps_b b/120, or that / cos^3 b
enum class FHbetaEdition { kRanges1995, kActual2013 };  // grade formula of fHbeta
enum class FHbetaReading { kRootSumSquare, kLarger };
enum class KHalphaDeviation { kMaxFpbFfalpha, kFpb };
// Fbetax of a mesh with helix correction: |1.33 B1 fsh - fHbeta5| (ISO
// 6336-1:2006 with its corrigendum of 2008), the same with the grade-6
// tolerance (the 2006 text before it), or 1.33 B1 fsh + B2 fma as for the
// other modifications.
enum class FbetaxCorrection { kCorrigendum2008, kGrade6Of2006, kSum };

struct Editions {
  ZbetaEdition Z_beta = ZbetaEdition::k2006;
  YbetaEdition Y_beta = YbetaEdition::k2006;
  FHbetaEdition f_Hbeta = FHbetaEdition::kRanges1995;
  FHbetaReading f_Hbeta_mesh = FHbetaReading::kRootSumSquare;
  KHalphaDeviation K_Halpha_f = KHalphaDeviation::kMaxFpbFfalpha;
  bool round_f_pb = true;           // fpb rounded to 0.1 µm
  bool K_gamma_in_method_C = true;  // Fm = Ft KA Kgamma KV
  FbetaxCorrection F_betax_correction = FbetaxCorrection::kCorrigendum2008;
};

// The member of a planetary stage that stands still; with one named, the
// carrier speed follows from n instead of being given. In the order of the
// module's stage form (0 none, 1 sun, 2 carrier, 3 ring).
enum class FixedMember { kNone, kSun, kCarrier, kRing };

struct LoadData {
  // The load: torque T (Nm) or power P (kW) on wheel `torque_wheel` (1 or 2
  // of this mesh), whose speed n (min^-1, absolute) is given. With planets
  // the torque of a sun or ring is shared by p planets. Ft, when given,
  // replaces the force from T or P (the stage passes it to every mesh).
  int torque_wheel = 1;
  std::optional<double> T, P;
  double n = 0;
  std::optional<double> Ft;
  int planets = 1;       // p; 1 for a single pair
  double n_carrier = 0;  // speeds are taken relative to the carrier
  FixedMember fixed = FixedMember::kNone;
  // The number of teeth of the stage's sun or ring where the mesh does not
  // hold it (a ring's negative), for the carrier speed of a fixed member;
  // 0 none.
  int z_third = 0;
  double K_A = 1, K_gamma = 1;
  double L_h = 20000;
  double S_Hmin = 1.0, S_Fmin = 1.4;
  double nu40 = 220;  // mm²/s
  PerWheel<WheelLoad> w;
  Editions editions;

  // Mesh values that may be given.
  std::optional<double> K_V, K_Hbeta, K_Halpha, K_Falpha, K_Fbeta;
  std::optional<double> Z_V_velocity;    // v for ZV
  std::optional<double> C_a;             // tip relief, µm (default: the running-in Cay)
  std::optional<double> f_pb, f_falpha;  // mesh deviations, µm
  std::optional<double> C_R;
  std::optional<double> b_s_ratio;  // web thickness / face width (CR); a solid blank without it
  std::optional<double> c_prime;    // single stiffness c'
  bool method_C = true;             // KHbeta by method C when not given
  MethodC method_c;
  // Torque capacity: iterate the method on T until SH = SHmin and SF = SFmin.
  bool capacity = true;
  // The scuffing check, asked by giving the oil temperature.
  std::optional<ScuffingData> scuffing;
};

// ---------------------------------------------------------------- results

enum class KHbetaBranch { kLinear, kRoot, kGiven };
// Why a wheel has no torque capacity: its safety stays above its minimum
// at every torque searched, stays below it, jumps across it, or the method
// has no value at a torque on the way.
enum class CapacityMiss { kNone, kAboveAlways, kBelowAlways, kJump, kNoValue };
enum class RootMethod { kRack, kCutter, kGiven };

struct WheelResult {
  // Geometry and load.
  double d = 0, db = 0, zn = 0, n = 0;  // n relative to the carrier
  double N_L = 0;
  // Deviations and running-in.
  double f_pt = 0, f_falpha = 0, f_Hbeta = 0;
  // Contact.
  double Z_BD = 1;  // ZB (wheel 1) or ZD (wheel 2)
  double M = 0;     // M1 or M2 before the limits
  double sigma_H = 0;
  double Z_NT = 0, Z_L = 0, Z_V = 0, Z_R = 0, Z_W = 0, Z_X = 0;  // at N_L (finite-life interpolated)
  double sigma_HG = 0, sigma_HP = 0, S_H = 0, S_Hw = 0;
  // Tooth root.
  RootMethod root_method = RootMethod::kRack;
  double s_Fn = 0, rho_F = 0, h_F = 0, alfa_Fen = 0, d_sFn = 0;  // mm, rad
  double d_en = 0, alfa_en = 0, gamma_e = 0;                     // on the virtual gear, mm
  double theta = 0;                                              // rack: the angle of the iteration
  double Y_F = 0, Y_S = 0, q_s = 0, L = 0;
  double Y_beta = 0, Y_B = 0, Y_DT = 0;
  double sigma_F0 = 0, sigma_F = 0;
  double Y_NT = 0, Y_deltarelT = 0, Y_RrelT = 0, Y_X = 0, Y_M = 0;  // at N_L
  double sigma_FG = 0, sigma_FP = 0, S_F = 0;
  // The torque on the loaded wheel at which this wheel reaches SHmin or
  // SFmin, the whole method iterated on the torque (0 when not asked);
  // empty where no torque reaches the minimum, with the reason (and the
  // torque of a jump) for its note.
  std::optional<double> T_H, T_F;
  CapacityMiss T_H_miss = CapacityMiss::kNone, T_F_miss = CapacityMiss::kNone;
  double T_H_jump = 0, T_F_jump = 0;
  double Rz_F = 0;  // the root roughness of the load data (its note)
};

struct LoadResult {
  // Geometry of the mesh.
  double alfa_t = 0, alfa_wt = 0, beta_b = 0, mt = 0, u = 0, b = 0;
  double eps_alpha = 0, eps_beta = 0, eps_gamma = 0, eps_alphan = 0, g_alpha = 0, p_bt = 0;
  // Load.
  double T = 0, P = 0, Ft = 0, v = 0, w_t = 0;  // w_t = KA Ft / b
  // Deviations and running-in of the mesh.
  double f_pb = 0, f_falpha = 0, y_p = 0, y_f = 0, y_alpha = 0, C_a = 0, C_ay = 0;
  // Stiffness.
  double q_prime = 0, c_th = 0, C_M = 0, C_R = 0, C_B = 0, c_prime = 0, c_gamma_alpha = 0, c_gamma_beta = 0;
  // Dynamic factor.
  double m_red = 0, n_E1 = 0, N = 0, N_S = 0, B_p = 0, B_f = 0, B_k = 0;
  CvFactors C_v;
  KVRange K_V_range = KVRange::kSubcritical;
  double K_V = 1;
  // Face load by method C.
  double F_m = 0, f_Hbeta = 0, f_ma = 0, f_sh = 0, K_prime = 0, B_star = 0, gamma = 0;
  double F_betax = 0, F_betax_min = 0, y_beta = 0, F_betay = 0, chi_beta = 0;
  FHbetaReading f_Hbeta_reading = FHbetaReading::kRootSumSquare;  // the reading of the mesh fHbeta used
  KHbetaBranch K_Hbeta_branch = KHbetaBranch::kGiven;
  double K_Hbeta = 1, N_F = 0, b_h = 0, K_Fbeta = 1;
  // Transverse load.
  double F_tH = 0, K_Halpha = 1, K_Falpha = 1;
  // Contact.
  double Z_H = 0, Z_E = 0, Z_eps = 0, Z_beta = 0, sigma_H0 = 0;
  double C_ZL = 0, C_ZV = 0, C_ZR = 0, rho_red = 0, Rz10 = 0, Rz_h = 0;
  double Z_L = 1, Z_V = 1, Z_R = 1;  // long-life values of the mesh
  double S_Hmin = 0, S_Fmin = 0;     // the minimum safeties of the load data
  PerWheel<WheelResult> w;
  // The scuffing check at the load, where it was asked.
  std::optional<ScuffingResult> scuffing;
};

// What the values of a result do not show, in this order: a safety below
// its minimum (by wheel), the speed in main resonance (also where KV is
// given), KHbeta on its root branch, qs and RzF outside the ranges of the
// formulas of YS and YRrelT, a torque capacity not found. Made when asked,
// so that a result holds no text.
std::vector<ResultWarning> LoadResultWarnings(const LoadResult& r);

// Why a mesh has no load capacity; the command line names the key that each
// fault is about. The wheel of a wheel's fault is in the verdict.
enum class LoadFault {
  kNone,
  // The mesh.
  kBadGeometry,     // a value of the mesh outside its domain (z, mn, b, angles, diameters)
  kNoWorkingAngle,  // the centre distance gives no working pressure angle
  kNoContact,       // a tip circle inside its base circle, or eps_alpha <= 0
  kBadGrade,        // accuracy grade outside 1..12 without the deviations
  // The load: a value outside the method's domain, or values that do not
  // hang together.
  kBadTorqueWheel,        // the torque on neither wheel 1 nor wheel 2
  kNoTorque,              // no positive torque, power or tangential force
  kBadSpeed,              // n not finite
  kBadCarrierSpeed,       // n_carrier not finite
  kSpeedOfCarrier,        // n equal to the carrier's: the mesh stands still
  kBadFixedMember,        // the fixed member is the loaded one, or not in the stage, or n_carrier given too
  kNoSpeedForPower,       // a power alone at n = 0
  kBadPlanets,            // fewer than one planet
  kBadApplicationFactor,  // KA not positive
  kBadMeshLoadFactor,     // Kgamma not positive
  kBadLife,               // the life L_h not positive
  kBadContactSafetyMin,   // S_Hmin not positive
  kBadRootSafetyMin,      // S_Fmin not positive
  kBadLoadCycles,         // a wheel's N_L not positive
  kNoKHbeta,              // KHbeta neither given nor by method C
  kBadTorqueShare,        // method C's share k outside (0, 100] %
  kNoSpan,                // method C with an offset s and no bearing span l
  kNoShaftDiameter,       // method C with an offset s and no shaft diameter dsh
  kBadArrangement,        // method C without K' and no arrangement a..e
  kNoLoadedMesh,          // a stage's loaded mesh is not one of its meshes
  kBadLubricant,          // nu40 not positive
  // The material of a wheel.
  kBadContactStrength,  // sigma_Hlim not positive
  kBadRootStrength,     // sigma_Flim not positive
  kBadModulus,          // E not positive
  kBadPoisson,          // nu outside [0, 0.5)
  kBadDensity,          // rho not positive
  kNoProofStress,       // sigma_02 missing for through-hardened steel, nodular iron, normalized steel
  kNoTensileStrength,   // sigma_B missing for normalized steel, grey iron
  kBadFlankRoughness,   // Rz_H not positive
  kBadRootRoughness,    // Rz_F negative
  // The root form.
  kNoCutter,     // a ring without the cutter and without its root values
  kNoRootForm,   // the root form has no critical section (tooth too thin, cutter too large)
  kNoLoadPoint,  // the outer point of single contact lies outside the tooth
  // A factor that leaves its domain for this load.
  kNoSingleContactFactor,  // ZB or ZD: the radicand of M1 or M2 not positive
  kNoRelativeCurvature,    // rho_red not positive
  kNoResonanceRatio,       // N not finite
  kNoDynamicFactor,        // KV not positive
  kNoFlexibility,          // q' not positive
  kNoRimFactor,            // the rim too thin for YB
  kNoSafety,               // S_H or S_F not positive
  // The scuffing check.
  kNoOilViscosity,   // neither the viscosity at the oil temperature nor nu100 given
  kNoScuffingPath,   // the path of contact reaches past the pinion's base circle
  kNoScuffingTemps,  // a temperature of the check not finite and positive
};

// The whole method for one mesh. On a fault `r` holds what was computed up
// to it.
Verdict<LoadFault> CalculateLoadCapacity(const MeshGeometry& m, const LoadData& load, LoadResult& r);

// A planetary stage or any group of meshes that share Ft: the mesh
// `load_mesh` holds the torque (its LoadData's T or P on its torque_wheel);
// Ft per planet and the planet's speed relative to the carrier pass to the
// other meshes. With largest_KV the stage's largest computed KV is applied
// to every mesh whose KV is not given. One result per mesh; the first
// fault stops, with the mesh index in `mesh`.
struct StageMesh {
  MeshGeometry geometry;
  LoadData load;
};
struct StageVerdict {
  Verdict<LoadFault> verdict;
  int mesh = -1;
};
StageVerdict CalculateStage(const std::vector<StageMesh>& meshes, int load_mesh, bool largest_KV,
                            std::vector<LoadResult>& results);

// The German message of a fault (UTF-8), naming the wheel where it has one.
std::string LoadFaultText(Verdict<LoadFault> v);

// Names of the enumerations as the output writes them.
const char* KVRangeName(KVRange r);
const char* KHbetaBranchName(KHbetaBranch b);
const char* RootMethodName(RootMethod m);

}  // namespace kx
