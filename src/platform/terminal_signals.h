// Every signal that would end kalderox while it runs on a terminal ends it
// with a short report. SIGINT, SIGTERM, SIGHUP and the others whose default
// is to end the program (SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGPROF,
// SIGVTALRM, SIGIO, SIGPWR, the real-time signals): at once,
// with the terminal put back first, and exit code 1.
//
// SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS,
// SIGXCPU and an exception that nothing catches (std::terminate) end it
// too, wherever they come: the handler puts the terminal back and writes
// the report (async-signal-safe, on a stack of its own), then the signal
// takes its default action, so that the exit status tells the signal and a
// core dump still comes.
//
// SIGXFSZ is ignored: a write past the file size limit fails with EFBIG
// and is reported as the failed write it is (the save ends the program,
// a printout stays on the screen as not written), never a silent end.
//
// Two ways, chosen by where the program is when the signal comes:
// - inside the terminal backend (a key wait, a poll, drawing), marked by a
//   SignalDeferral: the handler only records the signal and wakes the key
//   wait through a self-pipe; the backend then throws
//   AbnormalEnd(EndKind::Signal) and the program unwinds normally, ending
//   curses with endwin();
// - anywhere else (a computation, a timed wait, a file operation): curses
//   is not in the middle of any output, so the handler itself writes the
//   terminal's reset sequence, restores the terminal modes (both
//   async-signal-safe: write(), tcsetattr()), writes the report and _exit(1)s.
// So no signal ever waits for the next key wait, and curses is never
// called from a handler.
#pragma once

#include <termios.h>

#include <string>

namespace kx {

// Installs the handlers for as long as it lives (one at a time).
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
};

// Marks a stretch of terminal-backend code in which a signal is deferred.
class SignalDeferral {
 public:
  SignalDeferral();
  ~SignalDeferral();
  SignalDeferral(const SignalDeferral&) = delete;
  SignalDeferral& operator=(const SignalDeferral&) = delete;
};

// The signal that arrived while deferred, or 0.
int PendingSignal();
// Throws AbnormalEnd(EndKind::Signal) when a signal is pending.
void ThrowIfSignalled();
// The read end of the self-pipe: readable once a signal or a window size
// change has come; DrainWakeups() empties it.
int WakeupFd();
void DrainWakeups();
// The one report for a signal, e.g. "Programmabbruch: Signal 15: SIGTERM".
std::string SignalReport(int sig);

// What the handler needs to put the terminal back on its own: the terminal
// modes to restore on `fd` and the bytes, written to standard output like
// all of curses' output, that reset the display (colours, cursor, keypad,
// alternate screen). Set by the backend once curses runs,
// cleared when curses has ended.
void SetEmergencyRestore(int fd, const termios& mode, const std::string& reset_bytes);
void ClearEmergencyRestore();

// Passes SIGWINCH on to the handler that was installed before (ncurses'
// own) and wakes the key wait; undone by RestoreResizeHandler().
void ChainResizeHandler();
void RestoreResizeHandler();

}  // namespace kx
