#include "platform/spool_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

namespace fsys = std::filesystem;

// The tests never reach a real printer: the spooler is replaced by a
// missing program, "false", "true" or "tee" into a file.
struct SpoolPrinterTest : ::testing::Test {
  TempDir temp{"kx-spool"};
  std::string Path(const char* name) const { return (temp.dir / name).string(); }
};

// ESC/P controls, a code page 437 byte and a NUL must pass unchanged.
constexpr char kJobBytes[] = "\x1b@\x0eGETRIEBE\r\nZ\x84hne\0zahl\r\n\f";
const std::string kJob(kJobBytes, sizeof kJobBytes - 1);

TEST_F(SpoolPrinterTest, WithoutSpoolerEachPrintoutIsAppended) {
  SpoolPrinter printer({"/nonexistent/kx-lp", "-o", "raw"}, Path("Druck.prn"));
  std::string problem;
  EXPECT_TRUE(printer.Print(kJob, problem));
  EXPECT_TRUE(printer.Print("zweiter\f", problem));
  EXPECT_EQ(FileBytes(Path("Druck.prn")), kJob + "zweiter\f");
  EXPECT_EQ(problem, "");
}

TEST_F(SpoolPrinterTest, RefusedOrCutJobGoesToTheFile) {
  SpoolPrinter refusing({"false"}, Path("Druck.prn"));
  std::string problem;
  EXPECT_TRUE(refusing.Print(kJob, problem));
  EXPECT_EQ(FileBytes(Path("Druck.prn")), kJob);

  // A spooler that ends without reading: the write fails (no SIGPIPE ends
  // the tests), and the whole job is kept in the file.
  const std::string big(1 << 20, 'x');
  SpoolPrinter quitting({"true"}, Path("Druck2.prn"));
  EXPECT_TRUE(quitting.Print(big, problem));
  EXPECT_EQ(FileBytes(Path("Druck2.prn")), big);
}

TEST_F(SpoolPrinterTest, SpoolerGetsTheBytesOnItsInput) {
  SpoolPrinter printer({"tee", Path("spooled")}, Path("Druck.prn"));
  std::string problem;
  EXPECT_TRUE(printer.Print(kJob, problem));
  EXPECT_EQ(FileBytes(Path("spooled")), kJob);
  EXPECT_FALSE(fsys::exists(Path("Druck.prn")));
}

TEST_F(SpoolPrinterTest, PrintoutKeptNowhereIsReported) {
  std::string file = Path("fehlt/Druck.prn");
  SpoolPrinter printer({"/nonexistent/kx-lp"}, file);
  std::string problem;
  EXPECT_FALSE(printer.Print(kJob, problem));
  EXPECT_EQ(problem, file + " kann nicht geschrieben werden: Fehler 2 (Datei nicht gefunden)");
}

}  // namespace
}  // namespace kx
