// The one way of the batch commands (calc, load) through their input: the
// inputs in order ("-" or none: standard input), each a stream of JSON
// values split by the stream rule (input_records.h) and read in pieces, so
// that memory stays within a piece and the longest case however long the
// input is; the cases computed on `jobs` threads in blocks, their outputs
// written in input order while the next piece is computed; the messages of
// text that is no JSON on standard error, with the input's name, line and
// column; one line of summary; the exit status.
//
// Exit status: 0 when every case was computed, 1 when any was refused, 2
// for unreadable input, text that is no JSON or an input given up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/case_verdict.h"
#include "cli/cli_io.h"
#include "cli/input_records.h"

namespace kx {

// What every batch command takes on its command line.
struct BatchOptions {
  std::vector<std::string> files;
  bool csv = false;
  bool csv_de = false;     // CSV for a spreadsheet set to German (csv set too)
  std::string fields;      // comma-separated; empty: all
  int jobs = 0;            // 0: every core
  size_t chunk = 1 << 20;  // bytes of input per batch
};

// The threads a run takes for `jobs` (0: one for each core).
int BatchThreads(int jobs);

// The inputs of a run: `files`, or standard input when there are none.
std::vector<std::string> BatchInputs(const std::vector<std::string>& files);

// An input's name in messages ("-" is standard input).
std::string InputName(const std::string& file);

// One case as the runner hands it on.
struct BatchCase {
  std::string_view text;  // one JSON value; `capacity` bytes from text.data() are readable
  size_t capacity = 0;    // at least text.size() + CasePadding()
  int line = 0;           // of its first character in its input
  long number = 0;        // counted through all inputs, from 1
};

// The work of one thread: a command's cases into their output lines.
class CaseWork {
 public:
  virtual ~CaseWork() = default;
  // Computes the case and appends its output to `out`; the verdict is the
  // case's: ok when all its results were computed, else a refused one
  // (step "json" for text that is no JSON). It stays valid until the
  // next call.
  virtual const CaseVerdict& Run(const BatchCase& c, std::string& out) = 0;
  // Appends the output of case `number`, refused unread with `v`.
  virtual void Refuse(long number, const CaseVerdict& v, std::string& out) = 0;
};

// Runs the inputs of `o` through `work` (BatchThreads(o.jobs) of them, one
// for each thread), `head` (a CSV header) written first. A file that
// cannot be read throws AbnormalEnd after the outputs before it.
int RunBatch(const BatchOptions& o, CliIo& io, const std::vector<std::unique_ptr<CaseWork>>& work,
             const std::string& head);

// Reads `src` in pieces of `chunk` bytes and hands the records of each to
// `batch` (`text` has CasePadding() readable bytes after its end), until
// the end, or until `batch` returns false. On a line too long to be given
// up (the splitter's rule) the message is written to `err` and false is
// returned.
bool SplitSource(ByteSource& src, const std::string& name, size_t chunk,
                 const std::function<bool(std::string_view text, const std::vector<InputRecord>&)>& batch,
                 const std::function<void(std::string_view)>& err);

// What a run counted.
struct BatchTally {
  long cases = 0;
  long refused = 0;   // input or calculation verdicts
  long bad_json = 0;  // text that is no JSON
  long given_up = 0;  // inputs given up at a line without end
  long unread = 0;    // inputs that could not be read or parsed, each a refused case
};
// The exit status of a run: 2 for text that is no JSON or an input given
// up or not read, else 1 when any case was refused, else 0.
int BatchStatus(const BatchTally& t);
// The one line of summary on standard error for a person at a terminal,
// where the results scroll by: how many cases of how many were refused, or
// that there were none.
void BatchSummary(const BatchTally& t, CliIo& io);

// The exit status of a run of the one case with verdict `v`.
int VerdictStatus(const CaseVerdict& v);

// The verdict of a case longer than kMaxCaseBytes, beginning at `line`.
CaseVerdict TooLongVerdict(int line);

}  // namespace kx
