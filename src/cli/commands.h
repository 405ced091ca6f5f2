// The command line of kalderox-cli: the subcommands as a table (one entry
// each: name, summary, its options, what it runs), German help and
// messages, the exit statuses of the subcommands, 2 for a usage error.
#pragma once

#include "cli/cli_io.h"

namespace kx {

inline constexpr const char* kCliVersion = "kalderox-cli 1.0";

int RunCli(int argc, const char* const* argv, CliIo& io);

}  // namespace kx
