#include "platform/terminal_session.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/abnormal_end.h"
#include "platform/terminal_signals.h"

namespace kx {

int RunWithTerminal(const std::function<void(TerminalConsole&)>& body) {
  // Watching before curses starts also keeps ncurses from installing its
  // own SIGINT/SIGTERM handlers, which would end without our report.
  SignalWatch watch;
  std::string report;
  try {
    TerminalConsole con;
    body(con);
  } catch (const AbnormalEnd& e) {
    report = e.Report();
  } catch (const std::exception& e) {
    report = std::string("Programmabbruch: interner Fehler (") + e.what() + ")";
  } catch (...) {
    report = "Programmabbruch: interner Fehler (unbekannte Ausnahme)";
  }
  // The console is gone here: the terminal is restored. A signal that came
  // during its last output was only noted; it ends the program all the same.
  if (int sig = PendingSignal()) report = SignalReport(sig);
  if (report.empty()) return 0;
  report += "\n";
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  return 1;
}

void HandTerminalOverOnExec(PosixProcess& proc, TerminalConsole& con) {
  proc.before_exec = [&con] { con.SuspendForExec(); };
  proc.after_failed_exec = [&con] { con.ResumeAfterFailedExec(); };
}

}  // namespace kx
