#include "files/trag_dat.h"

#include <gtest/gtest.h>
#include <string>

#include "gear/numeric.h"
#include "support/memory_file_system.h"
#include "support/passes.h"

namespace kx {
namespace {

// Load data that differ from the defaults in every kind of value.
LoadInput Sample() {
  LoadInput in = DefaultLoadInput(-1);
  in.load.torque_wheel = 2;
  in.load.T.reset();
  in.load.P = 37.5;
  in.load.n = 1480.25;
  in.load.planets = 3;
  in.load.n_carrier = -212.5;
  in.load.fixed = FixedMember::kSun;
  in.load.z_third = 20;
  in.load.K_A = 1.25;
  in.load.K_gamma = 1.1;
  in.load.L_h = 12000;
  in.load.S_Hmin = 1.1;
  in.load.S_Fmin = 1.5;
  in.load.nu40 = 150;
  in.load.K_Hbeta = 1.0 / 3;  // a value that no short decimal holds
  in.load.w[1].role = WheelRole::kPlanet;
  in.load.w[2].role = WheelRole::kRing;
  in.material[2].clear();
  in.quality[1] = MaterialQuality::kME;
  in.load.w[2].material.group = MaterialGroup::kThroughHardened;
  in.load.w[2].material.sigma_Hlim = 720.5;
  in.load.w[2].material.nu = 0.29;
  in.load.w[1].Rz_H = 2.5;
  in.load.w[2].Q = 8;
  in.rim[2] = 260;
  in.z0[2] = 31;
  in.x0[2] = 0.125;
  in.rho_a0[2] = 0.2;
  ScuffingData& oil = in.load.scuffing.emplace();
  oil.theta_oil = 70;
  oil.oil = OilType::kPolyglycol;
  oil.optimal_tip_relief = true;
  oil.fzg_stage = 10;
  oil.w[2].C_a = 12.5;
  in.pair = "31 -97 2.5 0.3490658503988659 0.2 40 0.125 -0.1";
  return in;
}

void ExpectSame(const LoadInput& a, const LoadInput& b) { EXPECT_EQ(WriteLoadData(a), WriteLoadData(b)); }

// Written and read back: every value as it was, the given factor exactly,
// the empty ones still empty.
TEST(TragDat, ReadsBackWhatItWrote) {
  const LoadInput in = Sample();
  const std::string text = WriteLoadData(in);
  EXPECT_EQ(text.rfind("KALDEROX-TRAG 2\n", 0), 0u);
  EXPECT_NE(text.find("\nC_a_optimal=true\n"), std::string::npos);
  EXPECT_NE(text.find("\nP=37.5\n"), std::string::npos);
  EXPECT_NE(text.find("\nT=\n"), std::string::npos);
  EXPECT_NE(text.find("\nrole[2]=ring\n"), std::string::npos);
  EXPECT_NE(text.find("\nfixed=sun\nz_third=20\n"), std::string::npos);
  LoadInput back = DefaultLoadInput(1);
  ASSERT_TRUE(testing::Passes(ReadLoadData(text, back)));
  ExpectSame(back, in);
  EXPECT_EQ(*back.load.K_Hbeta, 1.0 / 3);
  EXPECT_FALSE(back.load.T);
  EXPECT_FALSE(back.load.K_V);
  ASSERT_TRUE(back.load.scuffing);
  EXPECT_EQ(back.load.scuffing->theta_oil, 70);
  EXPECT_EQ(back.load.scuffing->oil, OilType::kPolyglycol);
  EXPECT_FALSE(back.load.scuffing->w[1].C_a);
  EXPECT_EQ(back.load.fixed, FixedMember::kSun);
  EXPECT_EQ(back.load.z_third, 20);
  EXPECT_EQ(back.pair, in.pair);
}

// The pair line: every real exact, the last line of the file; a file
// without it names no pair, whatever the load data read over had.
TEST(TragDat, ThePairLineNamesThePairExactly) {
  GearSet g;
  g.z[1] = 19, g.z[2] = -57;
  g.mn = 2.5, g.alfa_n = 20 * kPi / 180, g.beta = 0, g.b = 1.0 / 3;
  g.x[1] = 0.1, g.x[2] = -0.25;
  const std::string line = PairLine(g);
  EXPECT_EQ(line, "19 -57 2.5 0.3490658503988659 0 0.3333333333333333 0.1 -0.25");
  LoadInput in = Sample();
  in.pair = line;
  const std::string text = WriteLoadData(in);
  EXPECT_EQ(text.substr(text.size() - line.size() - 6), "pair=" + line + "\n");
  LoadInput back = DefaultLoadInput(1);
  ASSERT_TRUE(testing::Passes(ReadLoadData(text, back)));
  EXPECT_EQ(back.pair, line);
  ASSERT_TRUE(testing::Passes(ReadLoadData("KALDEROX-TRAG 2\nn=2900\n", back)));
  EXPECT_EQ(back.pair, "");
}

// A file written before the stage kept its fixed member reads into the
// proposals with none fixed and no third member, every other value as
// written.
TEST(TragDat, AnOlderFileWithoutTheFixedMemberHasNone) {
  std::string text = WriteLoadData(Sample());
  const size_t at = text.find("fixed=sun\nz_third=20\n");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, std::string("fixed=sun\nz_third=20\n").size());
  LoadInput back = DefaultLoadInput(-1);
  ASSERT_TRUE(testing::Passes(ReadLoadData(text, back)));
  LoadInput expected = Sample();
  expected.load.fixed = FixedMember::kNone, expected.load.z_third = 0;
  ExpectSame(back, expected);
}

// A file of the first version, written before the scuffing check, loads
// with the check off, even over load data that had it on; one of the
// present version without an oil temperature asks for none either.
TEST(TragDat, OlderFilesAndFilesWithoutOilLeaveScuffingOff) {
  for (const char* text : {"KALDEROX-TRAG 1\nn=2900\n", "KALDEROX-TRAG 2\nn=2900\ntheta_oil=\nnu100=0\n"}) {
    SCOPED_TRACE(text);
    LoadInput in = Sample();
    ASSERT_TRUE(testing::Passes(ReadLoadData(text, in)));
    EXPECT_EQ(in.load.n, 2900);
    EXPECT_FALSE(in.load.scuffing && in.load.scuffing->theta_oil);
  }
}

// A file written by hand with a few lines keeps the other values; CR LF
// line ends and empty lines are taken.
TEST(TragDat, MissingLinesKeepTheirValues) {
  LoadInput in = DefaultLoadInput(1);
  ASSERT_TRUE(testing::Passes(ReadLoadData("KALDEROX-TRAG 1\r\n\r\nn=2900\r\nK_V=1.2\r\n", in)));
  LoadInput expected = DefaultLoadInput(1);
  expected.load.n = 2900;
  expected.load.K_V = 1.2;
  ExpectSame(in, expected);
}

// Every damage is refused with its reason, and the data are left alone.
TEST(TragDat, DamagedFilesAreRefusedWhole) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "leer"},
      {"KALDEROX-STATE 1\nn=1\n", "erste Zeile"},
      {"KALDEROX-TRAG 1\nn=2900\nfoo=1\n", "foo unbekannt"},
      {"KALDEROX-TRAG 2\npair=20\t40\n", "pair ungültig"},
      {"KALDEROX-TRAG 1\nn=2900\nn=2900\n", "n doppelt"},
      {"KALDEROX-TRAG 1\nn 2900\n", "Zeile 2"},
      {"KALDEROX-TRAG 1\nn=2900x\n", "n = \"2900x\""},
      {"KALDEROX-TRAG 1\nn=\n", "n = \"\""},
      {"KALDEROX-TRAG 1\nn=nan\n", "ungültig"},
      {"KALDEROX-TRAG 1\nn=1e999\n", "ungültig"},
      {"KALDEROX-TRAG 1\nplanets=1.5\n", "planets"},
      {"KALDEROX-TRAG 1\nrole[1]=moon\n", "role[1]"},
      {"KALDEROX-TRAG 1\nquality[2]=MX\n", "quality[2]"},
      {"KALDEROX-TRAG 1\nmaterial[1]=Unobtainium\n", "material[1]"},
      {"KALDEROX-TRAG 1\nmaterial[1]=E\x1b[2J\n", "material[1]"},
      // Outside the range of the load data table, which the message says.
      {"KALDEROX-TRAG 1\nplanets=0\n", "planets = \"0\" ungültig, erlaubt ist ganzzahlig 1 <= planets <= 100"},
      {"KALDEROX-TRAG 1\nplanets=101\n", "ganzzahlig 1 <= planets <= 100"},
      {"KALDEROX-TRAG 1\ntorque_wheel=3\n", "ganzzahlig 1 <= torque_wheel <= 2"},
      {"KALDEROX-TRAG 1\nQ[1]=13\n", "Q[1] = \"13\" ungültig, erlaubt ist ganzzahlig 0 <= Q <= 12"},
      {"KALDEROX-TRAG 1\nnu[2]=0.5\n", "0 <= nu < 0.5"},
      {"KALDEROX-TRAG 1\nz0[2]=3\n", "ganzzahlig 0 oder 5 <= z0 <= 500"},
      {"KALDEROX-TRAG 1\nS_Hmin=0\n", "0 < S_Hmin <= 1000000000"},
      {"KALDEROX-TRAG 1\nT=0\n", "0 < T <= 1000000000"},
      {"KALDEROX-TRAG 1\nn=1e300\n", "-1000000000 <= n <= 1000000000"},
      // A plain pair's torque is not shared by planets.
      {"KALDEROX-TRAG 1\nplanets=100\nrole[1]=plain\nrole[2]=plain\n",
       "planets = \"100\" ohne Rad der Rolle sun oder ring"},
      {"KALDEROX-TRAG 1\nplanets=3\nrole[1]=planet\nrole[2]=planet\n", "ohne Rad der Rolle sun oder ring"},
  };
  for (const auto& c : cases) {
    LoadInput in = Sample();
    const Checked read = ReadLoadData(c.text, in);
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.reason().find(c.reason), std::string::npos) << c.text << " -> " << read.reason();
    ExpectSame(in, Sample());
  }
}

// Through the file system: missing is no problem, damaged or unreadable is
// reported and the defaults stay; the save replaces the file whole.
TEST(TragDat, FileMissingDamagedOrUnreadable) {
  testing::MemoryFileSystem fs;
  LoadInput in = DefaultLoadInput(1);
  const OrReason<bool> missing = LoadLoadData(fs, in);
  ASSERT_TRUE(testing::Passes(missing));
  EXPECT_FALSE(*missing);

  fs.files[kLoadDataFile] = "KALDEROX-TRAG 1\nn=zwei\n";
  EXPECT_EQ(testing::ReasonOf(LoadLoadData(fs, in)), "Trag.Dat ist beschädigt (n = \"zwei\" ungültig)");
  ExpectSame(in, DefaultLoadInput(1));

  fs.files[kLoadDataFile] = std::string(kLoadDataMaxBytes + 1, 'x');
  EXPECT_EQ(testing::ReasonOf(LoadLoadData(fs, in)).rfind("Trag.Dat ist nicht lesbar (", 0), 0u);

  fs.unreadable.insert(kLoadDataFile);
  const std::string unreadable = testing::ReasonOf(LoadLoadData(fs, in));
  EXPECT_EQ(unreadable.rfind("Trag.Dat ist nicht lesbar (Fehler 13", 0), 0u) << unreadable;
  fs.unreadable.clear();

  SaveLoadData(fs, Sample());
  const OrReason<bool> stored = LoadLoadData(fs, in);
  ASSERT_TRUE(testing::Passes(stored));
  EXPECT_TRUE(*stored);
  ExpectSame(in, Sample());
}

// The ends of the ranges of the load data table and the values that stand
// for "none" pass.
TEST(TragDat, TheEndsOfTheRangesPass) {
  for (const char* line :
       {"planets=100\nrole[1]=sun", "Q[1]=0", "Q[2]=12", "z0[1]=0", "z0[2]=500", "nu[1]=0", "T=", "rim[1]=0"}) {
    LoadInput in = DefaultLoadInput(-1);
    EXPECT_TRUE(testing::Passes(ReadLoadData(std::string(kLoadDataHeader) + "\n" + line + "\n", in))) << line;
  }
}

}  // namespace
}  // namespace kx
