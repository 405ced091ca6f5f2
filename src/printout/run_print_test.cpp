#include "printout/run_print.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "results/report.h"
#include "results/report_text.h"
#include "support/fake_clock.h"
#include "support/sample_pairs.h"
#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

namespace fsys = std::filesystem;

struct PrintoutRunTest : ::testing::Test {
  TempDir temp{"kx-print"};
  std::string report;
  std::ostringstream out, err;
  PosixFileSystem files;

  PrintoutRunTest() {
    FakeClock clock;
    clock.now = {5, 3, 1986, 9, 5};
    GearSet g = testing::ExternalSpurPair();
    report = ReportBytes(clock, g);
  }
  std::string Path(const char* name) const { return (temp.dir / name).string(); }
  void Write(const char* name, const std::string& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }
};

TEST_F(PrintoutRunTest, TextToStandardOutputAndPdfBesideTheInput) {
  Write("Druck.prn", report + report);
  EXPECT_EQ(RunPrint(files, Path("Druck.prn"), "", true, out, err), 0);
  EXPECT_EQ(out.str(), ReportText(report + report));

  EXPECT_EQ(RunPrint(files, Path("Druck.prn"), "", false, out, err), 0);
  EXPECT_EQ(FileBytes(Path("Druck.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(RunPrint(files, Path("Druck.prn"), Path("Bericht.txt"), true, out, err), 0);
  EXPECT_EQ(FileBytes(Path("Bericht.txt")), ReportText(report + report));
  EXPECT_EQ(err.str(), "");
  // The printouts themselves are read, never changed.
  EXPECT_EQ(FileBytes(Path("Druck.prn")), report + report);
}

// Each failure: its exit code, its message, and no output file left.
TEST_F(PrintoutRunTest, FailuresAreReportedWithTheirExitCode) {
  Write("Druck.prn", report);
  Write("leer.prn", "\f\f");
  Write("fall.json", "{\"kind\":\"A\",\"z\":[20,40]}\n");
  fsys::create_directory(Path("ordner"));
  struct Case {
    std::string in, out;
    bool text;
    int code;
    std::string message;
  } cases[] = {
      {Path("fehlt.prn"), "", false, 2,
       "kalderox-cli: " + Path("fehlt.prn") + " kann nicht gelesen werden: Datei nicht gefunden\n"},
      {Path("ordner"), "", true, 2,
       "kalderox-cli: " + Path("ordner") + " kann nicht gelesen werden: ist ein Verzeichnis\n"},
      {Path("leer.prn"), "", false, 2, "kalderox-cli: " + Path("leer.prn") + " enthält keinen Ausdruck.\n"},
      // Text that is no printer's stream, though it would lay out as one.
      {Path("fall.json"), "", false, 2, "kalderox-cli: " + Path("fall.json") + " enthält keinen Ausdruck.\n"},
      {Path("Druck.prn"), Path("Druck.prn"), false, 2,
       "kalderox-cli: " + Path("Druck.prn") + " ist die Eingabe selbst und wird nicht überschrieben.\n"},
      {Path("Druck.prn"), Path("fehlt/Druck.pdf"), false, 1,
       "kalderox-cli: " + Path("fehlt/Druck.pdf") + " kann nicht geschrieben werden: Datei nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(RunPrint(files, c.in, c.out, c.text, o, e), c.code) << c.in;
    EXPECT_EQ(e.str(), c.message);
    EXPECT_EQ(o.str(), "");
  }
  EXPECT_EQ(FileBytes(Path("Druck.prn")), report);
  EXPECT_FALSE(fsys::exists(Path("leer.pdf")));
}

// A printout cut on the way (a full disk, a program ended mid-append)
// ends without its form feed: the complete ones before it are shown, the
// cut one is named and not shown, exit 1; a file of nothing but a cut one
// holds no printout. Line ends an editor added after the last one do not
// count as one.
TEST_F(PrintoutRunTest, CutLastPrintoutIsReportedNotShown) {
  const std::string cut = report.substr(0, 700);
  struct Case {
    std::string bytes;
    int code;
    std::string shown, message;
  } cases[] = {
      {report + report + cut, 1, ReportText(report + report),
       ": der letzte Ausdruck ist unvollständig (700 Bytes ohne Seitenende) und wird nicht ausgegeben.\n"},
      {cut, 2, "",
       ": der letzte Ausdruck ist unvollständig (700 Bytes ohne Seitenende) und wird nicht ausgegeben.\n"
       "kalderox-cli: " +
           Path("Druck.prn") + " enthält keinen vollständigen Ausdruck.\n"},
      {report + "\r\n", 0, ReportText(report), ""},
  };
  for (const Case& c : cases) {
    Write("Druck.prn", c.bytes);
    std::ostringstream o, e;
    EXPECT_EQ(RunPrint(files, Path("Druck.prn"), "", true, o, e), c.code) << c.bytes.size();
    EXPECT_EQ(o.str(), c.shown);
    EXPECT_EQ(e.str(), c.message.empty() ? "" : "kalderox-cli: " + Path("Druck.prn") + c.message);
  }
  Write("Druck.prn", report + cut);
  std::ostringstream o, e;
  EXPECT_EQ(RunPrint(files, Path("Druck.prn"), "", false, o, e), 1);
  EXPECT_EQ(FileBytes(Path("Druck.pdf")).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace kx
