// What the fuzz targets of kalderox-cli hold every text they write to:
// valid UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace kx::fuzz {

// Whether `t` is valid UTF-8 (no overlong forms or surrogates).
inline bool Utf8(std::string_view t) {
  for (size_t k = 0; k < t.size();) {
    const auto c = static_cast<unsigned char>(t[k]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || k + len > t.size()) return false;
    unsigned cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
      const auto d = static_cast<unsigned char>(t[k + i]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    k += len;
  }
  return true;
}

}  // namespace kx::fuzz
