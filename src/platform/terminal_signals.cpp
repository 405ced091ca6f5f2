#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <vector>

#include "platform/abnormal_end.h"
#include "platform/files.h"

namespace kx {

namespace {

// Every signal whose default action ends the program without a core dump:
// the report and exit code 1. The real-time signals are added where the
// handlers are installed (their numbers are known only at run time). The
// job written to the spooler ignores SIGPIPE for its time, so that a
// spooler that goes away is a refused printout, not the end.
constexpr int kEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGALRM, SIGUSR1,
                               SIGUSR2, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR};
// A crash, abort() or a quit from the keyboard, and the other signals that
// dump core by default: the terminal is put back and the report written,
// then the signal takes its default course, so that a core dump still
// comes where one is wanted.
constexpr int kFatalSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU};
// The report of the uncaught exception has the place of signal 0.
constexpr int kTerminateReport = 0;

volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_defer = 0;
int g_pipe[2] = {-1, -1};
struct sigaction g_old_actions[NSIG];
bool g_installed[NSIG] = {};
// A file that would grow past the size limit (ulimit -f) gives EFBIG on
// the write, which is reported like a full disk, instead of SIGXFSZ, which
// would end the program in the middle of a save without a word.
struct sigaction g_old_file_size;
std::terminate_handler g_old_terminate = nullptr;
// A stack of its own for the handlers, so that a stack overflow's SIGSEGV
// still restores the terminal.
alignas(16) char g_alt_stack[64 * 1024];
stack_t g_old_alt_stack;
bool g_alt_stack_set = false;

struct sigaction g_old_winch;
bool g_winch_chained = false;

// Filled before the handlers can need it and only read by them, so plain
// static buffers (nothing allocated in a handler), one for each signal.
volatile sig_atomic_t g_restore_ready = 0;
int g_restore_fd = -1;
termios g_restore_mode;
char g_reset[512];
size_t g_reset_len = 0;
char g_reports[NSIG][160];
size_t g_report_len[NSIG] = {};
// The terminal is put back once, however many ends overlap.
volatile sig_atomic_t g_restored = 0;

std::string SignalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    case SIGALRM: return "SIGALRM";
    case SIGUSR1: return "SIGUSR1";
    case SIGUSR2: return "SIGUSR2";
    case SIGPROF: return "SIGPROF";
    case SIGVTALRM: return "SIGVTALRM";
    case SIGIO: return "SIGIO";
    case SIGPWR: return "SIGPWR";
    case SIGQUIT: return "SIGQUIT";
    case SIGABRT: return "SIGABRT";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS";
    case SIGXCPU: return "SIGXCPU";
  }
  if (sig == SIGRTMIN) return "SIGRTMIN";
  if (sig > SIGRTMIN && sig <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(sig - SIGRTMIN);
  return "Signal";
}

int ReportIndex(int sig) { return sig > 0 && sig < NSIG ? sig : -1; }

void SetReport(int index, const std::string& text) {
  const std::string r = text + "\n";
  g_report_len[index] = std::min(r.size(), sizeof g_reports[index]);
  std::memcpy(g_reports[index], r.data(), g_report_len[index]);
}

// Async-signal-safe: write() and tcsetattr() only.
void RestoreAndReport(int index) {
  if (g_restored) return;
  g_restored = 1;
  if (g_restore_ready) {
    WriteAll(STDOUT_FILENO, {g_reset, g_reset_len});
    ::tcsetattr(g_restore_fd, TCSANOW, &g_restore_mode);
  }
  if (index >= 0) WriteAll(STDERR_FILENO, {g_reports[index], g_report_len[index]});
}

void Wake() {
  if (g_pipe[1] >= 0) {
    char c = 1;
    [[maybe_unused]] ssize_t w = ::write(g_pipe[1], &c, 1);  // full pipe: already awake
  }
}

[[noreturn]] void EndNow(int sig) {
  RestoreAndReport(ReportIndex(sig));
  ::_exit(1);
}

void OnFatalSignal(int sig) {
  const int saved = errno;
  RestoreAndReport(ReportIndex(sig));
  // The default action once the handler returns: the signal is blocked
  // while it runs, so the raise waits for that; a fault of the program
  // itself comes again at the same instruction.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
  errno = saved;
}

[[noreturn]] void OnTerminate() {
  RestoreAndReport(kTerminateReport);
  // abort() without our handler, for the core dump.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGABRT, &dfl, nullptr);
  std::abort();
}

void OnEndSignal(int sig) {
  const int saved = errno;
  // A second signal while the first is still deferred means the backend is
  // stuck (e.g. output blocked): end without it.
  if (g_defer > 0 && g_pending == 0) {
    g_pending = sig;
    Wake();
    errno = saved;
    return;
  }
  EndNow(sig);
}

void OnResize(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  if (g_old_winch.sa_flags & SA_SIGINFO) {
    if (g_old_winch.sa_sigaction) g_old_winch.sa_sigaction(sig, info, context);
  } else if (g_old_winch.sa_handler != SIG_DFL && g_old_winch.sa_handler != SIG_IGN) {
    g_old_winch.sa_handler(sig);
  }
  Wake();
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch() {
  std::vector<int> ends(std::begin(kEndSignals), std::end(kEndSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ends.push_back(sig);
  for (int sig : ends) SetReport(sig, SignalReport(sig));
  for (int sig : kFatalSignals) SetReport(sig, SignalReport(sig));
  SetReport(kTerminateReport, "Programmabbruch: interner Fehler (unbehandelte Ausnahme)");
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  g_pending = 0;
  g_restored = 0;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : ends) sigaddset(&sa.sa_mask, s);
  for (int s : kFatalSignals) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = SA_RESTART;
  for (int s : ends) g_installed[s] = ::sigaction(s, &sa, &g_old_actions[s]) == 0;

  stack_t alt{};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = sizeof g_alt_stack;
  g_alt_stack_set = ::sigaltstack(&alt, &g_old_alt_stack) == 0;
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int s : ends) sigaddset(&fatal.sa_mask, s);
  fatal.sa_flags = SA_ONSTACK;
  for (int s : kFatalSignals) g_installed[s] = ::sigaction(s, &fatal, &g_old_actions[s]) == 0;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &g_old_file_size);
  g_old_terminate = std::set_terminate(OnTerminate);
}

SignalWatch::~SignalWatch() {
  std::set_terminate(g_old_terminate);
  ::sigaction(SIGXFSZ, &g_old_file_size, nullptr);
  for (int s = 1; s < NSIG; ++s)
    if (g_installed[s]) {
      ::sigaction(s, &g_old_actions[s], nullptr);
      g_installed[s] = false;
    }
  if (g_alt_stack_set) ::sigaltstack(&g_old_alt_stack, nullptr);
  for (int& fd : g_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

SignalDeferral::SignalDeferral() { g_defer = g_defer + 1; }
SignalDeferral::~SignalDeferral() { g_defer = g_defer - 1; }

int PendingSignal() { return g_pending; }

void ThrowIfSignalled() {
  if (int sig = g_pending) throw AbnormalEnd(EndKind::Signal, sig, SignalName(sig));
}

int WakeupFd() { return g_pipe[0]; }

void DrainWakeups() {
  char buf[64];
  if (g_pipe[0] >= 0)
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

std::string SignalReport(int sig) { return AbnormalEnd(EndKind::Signal, sig, SignalName(sig)).Report(); }

void SetEmergencyRestore(int fd, const termios& mode, const std::string& reset_bytes) {
  g_restore_ready = 0;
  g_restore_fd = fd;
  g_restore_mode = mode;
  g_reset_len = std::min(reset_bytes.size(), sizeof g_reset);
  std::memcpy(g_reset, reset_bytes.data(), g_reset_len);
  g_restore_ready = 1;
}

void ClearEmergencyRestore() { g_restore_ready = 0; }

void ChainResizeHandler() {
  if (g_winch_chained) return;
  struct sigaction sa {};
  sa.sa_sigaction = OnResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_SIGINFO;
  g_winch_chained = ::sigaction(SIGWINCH, &sa, &g_old_winch) == 0;
}

void RestoreResizeHandler() {
  if (!g_winch_chained) return;
  ::sigaction(SIGWINCH, &g_old_winch, nullptr);
  g_winch_chained = false;
}

}  // namespace kx
