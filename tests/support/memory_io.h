// The in-memory world of a test: console, clock, printer, files and process
// behind one Io, for tests that run whole pieces of the flow.
#pragma once

#include "platform/io.h"
#include "support/fake_clock.h"
#include "support/fake_process.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/memory_printer.h"

namespace kx::testing {

struct MemoryIo {
  MemoryConsole con;
  FakeClock clock;
  MemoryPrinter printer;
  MemoryFileSystem fs;
  FakeProcess proc;
  Io io{con, clock, printer, fs};
};

}  // namespace kx::testing
