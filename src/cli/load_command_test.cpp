#include "cli/load_command.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "loadcap/load_data_table.h"
#include "platform/abnormal_end.h"
#include "support/memory_cli.h"

namespace kx {
namespace {

using nlohmann::json;

struct LoadSession : testing::MemoryCli {
  int Load(const std::string& input, std::vector<std::string> args = {}) {
    inputs["-"] = input;
    args.insert(args.begin(), "load");
    return Run(args);
  }
  std::vector<json> Results() const {
    std::vector<json> r;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) r.push_back(json::parse(l));
    return r;
  }
};

std::string Example(const char* name) {
  std::ifstream f(std::string(KX_SOURCE_DIR) + "/docs/examples/" + name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The figures docs/cli.md prints for the examples, to the digits printed.
TEST(LoadCommand, TheDocumentedExamples) {
  LoadSession s;
  // A helical pair with KHbeta by method C: "KHbeta 1.549 (linear branch),
  // S_H 1.29 / 1.33, S_F 2.75 / 2.70, T_H 1024 / 1110 Nm for T = 500 Nm".
  ASSERT_EQ(s.Load(Example("load-helical-method-c.jsonl")), 0) << s.out << s.err;
  auto r = s.Results();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["K_Hbeta_branch"], "linear");
  EXPECT_NEAR(r[0]["K_Hbeta"].get<double>(), 1.549, 5e-4);
  EXPECT_EQ(r[0]["T"], 500);
  const struct {
    const char* key;
    double printed[2], half_digit;
  } figures[] = {{"S_H", {1.29, 1.33}, 5e-3}, {"S_F", {2.75, 2.70}, 5e-3}, {"T_H", {1024, 1110}, 0.5}};
  for (const auto& f : figures)
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(r[0][f.key][i].get<double>(), f.printed[i], f.half_digit) << f.key << i;
  EXPECT_EQ(r[0]["root_method"], json::array({"rack", "rack"}));
  // A spur planetary stage: one line per mesh, the stage's KV.
  ASSERT_EQ(s.Load(Example("load-planetary-stage.jsonl")), 0) << s.out << s.err;
  r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["mesh"], 1);
  EXPECT_EQ(r[1]["mesh"], 2);
  EXPECT_DOUBLE_EQ(r[0]["F_t"].get<double>(), 2000 * 150 / (40.0 * 3));
  EXPECT_EQ(r[0]["K_V"], r[1]["K_V"]);
  EXPECT_EQ(r[1]["root_method"], json::array({"rack", "cutter"}));
  EXPECT_EQ(r[0]["Y_M"], json::array({1, 0.7}));
  // A helical pair from a calc case with KHbeta given.
  ASSERT_EQ(s.Load(Example("load-helical-khbeta-given.jsonl")), 0) << s.out << s.err;
  r = s.Results();
  EXPECT_EQ(r[0]["K_Hbeta"], 1.35);
  EXPECT_EQ(r[0]["K_Hbeta_branch"], "given");
  // The through-hardened wheel against the case-hardened pinion gets ZW.
  EXPECT_GT(r[0]["Z_W"][1].get<double>(), 1.0);
  // Its wheel 2 falls short of S_Hmin: computed (exit 0), and said so.
  EXPECT_EQ(r[0]["S_Hmin"], 1.0);
  EXPECT_LT(r[0]["S_H"][1].get<double>(), 1.0);
  EXPECT_EQ(r[0]["warnings"][0],
            json::parse(R"({"key":"S_H","wheel":2,"text":"S-H an Rad 2 = 0.686 < S-Hmin = 1.000 !"})"));
}

// How many of a result's warnings have this key.
int Notes(const json& result, const char* key) {
  int n = 0;
  for (const json& w : result["warnings"]) n += w["key"] == key;
  return n;
}

// The internal mesh 38/-112 in main resonance: its capacity found where the
// secant crawled; a minimum no torque reaches leaves the capacity null with
// a note, and the safeties are written.
TEST(LoadCommand, CapacityInResonanceAndCapacityNone) {
  json line = json::parse(
      R"({"T": 282.5439575005943, "n": 9527.084427984024, "K_A": 1.25, "K_gamma": 1.0, "L_h": 1317, "S_Hmin": 1.1,
      "S_Fmin": 1.4, "nu40": 46.0, "mesh": {"mn": 2.0, "alpha_n": 20.0, "beta": 0.0, "a": -74.378878, "z": [38, -112],
      "x": [0.087648, -0.280684], "b": [70.4, 70.4], "da": [80.3506, -221.1227], "df": [71.3506, -230.1227],
      "hfP": [1.25, 1.25], "rhofP": [0.38, 0.38], "rim": [48.47, 243.289], "z0": [null, 37], "x0": [null, 0.0],
      "rho_a0": [null, 0.3]}, "K_Hbeta": 1.422, "C_a": 23.1, "material": [{"group": "nitrided", "sigma_Hlim": 1250.0,
      "sigma_Flim": 420.0, "E": 206000.0, "nu": 0.3, "sigma_02": 800.0, "sigma_B": 1000.0}, {"group": "case-hardened",
      "sigma_Hlim": 1500.0, "sigma_Flim": 460.0, "E": 206000.0, "nu": 0.3, "sigma_02": 850.0, "sigma_B": 1200.0}],
      "Rz_H": [5.5, 4.0], "Rz_F": [16.1, 15.8], "Q": [6, 7], "wheel": 1})");
  LoadSession s;
  ASSERT_EQ(s.Load(line.dump() + "\n", {"--fields", "S_H,T_H,warnings"}), 0) << s.out << s.err;
  auto r = s.Results().at(0);
  EXPECT_NEAR(r["T_H"][0].get<double>(), 419, 1);
  EXPECT_EQ(Notes(r, "K_V"), 1);
  line["S_Hmin"] = 1e4;
  ASSERT_EQ(s.Load(line.dump() + "\n", {"--fields", "S_H,T_H,warnings"}), 0) << s.out << s.err;
  r = s.Results().at(0);
  EXPECT_EQ(r["T_H"], json::parse("[null,null]"));
  EXPECT_GT(r["S_H"][0].get<double>(), 1);
  EXPECT_EQ(Notes(r, "T_H"), 2);
}

// The stage's meshes share Ft per planet, and the planet turns in both at
// one speed relative to the carrier: n1 z1 = -n2 z2 in each mesh, the sun's
// speed taken relative to the carrier.
TEST(LoadCommand, ThePlanetaryStageSharesForceAndPlanetSpeed) {
  LoadSession s;
  json stage = json::parse(Example("load-planetary-stage.jsonl"));
  for (const double n_carrier : {0.0, 200.0, -350.0}) {
    stage["n_carrier"] = n_carrier;
    ASSERT_EQ(s.Load(stage.dump() + "\n"), 0) << s.out << s.err;
    const auto r = s.Results();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1]["F_t"], r[0]["F_t"]) << n_carrier;
    const double sun = r[0]["n"][0], planet = r[0]["n"][1];
    EXPECT_DOUBLE_EQ(sun, 1500 - n_carrier);
    EXPECT_DOUBLE_EQ(planet, -sun * 20 / 31) << n_carrier;
    EXPECT_DOUBLE_EQ(r[1]["n"][0].get<double>(), planet) << n_carrier;
    EXPECT_DOUBLE_EQ(r[1]["n"][1].get<double>(), -planet * 31 / -82) << n_carrier;
  }
}

// The documented stage with its ring fixed gives what the same stage gives
// with the carrier speed worked out by hand (sun 1500: 1500 / (1 + 82/20)).
TEST(LoadCommand, AFixedRingStageIsTheStageWithItsCarrierSpeed) {
  LoadSession s;
  ASSERT_EQ(s.Load(Example("load-planetary-fixed-ring.jsonl")), 0) << s.out << s.err;
  const auto fixed = s.Results();
  json given = json::parse(Example("load-planetary-stage.jsonl"));
  given["n_carrier"] = 1500 * 20 / 102.0;
  ASSERT_EQ(s.Load(given.dump() + "\n"), 0) << s.out << s.err;
  const auto by_hand = s.Results();
  ASSERT_EQ(fixed.size(), 2u);
  ASSERT_EQ(by_hand.size(), 2u);
  // Every value, to the rounding of the carrier speed's division.
  auto near = [](const json& a, const json& b, const std::string& key) {
    if (!a.is_number() || !b.is_number()) {
      EXPECT_EQ(a, b) << key;
      return;
    }
    EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-9 * (1 + std::fabs(b.get<double>()))) << key;
  };
  for (size_t k = 0; k < 2; ++k)
    for (const auto& [key, value] : by_hand[k].items()) {
      if (!value.is_array()) near(fixed[k][key], value, key);
      for (size_t i = 0; value.is_array() && i < value.size(); ++i) near(fixed[k][key][i], value[i], key);
    }
  EXPECT_NEAR(fixed[1]["n"][1].get<double>(), -1500 * 20 / 102.0, 1e-9);  // the ring relative to the carrier
  // The sun fixed while the sun is loaded has no carrier speed.
  given.erase("n_carrier");
  given["fixed"] = "sun";
  EXPECT_EQ(s.Load(given.dump() + "\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "fixed") << s.out;
  given["fixed"] = "moon";
  EXPECT_EQ(s.Load(given.dump() + "\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "fixed") << s.out;
}

// The capacity torque of a wheel, given back as the torque, brings that
// wheel's safety to its minimum (the iteration ends within 1e-5 of ln S).
TEST(LoadCommand, TheCapacityTorqueReproducesTheMinimumSafety) {
  LoadSession s;
  const json good = json::parse(Example("load-helical-method-c.jsonl"));
  ASSERT_EQ(s.Load(good.dump() + "\n"), 0) << s.out << s.err;
  const json first = s.Results().at(0);
  const struct {
    const char* capacity;
    const char* safety;
    double minimum;
  } kinds[] = {{"T_H", "S_H", good["S_Hmin"]}, {"T_F", "S_F", good["S_Fmin"]}};
  for (const auto& k : kinds)
    for (int i = 0; i < 2; ++i) {
      json line = good;
      line["T"] = first[k.capacity][i];
      line["capacity"] = false;
      ASSERT_EQ(s.Load(line.dump() + "\n"), 0) << s.out << s.err;
      EXPECT_NEAR(s.Results().at(0)[k.safety][i].get<double>(), k.minimum, 2e-5 * k.minimum) << k.safety << i;
    }
}

TEST(LoadCommand, VerdictsAndExitStatuses) {
  LoadSession s;
  const std::string good = Example("load-helical-method-c.jsonl");
  // An unknown key, an accuracy grade without a value, text that is no JSON.
  EXPECT_EQ(s.Load(good + "{\"mesh\":{},\"Tq\":1}\n"), 1);
  auto r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1]["ok"], false);
  EXPECT_EQ(r[1]["verdict"]["step"], "input");
  EXPECT_EQ(r[1]["verdict"]["value"], "Tq");
  // Grade 0 says the deviations are given: without them the method refuses.
  std::string no_grade = good;
  no_grade.replace(no_grade.find("\"Q\":6"), 5, "\"Q\":0");
  EXPECT_EQ(s.Load(no_grade), 1);
  r = s.Results();
  EXPECT_EQ(r[0]["verdict"]["step"], "load");
  EXPECT_EQ(r[0]["verdict"]["value"], "Q");
  EXPECT_NE(r[0]["verdict"]["message"].get<std::string>().find("Verzahnungsqualität"), std::string::npos);
  EXPECT_EQ(s.Load(good + "{nope\n"), 2);
  EXPECT_EQ(s.Results().back()["verdict"]["step"], "json");
  // Placed where the text stops being JSON, as calc places it.
  EXPECT_NE(s.err.find("kalderox-cli: Standardeingabe, Zeile 2, Spalte 1: Objekt oder Liste nicht abgeschlossen\n"),
            std::string::npos)
      << s.err;
  EXPECT_EQ(s.Load("{\"T\":1,\n  ,\"n\":2}\n"), 2);
  EXPECT_EQ(s.Results()[0]["verdict"]["line"], 2);
  EXPECT_EQ(s.Results()[0]["verdict"]["column"], 3);
  // A line over the cap: the runner's verdict, as calc gives it.
  EXPECT_EQ(s.Load("{\"T\":\"" + std::string(1 << 20, '1') + "\"}\n" + good), 2);
  EXPECT_EQ(s.Results()[0]["verdict"]["message"], "Fall länger als 1048576 Bytes");
  EXPECT_EQ(s.Results()[1]["ok"], true);
  // A Geo.Dat that is not there.
  EXPECT_EQ(s.Load("{\"geo_dat\":\"missing/Geo.Dat\",\"T\":1,\"n\":1}\n"), 1);
  EXPECT_EQ(s.Results()[0]["verdict"]["step"], "geo_dat");
  EXPECT_EQ(s.Results()[0]["verdict"]["message"], "kalderox-cli: missing/Geo.Dat: Datei nicht gefunden");
  EXPECT_EQ(s.Load(good, {"--fields", "S_H,nope"}), 2);
}

// A value outside its range is refused on input, naming its key (inside
// an object after the object's key) and the range in the message; the
// bounds themselves pass.
TEST(LoadCommand, RefusalsNameTheKeyAndTheRange) {
  const json good = json::parse(Example("load-helical-method-c.jsonl"));
  // On input: a value outside its range; by the method: values each within
  // its range that do not hang together, naming the one that breaks the
  // relation.
  const struct {
    const char* key;
    json value;
    const char* step;
    const char* named;
    const char* range;  // "" for the method's own message
  } refused[] = {
      {"S_Hmin", -1, "input", "S_Hmin", "0 < S_Hmin <= 1000000000"},
      {"method_C", {{"l", 0}, {"s", 20}, {"dsh", 50}}, "input", "method_C.l", "0 < l <= 1000000000"},
      {"method_C", {{"l", 200}, {"k", 101}}, "input", "method_C.k", "0 < k <= 100"},
      {"Q", 13, "input", "Q", "ganzzahlig 0 <= Q <= 12"},
      {"Q", {6, 2.5}, "input", "Q", "ganzzahlig 0 <= Q <= 12"},
      {"planets", 101, "input", "planets", "ganzzahlig 1 <= planets <= 100"},
      {"n", 2e9, "input", "n", "-1000000000 <= n <= 1000000000"},
      {"material", {{"name", "Eh"}, {"nu", 0.5}}, "input", "material.nu", "0 <= nu < 0.5"},
      {"z0", {0, 3}, "input", "z0", "ganzzahlig 0 oder 5 <= z0 <= 500"},
      {"alpha_Fen", 91, "input", "alpha_Fen", "-90 <= alpha_Fen <= 90"},
      {"N_L", {0, 1e6}, "input", "N_L", "0 < N_L <= 1000000000000000"},
      {"n", 0, "load", "n", ""},
      {"method_C", false, "load", "K_Hbeta", ""},
      {"method_C", {{"s", 20}, {"dsh", 50}}, "load", "method_C.l", ""},
      {"method_C", {{"s", 20}, {"l", 200}}, "load", "method_C.dsh", ""},
      {"n_carrier", 1500, "load", "n", ""},
      {"material", {{"group", "through-hardened"}}, "load", "material.sigma_02", ""},
      {"material", {{"group", "grey-iron"}}, "load", "material.sigma_B", ""},
  };
  LoadSession s;
  for (const auto& c : refused) {
    json line = good;
    line[c.key] = c.value;
    EXPECT_EQ(s.Load(line.dump() + "\n"), 1) << c.named;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["step"], c.step) << c.named;
    EXPECT_EQ(v["value"], c.named);
    if (*c.range) {
      EXPECT_EQ(v["message"], std::string("Wert nicht zulässig, erlaubt ist ") + c.range + ".") << c.named;
    }
  }
  // Each given over the example (planets share a sun's torque).
  const json accepted[] = {{{"Q", 12}},
                           {{"planets", 100}, {"role", {"sun", "planet"}}},
                           {{"n", -1e9}},
                           {{"z0", {0, 5}}},
                           {{"material", {{"nu", 0}}}},
                           {{"f_pt", {0, 5}}}};
  for (const json& c : accepted) {
    json line = good;
    line.update(c);
    line["capacity"] = false;
    EXPECT_EQ(s.Load(line.dump() + "\n"), 0) << c << s.out;
  }
}

// The mesh's geometry keys have the ranges of a new calculation's entry
// (the numbers of teeth whole, the helix angle by the kind of the pair), a
// tool's value that of its load data row; every refusal names the key as
// given and its range. Planets share only a sun's or a ring's torque.
TEST(LoadCommand, TheMeshAndTheStageAreHeldToTheirRanges) {
  const json good = json::parse(Example("load-helical-method-c.jsonl"));
  const struct {
    const char* key;
    json value;
    const char* range;
  } refused[] = {
      {"z", {20.5, 59}, "ganzzahlig z > 3"},
      {"z", {3, 59}, "ganzzahlig z > 3"},
      {"mn", 0, "0 < mn < 100"},
      {"alfa_n", 30, "15 <= alfa_n <= 25"},
      {"beta", 46, "0 <= beta <= 45"},
      {"b", {50, 1e300}, "0 < b < 10000"},
      {"x", {2.5, 0}, "-2 <= x <= 2"},
      {"da", {0, 250}, "0 < |da| <= 1000000000"},
      {"z0", {0, 3}, "ganzzahlig 0 oder 5 <= z0 <= 500"},
      {"ha0", -1, "0 <= ha0 <= 1000000000"},
      {"hfP", 0, "0 < hfP <= 1000000000"},
  };
  LoadSession s;
  for (const auto& c : refused) {
    json line = good;
    if (std::string(c.key) == "alfa_n") line["mesh"].erase("alpha_n");
    line["mesh"][c.key] = c.value;
    EXPECT_EQ(s.Load(line.dump() + "\n"), 1) << c.key;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["step"], "input") << c.key;
    EXPECT_EQ(v["value"], c.key);
    EXPECT_EQ(v["message"], std::string("Wert nicht zulässig, erlaubt ist ") + c.range + ".") << c.key;
  }
  // A ring's helix angle is bounded lower; its teeth by their amount.
  json ring = json::parse(Example("load-planetary-stage.jsonl"));
  ring["meshes"][1]["mesh"]["beta"] = 31;
  EXPECT_EQ(s.Load(ring.dump() + "\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["message"], "Wert nicht zulässig, erlaubt ist 0 <= beta <= 30.");
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "meshes.beta");

  json plain = good;
  plain["planets"] = 100;
  plain["f_pt"] = {-5, 5};
  EXPECT_EQ(s.Load(plain.dump() + "\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "f_pt");
  plain.erase("f_pt");
  EXPECT_EQ(s.Load(plain.dump() + "\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "planets");
  EXPECT_EQ(s.Results().at(0)["verdict"]["message"],
            "Mehr als ein Planet nur mit einem Rad der Rolle sun oder ring (\"role\").");
}

// A value given instead of computed is reported as the method used it,
// under the output field the load data table names for it.
TEST(LoadCommand, GivenValuesReachTheOutput) {
  const json good = json::parse(Example("load-helical-method-c.jsonl"));
  LoadSession s;
  for (const LoadValue& v : LoadValues()) {
    if (v.output.empty()) continue;
    // A value of the range that no computation gives by chance.
    const double given = v.range.Accepts(1.1171875) ? 1.1171875 : 0;
    ASSERT_NE(given, 0) << v.key;
    json line = good;
    const std::string key(v.key);
    const size_t dot = key.find('.');
    json& at = dot == std::string::npos ? line[key] : line[key.substr(0, dot)][key.substr(dot + 1)];
    at = v.per_wheel ? json::array({given, given * 2}) : json(given);
    if (key == "P") line.erase("T");  // the power counts without a torque
    line["capacity"] = false;
    // With the oil's temperature: the scuffing check's given values too.
    line["theta_oil"] = 80, line["nu100"] = 15;
    ASSERT_EQ(s.Load(line.dump() + "\n", {"--fields", std::string(v.output)}), 0) << v.key << s.out;
    EXPECT_EQ(s.Results().at(0)[std::string(v.output)], at) << v.key;
  }
}

// The scuffing example against the hand calculation of docs/load-capacity.md
// (six digits; the flash method's mean over the path within 0.1 %, the
// method's trapezoids against the hand's fine ones), the planetary stage's
// two meshes each with its own temperatures, and a line without the oil's
// temperature without a key of the check.
TEST(LoadCommand, TheScuffingExamples) {
  LoadSession s;
  ASSERT_EQ(s.Load(Example("load-helical-scuffing.jsonl")), 0) << s.out << s.err;
  auto r = s.Results();
  const struct {
    const char* key;
    double hand, tolerance;  // relative
  } figures[] = {
      {"w_Bt", 510.885, 1e-5},       {"K_Bgamma", 1.23904, 1e-5},     {"eps_1", 0.875554, 1e-5},
      {"eps_2", 0.688278, 1e-5},     {"Gamma_E", 0.695218, 1e-5},     {"Gamma_A", -0.546515, 1e-5},
      {"eta_oil", 21.6705, 1e-5},    {"v_sumC", 4.81667, 1e-5},       {"rho_redC", 11.6573, 1e-5},
      {"X_R", 1.04788, 1e-5},        {"mu_mC", 0.065636, 1e-5},       {"B_M", 13.7796, 1e-5},
      {"X_M", 50.0576, 1e-5},        {"X_BE", 0.314345, 1e-5},        {"X_alphabeta", 0.980608, 1e-5},
      {"C_eff", 15.3039, 1e-5},      {"X_Ca", 1.06787, 1e-5},         {"X_eps", 0.249269, 1e-5},
      {"theta_flaE", 87.1912, 1e-5}, {"theta_flaint", 21.7341, 1e-5}, {"theta_M", 105.214, 1e-5},
      {"theta_int", 137.815, 1e-5},  {"theta_intS", 363.285, 1e-5},   {"S_intS", 2.63604, 1e-5},
      {"S_SL", 5.71547, 1e-5},       {"mu_m", 0.0875147, 1e-5},       {"theta_flm", 39.1632, 1e-3},
      {"theta_MB", 108.407, 1e-3},   {"theta_Bmax", 173.547, 1e-3},   {"Gamma_Bmax", -0.546515, 1e-5},
      {"S_B", 4.42864, 1e-3},
  };
  for (const auto& f : figures)
    EXPECT_NEAR(r.at(0)[f.key].get<double>(), f.hand, f.tolerance * std::fabs(f.hand)) << f.key;
  ASSERT_EQ(s.Load(Example("load-planetary-scuffing.jsonl")), 0) << s.out << s.err;
  r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_LT(r[1]["rho_A2"].get<double>(), 0);
  EXPECT_NE(r[0]["theta_M"], r[1]["theta_M"]);
  for (const json& mesh : r) EXPECT_GT(mesh["S_intS"].get<double>(), 1.8);
  ASSERT_EQ(s.Load(Example("load-helical-method-c.jsonl")), 0) << s.out << s.err;
  EXPECT_FALSE(s.Results().at(0).contains("theta_int"));
  // CSV: the columns where --fields names them, empty values without the check.
  ASSERT_EQ(s.Load(Example("load-helical-method-c.jsonl"), {"--csv", "--fields", "S_intS,S_H"}), 0);
  const std::string header = s.out.substr(0, s.out.find('\n'));
  EXPECT_EQ(header.substr(header.find(",message,")), ",message,S_H1,S_H2,S_intS");
  EXPECT_EQ(s.out.substr(s.out.rfind(',')), ",null\n");
}

// Case numbers are integers in both forms: the 100,000th was written
// 1e+05, the shortest form of the double it was made into.
TEST(LoadCommand, CaseNumbersAreWrittenWhole) {
  LoadSession s;
  std::string input;
  for (int k = 1; k < 100000; ++k) input += "{}\n";  // refused at once, each a case
  input += Example("load-helical-method-c.jsonl");
  EXPECT_EQ(s.Load(input, {"--fields", "S_H"}), 1);
  EXPECT_EQ(s.out.substr(s.out.rfind("{\"case\":")).substr(0, 21), "{\"case\":100000,\"ok\":t");
  EXPECT_EQ(s.Load(input, {"--csv", "--fields", "S_H"}), 1);
  EXPECT_EQ(s.out.substr(s.out.rfind("\n100000,")).substr(0, 10), "\n100000,,1");
}

// A mesh takes the data set's spelling of a key too (alfa_n for alpha_n),
// and a calc case load's: the same results; both spellings in one object
// are one key given twice, named as given the second time.
TEST(LoadCommand, EitherSpellingOfAKey) {
  LoadSession s;
  const std::string stage = Example("load-planetary-stage.jsonl");
  ASSERT_EQ(s.Load(stage), 0) << s.err;
  const std::string iso = s.out;
  std::string data_set = stage;
  for (size_t at; (at = data_set.find("\"alpha_n\"")) != std::string::npos;) data_set.replace(at, 9, "\"alfa_n\"");
  ASSERT_EQ(s.Load(data_set), 0) << s.err;
  EXPECT_EQ(s.out, iso);

  std::string both = stage;
  both.replace(both.find("\"alpha_n\""), 0, "\"alfa_n\":20,");
  EXPECT_EQ(s.Load(both), 1);
  auto r = s.Results();
  EXPECT_EQ(r[0]["verdict"]["value"], "meshes.alpha_n");
  EXPECT_EQ(r[0]["verdict"]["message"], "Der Schlüssel \"alpha_n\" steht doppelt.");
  data_set.replace(data_set.find("\"alfa_n\":20"), 11, "\"alfa_n\":\"x\"");
  EXPECT_EQ(s.Load(data_set), 1);
  EXPECT_EQ(s.Results()[0]["verdict"]["message"], "Der Wert von \"alfa_n\" ist keine Zahl.");

  std::string calc = Example("load-helical-khbeta-given.jsonl");
  ASSERT_NE(calc.find("\"alfa_n\""), std::string::npos);
  ASSERT_EQ(s.Load(calc), 0) << s.err;
  const std::string data_set_out = s.out;
  calc.replace(calc.find("\"alfa_n\""), 8, "\"alpha_n\"");
  ASSERT_EQ(s.Load(calc), 0) << s.err;
  EXPECT_EQ(s.out, data_set_out);
}

// Every key of the whole result can be chosen with --fields and gives the
// same value; "warnings" the same list.
TEST(LoadCommand, FieldsSelectEveryKeyOfTheWholeResult) {
  LoadSession s;
  const std::string line = Example("load-helical-khbeta-given.jsonl");
  ASSERT_EQ(s.Load(line), 0) << s.err;
  const json whole = s.Results().at(0);
  ASSERT_FALSE(whole["warnings"].empty());
  for (const auto& [key, value] : whole.items()) {
    if (key == "case" || key == "ok") continue;
    ASSERT_EQ(s.Load(line, {"--fields", key}), 0) << key << s.err;
    const json one = s.Results().at(0);
    EXPECT_EQ(one.size(), 3u) << key;
    EXPECT_EQ(one[key], value) << key;
  }
}

// A key given twice is refused at every depth, named by its path; the
// last value never wins.
TEST(LoadCommand, RepeatedKeysAtEveryDepth) {
  const std::string good = Example("load-helical-method-c.jsonl");
  const std::string stage = Example("load-planetary-stage.jsonl");
  auto with = [](std::string line, const std::string& after, const std::string& text) {
    const size_t at = line.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return line.insert(at + after.size(), text);
  };
  const struct {
    std::string line;
    const char* path;
  } cases[] = {
      {with(good, "\"b\":50", ",\"b\":3000"), "mesh.b"},
      {with(good, "\"x\":[0.2,-0.2]", ",\"x\":[0,0]"), "mesh.x"},
      {with(good, "\"l\":200", ",\"l\":300"), "method_C.l"},
      {with(good, "\"method_C\":{", "\"s\":1,"), "method_C.s"},
      {with(good, "\"Q\":6", ",\"edition\":{\"Z_beta\":\"2006\",\"Z_beta\":\"1996\"}"), "edition.Z_beta"},
      {with(good, "\"material\":", "{\"name\":\"Eh\",\"name\":\"V\"},\"m\":"), "material.name"},
      {with(good, "\"material\":", "[\"Eh\",{\"nu\":0.3,\"nu\":0.2}],\"m\":"), "material.nu"},
      {with(stage, "\"role\":[\"sun\",\"planet\"]", ",\"T\":1,\"T\":2"), "meshes.T"},
      {with(stage, "\"mesh\":{", "\"b\":1,\"b\":2,"), "meshes.mesh.b"},
  };
  LoadSession s;
  for (const auto& c : cases) {
    EXPECT_EQ(s.Load(c.line), 1) << c.path << s.out;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["step"], "input");
    EXPECT_EQ(v["value"], c.path);
    const std::string key = std::string(c.path).substr(std::string(c.path).rfind('.') + 1);
    EXPECT_EQ(v["message"], "Der Schlüssel \"" + key + "\" steht doppelt.");
  }
  // An object of many keys, the repeat among the first or the last: found
  // either way; without one, the first unknown key is named.
  std::string many;
  for (int k = 0; k < 40; ++k) many += ",\"k" + std::to_string(k) + "\":1";
  for (const std::string& line :
       {"{\"mesh\":{\"k39\":1" + many + "}}", "{\"mesh\":{" + many.substr(1) + ",\"k39\":1}}"}) {
    EXPECT_EQ(s.Load(line + "\n"), 1);
    EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "mesh.k39") << line;
  }
  EXPECT_EQ(s.Load("{\"mesh\":{" + many.substr(1) + "}}\n"), 1);
  EXPECT_EQ(s.Results().at(0)["verdict"]["value"], "k0");
}

// A text cell that a spreadsheet would run as a formula is quoted with an
// apostrophe before it, in load's CSV and in calc's; a number, or a text
// that is wholly one, is written as it is.
TEST(LoadCommand, CsvTextCellsAreNeverFormulas) {
  LoadSession s;
  const struct {
    const char* key;
    const char* cell;
  } cases[] = {{"=1+1", "\"'=1+1\""}, {"+1+1", "\"'+1+1\""}, {"-1+1", "\"'-1+1\""}, {"@SUM(A1)", "\"'@SUM(A1)\""},
               {"=a,b", "\"'=a,b\""}, {"-60", "-60"},        {"a=1", "a=1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.Load(json{{c.key, 1}}.dump() + "\n", {"--csv", "--fields", "T"}), 1);
    const std::string row = s.out.substr(s.out.find('\n') + 1);
    EXPECT_EQ(row.substr(0, row.find(",,,,")), std::string("1,,0,input,") + c.cell) << c.key;
  }
  // calc's comment, a text field of the result.
  testing::MemoryCli calc;
  calc.inputs["-"] = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"way":3,"sum_x":0.5,)"
                     R"c("ProfName":["I","II"],"tolerance":["25 cd","26 h"],"Comment":"=HYPERLINK(\"x\")"})c"
                     "\n";
  ASSERT_EQ(calc.Run({"calc", "--csv", "--fields", "Comment,z"}), 0) << calc.err;
  EXPECT_EQ(calc.out.substr(calc.out.find('\n') + 1), "1,1,,,,,,,,\"'=HYPERLINK(\"\"x\"\")\",20,40\n");
}

// A Geo.Dat's format fault names the path given, worded as show words
// it; a path with a NUL is refused, not read up to it; a refused key is
// echoed cut and without its control bytes.
TEST(LoadCommand, PathsAndEchoesInRefusals) {
  LoadSession s;
  s.inputs["-"] = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"way":3,"sum_x":0.5,)"
                  R"("ProfName":["I","II"],"tolerance":["25 cd","26 h"]})"
                  "\n";
  ASSERT_EQ(s.Run({"calc", "--geo-dat", "G", "-"}), 0) << s.err;
  const std::string geo = s.fs.files.at("G");
  s.fs.files["teil/halb.dat"] = geo.substr(0, geo.size() / 2);
  EXPECT_EQ(s.Load(R"({"geo_dat":"teil/halb.dat","T":100,"n":1000})"
                   "\n"),
            1);
  json v = s.Results().at(0)["verdict"];
  EXPECT_EQ(v["step"], "geo_dat");
  const std::string message = v["message"];
  EXPECT_EQ(message.rfind("kalderox-cli: teil/halb.dat: unvollständig, ", 0), 0u) << message;
  EXPECT_EQ(message.find("Geo.Dat"), std::string::npos) << message;
  EXPECT_EQ(message.find("Fehler"), std::string::npos) << message;  // a format fault, no I/O error

  EXPECT_EQ(s.Load(R"({"geo_dat":"G\u0000.txt","T":100,"n":1000})"
                   "\n"),
            1);
  v = s.Results().at(0)["verdict"];
  EXPECT_EQ(v["step"], "input");
  EXPECT_EQ(v["value"], "geo_dat");
  EXPECT_EQ(v["message"], "Der Pfad von \"geo_dat\" enthält ein NUL-Zeichen.");

  const std::string long_key(300000, 'k');
  for (const std::string& key : {long_key, std::string("\x1b[31m")}) {
    EXPECT_EQ(s.Load(json{{key, 1}}.dump() + "\n", {"--csv", "--fields", "T"}), 1);
    EXPECT_LT(s.out.size(), 400u);
    EXPECT_EQ(s.out.find('\x1b'), std::string::npos);
  }
  EXPECT_NE(s.out.find("?[31m"), std::string::npos) << s.out;
}

TEST(LoadCommand, FieldsAndCsv) {
  LoadSession s;
  const std::string good = Example("load-helical-method-c.jsonl");
  ASSERT_EQ(s.Load(good, {"--fields", "S_H,K_V"}), 0);
  const auto r = s.Results();
  EXPECT_EQ(r[0].size(), 4u);  // case, ok and the two
  ASSERT_EQ(s.Load(good + good, {"--csv", "--fields", "S_H,K_V", "-j", "2"}), 0);
  EXPECT_EQ(s.out.substr(0, s.out.find('\n')), "case,mesh,ok,step,value,wheel,line,column,message,S_H1,S_H2,K_V");
  EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 3);
  // The notes as calc writes them: a list in JSON, one cell in CSV, with
  // --fields where "warnings" is named.
  const std::string short_of = Example("load-helical-khbeta-given.jsonl");
  ASSERT_EQ(s.Load(short_of, {"--fields", "warnings,S_H"}), 0);
  EXPECT_EQ(s.Results().at(0).size(), 4u);
  EXPECT_EQ(s.Results().at(0)["warnings"].size(), 1u);
  ASSERT_EQ(s.Load(short_of, {"--csv"}), 0);
  const size_t header_end = s.out.find('\n');
  EXPECT_TRUE(s.out.substr(0, header_end).ends_with(",T_F1,T_F2,warnings"));
  EXPECT_TRUE(s.out.ends_with(",S-H an Rad 2 = 0.686 < S-Hmin = 1.000 !\n")) << s.out.substr(header_end);
}

}  // namespace
}  // namespace kx
