#include "platform/spooler_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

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

// The first line the spooler wrote, without control characters.
std::string FirstLine(std::string_view buf) {
  std::string line;
  for (char ch : buf) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n' && !line.empty()) break;
    if ((c == ' ' || c == '\t') && (line.empty() || line.back() == ' ')) continue;
    if (c == '\t')
      line += ' ';
    else if (c >= 32 && c != 127)
      line += char(c);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The messages of the spooler: the first few kilobytes are kept, the rest
// is read and dropped, so that a spooler that writes without end neither
// blocks on a full pipe nor grows this program.
constexpr size_t kMessageBytes = 4096;

// At the end of the messages the pipe is closed (fd becomes -1), so that
// the wait no longer wakes for it.
void DrainMessages(int& fd, std::string& kept) {
  char buf[8192];
  while (fd >= 0) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      if (kept.size() < kMessageBytes) kept.append(buf, std::min(size_t(n), kMessageBytes - kept.size()));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return;
    } else {
      ::close(fd);
      fd = -1;
    }
  }
}

void CloseAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
}

// The spooler's process until it is reaped: one that is left behind (the
// time limit, or the wait ended by an exception) is killed first, together
// with every process it started (its process group), so that no job runs
// on unseen.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // True once it has ended, with its status; `lost` when it can no longer
  // be waited for.
  bool Ended(int& status, bool& lost) {
    pid_t r;
    do r = ::waitpid(pid_, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    lost = r < 0;
    pid_ = 0;
    return true;
  }

 private:
  pid_t pid_;
};

using Clock = std::chrono::steady_clock;
constexpr int kWaitStepMs = 20;

std::string Duration(std::chrono::milliseconds d) {
  return d.count() % 1000 == 0 ? std::to_string(d.count() / 1000) + " s" : std::to_string(d.count()) + " ms";
}

}  // namespace

SpoolerEnd RunSpoolerJob(std::vector<std::string> args, std::string_view job, std::chrono::milliseconds limit,
                         const std::function<void()>& while_waiting) {
  const std::string name = std::filesystem::path(args.at(0)).filename().string();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // `input` carries the job, `exec_failure` the errno of an exec that
  // failed (it closes unwritten when the exec succeeds), `messages` the
  // spooler's standard error, drained while it runs.
  int input[2] = {-1, -1}, exec_failure[2] = {-1, -1}, messages[2] = {-1, -1};
  pid_t pid = -1;
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(exec_failure, O_CLOEXEC) != 0 || ::pipe2(messages, O_CLOEXEC) != 0 ||
      (pid = ::fork()) < 0) {
    const int error = errno;
    CloseAll({input[0], input[1], exec_failure[0], exec_failure[1], messages[0], messages[1]});
    return {SpoolerEnd::kRefused, name + " kann nicht gestartet werden: Fehler " + std::to_string(error)};
  }
  if (pid == 0) {
    // A process group of its own: what it starts ends with it.
    ::setpgid(0, 0);
    // An ignored signal stays ignored across exec: the spooler gets the
    // default file size limit's signal, as it would from a shell.
    ::signal(SIGXFSZ, SIG_DFL);
    ::dup2(input[0], STDIN_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    ::dup2(messages[1], STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] ssize_t n = ::write(exec_failure[1], &error, sizeof error);
    ::_exit(127);
  }
  // Set from both sides, so that the group stands before anything can be
  // killed through it.
  ::setpgid(pid, pid);
  Child child(pid);
  CloseAll({input[0], exec_failure[1], messages[1]});
  ::fcntl(messages[0], F_SETFL, O_NONBLOCK);
  std::string message_bytes;
  int exec_error = 0;
  ssize_t got;
  do got = ::read(exec_failure[0], &exec_error, sizeof exec_error);
  while (got < 0 && errno == EINTR);
  ::close(exec_failure[0]);

  // The job is written without blocking, so that a spooler that neither
  // reads nor ends is caught by the time limit like one that hangs later.
  PipeSignalIgnored guard;
  ::fcntl(input[1], F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  bool write_failed = got > 0;
  int status = 0;
  bool lost = false, timed_out = false;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    while (input[1] >= 0 && !write_failed && sent < job.size()) {
      const ssize_t n = ::write(input[1], job.data() + sent, job.size() - sent);
      if (n > 0) {
        sent += size_t(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        write_failed = !(n < 0 && errno == EAGAIN);
        break;
      }
    }
    if (input[1] >= 0 && (write_failed || sent == job.size())) {
      ::close(input[1]);
      input[1] = -1;
    }
    DrainMessages(messages[0], message_bytes);
    if (child.Ended(status, lost)) break;
    if (Clock::now() >= deadline) {
      timed_out = true;
      break;  // the child is killed when it goes
    }
    if (while_waiting) while_waiting();
    pollfd ready[2] = {{messages[0], POLLIN, 0}, {input[1], POLLOUT, 0}};
    ::poll(ready, input[1] >= 0 ? 2 : 1, kWaitStepMs);
  }
  // What it wrote before it ended (its children may hold the pipe open, so
  // no end is waited for).
  DrainMessages(messages[0], message_bytes);
  CloseAll({input[1], messages[0]});
  const bool written = !write_failed && sent == job.size();
  const std::string message = FirstLine(message_bytes);

  if (got > 0) return {SpoolerEnd::kMissing, ""};
  if (timed_out) return {SpoolerEnd::kRefused, name + " reagiert nicht, nach " + Duration(limit) + " abgebrochen."};
  if (lost) return {SpoolerEnd::kRefused, name + ": Ende nicht feststellbar"};
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok && written) return {SpoolerEnd::kTaken, ""};
  if (!message.empty()) return {SpoolerEnd::kRefused, message};
  if (ok) return {SpoolerEnd::kRefused, name + " hat den Ausdruck nicht ganz gelesen"};
  if (WIFEXITED(status))
    return {SpoolerEnd::kRefused, name + " endete mit Status " + std::to_string(WEXITSTATUS(status))};
  return {SpoolerEnd::kRefused, name + " endete durch Signal " + std::to_string(WTERMSIG(status))};
}

}  // namespace kx
