#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/abnormal_end.h"
#include "platform/temporary_files.h"

namespace kx {

namespace {

constexpr int kAppendLockAttempts = 100;
constexpr useconds_t kAppendLockStepMicroseconds = 10'000;

[[noreturn]] void Fail(int err, const std::string& name) { throw AbnormalEnd(EndKind::FileIo, err, name); }

std::string DirOf(const std::string& name) {
  auto slash = name.rfind('/');
  return slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
}

// The new file gets the old one's mode, and its group where this user may
// give it (the owner only root may give; without it the mode still holds).
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  [[maybe_unused]] const bool owned =
      ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Waits a little for another program's append to end; one that holds the
// lock for longer (stuck, or not ours) is not waited for.
bool LockForAppend(int fd) {
  for (int attempt = 0; attempt < kAppendLockAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    ::usleep(kAppendLockStepMicroseconds);
  }
  return false;
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t w = ::write(fd, data.data(), data.size());
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(size_t(w));
  }
  return true;
}

std::string PosixFileSystem::ReadFile(const std::string& name, const ReadRule& rule) {
  // O_NONBLOCK: a FIFO without a writer would hold the open (and with it the
  // program, deaf to the break key) forever. The type check follows.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (!rule.follow_link) flags |= O_NOFOLLOW;
  int fd = ::open(name.c_str(), flags);
  if (fd < 0) Fail(errno, name);
  auto fail = [&](int err, const char* why = nullptr) {
    ::close(fd);
    Fail(err, why ? name + ": " + why : name);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(errno);
  if (S_ISDIR(st.st_mode)) fail(EISDIR);
  if (!S_ISREG(st.st_mode)) fail(EINVAL, "keine reguläre Datei");
  // A sparse file of terabytes is refused by its size, before any read.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > rule.max_bytes) fail(EFBIG);
  const int now = ::fcntl(fd, F_GETFL);
  if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) fail(errno);
  // The file may still grow while it is read: one byte more than the cap
  // tells.
  std::string out(rule.max_bytes + 1, '\0');
  size_t got = 0;
  while (got < out.size()) {
    ssize_t r = ::read(fd, out.data() + got, out.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (r == 0) break;
    got += size_t(r);
  }
  if (got > rule.max_bytes) fail(EFBIG);
  ::close(fd);
  out.resize(got);
  return out;
}

void PosixFileSystem::ReplaceFile(const std::string& name, std::string_view content) {
  // What stands under the name now must be a regular file: renaming over a
  // link, a device or a FIFO would silently put a file in its place.
  struct stat st {};
  const bool replacing = ::lstat(name.c_str(), &st) == 0;
  if (replacing) {
    if (S_ISLNK(st.st_mode)) Fail(ELOOP, name);
    if (S_ISDIR(st.st_mode)) Fail(EISDIR, name);
    if (!S_ISREG(st.st_mode)) Fail(EINVAL, name + ": keine reguläre Datei");
    // A file its owner may not write was set so on purpose; the rename
    // would replace it all the same (it asks only the directory), and root
    // passes any permission test, so the owner's write bit decides.
    if ((st.st_mode & S_IWUSR) == 0) Fail(EACCES, name);
  } else if (errno != ENOENT) {
    Fail(errno, name);
  }
  const std::string dir = DirOf(name);
  RemoveOrphanedTemporaries(dir);
  // A fresh file of our own under a name no other save uses: O_EXCL with
  // O_NOFOLLOW, so that whatever else takes the name (a link planted there
  // included) is never written through.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    tmp = TemporaryName(name);
    // Private until it has the old file's mode, so that a file kept from
    // others is never readable on the way.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0644);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) Fail(errno, name);
  }
  if (replacing && !KeepOwnerAndMode(fd, st)) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    Fail(err, name);
  }
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    Fail(err, name);
  }
  if (::close(fd) != 0 || ::rename(tmp.c_str(), name.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    Fail(err, name);
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int AppendToFile(const std::string& name, std::string_view data) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  // ENXIO: a FIFO that no one reads, no regular file either.
  if (fd < 0) return errno == ENXIO ? EINVAL : errno;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else {
    // The length before, taken under the lock that every append of ours
    // holds, so that cutting back removes only this printout's part.
    const bool locked = LockForAppend(fd);
    if (locked && ::fstat(fd, &st) != 0) err = errno;
    if (err == 0 && (!WriteAll(fd, data) || ::fsync(fd) != 0)) {
      err = errno;
      // A printout that stops after the bytes that fitted (a full disk, a
      // size limit) is no printout: the file goes back to what it was.
      if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    }
    if (locked) ::flock(fd, LOCK_UN);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace kx
