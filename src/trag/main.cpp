// kalderox-trag: the load-capacity module on the real terminal, clock,
// printer and files. kalderox starts it as "Trag.Chn" with the state in
// KALDEROX_STATE; started otherwise it says so and ends (exit code 2).
// The end of the module is the normal end of the run (exit code 0).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/state_file.h"
#include "platform/clock.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/spool_printer.h"
#include "platform/terminal_session.h"
#include "results/report_text.h"
#include "trag/module.h"

int main() {
  const char* state = std::getenv(kx::kStateVariable);
  const char* program = std::getenv(kx::kProgramVariable);
  if (!state || !*state || !program || !*program) {
    std::fputs(
        "kalderox-trag: Tragfähigkeitsberechnung zu kalderox; kalderox startet sie als Trag.Chn, wenn nach einer "
        "Berechnung die Frage nach der Tragfähigkeit mit J beantwortet wird.\n",
        stderr);
    return 2;
  }
  const std::string state_path = state, program_path = program;
  // The lock of the session that handed over (or, started otherwise, a
  // lock of its own).
  const kx::DirectoryLock lock = kx::LockWorkingDirectory();
  if (lock.held_elsewhere) {
    std::fputs(kx::LockRefusal(lock).c_str(), stderr);
    return 1;
  }
  return kx::RunWithTerminal([&](kx::TerminalConsole& con) {
    kx::PosixFileSystem fs;
    kx::SystemClock clock;
    kx::SpoolPrinter printer = kx::SystemPrinter(kx::ReportText, std::getenv(kx::kRawPrintVariable));
    printer.while_waiting = [&con] { con.TakeBreakKey(); };
    kx::Io io{con, clock, printer, fs};
    kx::PosixProcess proc;
    kx::HandTerminalOverOnExec(proc, con);
    kx::HandLockOverOnExec(proc);
    kx::RunLoadModule(io, proc, state_path, program_path);
  });
}
