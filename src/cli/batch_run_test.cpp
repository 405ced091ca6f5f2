#include "cli/batch_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <new>
#include <thread>

#include "platform/abnormal_end.h"
#include "support/memory_cli.h"

namespace kx {
namespace {

// A command whose cases say what they are: {"no":1} is refused, {"bad":1}
// is no JSON (at column 3), anything else is computed; each writes
// "number:verdict" on a line.
class Echo : public CaseWork {
 public:
  const CaseVerdict& Run(const BatchCase& c, std::string& out) override {
    v_ = {};
    if (c.text.find("\"no\"") != std::string_view::npos) v_.ok = false, v_.step = "input";
    if (c.text.find("\"bad\"") != std::string_view::npos) v_ = JsonVerdict(c.line, 3, "kaputt");
    Refuse(c.number, v_, out);
    return v_;
  }
  void Refuse(long number, const CaseVerdict& v, std::string& out) override {
    out += std::to_string(number) + ":" + std::string(v.ok ? "ok" : v.step) + "\n";
  }

 private:
  CaseVerdict v_;
};

struct Runner : testing::MemoryCli {
  int operator()(BatchOptions o) {
    CliIo io = Io();
    std::vector<std::unique_ptr<CaseWork>> work;
    for (int j = 0; j < BatchThreads(o.jobs); ++j) work.push_back(std::make_unique<Echo>());
    return RunBatch(o, io, work, "head\n");
  }
};

std::string Lines(int n, const std::string& line) {
  std::string s;
  for (int k = 0; k < n; ++k) s += line + "\n";
  return s;
}

// Several pieces and threads, the last piece a single block: the summary
// counts each case once (a worker that sat out a batch kept the count of
// the batch before), and the order is the input's.
TEST(BatchRun, CountsAndOrderOverPiecesAndThreads) {
  Runner run;
  run.inputs["a"] = Lines(300, "{\"no\":1}") + Lines(1, "{\"x\":1}");
  run.inputs["b"] = "{\"bad\":1}\n{\"x\":1}\n";
  BatchOptions o;
  o.files = {"a", "b"};
  o.jobs = 4;
  o.chunk = 2700;  // 300 cases, then the last one in a piece of its own
  EXPECT_EQ(run(o), 2);
  std::string expected = "head\n";
  for (int k = 1; k <= 300; ++k) expected += std::to_string(k) + ":input\n";
  expected += "301:ok\n302:json\n303:ok\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err,
            "kalderox-cli: b, Zeile 1, Spalte 3: kaputt\n"
            "kalderox-cli: 301 von 303 Fällen abgewiesen (1 ohne gültiges JSON)\n");
}

TEST(BatchRun, StatusesAndTheirLines) {
  Runner run;
  struct Case {
    std::string input;
    int status;
    std::string err;
  } cases[] = {
      {"{\"x\":1}\n", 0, ""},
      {"", 0, "kalderox-cli: keine Fälle\n"},
      {"{\"no\":1}\n", 1, "kalderox-cli: 1 von 1 Fall abgewiesen\n"},
      // A case over the cap is refused by the runner, as text that is no
      // case; a line without end within the cap gives the input up.
      {"{\"x\":\"" + std::string(kMaxCaseBytes, 'x') + "\"}\n{\"x\":1}\n", 2,
       "kalderox-cli: Standardeingabe, Zeile 1, Spalte 1: Fall länger als 1048576 Bytes\n"
       "kalderox-cli: 1 von 2 Fällen abgewiesen (1 ohne gültiges JSON)\n"},
      {"{\"x\":1}\n" + std::string(2 * kMaxCaseBytes + 1, 'x'), 2,
       "kalderox-cli: Standardeingabe, Zeile 2, Spalte 1: Fall länger als 1048576 Bytes\n"
       "kalderox-cli: Standardeingabe, Zeile 2: kein Zeilenende innerhalb von 1048576 Bytes, Eingabe abgebrochen\n"
       "kalderox-cli: 1 von 2 Fällen abgewiesen (1 ohne gültiges JSON)\n"},
  };
  for (const Case& c : cases) {
    run.inputs["-"] = c.input;
    EXPECT_EQ(run({}), c.status) << c.input.substr(0, 20);
    EXPECT_EQ(run.err, c.err) << c.input.substr(0, 20);
  }
  BatchOptions missing;
  missing.files = {"missing"};
  EXPECT_THROW(run(missing), AbnormalEnd);
}

// A command out of memory at the first case each thread takes after the
// first batch: each throws only once every thread has one, so that the
// pool's threads fail as well as the caller's.
class OutOfMemory : public Echo {
 public:
  OutOfMemory(std::atomic<int>& failing, int threads) : failing_(failing), threads_(threads) {}
  const CaseVerdict& Run(const BatchCase& c, std::string& out) override {
    if (c.text.find("\"x\"") != std::string_view::npos) return Echo::Run(c, out);
    ++failing_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (failing_ < threads_ && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    throw std::bad_alloc();
  }

 private:
  std::atomic<int>& failing_;
  int threads_;
};

// Memory that cannot be had in any thread ends the run with std::bad_alloc
// on the caller's thread (for main's report), after the outputs of the
// batches before it, whole; no exception leaves a thread of the pool.
TEST(BatchRun, AFailedAllocationEndsTheRunAfterTheBatchesBefore) {
  testing::MemoryCli io;
  std::string first;  // one batch of four cases, 500 bytes each
  for (int k = 0; k < 4; ++k) first += "{\"x\":1}" + std::string(492, ' ') + "\n";
  io.inputs["-"] = first + Lines(700, "{}");  // then blocks enough for every thread
  BatchOptions o;
  o.jobs = 4;
  o.chunk = first.size();
  std::atomic<int> failing{0};
  std::vector<std::unique_ptr<CaseWork>> work;
  for (int j = 0; j < o.jobs; ++j) work.push_back(std::make_unique<OutOfMemory>(failing, o.jobs));
  CliIo cli = io.Io();
  EXPECT_THROW(RunBatch(o, cli, work, "head\n"), std::bad_alloc);
  EXPECT_EQ(failing, o.jobs);
  EXPECT_EQ(io.out, "head\n1:ok\n2:ok\n3:ok\n4:ok\n");
  EXPECT_EQ(io.err, "");
}

}  // namespace
}  // namespace kx
