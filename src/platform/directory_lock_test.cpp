#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "support/temp_dir.h"

namespace kx {
namespace {

using testing::FileBytes;
using testing::TempDir;

// The working directory of a test of its own, given back at its end.
struct InDirectory {
  TempDir temp{"kx-lock"};
  std::filesystem::path before = std::filesystem::current_path();
  InDirectory() { std::filesystem::current_path(temp.dir); }
  ~InDirectory() { std::filesystem::current_path(before); }
};

// Another session's lock: the file held on a descriptor of its own, its
// process number in it; closing the descriptor is that session's end,
// however it came.
int OtherSession(const char* pid) {
  const int fd = ::open(kLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(::write(fd, pid, std::strlen(pid)), ssize_t(std::strlen(pid)));
  return fd;
}

// A directory held by another session is refused, naming its process; once
// that session is gone, its file is taken over and names this process,
// and the descriptor is named for the exec. The report is German.
TEST(DirectoryLock, RefusedWhileHeldTakenOverWhenTheHolderIsGone) {
  InDirectory here;
  ::unsetenv(kLockVariable);
  const int other = OtherSession("4242\n");
  const DirectoryLock refused = LockWorkingDirectory();
  EXPECT_TRUE(refused.held_elsewhere);
  EXPECT_EQ(refused.holder, 4242);
  EXPECT_EQ(LockRefusal(refused),
            "In diesem Verzeichnis läuft schon eine Sitzung von kalderox (Prozess 4242).\n"
            "Zwei Sitzungen in einem Verzeichnis würden einander Geo.Dat und Trag.Dat\n"
            "überschreiben: bitte jene beenden oder in einem anderen Verzeichnis rechnen.\n");
  EXPECT_EQ(std::getenv(kLockVariable), nullptr);

  ::close(other);
  EXPECT_FALSE(LockWorkingDirectory().held_elsewhere);
  EXPECT_EQ(FileBytes(here.temp.dir / kLockFile), std::to_string(::getpid()) + "\n");
  const char* fd = std::getenv(kLockVariable);
  ASSERT_NE(fd, nullptr);
  // The descriptor named holds the lock: a third session is refused.
  const int third = ::open(kLockFile, O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0);
  ::close(third);
  EXPECT_EQ(::fcntl(std::atoi(fd), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);  // passed on only by the exec
  // Asked again (the module on the way back, in the same process): kept.
  EXPECT_FALSE(LockWorkingDirectory().held_elsewhere);
}

// Where no lock file can be made, the session goes on without one.
TEST(DirectoryLock, NoLockFileNoLock) {
  InDirectory here;
  ::unsetenv(kLockVariable);
  std::filesystem::create_directory(here.temp.dir / kLockFile);
  EXPECT_FALSE(LockWorkingDirectory().held_elsewhere);
  EXPECT_EQ(std::getenv(kLockVariable), nullptr);
}

}  // namespace
}  // namespace kx
