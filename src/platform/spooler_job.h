// One print job handed to the spooler program: the job on its standard
// input, its standard output (the "request id is ...") discarded, its
// first line of messages kept for the user. Run without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct SpoolerEnd {
  // kMissing: the program could not be started (none installed).
  // kRefused: it did not read the whole job or did not end with status 0.
  enum Kind { kTaken, kMissing, kRefused } kind = kTaken;
  // With kRefused: the spooler's first message line, or how it ended.
  std::string reason;
};

// argv[0] is looked up in PATH.
SpoolerEnd RunSpoolerJob(std::vector<std::string> argv, std::string_view job);

}  // namespace kx
