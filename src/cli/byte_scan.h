// The byte-parallel steps of the case splitter, the case reader and the
// number writer, in two twins of one contract: ByteScanSse2 (every x86-64
// processor has SSE2) and ByteScanPlain, C++ on 64-bit words for every
// other processor. ByteScan is the build's choice: SSE2 where the compiler
// offers it, unless KX_PLAIN_SIMD (the CMake option of that name) asks for
// the plain twin. Where SSE2 exists both are compiled, so that one can be
// held against the other (fuzz/cli_byte_scan_fuzz.cpp).
//
// The contract, the same static members in each twin:
//   Reg                  sixteen bytes in a register, byte 0 the first in memory
//   Load16(p), Store16(p, v)   sixteen bytes from and to memory (any alignment)
//   Sixteen(high, low)   the sixteen digits of high * 10^8 + low (each below
//                        10^8) as text, leading zeros included
//   Significant(t)       how many bytes of t there are up to the last that
//                        is not '0' (0 when all are)
//   WithPoint(t, j)      for j from 0 to 4: the bytes of t before j, '.' at
//                        j, and the rest one place further on (the last
//                        drops out)
//   Classify(p)          the bits of the 64 bytes from p that the case scan
//                        looks at (BlockBits below)
//   PlainStops(p)        bit i for each of the 16 bytes from p that a
//                        plain string cannot hold: a quote, a backslash, a
//                        byte below 0x20, 0x7F and above
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kx {

// Both twins take the first byte in memory as the lowest of a word.
static_assert(std::endian::native == std::endian::little);

// Bit i for byte i of a block of 64: a quote, '{' '[' '}' or ']', and a
// backslash or a line end (`stop`). '[' and '{' (0x5B, 0x7B) and ']' and
// '}' (0x5D, 0x7D) differ only in bit 5, so one comparison with that bit
// set finds each pair.
struct BlockBits {
  std::uint64_t quote = 0, bracket = 0, stop = 0;
};

#if defined(__SSE2__)
namespace byte_scan {
// The point put among sixteen bytes by masks: the bytes kept, those moved,
// and the point.
struct PointMasks {
  alignas(16) std::uint8_t before[16], after[16], point[16];
};
inline constexpr auto kPointMasks = [] {
  std::array<PointMasks, 5> m{};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 16; ++i) {
      m[size_t(j)].before[i] = i < j ? 0xFF : 0;
      m[size_t(j)].after[i] = i > j ? 0xFF : 0;
      m[size_t(j)].point[i] = i == j ? '.' : 0;
    }
  return m;
}();
}  // namespace byte_scan

struct ByteScanSse2 {
  using Reg = __m128i;

  [[gnu::always_inline]] static Reg Load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  [[gnu::always_inline]] static void Store16(void* p, Reg v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

  // The halves cut into four groups of four (n / 10^4 as n * 0xd1b71759 >>
  // 45 for n < 10^8), those into eight pairs (n / 100 as (n * 5243 >> 16)
  // >> 3, the high half of a 16-bit product, for n < 10^4), each pair in a
  // 16-bit lane, and its tens and ones into the lane's two bytes (m / 10 as
  // m * 103 >> 10 for m < 100).
  [[gnu::always_inline]] static Reg Sixteen(std::uint32_t high, std::uint32_t low) {
    // The constant factors of the 16-bit products kept in registers: the
    // compiler would make each of them three or four shifts and adds.
    __m128i hundred = _mm_set1_epi16(100), ten = _mm_set1_epi16(10);
    asm("" : "+x"(hundred), "+x"(ten));
    const __m128i halves = _mm_set_epi64x(std::int64_t(low), std::int64_t(high));
    const __m128i q = _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi32(int(0xd1b71759u))), 45);
    const __m128i r = _mm_sub_epi32(halves, _mm_mul_epu32(q, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(q, _mm_slli_epi64(r, 32));
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i pairs =
        _mm_or_si128(hundreds, _mm_slli_epi32(_mm_sub_epi16(fours, _mm_mullo_epi16(hundreds, hundred)), 16));
    const __m128i tens = _mm_srli_epi16(_mm_mullo_epi16(pairs, _mm_set1_epi16(103)), 10);
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, ten));
    return _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
  }

  [[gnu::always_inline]] static int Significant(Reg text) {
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
    return std::bit_width(~zeros & 0xFFFFu);
  }

  [[gnu::always_inline]] static Reg WithPoint(Reg digits, int j) {
    const byte_scan::PointMasks& m = byte_scan::kPointMasks[size_t(j)];
    const auto load = [](const std::uint8_t* bytes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes)); };
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(digits, load(m.before)), _mm_and_si128(_mm_slli_si128(digits, 1), load(m.after))),
        load(m.point));
  }

  [[gnu::always_inline]] static BlockBits Classify(const char* p) {
    BlockBits out;
    for (int i = 0; i < 4; ++i) {
      const __m128i v = Load16(p + 16 * i);
      const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
      const __m128i bracket =
          _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
      const __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
      const int shift = 16 * i;
      out.quote |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))))) << shift;
      out.bracket |= std::uint64_t(unsigned(_mm_movemask_epi8(bracket))) << shift;
      out.stop |= std::uint64_t(unsigned(_mm_movemask_epi8(stop))) << shift;
    }
    return out;
  }

  // Compared as signed bytes, whatever lies below 0x20 is a control byte
  // or a byte of 0x80 and above.
  [[gnu::always_inline]] static unsigned PlainStops(const char* p) {
    const __m128i v = Load16(p);
    const __m128i stop =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                     _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
    return unsigned(_mm_movemask_epi8(stop));
  }
};
#endif

// The bytes of a word at once, without a carry from one byte into the
// next: each byte's test leaves its answer in the byte's top bit.
struct ByteScanPlain {
  struct Reg {
    std::uint64_t first, second;  // bytes 0 to 7 and 8 to 15
  };

  [[gnu::always_inline]] static Reg Load16(const void* p) {
    Reg v;
    std::memcpy(&v.first, p, 8);
    std::memcpy(&v.second, static_cast<const char*>(p) + 8, 8);
    return v;
  }
  [[gnu::always_inline]] static void Store16(void* p, Reg v) {
    std::memcpy(p, &v.first, 8);
    std::memcpy(static_cast<char*>(p) + 8, &v.second, 8);
  }

  [[gnu::always_inline]] static Reg Sixteen(std::uint32_t high, std::uint32_t low) {
    return {EightDigits(high) + kOnes * '0', EightDigits(low) + kOnes * '0'};
  }

  // The last byte that is not '0' is the highest of its word.
  [[gnu::always_inline]] static int Significant(Reg text) {
    const std::uint64_t first = text.first ^ kOnes * '0', second = text.second ^ kOnes * '0';
    return second != 0 ? 8 + (std::bit_width(second) + 7) / 8 : (std::bit_width(first) + 7) / 8;
  }

  // j <= 4: the point falls into the first word.
  [[gnu::always_inline]] static Reg WithPoint(Reg digits, int j) {
    const int at = 8 * j;
    const std::uint64_t before = (std::uint64_t(1) << at) - 1, after = ~((std::uint64_t(1) << (at + 8)) - 1);
    return {(digits.first & before) | std::uint64_t('.') << at | (digits.first << 8 & after),
            digits.second << 8 | digits.first >> 56};
  }

  [[gnu::always_inline]] static BlockBits Classify(const char* p) {
    BlockBits out;
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t w = Word(p + 8 * i), folded = w | kOnes * 0x20;
      const int shift = 8 * i;
      out.quote |= TopBits(Equal(w, '"')) << shift;
      out.bracket |= TopBits(Equal(folded, '{') | Equal(folded, '}')) << shift;
      out.stop |= TopBits(Equal(w, '\\') | Equal(w, '\n')) << shift;
    }
    return out;
  }

  [[gnu::always_inline]] static unsigned PlainStops(const char* p) {
    unsigned out = 0;
    for (int i = 0; i < 2; ++i) {
      const std::uint64_t w = Word(p + 8 * i);
      // The top bit of a byte b < 0x80 in b + 0x60 is set from 0x20 on.
      const std::uint64_t control = (w | ~((w & ~kTops) + kOnes * 0x60)) & kTops;
      out |= unsigned(TopBits(control | Equal(w, '"') | Equal(w, '\\') | Equal(w, 0x7F))) << 8 * i;
    }
    return out;
  }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101u, kTops = kOnes * 0x80;

  // The eight digits of n < 10^8 as the bytes of a word, first digit
  // lowest, each 0 to 9 (not yet text): the two groups of four in 32-bit
  // lanes, the pairs in 16-bit lanes, the digits in bytes, all lanes of a
  // step in one product (n / 100 as n * 5243 >> 19 for n < 10^4, m / 10
  // as m * 103 >> 10 for m < 100: no lane's product reaches the next lane).
  [[gnu::always_inline]] static std::uint64_t EightDigits(std::uint32_t n) {
    const std::uint64_t fours = n / 10000 | std::uint64_t(n % 10000) << 32;
    const std::uint64_t hundreds = (fours * 5243 >> 19) & 0x0000007F0000007Fu;
    const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000Fu;
    return tens | (pairs - tens * 10) << 8;
  }

  [[gnu::always_inline]] static std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  // 0x80 in each byte of x that is 0, 0 elsewhere.
  [[gnu::always_inline]] static std::uint64_t ZeroBytes(std::uint64_t x) {
    return ~(((x & ~kTops) + ~kTops) | x) & kTops;
  }
  [[gnu::always_inline]] static std::uint64_t Equal(std::uint64_t x, unsigned char c) {
    return ZeroBytes(x ^ kOnes * c);
  }
  // The top bits of the eight bytes as bits 0 to 7: each shifted to bit
  // 8i, then moved to bit 56 + i by one product (whose partial products
  // fall on distinct bits, so no carry mixes them).
  [[gnu::always_inline]] static std::uint64_t TopBits(std::uint64_t tops) {
    return (tops >> 7) * 0x0102040810204080u >> 56;
  }
};

#if defined(__SSE2__) && !defined(KX_PLAIN_SIMD)
using ByteScan = ByteScanSse2;
#else
using ByteScan = ByteScanPlain;
#endif

}  // namespace kx
