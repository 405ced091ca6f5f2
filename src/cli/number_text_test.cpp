// The quick fixed writers give std::to_chars' texts to the byte: over values
// spread on a log scale, decimals as typed (few digits), their neighbours
// one unit in the last place away (17 digits), values at the halves between
// 15-digit decimals, and the ends of the range.
#include "cli/number_text.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace kx {
namespace {

TEST(NumberText, ShortestFixedIsToCharsText) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> log_scale(std::log(1e-3), std::log(1e4));
  auto check = [](double v) {
    if (!(std::fabs(v) >= 1e-3 && std::fabs(v) < 1e4)) return;
    char want[64], got[64];
    const std::string a(want, std::to_chars(want, want + sizeof want, v, std::chars_format::fixed).ptr);
    const std::string b(got, ShortestFixed(got, v));
    ASSERT_EQ(b, a);
    const std::string a15(want, std::to_chars(want, want + sizeof want, v, std::chars_format::general, 15).ptr);
    const std::string b15(got, Fixed15(got, v));
    ASSERT_EQ(b15, a15) << a;
  };
  for (const double v : {1e-3, 0.0012345, 0.1, 0.5, 1.5, 20.0, 9999.5, std::nextafter(1e4, 0.0), 3.0e-3}) {
    check(v);
    check(-v);
  }
  // Dyadic values whose exact decimal ends in 5 at the 16th or 17th digit:
  // the two decimals of 15 or 16 digits on either side are equally near,
  // and to_chars takes the even one; and the neighbours of the powers of ten.
  for (const double whole : {0.0, 1.0, 9.0, 99.0, 1234.0, 8191.0})
    for (int j = 10; j <= 30; ++j)
      for (const double odd : {1.0, 3.0, 5.0, 77.0}) {
        const double v = whole + std::ldexp(odd, -j);
        for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e9)}) check(w);
      }
  for (double ten = 1e-3; ten <= 1e4; ten *= 10)
    for (const double w : {std::nextafter(ten, 0.0), ten, std::nextafter(ten, 1e9)}) check(w);
  for (int k = 0; k < 300000; ++k) {
    const double v = std::exp(log_scale(random));
    const double typed = std::round(v * 1000) / 1000;
    // And values next to the halves between 15-digit decimals, where the
    // rounding of the shortest digits could differ from that of the value.
    char text[64];
    const std::string s15(text, std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 14).ptr);
    double half = v;
    const std::string h = s15.substr(0, s15.find('e')) + "5" + s15.substr(s15.find('e'));
    std::from_chars(h.data(), h.data() + h.size(), half);
    for (const double w : {v, typed, std::nextafter(typed, 0.0), std::nextafter(typed, 1e9), half,
                           std::nextafter(half, 0.0), std::nextafter(half, 1e9)})
      check(k % 2 ? w : -w);
  }
}

// The writers of any double and integer against the plain forms they stand
// for: whole numbers below 10^4 and -0 as integers, other values in
// to_chars' shortest form, angles through their 15 significant digits.
TEST(NumberText, TextsAreThePlainForms) {
  auto plain = [](double v) {
    char b[64];
    if (std::fabs(v) < 1e4 && double(long(v)) == v) return std::string(b, std::to_chars(b, b + 64, long(v)).ptr);
    return std::string(b, std::to_chars(b, b + 64, v).ptr);
  };
  for (const double v : {0.0, -0.0, 1.0, -7.0, 9999.0, 10000.0, 123456.0, 0.000999, 1e-3, 2.5e-7, 9999.999999999998,
                         -12345.678, 1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
    char b[64];
    EXPECT_EQ(std::string(b, ShortestText(b, v)), plain(v)) << v;
    // Rounded to 15 digits through the decimal form, then as any value.
    char r[64];
    double back = v;
    const auto e = std::to_chars(r, r + 64, v, std::chars_format::scientific, 14);
    std::from_chars(r, e.ptr, back);
    EXPECT_EQ(std::string(b, RoundedText(b, v, 15)),
              std::fabs(v) >= 1e-3 && std::fabs(v) < 1e4
                  ? std::string(r, std::to_chars(r, r + 64, v, std::chars_format::general, 15).ptr)
                  : plain(back))
        << v;
  }
  for (const long v : {0L, 7L, -7L, 9999L, -9999L, 10000L, -32768L, 123456789L}) {
    char b[32], want[32];
    EXPECT_EQ(std::string(b, IntegerText(b, v)), std::string(want, std::to_chars(want, want + 32, v).ptr));
  }
}

}  // namespace
}  // namespace kx
