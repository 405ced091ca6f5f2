#include "platform/terminal_signals.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <gtest/gtest.h>
#include <string>

#include "platform/files.h"
#include "platform/spool_printer.h"
#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

struct Ending {
  int status = 0;
  std::string report;  // what went to standard error
};

// Runs `body` in a child under a SignalWatch, its standard error caught.
template <class Body>
Ending UnderWatch(Body body) {
  int err[2];
  EXPECT_EQ(::pipe(err), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err[1], STDERR_FILENO);
    ::close(err[0]);
    SignalWatch watch;
    ::_exit(body());
  }
  ::close(err[1]);
  Ending end;
  char buf[256];
  for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) end.report.append(buf, size_t(n));
  ::close(err[0]);
  ::waitpid(pid, &end.status, 0);
  return end;
}

// Every signal whose default would end the program without a word ends it
// with the report and exit code 1, away from any key wait too.
TEST(SignalWatchTest, EverySignalThatEndsTheProgramIsReported) {
  const struct {
    int sig;
    std::string report;
  } cases[] = {
      {SIGUSR1, "Programmabbruch: Signal 10: SIGUSR1\n"},
      {SIGALRM, "Programmabbruch: Signal 14: SIGALRM\n"},
      {SIGUSR2, "Programmabbruch: Signal 12: SIGUSR2\n"},
      {SIGPIPE, "Programmabbruch: Signal 13: SIGPIPE\n"},
      {SIGRTMIN + 2, "Programmabbruch: Signal " + std::to_string(SIGRTMIN + 2) + ": SIGRTMIN+2\n"},
  };
  for (const auto& c : cases) {
    const Ending end = UnderWatch([&] {
      ::raise(c.sig);
      return 0;
    });
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 1) << c.sig << ": status " << end.status;
    EXPECT_EQ(end.report, c.report);
  }
}

// Past the file size limit a write fails with EFBIG, which the program
// reports, instead of SIGXFSZ ending it in the middle of a write.
TEST(SignalWatchTest, FileSizeLimitGivesAFailedWriteNotAnEnd) {
  TempDir temp{"kx-signals"};
  const std::string prn = (temp.dir / "Druck.prn").string();
  const Ending end = UnderWatch([&] {
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return AppendToFile(prn, std::string(5000, 'x'));
  });
  EXPECT_TRUE(WIFEXITED(end.status)) << end.status;
  EXPECT_EQ(WEXITSTATUS(end.status), EFBIG);
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(FileBytes(prn), "");
}

// A spooler that goes away without reading the job breaks the pipe: that
// printout goes to the file with the reason, the program goes on, and a
// SIGPIPE after the job ends it with the report as before.
TEST(SignalWatchTest, BrokenPipeToTheSpoolerIsAnErrorOfThatPrintout) {
  TempDir temp{"kx-signals"};
  const std::string prn = (temp.dir / "Druck.prn").string();
  const std::string job(1 << 20, 'x');
  const Ending end = UnderWatch([&] {
    SpoolPrinter printer({"sh", "-c", "exec 0<&-; exit 0"}, prn);
    const Checked printed = printer.Print(job);
    if (printed.ok() || printed.reason() != "sh hat den Ausdruck nicht ganz gelesen Der Ausdruck steht in Druck.prn.")
      return 3;
    ::raise(SIGPIPE);
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 1) << end.status;
  EXPECT_EQ(end.report, "Programmabbruch: Signal 13: SIGPIPE\n");
  EXPECT_EQ(FileBytes(prn), job);
}

}  // namespace
}  // namespace kx
