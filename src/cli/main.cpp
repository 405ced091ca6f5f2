// kalderox-cli: the calculations of kalderox for scripts and other tools.
#include <malloc.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "platform/filter_signals.h"

namespace {

// Blocks of memory from this size up come from the system and go back to
// it when freed. The C library's own threshold follows the largest block
// freed so far, and below it each thread's arena keeps what it once took:
// a line of many meshes would leave its memory with every thread that met
// one, however little the lines after it take.
constexpr int kSystemBlockBytes = 1 << 20;

}  // namespace

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, kSystemBlockBytes);
#endif
  kx::TakeFilterSignals();
  kx::CliIo io = kx::ProcessIo();
  // Memory or threads that cannot be had end the run here, after the
  // outputs before them were written whole.
  try {
    return kx::RunCli(argc, argv, io);
  } catch (const std::bad_alloc&) {
    io.err(kx::ResourceMessage(ENOMEM));
  } catch (const std::system_error& e) {
    io.err(kx::ResourceMessage(e.code().value()));
  }
  return 2;
}
