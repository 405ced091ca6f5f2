#include "platform/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

#include "platform/abnormal_end.h"
#include "platform/temporary_files.h"
#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

namespace fs = std::filesystem;

struct PosixFilesTest : ::testing::Test {
  TempDir temp{"kx-files"};
  const fs::path& dir = temp.dir;
  PosixFileSystem files;
};

// The replacement goes through a temporary file of its own: a stale file
// or a link planted under the old temporary name is no obstacle and is
// never written through, and nothing is left behind.
TEST_F(PosixFilesTest, ReplaceWritesOnlyItsOwnTemporaryFile) {
  const std::string geo = (dir / "Geo.Dat").string();
  files.ReplaceFile(geo, "alt\r\n");
  std::ofstream(dir / "Geo.Dat.tmp") << "Rest einer abgebrochenen Sicherung";
  files.ReplaceFile(geo, "neu\r\n");
  EXPECT_EQ(FileBytes(geo), "neu\r\n");

  std::ofstream(dir / "fremd") << "fremde Datei";
  fs::remove(dir / "Geo.Dat.tmp");
  fs::create_symlink(dir / "fremd", dir / "Geo.Dat.tmp");
  files.ReplaceFile(geo, "dritte\r\n");
  EXPECT_EQ(FileBytes(geo), "dritte\r\n");
  EXPECT_EQ(FileBytes(dir / "fremd"), "fremde Datei");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"Geo.Dat", "Geo.Dat.tmp", "fremd"}));
}

// Only a regular file or a new name is replaced: a link, a directory or a
// FIFO under the name is refused with its error number and left as it is.
TEST_F(PosixFilesTest, ReplaceRefusesWhatIsNoRegularFile) {
  std::ofstream(dir / "opfer") << "bleibt";
  fs::create_symlink(dir / "opfer", dir / "link");
  fs::create_directory(dir / "ordner");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  const struct {
    const char* name;
    int error;
  } cases[] = {{"link", ELOOP}, {"ordner", EISDIR}, {"fifo", EINVAL}, {"fehlt/Geo.Dat", ENOENT}};
  for (const auto& c : cases) {
    try {
      files.ReplaceFile((dir / c.name).string(), "neu");
      ADD_FAILURE() << c.name << " replaced";
    } catch (const AbnormalEnd& e) {
      EXPECT_EQ(e.error(), c.error) << c.name;
    }
  }
  EXPECT_EQ(FileBytes(dir / "opfer"), "bleibt");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_directory(dir / "ordner"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  files.ReplaceFile((dir / "neu").string(), "neu");
  EXPECT_EQ(FileBytes(dir / "neu"), "neu");
}

// 30 saves of the same file at once, while a reader reads it again and
// again: every save succeeds, the reader only ever sees one whole file,
// the survivor is one of the saves, and no temporary file is left.
TEST_F(PosixFilesTest, SavesAtOnceNeverShowAPartOrLoseOne) {
  const std::string geo = (dir / "Geo.Dat").string();
  std::vector<std::string> contents;
  for (int i = 0; i < 30; ++i) contents.push_back(std::string(20000 + i, char('A' + i % 26)));
  files.ReplaceFile(geo, contents[0]);
  std::atomic<bool> done{false};
  std::atomic<int> failures{0}, torn{0};
  auto reader = std::async(std::launch::async, [&] {
    long reads = 0;
    while (!done || reads == 0) {
      const std::string c = FileBytes(geo);
      if (std::find(contents.begin(), contents.end(), c) == contents.end()) ++torn;
      ++reads;
    }
    return reads;
  });
  std::vector<std::thread> writers;
  for (int i = 0; i < 30; ++i)
    writers.emplace_back([&, i] {
      PosixFileSystem own;
      for (int round = 0; round < 10; ++round) {
        try {
          own.ReplaceFile(geo, contents[size_t(i)]);
        } catch (const AbnormalEnd&) {
          ++failures;
        }
      }
    });
  for (std::thread& w : writers) w.join();
  done = true;
  EXPECT_GT(reader.get(), 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_NE(std::find(contents.begin(), contents.end(), FileBytes(geo)), contents.end());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Appending (the printout file): regular files only, at once, never
// through a link; a FIFO is refused whether or not a reader holds it.
TEST_F(PosixFilesTest, AppendsOnlyToRegularFiles) {
  const std::string prn = (dir / "Druck.prn").string();
  EXPECT_EQ(AppendToFile(prn, "eins"), 0);
  EXPECT_EQ(AppendToFile(prn, "zwei"), 0);
  EXPECT_EQ(FileBytes(prn), "einszwei");

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  EXPECT_NE(AppendToFile((dir / "fifo").string(), "x"), 0);
  const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(AppendToFile((dir / "fifo").string(), "x"), EINVAL);
  char c;
  EXPECT_LE(::read(reader, &c, 1), 0);  // nothing went into it
  ::close(reader);

  fs::create_symlink(prn, dir / "link");
  EXPECT_EQ(AppendToFile((dir / "link").string(), "drei"), ELOOP);
  fs::create_directory(dir / "ordner");
  EXPECT_EQ(AppendToFile((dir / "ordner").string(), "x"), EISDIR);
  EXPECT_EQ(FileBytes(prn), "einszwei");
}

unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// The two file systems the program runs on: the real one in a directory
// of its own, and the tests' one in memory, which must keep the same
// rules for the tests of the layers above to mean anything.
struct RealFiles {
  TempDir temp{"kx-files"};
  PosixFileSystem files;
  std::string Path(const std::string& name) const { return (temp.dir / name).string(); }
  void Put(const std::string& name, const std::string& bytes, unsigned mode) {
    std::ofstream(Path(name)) << bytes;
    EXPECT_EQ(::chmod(Path(name).c_str(), mode), 0);
  }
  std::string Bytes(const std::string& name) const { return FileBytes(Path(name)); }
  unsigned Mode(const std::string& name) const { return ModeOf(Path(name)); }
};

struct MemoryFiles {
  MemoryFileSystem files;
  std::string Path(const std::string& name) const { return name; }
  void Put(const std::string& name, const std::string& bytes, unsigned mode) {
    files.files[name] = bytes;
    files.modes[name] = mode;
  }
  std::string Bytes(const std::string& name) const { return files.files.at(name); }
  unsigned Mode(const std::string& name) const { return files.modes.at(name); }
};

template <class Files>
struct ReplaceModeTest : ::testing::Test {
  Files files;
};
using BothFileSystems = ::testing::Types<RealFiles, MemoryFiles>;
TYPED_TEST_SUITE(ReplaceModeTest, BothFileSystems);

// The mode the user set on a file is kept by its replacement, and a file
// its owner may not write is refused with the report of a failed write
// (root included, who passes every permission check: the owner's write
// bit decides) and left as it was.
TYPED_TEST(ReplaceModeTest, KeepsTheModeAndRefusesAFileItsOwnerMayNotWrite) {
  auto& f = this->files;
  const struct {
    unsigned mode;
    bool replaced;
  } cases[] = {{0600, true}, {0640, true}, {0755, true}, {0444, false}, {0400, false}, {0070, false}};
  for (const auto& c : cases) {
    const std::string name = "Geo.Dat." + std::to_string(c.mode);
    f.Put(name, "alt", c.mode);
    try {
      f.files.ReplaceFile(f.Path(name), "neu");
      EXPECT_TRUE(c.replaced) << std::oct << c.mode;
    } catch (const AbnormalEnd& e) {
      EXPECT_FALSE(c.replaced) << std::oct << c.mode;
      EXPECT_EQ(e.Report(), "Programmabbruch: Ein-/Ausgabefehler 13 bei " + f.Path(name) + " (Zugriff verweigert)");
    }
    EXPECT_EQ(f.Bytes(name), c.replaced ? "neu" : "alt") << std::oct << c.mode;
    EXPECT_EQ(f.Mode(name), c.mode) << std::oct << c.mode;
  }
}

// A new name gets 0644 less the umask, and a replacement leaves nothing
// beside the file.
TEST_F(PosixFilesTest, NewFileGetsTheUsualModeAndNothingIsLeft) {
  const mode_t umask = ::umask(022);
  ::umask(umask);
  files.ReplaceFile((dir / "neu").string(), "neu");
  EXPECT_EQ(ModeOf(dir / "neu"), 0644u & ~unsigned(umask));
  ASSERT_EQ(::chmod((dir / "neu").c_str(), 0600), 0);
  files.ReplaceFile((dir / "neu").string(), "neuer");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A process id that no process has: a child's, once it has been reaped.
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status;
  ::waitpid(pid, &status, 0);
  return pid;
}

// The temporaries a save left when its process was killed (kill -9 in the
// middle of it) go with the next save in the directory: only regular
// files of this pattern whose process has ended; a running process's, a
// link, a directory and every other name stay.
TEST_F(PosixFilesTest, NextSaveRemovesTheTemporariesOfEndedProcesses) {
  const std::string dead = std::to_string(EndedProcess()), own = std::to_string(::getpid());
  const std::set<std::string> gone = {"Trag.Dat.tmp-" + dead + "-0abcdef", "Geo.Dat.tmp-" + dead + "-123a0c0ff",
                                      "bild.svg.tmp-" + dead + "-7000000"};
  const std::set<std::string> kept = {"Geo.Dat.tmp-" + own + "-0abcdef",
                                      "Geo.Dat.tmp-1-0abcdef",
                                      "Geo.Dat.tmp",
                                      "Geo.Dat.tmp-" + dead,
                                      "Geo.Dat.tmp-" + dead + "-abcdef",
                                      "Geo.Dat.tmp-" + dead + "-x0abcdef",
                                      "Geo.Dat.tmp-" + dead + "-0abcdeF",
                                      ".tmp-" + dead + "-0abcdef",
                                      "Notiz.tmp-" + dead + "-0abcdef.txt"};
  // The names a save makes are of the pattern that is cleaned up.
  EXPECT_EQ(TemporaryOwner(fs::path(TemporaryName((dir / "Geo.Dat").string())).filename().string()), ::getpid());
  for (const std::string& name : gone) std::ofstream(dir / name) << "Rest";
  // And one of a save killed (kill -9) while it wrote its temporary.
  const pid_t killed = ::fork();
  if (killed == 0) {
    std::ofstream(TemporaryName((dir / "Trag.Dat").string())) << "halb geschrieben";
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), std::ssize(gone) + 1);
  for (const std::string& name : kept) std::ofstream(dir / name) << "Rest";
  std::ofstream(dir / "fremd") << "fremd";
  const std::string link = "Link.tmp-" + dead + "-0abcdef", folder = "Ordner.tmp-" + dead + "-0abcdef";
  fs::create_symlink(dir / "fremd", dir / link);
  fs::create_directory(dir / folder);

  files.ReplaceFile((dir / "Geo.Dat").string(), "neu");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  std::set<std::string> expected = kept;
  expected.insert({"Geo.Dat", "fremd", link, folder});
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FileBytes(dir / "fremd"), "fremd");
}

// Appending past the file size limit (as on a full disk): the write
// fails, the file goes back to its length before and no part of the
// printout stays. In a child, which alone gets the limit.
TEST_F(PosixFilesTest, FailedAppendLeavesTheFileAsItWas) {
  const std::string prn = (dir / "Druck.prn").string();
  const std::string before(3000, 'a');
  std::ofstream(prn) << before;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(AppendToFile(prn, std::string(20000, 'b')));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), EFBIG);
  EXPECT_EQ(FileBytes(prn), before);
  EXPECT_EQ(AppendToFile(prn, "c"), 0);
  EXPECT_EQ(FileBytes(prn), before + "c");
}

// The error number ReadFile ends with, 0 when it reads; a read that is
// still blocked after five seconds fails the test (and is released by a
// writer, so the test itself ends).
int ReadError(PosixFileSystem& files, const fs::path& p, const ReadRule& rule, std::string* content = nullptr) {
  auto read = std::async(std::launch::async, [&] {
    try {
      std::string c = files.ReadFile(p.string(), rule);
      if (content) *content = c;
      return 0;
    } catch (const AbnormalEnd& e) {
      EXPECT_EQ(e.kind(), EndKind::FileIo);
      EXPECT_EQ(std::string(e.what()).rfind(p.string(), 0), 0u) << e.what();
      return e.error();
    }
  });
  if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << p << ": the read blocks";
    int w = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
  }
  return read.get();
}

// Only a regular file within the cap is read: a FIFO without a writer, a
// device that never ends, a directory and a sparse file of a terabyte are
// refused at once with their error number, and a link only where the
// rule allows one.
TEST_F(PosixFilesTest, ReadsOnlyRegularFilesWithinTheCap) {
  std::ofstream(dir / "klein") << "12345";
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "null-link");
  fs::create_symlink(dir / "klein", dir / "link");
  fs::create_directory(dir / "ordner");
  {
    std::ofstream(dir / "dünn");
    ASSERT_EQ(::truncate((dir / "dünn").c_str(), 1L << 40), 0);
  }
  struct Case {
    const char* name;
    ReadRule rule;
    int error;
  } cases[] = {
      {"klein", {.max_bytes = 5}, 0},
      {"klein", {.max_bytes = 4}, EFBIG},
      {"fifo", {.max_bytes = 440, .follow_link = true}, EINVAL},
      {"null-link", {.max_bytes = 440, .follow_link = true}, EINVAL},
      {"null-link", {.max_bytes = 440}, ELOOP},
      {"link", {.max_bytes = 440}, ELOOP},
      {"link", {.max_bytes = 440, .follow_link = true}, 0},
      {"ordner", {.max_bytes = 440}, EISDIR},
      {"dünn", {.max_bytes = 1 << 20}, EFBIG},
      {"fehlt", {.max_bytes = 440}, ENOENT},
  };
  for (const Case& c : cases) {
    std::string content;
    EXPECT_EQ(ReadError(files, dir / c.name, c.rule, &content), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(content, "12345") << c.name;
    }
  }
  EXPECT_EQ(ReadError(files, "/dev/zero", {.max_bytes = 440, .follow_link = true}), EINVAL);
  try {
    files.ReadFile((dir / "fifo").string(), {.max_bytes = 440});
  } catch (const AbnormalEnd& e) {
    EXPECT_NE(e.Report().find("22 bei " + (dir / "fifo").string() + ": keine reguläre Datei"), std::string::npos)
        << e.Report();
  }
}

}  // namespace
}  // namespace kx
