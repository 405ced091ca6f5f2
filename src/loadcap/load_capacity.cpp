#include "loadcap/load_capacity.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"
#include "gear/reference_profile.h"  // kToolTipRadius
#include "loadcap/method_steps.h"
#include "loadcap/scuffing.h"

namespace kx {

namespace {

using F = LoadFault;

// The tangential force of the load: given, or from the torque or the power
// on the torque wheel (shared by p planets for a sun or ring).
double TangentialForce(const LoadData& L, const MeshSetup& s) {
  if (L.Ft) return *L.Ft;
  double T = L.T ? *L.T : *L.P * 60000 / (2 * kPi * std::fabs(L.n));
  return 2000 * T / (s.d_named * s.p_divisor);
}

// The carrier speed of a stage whose member `L.fixed` stands still while
// the loaded wheel turns at L.n; `meshes` are the stage's (their roles and
// signed tooth counts). Relative to the carrier n1 z1 = -n2 z2 on every
// mesh, so n' e is the same for every member with e = z for the sun and
// the ring and e = -z for a planet (Willis: (n_sun - n_c) z_sun =
// (n_ring - n_c) z_ring, the ring's z negative); with the fixed member's
// speed 0: n_c = n e_loaded / (e_loaded - e_fixed). A sun or ring that no
// mesh holds has the tooth count L.z_third (its sign that of its role).
Verdict<LoadFault> FixCarrierSpeed(const std::vector<const StageMesh*>& meshes, LoadData& L) {
  const Verdict<LoadFault> bad{F::kBadFixedMember, 0};
  if (L.n_carrier != 0) return bad;  // given as well: one of them is not meant
  const FixedMember fixed = L.fixed;
  L.fixed = FixedMember::kNone;
  if (fixed == FixedMember::kCarrier) return {};
  if (L.torque_wheel != 1 && L.torque_wheel != 2) return {F::kBadTorqueWheel, 0};
  const WheelRole loaded = L.w[L.torque_wheel].role;
  const WheelRole still = fixed == FixedMember::kRing ? WheelRole::kRing : WheelRole::kSun;
  auto e_of = [&meshes, &L](WheelRole role) {
    for (const StageMesh* s : meshes)
      for (int i = 1; i <= 2; ++i)
        if (s->load.w[i].role == role) return role == WheelRole::kPlanet ? -s->geometry.w[i].z : s->geometry.w[i].z;
    const bool fits = role == WheelRole::kRing ? L.z_third < 0 : role == WheelRole::kSun && L.z_third > 0;
    return fits ? double(L.z_third) : 0.0;
  };
  const double e_loaded = loaded == WheelRole::kPlain ? 0 : e_of(loaded), e_fixed = e_of(still);
  if (loaded == still || e_loaded == 0 || e_fixed == 0 || e_loaded == e_fixed) return bad;
  L.n_carrier = L.n * e_loaded / (e_loaded - e_fixed);
  return {};
}

// A single mesh with a fixed member: its own wheels give the carrier speed.
Verdict<LoadFault> CalculateWithFixedMember(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  StageMesh self;
  self.geometry = m;
  self.load = L;
  LoadData given = L;
  const Verdict<LoadFault> v = FixCarrierSpeed({&self}, given);
  if (!v.ok()) return v;
  return CalculateLoadCapacity(m, given, r);
}

}  // namespace

MeshGeometry MeshFromGearSet(const GearSet& g) {
  MeshGeometry m;
  m.mn = g.mn, m.alfa_n = g.alfa_n, m.beta = g.beta, m.a = g.a;
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    w.z = g.z[i], w.x = g.x[i], w.b = g.b, w.da = g.da[i], w.df = g.df[i];
    // The root is cut by the tool of the chosen profile (pre-machining
    // included), with the tooth form's tool tip radius.
    w.hfP = g.mn > 0 ? g.ha0[i] / g.mn : kRackDedendum;
    w.rhofP = kToolTipRadius;
    w.haP = 1.0;
  }
  return m;
}

Verdict<LoadFault> CalculateLoadCapacity(const MeshGeometry& m, const LoadData& L, LoadResult& r) {
  r = LoadResult{};
  if (L.fixed != FixedMember::kNone) return CalculateWithFixedMember(m, L, r);
  r.S_Hmin = L.S_Hmin, r.S_Fmin = L.S_Fmin;
  MeshSetup setup;
  Verdict<LoadFault> v = CheckInput(m, L);
  if (v.ok()) v = MeshGeometryOf(m, r, setup);
  if (!v.ok()) return v;
  // The steps before the load, in the order of the method, then the load.
  LoadSetup(m, L, r, setup);
  v = SpeedsAndCycles(m, L, r);
  if (v.ok()) v = DeviationsAndRunningIn(m, L, setup, r);
  if (v.ok()) v = Stiffness(m, L, r, setup);
  if (v.ok()) DynamicSetup(m, L, r);
  if (v.ok()) v = MethodCSetup(L, r, setup);
  if (v.ok()) v = ContactFactors(m, L, setup, r);
  if (v.ok()) v = PermissibleContactStress(L, r);
  if (v.ok()) v = FaceWidthOverHeight(m, r);
  for (int i = 1; i <= 2 && v.ok(); ++i) v = RootOfWheel(m, L, setup, i, r);
  if (v.ok()) v = Evaluate(m, L, setup, TangentialForce(L, setup), r);
  if (v.ok() && L.scuffing && L.scuffing->theta_oil) v = Scuffing(m, L, *L.scuffing, r, r.scuffing.emplace());
  if (!v.ok()) return v;
  for (int i = 1; i <= 2; ++i) r.w[i].Rz_F = L.w[i].Rz_F;
  if (!L.capacity) {
    for (int i = 1; i <= 2; ++i) r.w[i].T_H = r.w[i].T_F = 0.0;
    return {};
  }
  // The torque capacity of each wheel, for pitting and for the root; one
  // not found is left empty with its reason, the safeties stand.
  for (const CapacitySafety safety : {CapacitySafety::kContact, CapacitySafety::kRoot}) {
    LoadResult work = r;
    double slope = safety == CapacitySafety::kContact ? -0.5 : -1.0;
    for (int i = 1; i <= 2; ++i) {
      const CapacityOutcome c = Capacity(m, L, setup, work, i, safety, slope);
      WheelResult& w = r.w[i];
      const bool contact = safety == CapacitySafety::kContact;
      (contact ? w.T_H : w.T_F) = c.T;
      (contact ? w.T_H_miss : w.T_F_miss) = c.miss;
      (contact ? w.T_H_jump : w.T_F_jump) = c.at;
      if (!c.T) work = r;  // the next wheel starts from the given load
    }
  }
  // The torque at which the integral temperature safety reaches S_Smin.
  if (r.scuffing && r.scuffing->theta_intS > 0) {
    LoadResult work = r;
    double slope = -1.0;
    r.scuffing->T_S = Capacity(m, L, setup, work, 0, CapacitySafety::kScuffing, slope).T.value_or(std::nan(""));
  }
  return {};
}

StageVerdict CalculateStage(const std::vector<StageMesh>& meshes, int load_mesh, bool largest_KV,
                            std::vector<LoadResult>& results) {
  results.assign(meshes.size(), LoadResult{});
  if (load_mesh < 0 || size_t(load_mesh) >= meshes.size()) return {{F::kNoLoadedMesh, 0}, load_mesh};
  if (meshes[load_mesh].load.fixed != FixedMember::kNone) {
    // The carrier speed from the member that stands still, then the stage
    // as if it had been given.
    std::vector<const StageMesh*> all;
    for (const StageMesh& s : meshes) all.push_back(&s);
    LoadData L = meshes[load_mesh].load;
    if (auto v = FixCarrierSpeed(all, L); !v.ok()) return {v, load_mesh};
    std::vector<StageMesh> given = meshes;
    for (StageMesh& s : given) s.load.n_carrier = L.n_carrier, s.load.fixed = FixedMember::kNone;
    return CalculateStage(given, load_mesh, largest_KV, results);
  }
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
      // The mesh's own KV terms stay computed; the range says the KV was the stage's.
      v = CalculateLoadCapacity(meshes[k].geometry, L, results[k]);
      if (!v.ok()) return {v, int(k)};
    }
  }
  // Every mesh speaks of the stage's torque: Ft is shared, so the torque on
  // the loaded wheel scales the same in each.
  for (size_t k = 0; k < meshes.size(); ++k) {
    if (int(k) == load_mesh || results[k].T <= 0) continue;
    LoadResult& r = results[k];
    const double scale = first.T / r.T;
    for (int i = 1; i <= 2; ++i)
      for (std::optional<double>* T : {&r.w[i].T_H, &r.w[i].T_F})
        if (*T) **T *= scale;
    if (r.scuffing) r.scuffing->T_S *= scale;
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
    case F::kBadTorqueWheel:
    case F::kNoTorque:
    case F::kBadSpeed:
    case F::kBadCarrierSpeed:
    case F::kSpeedOfCarrier:
    case F::kBadFixedMember:
    case F::kNoSpeedForPower:
    case F::kBadPlanets:
    case F::kBadApplicationFactor:
    case F::kBadMeshLoadFactor:
    case F::kBadLife:
    case F::kBadContactSafetyMin:
    case F::kBadRootSafetyMin:
    case F::kBadLoadCycles:
    case F::kNoKHbeta:
    case F::kBadTorqueShare:
    case F::kNoSpan:
    case F::kNoShaftDiameter:
    case F::kBadArrangement:
    case F::kNoLoadedMesh:
      return "Belastungsdaten unvollständig oder unzulässig (Moment, Drehzahl, Faktoren, Lebensdauer).";
    case F::kBadContactStrength:
    case F::kBadRootStrength:
    case F::kBadModulus:
    case F::kBadPoisson:
    case F::kBadDensity:
    case F::kNoProofStress:
    case F::kNoTensileStrength:
    case F::kBadFlankRoughness:
    case F::kBadRootRoughness: return "Werkstoffdaten unvollständig oder unzulässig" + wheel + ".";
    case F::kBadLubricant: return "Die Viskosität des Schmierstoffs muss größer als 0 sein.";
    case F::kNoCutter: return "Für das Hohlrad fehlen die Daten des Schneidrads (z0, x0, rho_a0)" + wheel + ".";
    case F::kNoRootForm: return "Die Zahnfußform hat keinen kritischen Querschnitt" + wheel + ".";
    case F::kNoLoadPoint: return "Der äußere Einzeleingriffspunkt liegt außerhalb des Zahns" + wheel + ".";
    case F::kNoSingleContactFactor:
    case F::kNoRelativeCurvature:
    case F::kNoResonanceRatio:
    case F::kNoDynamicFactor:
    case F::kNoFlexibility:
    case F::kNoRimFactor:
    case F::kNoSafety: return "Ein Faktor verlässt für diese Last seinen Gültigkeitsbereich" + wheel + ".";
    case F::kNoOilViscosity:
      return "Für die Freßtragfähigkeit fehlt die Viskosität bei Öltemperatur (eta_oil oder nu100).";
    case F::kNoScuffingPath: return "Die Eingriffsstrecke reicht über den Grundkreis des Ritzels hinaus.";
    case F::kNoScuffingTemps: return "Die Temperaturen der Freßtragfähigkeit haben keinen Wert.";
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
