// Each twin of the byte-parallel steps (both where SSE2 exists, whichever
// the build chose) against texts written out: the lanes of the digits in
// order, the point at each place, the bytes next to the classes' edges
// (0x1F and 0x20, 0x7E and 0x7F, a quote or bracket with the top bit set).
#include "cli/byte_scan.h"

#include <gtest/gtest.h>
#include <string>

namespace kx {
namespace {

template <typename Twin>
class ByteScanTwin : public testing::Test {};
#if defined(__SSE2__)
using Twins = testing::Types<ByteScanPlain, ByteScanSse2>;
#else
using Twins = testing::Types<ByteScanPlain>;
#endif
TYPED_TEST_SUITE(ByteScanTwin, Twins);

template <typename Twin>
std::string Text(typename Twin::Reg v) {
  char text[16];
  Twin::Store16(text, v);
  return std::string(text, 16);
}

TYPED_TEST(ByteScanTwin, SixteenDigitsInOrder) {
  using T = TypeParam;
  const struct {
    std::uint32_t high, low;
    const char* text;
  } cases[] = {
      {0, 0, "0000000000000000"},        {12345678, 90123456, "1234567890123456"}, {99999999, 1, "9999999900000001"},
      {10000, 9999, "0001000000009999"}, {4096, 80000000, "0000409680000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text<T>(T::Sixteen(c.high, c.low)), c.text) << c.high << " " << c.low;
}

TYPED_TEST(ByteScanTwin, SignificantCountsToTheLastThatIsNotZero) {
  using T = TypeParam;
  const struct {
    const char* text;
    int n;
  } cases[] = {
      {"0000000000000000", 0}, {"1000000000000000", 1},  {"0000000100000000", 8}, {"1234567800000000", 8},
      {"0000000010000000", 9}, {"0000000000000001", 16}, {"12x0000000000000", 3}, {"0000000000000/00", 14},
  };
  for (const auto& c : cases) EXPECT_EQ(T::Significant(T::Load16(c.text)), c.n) << c.text;
}

TYPED_TEST(ByteScanTwin, PointAtEachPlace) {
  using T = TypeParam;
  const typename T::Reg digits = T::Load16("1234567890123456");
  const char* const want[] = {".123456789012345", "1.23456789012345", "12.3456789012345", "123.456789012345",
                              "1234.56789012345"};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(Text<T>(T::WithPoint(digits, j)), want[j]) << j;
}

TYPED_TEST(ByteScanTwin, ClassifyFindsQuotesBracketsAndStops) {
  std::string block(64, 'a');
  for (const auto& [at, c] : {std::pair{0, '"'},
                              {9, '"'},
                              {63, '"'},
                              {5, '{'},
                              {17, '['},
                              {31, '}'},
                              {62, ']'},
                              {20, '\\'},
                              {40, '\n'},
                              {7, char(0xA2)},
                              {8, char(0xDB)},
                              {10, char(0xFD)},
                              {11, ';'},
                              {12, '='},
                              {13, '*'},
                              {14, char(0xDC)}})
    block[size_t(at)] = c;
  const BlockBits b = TypeParam::Classify(block.data());
  auto bits = [](std::initializer_list<int> at) {
    std::uint64_t m = 0;
    for (int i : at) m |= std::uint64_t(1) << i;
    return m;
  };
  EXPECT_EQ(b.quote, bits({0, 9, 63}));
  EXPECT_EQ(b.bracket, bits({5, 17, 31, 62}));
  EXPECT_EQ(b.stop, bits({20, 40}));
}

TYPED_TEST(ByteScanTwin, PlainStopsAtTheClassesEdges) {
  const char bytes[16] = {'\\', 'a',        '"',  0x1F, 0x20, 0x7E,       0x7F, char(0x80),
                          'z',  char(0xA2), '\t', '~',  '!',  char(0xFF), '#',  0x00};
  EXPECT_EQ(TypeParam::PlainStops(bytes),
            1u << 0 | 1u << 2 | 1u << 3 | 1u << 6 | 1u << 7 | 1u << 9 | 1u << 10 | 1u << 13 | 1u << 15);
  EXPECT_EQ(TypeParam::PlainStops("{\"kind\": \"A\", \"z"), 1u << 1 | 1u << 6 | 1u << 9 | 1u << 11 | 1u << 14);
}

}  // namespace
}  // namespace kx
