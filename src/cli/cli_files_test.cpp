// kalderox-cli on the real file system: what print, show, draw and load
// --load-data read and what print, draw and calc --geo-dat write.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "files/geo_dat.h"
#include "files/state_file.h"
#include "gear/consistency.h"
#include "gear/numeric.h"
#include "results/report.h"
#include "support/fake_clock.h"
#include "support/memory_file_system.h"
#include "support/passes.h"
#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

namespace fsys = std::filesystem;

constexpr const char* kCase = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"way":3,"sum_x":0.5,)"
                              R"("ProfName":["I","II"],"tolerance":["25 cd","26 h"]})"
                              "\n";

struct CliFilesTest : ::testing::Test {
  TempDir temp{"kx-cli-files"};
  std::string out, err;
  FileSystem* fs = nullptr;  // the real one unless a test sets another

  std::string Path(const std::string& name) const { return (temp.dir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Runs kalderox-cli with the real inputs and file system, standard output
  // and error kept. A run still going after five seconds fails the test;
  // a FIFO it waits on is then opened from the other side, so that the
  // test itself ends.
  int Run(std::vector<std::string> args, const std::string& fifo = "") {
    out.clear();
    err.clear();
    CliIo io = ProcessIo();
    io.out = [this](std::string_view s) { out += s; };
    io.err = [this](std::string_view s) { err += s; };
    if (fs) io.fs = fs;
    args.insert(args.begin(), "kalderox-cli");
    auto run = std::async(std::launch::async, [&] {
      std::vector<const char*> argv;
      for (const std::string& a : args) argv.push_back(a.c_str());
      return RunCli(int(argv.size()), argv.data(), io);
    });
    if (run.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << args[1] << " " << args[2] << ": blocks";
      for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
        const int fd = ::open(fifo.c_str(), flags);
        if (fd >= 0) ::close(fd);
      }
    }
    return run.get();
  }

  // A computed pair's Geo.Dat and its printout, as the files of a session.
  void Session() {
    Write("case.json", kCase);
    ASSERT_EQ(Run({"calc", "--geo-dat", Path("Geo.Dat"), Path("case.json")}), 0) << err;
    MemoryFileSystem mem;
    mem.files[kGeoDatName] = FileBytes(Path("Geo.Dat"));
    GearSet g;
    LoadGeoData(mem, g);
    FakeClock clock;
    clock.now = {5, 3, 1986, 9, 5};
    Write("Druck.prn", ReportBytes(clock, g));
  }
};

// A FIFO without a writer, a device without end, a directory, a link that
// leads round in a circle and a sparse file far above the size cap, as the
// file of print, show and draw: each is refused at once with exit 2 and
// names the file.
TEST_F(CliFilesTest, InputsThatAreNoRegularFileAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  fsys::create_directory(Path("ordner"));
  fsys::create_symlink(Path("kreis2"), Path("kreis1"));
  fsys::create_symlink(Path("kreis1"), Path("kreis2"));
  std::ofstream(Path("dünn"));
  ASSERT_EQ(::truncate(Path("dünn").c_str(), 10L << 30), 0);  // 10 GB, none of it on disk
  for (const std::string& file :
       {Path("fifo"), std::string("/dev/zero"), Path("ordner"), Path("kreis1"), Path("dünn")}) {
    const std::vector<std::vector<std::string>> commands = {
        {"print", file, "-o", Path("out.pdf")},
        {"print", file, "--text"},
        {"show", file},
        {"draw", file, "-o", Path("out.svg")},
    };
    for (const auto& command : commands) {
      EXPECT_EQ(Run(command, file), 2) << command[0] << " " << file;
      EXPECT_NE(err.find(file), std::string::npos) << err;
      EXPECT_EQ(out, "");
    }
  }
  EXPECT_FALSE(fsys::exists(Path("out.pdf")));
  EXPECT_FALSE(fsys::exists(Path("out.svg")));
}

// The file named on the command line may be a link, as for any
// command-line tool; a write never goes through one, planted under the
// output's name or under the old temporary name beside it.
TEST_F(CliFilesTest, LinksAreFollowedToReadButNeverWrittenThrough) {
  Session();
  fsys::create_symlink(Path("Geo.Dat"), Path("geo-link"));
  fsys::create_symlink(Path("Druck.prn"), Path("prn-link"));
  ASSERT_EQ(Run({"show", Path("Geo.Dat")}), 0) << err;
  const std::string shown = out;
  EXPECT_EQ(Run({"show", Path("geo-link")}), 0) << err;
  EXPECT_EQ(out, shown);
  EXPECT_EQ(Run({"draw", Path("geo-link"), "-o", Path("paar.svg")}), 0) << err;
  EXPECT_EQ(Run({"print", Path("prn-link"), "-o", Path("bericht.txt"), "--text"}), 0) << err;
  EXPECT_NE(FileBytes(Path("bericht.txt")).find("GETRIEBE-BERECHNUNGEN"), std::string::npos);

  Write("opfer", "bleibt");
  for (const char* name : {"link.svg", "link.dxf", "link.pdf", "link.txt", "link.dat"})
    fsys::create_symlink(Path("opfer"), Path(name));
  const std::vector<std::vector<std::string>> refused = {
      {"draw", Path("Geo.Dat"), "-o", Path("link.svg")},
      {"draw", Path("Geo.Dat"), "-o", Path("link.dxf")},
      {"print", Path("Druck.prn"), "-o", Path("link.pdf")},
      {"print", Path("Druck.prn"), "--text", "-o", Path("link.txt")},
      {"calc", "--geo-dat", Path("link.dat"), Path("case.json")},
  };
  for (const auto& command : refused) {
    EXPECT_NE(Run(command), 0) << command[0] << " " << command.back();
    EXPECT_NE(err.find("zu viele symbolische Verweise"), std::string::npos) << err;
  }
  // The temporary names of earlier versions taken by links.
  fsys::create_symlink(Path("opfer"), Path("neu.svg.tmp"));
  fsys::create_symlink(Path("opfer"), Path("neu.dxf.tmp"));
  EXPECT_EQ(Run({"draw", Path("Geo.Dat"), "-o", Path("neu.svg")}), 0) << err;
  EXPECT_EQ(Run({"draw", Path("Geo.Dat"), "-o", Path("neu.dxf")}), 0) << err;
  EXPECT_EQ(FileBytes(Path("opfer")), "bleibt");
  EXPECT_FALSE(fsys::is_symlink(Path("neu.svg")));
  EXPECT_NE(FileBytes(Path("neu.dxf")).find("LWPOLYLINE"), std::string::npos);
}

// load --load-data follows calc's rule on each mix of its files: the load
// data first (a damaged or missing Trag.Dat named, nothing computed, exit
// 2), then every Geo.Dat (one that cannot be read or is damaged a refused
// line named on standard error, the others computed, exit 2), a mesh the
// method refuses exit 1; links named on the command line followed.
TEST_F(CliFilesTest, LoadDataFollowsCalcsRuleOnEveryMix) {
  Session();
  Write("Trag.Dat", "KALDEROX-TRAG 1\nT=100\nn=1000\n");
  Write("ruht.Dat", "KALDEROX-TRAG 1\nT=100\nn=0\n");  // n equal to the carrier's: the method refuses
  Write("kaputt.Dat", "KALDEROX-TRAG 1\nn=zwei\n");
  Write("halb.Dat", FileBytes(Path("Geo.Dat")).substr(0, 600));
  fsys::create_symlink(Path("Trag.Dat"), Path("trag-link"));
  fsys::create_symlink(Path("Geo.Dat"), Path("geo-link"));
  const std::string good = Path("Geo.Dat"), missing = Path("fehlt.Dat"), damaged = Path("halb.Dat");
  const struct {
    std::string trag;
    std::vector<std::string> geo;
    int status;
    std::string ok;  // per line: + computed, - refused
    std::string err;
  } mixes[] = {
      {Path("Trag.Dat"), {good}, 0, "+", ""},
      {Path("trag-link"), {Path("geo-link")}, 0, "+", ""},
      {Path("Trag.Dat"),
       {good, missing, damaged, good},
       2,
       "+--+",
       "kalderox-cli: " + missing + ": Datei nicht gefunden\nkalderox-cli: " + damaged +
           ": unvollständig, 41 von 91 Zeilen\nkalderox-cli: 2 von 4 Fällen abgewiesen\n"},
      {Path("ruht.Dat"), {good, good}, 1, "--", "kalderox-cli: 2 von 2 Fällen abgewiesen\n"},
      {Path("ruht.Dat"),
       {missing, good},
       2,
       "--",
       "kalderox-cli: " + missing + ": Datei nicht gefunden\nkalderox-cli: 2 von 2 Fällen abgewiesen\n"},
      {Path("kaputt.Dat"),
       {good},
       2,
       "",
       "kalderox-cli: " + Path("kaputt.Dat") + " ist beschädigt (n = \"zwei\" ungültig)\n"},
      {Path("kaputt.Dat"),
       {missing, damaged},
       2,
       "",
       "kalderox-cli: " + Path("kaputt.Dat") + " ist beschädigt (n = \"zwei\" ungültig)\n"},
      {Path("nichts.Dat"), {good}, 2, "", "kalderox-cli: " + Path("nichts.Dat") + ": Datei nicht gefunden\n"},
  };
  for (const auto& m : mixes) {
    std::vector<std::string> args = {"load", "--fields", "S_H", "--load-data", m.trag};
    args.insert(args.end(), m.geo.begin(), m.geo.end());
    EXPECT_EQ(Run(args), m.status) << m.trag << " " << m.geo.size() << "\n" << out << err;
    std::string ok;
    for (size_t at = 0; (at = out.find("\"ok\":", at)) != std::string::npos; at += 5)
      ok += out.compare(at + 5, 4, "true") == 0 ? '+' : '-';
    EXPECT_EQ(ok, m.ok) << m.trag << "\n" << out;
    EXPECT_EQ(err, m.err) << m.trag;
  }
}

// A failing write (a full disk, here the tests' file system failing on
// demand) leaves the previous output whole, with exit 1.
TEST_F(CliFilesTest, FailedWriteLeavesThePreviousOutputWhole) {
  Session();
  MemoryFileSystem mem;
  mem.files[Path("Geo.Dat")] = FileBytes(Path("Geo.Dat"));
  mem.files[Path("Druck.prn")] = FileBytes(Path("Druck.prn"));
  for (const char* name : {"alt.pdf", "alt.txt", "alt.svg", "alt.dxf"}) mem.files[Path(name)] = "vorige Fassung";
  mem.fail_replace_errno = ENOSPC;
  fs = &mem;
  const std::vector<std::vector<std::string>> commands = {
      {"print", Path("Druck.prn"), "-o", Path("alt.pdf")},
      {"print", Path("Druck.prn"), "--text", "-o", Path("alt.txt")},
      {"draw", Path("Geo.Dat"), "-o", Path("alt.svg")},
      {"draw", Path("Geo.Dat"), "-o", Path("alt.dxf")},
  };
  for (const auto& command : commands) {
    EXPECT_EQ(Run(command), 1) << command[0] << " " << command.back();
    EXPECT_NE(err.find("kein Platz mehr auf dem Datenträger"), std::string::npos) << err;
    EXPECT_EQ(mem.files.at(command.back()), "vorige Fassung");
  }
}

// --geo-dat writes a regular file or a new name, never one of the inputs
// or a special file; each refusal comes at once with exit 2.
TEST_F(CliFilesTest, GeoDatTargetMustBeARegularFileOtherThanTheInput) {
  Write("case.json", kCase);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  fsys::create_directory(Path("ordner"));
  for (const std::string& target : {Path("case.json"), Path("fifo"), Path("ordner")}) {
    EXPECT_EQ(Run({"calc", "--geo-dat", target, Path("case.json")}, target), 2) << target;
    EXPECT_NE(err.find(target), std::string::npos) << err;
  }
  EXPECT_EQ(FileBytes(Path("case.json")), kCase);
  EXPECT_TRUE(fsys::is_fifo(Path("fifo")));
}

// When the results cannot reach standard output, no Geo.Dat is written
// either: the exit status tells what happened.
TEST_F(CliFilesTest, GeoDatIsWrittenOnlyAfterTheResults) {
  Write("case.json", kCase);
  const std::string cli = KX_CLI;
  const int status = std::system(
      (cli + " calc --geo-dat " + Path("Geo.Dat") + " " + Path("case.json") + " >/dev/full 2>" + Path("err")).c_str());
  EXPECT_NE(status, 0);
  EXPECT_FALSE(fsys::exists(Path("Geo.Dat"))) << FileBytes(Path("err"));
  EXPECT_EQ(std::system((cli + " calc --geo-dat " + Path("Geo.Dat") + " " + Path("case.json") + " >/dev/null").c_str()),
            0);
  EXPECT_TRUE(fsys::exists(Path("Geo.Dat")));
}

// 30 runs of calc --geo-dat onto one file at once, each with a case of its
// own, while show reads the file again and again: every run ends with 0,
// show always finds a whole Geo.Dat, and the file left is one run's.
TEST_F(CliFilesTest, ThirtyWritersAtOnceLeaveOneWholeGeoDat) {
  const std::string cli = KX_CLI;
  std::vector<std::string> files;
  std::string script;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "case" + std::to_string(i);
    std::string c = kCase;
    c.replace(c.find("[20,40]"), 7, "[" + std::to_string(20 + i) + ",40]");
    Write(name + ".json", c);
    ASSERT_EQ(Run({"calc", "--geo-dat", Path(name + ".dat"), Path(name + ".json")}), 0) << err;
    files.push_back(FileBytes(Path(name + ".dat")));
    script += cli + " calc --geo-dat " + Path("Geo.Dat") + " " + Path(name + ".json") + " >/dev/null || echo " + name +
              " >>" + Path("failed") + " &\n";
  }
  Write("Geo.Dat", files[0]);
  script += "wait\n";
  auto writers = std::async(std::launch::async, [&] { return std::system(("sh -c '" + script + "'").c_str()); });
  int shows = 0, failed_shows = 0;
  while (writers.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    failed_shows += Run({"show", Path("Geo.Dat")}) != 0;
    ++shows;
  }
  EXPECT_EQ(writers.get(), 0);
  EXPECT_FALSE(fsys::exists(Path("failed"))) << FileBytes(Path("failed"));
  EXPECT_GT(shows, 0);
  EXPECT_EQ(failed_shows, 0) << err;
  EXPECT_NE(std::find(files.begin(), files.end(), FileBytes(Path("Geo.Dat"))), files.end());
  for (const auto& e : fsys::directory_iterator(temp.dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A Geo.Dat whose values each lie within their ranges but do not belong to
// one another is refused by draw at once, with exit 1 and the value named,
// and nothing is written: a tip circle a thousand times too large, a
// negated pressure angle.
TEST_F(CliFilesTest, DrawRefusesASetThatDoesNotHangTogether) {
  Session();
  MemoryFileSystem mem;
  mem.files[kGeoDatName] = FileBytes(Path("Geo.Dat"));
  GearSet good;
  LoadGeoData(mem, good);
  ASSERT_TRUE(Passes(CheckConsistency(good)));
  struct Case {
    void (*spoil)(GearSet&);
    const char* says;
  } cases[] = {
      {[](GearSet& g) { g.da[1] *= 1000; }, "da[1] = 45371.1794 mm, aus d, mn, x und k folgen 45.3711794 mm"},
      {[](GearSet& g) { g.alfa_n = -g.alfa_n; }, "alfa_n = -20° außerhalb 15 <= alfa_n <= 25"},
  };
  for (const Case& c : cases) {
    GearSet bad = good;
    c.spoil(bad);
    Write("bad.dat", GeoDatText(bad));
    for (const char* out_name : {"bad.svg", "bad.dxf"}) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(Run({"draw", Path("bad.dat"), "-o", Path(out_name)}), 1) << c.says;
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.says;
      EXPECT_NE(err.find(std::string("Datensatz nicht in sich stimmig: ") + c.says), std::string::npos) << err;
      EXPECT_FALSE(fsys::exists(Path(out_name)));
    }
  }
}

// The largest ring the calculation makes has more points at the default
// chord tolerance than an outline may have: refused at once, before the
// outline is made; a coarser tolerance draws it.
TEST_F(CliFilesTest, DrawBoundsThePointsOfAnOutline) {
  Write("ring.json", R"({"kind":"I","z":[32000,32767],"b":50,"mn":99.9,"alfa_n":20,"beta":0,"sum_x":0,"way":3,)"
                     R"("ProfName":["I","I"],"tolerance":["26 h","26 h"]})"
                     "\n");
  ASSERT_EQ(Run({"calc", "--geo-dat", Path("Geo.Dat"), Path("ring.json")}), 0) << err;
  for (const char* out_name : {"ring.svg", "ring.dxf"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"draw", Path("Geo.Dat"), "-o", Path(out_name)}), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(err.find("Rad 1: Die Kontur hätte bei der Sehnentoleranz 0.002 mm mehr als 2000000 Punkte"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fsys::exists(Path(out_name)));
  }
  EXPECT_EQ(Run({"draw", Path("Geo.Dat"), "--tolerance", "0.5", "--wheel", "2", "-o", Path("ring.dxf")}), 0) << err;
}

// Every set of the golden files, the interactive session's Geo.Dat and
// state file and each computed case's Geo.Dat, hangs together.
TEST_F(CliFilesTest, TheGoldenSetsHangTogether) {
  const std::string golden = std::string(KX_SOURCE_DIR) + "/tests/golden/";
  std::vector<std::string> geo_dats{FileBytes(golden + "session/Geo.Dat")};
  const std::string cases = FileBytes(golden + "cases.geo.dat");
  // Each case begins with a line "case N".
  for (size_t at = 0; at < cases.size() && cases.compare(at, 5, "case ") == 0;) {
    const size_t begin = cases.find('\n', at) + 1;
    const size_t next = cases.find("\ncase ", begin);
    at = next == std::string::npos ? cases.size() : next + 1;
    geo_dats.push_back(cases.substr(begin, at - begin));
  }
  ASSERT_GT(geo_dats.size(), 20u);
  for (const std::string& text : geo_dats) {
    MemoryFileSystem mem;
    mem.files[kGeoDatName] = text;
    GearSet g;
    LoadGeoData(mem, g);
    EXPECT_TRUE(Passes(CheckConsistency(g))) << text.substr(0, 40);
  }
  GearSet state;
  ASSERT_TRUE(Passes(ReadState(FileBytes(golden + "session/Kalderox.Zst"), state)));
  EXPECT_TRUE(Passes(CheckConsistency(state)));
}

}  // namespace
}  // namespace kx
