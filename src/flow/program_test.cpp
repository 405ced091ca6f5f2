#include "flow/program.h"

#include <gtest/gtest.h>

#include <string>

#include "files/geo_dat.h"
#include "platform/cp437.h"
#include "platform/memory_console.h"
#include "results/sample_pairs_test.h"

namespace kx {
namespace {

struct ProgramTest : ::testing::Test {
  MemoryConsole con;
  FakeClock clock;
  MemoryPrinter printer;
  MemoryFileSystem fs;
  Io io{con, clock, printer, fs};
  const std::string stored = GeoDatText(test::ExternalSpurPair());
  ProgramTest() { fs.files["Geo.Dat"] = stored; }
};

// Choice "2" shows the figures of "Geo.Dat" as stored, the comment included.
TEST_F(ProgramTest, LoadShowsTheStoredFigures) {
  GearSet g;
  con.Type("2");
  EXPECT_THROW(RunProgram(io, g), ScriptEnded);  // waiting on page 1
  for (size_t i = 0; i < test::kExternalPage1.size(); ++i)
    EXPECT_EQ(con.screen().RowText(5 + int(i)), test::kExternalPage1[i]) << "row " << 5 + i;
  EXPECT_EQ(g.Comment, Utf8ToCp437("Vorgelege für Prüfstand 3"));
  EXPECT_EQ(g.Mode, 2);
}

// Load, pages (with a Z back), printout, "N" at the load-capacity question:
// the next cycle starts at the start menu, and "Geo.Dat" was not written.
TEST_F(ProgramTest, LoadedCalculationIsNotSavedAgain) {
  GearSet g;
  con.Type("2" "WZW" "WW" "J" "N" "n");
  EXPECT_THROW(RunProgram(io, g), ScriptEnded);  // waiting in the start menu
  EXPECT_EQ(con.screen().RowText(14), "1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten");
  EXPECT_EQ(g.Mode, 0);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_NE(printer.jobs[0].find(Utf8ToCp437("\r\nVorgelege für Prüfstand 3\r\n")), std::string::npos);
  EXPECT_EQ(fs.replace_count, 0);
  EXPECT_EQ(fs.files.at("Geo.Dat"), stored);
}

// "J" at the load-capacity question leaves the cycle with Mode 2, for the
// hand-over.
TEST_F(ProgramTest, YesToLoadCapacityLeavesTheCycleForTheHandOver) {
  GearSet g;
  con.Type("2" "WWW" "n" "xj");
  RunProgram(io, g);
  EXPECT_EQ(g.Mode, 2);
  EXPECT_EQ(con.screen().RowText(10),
            "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?");
  EXPECT_EQ(fs.replace_count, 0);
  EXPECT_TRUE(printer.jobs.empty());
}

}  // namespace
}  // namespace kx
