// ReadLoadData on arbitrary text: a refused file leaves the load data as
// they were and says why; an accepted one holds only finite numbers and
// writes back to a file that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/trag_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kx::LoadInput in = kx::DefaultLoadInput(size % 2 ? 1 : -1);
  const std::string before = kx::WriteLoadData(in);
  if (const kx::Checked read = kx::ReadLoadData(text, in); !read.ok()) {
    if (read.reason().empty() || kx::WriteLoadData(in) != before) std::abort();
    return 0;
  }
  const std::string written = kx::WriteLoadData(in);
  if (written.find("nan") != std::string::npos || written.find("inf") != std::string::npos) std::abort();
  kx::LoadInput again = kx::DefaultLoadInput(1);
  if (!kx::ReadLoadData(written, again).ok() || kx::WriteLoadData(again) != written) std::abort();
  return 0;
}
