#include "cli/load_command.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "platform/abnormal_end.h"
#include "support/memory_file_system.h"

namespace kx {
namespace {

using nlohmann::json;

struct LoadSession {
  std::map<std::string, std::string> inputs;
  testing::MemoryFileSystem fs;
  std::string out, err;

  struct Text : ByteSource {
    explicit Text(std::string t) : text(std::move(t)) {}
    size_t Read(char* buf, size_t n) override {
      n = std::min(n, text.size() - at);
      std::copy_n(text.data() + at, n, buf);
      at += n;
      return n;
    }
    std::string text;
    size_t at = 0;
  };

  int Load(const std::string& input, std::vector<std::string> args = {}) {
    inputs["-"] = input;
    out.clear(), err.clear();
    CliIo io;
    io.open = [this](const std::string& name) -> std::unique_ptr<ByteSource> {
      const auto it = inputs.find(name);
      if (it == inputs.end()) throw AbnormalEnd(EndKind::FileIo, 2, name);
      return std::make_unique<Text>(it->second);
    };
    io.out = [this](std::string_view s) { out += s; };
    io.err = [this](std::string_view s) { err += s; };
    io.fs = &fs;
    args.insert(args.begin(), {"kalderox-cli", "load"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunCli(int(argv.size()), argv.data(), io);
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

TEST(LoadCommand, TheDocumentedExamples) {
  LoadSession s;
  // A helical pair with KHbeta by method C.
  ASSERT_EQ(s.Load(Example("load-helical-method-c.jsonl")), 0) << s.out << s.err;
  auto r = s.Results();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["K_Hbeta_branch"], "linear");
  EXPECT_GT(r[0]["K_Hbeta"].get<double>(), 1.0);
  EXPECT_EQ(r[0]["root_method"], json::array({"rack", "rack"}));
  EXPECT_GT(r[0]["T_H"][0].get<double>(), 500);
  // A spur planetary stage: one line per mesh, Ft per planet, the stage's KV.
  ASSERT_EQ(s.Load(Example("load-planetary-stage.jsonl")), 0) << s.out << s.err;
  r = s.Results();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["mesh"], 1);
  EXPECT_EQ(r[1]["mesh"], 2);
  EXPECT_DOUBLE_EQ(r[0]["F_t"].get<double>(), 2000 * 150 / (40.0 * 3));
  EXPECT_DOUBLE_EQ(r[1]["F_t"].get<double>(), r[0]["F_t"].get<double>());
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
  std::string bad_grade = good;
  bad_grade.replace(bad_grade.find("\"Q\":6"), 5, "\"Q\":13");
  EXPECT_EQ(s.Load(bad_grade), 1);
  r = s.Results();
  EXPECT_EQ(r[0]["verdict"]["step"], "load");
  EXPECT_EQ(r[0]["verdict"]["value"], "Q");
  EXPECT_NE(r[0]["verdict"]["message"].get<std::string>().find("Verzahnungsqualität"), std::string::npos);
  EXPECT_EQ(s.Load(good + "{nope\n"), 2);
  EXPECT_EQ(s.Results().back()["verdict"]["step"], "json");
  EXPECT_NE(s.err.find("Zeile 2"), std::string::npos);
  // A Geo.Dat that is not there.
  EXPECT_EQ(s.Load("{\"geo_dat\":\"missing/Geo.Dat\",\"T\":1,\"n\":1}\n"), 1);
  EXPECT_EQ(s.Results()[0]["verdict"]["step"], "geo_dat");
  EXPECT_EQ(s.Load(good, {"--fields", "S_H,nope"}), 2);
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

TEST(LoadCommand, FieldsAndCsv) {
  LoadSession s;
  const std::string good = Example("load-helical-method-c.jsonl");
  ASSERT_EQ(s.Load(good, {"--fields", "S_H,K_V"}), 0);
  const auto r = s.Results();
  EXPECT_EQ(r[0].size(), 4u);  // case, ok and the two
  ASSERT_EQ(s.Load(good + good, {"--csv", "--fields", "S_H,K_V", "-j", "2"}), 0);
  EXPECT_EQ(s.out.substr(0, s.out.find('\n')), "case,mesh,ok,step,value,wheel,line,column,message,S_H1,S_H2,K_V");
  EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 3);
}

}  // namespace
}  // namespace kx
