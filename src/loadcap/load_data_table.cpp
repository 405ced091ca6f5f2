#include "loadcap/load_data_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "loadcap/materials.h"

namespace kx {

namespace {

using namespace load_values;
using F = LoadFormId;

// The slot of a member, by its type.
LoadSlot Slot(double& v) { return &v; }
LoadSlot Slot(std::optional<double>& v) { return &v; }
LoadSlot Slot(int& v) { return &v; }
LoadSlot Slot(bool& v) { return &v; }
LoadSlot Slot(std::optional<bool>& v) { return &v; }
LoadSlot Slot(std::string& v) { return &v; }
template <typename E>
LoadSlot Slot(E& v) {
  static_assert(std::is_enum_v<E>, "a load value of a kind the table does not know");
  return EnumRef{&v, [](const void* p) { return int(*static_cast<const E*>(p)); },
                 [](void* p, int k) { *static_cast<E*>(p) = E(k); }};
}
// The arrangement of method C is held as its letter.
LoadSlot Slot(char& v) {
  return EnumRef{&v, [](const void* p) { return *static_cast<const char*>(p) - 'a'; },
                 [](void* p, int k) { *static_cast<char*>(p) = char('a' + k); }};
}

// The scuffing block of the load data, engaged by its first value: the
// check itself is made only where the oil temperature is given.
ScuffingData& Scuff(LoadData& l) { return l.scuffing ? *l.scuffing : l.scuffing.emplace(); }

// The member of a value: `l` the load data, `x` the extras, `i` the wheel.
#define KX_AT(member) \
  [](LoadData& l, LoadExtras& x, int i) -> LoadSlot { return (void)l, (void)x, (void)i, Slot(member); }

template <size_t N>
constexpr size_t Count(const std::string_view (&)[N]) {
  return N;
}

bool ParseGroup(std::string_view name, int& k) {
  MaterialGroup g;
  if (!GroupByName(name, g)) return false;
  k = int(g);
  return true;
}
std::string_view NameOfGroup(int k) { return GroupName(MaterialGroup(k)); }

constexpr const char* kBadRole = "Rolle sun, planet, ring oder plain angeben.";
constexpr const char* kBadFixed = "Festes Glied ring, carrier, sun oder none angeben.";

// clang-format off
constexpr LoadValue kTable[] = {
    // The load and the stage.
    {.key = "wheel", .trag = "torque_wheel", .per_wheel = false, .at = KX_AT(l.torque_wheel),
     .range = kWheelNumber, .whole = true,
     .form = F::kLoad, .place = 0, .label = "Belastetes Rad (1 oder 2)", .width = 1, .decimals = 0},
    {.key = "T", .trag = "T", .per_wheel = false, .at = KX_AT(l.T), .unit = "Nm", .range = kPositive,
     .form = F::kLoad, .place = 1, .label = "Drehmoment am belasteten Rad (0: Leistung gegeben)", .symbol = "T",
     .width = 8, .decimals = 2, .output = "T"},
    {.key = "P", .trag = "P", .per_wheel = false, .at = KX_AT(l.P), .unit = "kW", .range = kPositive,
     .form = F::kLoad, .place = 2, .label = "Leistung (wenn T = 0)", .symbol = "P", .width = 8, .decimals = 3, .output = "P"},
    {.key = "n", .trag = "n", .per_wheel = false, .at = KX_AT(l.n), .unit = "1/min", .range = kSpeed,
     .form = F::kLoad, .place = 3, .label = "Drehzahl des belasteten Rades", .symbol = "n", .width = 8,
     .decimals = 1},
    {.key = "planets", .trag = "planets", .per_wheel = false, .at = KX_AT(l.planets), .range = kPlanets,
     .whole = true,
     .form = F::kStage, .place = 0, .label = "Zahl der Planeten (1: einfaches Radpaar)", .symbol = "p",
     .width = 2, .decimals = 0},
    {.key = "n_carrier", .trag = "n_carrier", .per_wheel = false, .at = KX_AT(l.n_carrier), .unit = "1/min",
     .range = kSpeed,
     .form = F::kStage, .place = 2, .label = "Drehzahl des Stegs", .symbol = "n-Steg", .width = 8, .decimals = 1},
    {.key = "fixed", .trag = "fixed", .per_wheel = false, .at = KX_AT(l.fixed), .range = kFixedMember,
     .whole = true, .names = kFixedNames, .name_count = Count(kFixedNames), .refusal = kBadFixed,
     .form = F::kStage, .place = 4, .label = "Festes Glied (0 keins, 1 Sonne, 2 Steg, 3 Hohlrad)", .width = 1,
     .decimals = 0},
    {.key = "z_third", .trag = "z_third", .per_wheel = false, .at = KX_AT(l.z_third), .range = kSigned,
     .zero_is_none = true, .whole = true,
     .form = F::kStage, .place = 5, .label = "Zähnezahl von Sonne/Hohlrad außerhalb der Paarung",
     .symbol = "z-3", .width = 5, .decimals = 0},
    {.key = "K_A", .trag = "K_A", .per_wheel = false, .at = KX_AT(l.K_A), .range = kPositive,
     .form = F::kLoad, .place = 4, .label = "Anwendungsfaktor", .symbol = "K-A", .width = 6, .decimals = 3,
     .page = 1},
    {.key = "K_gamma", .trag = "K_gamma", .per_wheel = false, .at = KX_AT(l.K_gamma), .range = kPositive,
     .form = F::kStage, .place = 3, .label = "Lastaufteilungsfaktor", .symbol = "K-gamma", .width = 6,
     .decimals = 3, .page = 1},
    {.key = "L_h", .trag = "L_h", .per_wheel = false, .at = KX_AT(l.L_h), .unit = "h", .range = kPositive,
     .form = F::kLoad, .place = 5, .label = "Geforderte Lebensdauer", .symbol = "L-h", .width = 8, .decimals = 0,
     .page = 1},
    {.key = "S_Hmin", .trag = "S_Hmin", .per_wheel = false, .at = KX_AT(l.S_Hmin), .range = kPositive,
     .form = F::kLubricant, .place = 1, .label = "Mindestsicherheit gegen Grübchenbildung", .symbol = "S-Hmin",
     .width = 6, .decimals = 3, .page = 4},
    {.key = "S_Fmin", .trag = "S_Fmin", .per_wheel = false, .at = KX_AT(l.S_Fmin), .range = kPositive,
     .form = F::kLubricant, .place = 2, .label = "Mindestsicherheit gegen Zahnbruch", .symbol = "S-Fmin",
     .width = 6, .decimals = 3, .page = 4},
    {.key = "nu40", .trag = "nu40", .per_wheel = false, .at = KX_AT(l.nu40), .unit = "mm²/s", .range = kPositive,
     .form = F::kLubricant, .place = 0, .label = "Kinematische Viskosität des Öls bei 40 °C", .symbol = "nu-40",
     .width = 7, .decimals = 1},
    // The K-factors, given instead of computed.
    {.key = "K_V", .trag = "K_V", .per_wheel = false, .at = KX_AT(l.K_V), .range = kPositive,
     .form = F::kKFactors, .place = 0, .label = "Dynamikfaktor", .symbol = "K-V", .width = 6, .decimals = 4, .output = "K_V"},
    {.key = "K_Hbeta", .trag = "K_Hbeta", .per_wheel = false, .at = KX_AT(l.K_Hbeta), .range = kPositive,
     .form = F::kKFactors, .place = 1, .label = "Breitenfaktor Flanke", .symbol = "K-Hbeta", .width = 6,
     .decimals = 4, .output = "K_Hbeta"},
    {.key = "K_Fbeta", .trag = "K_Fbeta", .per_wheel = false, .at = KX_AT(l.K_Fbeta), .range = kPositive,
     .form = F::kKFactors, .place = 2, .label = "Breitenfaktor Zahnfuß", .symbol = "K-Fbeta", .width = 6,
     .decimals = 4, .output = "K_Fbeta"},
    {.key = "K_Halpha", .trag = "K_Halpha", .per_wheel = false, .at = KX_AT(l.K_Halpha), .range = kPositive,
     .form = F::kKFactors, .place = 3, .label = "Stirnfaktor Flanke", .symbol = "K-Halfa", .width = 6,
     .decimals = 4, .output = "K_Halpha"},
    {.key = "K_Falpha", .trag = "K_Falpha", .per_wheel = false, .at = KX_AT(l.K_Falpha), .range = kPositive,
     .form = F::kKFactors, .place = 4, .label = "Stirnfaktor Zahnfuß", .symbol = "K-Falfa", .width = 6,
     .decimals = 4, .output = "K_Falpha"},
    // Mesh values given instead of computed (the command line's).
    {.key = "v_ZV", .trag = "", .per_wheel = false, .at = KX_AT(l.Z_V_velocity), .unit = "m/s", .range = kPositive},
    {.key = "C_a", .trag = "", .per_wheel = false, .at = KX_AT(l.C_a), .unit = "µm", .range = kSigned, .output = "C_a"},
    {.key = "f_pb", .trag = "", .per_wheel = false, .at = KX_AT(l.f_pb), .unit = "µm", .range = kNonNegative, .output = "f_pb"},
    {.key = "f_falpha_m", .trag = "", .per_wheel = false, .at = KX_AT(l.f_falpha), .unit = "µm", .range = kNonNegative, .output = "f_falpha_m"},
    {.key = "C_R", .trag = "", .per_wheel = false, .at = KX_AT(l.C_R), .range = kPositive, .output = "C_R"},
    {.key = "b_s", .trag = "", .per_wheel = false, .at = KX_AT(l.b_s_ratio), .range = kPositive},
    {.key = "c_prime", .trag = "", .per_wheel = false, .at = KX_AT(l.c_prime), .unit = "N/mm/µm", .range = kPositive, .output = "c_prime"},
    {.key = "capacity", .trag = "", .per_wheel = false, .at = KX_AT(l.capacity)},
    // KHbeta by method C.
    {.key = "method_C", .trag = "", .per_wheel = false, .at = KX_AT(l.method_C)},
    {.key = "method_C.l", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.l), .unit = "mm", .range = kPositive},
    {.key = "method_C.s", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.s), .unit = "mm", .range = kSigned},
    {.key = "method_C.dsh", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.dsh), .unit = "mm",
     .range = kPositive},
    {.key = "method_C.arrangement", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.arrangement),
     .names = kArrangements, .name_count = Count(kArrangements), .refusal = "Anordnung a bis e angeben."},
    {.key = "method_C.stiffening", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.stiffening)},
    {.key = "method_C.K_prime", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.K_prime), .range = kSigned, .output = "K_prime"},
    {.key = "method_C.k", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.k_percent), .unit = "%",
     .range = kShare},
    {.key = "method_C.modification", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.modification),
     .names = kModifications, .name_count = Count(kModifications),
     .refusal = "none, correction, correction+crowning, crowning oder end-relief angeben."},
    {.key = "method_C.contact_pattern", .trag = "", .per_wheel = false,
     .at = KX_AT(l.method_c.contact_pattern_checked)},
    {.key = "method_C.f_ma", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.f_ma), .unit = "µm",
     .range = kSigned, .output = "f_ma"},
    {.key = "method_C.f_sh", .trag = "", .per_wheel = false, .at = KX_AT(l.method_c.f_sh), .unit = "µm",
     .range = kSigned, .output = "f_sh"},
    // The editions of the standards.
    {.key = "edition.Z_beta", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.Z_beta), .names = kZbeta,
     .name_count = Count(kZbeta)},
    {.key = "edition.Y_beta", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.Y_beta), .names = kYbeta,
     .name_count = Count(kYbeta)},
    {.key = "edition.f_Hbeta", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.f_Hbeta), .names = kFHbeta,
     .name_count = Count(kFHbeta)},
    {.key = "edition.f_Hbeta_mesh", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.f_Hbeta_mesh),
     .names = kFHbetaMesh, .name_count = Count(kFHbetaMesh)},
    {.key = "edition.K_Halpha_f", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.K_Halpha_f),
     .names = kKHalphaF, .name_count = Count(kKHalphaF)},
    {.key = "edition.round_f_pb", .trag = "", .per_wheel = false, .at = KX_AT(l.editions.round_f_pb)},
    {.key = "edition.K_gamma_method_C", .trag = "", .per_wheel = false,
     .at = KX_AT(l.editions.K_gamma_in_method_C)},
    {.key = "edition.F_betax_correction", .trag = "", .per_wheel = false,
     .at = KX_AT(l.editions.F_betax_correction), .names = kFbetax, .name_count = Count(kFbetax)},

    // Per wheel: the role, the material and the surface.
    {.key = "role", .trag = "role", .per_wheel = true, .at = KX_AT(l.w[i].role), .names = kRoleNames,
     .name_count = Count(kRoleNames), .refusal = kBadRole},
    {.key = "material.name", .trag = "material", .per_wheel = true, .at = KX_AT(x.material[i]), .page = 4},
    {.key = "material.quality", .trag = "quality", .per_wheel = true, .at = KX_AT(x.quality[i]),
     .names = kQualityNames, .name_count = Count(kQualityNames),
     .refusal = "Werkstoffqualität ML, MQ oder ME angeben."},
    {.key = "material.group", .trag = "group", .per_wheel = true, .at = KX_AT(l.w[i].material.group),
     .refusal = "Unbekannte Werkstoffgruppe.", .parse = ParseGroup, .name_of = NameOfGroup},
    {.key = "material.sigma_Hlim", .trag = "sigma_Hlim", .per_wheel = true,
     .at = KX_AT(l.w[i].material.sigma_Hlim), .unit = "N/mm²", .range = kPositive,
     .form = F::kWheel, .place = 0, .label = "Dauerfestigkeit für Flankenpressung", .symbol = "sigma-Hlim",
     .width = 7, .decimals = 1, .page = 2},
    {.key = "material.sigma_Flim", .trag = "sigma_Flim", .per_wheel = true,
     .at = KX_AT(l.w[i].material.sigma_Flim), .unit = "N/mm²", .range = kPositive,
     .form = F::kWheel, .place = 1, .label = "Dauerfestigkeit für Zahnfußspannung", .symbol = "sigma-Flim",
     .width = 7, .decimals = 1, .page = 3},
    {.key = "material.E", .trag = "E", .per_wheel = true, .at = KX_AT(l.w[i].material.E), .unit = "N/mm²",
     .range = kPositive,
     .form = F::kWheel, .place = 2, .label = "Elastizitätsmodul", .symbol = "E", .width = 8, .decimals = 0},
    {.key = "material.nu", .trag = "nu", .per_wheel = true, .at = KX_AT(l.w[i].material.nu), .range = kPoisson,
     .form = F::kWheel, .place = 3, .label = "Querkontraktionszahl", .symbol = "nu", .width = 6, .decimals = 3},
    {.key = "material.rho", .trag = "rho", .per_wheel = true, .at = KX_AT(l.w[i].material.rho), .unit = "kg/mm³",
     .range = kPositive},
    {.key = "material.HB", .trag = "HB", .per_wheel = true, .at = KX_AT(l.w[i].material.HB), .range = kNonNegative},
    {.key = "material.sigma_02", .trag = "sigma_02", .per_wheel = true, .at = KX_AT(l.w[i].material.sigma_02),
     .unit = "N/mm²", .range = kNonNegative},
    {.key = "material.sigma_B", .trag = "sigma_B", .per_wheel = true, .at = KX_AT(l.w[i].material.sigma_B),
     .unit = "N/mm²", .range = kNonNegative},
    {.key = "material.life", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].material.life), .names = kLifeNames,
     .name_count = Count(kLifeNames), .refusal = "Lebensdauerqualität normal oder optimum angeben."},
    {.key = "material.limited_pitting", .trag = "", .per_wheel = true,
     .at = KX_AT(l.w[i].material.limited_pitting)},
    {.key = "Rz_H", .trag = "Rz_H", .per_wheel = true, .at = KX_AT(l.w[i].Rz_H), .unit = "µm", .range = kRoughness,
     .form = F::kWheel, .place = 4, .label = "Gemittelte Rauhtiefe der Flanke", .symbol = "R-zH", .width = 6,
     .decimals = 2},
    {.key = "Rz_F", .trag = "Rz_F", .per_wheel = true, .at = KX_AT(l.w[i].Rz_F), .unit = "µm",
     .range = kRootRoughness,
     .form = F::kWheel, .place = 5, .label = "Gemittelte Rauhtiefe im Zahnfuß", .symbol = "R-zF", .width = 6,
     .decimals = 2},
    {.key = "Q", .trag = "Q", .per_wheel = true, .at = KX_AT(l.w[i].Q), .range = kGrade, .whole = true,
     .form = F::kWheel, .place = 7, .label = "Verzahnungsqualität nach ISO 1328-1", .symbol = "Q", .width = 2,
     .decimals = 0},
    // Per wheel, given over the geometry: the rim and a ring's cutter.
    {.key = "rim", .trag = "rim", .per_wheel = true, .at = KX_AT(x.rim[i]), .unit = "mm", .range = kNonNegative,
     .zero_is_none = true, .tool = &WheelGeometry::rim,
     .form = F::kWheel, .place = 6, .label = "Bohrung des Zahnkranzes (0: Vollrad)", .symbol = "d-Kr", .width = 8,
     .decimals = 2, .ring_label = "Außendurchmesser des Zahnkranzes (0: massiv)"},
    {.key = "z0", .trag = "z0", .per_wheel = true, .at = KX_AT(x.z0[i]), .range = kCutterTeeth,
     .zero_is_none = true, .whole = true, .tool = &WheelGeometry::z0,
     .form = F::kCutter, .place = 0, .label = "Zähnezahl des Schneidrades", .symbol = "z-0", .width = 3,
     .decimals = 0},
    {.key = "x0", .trag = "x0", .per_wheel = true, .at = KX_AT(x.x0[i]), .range = kCutterShift,
     .zero_is_none = true, .tool = &WheelGeometry::x0,
     .form = F::kCutter, .place = 1, .label = "Profilverschiebungsfaktor des Schneidrades", .symbol = "x-0",
     .width = 7, .decimals = 4},
    {.key = "rho_a0", .trag = "rho_a0", .per_wheel = true, .at = KX_AT(x.rho_a0[i]), .range = kTipRadius,
     .zero_is_none = true, .tool = &WheelGeometry::rho_a0,
     .form = F::kCutter, .place = 2, .label = "Kopfrundungsradius des Schneidrades / m-n", .symbol = "rho-a0*",
     .width = 6, .decimals = 3},
    {.key = "ha0", .trag = "", .per_wheel = true, .at = KX_AT(x.ha0[i]), .range = kNonNegative,
     .tool = &WheelGeometry::ha0},
    {.key = "hfP", .trag = "", .per_wheel = true, .at = KX_AT(x.hfP[i]), .range = kPositive,
     .tool = &WheelGeometry::hfP},
    {.key = "rhofP", .trag = "", .per_wheel = true, .at = KX_AT(x.rhofP[i]), .range = kNonNegative,
     .tool = &WheelGeometry::rhofP},
    {.key = "spr", .trag = "", .per_wheel = true, .at = KX_AT(x.spr[i]), .range = kNonNegative,
     .tool = &WheelGeometry::spr},
    // Per wheel, given instead of computed.
    {.key = "f_pt", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].f_pt), .unit = "µm", .range = kNonNegative, .output = "f_pt"},
    {.key = "f_falpha", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].f_falpha), .unit = "µm", .range = kNonNegative, .output = "f_falpha"},
    {.key = "f_Hbeta", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].f_Hbeta), .unit = "µm", .range = kNonNegative, .output = "f_Hbeta"},
    {.key = "Y_M", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].Y_M), .range = kPositive, .output = "Y_M"},
    {.key = "cycles", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].cycles_per_rev), .range = kPositive},
    {.key = "N_L", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].N_L), .range = kCycles, .output = "N_L"},
    {.key = "Z_W", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].Z_W), .range = kPositive, .output = "Z_W"},
    {.key = "Z_X", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].Z_X), .range = kPositive, .output = "Z_X"},
    {.key = "Y_B", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].Y_B), .range = kPositive, .output = "Y_B"},
    // The root values: each one given replaces the root form's, the others
    // come from the form (all four given: no form is needed).
    {.key = "s_Fn", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].s_Fn), .unit = "mm", .range = kPositive},
    {.key = "rho_F", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].rho_F), .unit = "mm", .range = kPositive},
    {.key = "h_F", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].h_F), .unit = "mm", .range = kPositive},
    {.key = "alpha_Fen", .trag = "", .per_wheel = true, .at = KX_AT(l.w[i].alfa_Fen), .unit = "°", .range = kAngle,
     .degrees = true},

    // The scuffing check: the oil, its resistance, the factors that may be given.
    {.key = "theta_oil", .trag = "theta_oil", .per_wheel = false, .at = KX_AT(Scuff(l).theta_oil), .unit = "°C",
     .range = kOilTemperature,
     .form = F::kScuffing, .place = 0,
     .label = "Öltemperatur (0: keine Prüfung auf Fressen)",
     .symbol = "theta-Oel", .width = 6, .decimals = 1},
    {.key = "oil", .trag = "oil", .per_wheel = false, .at = KX_AT(Scuff(l).oil), .names = kOilNames,
     .name_count = Count(kOilNames),
     .refusal = "mineral, pao, polyglycol, polyglycol-water, traction oder phosphate-ester angeben."},
    // nu100 0: the viscosity at the oil temperature is given.
    {.key = "nu100", .trag = "nu100", .per_wheel = false, .at = KX_AT(Scuff(l).nu100), .unit = "mm²/s",
     .range = kPositive, .zero_is_none = true,
     .form = F::kScuffing, .place = 1,
     .label = "Kinematische Viskosität des Öls bei 100 °C",
     .symbol = "nu-100", .width = 7, .decimals = 2},
    {.key = "rho15", .trag = "rho15", .per_wheel = false, .at = KX_AT(Scuff(l).rho15), .unit = "kg/dm³", .range = kDensity},
    {.key = "eta_oil", .trag = "eta_oil", .per_wheel = false, .at = KX_AT(Scuff(l).eta), .unit = "mPa s", .range = kPositive,
     .output = "eta_oil"},
    {.key = "lubrication", .trag = "lubrication", .per_wheel = false, .at = KX_AT(Scuff(l).lubrication),
     .names = kLubricationNames, .name_count = Count(kLubricationNames), .refusal = "dip oder injection angeben."},
    {.key = "C_a_optimal", .trag = "C_a_optimal", .per_wheel = false, .at = KX_AT(Scuff(l).optimal_tip_relief)},
    {.key = "theta_intS", .trag = "theta_intS", .per_wheel = false, .at = KX_AT(Scuff(l).theta_intS), .unit = "°C",
     .range = kScuffingTemperature,
     .form = F::kScuffing, .place = 3,
     .label = "Zulässige Integraltemperatur (0: aus der FZG-Stufe)",
     .symbol = "theta-intS", .width = 6, .decimals = 1,
     .output = "theta_intS"},
    {.key = "theta_S", .trag = "theta_S", .per_wheel = false, .at = KX_AT(Scuff(l).theta_S), .unit = "°C",
     .range = kScuffingTemperature,
     .form = F::kScuffing, .place = 4,
     .label = "Fresstemperatur der Blitzmethode (0: keine)",
     .symbol = "theta-S", .width = 6, .decimals = 1,
     .output = "theta_S"},
    {.key = "FZG_stage", .trag = "FZG_stage", .per_wheel = false, .at = KX_AT(Scuff(l).fzg_stage), .range = kFzgStage,
     .zero_is_none = true, .whole = true,
     .form = F::kScuffing, .place = 2,
     .label = "Schadenskraftstufe im FZG-Test A/8.3/90 (0: keine)",
     .symbol = "FZG", .width = 2, .decimals = 0},
    {.key = "S_Smin", .trag = "S_Smin", .per_wheel = false, .at = KX_AT(Scuff(l).S_Smin), .range = kPositive,
     .form = F::kScuffing, .place = 5,
     .label = "Mindestsicherheit Integraltemperatur",
     .symbol = "S-Smin", .width = 6, .decimals = 3},
    {.key = "S_Bmin", .trag = "S_Bmin", .per_wheel = false, .at = KX_AT(Scuff(l).S_Bmin), .range = kPositive,
     .form = F::kScuffing, .place = 6,
     .label = "Mindestsicherheit Blitztemperatur",
     .symbol = "S-Bmin", .width = 6, .decimals = 3},
    {.key = "K_Bgamma", .trag = "K_Bgamma", .per_wheel = false, .at = KX_AT(Scuff(l).K_Bgamma), .range = kPositive,
     .output = "K_Bgamma"},
    {.key = "X_Ca", .trag = "X_Ca", .per_wheel = false, .at = KX_AT(Scuff(l).X_Ca), .range = kPositive, .output = "X_Ca"},
    {.key = "C_eff", .trag = "C_eff", .per_wheel = false, .at = KX_AT(Scuff(l).C_eff), .unit = "µm", .range = kPositive,
     .output = "C_eff"},
    {.key = "X_E", .trag = "X_E", .per_wheel = false, .at = KX_AT(Scuff(l).X_E), .range = kPositive},
    {.key = "X_Q", .trag = "X_Q", .per_wheel = false, .at = KX_AT(Scuff(l).X_Q), .range = kPositive},
    {.key = "X_mp", .trag = "X_mp", .per_wheel = false, .at = KX_AT(Scuff(l).X_mp), .range = kPositive},
    {.key = "X_S", .trag = "X_S", .per_wheel = false, .at = KX_AT(Scuff(l).X_S), .range = kPositive, .output = "X_S"},
    {.key = "X_WrelT", .trag = "X_WrelT", .per_wheel = false, .at = KX_AT(Scuff(l).X_WrelT), .range = kPositive},
    {.key = "X_Gamma", .trag = "X_Gamma", .per_wheel = false, .at = KX_AT(Scuff(l).X_Gamma), .range = kPositive},
    {.key = "X_J", .trag = "X_J", .per_wheel = false, .at = KX_AT(Scuff(l).X_J), .range = kPositive},
    {.key = "edition.theta_flaE", .trag = "theta_flaE_placement", .per_wheel = false, .at = KX_AT(Scuff(l).placement),
     .names = kFlashPlacements, .name_count = Count(kFlashPlacements)},
    {.key = "edition.scuffing_v", .trag = "scuffing_v", .per_wheel = false, .at = KX_AT(Scuff(l).velocity),
     .names = kScuffingVelocities, .name_count = Count(kScuffingVelocities)},
    // Per wheel: the flank's roughness, the tip relief, the thermal data.
    {.key = "Ra", .trag = "Ra", .per_wheel = true, .at = KX_AT(Scuff(l).w[i].Ra), .unit = "µm", .range = kRoughness},
    {.key = "C_a_tip", .trag = "C_a_tip", .per_wheel = true, .at = KX_AT(Scuff(l).w[i].C_a), .unit = "µm",
     .range = kNonNegative},
    {.key = "material.lambda", .trag = "lambda", .per_wheel = true, .at = KX_AT(Scuff(l).w[i].lambda), .unit = "W/(m K)",
     .range = kPositive},
    {.key = "material.c", .trag = "c", .per_wheel = true, .at = KX_AT(Scuff(l).w[i].c), .unit = "J/(kg K)",
     .range = kPositive},
};
// clang-format on

#undef KX_AT

constexpr bool Unique(std::string_view LoadValue::*name) {
  for (size_t a = 0; a < std::size(kTable); ++a)
    for (size_t b = a + 1; b < std::size(kTable); ++b)
      if (!(kTable[a].*name).empty() && kTable[a].*name == kTable[b].*name) return false;
  return true;
}
static_assert(Unique(&LoadValue::key), "two load values of one key");
static_assert(Unique(&LoadValue::trag), "two load values of one name in Trag.Dat");

// Every form place is taken once.
constexpr bool UniquePlaces() {
  for (size_t a = 0; a < std::size(kTable); ++a)
    for (size_t b = a + 1; b < std::size(kTable); ++b)
      if (kTable[a].form != F::kNone && kTable[a].form == kTable[b].form && kTable[a].place == kTable[b].place)
        return false;
  return true;
}
static_assert(UniquePlaces(), "two load values at one place of a form");

}  // namespace

std::span<const LoadValue> LoadValues() { return kTable; }

const LoadValue* FindLoadValue(std::string_view key) {
  // An open hash of the keys: the reader looks up every key of every line.
  constexpr size_t kSlots = 256;  // a power of two, well above the rows
  static_assert(std::size(kTable) * 2 < kSlots);
  auto hash = [](std::string_view k) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : k) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  };
  static const auto slots = [&] {
    std::array<const LoadValue*, kSlots> t{};
    for (const LoadValue& v : kTable) {
      size_t at = hash(v.key) & (kSlots - 1);
      while (t[at]) at = (at + 1) & (kSlots - 1);
      t[at] = &v;
    }
    return t;
  }();
  for (size_t at = hash(key) & (kSlots - 1); slots[at]; at = (at + 1) & (kSlots - 1))
    if (slots[at]->key == key) return slots[at];
  return nullptr;
}

const LoadValue& LoadValueOf(std::string_view key) {
  const LoadValue* v = FindLoadValue(key);
  if (!v) std::abort();
  return *v;
}

std::string_view ShortKey(const LoadValue& v) {
  const size_t dot = v.key.rfind('.');
  return dot == std::string_view::npos ? v.key : v.key.substr(dot + 1);
}

bool AcceptsGiven(const EntryRange& range, bool zero_is_none, bool whole, double given) {
  if (!std::isfinite(given)) return false;
  if (whole && given != std::trunc(given)) return false;
  if (zero_is_none && given == 0) return true;
  return range.Accepts(given);
}

bool LoadValueAccepts(const LoadValue& v, double given) {
  return AcceptsGiven(v.range, v.zero_is_none, v.whole, given);
}

std::string GivenRangeText(const EntryRange& range, bool zero_is_none, bool whole, std::string_view name) {
  std::string text = RangeText(range, name);
  if (zero_is_none && !range.Accepts(0)) text = "0 oder " + text;
  return (whole ? "ganzzahlig " : "") + text;
}

std::string GivenRangeMessage(const EntryRange& range, bool zero_is_none, bool whole, std::string_view name) {
  return "Wert nicht zulässig, erlaubt ist " + GivenRangeText(range, zero_is_none, whole, name) + ".";
}

std::string LoadRangeText(const LoadValue& v, std::string_view name) {
  return GivenRangeText(v.range, v.zero_is_none, v.whole, name.empty() ? ShortKey(v) : name);
}

std::string LoadRangeMessage(const LoadValue& v) {
  return GivenRangeMessage(v.range, v.zero_is_none, v.whole, ShortKey(v));
}

bool PlanetsWithoutStage(const LoadData& load) {
  if (load.planets <= 1) return false;
  for (int i = 1; i <= 2; ++i)
    if (load.w[i].role == WheelRole::kSun || load.w[i].role == WheelRole::kRing) return false;
  return true;
}

double LoadNumber(const LoadValue& v, const LoadData& load, const LoadExtras& extras, int wheel) {
  // Only read: the slot's member is not changed.
  const LoadSlot s = SlotOf(v, const_cast<LoadData&>(load), const_cast<LoadExtras&>(extras), wheel);
  if (auto p = std::get_if<double*>(&s)) return **p;
  if (auto p = std::get_if<std::optional<double>*>(&s)) return (*p)->value_or(0);
  if (auto p = std::get_if<int*>(&s)) return **p;
  if (auto p = std::get_if<EnumRef>(&s)) return p->get(p->member);  // a form's number is its index
  return 0;
}

void SetLoadNumber(const LoadValue& v, LoadData& load, LoadExtras& extras, int wheel, double value) {
  const LoadSlot s = SlotOf(v, load, extras, wheel);
  if (auto p = std::get_if<double*>(&s)) **p = value;
  if (auto p = std::get_if<std::optional<double>*>(&s)) **p = value;
  if (auto p = std::get_if<int*>(&s)) **p = int(value);
  if (auto p = std::get_if<EnumRef>(&s)) p->set(p->member, int(value));
}

std::string_view LoadEnumName(const LoadValue& v, int k) {
  if (v.name_of) return v.name_of(k);
  return k >= 0 && size_t(k) < v.name_count ? v.names[k] : std::string_view();
}

bool LoadEnumByName(const LoadValue& v, std::string_view name, int& k) {
  if (v.parse) return v.parse(name, k);
  for (size_t n = 0; n < v.name_count; ++n)
    if (v.names[n] == name) {
      k = int(n);
      return true;
    }
  return false;
}

}  // namespace kx
