#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/abnormal_end.h"

namespace kx {

namespace {

[[noreturn]] void Fail(int err, const std::string& name) { throw AbnormalEnd(EndKind::FileIo, err, name); }

// A file too short for what is read from it: the same report as a read
// error of the operating system.
constexpr int kShortFile = EIO;

class PosixRandomFile : public RandomFile {
 public:
  PosixRandomFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~PosixRandomFile() override { ::close(fd_); }
  std::string ReadAt(long offset, size_t n) override {
    std::string buf(n, '\0');
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd_, buf.data() + got, n - got, offset + long(got));
      if (r < 0) {
        if (errno == EINTR) continue;
        Fail(errno, name_);
      }
      if (r == 0) Fail(kShortFile, name_);
      got += size_t(r);
    }
    return buf;
  }

 private:
  int fd_;
  std::string name_;
};


std::string DirOf(const std::string& name) {
  auto slash = name.rfind('/');
  return slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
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

std::string PosixFileSystem::ReadFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(errno, name);
  std::string out;
  char buf[8192];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail(err, name);
    }
    if (r == 0) break;
    out.append(buf, size_t(r));
  }
  ::close(fd);
  return out;
}

std::unique_ptr<RandomFile> PosixFileSystem::OpenRandom(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(errno, name);
  return std::make_unique<PosixRandomFile>(fd, name);
}

void PosixFileSystem::ReplaceFile(const std::string& name, std::string_view content) {
  // A fresh file of our own: a stale one from an interrupted save is
  // removed, and whatever else takes the name meanwhile (a symbolic link
  // included) makes the save fail instead of being written through.
  std::string tmp = name + ".tmp";
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) Fail(errno, name);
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
  int dfd = ::open(DirOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace kx
