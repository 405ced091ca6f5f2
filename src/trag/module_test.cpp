#include "trag/module.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

#include "files/state_file.h"
#include "files/trag_dat.h"
#include "loadcap/load_capacity.h"
#include "numbers/format.h"
#include "platform/abnormal_end.h"
#include "platform/cp437.h"
#include "results/report_text.h"
#include "support/computed_pairs.h"
#include "support/memory_io.h"
#include "support/module_run.h"
#include "support/passes.h"
#include "trag/load_form.h"
#include "trag/load_rows.h"

namespace kx {
namespace {

using namespace kx::testing;

const std::string kState = "/home/konstrukteur/getriebe/Kalderox.Zst";
const std::string kProgram = "/opt/kalderox/kalderox";

GearSet SpurPair() {
  std::string error;
  GearSet g = ComputedPair({"spur 20/40", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, Choices(3, 0, '1', '1')}, error);
  EXPECT_EQ(error, "");
  g.Mode = 2;
  return g;
}

// The keys of the forms with every proposal kept but the load: T = 250 Nm
// at 1450 1/min, KA = 1.25.
std::string FormKeys(bool table, bool internal = false) {
  std::string keys = "\r250\r\r1450\r1.25\r\rN";  // load, speed, KA, life
  keys += "\r\r\r\r\r\rN";                        // a single pair
  for (int i = 1; i <= 2; ++i) {
    if (table) keys += "\r";  // the material chosen before
    keys += "\r\r\r\r\r\r\r\rN";
  }
  if (internal) keys += "\r\r\rN";  // the ring's cutter
  keys += "\r\r\rN";                // lubricant, minimum safeties
  keys += "\r\r\r\r\r\r\rN";        // no scuffing check
  keys += "\r\r\r\r\rN";            // the K-factors as computed
  return keys;
}

bool HasTable() {
  size_t count = 0;
  MaterialTable(count);
  return count > 0;
}

LoadInput TypedInput() {
  LoadInput in = DefaultLoadInput(1);
  in.load.T = 250;
  in.load.n = 1450;
  in.load.K_A = 1.25;
  in.pair = PairLine(SpurPair());
  return in;
}

struct ModuleSession : MemoryIo {
  GearSet handed = SpurPair();
  ModuleSession() { fs.files[kState] = WriteState(handed); }
  // Runs until the script ends, the module ends or hands back.
  using End = ModuleEnd;
  End end = End::Script;
  void Run(const std::string& keys) {
    con.Type(keys);
    end = RunModuleScript(io, proc, kState, kProgram);
  }
  std::string Row(int r) const { return con.screen().RowText(r); }
};

LoadResult Expected(const GearSet& g, const LoadInput& in) {
  LoadResult r;
  EXPECT_TRUE(CalculateLoadCapacity(LoadMesh(g, in), in.load, r).ok());
  return r;
}

// The whole session: the forms, the pages with the layer's values for the
// same data, the printout in the report stream, the end. The load data are
// stored, the state and Geo.Dat are not touched.
TEST(LoadModule, SessionShowsAndPrintsTheLayersValues) {
  const LoadInput in = TypedInput();
  const LoadResult r = Expected(SpurPair(), in);
  const std::string form_keys = FormKeys(HasTable());
  {
    ModuleSession s;
    s.Run(form_keys + "WW");  // waiting on page 3: page 2 seen on the way
    EXPECT_EQ(s.Row(3), "ZAHNFUSSTRAGFÄHIGKEIT:" + std::string(28, ' ') + "RAD 1         RAD 2");
  }
  ModuleSession s;
  s.Run(form_keys + "W");  // waiting on page 2
  EXPECT_EQ(s.Row(1).substr(0, 32), "GETRIEBE-BERECHNUNGEN, KONTROLLE");
  EXPECT_EQ(s.Row(2), "z 20/40  m-n 2.000  alfa-n 20.00  beta 0.00  x " + FmtFixed(s.handed.x[1], 0, 3) + "/" +
                          FmtFixed(s.handed.x[2], 0, 3) + "  b 20.00  a " + FmtFixed(s.handed.a, 0, 3));
  EXPECT_EQ(s.Row(3), "GRÜBCHENTRAGFÄHIGKEIT:" + std::string(28, ' ') + "RAD 1         RAD 2");
  const std::string sh =
      "Sicherheit gegen Grübchenbildung       S-H" + FmtFixed(r.w[1].S_H, 14, 3) + FmtFixed(r.w[2].S_H, 14, 3) + "   -";
  const std::string sigma_h = "Flankenpressung                        sigma-H" + FmtFixed(r.w[1].sigma_H, 10, 1) +
                              FmtFixed(r.w[2].sigma_H, 14, 1) + "   N/mm²";
  bool seen_sh = false, seen_sigma = false;
  for (int row = 5; row <= 24; ++row) {
    seen_sh |= s.Row(row) == sh;
    seen_sigma |= s.Row(row) == sigma_h;
  }
  EXPECT_TRUE(seen_sh) << sh;
  EXPECT_TRUE(seen_sigma) << sigma_h;
  EXPECT_EQ(s.Row(25), std::string(29, ' ') + " Z=Zurück/W=Weiter");

  // On to the end: the last page, the printout, "3" in the way-back menu.
  ModuleSession all;
  all.clock.now = {5, 3, 1986, 9, 5};
  all.Run(form_keys + "WWWW" + "J" + "3");
  ASSERT_EQ(all.end, ModuleSession::End::Ended);
  ASSERT_EQ(all.printer.jobs.size(), 1u);
  const std::string& job = all.printer.jobs[0];
  EXPECT_EQ(job.rfind("\x1b@\x0eGETRIEBE-BERECHNUNGEN", 0), 0u);
  EXPECT_NE(job.find("\r\nDatum: 5.3.1986   Uhrzeit: 9:5\r"), std::string::npos);
  EXPECT_NE(job.find("\r\n" + Utf8ToCp437(sh) + "\r\n"), std::string::npos);
  const std::string capacity = "Übertragbares Drehmoment der Paarung   T-max" +
                               FmtFixed(std::min({*r.w[1].T_H, *r.w[1].T_F, *r.w[2].T_H, *r.w[2].T_F}), 20, 2) +
                               "         Nm";
  EXPECT_NE(job.find("\r\n" + Utf8ToCp437(capacity) + "\r\n"), std::string::npos) << capacity;
  EXPECT_EQ(job.back(), '\f');
  // The text form that kalderox-cli print makes of it.
  EXPECT_NE(ReportText(job).find("\n" + sh + "\n"), std::string::npos);

  EXPECT_EQ(all.fs.files.at(kLoadDataFile), WriteLoadData(in));
  EXPECT_EQ(all.fs.files.at(kState), WriteState(all.handed));
  EXPECT_EQ(all.fs.files.count("Geo.Dat"), 0u);
  EXPECT_EQ(all.fs.replace_count, 1);
}

// The scuffing form filled: oil at 80 °C, its viscosity at 100 °C, an FZG
// stage for the permissible integral temperature. A fifth page shows the
// layer's values, the printout has them with the inputs, Trag.Dat keeps
// them; the sessions that leave the form empty keep four pages.
TEST(LoadModule, ScuffingFormFilledShowsAndPrintsTheScuffingPage) {
  LoadInput in = TypedInput();
  ScuffingData& oil = in.load.scuffing.emplace();
  oil.theta_oil = 80;
  oil.nu100 = 18.5;
  oil.fzg_stage = 9;
  const LoadResult r = Expected(SpurPair(), in);
  ASSERT_TRUE(r.scuffing);
  std::string keys = FormKeys(HasTable());
  const std::string empty_form = "\r\r\r\r\r\r\rN";
  keys.replace(keys.rfind(empty_form), empty_form.size(), "80\r18.5\r9\r\r\r\r\rN");
  const std::string s_ints = "S-intS" + FmtFixed(r.scuffing->S_intS, 19, 3) + std::string(9, ' ') + "-";
  const std::string theta_int = "theta-int" + FmtFixed(r.scuffing->theta_int, 16, 1) + std::string(9, ' ') + "°C";

  ModuleSession s;
  s.Run(keys + "WWWW");  // waiting on page 5
  EXPECT_EQ(s.Row(3), "FRESSTRAGFÄHIGKEIT:" + std::string(31, ' ') + "RAD 1         RAD 2");
  bool seen_s = false, seen_theta = false;
  for (int row = 5; row <= 24; ++row) {
    seen_s |= s.Row(row).find(s_ints) == 39;
    seen_theta |= s.Row(row).find(theta_int) == 39;
  }
  EXPECT_TRUE(seen_s) << s_ints;
  EXPECT_TRUE(seen_theta) << theta_int;

  ModuleSession all;
  all.Run(keys + "WWWWW" + "J" + "3");
  ASSERT_EQ(all.end, ModuleSession::End::Ended);
  ASSERT_EQ(all.printer.jobs.size(), 1u);
  const std::string& job = all.printer.jobs[0];
  EXPECT_NE(job.find(Utf8ToCp437("FRESSTRAGFÄHIGKEIT:")), std::string::npos);
  EXPECT_NE(job.find(Utf8ToCp437(s_ints) + "\r\n"), std::string::npos);
  EXPECT_NE(job.find(Utf8ToCp437("Öltemperatur")), std::string::npos);
  EXPECT_NE(all.fs.files.at(kLoadDataFile).find("\ntheta_oil=80\n"), std::string::npos);

  // Left empty: no fifth page, W on page 4 leaves the pages.
  ModuleSession none;
  none.Run(FormKeys(HasTable()) + "WWWW" + "N" + "3");
  EXPECT_EQ(none.end, ModuleSession::End::Ended);
  EXPECT_EQ(none.printer.jobs.size(), 0u);
}

// A printout kept in Druck.prn for want of a spooler is said in row 20 of
// the way-back menu; no printout, no line.
TEST(LoadModule, APrintoutKeptInTheFileIsSaidInTheWayBackMenu) {
  const std::string keys = FormKeys(HasTable()) + "WWWW";
  for (const char* print : {"J", "N"}) {
    ModuleSession s;
    s.printer.kept_in = "Druck.prn";
    s.Run(keys + print);
    EXPECT_EQ(s.Row(10).rfind("1) Neue Lastdaten", 0), 0u);
    EXPECT_EQ(s.Row(20),
              *print == 'J' ? "Ausdruck in Druck.prn gespeichert - lesbar mit kalderox-cli print Druck.prn" : "");
  }
}

// "2" in the way-back menu: the new face width is handed back with Mode 3
// and nothing else changed, kalderox started with the state named; when it
// hands over again, the module computes with the stored load data at once.
TEST(LoadModule, NewFaceWidthGoesBackAndTheStoredDataAreUsed) {
  ModuleSession s;
  s.Run(FormKeys(HasTable()) + "WWWW" + "N" + "2" + "30\rN");
  ASSERT_EQ(s.end, ModuleSession::End::HandedBack);
  ASSERT_EQ(s.proc.calls.size(), 1u);
  EXPECT_EQ(s.proc.calls[0].path, kProgram);
  const Environment env = {{"KALDEROX_STATE", kState}, {"KALDEROX_PROGRAM", kProgram}};
  EXPECT_EQ(s.proc.calls[0].env, env);
  GearSet back = s.handed;
  back.b = 30;
  back.Mode = 3;
  EXPECT_EQ(s.fs.files.at(kState), WriteState(back, WriteLoadData(TypedInput())));
  EXPECT_EQ(s.fs.files.at(kLoadDataFile), WriteLoadData(TypedInput()));

  // kalderox's return path has shown the geometry and hands over again,
  // with the module's lines as they were; Trag.Dat meanwhile holds other
  // load data (another session's, or an older one that could not be
  // replaced): the handed ones count. A state without them takes Trag.Dat.
  LoadInput other = TypedInput();
  other.load.T = 999;
  const struct {
    std::string state;
    LoadInput used;
  } cases[] = {{s.fs.files.at(kState), TypedInput()}, {WriteState(back), other}};
  for (const auto& c : cases) {
    ModuleSession again;
    again.fs.files[kLoadDataFile] = WriteLoadData(other);
    again.fs.files[kState] = c.state;
    again.Run("");  // no key: the module waits on its first page
    const LoadResult r = Expected(back, c.used);
    EXPECT_EQ(again.Row(3), "BELASTUNG UND FAKTOREN:" + std::string(27, ' ') + "RAD 1         RAD 2");
    EXPECT_NE(again.Row(2).find("  b 30.00  "), std::string::npos) << again.Row(2);
    bool seen = false;
    for (int row = 5; row <= 24; ++row)
      seen |= again.Row(row) == "Dynamikfaktor                          K-V" + FmtFixed(r.K_V, 22, 4) + "         -";
    EXPECT_TRUE(seen) << c.used.load.T.value_or(0);
  }
  // Handed-back load data that do not read are named, and the forms asked.
  ModuleSession spoilt;
  spoilt.fs.files[kState] = WriteState(back, "KALDEROX-TRAG 1\nn=schnell\n");
  spoilt.Run("");
  EXPECT_EQ(spoilt.Row(10), "Die übergebenen Lastdaten werden nicht verwendet:");
  EXPECT_EQ(spoilt.Row(12), kState + ": n = \"schnell\" ungültig");
  spoilt.Run("W");
  EXPECT_EQ(spoilt.Row(3).rfind("LASTDATEN: Belastung, Drehzahl und Lebensdauer ", 0), 0u) << spoilt.Row(3);
}

// Trag.Dat that cannot be replaced: the pages come first, the failure is
// told after them, the printout and the way back are still offered, and
// the typed load data go back with the state, so that the module started
// again computes with them, not with the older file.
TEST(LoadModule, AFailedSaveKeepsThePagesAndTheLoadData) {
  LoadInput older = TypedInput();
  older.load.T = 999;
  const std::string older_text = WriteLoadData(older);
  const std::string keys = FormKeys(HasTable());
  {
    ModuleSession s;
    s.fs.files[kLoadDataFile] = older_text;
    s.fs.replace_fails[kLoadDataFile] = EACCES;
    s.Run(keys + "WWWW");
    EXPECT_EQ(s.Row(10), "Die Lastdaten sind nicht gespeichert:");
    EXPECT_EQ(s.Row(12), "Trag.Dat ist nicht schreibbar (Fehler 13, Zugriff verweigert)");
    EXPECT_EQ(s.Row(14), "Sie gelten für diese Sitzung weiter, auch nach einer neuen Zahnbreite.");
  }
  ModuleSession s;
  s.fs.files[kLoadDataFile] = older_text;
  s.fs.replace_fails[kLoadDataFile] = EISDIR;
  s.Run(keys + "WWWW" + "W" + "J" + "2" + "30\rN");
  ASSERT_EQ(s.end, ModuleSession::End::HandedBack);
  EXPECT_EQ(s.printer.jobs.size(), 1u);
  EXPECT_EQ(s.fs.files.at(kLoadDataFile), older_text);
  GearSet back = s.handed;
  back.b = 30;
  back.Mode = 3;
  EXPECT_EQ(s.fs.files.at(kState), WriteState(back, WriteLoadData(TypedInput())));
}

// The stage form sets the roles: planets on an external pair make the
// other wheel the sun, on an internal pair the ring; the planet of an
// internal pair is its wheel 1 (a 2 typed is asked again).
TEST(LoadModule, StageFormSetsTheRoles) {
  std::string error;
  GearSet internal = ComputedPair(
      {"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = -60, .sum_x = -0.2}, Choices(3, 0, '1', '2')}, error);
  ASSERT_EQ(error, "");
  internal.Mode = 2;
  const struct {
    GearSet pair;
    const char* stage_keys;
    WheelRole role1, role2;
  } cases[] = {
      {SpurPair(), "3\r2\r-150\r1.15\r\r\rN", WheelRole::kSun, WheelRole::kPlanet},
      {internal, "3\r2\r1\r-150\r1.15\r\r\rN", WheelRole::kPlanet, WheelRole::kRing},
  };
  for (const auto& c : cases) {
    ModuleSession s;
    s.handed = c.pair;
    s.fs.files[kState] = WriteState(c.pair);
    std::string keys = FormKeys(HasTable(), c.pair.kind < 0);
    keys.replace(keys.find("\r\r\r\r\r\rN"), 7, c.stage_keys);
    s.Run(keys + "WWWW" + "N" + "3");
    ASSERT_EQ(s.end, ModuleSession::End::Ended) << s.Row(3) << "\n" << s.Row(10) << "\n" << s.Row(12);
    LoadInput stored = DefaultLoadInput(c.pair.kind);
    ASSERT_TRUE(testing::Passes(ReadLoadData(s.fs.files.at(kLoadDataFile), stored)));
    EXPECT_EQ(stored.load.planets, 3);
    EXPECT_EQ(stored.load.n_carrier, -150);
    EXPECT_EQ(stored.load.w[1].role, c.role1);
    EXPECT_EQ(stored.load.w[2].role, c.role2);
  }
}

// A stage whose ring stands still: the sun-planet pair 20/40 with the
// ring's -(20 + 2 40) = -100 teeth proposed gives, with the sun at 1200
// 1/min, the carrier 1200 20 / 120 = 200 1/min; the pages and printed
// results are those of the same stage with that carrier speed typed, and
// not those of a carrier standing still. The load data keep the member.
TEST(LoadModule, AFixedRingGivesTheResultsOfItsCarrierSpeed) {
  const auto printed_results = [](const char* stage_keys, LoadInput* stored = nullptr) {
    std::string keys = FormKeys(HasTable());
    keys.replace(keys.find("1450"), 4, "1200");
    keys.replace(keys.find("\r\r\r\r\r\rN"), 7, stage_keys);
    ModuleSession s;
    s.Run(keys + "WWWW" + "J" + "3");
    EXPECT_EQ(s.end, ModuleSession::End::Ended) << stage_keys;
    if (s.printer.jobs.size() != 1) return std::string("no printout");
    if (stored) {
      EXPECT_TRUE(testing::Passes(ReadLoadData(s.fs.files.at(kLoadDataFile), *stored)));
    }
    // The results from the first page on; the inputs before them differ.
    const std::string& job = s.printer.jobs[0];
    const size_t first = job.find(Utf8ToCp437(LoadPageTitle(1)));
    return first == std::string::npos ? std::string("no pages") : job.substr(first);
  };
  LoadInput stored = DefaultLoadInput(1);
  const std::string fixed = printed_results("3\r2\r\r\r3\r\rN", &stored);
  EXPECT_EQ(stored.load.fixed, FixedMember::kRing);
  EXPECT_EQ(stored.load.z_third, -100);
  EXPECT_EQ(stored.load.n_carrier, 0);
  EXPECT_EQ(fixed, printed_results("3\r2\r200\r\r\r\rN"));
  EXPECT_NE(fixed, printed_results("3\r2\r\r\r\r\rN"));
  // A ring of 130 teeth typed instead: 1200 20 / 150 = 160 1/min.
  const std::string other_ring = printed_results("3\r2\r\r\r3\r-130\rN", &stored);
  EXPECT_EQ(stored.load.z_third, -130);
  EXPECT_EQ(other_ring, printed_results("3\r2\r160\r\r\r\rN"));
  EXPECT_NE(other_ring, fixed);
}

// A K-factor typed is used as given and marked, on the page with the line
// that says what the mark means and on the printout, which names it among
// the inputs; 0 computes it again. The factor derived from it follows.
TEST(LoadModule, KFactorTypedIsGivenAndZeroComputesItAgain) {
  std::string keys = FormKeys(HasTable());
  keys.replace(keys.rfind("\r\r\r\r\rN"), 6,
               "\r1.5\r\r\r\rJ"
               "\r0\r\r\r\rJ"
               "\r1.5\r\r\r\rN");
  ModuleSession s;
  s.Run(keys);  // waiting on page 1
  ModuleSession to_the_end;
  to_the_end.Run(keys + "WWWW" + "N" + "3");
  LoadInput in = TypedInput();
  in.load.K_Hbeta = 1.5;
  const LoadResult r = Expected(SpurPair(), in);
  EXPECT_EQ(r.K_Hbeta, 1.5);
  const std::string given = "Breitenfaktor Flanke                   K-Hbeta            1.5000*        -";
  const std::string mark = "* vorgegebener Wert, nicht berechnet";
  bool seen_h = false, seen_f = false, seen_mark = false;
  for (int row = 5; row <= 24; ++row) {
    seen_h |= s.Row(row) == given;
    seen_f |=
        s.Row(row) == "Breitenfaktor Zahnfuß                  K-Fbeta" + FmtFixed(r.K_Fbeta, 18, 4) + "         -";
    seen_mark |= s.Row(row) == mark;
  }
  EXPECT_TRUE(seen_h);
  EXPECT_TRUE(seen_f);
  EXPECT_TRUE(seen_mark);
  ModuleSession printed;
  printed.Run(keys + "WWWW" + "J" + "3");
  ASSERT_EQ(printed.printer.jobs.size(), 1u);
  const std::string text = ReportText(printed.printer.jobs[0]);
  EXPECT_NE(text.find("\n" + given + "\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + mark + "\n"), std::string::npos);
  EXPECT_NE(text.find("\nVorgegebene K-Faktoren: K-Hbeta (übrige berechnet)\n"), std::string::npos);
  EXPECT_EQ(to_the_end.fs.files.at(kLoadDataFile), WriteLoadData(in));
}

// The load data stored for a ring pair, handed an external pair next: the
// ring's outer diameter, larger than the new wheel's root circle, and its
// cutter are not proposed (a solid blank; no cutter for an external
// wheel). A rim typed that does not fit is named with its wheel, and W
// returns to its form with the cursor on it.
TEST(LoadModule, ValuesOfTheLastPairAreProposedOnlyWhereTheyFit) {
  const GearSet pair = SpurPair();
  const MeshGeometry mesh = MeshFromGearSet(pair);
  const double too_large = mesh.w[2].df + 3;
  LoadInput ring = TypedInput();
  ring.rim[2] = too_large;
  ring.z0[2] = 25;
  ring.rho_a0[2] = 0.25;
  ring.load.K_V = 1.1;
  ring.pair = "19 -57 2 0.3490658503988659 0 20 0 0";
  const bool table = HasTable();
  {
    ModuleSession s;
    s.fs.files[kLoadDataFile] = WriteLoadData(ring);
    s.Run(FormKeys(table) + "WWWW" + "N" + "3");
    ASSERT_EQ(s.end, ModuleSession::End::Ended);
    LoadInput stored = DefaultLoadInput(1);
    ASSERT_TRUE(testing::Passes(ReadLoadData(s.fs.files.at(kLoadDataFile), stored)));
    EXPECT_EQ(stored.rim[2].value_or(0), 0);
    EXPECT_EQ(stored.z0[2].value_or(0), 0);
    EXPECT_FALSE(stored.load.K_V);  // given for the ring pair: computed for this one
    EXPECT_EQ(stored.pair, PairLine(pair));
  }
  // The rim of wheel 2 typed: wheel 2's form is the last but one before
  // the lubricant's; its rim the seventh field.
  std::string keys = FormKeys(table);
  const std::string wheel2 = std::string(table ? "\r" : "") + "\r\r\r\r\r\r\r\rN";
  const size_t at = keys.find(wheel2, keys.find(wheel2) + wheel2.size());
  ASSERT_NE(at, std::string::npos);
  keys.replace(at, wheel2.size(),
               std::string(table ? "\r" : "") + "\r\r\r\r\r\r" + FmtFixed(too_large, 0, 2) + "\r\rN");
  ModuleSession s;
  s.Run(keys);
  EXPECT_EQ(s.Row(10), "Die Tragfähigkeit ist mit diesen Daten nicht berechenbar:");
  EXPECT_EQ(s.Row(12), "d-Kr an Rad 2 = " + FmtFixed(too_large, 0, 2) +
                           " mm liegt nicht innerhalb des Fußkreises d-f = " + FmtFixed(mesh.w[2].df, 0, 2) + " mm.");
  ModuleSession back;
  back.Run(keys + "W");
  EXPECT_EQ(back.Row(3).rfind("RAD 2: Werkstoff", 0), 0u) << back.Row(3);
  EXPECT_EQ(back.con.screen().row(), kFormFirstRow + 2 * 6);  // on the rim's field
  // 0: a solid blank; the Q kept, no correction, the K-factors, and on.
  ModuleSession mended;
  mended.Run(keys + "W" + "0\r\rN" + "\r\r\r\r\rN" + "WWWW" + "N" + "3");
  EXPECT_EQ(mended.end, ModuleSession::End::Ended) << mended.Row(3) << "|" << mended.Row(12);
}

// A K-factor given on one pair: proposed again on the same pair, also back
// from the geometry with a new face width, and computed again on another
// pair, on the same pair with another face width, or where Trag.Dat names
// no pair (an older file).
TEST(LoadModule, AGivenFactorStaysWithItsPair) {
  const GearSet pair = SpurPair();
  GearSet wider = pair;
  wider.b = 30;
  GearSet other = pair;
  other.z[2] = 41;
  GearSet back = wider;
  back.Mode = 3;
  const struct {
    std::string stored_pair;
    bool new_face_width;
    bool kept;
  } cases[] = {
      {PairLine(pair), false, true},   {PairLine(pair), true, true}, {PairLine(other), false, false},
      {PairLine(wider), false, false}, {"", false, false},
  };
  for (const auto& c : cases) {
    LoadInput in = TypedInput();
    in.load.K_V = 1.1;
    in.pair = c.stored_pair;
    const std::string keys = c.new_face_width ? "" : FormKeys(HasTable());
    ModuleSession shown, ended;
    for (ModuleSession* s : {&shown, &ended}) {
      s->fs.files[kLoadDataFile] = WriteLoadData(in);
      if (c.new_face_width) s->fs.files[kState] = WriteState(back);
    }
    shown.Run(keys);  // on page 1
    std::string row;
    for (int r = 5; r <= 24 && row.empty(); ++r)
      if (shown.Row(r).rfind("Dynamikfaktor", 0) == 0) row = shown.Row(r);
    EXPECT_EQ(row.find("1.1000*") != std::string::npos, c.kept) << c.stored_pair << " | " << row;
    ended.Run(keys + "WWWW" + "N" + "3");
    ASSERT_EQ(ended.end, ModuleSession::End::Ended);
    LoadInput stored = DefaultLoadInput(1);
    ASSERT_TRUE(testing::Passes(ReadLoadData(ended.fs.files.at(kLoadDataFile), stored)));
    EXPECT_EQ(stored.load.K_V.has_value(), c.kept) << c.stored_pair;
    EXPECT_EQ(stored.pair, PairLine(c.new_face_width ? back : pair));
  }
}

// A state that fails the plausibility check or does not hang together, or
// none at all: the report, nothing shown and nothing written.
TEST(LoadModule, BadStateEndsBeforeAnythingIsWritten) {
  ModuleSession s;
  GearSet bad = s.handed;
  bad.z[1] = 0;
  s.fs.files[kState] = WriteState(bad);
  try {
    s.Run("");
    FAIL() << "no abnormal end";
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.Report().rfind("Programmabbruch: Fehler bei der Übergabe bei " + kState + ": unplausibel, ", 0), 0u)
        << e.Report();
  }
  bad = s.handed;
  bad.da[1] *= 1000;  // plausible on its own, but no tip circle of this pair
  s.fs.files[kState] = WriteState(bad);
  try {
    s.Run("");
    FAIL() << "no abnormal end";
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.Report().rfind("Programmabbruch: Fehler bei der Übergabe bei " + kState + ": unstimmig, da[1]", 0), 0u)
        << e.Report();
  }
  s.fs.files[kState] = "KALDEROX-STATE 1\nkind=1\n";
  EXPECT_THROW(s.Run(""), AbnormalEnd);
  s.fs.files.erase(kState);
  EXPECT_THROW(s.Run(""), AbnormalEnd);
  EXPECT_EQ(s.fs.replace_count, 0);
  EXPECT_EQ(s.con.screen().RowText(1), "");
}

// A damaged Trag.Dat is named and then left aside: the forms propose the
// defaults, and the first save keeps the damaged file as Trag.Bak before
// it writes a sound one; where Trag.Bak cannot be written, Trag.Dat stays.
TEST(LoadModule, DamagedLoadDataAreReportedKeptAndIgnored) {
  const std::string damaged = "\xef\xbb\xbfKALDEROX-TRAG 1\nn=1450\n";  // a BOM
  const std::string keys = FormKeys(HasTable());
  for (const std::string& script : {std::string(""), std::string("W"), "W" + keys + "WWWW" + "N" + "3"}) {
    for (bool kept : {true, false}) {
      ModuleSession s;
      s.handed.Mode = 3;  // even on the way back the forms are asked then
      s.fs.files[kState] = WriteState(s.handed);
      s.fs.files[kLoadDataFile] = damaged;
      if (!kept) s.fs.replace_fails[kKeptLoadDataFile] = EROFS;
      s.Run(script);
      if (script.empty()) {
        EXPECT_EQ(s.Row(10), "Die gespeicherten Lastdaten werden nicht verwendet:");
        EXPECT_EQ(s.Row(12), "Trag.Dat ist beschädigt (erste Zeile ist nicht \"KALDEROX-TRAG 2\")");
        EXPECT_EQ(s.Row(14), "Die Datei wird vor dem Speichern neuer Lastdaten als Trag.Bak aufbewahrt.");
      } else if (script == "W") {
        EXPECT_EQ(s.Row(3).rfind("LASTDATEN: Belastung, Drehzahl und Lebensdauer ", 0), 0u);
        EXPECT_NE(s.Row(10).find(FmtFixed(1000, 9, 1)), std::string::npos) << s.Row(10);  // the default speed
      } else if (kept) {
        ASSERT_EQ(s.end, ModuleSession::End::Ended);
        EXPECT_EQ(s.fs.files.at(kKeptLoadDataFile), damaged);
        EXPECT_EQ(s.fs.files.at(kLoadDataFile), WriteLoadData(TypedInput()));
      } else {
        // The notice of the failed save stands in the way of the script.
        EXPECT_EQ(s.fs.files.at(kLoadDataFile), damaged);
        EXPECT_EQ(s.Row(12).rfind("Trag.Bak ist nicht schreibbar (Fehler 30", 0), 0u) << s.Row(12);
      }
    }
  }
}

}  // namespace
}  // namespace kx
