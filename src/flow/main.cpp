// kalderox: the real terminal, clock, printer and files around the program
// flow, the working directory locked for the session. A start with
// KALDEROX_STATE set is the way back from the load-capacity module; every
// other start is cold. The spooler gets the
// report as text unless KALDEROX_PRINT_RAW asks for the printer's stream.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/hand_over.h"
#include "flow/program.h"
#include "gear/dataset.h"
#include "platform/clock.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/spool_printer.h"
#include "platform/terminal_session.h"
#include "results/report_text.h"

int main() {
  // Before anything is shown: a directory that another session holds is
  // left to it.
  const kx::DirectoryLock lock = kx::LockWorkingDirectory();
  if (lock.held_elsewhere) {
    std::fputs(kx::LockRefusal(lock).c_str(), stderr);
    return 1;
  }
  return kx::RunWithTerminal([](kx::TerminalConsole& con) {
    kx::GearSet g;  // cold start: every variable 0, Mode 0
    std::string module_text;
    kx::PosixFileSystem fs;
    if (const char* state = std::getenv(kx::kStateVariable)) {
      const std::string path = state;
      // Taken once: a later start from this environment is cold again.
      ::unsetenv(kx::kStateVariable);
      kx::TakeReturnedState(fs, path, g, &module_text);
    }
    kx::SystemClock clock;
    kx::SpoolPrinter printer = kx::SystemPrinter(kx::ReportText, std::getenv(kx::kRawPrintVariable));
    printer.while_waiting = [&con] { con.TakeBreakKey(); };
    kx::Io io{con, clock, printer, fs};
    kx::PosixProcess proc;
    kx::HandTerminalOverOnExec(proc, con);
    kx::HandLockOverOnExec(proc);
    kx::RunProgram(io, proc, g, module_text);  // ends by the hand-over or an abnormal end
  });
}
