// kalderox-cli's memory as a process: the peak of a run of many large
// lines against that of one, and a run whose memory runs out. Both measure
// the real allocator, so they are skipped under AddressSanitizer, which
// brings its own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define KX_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_OWN_ALLOCATOR 1
#endif
#endif

namespace kx {
namespace {

using namespace kx::testing;

constexpr const char* kCase = R"({"kind":"A","z":[20,40],"b":20,"mn":2,"alfa_n":20,"beta":0,"way":3,"sum_x":0.5,)"
                              R"("ProfName":["I","II"],"tolerance":["25 cd","26 h"]})"
                              "\n";

struct Ended {
  int status = -1;  // the exit status; -1 when a signal ended it
  long peak_kb = 0;
};

struct BatchMemoryTest : ::testing::Test {
  TempDir temp{"kx-batch-memory"};

  void SetUp() override {
#ifdef KX_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator is not the one measured";
#endif
    Write("case.json", kCase);
    ASSERT_EQ(Run({"calc", "--geo-dat", "G", "case.json"}).status, 0);
  }
  std::string Path(const std::string& name) const { return (temp.dir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // kalderox-cli in the test's directory, standard output and error into
  // files there; `as_kb` limits its address space (0: not). The peak is
  // that of the process alone.
  Ended Run(const std::vector<std::string>& args, const std::string& out = "out", long as_kb = 0) const {
    std::vector<char*> argv{const_cast<char*>(KX_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const rlimit limit{rlim_t(as_kb) << 10, rlim_t(as_kb) << 10};
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(temp.dir.c_str()) != 0) ::_exit(120);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(121);
      if (as_kb && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(122);
      ::execv(KX_CLI, argv.data());
      ::_exit(123);
    }
    Ended end;
    int st = 0;
    rusage ru{};
    if (pid < 0 || ::wait4(pid, &st, 0, &ru) != pid) return end;
    if (WIFEXITED(st)) end.status = WEXITSTATUS(st);
    end.peak_kb = ru.ru_maxrss;
    return end;
  }

  // Blocks of exactly 1 MiB, block j holding 32·j lines "{}" and then one
  // stage line of meshes[j] meshes read from G, padded with blanks to the
  // block's end (as many as fit where meshes[j] is larger): each block one
  // batch, the large line in another block of the batch from batch to batch.
  void WriteBlocks(const std::string& name, const std::vector<int>& meshes) const {
    const size_t kMiB = size_t(1) << 20;
    const std::string mesh = R"({"geo_dat":"G"})", head = R"({"T":150,"n":1500,"meshes":[)";
    std::string text;
    for (size_t j = 0; j < meshes.size(); ++j) {
      std::string block;
      for (size_t k = 0; k < 32 * j; ++k) block += "{}\n";
      const size_t fit = (kMiB - block.size() - head.size() - 2) / (mesh.size() + 1);
      block += head;
      for (size_t k = 0; k < std::min(fit, size_t(meshes[j])); ++k) block += (k ? "," : "") + mesh;
      block += "]";
      block += std::string(kMiB - block.size() - 2, ' ') + "}\n";
      text += block;
    }
    Write(name, text);
  }
};

// The outputs of a batch do not keep the memory of a large line for the
// rest of the run, nor each thread that of the largest line it met: six
// such blocks peak within 1.2 times of one.
TEST_F(BatchMemoryTest, PeakDoesNotGrowWithTheLargeLines) {
  WriteBlocks("one.jsonl", {5000});
  WriteBlocks("six.jsonl", std::vector<int>(6, 5000));
  const Ended one = Run({"load", "-j", "4", "one.jsonl"}, "/dev/null");
  const Ended six = Run({"load", "-j", "4", "six.jsonl"}, "/dev/null");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(six.status, 1);  // the "{}" lines are refused
  ASSERT_GT(one.peak_kb, 0);
  EXPECT_LE(double(six.peak_kb), 1.2 * double(one.peak_kb)) << one.peak_kb << " kB for one block";
}

// Where a line needs more memory than there is, the run ends with the
// German report and exit status 2, the outputs of the lines before it
// written whole, on the caller's thread as on the pool's.
TEST_F(BatchMemoryTest, MemoryRunningOutEndsWithTheReport) {
  WriteBlocks("before.jsonl", {100, 100});
  WriteBlocks("all.jsonl", {100, 100, 1 << 30});
  ASSERT_EQ(Run({"load", "-j", "4", "before.jsonl"}, "expected").status, 1);
  for (const char* jobs : {"1", "4"}) {
    const Ended end = Run({"load", "-j", jobs, "all.jsonl"}, "out", 300 << 10);
    EXPECT_EQ(end.status, 2) << jobs;
    EXPECT_EQ(FileBytes(Path("err")), "kalderox-cli: nicht genug Speicher, Lauf abgebrochen\n") << jobs;
    EXPECT_EQ(FileBytes(Path("out")), FileBytes(Path("expected"))) << jobs;
  }
}

}  // namespace
}  // namespace kx
