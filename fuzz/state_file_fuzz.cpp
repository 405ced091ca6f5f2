// ReadState on arbitrary text: a fault leaves the set as it was, and what
// it accepts holds only finite reals and writes back to a file that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "files/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kx::GearSet g;
  const std::string before = kx::WriteState(g);
  if (const kx::Checked read = kx::ReadState(text, g); !read.ok()) {
    if (read.reason().empty() || kx::WriteState(g) != before) std::abort();
    return 0;
  }
  // Every real of an accepted file is a number the screens can show.
  kx::ForEachVariable(g, [](const char*, const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, kx::Real>) {
      if (!std::isfinite(v)) std::abort();
    } else if constexpr (std::is_same_v<T, kx::PerWheel<kx::Real>>) {
      if (!std::isfinite(v[1]) || !std::isfinite(v[2])) std::abort();
    }
  });
  const std::string written = kx::WriteState(g);
  kx::GearSet again;
  if (!kx::ReadState(written, again).ok() || kx::WriteState(again) != written) std::abort();
  return 0;
}
