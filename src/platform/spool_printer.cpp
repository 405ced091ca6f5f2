#include "platform/spool_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/abnormal_end.h"
#include "platform/files.h"

namespace kx {

namespace {

// A spooler that ends before it has read the whole job must give EPIPE on
// the write, not a SIGPIPE that ends the program.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &old_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction old_ {};
};

}  // namespace

SpoolPrinter::SpoolPrinter(std::vector<std::string> spooler, std::string printout_file)
    : spooler_(std::move(spooler)), printout_file_(std::move(printout_file)) {}

bool SpoolPrinter::Print(std::string_view job, std::string& problem) {
  if (!spooler_.empty() && Spool(job)) return true;
  return Append(job, problem);
}

bool SpoolPrinter::Spool(std::string_view job) {
  std::vector<char*> argv;
  for (std::string& a : spooler_) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The job on standard input; the spooler's messages ("request id is
    // ...") must not land on the program's screen.
    ::dup2(fds[0], STDIN_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);  // no spooler installed
  }
  ::close(fds[0]);
  bool written;
  {
    PipeSignalIgnored guard;
    written = WriteAll(fds[1], job);
    ::close(fds[1]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SpoolPrinter::Append(std::string_view job, std::string& problem) {
  int fd = ::open(printout_file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, job) && ::fsync(fd) == 0;
  int err = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) return true;
  problem = printout_file_ + " kann nicht geschrieben werden: Fehler " + std::to_string(err);
  if (const std::string text = ErrorText(err); !text.empty()) problem += " (" + text + ")";
  return false;
}

}  // namespace kx
