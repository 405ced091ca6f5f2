#include "flow/hand_over.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

#include "files/state_file.h"
#include "gear/plausibility.h"
#include "platform/abnormal_end.h"
#include "support/computed_pairs.h"
#include "support/memory_console.h"
#include "support/memory_io.h"
#include "support/passes.h"
#include "support/sample_pairs.h"

namespace kx {
namespace {

using namespace kx::testing;

struct HandOverTest : ::testing::Test, MemoryIo {};

// A set as the calculation leaves it, as a module gets it handed over.
GearSet ComputedHelicalPair() {
  std::string error;
  GearSet g = ComputedPair(
      {"helical 19/47", {.z1 = 19, .z2 = 47, .sum_x = 0.3, .beta = 12, .mn = 3, .b = 30}, Choices(3, 0, '1', '3')},
      error);
  EXPECT_EQ(error, "");
  return g;
}

TEST_F(HandOverTest, LeavesTheWaitMessageWritesTheStateAndStartsTheModule) {
  GearSet g;
  g.Mode = 2;
  g.z[1] = 20;
  g.z[2] = -45;
  g.Comment = "Planetenstufe";
  fs.files["Trag.Chn"] = "#!/bin/sh\n";
  EXPECT_THROW(HandOver(io, proc, g), Execd);
  EXPECT_EQ(con.screen().RowText(10), std::string(24, ' ') + "Einen Moment bitte...");
  ASSERT_EQ(proc.calls.size(), 1u);
  EXPECT_EQ(proc.calls[0].path, proc.cwd + "/Trag.Chn");
  Environment expect = {{"KALDEROX_STATE", proc.cwd + "/Kalderox.Zst"}, {"KALDEROX_PROGRAM", proc.self}};
  EXPECT_EQ(proc.calls[0].env, expect);
  GearSet back;
  ASSERT_TRUE(testing::Passes(ReadState(fs.files.at("Kalderox.Zst"), back)));
  EXPECT_EQ(back, g);
}

// The module started: Trag.Chn in the working directory whatever it is (a
// file that cannot be read, a link that leads nowhere), else the installed
// module beside the program; with neither, the report names Trag.Chn.
TEST_F(HandOverTest, StartsTheModuleHereOrBesideTheProgram) {
  const std::string chain = proc.cwd + "/Trag.Chn", installed = "/opt/kalderox/kalderox-trag";
  const struct {
    const char* what;
    bool chain_file, chain_unreadable, chain_missing, installed_missing;
    std::string started;  // empty: none, the report
    std::string report;
  } cases[] = {
      {"a module here", true, false, false, false, chain, ""},
      {"one that cannot be read", false, true, false, false, chain, ""},
      {"a link to nowhere", false, true, true, false, "",
       "Programmabbruch: Fehler bei der Übergabe 2 bei " + chain + " (Datei nicht gefunden)"},
      {"none here", false, false, true, false, installed, ""},
      {"none at all", false, false, true, true, "",
       "Programmabbruch: Fehler bei der Übergabe 2 bei " + chain + " (Datei nicht gefunden)"},
  };
  for (const auto& c : cases) {
    MemoryIo w;
    if (c.chain_file) w.fs.files["Trag.Chn"] = "#!/bin/sh\n";
    if (c.chain_unreadable) w.fs.unreadable.insert("Trag.Chn");
    if (c.chain_missing) w.proc.missing.insert(chain);
    if (c.installed_missing) w.proc.missing.insert(installed);
    GearSet g = ComputedHelicalPair();
    g.Mode = 2;
    try {
      HandOver(w.io, w.proc, g);
    } catch (const Execd& e) {
      EXPECT_EQ(e.path, c.started) << c.what;
      EXPECT_EQ(e.env[1].second, w.proc.self) << c.what;
    } catch (const AbnormalEnd& e) {
      EXPECT_EQ(c.started, "") << c.what << ": " << e.Report();
      EXPECT_EQ(e.Report(), c.report) << c.what;
    }
  }
}

TEST_F(HandOverTest, TakesTheReturnedStateOnlyWhenNamed) {
  GearSet returned = ComputedHelicalPair();
  returned.Mode = 3;
  returned.b = 42.5;
  fs.files["/tmp/s"] = WriteState(returned, "KALDEROX-TRAG 1\nT=250\n");
  GearSet g;
  std::string module_text = "none";
  TakeReturnedState(fs, "", g, &module_text);
  EXPECT_EQ(g, GearSet{});
  EXPECT_EQ(module_text, "none");
  TakeReturnedState(fs, "/tmp/s", g, &module_text);
  EXPECT_EQ(g, returned);
  EXPECT_EQ(module_text, "KALDEROX-TRAG 1\nT=250\n");
}

TEST_F(HandOverTest, ADamagedOrMissingStateEndsTheProgram) {
  fs.files["/tmp/s"] = "KALDEROX-STATE 1\nMode=3\n";
  GearSet g;
  try {
    TakeReturnedState(fs, "/tmp/s", g);
    FAIL();
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.kind(), EndKind::HandOver);
  }
  EXPECT_EQ(g, GearSet{});
  EXPECT_THROW(TakeReturnedState(fs, "/tmp/missing", g), AbnormalEnd);
}

// What a module hands back is judged before anything is shown or stored:
// a refused state ends the program with the report, and the set stays as
// it was.
TEST_F(HandOverTest, AnImplausibleStateEndsTheProgramWithTheSetUnchanged) {
  const GearSet good = [] {
    GearSet g = ComputedHelicalPair();
    g.Mode = 3;
    return g;
  }();
  struct Case {
    const char* what;
    void (*spoil)(GearSet&);
    const char* named;  // in the report
  } cases[] = {
      {"z = 0", [](GearSet& g) { g.z[1] = 0; }, "z[1] = 0"},
      {"kind 5", [](GearSet& g) { g.kind = 5; }, "kind = 5"},
      {"mn = 1e308", [](GearSet& g) { g.mn = 1e308; }, "mn = 1e+308"},
      {"comment of 81", [](GearSet& g) { g.Comment = std::string(81, 'x'); }, "Comment mit 81 Zeichen"},
      // Fine as handed back, but the overlap ratio of the return path,
      // b sin(beta) / (pi mn), would be 3.3e8.
      {"tiny module", [](GearSet& g) { g.mn = 1e-5, g.b = 9999; }, "nach der Neuberechnung eps_bet"},
      // Each value within its range, but not belonging to the others: the
      // tip circle a thousand times too large, the pressure angle negated,
      // a diameter off by a micrometre, a basic value changed without what
      // follows from it.
      {"da[1] x 1000", [](GearSet& g) { g.da[1] *= 1000; },
       "unstimmig, da[1] = 66289.05752 mm, aus d, mn, x und k folgen 66.28905752 mm"},
      {"alfa_n negated", [](GearSet& g) { g.alfa_n = -g.alfa_n; }, "unstimmig, alfa_n = -20° außerhalb 15 <= alfa_n"},
      {"df[2] + 1 µm", [](GearSet& g) { g.df[2] += 0.001; }, "unstimmig, df[2] = "},
      {"mn alone", [](GearSet& g) { g.mn = 3.5; }, "unstimmig, mt = "},
  };
  for (const Case& c : cases) {
    GearSet bad = good;
    c.spoil(bad);
    fs.files["/tmp/s"] = WriteState(bad);
    GearSet g = testing::ExternalSpurPair();
    try {
      TakeReturnedState(fs, "/tmp/s", g);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const AbnormalEnd& e) {
      EXPECT_EQ(e.kind(), EndKind::HandOver) << c.what;
      EXPECT_NE(e.Report().find(c.named), std::string::npos) << c.what << ": " << e.Report();
    }
    EXPECT_EQ(g, testing::ExternalSpurPair()) << c.what;
  }
  // A 50 MB comment is refused by the size of the file, before it is read.
  std::string huge = WriteState(good);
  huge.replace(huge.find("Comment=\"\"") + 9, 0, std::string(50'000'000, 'a'));
  fs.files["/tmp/s"] = std::move(huge);
  GearSet g;
  try {
    TakeReturnedState(fs, "/tmp/s", g);
    ADD_FAILURE() << "50 MB taken";
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.error(), EFBIG);
  }
  EXPECT_EQ(g, GearSet{});
}

// Every real of the state is judged: any one of them far out of range
// refuses the state. The plausibility check lists the quantities by hand;
// this walks the file's own list, so a variable added to the set but not
// to the check shows here.
TEST_F(HandOverTest, EveryRealOfTheStateIsJudged) {
  GearSet good = testing::HelicalPair();
  good.Mode = 2;
  ASSERT_EQ(ImplausibleValue(good), "");
  int judged = 0;
  for (int n = 0;; ++n) {
    GearSet bad = good;
    std::string spoilt;
    int i = 0;
    ForEachVariable(bad, [&](const char* name, auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, Real>) {
        if (i++ == n) v = 1e300, spoilt = name;
      } else if constexpr (std::is_same_v<T, PerWheel<Real>>) {
        if (i++ == n) v[2] = -1e300, spoilt = name;
      }
    });
    if (spoilt.empty()) break;
    EXPECT_NE(ImplausibleValue(bad), "") << spoilt;
    ++judged;
  }
  EXPECT_GT(judged, 60);
}

}  // namespace
}  // namespace kx
