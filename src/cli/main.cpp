// kalderox-cli: the calculations of kalderox for scripts and other tools.
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "platform/filter_signals.h"

int main(int argc, char** argv) {
  kx::TakeFilterSignals();
  kx::CliIo io = kx::ProcessIo();
  return kx::RunCli(argc, argv, io);
}
