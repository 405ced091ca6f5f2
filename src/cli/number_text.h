// The numbers of a result as text: the shortest decimal of a double that
// reads back to it (std::to_chars' text, whole numbers below 10^4 in
// integer form and -0 as 0), and angles rounded to so many significant
// digits first. A result writes some ninety numbers; these give
// std::to_chars' texts at a fraction of its cost for the magnitudes of a
// gear's values (10^-3 <= |v| < 10^4), where fixed notation is the
// shortest form, and leave the rest to std::to_chars. The quick paths are
// inline: the writer's loop over the values takes them in.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cli/byte_scan.h"

namespace kx {

// Every writer below needs 32 bytes of room at p (it may write beyond the
// end it returns, within them).

// The shortest text of v that reads back to it; -0 and whole numbers below
// 10^4 in integer form (so 20, not 2e+01).
inline char* ShortestText(char* p, double v);

// v rounded to `digits` significant digits (correctly, from its exact
// value), in the shortest form of the rounded value.
inline char* RoundedText(char* p, double v, int digits);

// The decimal form of an integer.
inline char* IntegerText(char* p, long v);

// The two fixed forms of 10^-3 <= |v| < 10^4 (v finite) that the above use:
// the shortest digits that read back to v (the text of std::to_chars with
// chars_format::fixed), and v rounded to 15 significant digits with
// trailing zeros dropped (that of std::to_chars with chars_format::general
// and precision 15).
inline char* ShortestFixed(char* p, double v);
inline char* Fixed15(char* p, double v);

namespace number_text {

// The other magnitudes, and other numbers of digits, by std::to_chars.
char* OtherShortest(char* p, double v);
char* OtherRounded(char* p, double v, int digits);
char* OtherInteger(char* p, long v);

__extension__ typedef unsigned __int128 U128;

inline constexpr std::uint64_t kPow5[20] = {
    1,          5,           25,           125,          625,           3125,          15625,
    78125,      390625,      1953125,      9765625,      48828125,      244140625,     1220703125,
    6103515625, 30517578125, 152587890625, 762939453125, 3814697265625, 19073486328125};
inline constexpr std::uint32_t kEight = 100000000;  // 10^8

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

// The digits of u < 10^4, leading zeros shifted out of the four (found as
// the zero bytes below the lowest that is not: at most three, as the last
// digit stays); 4 bytes written.
[[gnu::always_inline]] inline char* Small(char* p, std::uint32_t u) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint32_t digits = FourDigits(u);
  const int zeros = std::countr_zero(digits | 1u << 24) & ~7;  // 8 bits a leading zero
  const std::uint32_t text = (digits + 0x30303030u) >> zeros;
  std::memcpy(p, &text, 4);
  return p + 4 - zeros / 8;
}

// The decimal of 17 digits (first, then high * 10^8 + low) with k of them
// before the point (-2 to 5): the first n digits (trim: n up to the last
// that is not 0, and no point when only zeros would follow it). The
// sixteen after the first are set out at once; before the point they are
// moved one place to the left of where they stand after it.
template <bool trim>
[[gnu::always_inline]] inline char* Place(char* p, std::uint32_t first, std::uint32_t high, std::uint32_t low, int k,
                                          int n) {
  const ByteScan::Reg rest = ByteScan::Sixteen(high, low);
  if (trim) n = 1 + ByteScan::Significant(rest);
  if (k > 0) {
    *p = char('0' + first);
    ByteScan::Store16(p + 2, rest);
    ByteScan::Store16(p + 1, ByteScan::WithPoint(rest, k - 1));
    if (!trim) return p + n + 1;  // digits after the point: k < n
    return n <= k ? p + k : p + n + 1;
  }
  // 0.00 and the digits from the (1 - k)-th place after the point.
  std::memcpy(p, "0.00", 4);
  p[2 - k] = char('0' + first);
  ByteScan::Store16(p + 3 - k, rest);
  return p + 2 - k + n;
}

// 10^-3 <= a < 10^4 to 17 digits exactly: a = f * 2^q (f of 53 bits), and
// with its decimal exponent E (10^E <= a < 10^(E+1)) a * 10^(16-E) * 2^64
// = (f * 2^11) * (5^s * 2^(53+q+s)) for s = 16 - E: the second factor, for
// each binade of a and E, is an integer below 2 * 10^17 (53 + q + s from
// 10 to 27), so that the product of two 64-bit words has the 17 digits
// rounded down in its upper word and the fraction left over in its lower.
// In each binade E is floor((q + 52) log10 2) or one above (1233 / 4096
// for log10 2 is exact enough for |q + 52| <= 13), whichever the next power
// of ten says. The doubles of 10^-1, 10^-2 and 10^-3 lie above their
// decimals, so the comparison with them is that with the decimals.
struct Binade {
  std::uint64_t next_decade;  // the bits of the double
  int exp10;
  std::uint64_t scale[2];  // for E and for E + 1
};
inline constexpr int kLowestBinade = 1023 - 10;  // the biased exponent of 2^-10 < 10^-3
inline constexpr auto kBinades = [] {
  constexpr double kDecades[8] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4};
  std::array<Binade, 24> b{};  // up to 2^13 < 10^4
  for (int i = 0; i < 24; ++i) {
    const int q = kLowestBinade + i - 1075;
    const int t = ((q + 52) * 1233) >> 12;
    b[size_t(i)].next_decade = std::bit_cast<std::uint64_t>(kDecades[t + 4]);
    b[size_t(i)].exp10 = t;
    for (int up = 0; up < 2; ++up) {
      const int s = 16 - (t + up);
      b[size_t(i)].scale[up] = s < 20 ? kPow5[s] << (53 + q + s) : 0;  // 0: below 10^-3
    }
  }
  return b;
}();

struct Exact {
  int exp10;
  std::uint32_t high, low;  // the 17 digits: high * 10^8 + low
  std::uint64_t rest;       // the fraction, in units of 2^-64
  std::uint64_t half_ulp;   // in units of 2^-54 (scale * 2^10 in those of 2^-64)
};
// a by the bits of the double (positive: ordered as the values).
[[gnu::always_inline]] inline Exact ExactOf(std::uint64_t bits) {
  const Binade& b = kBinades[size_t((bits >> 52) - kLowestBinade)];
  const bool up = bits >= b.next_decade;
  const std::uint64_t scale = b.scale[up];
  const U128 x = U128(bits << 11 | std::uint64_t(1) << 63) * scale;  // f * 2^11: the significand's bits at the top
  const auto digits = std::uint64_t(x >> 64);
  const auto high = std::uint32_t(digits / kEight);
  return {b.exp10 + up, high, std::uint32_t(digits - std::uint64_t(high) * kEight), std::uint64_t(x), scale};
}

// The 17 digits rounded at the j-th from the end (10^j = step: to 17, 16
// or 15 digits), to the nearest, ties to even as std::to_chars rounds the
// exact value, written with `n` digits (trim: fewer where zeros end them).
// `tail`: the last j digits.
template <std::uint32_t step, bool trim>
[[gnu::always_inline]] inline char* RoundedPlace(char* p, const Exact& x, std::uint32_t tail, int n) {
  std::uint32_t low = x.low - tail, high = x.high;
  constexpr std::uint64_t kHalf = std::uint64_t(1) << 63;
  const bool up = step == 1 ? x.rest > kHalf || (x.rest == kHalf && (low & 1))
                            : tail > step / 2 || (tail == step / 2 && (x.rest != 0 || (low / step & 1)));
  if (up) low += step;
  if (low == kEight) low = 0, ++high;  // the carry into the first nine digits
  const std::uint32_t first = high / kEight;
  if (first == 10) [[unlikely]]  // up to 10^(E+1): one digit more before the point
    return Place<true>(p, 1, 0, 0, x.exp10 + 2, 1);
  return Place<trim>(p, first, high - first * kEight, low, x.exp10 + 1, n);
}

// Whether the 17 digits rounded at the j-th from the end (10^j = step) lie
// within half an ulp of a, and so read back to it: `tail` and the fraction
// are how far a is above the digits rounded down (B, in units of 2^-64),
// span - B how far it is below the next ones. As half an ulp is a multiple
// of 2^10 in those units, X < it is floor(X / 2^10) < it / 2^10, and
// floor((span - B) / 2^10) is span / 2^10 - floor(B / 2^10), less one
// where B is no multiple of 2^10.
template <std::uint32_t step>
[[gnu::always_inline]] inline bool Near(const Exact& x, std::uint32_t tail) {
  const std::uint64_t below = std::uint64_t(tail) << 54 | x.rest >> 10;
  return below < x.half_ulp || (std::uint64_t(step) << 54) - below - ((x.rest & 1023) != 0) < x.half_ulp;
}

}  // namespace number_text

[[gnu::always_inline]] inline char* ShortestFixed(char* p, double v) {
  using namespace number_text;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const Exact x = ExactOf(bits & ~(std::uint64_t(1) << 63));
  *p = '-';
  p += bits >> 63;
  // The decimals that read back to v are those within half an ulp of it
  // (none on the edge: it is an odd multiple of 2^(q-1), which no decimal of
  // 16 digits in this range is). Of n digits, the nearest to v is v
  // rounded to n digits: if any decimal of n digits reads back, it does,
  // and it is the shortest text's digits (ties to even, as std::to_chars).
  // 17 digits always read back; at most one decimal of 15 digits lies so
  // near (a unit of the 15th digit is more than an ulp), and a shorter
  // decimal is one of them with zeros dropped; of 16 or 17 digits the
  // last is not 0, or a shorter one would read back.
  // A decimal of 15 digits near enough is one of 16 too: the test of 16
  // digits first, which three numbers in five pass.
  const std::uint32_t last2 = x.low % 100, last1 = last2 % 10;
  if (Near<10>(x, last1)) {
    if (Near<100>(x, last2)) return RoundedPlace<100, true>(p, x, last2, 15);
    return RoundedPlace<10, false>(p, x, last1, 16);
  }
  return RoundedPlace<1, false>(p, x, 0, 17);
}

[[gnu::always_inline]] inline char* Fixed15(char* p, double v) {
  using namespace number_text;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const Exact x = ExactOf(bits & ~(std::uint64_t(1) << 63));
  *p = '-';
  return RoundedPlace<100, true>(p + (bits >> 63), x, x.low % 100, 15);
}

[[gnu::always_inline]] inline char* ShortestText(char* p, double v) {
  // Between 10^-3 and 10^4 the fixed form is never the longer one, so it is
  // the shortest form; a whole number there is that form too (its digits
  // are the value's, and nothing follows them). The magnitudes compared as
  // the bits of positive doubles are, in the same order.
  constexpr std::uint64_t kFrom = std::bit_cast<std::uint64_t>(1e-3), kTo = std::bit_cast<std::uint64_t>(1e4);
  if ((std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t(1) << 63)) - kFrom < kTo - kFrom) [[likely]]
    return ShortestFixed(p, v);
  return number_text::OtherShortest(p, v);
}

[[gnu::always_inline]] inline char* RoundedText(char* p, double v, int digits) {
  // Between 10^-3 and 10^4 the shortest form of the value rounded to 15
  // digits is its general form of so many digits (trailing zeros dropped):
  // a decimal of at most 15 digits reads back to the double nearest to it,
  // and no shorter decimal reads to the same double.
  const double a = std::fabs(v);
  if (a >= 1e-3 && a < 1e4 && digits == 15) [[likely]]
    return Fixed15(p, v);
  return number_text::OtherRounded(p, v, digits);
}

[[gnu::always_inline]] inline char* IntegerText(char* p, long v) {
  if (v > -10000 && v < 10000) [[likely]] {
    *p = '-';
    return number_text::Small(p + (v < 0), std::uint32_t(v < 0 ? -v : v));
  }
  return number_text::OtherInteger(p, v);
}

}  // namespace kx
