#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

namespace kx {

namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr size_t kRandomDigits = 6;

bool AllOf(std::string_view s, const char* digits) {
  return !s.empty() && s.find_first_not_of(digits) == std::string_view::npos;
}

class Directory {
 public:
  explicit Directory(const std::string& path) : dir_(::opendir(path.c_str())) {}
  ~Directory() {
    if (dir_) ::closedir(dir_);
  }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

}  // namespace

std::string TemporaryName(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random(std::random_device{}());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u%06x", static_cast<long>(::getpid()), counter++,
                static_cast<unsigned>(random() & 0xFFFFFF));
  return name + suffix;
}

long TemporaryOwner(std::string_view file_name) {
  const size_t marker = file_name.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return 0;
  const std::string_view rest = file_name.substr(marker + kMarker.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = rest.substr(0, dash), tail = rest.substr(dash + 1);
  // The counter in decimal, then the random part in exactly six hex digits.
  if (pid.size() > 9 || !AllOf(pid, "0123456789") || tail.size() <= kRandomDigits ||
      !AllOf(tail.substr(0, tail.size() - kRandomDigits), "0123456789") ||
      !AllOf(tail.substr(tail.size() - kRandomDigits), "0123456789abcdef"))
    return 0;
  return std::stol(std::string(pid));
}

void RemoveOrphanedTemporaries(const std::string& dir) {
  Directory d(dir);
  if (!d.get()) return;
  const int fd = ::dirfd(d.get());
  while (const dirent* e = ::readdir(d.get())) {
    const long pid = TemporaryOwner(e->d_name);
    if (pid <= 0 || pid == ::getpid()) continue;
    struct stat st {};
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    // A process that still runs may be in the middle of its save; one
    // that is gone will never rename its temporary.
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(fd, e->d_name, 0);
  }
}

}  // namespace kx
