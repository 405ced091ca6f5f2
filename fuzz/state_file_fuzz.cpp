// ReadState on arbitrary text: a fault leaves the set as it was, and what
// it accepts writes back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kx::GearSet g;
  const std::string before = kx::WriteState(g);
  std::string error;
  if (!kx::ReadState(text, g, error)) {
    if (error.empty() || kx::WriteState(g) != before) std::abort();
    return 0;
  }
  const std::string written = kx::WriteState(g);
  kx::GearSet again;
  if (!kx::ReadState(written, again, error) || kx::WriteState(again) != written) std::abort();
  return 0;
}
