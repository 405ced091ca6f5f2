#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kx {

namespace {

int g_lock = -1;  // the lock of this process, open to its end

// The descriptor handed over through the exec, if it is still open on the
// lock file of this directory (a session started from another directory
// with the variable in its environment has none here).
int Inherited() {
  const char* text = std::getenv(kLockVariable);
  if (!text) return -1;
  int fd = -1;
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, fd);
  if (ec != std::errc() || p != end || fd < 0) return -1;
  struct stat held, here;
  if (::fstat(fd, &held) != 0 || ::lstat(kLockFile, &here) != 0) return -1;
  if (!S_ISREG(held.st_mode) || held.st_dev != here.st_dev || held.st_ino != here.st_ino) return -1;
  return fd;
}

int Open() {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(kLockFile, O_RDWR | O_CREAT | flags, 0644);
  // A lock file that cannot be written (another user's, a file system
  // mounted read-only) can be locked without writing it.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(kLockFile, O_RDONLY | flags);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

long Holder(int fd) {
  char text[24];
  const ssize_t n = ::pread(fd, text, sizeof text, 0);
  long pid = 0;
  if (n > 0) std::from_chars(text, text + n, pid);
  return pid > 0 ? pid : 0;
}

void WriteHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Only for the report of a second session: a file that cannot take it
  // (opened for reading) still locks.
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) return;
}

}  // namespace

DirectoryLock LockWorkingDirectory() {
  if (g_lock >= 0) return {};
  const int inherited = Inherited();
  const int fd = inherited >= 0 ? inherited : Open();
  if (fd < 0) return {};
  // On the descriptor handed over this succeeds: its lock is this one's.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    DirectoryLock lock;
    if (errno == EWOULDBLOCK) lock = {.held_elsewhere = true, .holder = Holder(fd)};
    ::close(fd);
    return lock;  // any other failure (no locks on this file system): no lock
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // passed on only by the hand-over's exec
  WriteHolder(fd);
  g_lock = fd;
  ::setenv(kLockVariable, std::to_string(fd).c_str(), 1);
  return {};
}

std::string LockRefusal(const DirectoryLock& lock) {
  return std::string("In diesem Verzeichnis läuft schon eine Sitzung von kalderox") +
         (lock.holder ? " (Prozess " + std::to_string(lock.holder) + ")" : "") +
         ".\nZwei Sitzungen in einem Verzeichnis würden einander Geo.Dat und Trag.Dat\n"
         "überschreiben: bitte jene beenden oder in einem anderen Verzeichnis rechnen.\n";
}

void HandLockOverOnExec(PosixProcess& proc) {
  proc.before_exec = [before = std::move(proc.before_exec)] {
    if (g_lock >= 0) ::fcntl(g_lock, F_SETFD, 0);
    if (before) before();
  };
  proc.after_failed_exec = [after = std::move(proc.after_failed_exec)] {
    if (g_lock >= 0) ::fcntl(g_lock, F_SETFD, FD_CLOEXEC);
    if (after) after();
  };
}

}  // namespace kx
