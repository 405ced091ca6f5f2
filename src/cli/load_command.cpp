#include "cli/load_command.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "cli/batch_run.h"
#include "cli/case_input.h"
#include "cli/case_run.h"
#include "cli/field_table.h"
#include "cli/german_csv.h"
#include "cli/input_records.h"
#include "cli/key_spellings.h"
#include "cli/load_input.h"
#include "cli/result_writer.h"
#include "cli/tolerance_table.h"
#include "files/geo_dat.h"
#include "files/trag_dat.h"
#include "gear/entry_limits.h"
#include "gear/numeric.h"
#include "loadcap/load_capacity.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

namespace dom = simdjson::dom;
using namespace load_input;

// ---------------------------------------------------------------- output fields

// One value of the result: a mesh value, or a wheel value written as a pair.
struct LoadField {
  std::string name;
  std::string json_key;  // ,"name":
  bool per_wheel = false;
  bool angle = false;  // radians in the result, degrees in the output
  double LoadResult::*mesh = nullptr;
  double WheelResult::*wheel = nullptr;
  std::optional<double> WheelResult::*capacity = nullptr;  // null where not found
  const char* (*text)(const LoadResult&, int wheel) = nullptr;
  double (*value)(const LoadResult&) = nullptr;
  // A value of the scuffing check: in JSON only on the lines that made it.
  double ScuffingResult::*scuffing = nullptr;
};

bool IsScuffingField(const LoadField* f) { return f->scuffing != nullptr; }

const std::vector<LoadField>& LoadFields() {
  static const std::vector<LoadField> fields = [] {
    std::vector<LoadField> f;
    auto m = [&](const char* n, double LoadResult::*p, bool angle = false) {
      LoadField x;
      x.name = n, x.mesh = p, x.angle = angle;
      f.push_back(x);
    };
    auto w = [&](const char* n, double WheelResult::*p, bool angle = false) {
      LoadField x;
      x.name = n, x.wheel = p, x.per_wheel = true, x.angle = angle;
      f.push_back(x);
    };
    auto c = [&](const char* n, std::optional<double> WheelResult::*p) {
      LoadField x;
      x.name = n, x.capacity = p, x.per_wheel = true;
      f.push_back(x);
    };
    auto t = [&](const char* n, bool per_wheel, const char* (*fn)(const LoadResult&, int)) {
      LoadField x;
      x.name = n, x.per_wheel = per_wheel, x.text = fn;
      f.push_back(x);
    };
    m("alpha_t", &LoadResult::alfa_t, true), m("alpha_wt", &LoadResult::alfa_wt, true);
    m("beta_b", &LoadResult::beta_b, true), m("m_t", &LoadResult::mt), m("u", &LoadResult::u), m("b", &LoadResult::b);
    m("eps_alpha", &LoadResult::eps_alpha), m("eps_beta", &LoadResult::eps_beta);
    m("eps_gamma", &LoadResult::eps_gamma), m("eps_alphan", &LoadResult::eps_alphan);
    m("g_alpha", &LoadResult::g_alpha), m("p_bt", &LoadResult::p_bt);
    w("d", &WheelResult::d), w("d_b", &WheelResult::db), w("z_n", &WheelResult::zn), w("n", &WheelResult::n);
    w("N_L", &WheelResult::N_L);
    m("T", &LoadResult::T), m("P", &LoadResult::P), m("F_t", &LoadResult::Ft), m("v", &LoadResult::v);
    m("w_t", &LoadResult::w_t);
    w("f_pt", &WheelResult::f_pt), w("f_falpha", &WheelResult::f_falpha), w("f_Hbeta", &WheelResult::f_Hbeta);
    m("f_pb", &LoadResult::f_pb), m("f_falpha_m", &LoadResult::f_falpha), m("y_p", &LoadResult::y_p);
    m("y_f", &LoadResult::y_f), m("y_alpha", &LoadResult::y_alpha), m("C_a", &LoadResult::C_a);
    m("C_ay", &LoadResult::C_ay);
    m("q_prime", &LoadResult::q_prime), m("c_th", &LoadResult::c_th), m("C_M", &LoadResult::C_M);
    m("C_R", &LoadResult::C_R), m("C_B", &LoadResult::C_B), m("c_prime", &LoadResult::c_prime);
    m("c_gamma_alpha", &LoadResult::c_gamma_alpha), m("c_gamma_beta", &LoadResult::c_gamma_beta);
    m("m_red", &LoadResult::m_red), m("n_E1", &LoadResult::n_E1), m("N", &LoadResult::N), m("N_S", &LoadResult::N_S);
    m("B_p", &LoadResult::B_p), m("B_f", &LoadResult::B_f), m("B_k", &LoadResult::B_k);
    static double (*const cv[7])(const LoadResult&) = {
        [](const LoadResult& r) { return r.C_v[1]; }, [](const LoadResult& r) { return r.C_v[2]; },
        [](const LoadResult& r) { return r.C_v[3]; }, [](const LoadResult& r) { return r.C_v[4]; },
        [](const LoadResult& r) { return r.C_v[5]; }, [](const LoadResult& r) { return r.C_v[6]; },
        [](const LoadResult& r) { return r.C_v[7]; }};
    for (int k = 0; k < 7; ++k) {
      LoadField x;
      x.name = "C_v" + std::to_string(k + 1);
      x.value = cv[k];
      f.push_back(x);
    }
    t("K_V_range", false, [](const LoadResult& r, int) { return KVRangeName(r.K_V_range); });
    m("K_V", &LoadResult::K_V);
    t("f_Hbeta_reading", false,
      [](const LoadResult& r, int) { return r.f_Hbeta_reading == FHbetaReading::kLarger ? "larger" : "rss"; });
    m("F_m", &LoadResult::F_m), m("f_Hbeta_m", &LoadResult::f_Hbeta), m("f_ma", &LoadResult::f_ma);
    m("f_sh", &LoadResult::f_sh), m("K_prime", &LoadResult::K_prime), m("B_star", &LoadResult::B_star);
    m("gamma", &LoadResult::gamma), m("F_betax", &LoadResult::F_betax), m("F_betax_min", &LoadResult::F_betax_min);
    m("y_beta", &LoadResult::y_beta), m("F_betay", &LoadResult::F_betay), m("chi_beta", &LoadResult::chi_beta);
    t("K_Hbeta_branch", false, [](const LoadResult& r, int) { return KHbetaBranchName(r.K_Hbeta_branch); });
    m("K_Hbeta", &LoadResult::K_Hbeta), m("N_F", &LoadResult::N_F), m("b_h", &LoadResult::b_h);
    m("K_Fbeta", &LoadResult::K_Fbeta), m("F_tH", &LoadResult::F_tH), m("K_Halpha", &LoadResult::K_Halpha);
    m("K_Falpha", &LoadResult::K_Falpha);
    m("Z_H", &LoadResult::Z_H), m("Z_E", &LoadResult::Z_E), m("Z_eps", &LoadResult::Z_eps);
    m("Z_beta", &LoadResult::Z_beta), m("sigma_H0", &LoadResult::sigma_H0);
    w("M", &WheelResult::M), w("Z_BD", &WheelResult::Z_BD), w("sigma_H", &WheelResult::sigma_H);
    m("C_ZL", &LoadResult::C_ZL), m("C_ZV", &LoadResult::C_ZV), m("C_ZR", &LoadResult::C_ZR);
    m("rho_red", &LoadResult::rho_red), m("Rz_10", &LoadResult::Rz10), m("Rz_h", &LoadResult::Rz_h);
    m("Z_L_long", &LoadResult::Z_L), m("Z_V_long", &LoadResult::Z_V), m("Z_R_long", &LoadResult::Z_R);
    w("Z_NT", &WheelResult::Z_NT), w("Z_L", &WheelResult::Z_L), w("Z_V", &WheelResult::Z_V);
    w("Z_R", &WheelResult::Z_R), w("Z_W", &WheelResult::Z_W), w("Z_X", &WheelResult::Z_X);
    w("sigma_HG", &WheelResult::sigma_HG), w("sigma_HP", &WheelResult::sigma_HP);
    w("S_H", &WheelResult::S_H), w("S_Hw", &WheelResult::S_Hw), m("S_Hmin", &LoadResult::S_Hmin);
    t("root_method", true, [](const LoadResult& r, int i) { return RootMethodName(r.w[i].root_method); });
    w("s_Fn", &WheelResult::s_Fn), w("rho_F", &WheelResult::rho_F), w("h_F", &WheelResult::h_F);
    w("alpha_Fen", &WheelResult::alfa_Fen, true), w("d_sFn", &WheelResult::d_sFn), w("d_en", &WheelResult::d_en);
    w("alpha_en", &WheelResult::alfa_en, true), w("gamma_e", &WheelResult::gamma_e, true);
    w("theta", &WheelResult::theta, true);
    w("Y_F", &WheelResult::Y_F), w("Y_S", &WheelResult::Y_S), w("q_s", &WheelResult::q_s), w("L", &WheelResult::L);
    w("Y_beta", &WheelResult::Y_beta), w("Y_B", &WheelResult::Y_B), w("Y_DT", &WheelResult::Y_DT);
    w("sigma_F0", &WheelResult::sigma_F0), w("sigma_F", &WheelResult::sigma_F);
    w("Y_NT", &WheelResult::Y_NT), w("Y_deltarelT", &WheelResult::Y_deltarelT), w("Y_RrelT", &WheelResult::Y_RrelT);
    w("Y_X", &WheelResult::Y_X), w("Y_M", &WheelResult::Y_M);
    w("sigma_FG", &WheelResult::sigma_FG), w("sigma_FP", &WheelResult::sigma_FP), w("S_F", &WheelResult::S_F);
    m("S_Fmin", &LoadResult::S_Fmin);
    c("T_H", &WheelResult::T_H), c("T_F", &WheelResult::T_F);
    // The scuffing check, after every other value.
    auto s = [&](const char* n, double ScuffingResult::*p) {
      LoadField x;
      x.name = n, x.scuffing = p;
      f.push_back(x);
    };
    using S = ScuffingResult;
    s("w_Bt", &S::w_Bt), s("K_Bgamma", &S::K_Bgamma), s("eps_1", &S::eps_1), s("eps_2", &S::eps_2);
    s("rho_1C", &S::rho_1C), s("rho_E1", &S::rho_E1), s("rho_E2", &S::rho_E2), s("rho_A1", &S::rho_A1);
    s("rho_A2", &S::rho_A2), s("Gamma_A", &S::Gamma_A), s("Gamma_E", &S::Gamma_E), s("eta_oil", &S::eta);
    s("v_sumC", &S::v_sumC), s("rho_redC", &S::rho_redC), s("X_R", &S::X_R), s("X_L", &S::X_L);
    s("mu_mC", &S::mu_mC), s("E_r", &S::E_r), s("B_M", &S::B_M), s("X_M", &S::X_M), s("X_BE", &S::X_BE);
    s("X_alphabeta", &S::X_alfabeta), s("C_eff", &S::C_eff), s("C_a_tip", &S::C_a), s("X_Ca", &S::X_Ca);
    s("X_eps", &S::X_eps), s("X_S", &S::X_S), s("theta_flaE", &S::theta_flaE), s("theta_flaint", &S::theta_flaint);
    s("theta_M", &S::theta_M), s("theta_int", &S::theta_int), s("theta_intS", &S::theta_intS);
    s("S_intS", &S::S_intS), s("S_SL", &S::S_SL), s("mu_m", &S::mu_m), s("theta_flm", &S::theta_flm);
    s("theta_MB", &S::theta_MB), s("theta_Bmax", &S::theta_Bmax), s("Gamma_Bmax", &S::Gamma_Bmax);
    s("X_G_Bmax", &S::X_G_Bmax), s("theta_S", &S::theta_S), s("S_B", &S::S_B);
    s("T_S", &S::T_S);
    for (LoadField& x : f) x.json_key = ",\"" + x.name + "\":";
    return f;
  }();
  return fields;
}

// The columns of the output: the chosen values, then the warnings (with
// --fields only where "warnings" is named, as in calc).
struct LoadColumns {
  std::vector<const LoadField*> fields;
  bool warnings = true;
  bool german_csv = false;  // german_csv.h
};

bool SelectLoadFields(const std::string& list, LoadColumns& out, std::string& bad) {
  out = LoadColumns{};
  if (list.empty()) {
    for (const LoadField& f : LoadFields()) out.fields.push_back(&f);
    return true;
  }
  out.warnings = false;
  size_t from = 0;
  while (from <= list.size()) {
    size_t to = list.find(',', from);
    if (to == std::string::npos) to = list.size();
    const std::string name = list.substr(from, to - from);
    from = to + 1;
    if (name == "warnings") {
      out.warnings = true;
      continue;
    }
    const auto it =
        std::find_if(LoadFields().begin(), LoadFields().end(), [&](const LoadField& f) { return f.name == name; });
    if (it == LoadFields().end()) {
      bad = name;
      return false;
    }
    out.fields.push_back(&*it);
  }
  // The scuffing check's values follow the others (JSON leaves them out of
  // a line without it).
  std::stable_partition(out.fields.begin(), out.fields.end(), [](const LoadField* f) { return !IsScuffingField(f); });
  return true;
}

// A value as calc writes its numbers; "null" for one that does not exist.
void PutNumber(std::string& s, double v) {
  if (std::isfinite(v))
    AppendNumber(s, v);
  else
    s += "null";
}

// A value of the scuffing check; none on a line without it. Out of the
// way of the other values, which every line writes.
[[gnu::cold, gnu::noinline]] double ScuffingValue(const LoadField& f, const LoadResult& r) {
  return r.scuffing ? *r.scuffing.*f.scuffing : std::numeric_limits<double>::quiet_NaN();
}

[[gnu::always_inline]] inline double FieldValue(const LoadField& f, const LoadResult& r, int i) {
  if (f.scuffing) [[unlikely]]
    return ScuffingValue(f, r);
  if (!f.per_wheel) {
    const double v = f.value ? f.value(r) : r.*f.mesh;
    return f.angle ? Deg(v) : v;
  }
  if (f.capacity) return (r.w[i].*f.capacity).value_or(std::nan(""));
  const double v = r.w[i].*f.wheel;
  return f.angle ? Deg(v) : v;
}

// ---------------------------------------------------------------- verdicts

CaseVerdict InputFault(const std::string& key, const std::string& message) {
  CaseVerdict v;
  // The key as the input wrote it may be any text: cut as a message cuts it.
  v.ok = false, v.step = "input", v.value = EchoOfInput(key), v.message = message;
  return v;
}

// The key of the input that a fault of the method is about. Each value
// was held to its range on input, so a fault of the load or the material
// names the value that breaks a relation between them; a factor leaving its
// domain names the factor, a safety that has none the torque.
const char* FaultKey(LoadFault f) {
  switch (f) {
    case LoadFault::kNone: return "";
    case LoadFault::kBadGeometry: return "mesh";
    case LoadFault::kNoWorkingAngle: return "a";
    case LoadFault::kNoContact: return "da";
    case LoadFault::kBadGrade: return "Q";
    case LoadFault::kBadTorqueWheel: return "wheel";
    case LoadFault::kNoTorque: return "T";
    case LoadFault::kBadSpeed: return "n";
    case LoadFault::kBadCarrierSpeed: return "n_carrier";
    case LoadFault::kSpeedOfCarrier: return "n";
    case LoadFault::kBadFixedMember: return "fixed";
    case LoadFault::kNoSpeedForPower: return "n";
    case LoadFault::kBadPlanets: return "planets";
    case LoadFault::kBadApplicationFactor: return "K_A";
    case LoadFault::kBadMeshLoadFactor: return "K_gamma";
    case LoadFault::kBadLife: return "L_h";
    case LoadFault::kBadContactSafetyMin: return "S_Hmin";
    case LoadFault::kBadRootSafetyMin: return "S_Fmin";
    case LoadFault::kBadLoadCycles: return "N_L";
    case LoadFault::kNoKHbeta: return "K_Hbeta";
    case LoadFault::kBadTorqueShare: return "method_C.k";
    case LoadFault::kNoSpan: return "method_C.l";
    case LoadFault::kNoShaftDiameter: return "method_C.dsh";
    case LoadFault::kBadArrangement: return "method_C.arrangement";
    case LoadFault::kNoLoadedMesh: return "meshes";
    case LoadFault::kBadLubricant: return "nu40";
    case LoadFault::kBadContactStrength: return "material.sigma_Hlim";
    case LoadFault::kBadRootStrength: return "material.sigma_Flim";
    case LoadFault::kBadModulus: return "material.E";
    case LoadFault::kBadPoisson: return "material.nu";
    case LoadFault::kBadDensity: return "material.rho";
    case LoadFault::kNoProofStress: return "material.sigma_02";
    case LoadFault::kNoTensileStrength: return "material.sigma_B";
    case LoadFault::kBadFlankRoughness: return "Rz_H";
    case LoadFault::kBadRootRoughness: return "Rz_F";
    case LoadFault::kNoCutter: return "z0";
    case LoadFault::kNoRootForm: return "x";
    case LoadFault::kNoLoadPoint: return "da";
    case LoadFault::kNoSingleContactFactor: return "Z_BD";
    case LoadFault::kNoRelativeCurvature: return "rho_red";
    case LoadFault::kNoResonanceRatio: return "N";
    case LoadFault::kNoDynamicFactor: return "K_V";
    case LoadFault::kNoFlexibility: return "q_prime";
    case LoadFault::kNoRimFactor: return "Y_B";
    case LoadFault::kNoSafety: return "T";
    case LoadFault::kNoOilViscosity: return "nu100";
    case LoadFault::kNoScuffingPath: return "da";
    case LoadFault::kNoScuffingTemps: return "theta_oil";
  }
  return "";
}

// The verdict of the method.
CaseVerdict LoadVerdict(Verdict<LoadFault> v) {
  CaseVerdict r;
  if (v.ok()) return r;
  r.ok = false, r.step = "load", r.value = FaultKey(v.fault), r.wheel = v.wheel, r.message = LoadFaultText(v);
  return r;
}

// ---------------------------------------------------------------- reading a case

bool GeometryOrStageKey(std::string_view k) {
  return k == "calc" || k == "geo_dat" || k == "mesh" || k == "meshes" || k == "largest_K_V";
}
bool GeometryKey(std::string_view k) { return k == "calc" || k == "geo_dat" || k == "mesh"; }

// A geometry value held to its range: the message names the key as given.
std::optional<Problem> OutOfRange(std::string_view given, double v, const EntryRange& range, bool zero_is_none = false,
                                  bool whole = false) {
  if (AcceptsGiven(range, zero_is_none, whole, v)) return std::nullopt;
  return Problem{std::string(given), GivenRangeMessage(range, zero_is_none, whole, EchoOfInput(given))};
}

// Diameters carry the sign of their wheel; 0 stands for "computed" where
// `zero_is_none`.
constexpr EntryRange kDiameter{0, load_values::kBig, false, true, true};
// The basic rack's addendum (in units of mn; informative, da is given).
constexpr EntryRange kRackAddendum = load_values::kPositive;

// The mesh's keys in ISO's spelling or the data set's (key_spellings.h);
// the messages name a key as it was given. A data-set value is held to the
// range a new calculation's entry takes (gear/entry_limits.h), a value of
// the tool to its row of the load data table.
std::optional<Problem> ReadMesh(Obj o, MeshGeometry& m) {
  bool have[6] = {};
  // Bit i: the pair kKeySpellings[i] given in the data set's spelling [0],
  // in ISO's [1]. Both are the key given twice (the same spelling twice
  // was refused before: RepeatedKeyPath).
  std::uint32_t spelled[2] = {};
  // The angles as given, in degrees (held to their ranges before they are
  // turned into radians).
  double alpha_n = 0, beta = 0;
  for (const dom::key_value_pair kv : o) {
    const std::string_view given = kv.key;
    std::string_view k = given;
    if (const KeySpelling* spellings = SpellingsOf(given)) [[unlikely]] {
      const std::uint32_t pair = 1u << (spellings - kKeySpellings);
      const bool iso = given == spellings->iso;
      if (spelled[!iso] & pair) return Problem{std::string(given), RepeatedKeyText(given)};
      spelled[iso] |= pair;
      k = spellings->iso;
    }
    dom::element v = kv.value;
    auto one = [&](double& t, const EntryRange* range) -> std::optional<Problem> {
      if (!Number(v, t)) return NotNumber(given);
      return range ? OutOfRange(given, t, *range) : std::nullopt;
    };
    auto both = [&](double WheelGeometry::*member, const EntryRange* range, bool zero_is_none = false,
                    bool whole = false) {
      return PerWheelOf(given, v, [&](int i, dom::element x) -> std::optional<Problem> {
        if (!Number(x, m.w[i].*member)) return NotNumber(given);
        return range ? OutOfRange(given, m.w[i].*member, *range, zero_is_none, whole) : std::nullopt;
      });
    };
    // A value of the tool: its row's range.
    auto tool = [&](double WheelGeometry::*member) {
      const LoadValue& row = LoadValueOf(k);
      return both(member, &row.range, row.zero_is_none, row.whole);
    };
    // The ranges that do not hang on the kind of the pair.
    const BasicDataLimits& any = BasicLimits(1);
    std::optional<Problem> p;
    if (k == "mn")
      p = one(m.mn, &any.mn), have[0] = true;
    else if (k == "alpha_n")
      p = one(alpha_n, &any.alfa_n), have[1] = true;
    else if (k == "beta")
      p = one(beta, nullptr);
    else if (k == "a")
      p = one(m.a, &any.a), have[2] = true;
    else if (k == "z")
      p = both(&WheelGeometry::z, nullptr), have[3] = true;
    else if (k == "x")
      p = both(&WheelGeometry::x, &kHandShiftRange);
    else if (k == "b")
      p = both(&WheelGeometry::b, &any.b), have[4] = true;
    else if (k == "da")
      p = both(&WheelGeometry::da, &kDiameter), have[5] = true;
    else if (k == "df")
      p = both(&WheelGeometry::df, &kDiameter, true);
    else if (k == "haP")
      p = both(&WheelGeometry::haP, &kRackAddendum);
    else if (k == "hfP")
      p = tool(&WheelGeometry::hfP);
    else if (k == "rhofP")
      p = tool(&WheelGeometry::rhofP);
    else if (k == "spr")
      p = tool(&WheelGeometry::spr);
    else if (k == "rim")
      p = tool(&WheelGeometry::rim);
    else if (k == "z0")
      p = tool(&WheelGeometry::z0);
    else if (k == "x0")
      p = tool(&WheelGeometry::x0);
    else if (k == "rho_a0")
      p = tool(&WheelGeometry::rho_a0);
    else if (k == "ha0")
      p = tool(&WheelGeometry::ha0);
    else
      p = Problem{std::string(given), "Unbekannter Schlüssel " + Quote(given) + " in \"mesh\"."};
    if (p) return p;
  }
  static const char* const names[] = {"mn", "alpha_n", "a", "z", "b", "da"};
  for (int i = 0; i < 6; ++i)
    if (!have[i]) return Problem{names[i], "In \"mesh\" fehlt " + Quote(names[i]) + "."};
  // The numbers of teeth and the helix angle by the kind of the pair: a
  // ring is given with a negative number of teeth.
  const BasicDataLimits& kind = BasicLimits(m.w[1].z < 0 || m.w[2].z < 0 ? -1 : 1);
  for (int i = 1; i <= 2; ++i)
    if (auto p = OutOfRange("z", m.w[i].z, kind.z, false, true)) return p;
  if (auto p = OutOfRange("beta", beta, kind.beta)) return p;
  m.alfa_n = Rad(alpha_n);
  m.beta = Rad(beta);
  // Root diameters left out: from the basic rack's dedendum.
  for (int i = 1; i <= 2; ++i) {
    WheelGeometry& w = m.w[i];
    if (w.df == 0) {
      const double d = w.z * m.mn / std::cos(m.beta);
      w.df = d - 2 * m.mn * (w.hfP - w.x);
    }
  }
  return std::nullopt;
}

// The calculation stored at `path`; the reason as calc and show word a
// file that cannot be read.
OrReason<GearSet> ReadGeoDat(FileSystem& files, const std::string& path) {
  GearSet g;
  try {
    GeoDatAt fs(files, path);
    LoadGeoData(fs, g);
  } catch (const AbnormalEnd& end) {
    return Refusal{FileMessage(end, path)};
  }
  return g;
}

CaseVerdict GeoDatVerdict(const std::string& reason) {
  CaseVerdict v;
  v.ok = false, v.step = "geo_dat", v.value = "geo_dat", v.message = reason;
  return v;
}

// What a worker keeps between cases.
struct Worker {
  dom::parser parser;
  CaseReader reader;
  CaseRun run;
  std::function<Int(int)> record;
  FileSystem* fs = nullptr;
  std::string scratch;
};

// The geometry of an object: one of calc, geo_dat, mesh.
CaseVerdict Geometry(Worker& wk, Obj o, int line, MeshGeometry& m) {
  dom::element e;
  int found = 0;
  for (const char* k : {"calc", "geo_dat", "mesh"})
    if (o[k].get(e) == simdjson::SUCCESS) ++found;
  if (found != 1) return InputFault("calc", "Genau einen von \"calc\", \"geo_dat\" oder \"mesh\" angeben.");
  if (o["mesh"].get(e) == simdjson::SUCCESS) {
    if (!e.is_object()) return InputFault("mesh", "\"mesh\" als Objekt angeben.");
    if (auto p = ReadMesh(Obj(e), m)) return InputFault(p->key, p->message);
    return {};
  }
  if (o["geo_dat"].get(e) == simdjson::SUCCESS) {
    if (!e.is_string()) return InputFault("geo_dat", "Den Pfad von \"geo_dat\" als Text angeben.");
    const std::string_view path = e;
    // The system would read the path only up to a NUL: another file.
    if (path.find('\0') != std::string_view::npos)
      return InputFault("geo_dat", "Der Pfad von \"geo_dat\" enthält ein NUL-Zeichen.");
    const auto g = ReadGeoDat(*wk.fs, std::string(path));
    if (!g.ok()) return GeoDatVerdict(g.reason());
    m = MeshFromGearSet(*g);
    return {};
  }
  if (o["calc"].get(e) != simdjson::SUCCESS || !e.is_object())
    return InputFault("calc", "\"calc\" als Objekt angeben.");
  wk.scratch = simdjson::minify(e);
  const size_t n = wk.scratch.size();
  wk.scratch.resize(n + CasePadding());
  RunCase(wk.reader, std::string_view(wk.scratch.data(), n), n + CasePadding(), line, wk.record, wk.run);
  if (!wk.run.verdict.ok) {
    CaseVerdict v;
    v.ok = false, v.step = wk.run.verdict.step == "json" ? "input" : wk.run.verdict.step;
    v.value = "calc." + wk.run.verdict.value, v.wheel = wk.run.verdict.wheel, v.message = wk.run.verdict.message;
    return v;
  }
  m = MeshFromGearSet(wk.run.g);
  return {};
}

// One input line to its results (one per mesh).
struct CaseOut {
  std::vector<CaseVerdict> verdicts;
  std::vector<LoadResult> results;
  bool stage = false;
};

// The load data of a line, read once and taken by each of its meshes.
struct LineLoad {
  LoadData base;
  GeometryExtras gx;
  std::string torque_role;
};

// A line with its geometry: one mesh.
void RunSingleMesh(Worker& wk, Obj o, int line, LineLoad& ll, CaseOut& out) {
  MeshGeometry m;
  CaseVerdict v = Geometry(wk, o, line, m);
  if (!v.ok) {
    out.verdicts[0] = v;
    return;
  }
  ApplyExtras(ll.gx, m);
  if (!ll.torque_role.empty()) {
    bool ok;
    const WheelRole r = RoleOf(ll.torque_role, ok);
    ll.base.torque_wheel = ll.base.w[2].role == r ? 2 : 1;
  }
  if (auto p = PlanetsProblem(ll.base)) {
    out.verdicts[0] = InputFault(p->key, p->message);
    return;
  }
  out.verdicts[0] = LoadVerdict(CalculateLoadCapacity(m, ll.base, out.results[0]));
}

// The meshes of a stage as read, and the one that holds the torque; a
// refusal in out.verdicts[0].
bool ReadStageMeshes(Worker& wk, dom::array meshes, int line, const LineLoad& ll, std::vector<StageMesh>& stage,
                     int& load_mesh, CaseOut& out) {
  load_mesh = -1;
  for (dom::element me : meshes) {
    if (!me.is_object()) {
      out.verdicts[0] = InputFault("meshes", "Jede Paarung in \"meshes\" ist ein Objekt.");
      return false;
    }
    StageMesh sm;
    sm.load = ll.base;
    GeometryExtras mx = ll.gx;
    std::string role = ll.torque_role;
    const bool has_torque_here = [&] {
      dom::element x;
      return Obj(me)["T"].get(x) == simdjson::SUCCESS || Obj(me)["P"].get(x) == simdjson::SUCCESS;
    }();
    auto p = ReadLoadKeys(Obj(me), sm.load, mx, role, GeometryKey);
    if (!p) p = PlanetsProblem(sm.load);
    if (p) {
      out.verdicts[0] = InputFault("meshes." + p->key, p->message);
      return false;
    }
    CaseVerdict v = Geometry(wk, Obj(me), line, sm.geometry);
    if (!v.ok) {
      v.value = "meshes." + v.value;
      out.verdicts[0] = v;
      return false;
    }
    ApplyExtras(mx, sm.geometry);
    if (!role.empty()) {
      bool ok;
      const WheelRole r = RoleOf(role, ok);
      for (int i = 1; i <= 2; ++i)
        if (sm.load.w[i].role == r && load_mesh < 0) {
          sm.load.torque_wheel = i;
          load_mesh = int(stage.size());
        }
    } else if (has_torque_here && load_mesh < 0) {
      load_mesh = int(stage.size());
    }
    stage.push_back(std::move(sm));
  }
  if (load_mesh < 0 && !ll.torque_role.empty()) {
    out.verdicts[0] =
        InputFault("wheel", "Keine Paarung der Stufe hat ein Rad mit der Rolle \"" + ll.torque_role + "\".");
    return false;
  }
  if (load_mesh < 0) load_mesh = 0;
  return true;
}

// A line with "meshes": a stage, one result per mesh.
void RunStage(Worker& wk, Obj o, dom::element meshes, int line, const LineLoad& ll, CaseOut& out) {
  bool largest = false;
  dom::element e;
  if (o["largest_K_V"].get(e) == simdjson::SUCCESS) {
    if (!e.is_bool()) {
      out.verdicts[0] = InputFault("largest_K_V", "true oder false angeben.");
      return;
    }
    largest = bool(e);
  }
  for (const char* k : {"calc", "geo_dat", "mesh"})
    if (o[k].get(e) == simdjson::SUCCESS) {
      out.verdicts[0] = InputFault(k, "Bei \"meshes\" steht die Geometrie in jeder Paarung.");
      return;
    }
  if (!meshes.is_array() || dom::array(meshes).size() == 0) {
    out.verdicts[0] = InputFault("meshes", "\"meshes\" als Liste von Paarungen angeben.");
    return;
  }
  std::vector<StageMesh> stage;
  int load_mesh;
  if (!ReadStageMeshes(wk, dom::array(meshes), line, ll, stage, load_mesh, out)) return;
  out.stage = true;
  const StageVerdict sv = CalculateStage(stage, load_mesh, largest, out.results);
  out.verdicts.assign(stage.size(), CaseVerdict{});
  if (!sv.verdict.ok()) {
    for (size_t k = 0; k < stage.size(); ++k) {
      out.verdicts[k] = LoadVerdict(sv.verdict);
      if (int(k) != sv.mesh)
        out.verdicts[k].message =
            "Die Stufe ist nicht berechenbar (Paarung " + std::to_string(sv.mesh + 1) + "): " + out.verdicts[k].message;
    }
  }
}

// `capacity` bytes from text.data() are readable (CaseReader::Read's rule).
void RunLoadCase(Worker& wk, std::string_view text, size_t capacity, int line, CaseOut& out) {
  out.verdicts.assign(1, CaseVerdict{});
  out.results.assign(1, LoadResult{});
  out.stage = false;
  dom::element doc;
  const auto err = wk.parser.parse(text.data(), text.size(), true).get(doc);
  if (err || !doc.is_object()) {
    // Worded and placed as calc's reader does, where it finds the fault.
    const auto fault = err ? JsonFaultOf(text, capacity, line) : std::nullopt;
    out.verdicts[0] =
        fault ? *fault : JsonVerdict(line, 1, err ? JsonErrorText(int(err)) : "Ein Fall ist ein JSON-Objekt.");
    return;
  }
  Obj o = doc;
  // Repeated keys are refused at every depth, as in calc (whose reader
  // finds those of "calc").
  if (const std::string dup = RepeatedKeyPath(doc, "calc"); !dup.empty()) {
    out.verdicts[0] = InputFault(dup, RepeatedKeyText(dup.substr(dup.rfind('.') + 1)));
    return;
  }
  LineLoad ll;
  if (auto p = ReadLoadKeys(o, ll.base, ll.gx, ll.torque_role, GeometryOrStageKey)) {
    out.verdicts[0] = InputFault(p->key, p->message);
    return;
  }
  dom::element meshes;
  if (o["meshes"].get(meshes) != simdjson::SUCCESS)
    RunSingleMesh(wk, o, line, ll, out);
  else
    RunStage(wk, o, meshes, line, ll, out);
}

// ---------------------------------------------------------------- writing

// One value of a result: a text, or a number ("null" for one that does
// not exist).
template <bool kCsv>
[[gnu::always_inline]] inline void PutValue(std::string& s, const LoadField& f, const LoadResult& r, int i) {
  if (!f.text)
    PutNumber(s, FieldValue(f, r, i));
  else if (kCsv)
    AppendCsvText(s, f.text(r, i));
  else
    AppendJsonText(s, f.text(r, i));
}

void AppendJsonLine(std::string& s, long case_no, int mesh, const CaseVerdict& v, const LoadResult& r,
                    const LoadColumns& columns) {
  s += "{\"case\":";
  AppendInteger(s, case_no);
  if (mesh) {
    s += ",\"mesh\":";
    AppendInteger(s, mesh);
  }
  if (!v.ok) {
    AppendJsonVerdict(s, v);
    return;
  }
  s += ",\"ok\":true";
  // A line without the scuffing check has none of its keys.
  const std::span<const LoadField* const> written(
      columns.fields.begin(), r.scuffing
                                  ? columns.fields.end()
                                  : std::partition_point(columns.fields.begin(), columns.fields.end(),
                                                         [](const LoadField* f) { return !IsScuffingField(f); }));
  AppendJsonFields(s, written, [&r](std::string& out, const LoadField& f, int i) { PutValue<false>(out, f, r, i); });
  if (columns.warnings) {
    const std::vector<ResultWarning> notes = LoadResultWarnings(r);
    AppendJsonWarnings(s, {&notes});
  }
  s += "}\n";
}

std::string CsvHeaderOf(const LoadColumns& columns) {
  std::string h = "case,mesh" + CsvVerdictHeader(false);
  AppendCsvNames(h, columns.fields);
  if (columns.warnings) h += ",warnings";
  h += '\n';
  if (columns.german_csv) ToGermanCsv(h);
  return h;
}

void AppendCsvLine(std::string& s, long case_no, int mesh, const CaseVerdict& v, const LoadResult& r,
                   const LoadColumns& columns) {
  const size_t from = s.size();
  AppendInteger(s, case_no);
  s += ',';
  if (mesh) AppendInteger(s, mesh);
  AppendCsvVerdict(s, v, false);
  AppendCsvFields(s, columns.fields, v.ok,
                  [&r](std::string& out, const LoadField& f, int i) { PutValue<true>(out, f, r, i); });
  if (columns.warnings) {
    const std::vector<ResultWarning> notes = v.ok ? LoadResultWarnings(r) : std::vector<ResultWarning>{};
    AppendCsvWarnings(s, {&notes});
  }
  s += '\n';
  if (columns.german_csv) ToGermanCsv(s, from);
}

// One mesh's line of output, JSON or CSV.
void AppendLine(std::string& out, bool csv, long number, int mesh, const CaseVerdict& v, const LoadResult& r,
                const LoadColumns& fields) {
  if (csv)
    AppendCsvLine(out, number, mesh, v, r, fields);
  else
    AppendJsonLine(out, number, mesh, v, r, fields);
}

// The lines of one thread: each line's meshes, one output line each.
class LoadWork : public CaseWork {
 public:
  LoadWork(const LoadOptions& o, const LoadColumns& fields, const ToleranceTable& table, FileSystem* fs)
      : o_(o), fields_(fields) {
    wk_.record = table.Reader();
    wk_.fs = fs;
  }
  const CaseVerdict& Run(const BatchCase& c, std::string& out) override {
    RunLoadCase(wk_, c.text, c.capacity, c.line, co_);
    const CaseVerdict* first_refused = nullptr;
    for (size_t k = 0; k < co_.verdicts.size(); ++k) {
      const CaseVerdict& v = co_.verdicts[k];
      if (!v.ok && !first_refused) first_refused = &v;
      AppendLine(out, o_.csv, c.number, co_.stage ? int(k) + 1 : 0, v, co_.results[k], fields_);
    }
    // The results of a line of many meshes give their memory back at once:
    // kept, they would stay with this thread for the rest of the run, and
    // each thread would come to hold the largest line it met.
    if (co_.results.size() > kKeptMeshes) {
      kept_verdict_ = first_refused ? *first_refused : co_.verdicts[0];
      co_ = {};
      return kept_verdict_;
    }
    return first_refused ? *first_refused : co_.verdicts[0];
  }
  void Refuse(long number, const CaseVerdict& v, std::string& out) override {
    AppendLine(out, o_.csv, number, 0, v, LoadResult{}, fields_);
  }

 private:
  const LoadOptions& o_;
  const LoadColumns& fields_;
  // The meshes of a line whose results are kept for the next line; a stage
  // has a few.
  static constexpr size_t kKeptMeshes = 64;
  Worker wk_;
  CaseOut co_;
  CaseVerdict kept_verdict_;  // the verdict of a line whose results were given back
};

// --load-data: every file a Geo.Dat, computed with the load data as the
// load-capacity module reads them (its defaults for the pair, the file
// over them), so that both give the same values. The rule of calc's
// inputs: the load data, which every mesh needs, are read first, and a
// Trag.Dat that cannot be read or is damaged is named and ends the run
// (exit 2); a Geo.Dat that cannot be read or is damaged is a refused line
// named on standard error, the other files computed, exit 2; a mesh the
// method refuses, exit 1. Files named on the command line are followed
// through a link, as calc's inputs are.
int RunWithLoadData(const LoadOptions& o, const LoadColumns& fields, CliIo& io) {
  const std::string text = io.fs->ReadFile(o.load_data, {.max_bytes = kLoadDataMaxBytes, .follow_link = true});
  {
    LoadInput in = DefaultLoadInput(1);
    if (const Checked read = ReadLoadData(text, in); !read.ok()) {
      io.err(std::string(kProgram) + o.load_data + " ist beschädigt (" + read.reason() + ")\n");
      return 2;
    }
  }
  BatchTally tally;
  if (o.csv) io.out(CsvHeaderOf(fields));
  for (const std::string& name : o.files.empty() ? std::vector<std::string>{kGeoDatName} : o.files) {
    LoadResult r;
    const auto g = ReadGeoDat(*io.fs, name);
    CaseVerdict v;
    if (!g.ok()) {
      v = GeoDatVerdict(g.reason());
      ++tally.unread;
      io.err(g.reason() + "\n");
    } else {
      LoadInput in = DefaultLoadInput(g->kind);
      (void)ReadLoadData(text, in);  // read above: only the defaults of the kind differ
      v = LoadVerdict(CalculateLoadCapacity(LoadMesh(*g, in), in.load, r));
    }
    if (!v.ok) ++tally.refused;
    std::string out;
    AppendLine(out, o.csv, ++tally.cases, 0, v, r, fields);
    io.out(out);
  }
  BatchSummary(tally, io);
  return BatchStatus(tally);
}

}  // namespace

int RunLoad(const LoadOptions& o, CliIo& io) {
  LoadColumns fields;
  std::string bad;
  if (!SelectLoadFields(o.fields, fields, bad)) {
    io.err(std::string(kProgram) + KnownLoadFieldList(o.fields).reason() + " in --fields\n");
    return 2;
  }
  fields.german_csv = o.csv_de;
  // The CSV header is written before any line is read: the scuffing
  // columns only where --fields names them.
  if (o.csv && o.fields.empty()) std::erase_if(fields.fields, IsScuffingField);
  try {
    if (!o.load_data.empty()) return RunWithLoadData(o, fields, io);
    const ToleranceTable table = BuiltInToleranceTable();
    std::vector<std::unique_ptr<CaseWork>> work;
    for (int j = 0; j < BatchThreads(o.jobs); ++j) work.push_back(std::make_unique<LoadWork>(o, fields, table, io.fs));
    return RunBatch(o, io, work, o.csv ? CsvHeaderOf(fields) : "");
  } catch (const AbnormalEnd& e) {
    io.err(FileMessage(e) + "\n");
    return 2;
  }
}

Checked KnownLoadFieldList(const std::string& list) {
  LoadColumns fields;
  std::string bad;
  if (!SelectLoadFields(list, fields, bad)) return Refusal{"unbekanntes Feld \"" + bad + "\""};
  return Passed();
}

}  // namespace kx
