// The twins of kalderox-cli's byte-parallel steps (cli/byte_scan.h) on
// arbitrary bytes: at every offset the block and string scans and the
// point and the significant digits of the sixteen bytes there, and the
// digits of the numbers the bytes spell, from the plain twin and (where
// SSE2 exists) the SSE2 twin, each the same as the steps' definition taken
// byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/byte_scan.h"

namespace {

// The contract byte by byte.
struct Reference {
  struct Reg {
    char b[16];
  };
  static Reg Load16(const void* p) {
    Reg r;
    std::memcpy(r.b, p, 16);
    return r;
  }
  static void Store16(void* p, Reg v) { std::memcpy(p, v.b, 16); }
  static Reg Sixteen(std::uint32_t high, std::uint32_t low) {
    char text[17];
    std::snprintf(text, sizeof text, "%08u%08u", unsigned(high), unsigned(low));
    return Load16(text);
  }
  static int Significant(Reg t) {
    int n = 16;
    while (n > 0 && t.b[n - 1] == '0') --n;
    return n;
  }
  static Reg WithPoint(Reg t, int j) {
    Reg r;
    for (int i = 0; i < 16; ++i) r.b[i] = i < j ? t.b[i] : i == j ? '.' : t.b[i - 1];
    return r;
  }
  static kx::BlockBits Classify(const char* p) {
    kx::BlockBits out;
    for (int i = 0; i < 64; ++i) {
      const char c = p[i];
      const std::uint64_t bit = std::uint64_t(1) << i;
      if (c == '"') out.quote |= bit;
      if (c == '{' || c == '[' || c == '}' || c == ']') out.bracket |= bit;
      if (c == '\\' || c == '\n') out.stop |= bit;
    }
    return out;
  }
  static unsigned PlainStops(const char* p) {
    unsigned out = 0;
    for (int i = 0; i < 16; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) out |= 1u << i;
    }
    return out;
  }
};

// What a twin makes of the n bytes from p (64 more readable after them).
template <typename Twin>
std::string Transcript(const char* p, size_t n) {
  std::string out;
  auto put = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto digits = [&](typename Twin::Reg v) {
    char text[16];
    Twin::Store16(text, v);
    put(text);
    put(Twin::Significant(v));
    for (int j = 0; j < 5; ++j) {
      Twin::Store16(text, Twin::WithPoint(v, j));
      put(text);
    }
  };
  for (size_t k = 0; k < n; ++k) {
    const kx::BlockBits b = Twin::Classify(p + k);
    put(b.quote), put(b.bracket), put(b.stop), put(Twin::PlainStops(p + k));
    digits(Twin::Load16(p + k));
  }
  for (size_t k = 0; k + 8 <= n; k += 8) {
    std::uint32_t high, low;
    std::memcpy(&high, p + k, 4);
    std::memcpy(&low, p + k + 4, 4);
    digits(Twin::Sixteen(high % 100000000, low % 100000000));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.append(64, '\0');
  const std::string want = Transcript<Reference>(bytes.data(), size);
  if (Transcript<kx::ByteScanPlain>(bytes.data(), size) != want) std::abort();
#if defined(__SSE2__)
  if (Transcript<kx::ByteScanSse2>(bytes.data(), size) != want) std::abort();
#endif
  return 0;
}
