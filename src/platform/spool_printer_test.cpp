#include "platform/spool_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/abnormal_end.h"
#include "platform/cp437.h"
#include "support/passes.h"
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
  EXPECT_TRUE(Passes(printer.Print(kJob)));
  EXPECT_TRUE(Passes(printer.Print("zweiter\f")));
  EXPECT_EQ(FileBytes(Path("Druck.prn")), kJob + "zweiter\f");
  // The screen that follows says where the printout went.
  EXPECT_EQ(printer.KeptIn(), Path("Druck.prn"));
}

// A spooler that is there but does not take the job: the printout is
// appended to the file, and the user hears why there is no paper and where
// the printout is, in one screen row.
TEST_F(SpoolPrinterTest, RefusedJobGoesToTheFileWithTheSpoolersReason) {
  const std::string where = " Der Ausdruck steht in Druck.prn.";
  const std::string long_reason = "lp: Fehler - Drucker " + std::string(60, 'x') + " äöü";
  struct Case {
    const char* what;
    std::vector<std::string> spooler;
    std::string job, problem;
  } cases[] = {
      {"its first message line",
       {"sh", "-c", "cat >/dev/null; printf '\n  lp: Error - No default destination.\nmehr\n' >&2; exit 1"},
       kJob,
       "lp: Error - No default destination." + where},
      {"a long message cut to the row",
       {"sh", "-c", "echo '" + long_reason + long_reason + "' >&2; exit 1"},
       kJob,
       long_reason.substr(0, 44) + "..." + where},
      {"no message: its status", {"false"}, kJob, "false endete mit Status 1" + where},
      {"ended by a signal", {"sh", "-c", "kill -9 $$"}, kJob, "sh endete durch Signal 9" + where},
      // Ends without reading: the write fails (no SIGPIPE ends the tests).
      {"a job cut short", {"true"}, std::string(1 << 20, 'x'), "true hat den Ausdruck nicht ganz gelesen" + where},
  };
  for (const Case& c : cases) {
    fsys::remove(Path("Druck.prn"));
    SpoolPrinter printer(c.spooler, Path("Druck.prn"));
    const std::string problem = ReasonOf(printer.Print(c.job));
    EXPECT_EQ(problem, c.problem) << c.what;
    EXPECT_LE(Utf8ToCp437(problem).size(), 80u) << c.what;
    EXPECT_EQ(FileBytes(Path("Druck.prn")), c.job) << c.what;
    EXPECT_EQ(printer.KeptIn(), "") << c.what;  // the problem tells it
  }
}

// A spooler that never ends, whether it reads the job or not, is killed at
// the time limit: the printout is kept in the file, the user hears why, and
// the program goes on (to save the calculation).
TEST_F(SpoolPrinterTest, SpoolerThatNeverEndsIsStoppedAtTheTimeLimit) {
  const std::string where = " Der Ausdruck steht in Druck.prn.";
  struct Case {
    std::vector<std::string> spooler;
    std::string job, problem;
  } cases[] = {
      {{"sh", "-c", "cat >/dev/null; exec sleep 100"}, kJob, "sh reagiert nicht, nach 300 ms abgebrochen." + where},
      {{"sleep", "100"}, std::string(1 << 20, 'x'), "sleep reagiert nicht, nach 300 ms abgebrochen." + where},
  };
  for (const Case& c : cases) {
    fsys::remove(Path("Druck.prn"));
    SpoolPrinter printer(c.spooler, Path("Druck.prn"));
    printer.time_limit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    const std::string problem = ReasonOf(printer.Print(c.job));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(FileBytes(Path("Druck.prn")), c.job);
  }
}

// What the spooler starts ends with it at the time limit, and a spooler
// that floods its messages neither blocks nor grows the program: its first
// line is the reason.
TEST_F(SpoolPrinterTest, SpoolerIsEndedWithItsChildrenAndItsMessagesAreBounded) {
  SpoolPrinter printer({"sh", "-c", "sleep 100 & echo $! >" + Path("pid") + "; cat >/dev/null; sleep 100"},
                       Path("Druck.prn"));
  printer.time_limit = std::chrono::milliseconds(300);
  EXPECT_FALSE(printer.Print(kJob).ok());
  const std::string child = "/proc/" + std::to_string(std::stoi(FileBytes(Path("pid")))) + "/stat";
  // Killed: gone, or a zombie until whoever adopted it reaps it.
  auto running = [&] {
    const std::string stat = FileBytes(child);
    const size_t paren = stat.rfind(") ");
    return paren != std::string::npos && stat[paren + 2] != 'Z';
  };
  for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(running()) << child;

  fsys::remove(Path("Druck.prn"));
  SpoolPrinter flood({"sh", "-c", "cat >/dev/null; yes 'lp: Fehler am Drucker' | head -c 200000000 >&2; exit 1"},
                     Path("Druck.prn"));
  EXPECT_EQ(ReasonOf(flood.Print(kJob)), "lp: Fehler am Drucker Der Ausdruck steht in Druck.prn.");
}

// A FIFO named like the printout file is refused at once, whether or not
// something reads it; nothing is written into it.
TEST_F(SpoolPrinterTest, PrintoutFileThatIsAFifoIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Path("Druck.prn").c_str(), 0644), 0);
  for (bool reader : {false, true}) {
    const int fd = reader ? ::open(Path("Druck.prn").c_str(), O_RDONLY | O_NONBLOCK) : -1;
    SpoolPrinter printer({"/nonexistent/kx-lp"}, Path("Druck.prn"));
    auto print = std::async(std::launch::async, [&] { return ReasonOf(printer.Print(kJob)); });
    if (print.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "the printout file's open blocks";
      ::close(::open(Path("Druck.prn").c_str(), O_RDONLY | O_NONBLOCK));
    }
    EXPECT_EQ(print.get(), Path("Druck.prn") + " kann nicht geschrieben werden: keine reguläre Datei");
    if (fd >= 0) {
      char c;
      EXPECT_LE(::read(fd, &c, 1), 0);
      ::close(fd);
    }
  }
}

// The break key during the wait ends the program as at any key wait; the
// spooler does not run on behind it.
TEST_F(SpoolPrinterTest, BreakKeyDuringTheWaitEndsItAndTheSpooler) {
  SpoolPrinter printer({"sh", "-c", "echo $$ >" + Path("pid") + "; cat >/dev/null; exec sleep 100"}, Path("Druck.prn"));
  int polls = 0;
  printer.while_waiting = [&] {
    if (++polls == 10) throw AbnormalEnd(EndKind::Break, 0, "");
  };
  EXPECT_THROW((void)printer.Print(kJob), AbnormalEnd);
  const pid_t pid = std::stoi(FileBytes(Path("pid")));
  EXPECT_NE(::kill(pid, 0), 0);  // gone, and reaped
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(fsys::exists(Path("Druck.prn")));
}

// A link planted under the printout file's name is not written through.
TEST_F(SpoolPrinterTest, PrintoutFileIsNeverWrittenThroughALink) {
  std::ofstream(Path("elsewhere")) << "kept";
  fsys::create_symlink(Path("elsewhere"), Path("Druck.prn"));
  SpoolPrinter printer({"/nonexistent/kx-lp"}, Path("Druck.prn"));
  const std::string problem = ReasonOf(printer.Print(kJob));
  EXPECT_EQ(problem.rfind(Path("Druck.prn") + " kann nicht geschrieben werden: Fehler " + std::to_string(ELOOP), 0), 0u)
      << problem;
  EXPECT_EQ(FileBytes(Path("elsewhere")), "kept");
}

TEST_F(SpoolPrinterTest, SpoolerGetsTheBytesOnItsInput) {
  SpoolPrinter printer({"tee", Path("spooled")}, Path("Druck.prn"));
  EXPECT_TRUE(Passes(printer.Print(kJob)));
  EXPECT_EQ(FileBytes(Path("spooled")), kJob);
  EXPECT_FALSE(fsys::exists(Path("Druck.prn")));
}

TEST_F(SpoolPrinterTest, PrintoutKeptNowhereIsReported) {
  std::string file = Path("fehlt/Druck.prn");
  SpoolPrinter printer({"/nonexistent/kx-lp"}, file);
  EXPECT_EQ(ReasonOf(printer.Print(kJob)), file + " kann nicht geschrieben werden: Fehler 2 (Datei nicht gefunden)");
}

// The user's choice, with a stand-in `lp` first in PATH that keeps its
// arguments and what it reads: the readable form by default, the raw
// stream only with KALDEROX_PRINT_RAW=1.
TEST_F(SpoolPrinterTest, SystemPrinterSendsTheReadableFormUnlessRawIsChosen) {
  fsys::create_directory(Path("bin"));
  std::ofstream(Path("bin/lp")) << "#!/bin/sh\necho \"$*\" > '" << Path("args") << "'\ncat > '" << Path("job") << "'\n";
  fsys::permissions(Path("bin/lp"), fsys::perms::owner_all);
  const std::string old_path = ::getenv("PATH");
  ::setenv("PATH", (Path("bin") + ":" + old_path).c_str(), 1);
  auto readable = [](std::string_view job) { return "Text von " + std::to_string(job.size()) + " Bytes\n"; };
  struct Case {
    const char* setting;
    std::string args, job;
  } cases[] = {
      {nullptr, "", "Text von " + std::to_string(kJob.size()) + " Bytes\n"},
      {"0", "", "Text von " + std::to_string(kJob.size()) + " Bytes\n"},
      {"1", "-o raw", kJob},
  };
  for (const Case& c : cases) {
    SpoolPrinter printer = SystemPrinter(readable, c.setting);
    EXPECT_TRUE(Passes(printer.Print(kJob)));
    EXPECT_EQ(FileBytes(Path("args")), c.args + "\n") << (c.setting ? c.setting : "unset");
    EXPECT_EQ(FileBytes(Path("job")), c.job) << (c.setting ? c.setting : "unset");
  }
  ::setenv("PATH", old_path.c_str(), 1);
  EXPECT_FALSE(fsys::exists(kPrintoutFile));
}

}  // namespace
}  // namespace kx
