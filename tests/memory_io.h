// The in-memory world of a test: console, clock, printer, files and process
// behind one Io, for tests that run whole pieces of the flow.
#pragma once

#include "platform/io.h"
#include "platform/memory_console.h"
#include "platform/process.h"

namespace kx {

struct MemoryIo {
  MemoryConsole con;
  FakeClock clock;
  MemoryPrinter printer;
  MemoryFileSystem fs;
  FakeProcess proc;
  Io io{con, clock, printer, fs};
};

}  // namespace kx
