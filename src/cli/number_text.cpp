#include "cli/number_text.h"

// The shortest digits by the Dragonbox algorithm, compiled here from
// libfmt's headers (its functions inline, so nothing of the shared library
// is replaced) so that they are inlined, with the full table of powers of
// ten: a look-up instead of the compressed table's products.
#define FMT_USE_FULL_CACHE_DRAGONBOX 1
#define FMT_HEADER_ONLY
#include <emmintrin.h>
#include <fmt/format.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kx {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t kPow10[20] = {1,
                                      10,
                                      100,
                                      1000,
                                      10000,
                                      100000,
                                      1000000,
                                      10000000,
                                      100000000,
                                      1000000000,
                                      10000000000,
                                      100000000000,
                                      1000000000000,
                                      10000000000000,
                                      100000000000000,
                                      1000000000000000,
                                      10000000000000000,
                                      100000000000000000,
                                      1000000000000000000,
                                      10000000000000000000u};

// The four digits of u < 10^4, leading zeros included, as the bytes of a
// 32-bit word (first digit lowest), each digit 0 to 9 (not yet text): the
// hundreds and the rest side by side in 16-bit lanes, then the tens and the
// ones in 8-bit lanes (n / 100 as n * 5243 >> 19 for n < 10^4, m / 10 as
// m * 103 >> 10 for m < 100).
[[gnu::always_inline]] inline std::uint32_t FourDigits(std::uint32_t u) {
  const std::uint32_t hundreds = u * 5243 >> 19;
  const std::uint32_t y = hundreds | (u - hundreds * 100) << 16;
  const std::uint32_t tens = (y * 103 >> 10) & 0x000F000Fu;
  return tens | (y - tens * 10) << 8;
}

constexpr std::uint32_t kZeros = 0x30303030u;  // '0' in each byte

// The digits of u <= 10^4 (10^4 where a rounding reaches it), leading zeros
// shifted out of the four (found as the zero bytes below the lowest that
// is not: at most three, as the last digit stays); 4 bytes written.
[[gnu::always_inline]] inline char* Small(char* p, std::uint32_t u) {
  static_assert(std::endian::native == std::endian::little);
  if (u >= 10000) [[unlikely]] {
    std::memcpy(p, "10000", 5);
    return p + 5;
  }
  const std::uint32_t digits = FourDigits(u);
  const int zeros = std::countr_zero(digits | 1u << 24) & ~7;  // 8 bits a leading zero
  const std::uint32_t text = (digits + kZeros) >> zeros;
  std::memcpy(p, &text, 4);
  return p + 4 - zeros / 8;
}

// The sixteen digits of x < 10^16, leading zeros included, as the bytes of
// a vector. The two halves of eight digits, cut into four groups of four
// (n / 10^4 as n * 0xd1b71759 >> 45 for n < 10^8), those into eight pairs
// (n / 100 as (n * 5243 >> 16) >> 3, the high half of a 16-bit product,
// for n < 10^4), each pair in a 16-bit lane, and its tens and ones into
// the lane's two bytes as in FourDigits.
[[gnu::always_inline]] inline __m128i Sixteen(std::uint64_t x) {
  const std::uint64_t high = x / 100000000, low = x % 100000000;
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

// How many of the sixteen digits there are up to the last that is not 0
// (0 when all are).
[[gnu::always_inline]] inline int Significant(__m128i text) {
  const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
  return std::bit_width(~zeros & 0xFFFFu);
}

// The number of digits of 1 <= u < 10^19: from its bit length (1233 / 4096
// for log10 2), one more where u reaches the next power of ten.
[[gnu::always_inline]] inline int DigitCount(std::uint64_t u) {
  const int guess = std::bit_width(u) * 1233 >> 12;
  return guess + (u >= kPow10[guess]);
}

// The point put among digits: the bytes of `digits` up to j, a point at
// j, and the rest one place further on (the last digit drops out), for j
// from 0 to 4, by masks.
struct PointMasks {
  alignas(16) std::uint8_t before[16], after[16], point[16];
};
constexpr auto kPointMasks = [] {
  std::array<PointMasks, 5> m{};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 16; ++i) {
      m[size_t(j)].before[i] = i < j ? 0xFF : 0;
      m[size_t(j)].after[i] = i > j ? 0xFF : 0;
      m[size_t(j)].point[i] = i == j ? '.' : 0;
    }
  return m;
}();
[[gnu::always_inline]] inline __m128i WithPoint(__m128i digits, int j) {
  const PointMasks& m = kPointMasks[size_t(j)];
  const auto load = [](const std::uint8_t* bytes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes)); };
  return _mm_or_si128(
      _mm_or_si128(_mm_and_si128(digits, load(m.before)), _mm_and_si128(_mm_slli_si128(digits, 1), load(m.after))),
      load(m.point));
}

// u * 10^e in fixed notation, u of n digits (below 10^17) and u * 10^e a
// fraction from 10^-3 to 10^4 (10^4 itself where a rounding reaches it),
// with k = n + e digits before the point (-2 to 5). The digits are set out
// from the left in 17 places: the first apart, the other sixteen at once;
// before the point they are moved one place to the left of where they
// stand after it. `trim`: u may end in zeros, which are dropped (and the
// point when only zeros follow it); else it does not.
template <bool trim>
[[gnu::always_inline]] inline char* Decimal(char* p, std::uint64_t u, int n, int e) {
  const std::uint64_t x = u * kPow10[17 - n];
  const std::uint64_t first = x / kPow10[16];
  const __m128i rest = Sixteen(x - first * kPow10[16]);
  const int k = n + e;
  if (trim) n = 1 + Significant(rest);
  if (k > 0) {
    *p = char('0' + first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2), rest);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 1), WithPoint(rest, k - 1));
    return trim && n <= k ? p + k : p + n + 1;
  }
  // 0.00 and the digits from the (1 - k)-th place after the point.
  std::memcpy(p, "0.00", 4);
  p[2 - k] = char('0' + first);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 3 - k), rest);
  return p + 2 - k + n;
}

}  // namespace

char* ShortestFixed(char* p, double v) {
  // The shortest digits that read back to v, the closest to it among them
  // (ties to even): what std::to_chars prints, by the Dragonbox algorithm;
  // |v| = u * 10^e, u without trailing zeros.
  const auto d = fmt::detail::dragonbox::to_decimal(std::fabs(v));
  *p = '-';
  p += v < 0;
  if (d.exponent >= 0) return Small(p, std::uint32_t(d.significand * kPow10[d.exponent]));
  return Decimal<false>(p, d.significand, DigitCount(d.significand), d.exponent);
}

char* Fixed15(char* p, double v) {
  // |v| = f * 2^q exactly, f of 53 bits.
  const double a = std::fabs(v);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t f = (bits & ((std::uint64_t(1) << 52) - 1)) | std::uint64_t(1) << 52;
  const int q = int(bits >> 52) - 1075;
  // The decimal exponent E of a (10^E <= a < 10^(E+1)): 2^(q+52) <= a <
  // 2^(q+53) puts it at floor((q + 52) log10 2) or one above (1233 / 4096
  // for log10 2 is exact enough for |q + 52| <= 13). The doubles of 10^-1,
  // 10^-2 and 10^-3 lie above their decimals, so the comparison with them
  // is that with the decimals.
  static constexpr double kDecades[8] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4};
  const int t = ((q + 52) * 1233) >> 12;
  int exp10 = t + (a >= kDecades[t + 4]);
  // a * 10^(14-E) = f * 5^s * 2^(q+s), s = 14 - E from 11 to 17: f * 5^s
  // has at most 93 bits, and 2^(q+s) is a right shift by 22 to 51 bits.
  // Its nearest integer D (ties to even, as std::to_chars rounds the exact
  // value) is the 15 digits.
  static constexpr std::uint64_t kPow5[18] = {
      1,       5,       25,       125,       625,        3125,       15625,       78125,        390625,
      1953125, 9765625, 48828125, 244140625, 1220703125, 6103515625, 30517578125, 152587890625, 762939453125};
  const int s = 14 - exp10;
  const U128 scaled = U128(f) * kPow5[s];
  const int shift = -(q + s);
  std::uint64_t digits = std::uint64_t(scaled >> shift);
  const std::uint64_t rest = std::uint64_t(scaled) & ((std::uint64_t(1) << shift) - 1);
  const std::uint64_t half = std::uint64_t(1) << (shift - 1);
  digits += rest > half || (rest == half && (digits & 1));
  if (digits == kPow10[15]) digits = kPow10[14], ++exp10;  // 9.99...95 and up to 10
  *p = '-';
  return Decimal<true>(p + (v < 0), digits, 15, exp10 - 14);
}

char* ShortestText(char* p, double v) {
  const double a = std::fabs(v);
  if (a >= 1e-3 && a < 1e4) [[likely]] {
    // A whole number reads the same in integer form, which is much quicker
    // to write; between 10^-3 and 10^4 the fixed form is never the longer
    // one, so it is the shortest form.
    const auto whole = std::uint32_t(a);
    if (double(whole) == a) {
      *p = '-';
      return Small(p + (v < 0), whole);
    }
    return ShortestFixed(p, v);
  }
  // -0 is written 0: the sign of a zero is the rounding's, not the gear's.
  if (a == 0) {
    *p = '0';
    return p + 1;
  }
  return std::to_chars(p, p + 32, v).ptr;
}

char* RoundedText(char* p, double v, int digits) {
  const double a = std::fabs(v);
  if (a >= 1e-3 && a < 1e4 && digits <= 15) {
    // Between 10^-3 and 10^4 the shortest form of the rounded value is its
    // general form of so many digits (trailing zeros dropped): a decimal of
    // at most 15 digits reads back to the double nearest to it, and no
    // shorter decimal reads to the same double.
    if (digits == 15) return Fixed15(p, v);
    return std::to_chars(p, p + 32, v, std::chars_format::general, digits).ptr;
  }
  // Rounded through the decimal form, then written as any value.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  double back = v;
  std::from_chars(buf, r.ptr, back);
  return ShortestText(p, back);
}

char* IntegerText(char* p, long v) {
  if (v > -10000 && v < 10000) {
    *p = '-';
    return Small(p + (v < 0), std::uint32_t(v < 0 ? -v : v));
  }
  return std::to_chars(p, p + 24, v).ptr;
}

}  // namespace kx
