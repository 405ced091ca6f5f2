#include "flow/program.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "files/geo_dat.h"
#include "files/state_file.h"
#include "gear/reference_profile.h"
#include "platform/abnormal_end.h"
#include "platform/cp437.h"
#include "support/memory_console.h"
#include "support/memory_io.h"
#include "support/passes.h"
#include "support/sample_pairs.h"
#include "support/tables.h"

namespace kx {
namespace {

using namespace kx::testing;

struct ProgramTest : ::testing::Test, MemoryIo {
  const std::string stored = GeoDatText(testing::ExternalSpurPair());
  ProgramTest() { fs.files["Geo.Dat"] = stored; }
};

// Choice "2" shows the figures of "Geo.Dat" as stored, the comment included.
TEST_F(ProgramTest, LoadShowsTheStoredFigures) {
  GearSet g;
  con.Type("2");
  EXPECT_THROW(RunProgram(io, proc, g), ScriptEnded);  // waiting on page 1
  for (size_t i = 0; i < testing::kExternalPage1.size(); ++i)
    EXPECT_EQ(con.screen().RowText(5 + int(i)), testing::kExternalPage1[i]) << "row " << 5 + i;
  EXPECT_EQ(g.Comment, Utf8ToCp437("Vorgelege für Prüfstand 3"));
  EXPECT_EQ(g.Mode, 2);
}

// The overlap ratios come from the file as they are, not recomputed from
// the face width: the helical sample's 1.2345 and 2.8468 are no result of
// its b and beta.
TEST_F(ProgramTest, LoadShowsTheStoredOverlapRatios) {
  fs.files["Geo.Dat"] = GeoDatText(testing::HelicalPair());
  GearSet g;
  con.Type(
      "2"
      "W");
  EXPECT_THROW(RunProgram(io, proc, g), ScriptEnded);  // waiting on page 2
  EXPECT_EQ(con.screen().RowText(14), "Sprungüberdeckung                      eps-bet            1.2345         -");
  EXPECT_EQ(con.screen().RowText(15), "Gesamtüberdeckung                      eps-gam            2.8468         -");
}

// Load, pages (with a Z back), printout, "N" at the load-capacity question:
// the next cycle starts at the start menu, and "Geo.Dat" was not written.
TEST_F(ProgramTest, LoadedCalculationIsNotSavedAgain) {
  GearSet g;
  con.Type(
      "2"
      "WZW"
      "WW"
      "J"
      "N"
      "n");
  EXPECT_THROW(RunProgram(io, proc, g), ScriptEnded);  // waiting in the start menu
  EXPECT_EQ(con.screen().RowText(14), "1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten");
  EXPECT_EQ(g.Mode, 0);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_NE(printer.jobs[0].find(Utf8ToCp437("\r\nVorgelege für Prüfstand 3\r\n")), std::string::npos);
  EXPECT_EQ(fs.replace_count, 0);
  EXPECT_EQ(fs.files.at("Geo.Dat"), stored);
  // The set still holds the calculation for the next cycle.
  EXPECT_EQ(GeoDatText(g), stored);
}

// A printout kept in Druck.prn for want of a spooler is said in row 12 of
// the load-capacity question, which takes its key as before; a printer
// that took it, or no printout, leaves the row empty.
TEST_F(ProgramTest, APrintoutKeptInTheFileIsSaidOnTheNextScreen) {
  const std::string said = "Ausdruck in Druck.prn gespeichert - lesbar mit kalderox-cli print Druck.prn";
  // After the pages: J and N to keep the comment, or N for no printout.
  for (const auto& [kept, print, row12] : {std::tuple{"Druck.prn", "JN", said}, std::tuple{"", "JN", std::string()},
                                           std::tuple{"Druck.prn", "N", std::string()}}) {
    MemoryIo run;
    run.fs.files["Geo.Dat"] = stored;
    run.printer.kept_in = kept;
    GearSet g;
    run.con.Type(std::string("2WWW") + print);
    EXPECT_THROW(RunProgram(run.io, run.proc, g), ScriptEnded);  // waiting at the question
    EXPECT_EQ(run.con.screen().RowText(10).rfind("Berechnung der Tragfähigkeit", 0), 0u);
    EXPECT_EQ(run.con.screen().RowText(12), row12) << kept << print;
  }
}

// "J" at the load-capacity question hands over with Mode 2: the wait
// message stands, "Geo.Dat" is as loaded, the state file holds the set.
TEST_F(ProgramTest, YesToLoadCapacityHandsOverWithMode2) {
  fs.files["Trag.Chn"] = "#!/bin/sh\n";
  GearSet g;
  con.Type(
      "2"
      "WWW"
      "n"
      "xj");
  EXPECT_THROW(RunProgram(io, proc, g), Execd);
  EXPECT_EQ(g.Mode, 2);
  EXPECT_EQ(con.screen().RowText(10), std::string(24, ' ') + "Einen Moment bitte...");
  ASSERT_EQ(proc.calls.size(), 1u);
  EXPECT_EQ(proc.calls[0].path, proc.cwd + "/Trag.Chn");
  EXPECT_EQ(fs.files.at("Geo.Dat"), stored);
  GearSet handed;
  ASSERT_TRUE(Passes(ReadState(fs.files.at("Kalderox.Zst"), handed)));
  EXPECT_EQ(handed, g);
  EXPECT_TRUE(printer.jobs.empty());
}

// Geo.Dat is written and read while the wait message stands.
TEST_F(ProgramTest, SavingAndLoadingShowTheWaitMessage) {
  struct WatchedFiles : MemoryFileSystem {
    explicit WatchedFiles(Console& c) : con(c) {}
    Console& con;
    std::vector<std::string> rows;  // row 10 at each access of Geo.Dat
    std::string ReadFile(const std::string& name, const ReadRule& rule) override {
      if (name == kGeoDatName) rows.push_back(con.screen().RowText(10));
      return MemoryFileSystem::ReadFile(name, rule);
    }
    void ReplaceFile(const std::string& name, std::string_view content) override {
      if (name == kGeoDatName) rows.push_back(con.screen().RowText(10));
      MemoryFileSystem::ReplaceFile(name, content);
    }
  } watched(con);
  watched.files = fs.files;
  Io watched_io{con, clock, printer, watched};
  const std::string wait = std::string(24, ' ') + "Einen Moment bitte...";

  GearSet g = testing::HelicalPair();
  g.Mode = 3;  // the return path saves
  con.Type(
      "WWW"
      "n");
  EXPECT_THROW(RunProgram(watched_io, proc, g), Execd);
  g = GearSet{};
  con.Type("2");  // the load
  EXPECT_THROW(RunProgram(watched_io, proc, g), ScriptEnded);
  EXPECT_EQ(watched.rows, (std::vector<std::string>{wait, wait}));
}

// Mode 3 at entry: no start menu, no data entry; the overlap ratios anew from
// the module's face width, the pages, the print question, the save, and the
// hand-over again with Mode 3 and the module's own lines.
TEST_F(ProgramTest, ReturnPathRecomputesShowsSavesAndHandsOverAgain) {
  GearSet g = testing::HelicalPair();
  g.Mode = 3;
  g.b = 2 * g.b;
  GearSet expect = g;
  ComputeOverlapRatios(expect);
  ASSERT_NE(expect.eps_bet, g.eps_bet);
  con.Type(
      "WWW"
      "n");
  const std::string module_text = "KALDEROX-TRAG 1\nT=250\n";
  EXPECT_THROW(RunProgram(io, proc, g, module_text), Execd);
  expect.InBuf = g.InBuf;  // dialog words of the print question and the save
  expect.Answer = g.Answer;
  EXPECT_EQ(g, expect);
  EXPECT_EQ(fs.files.at("Geo.Dat"), GeoDatText(expect));
  GearSet handed;
  std::string handed_text;
  ASSERT_TRUE(Passes(ReadState(fs.files.at("Kalderox.Zst"), handed, &handed_text)));
  EXPECT_EQ(handed.Mode, 3);
  EXPECT_EQ(handed, expect);
  EXPECT_EQ(handed_text, module_text);  // the module's load data, given back to it
  ASSERT_EQ(proc.calls.size(), 1u);
}

// Tol.Dat is looked for in the working directory, beside the program and in
// <its directory>/../share/kalderox, the first one found is taken (a damaged
// one included), and it is read when "1" is chosen: without a usable table
// the program ends before the first entry, so that nothing typed is lost,
// and "Geo.Dat" still holds the previous calculation.
TEST_F(ProgramTest, TheToleranceTableIsFoundOrTheNewCalculationEndsBeforeAnyEntry) {
  const std::string good = BuiltTolDat(), short_table = good.substr(0, 438);
  const std::string beside = "/opt/kalderox/Tol.Dat", shared = "/opt/kalderox/../share/kalderox/Tol.Dat";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;
    int error;  // 0: the calculation starts
  } cases[] = {
      {"working directory", {{"Tol.Dat", good}}, 0},
      {"beside the program", {{beside, good}}, 0},
      {"shared data of the installation", {{shared, good}}, 0},
      {"the working directory's wins", {{"Tol.Dat", good}, {beside, short_table}}, 0},
      {"a damaged one is not passed over", {{"Tol.Dat", short_table}, {shared, good}}, EIO},
      {"none", {}, ENOENT},
  };
  const std::string typed = "1a20\r40\r";
  for (const Case& c : cases) {
    fs.files.clear();
    fs.files["Geo.Dat"] = stored;
    for (const auto& [name, bytes] : c.tables) fs.files[name] = bytes;
    con = MemoryConsole();
    con.Type(typed);
    GearSet g;
    try {
      RunProgram(io, proc, g);
      ADD_FAILURE() << c.what << ": the program returned";
    } catch (const ScriptEnded&) {
      EXPECT_EQ(c.error, 0) << c.what;
      EXPECT_EQ(con.screen().RowText(4).rfind("Zähnezahl Rad 1", 0), 0u) << c.what;
    } catch (const AbnormalEnd& e) {
      EXPECT_EQ(e.kind(), EndKind::FileIo) << c.what;
      EXPECT_EQ(e.error(), c.error) << c.what;
      EXPECT_EQ(con.pending(), typed.size() - 1) << c.what << ": keys taken after the choice";
    }
    EXPECT_EQ(fs.replace_count, 0) << c.what;
    EXPECT_EQ(fs.files.at("Geo.Dat"), stored) << c.what;
  }
}

// A module that gives control back without Mode 3 meets the start menu.
TEST_F(ProgramTest, AnyOtherModeAtEntryIsAColdStart) {
  for (Int mode : {0, 1, 2}) {
    GearSet g = testing::ExternalSpurPair();
    g.Mode = mode;
    MemoryConsole fresh;
    Io other{fresh, clock, printer, fs};
    EXPECT_THROW(RunProgram(other, proc, g), ScriptEnded);
    EXPECT_EQ(fresh.screen().RowText(14), "1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten")
        << "Mode " << mode;
    EXPECT_TRUE(proc.calls.empty());
  }
}

}  // namespace
}  // namespace kx
