#include "cli/calc_command.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "cli/input_records.h"
#include "cli/result_fields.h"
#include "files/geo_dat.h"
#include "gear/numeric.h"
#include "platform/abnormal_end.h"
#include "support/memory_cli.h"

namespace kx {
namespace {

using nlohmann::json;

// kalderox-cli in memory, with its cases and results as JSON.
struct CliSession : testing::MemoryCli {
  int Calc(const std::string& stdin_text, std::vector<std::string> args = {}) {
    inputs["-"] = stdin_text;
    args.insert(args.begin(), "calc");
    return Run(args);
  }
  std::vector<json> Results() const {
    std::vector<json> r;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) r.push_back(json::parse(l));
    return r;
  }
};

// The case of the interactive tests: z 20/40, b 20, mn 2, alfa_n 20, spur,
// sum_x 0.5, equal sliding, profiles I and II, balls proposed, 25 cd / 26 h.
std::string Case(const std::string& changes = "", const std::string& basic = "\"sum_x\":0.5") {
  json c = json::parse(R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"way":3,
                           "ProfName":["I","II"],"tolerance":["25 cd","26 h"]})");
  c.update(json::parse("{" + basic + "}"));
  if (!changes.empty()) c.update(json::parse("{" + changes + "}"));
  for (auto it = c.begin(); it != c.end();) it = it->is_null() ? c.erase(it) : std::next(it);
  return c.dump() + "\n";
}

// The values that the screens of the same sessions show, and the example
// values of the basic geometry and the test dimensions of the gear
// standards' worked pairs.
TEST(CliCalc, PairsOfTheInteractiveSessions) {
  struct Expect {
    const char* field;
    int wheel;  // 0 for a pair value
    double value, tolerance;
  };
  struct Row {
    std::string text;
    std::vector<Expect> expect;
  } rows[] = {
      {Case("\"dM\":[null,3.6]"),
       {{"x", 1, 0.36954, 5e-6},
        {"x", 2, 0.13046, 5e-6},
        {"a", 0, 60.947, 5e-4},
        {"dM", 1, 4.0, 0},
        {"dM", 2, 3.6, 0},
        {"alfa_wt", 0, 22.3167, 5e-5},
        {"k", 0, -0.02675, 5e-6},
        {"Asne", 1, 54, 0},
        {"Tsn", 2, 60, 0},
        {"Asne", 2, 0, 0}}},
      {Case("", "\"a\":61"), {{"sum_x", 0, 0.52977, 5e-6}, {"alfa_wt", 0, 22.4388, 5e-5}, {"k", 0, -0.02977, 5e-6}}},
      // A negative centre distance typed for an external pair is its magnitude.
      {Case("", "\"a\":-61"), {{"a", 0, 61, 0}}},
      // Internal pair: the ring carries the sign.
      {Case("\"kind\":\"I\",\"z\":[60,20]", "\"sum_x\":0"), {{"z", 1, 20, 0}, {"z", 2, -60, 0}, {"a", 0, -40, 1e-12}}},
      // z = 20, x = 0: the span over 3 teeth and the ball of 3.5 mm.
      {Case("\"way\":1,\"x\":0,\"z\":[20,20],\"dM\":[3.5,null]", "\"sum_x\":0"),
       {{"kmeas", 1, 3, 0},
        {"Wk", 1, 15.3209, 5e-5},
        {"bmin", 1, 2, 0},
        {"MdK", 1, 44.9293, 5e-5},
        {"MdR", 1, 44.9293, 5e-5}}},
  };
  for (const Row& r : rows) {
    CliSession s;
    ASSERT_EQ(s.Calc(r.text), 0) << s.out << s.err;
    const json res = s.Results().at(0);
    ASSERT_TRUE(res["ok"]) << res;
    for (const Expect& e : r.expect) {
      const double got = e.wheel ? res[e.field][e.wheel - 1].get<double>() : res[e.field].get<double>();
      EXPECT_NEAR(got, e.value, e.tolerance) << e.field << e.wheel << " of " << r.text;
    }
  }
}

// Each kind of verdict once: the step, the value to change, ErrStage and
// the message of the dialog.
TEST(CliCalc, VerdictsOfTheDialogs) {
  struct Row {
    std::string text;
    const char *step, *value;
    int err_stage, wheel;
    const char* message;
  } rows[] = {
      {Case("\"kind\":\"I\",\"z\":[50,50]", "\"sum_x\":0"), "BasicGeometry", "z", 1, 0,
       ">>> Zähnezahl z-2 unzulässig!"},
      {Case("\"z\":[13,40]"), "BasicGeometry", "z", 2, 0, ">>> praktische Grenzzähnezahl ist 14!"},
      {Case("\"kind\":\"I\",\"z\":[20,30]", "\"sum_x\":0"), "BasicGeometry", "z", 3, 0,
       ">>> praktische Grenzzähnezahl für Rad2 ist -40!"},
      {Case("", "\"sum_x\":1.6"), "BasicGeometry", "sum_x", 4, 0,
       ">>> Kombination alfa-n / beta / Σx bzw. a nicht zulässig!"},
      {Case("\"way\":1,\"x\":-0.6"), "ProfileShiftMenu", "x", 0, 1, ">>> x-1 bzw. x-2 nicht zulässig!"},
      {Case("\"dM\":[4.5,null]"), "ChooseMeasuringBalls", "dM", 0, 1,
       ">>> Meßkugel an Rad 1 mehr als 15 % vom berechneten Durchmesser 3.823 mm entfernt!"},
      {Case("\"mn\":0.3,\"tolerance\":[\"30 a\",\"26 h\"]"), "TolerancesAndTestDimensions", "tolerance", 0, 1,
       ">>> Prüfmaße an Rad 1 nicht berechenbar: x-1, Meßkugel oder Toleranz ändern!"},
  };
  for (const Row& r : rows) {
    CliSession s;
    EXPECT_EQ(s.Calc(r.text), 1) << r.text;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["step"], r.step) << r.text;
    EXPECT_EQ(v["value"], r.value) << r.text;
    EXPECT_EQ(v["ErrStage"], r.err_stage) << r.text;
    EXPECT_EQ(v.value("wheel", 0), r.wheel) << r.text;
    EXPECT_EQ(v["message"], r.message) << r.text;
  }
}

// No silent truncation and no default for a typo; bad JSON names its line
// and column (the third line of the input here).
TEST(CliCalc, StrictInput) {
  struct Row {
    std::string text;
    const char *step, *value, *message;
    int line = 0, column = 0;
  } rows[] = {
      {Case("\"b\":\"2,5\""), "input", "b", "b: keine Zahl: 2,5"},
      {Case("\"mn\":\"2.5\""), "", "", ""},  // a string that is wholly a number is one
      {R"({"kind":"A","z":[20,40],"b":4a0})", "input", "b", "b: keine Zahl: 4a0"},
      {Case("\"mm\":2"), "input", "mm", "unbekannter Schlüssel mm"},
      {Case("\"mn\":null"), "input", "mn", "Wert mn fehlt"},
      {Case("\"z\":[20.5,40]"), "input", "z", "z: keine ganze Zahl: 20.5"},
      {Case("\"z\":[20]"), "input", "z", "z: Liste von zwei Werten erwartet (Rad 1, Rad 2)"},
      {Case("\"a\":61"), "input", "a", "entweder a oder sum_x angeben, nicht beide"},
      {Case("\"b\":10000"), "input", "b", ">>> Wert nicht zulässig, erlaubt ist 0 < b < 10000!"},
      {Case("\"alfa_n\":1e40"), "input", "alfa_n", "alfa_n: keine Zahl: 1e+40"},
      {Case("\"tolerance\":[\"25 Cd\",\"26 h\"]"), "input", "tolerance",
       "tolerance: Reihe 21 bis 30 und Buchstaben a, ab, b, bc, c, cd, d, e, f, g oder h erwartet, z. B. \"25 cd\""},
      {Case("\"way\":4,\"x\":0.2"), "input", "x", "x gilt nur für die Aufteilungen 1 und 2"},
      {R"({"kind":"A", "z":[20,40] "b":1})", "json", "",
       "kein gültiges JSON (Komma, Doppelpunkt oder Klammer erwartet)", 3, 26},
      {R"({"kind":"A"} x)", "json", "", "Text nach dem Ende des Falls", 3, 14},
  };
  for (const Row& r : rows) {
    CliSession s;
    const int status = s.Calc("\n\n" + r.text + "\n");
    const json res = s.Results().at(0);
    EXPECT_EQ(res["case"], 1);
    if (!*r.step) {
      EXPECT_EQ(status, 0) << r.text << res;
      continue;
    }
    EXPECT_EQ(status, std::string(r.step) == "json" ? 2 : 1) << r.text;
    const json v = res["verdict"];
    EXPECT_EQ(v["step"], r.step) << r.text;
    EXPECT_EQ(v.value("value", ""), r.value) << r.text;
    EXPECT_EQ(v["message"], r.message) << r.text;
    EXPECT_EQ(v.value("line", 0), r.line) << r.text;
    EXPECT_EQ(v.value("column", 0), r.column) << r.text;
    if (r.line) {
      EXPECT_NE(s.err.find("Zeile " + std::to_string(r.line)), std::string::npos) << s.err;
    }
  }
}

// A case spread over lines is one JSON object; the cases after a bad one
// still run, in input order.
TEST(CliCalc, DocumentAndOrder) {
  CliSession s;
  EXPECT_EQ(s.Calc(json::parse(Case()).dump(2) + "\n" + json::parse(Case("\"z\":[13,40]")).dump(2)), 1);
  const auto r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0]["ok"]);
  EXPECT_EQ(r[1]["verdict"]["ErrStage"], 2);
  EXPECT_EQ(r[1]["case"], 2);

  s.inputs["a.jsonl"] = Case() + "{\n";
  s.inputs["b.jsonl"] = Case("\"z\":[13,40]");
  EXPECT_EQ(s.Run({"calc", "a.jsonl", "b.jsonl"}), 2);
  const auto t = s.Results();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1]["verdict"]["step"], "json");
  EXPECT_EQ(t[2]["verdict"]["step"], "BasicGeometry");
  EXPECT_EQ(s.Run({"calc", "missing.jsonl"}), 2);
  EXPECT_NE(s.err.find("missing.jsonl"), std::string::npos);
}

// A broken line of JSON Lines costs that one case, whatever is broken
// about it and wherever it stands; the others keep their numbers.
TEST(CliCalc, ABrokenLineCostsOnlyItsCase) {
  const std::string good = Case();
  for (const char* broken : {R"({"kind":"A", "z":[20,)", R"({"kind":"A"]})", R"({"kind":"A","Comment":"x)",
                             R"(kind: A)", R"({"kind":"A"} })"}) {
    for (const int at : {1, 100}) {
      std::string in;
      for (int n = 1; n <= 200; ++n) in += n == at ? std::string(broken) + "\n" : good;
      CliSession s;
      EXPECT_EQ(s.Calc(in), 2) << broken;
      const auto r = s.Results();
      ASSERT_EQ(r.size(), 200u) << broken;
      for (int n = 1; n <= 200; ++n) {
        EXPECT_EQ(r[n - 1]["case"], n);
        EXPECT_EQ(r[n - 1]["ok"], n != at) << broken << " case " << n;
      }
      EXPECT_EQ(r[at - 1]["verdict"]["line"], at) << broken;
      EXPECT_NE(s.err.find("kalderox-cli: 1 von 200 Fällen abgewiesen (1 ohne gültiges JSON)\n"), std::string::npos);
    }
  }
  // A case longer than 1 MiB is one refused case; a line without end
  // within a further 1 MiB ends the input.
  CliSession s;
  EXPECT_EQ(s.Calc("{\"Comment\":\"" + std::string(kMaxCaseBytes + 10, 'x') + "\"}\n" + good), 2);
  auto r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["verdict"]["message"], "Fall länger als 1048576 Bytes");
  EXPECT_TRUE(r[1]["ok"]);
  EXPECT_EQ(s.Calc(std::string(3 * kMaxCaseBytes, 'x') + "\n" + good), 2);
  EXPECT_EQ(s.Results().size(), 1u);
  EXPECT_NE(s.err.find("Standardeingabe, Zeile 1: kein Zeilenende innerhalb von 1048576 Bytes, Eingabe abgebrochen"),
            std::string::npos)
      << s.err;
  // No case at all is said as such.
  EXPECT_EQ(s.Calc(" \n\n"), 0);
  EXPECT_EQ(s.err, "kalderox-cli: keine Fälle\n");
}

// Messages echo a token cut to a few dozen characters, and the column of a
// bad byte is that byte's.
TEST(CliCalc, MessagesPointAtTheFault) {
  CliSession s;
  s.Calc(Case("\"b\":\"" + std::string(5000, '1') + "x\""));
  EXPECT_EQ(s.Results().at(0)["verdict"]["message"], "b: keine Zahl: " + std::string(40, '1') + "…");
  // A control byte is no part of a message.
  s.Calc(Case("\"b\":\"1\\u0001x\""));
  EXPECT_EQ(s.Results().at(0)["verdict"]["message"], "b: keine Zahl: 1?x");
  const std::string head = R"({"kind":"A","Comment":"ab)";
  for (const std::string& bad :
       {std::string("\xff"), std::string(1, '\0'), std::string("\x01"), std::string("\xc3\x28")}) {
    s.Calc(head + bad + "cd\"}\n");
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["column"], head.size() + 1) << v;
  }
}

// Angles as typed (15 degrees stays 15), zero without a sign, and the
// notes of the result pages, as the pages word them.
TEST(CliCalc, NumbersAndNotesAsTheScreensShowThem) {
  CliSession s;
  ASSERT_EQ(s.Calc(Case("\"beta\":15,\"z\":[14,40],\"way\":1,\"x\":1.2", "\"sum_x\":1.5"),
                   {"--fields", "beta,alfa_n,warnings"}),
            0);
  EXPECT_EQ(s.out,
            "{\"case\":1,\"ok\":true,\"beta\":15,\"alfa_n\":20,\"warnings\":["
            "{\"key\":\"eps_alf\",\"text\":\"eps-alf = 1.0543 < 1.1 !\"},"
            "{\"key\":\"san\",\"wheel\":1,\"text\":\"s-an an Rad 1 < 0.3 * m-n !\"},"
            "{\"key\":\"san_limit_low\",\"wheel\":1,"
            "\"text\":\"Zahndicke am Kopfkreis von Rad 1 beim Kleinstmaß der Zahndicke unter 0,3·mn\"}]}\n");
  ASSERT_EQ(
      s.Calc(Case("\"z\":[14,40],\"way\":1,\"x\":1.2", "\"sum_x\":1.5") + Case(), {"--csv", "--fields", "z,warnings"}),
      0);
  EXPECT_EQ(s.out,
            "case,ok,step,value,ErrStage,wheel,line,column,message,z1,z2,warnings\n"
            "1,1,,,,,,,,14,40,\"eps-alf = 1.0815 < 1.1 !; s-an an Rad 1 < 0.3 * m-n !; "
            "Zahndicke am Kopfkreis von Rad 1 beim Kleinstmaß der Zahndicke unter 0,3·mn\"\n"
            "2,1,,,,,,,,20,40,\n");
  // show: the file's radians hold about 11 digits, so 10 are written; a
  // stored -0 is 0.
  ASSERT_EQ(s.Calc(Case("\"way\":1,\"x\":0", "\"sum_x\":0"), {"--geo-dat", "G"}), 0);
  std::string& file = s.fs.files.at("G");
  const size_t x1 = file.find("\r\n0.0000000000E+00\r\n") + 2;
  file.insert(x1, "-");
  ASSERT_EQ(s.Run({"show", "G", "--fields", "x,alfa_n,beta"}), 0);
  EXPECT_EQ(s.out, "{\"case\":1,\"ok\":true,\"x\":[0,0],\"alfa_n\":20,\"beta\":0}\n");
}

// Standard output that cannot be written: a German message and the status
// each command documents for it (print 1, the others 2), never an abort,
// also while another error ends the run.
TEST(CliCommands, StandardOutputThatFails) {
  CliSession s;
  ASSERT_EQ(s.Calc(Case(), {"--geo-dat", "Geo.Dat"}), 0);
  s.inputs["good.json"] = Case();
  s.full = true;
  struct Row {
    std::vector<std::string> args;
    int status;
  } rows[] = {
      {{"calc", "good.json"}, 2},
      {{"calc", "good.json", "missing.json"}, 2},
      {{"show"}, 2},
      {{"--help"}, 2},
      {{"calc", "--help"}, 2},
      {{"help", "draw"}, 2},
      {{"--version"}, 2},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(s.Run(r.args), r.status) << r.args[0];
    EXPECT_EQ(s.err.substr(0, 14), "kalderox-cli: ") << s.err;
    if (r.args.size() < 3) {
      EXPECT_NE(s.err.find("Standardausgabe: kein Platz mehr auf dem Datenträger\n"), std::string::npos) << s.err;
    }
  }
}

// Every key of the whole result, the mesh checks' too, can be chosen with
// --fields and gives the same value; "warnings" the same list, the mesh
// checks' notes among them.
TEST(CliCalc, FieldsSelectEveryKeyOfTheWholeResult) {
  CliSession s;
  const std::string c = Case("\"z\":[14,40],\"way\":1,\"x\":1.2,\"Aa\":\"js7\"", "\"sum_x\":1.5");
  ASSERT_EQ(s.Calc(c), 0);
  const json whole = s.Results().at(0);
  ASSERT_TRUE(whole.contains("jn_min"));
  ASSERT_FALSE(whole["warnings"].empty());
  for (const auto& [key, value] : whole.items()) {
    if (key == "case" || key == "ok") continue;
    ASSERT_EQ(s.Calc(c, {"--fields", key}), 0) << key << s.err;
    const json one = s.Results().at(0);
    EXPECT_EQ(one.size(), 3u) << key;
    EXPECT_EQ(one[key], value) << key;
  }
  ASSERT_EQ(s.Calc(c, {"--csv", "--fields", "z,jn_min,dFf,warnings"}), 0);
  EXPECT_EQ(s.out.substr(0, s.out.find('\n')),
            "case,ok,step,value,ErrStage,wheel,line,column,message,z1,z2,jn_min,dFf1,dFf2,warnings");
  EXPECT_NE(s.out.find(",14,40,"), std::string::npos) << s.out;
}

TEST(CliCalc, CsvHeaderAndRow) {
  CliSession s;
  ASSERT_EQ(s.Calc(Case() + Case("\"z\":[13,40]"), {"--csv", "--fields", "z,a,ProfName"}), 1);
  EXPECT_EQ(s.out,
            "case,ok,step,value,ErrStage,wheel,line,column,message,z1,z2,a,ProfName1,ProfName2\n"
            "1,1,,,,,,,,20,40,60.94650974720521,I,II\n"
            "2,0,BasicGeometry,z,2,,,,>>> praktische Grenzzähnezahl ist 14!,,,,,\n");
  EXPECT_EQ(s.Calc(Case(), {"--fields", "z,bogus"}), 2);
  EXPECT_NE(s.err.find("bogus"), std::string::npos);
}

// The mesh checks after the data set's values; the centre distance
// allowances typed or as a DIN 3964 field (a = 60.9 mm: js7 is +-15 um).
TEST(CliCalc, MeshChecksAndCentreDistanceAllowances) {
  CliSession s;
  ASSERT_EQ(s.Calc(Case() + Case("\"Aa\":\"js7\"") + Case("\"Aae\":15,\"Aai\":-15")), 0);
  const auto r = s.Results();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1]["jt_max"], r[2]["jt_max"]);
  EXPECT_EQ(r[1]["jt_min"], r[2]["jt_min"]);
  EXPECT_GT(r[1]["jt_max"].get<double>(), r[0]["jt_max"].get<double>());
  EXPECT_LT(r[1]["jt_min"].get<double>(), r[0]["jt_min"].get<double>());
  EXPECT_NEAR(r[1]["a_jmax"].get<double>() - r[0]["a_jmax"].get<double>(), 0.015, 1e-12);
  EXPECT_TRUE(r[0]["jt_v"].is_null());  // no pre-cutting profile
  EXPECT_EQ(r[0]["dFf"].size(), 2u);
  EXPECT_TRUE(r[0]["warnings"].is_array());

  struct Row {
    std::string changes, value, message;
  } rows[] = {
      {"\"Aa\":\"h7\"", "Aa", "Aa: Achsabstandsfeld nach DIN 3964 js5 bis js11 erwartet, z. B. \"js7\""},
      {"\"Aae\":15", "Aai", "Aae und Aai nur zusammen angeben"},
      {"\"Aa\":\"js7\",\"Aai\":-15", "Aa", "entweder Aa oder Aae und Aai angeben, nicht beide"},
      {"\"Aae\":-15,\"Aai\":15", "Aai", "Aai darf nicht über Aae liegen"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(s.Calc(Case(row.changes)), 1) << row.changes;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["value"], row.value) << row.changes;
    EXPECT_EQ(v["message"], row.message) << row.changes;
  }

  // CSV: the mesh columns after the data set's, as many in every row.
  ASSERT_EQ(s.Calc(Case() + Case("\"z\":[13,40]"), {"--csv"}), 1);
  std::istringstream lines(s.out);
  std::string header, row1, row2;
  std::getline(lines, header), std::getline(lines, row1), std::getline(lines, row2);
  EXPECT_NE(header.find(",jt_max,jt_min,"), std::string::npos);
  EXPECT_EQ(header.substr(header.size() - 9), ",warnings");
  const auto commas = [](const std::string& t) { return std::count(t.begin(), t.end(), ','); };
  EXPECT_EQ(commas(row1), commas(header));
  EXPECT_EQ(commas(row2), commas(header));
}

// The ring's pinion-type cutter: its form circle from the generation, the
// pinion's untouched; the keys only on an internal pair, z0 and rho_a0
// together, within load's limits.
TEST(CliCalc, RingCutterKeys) {
  CliSession s;
  const std::string ring = "\"kind\":\"I\",\"z\":[20,60],\"ProfName\":[\"II\",\"II\"]";
  ASSERT_EQ(s.Calc(Case(ring, "\"sum_x\":0") + Case(ring + ",\"z0\":25,\"rho_a0\":0.25", "\"sum_x\":0") +
                   Case(ring + ",\"z0\":\"25\",\"x0\":0,\"rho_a0\":0.25", "\"sum_x\":0")),
            0)
      << s.err;
  const auto r = s.Results();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]["dFf"][0], r[1]["dFf"][0]);
  EXPECT_GT(r[1]["dFf"][1].get<double>(), r[0]["dFf"][1].get<double>());  // signed: a smaller ring form circle
  EXPECT_EQ(r[1]["dFf"], r[2]["dFf"]);
  EXPECT_EQ(r[0]["da"], r[1]["da"]);

  struct Row {
    std::string changes, value, message;
  } rows[] = {
      {"\"z0\":25,\"rho_a0\":0.25", "z0", "z0 gilt nur für das Hohlrad eines Innenradpaars"},
      {ring + ",\"z0\":25", "rho_a0", "Wert rho_a0 fehlt (Schneidrad des Hohlrads)"},
      {ring + ",\"x0\":0.1", "z0", "Wert z0 fehlt (Schneidrad des Hohlrads)"},
      {ring + ",\"z0\":4,\"rho_a0\":0.25", "z0", ""},
      {ring + ",\"z0\":25,\"rho_a0\":2.5", "rho_a0", ""},
      {ring + ",\"z0\":25.5,\"rho_a0\":0.2", "z0", "z0: keine ganze Zahl: 25.5"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(
        s.Calc(Case(row.changes, row.changes.find("kind") != std::string::npos ? "\"sum_x\":0" : "\"sum_x\":0.5")), 1)
        << row.changes;
    const json v = s.Results().at(0)["verdict"];
    EXPECT_EQ(v["value"], row.value) << row.changes;
    if (!row.message.empty()) {
      EXPECT_EQ(v["message"], row.message) << row.changes;
    }
  }
}

// The checks where a pair sits on their edge: a fit without play, a
// contact ratio that only the thinnest cut brings below 1, a tooth pointed
// below its tip circle, a path of contact running past the base tangent
// point of an undercut pinion.
TEST(CliCalc, MeshChecksOnTheirEdges) {
  auto warned = [](const json& r, const std::string& key, int wheel) {
    for (const json& w : r["warnings"])
      if (w["key"] == key && (wheel == 0 ? !w.contains("wheel") : w.value("wheel", 0) == wheel)) return true;
    return false;
  };
  CliSession s;
  // Allowance h on both wheels: no play at the nominal centre distance,
  // which the thickness limits' sums leave as noise of either sign.
  for (const char* pair : {R"("z":[20,40],"sum_x":0.5)", R"("z":[17,40],"sum_x":0.3)"}) {
    SCOPED_TRACE(pair);
    ASSERT_EQ(s.Calc(Case(pair + std::string(R"(,"tolerance":["25 h","26 h"])"))), 0);
    const json r = s.Results().at(0);
    for (const char* j : {"jt_min", "jn_min", "jr_min"}) EXPECT_EQ(r[j], 0) << j;
    EXPECT_TRUE(warned(r, "backlash_zero", 0));
    EXPECT_FALSE(warned(r, "backlash_negative", 0));
  }

  // z 9/30: 1.038 along the usable involutes of the nominal cut, 0.986 at
  // the smallest thickness, where the undercut grows.
  ASSERT_EQ(s.Calc(Case(R"("z":[9,30],"beta":30,"way":5,"ProfName":["II","II"],"tolerance":["28 a","26 h"])",
                        R"("sum_x":-0.06)")),
            0);
  json r = s.Results().at(0);
  EXPECT_GT(r["eps_alf_usable"].get<double>(), 1);
  EXPECT_LT(r["eps_alf_usable_min"].get<double>(), 1);
  EXPECT_TRUE(warned(r, "eps_alf_usable_below_1", 0));

  // x1 = 1.2 on z1 = 14: the flanks meet at 36.19 mm (largest thickness)
  // and 36.15 mm (smallest), below da1 = 36.24 mm; the active profile and
  // the contact ratio end there.
  ASSERT_EQ(s.Calc(Case(R"("z":[14,40],"way":1,"x":1.2,"ProfName":["I","I"])", R"("sum_x":1.2)")), 0);
  r = s.Results().at(0);
  EXPECT_NEAR(r["d_pointed_max"][0].get<double>(), 36.19, 0.005);
  EXPECT_NEAR(r["d_pointed_min"][0].get<double>(), 36.15, 0.005);
  EXPECT_TRUE(r["d_pointed_max"][1].is_null());
  EXPECT_EQ(r["dNa"][0], r["d_pointed_max"][0]);
  EXPECT_LT(r["eps_alf_usable"].get<double>(), r["eps_alf"].get<double>());
  EXPECT_TRUE(warned(r, "tooth_pointed", 1));
  EXPECT_FALSE(warned(r, "tooth_pointed", 2));
  EXPECT_NE(r["warnings"].dump().find("bei Größt- und Kleinstmaß"), std::string::npos);
  // Without an upper allowance (25 h) the tooth is pointed at its smallest
  // thickness only.
  ASSERT_EQ(
      s.Calc(Case(R"("z":[14,40],"way":1,"x":1.2,"ProfName":["I","I"],"tolerance":["25 h","26 h"])", R"("sum_x":1.2)")),
      0);
  r = s.Results().at(0);
  EXPECT_TRUE(r["d_pointed_max"][0].is_null());
  EXPECT_EQ(r["dNa"][0], r["da"][0]);
  EXPECT_NE(r["warnings"].dump().find("beim Kleinstmaß der Zahndicke"), std::string::npos);

  // The undercut pinion: wheel 2's tip circle reaches past the pinion's
  // base tangent point; the contact starts at the undercut junction dFf1.
  ASSERT_EQ(s.Calc(Case(R"("z":[14,40],"way":5,"ProfName":["II","II"])", R"("sum_x":0)")), 0);
  r = s.Results().at(0);
  EXPECT_EQ(r["dNf"][0], r["db"][0]);
  const double rho1 = std::sqrt(std::pow(r["dFf"][0].get<double>() / 2, 2) - std::pow(r["db"][0].get<double>() / 2, 2));
  const double rho2 = r["a"].get<double>() * std::sin(Rad(r["alfa_wt"].get<double>())) - rho1;
  const double u = 40.0 / 14;
  EXPECT_NEAR(r["zeta_root"][0].get<double>(), 1 - rho2 / (u * rho1), 1e-12);
  EXPECT_NEAR(r["zeta_tip"][1].get<double>(), 1 - u * rho1 / rho2, 1e-12);
}

// Each check at the limit of the centre distance that decides it: a pair
// that passes at the nominal distance and fails there, and without
// allowances the limit values are the nominal ones.
TEST(CliCalc, MeshChecksAtTheCentreDistanceLimits) {
  auto warned_at_limit = [](const json& r, const std::string& key, int wheel) {
    for (const json& w : r["warnings"])
      if (w["key"] == key && w.value("wheel", 0) == wheel &&
          w["text"].get<std::string>().find("Achsabstand des") != std::string::npos)
        return true;
    return false;
  };
  struct Row {
    const char* what;
    std::string changes, basic;
    const char *nominal, *limit;  // the value at the nominal distance and at the limit
    int wheel;                    // 0: a pair value
    const char* key;
    double bound;  // passes at or above it
  } rows[] = {
      // dNf1 35.910 mm at the nominal distance, 35.847 mm at 100 um less,
      // below the form circle of 35.899 mm.
      {"dNf at the least play", R"("z":[19,72],"way":1,"x":0.24,"ProfName":["I","II"],"Aae":100,"Aai":-100)",
       R"("sum_x":-0.54)", "dNf", "dNf_amin", 1, "active_below_form", 0},
      {"tip clearance at the least play", R"("Aae":400,"Aai":-400)", R"("sum_x":0.5)", "ca", "ca_min", 2,
       "tip_clearance_negative", 0},
      {"contact ratio at the most play", R"("z":[12,23],"alfa_n":25,"ProfName":["I","I"],"Aae":500,"Aai":-500)",
       R"("sum_x":1.18)", "eps_alf", "eps_alf_amax", 0, "eps_alf_below_1", 1},
  };
  CliSession s;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(s.Calc(Case(row.changes, row.basic)), 0);
    const json r = s.Results().at(0);
    auto value = [&](const char* key) { return row.wheel ? r[key][row.wheel - 1] : r[key]; };
    if (row.wheel == 1) {  // against the form circle of the largest thickness, below the nominal one's
      EXPECT_GE(value(row.nominal).get<double>(), r["dFf"][0].get<double>());
      EXPECT_LT(value(row.limit).get<double>(), r["dFf"][0].get<double>());
    } else {
      EXPECT_GE(value(row.nominal).get<double>(), row.bound);
      EXPECT_LT(value(row.limit).get<double>(), row.bound);
    }
    EXPECT_TRUE(warned_at_limit(r, row.key, row.wheel));
    // Without allowances the limits are the nominal distance.
    json c = json::parse(Case(row.changes, row.basic));
    c.erase("Aae"), c.erase("Aai");
    ASSERT_EQ(s.Calc(c.dump() + "\n"), 0);
    const json n = s.Results().at(0);
    for (const char* pair : {"dNf", "ca", "eps_alf"}) {
      const std::string limit = pair + std::string(pair[0] == 'e' ? "_amax" : pair[0] == 'c' ? "_min" : "_amin");
      EXPECT_EQ(n[limit], n[pair]) << limit;
    }
    EXPECT_EQ(n["eps_alf_usable_amax"], n["eps_alf_usable_min"]);
    EXPECT_FALSE(warned_at_limit(n, row.key, row.wheel));
  }

  // The contact ratio of the tip circles at the largest centre distance:
  // DIN 3960, (sqrt(ra1^2 - rb1^2) + sqrt(ra2^2 - rb2^2) - a' sin alfa'wt) / p_bt
  // with cos alfa'wt = (rb1 + rb2) / a'.
  ASSERT_EQ(s.Calc(Case(R"("z":[12,23],"alfa_n":25,"ProfName":["I","I"],"Aae":500,"Aai":-500)", R"("sum_x":1.18)")), 0);
  const json r = s.Results().at(0);
  auto half = [&](const char* key, int i) { return r[key][i].get<double>() / 2; };
  const double a = r["a_jmax"].get<double>(), cos_w = (half("db", 0) + half("db", 1)) / a;
  const double path = std::sqrt(std::pow(half("da", 0), 2) - std::pow(half("db", 0), 2)) +
                      std::sqrt(std::pow(half("da", 1), 2) - std::pow(half("db", 1), 2)) -
                      a * std::sqrt(1 - cos_w * cos_w);
  const double pbt = kPi * r["mt"].get<double>() * std::cos(Rad(r["alfa_t"].get<double>()));
  EXPECT_NEAR(r["eps_alf_amax"].get<double>(), path / pbt, 1e-12);
}

// A few thousand generated cases, in small batches: the same output on
// one thread and on seven.
TEST(CliCalc, ThreadsKeepTheOrder) {
  std::mt19937 rng(7);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::string in;
  for (int n = 0; n < 3000; ++n) {
    const int z1 = int(u(8, 60)), z2 = int(u(20, 200)), way = int(u(1, 6));
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  R"({"kind":"A","z":[%d,%d],"b":%.1f,"mn":%.2f,"alfa_n":%.1f,"beta":%.1f,"sum_x":%.3f,"way":%d,%s)"
                  R"("ProfName":["I","III"],"tolerance":["25 cd","27 f"]})",
                  z1, z2, u(5, 50), u(0.5, 8), u(15, 25), u(0, 40), u(-0.5, 1.5), way, way <= 2 ? R"("x":0.1,)" : "");
    in += buf;
    in += '\n';
  }
  CliSession one, seven;
  one.inputs["-"] = seven.inputs["-"] = in;
  const int status = one.Run({"calc", "-j", "1"});
  EXPECT_EQ(seven.Run({"calc", "-j", "7"}), status);
  EXPECT_EQ(one.out, seven.out);
  const auto r = one.Results();
  ASSERT_EQ(r.size(), 3000u);
  int ok = 0;
  for (const json& c : r) ok += c["ok"].get<bool>();
  EXPECT_GT(ok, 500);
}

// --geo-dat writes the file of the interactive save; show reads it back to
// the same values, to the digits the file keeps.
TEST(CliShow, ReadsBackWhatCalcStored) {
  CliSession s;
  ASSERT_EQ(s.Calc(Case("\"kind\":\"I\",\"z\":[60,21],\"beta\":12,\"Comment\":\"Stufe 2 ± Hohlrad\"", "\"sum_x\":-0.2"),
                   {"--geo-dat", "out/Geo.Dat"}),
            0);
  const json calc = s.Results().at(0);
  const std::string& file = s.fs.files.at("out/Geo.Dat");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), kGeoDatLines);
  EXPECT_NE(file.find("Stufe 2 \xF1 Hohlrad\r\n"), std::string::npos);  // code page 437
  ASSERT_EQ(s.Run({"show", "out/Geo.Dat"}), 0);
  const json shown = s.Results().at(0);
  ASSERT_EQ(shown.size(), calc.size());
  std::set<std::string> calc_keys = {"case", "ok"};
  for (const ResultField* f : ResultFields()) calc_keys.insert(std::string(f->name));
  for (auto it = calc.begin(); it != calc.end(); ++it) {
    const json& a = *it;
    const json& b = shown.at(it.key());
    // The mesh checks are derived from the stored values, differences of
    // radii among them: they agree to the digits Geo.Dat keeps.
    const bool stored = calc_keys.count(it.key()) != 0;
    auto same = [&](const json& x, const json& y) {
      if (x.is_number_float() || y.is_number_float())
        EXPECT_NEAR(x.get<double>(), y.get<double>(),
                    (stored ? 1e-9 : 1e-6) * std::max(1.0, std::fabs(x.get<double>())))
            << it.key();
      else
        EXPECT_EQ(x, y) << it.key();
    };
    if (it.key() == "warnings") {
      EXPECT_EQ(a, b);
    } else if (a.is_array()) {
      ASSERT_EQ(a.size(), b.size()) << it.key();
      for (size_t k = 0; k < a.size(); ++k) same(a[k], b[k]);
    } else {
      same(a, b);
    }
  }
  // Damaged: the loader's reason, under the name as given, status 2.
  size_t ten = 0;
  for (int n = 0; n < 10; ++n) ten = file.find('\n', ten) + 1;
  s.fs.files["short"] = file.substr(0, ten);
  EXPECT_EQ(s.Run({"show", "short"}), 2);
  EXPECT_EQ(s.err, "kalderox-cli: short: unvollständig, 10 von 91 Zeilen\n");
  EXPECT_EQ(s.Run({"show"}), 2);  // ./Geo.Dat missing
  EXPECT_EQ(s.err, "kalderox-cli: Geo.Dat: Datei nicht gefunden\n");
}

TEST(CliCommands, UsageHelpVersion) {
  CliSession s;
  EXPECT_EQ(s.Run({}), 2);
  EXPECT_NE(s.err.find("Befehl fehlt"), std::string::npos);
  // Each option's check gives its German message; the hint names the
  // command's help.
  struct Usage {
    std::vector<std::string> args;
    const char* message;
  } usage[] = {
      {{"calc", "--bogus"}, "unbekannte Option oder überzähliges Argument: --bogus"},
      {{"bogus"}, "unbekannter Befehl bogus (calc, show, print, draw, load oder serve)"},
      {{"help", "bogus"}, "help: unbekannter Befehl bogus (calc, show, print, draw, load oder serve)"},
      {{"calc", "-j", "0"}, "-j/--jobs: eine Zahl von 1 bis 1024 erwartet"},
      {{"calc", "-j", "2x"}, "-j/--jobs: eine Zahl von 1 bis 1024 erwartet"},
      {{"load", "-j", "0"}, "-j/--jobs: eine Zahl von 1 bis 1024 erwartet"},
      {{"load", "--fields", "S_H,bogus"}, "--fields: unbekanntes Feld \"bogus\""},
      {{"load", "--fields", ""}, "--fields: leer (Namen durch Kommas getrennt erwartet, z. B. sigma_H,S_H,S_F)"},
      {{"calc", "--fields"}, "Option --fields ohne Wert"},
      {{"calc", "--fields", ""}, "--fields: leer (Namen durch Kommas getrennt erwartet, z. B. z,a,Wk,MdK)"},
      {{"calc", "--fields", "z,a,z"}, "--fields: \"z\" doppelt"},
      {{"calc", "--fields", "jn_min,z,jn_min"}, "--fields: \"jn_min\" doppelt"},
      {{"load", "--fields", "S_H,S_H"}, "--fields: \"S_H\" doppelt"},
      {{"show", "--fields", "warnings,warnings"}, "--fields: \"warnings\" doppelt"},
      {{"show", "--fields", "z,bogus"}, "--fields: unbekanntes Feld \"bogus\""},
      {{"draw", "-o", "x.png"}, "-o/--output: Endung .svg, .pdf oder .dxf erwartet (x.png)"},
      {{"draw", "-o", "x.svg", "--tolerance", "2"}, "--tolerance: eine Zahl von 0.0001 bis 1 (mm) erwartet"},
      {{"draw", "-o", "x.svg", "--thickness", "dick"}, "--thickness: nominal, max, min oder pre-cut erwartet"},
      {{"draw", "-o", "x.svg", "--wheel", "3"}, "--wheel: eine Zahl von 1 bis 2 erwartet"},
  };
  for (const Usage& u : usage) {
    EXPECT_EQ(s.Run(u.args), 2);
    const std::string help = u.args[0] == "bogus" || u.args[0] == "help" ? "" : u.args[0] + " ";
    EXPECT_EQ(s.err, "kalderox-cli: " + std::string(u.message) + "\nHilfe: kalderox-cli " + help + "--help\n");
  }
  EXPECT_EQ(s.Run({"--version"}), 0);
  EXPECT_EQ(s.out, std::string(kCliVersion) + "\n");
  EXPECT_EQ(s.Run({"calc", "--help"}), 0);
  EXPECT_NE(s.out.find("Aufruf: kalderox-cli calc [OPTIONEN] [DATEI...]\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("Rückgabewert: 0 alle Fälle berechnet, 1"), std::string::npos);
  EXPECT_NE(s.out.find("--geo-dat"), std::string::npos);
  const std::string calc_help = s.out;
  EXPECT_EQ(s.Run({"help", "calc"}), 0);
  EXPECT_EQ(s.out, calc_help);
  EXPECT_EQ(s.Run({"load", "--help"}), 0);
  EXPECT_NE(s.out.find("Aufruf: kalderox-cli load [OPTIONEN] [DATEI...]\n"), std::string::npos) << s.out;
  EXPECT_EQ(s.Run({"help"}), 0);
  EXPECT_NE(s.out.find("Aufruf: kalderox-cli [OPTIONEN] BEFEHL\n"), std::string::npos) << s.out;
  // A table file in place of the built-in one: every figure 1 µm here (wheel
  // 2 has the letter h, which has no allowance).
  std::string ones;
  for (int n = 0; n < 220; ++n) ones += std::string("\x01\x00", 2);
  s.fs.files["ones.dat"] = ones;
  ASSERT_EQ(s.Calc(Case(), {"--tol-dat", "ones.dat", "--fields", "Asne,Tsn"}), 0);
  EXPECT_EQ(s.out, "{\"case\":1,\"ok\":true,\"Asne\":[1,0],\"Tsn\":[1,1]}\n");
  // It is checked as the interactive program checks Tol.Dat: a figure of 0
  // is no DIN 3967 figure, and the report names the record.
  s.fs.files["zero.dat"] = std::string(440, '\0');
  EXPECT_EQ(s.Calc(Case(), {"--tol-dat", "zero.dat"}), 2);
  EXPECT_NE(s.err.find("zero.dat: Satz 0 "), std::string::npos) << s.err;
  EXPECT_EQ(s.Calc(Case(), {"--tol-dat", "missing.dat"}), 2);
  EXPECT_NE(s.err.find("missing.dat"), std::string::npos);
  EXPECT_EQ(s.Calc(Case(), {"--geo-dat", "G"}), 0);
  EXPECT_EQ(s.Calc(Case() + Case(), {"--geo-dat", "G"}), 2);
  EXPECT_NE(s.err.find("genau einen Fall"), std::string::npos);
}

}  // namespace
}  // namespace kx
