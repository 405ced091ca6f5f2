#include "files/tol_dat.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/abnormal_end.h"
#include "support/tables.h"

namespace kx {
namespace {

using namespace kx::testing;

int Record(const std::string& bytes, int n) {
  return static_cast<Int>(static_cast<unsigned char>(bytes[2 * n]) |
                          static_cast<unsigned char>(bytes[2 * n + 1]) << 8);
}

TEST(TolDat, TheBuiltFileHoldsTheNormsFigures) {
  const std::string t = BuiltTolDat();
  ASSERT_EQ(t.size(), 440u);
  EXPECT_EQ(Record(t, 0), 100);    // a, |d| <= 10
  EXPECT_EQ(Record(t, 109), 100);  // g, |d| <= 10000
  EXPECT_EQ(Record(t, 110), 3);    // series 21, |d| <= 10
  EXPECT_EQ(Record(t, 219), 2400); // series 30, |d| <= 10000
}

GearSet Wheels(double d1, int num1, std::string let1, double d2, int num2, std::string let2) {
  GearSet g;
  g.d[1] = d1;
  g.d[2] = d2;
  g.TolNum[1] = static_cast<Int>(num1);
  g.TolNum[2] = static_cast<Int>(num2);
  g.TolLetters[1] = std::move(let1);
  g.TolLetters[2] = std::move(let2);
  g.Asne[1] = g.Asne[2] = g.Tsn[1] = g.Tsn[2] = -1;
  return g;
}

TEST(TolDat, LookUpReadsTheRecordsOfBothWheels) {
  MemoryFileSystem fs;
  fs.files[kTolDatName] = BuiltTolDat();
  struct { double d; int num; const char* letters; int Asne, Tsn; } cases[] = {
      {100, 27, "cd", 70, 100},     // the norm's own example: 27cd at d = 100 mm
      {-300, 25, "f", 35, 60},      // a ring falls in the class of its size
      {5, 21, "a", 100, 3},         // records 0 and 110
      {10000, 30, "g", 100, 2400},  // records 109 and 219
      {40, 24, "h", 0, 20},         // h has no allowance, but a tolerance
      {10000.5, 25, "cd", 0, 0},    // no diameter class: nothing read
  };
  for (auto c : cases) {
    GearSet g = Wheels(40, 26, "b", c.d, c.num, c.letters);
    LookUpTolerances(g, fs);
    EXPECT_EQ(g.Asne[2], c.Asne) << c.d << c.letters;
    EXPECT_EQ(g.Tsn[2], c.Tsn) << c.d << c.num;
    EXPECT_EQ(g.Asne[1], 95);  // wheel 1: 26b at 40 mm
    EXPECT_EQ(g.Tsn[1], 50);
  }
}

TEST(TolDat, MissingOrShortFileEndsTheProgram) {
  MemoryFileSystem fs;
  GearSet g = Wheels(40, 26, "b", 100, 30, "a");
  try {
    LookUpTolerances(g, fs);
    FAIL() << "no abnormal end";
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.kind(), EndKind::FileIo);
    EXPECT_EQ(e.error(), ENOENT);
    EXPECT_STREQ(e.what(), "Tol.Dat");
  }
  // 219 records: series 30 of class 11 (record 219) is missing, class 3 is there.
  fs.files[kTolDatName] = BuiltTolDat().substr(0, 438);
  LookUpTolerances(g, fs);
  EXPECT_EQ(g.Tsn[2], 400);
  g.d[2] = 9000;
  try {
    LookUpTolerances(g, fs);
    FAIL() << "no abnormal end";
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.kind(), EndKind::FileIo);
    EXPECT_NE(e.error(), 0);
  }
}

}  // namespace
}  // namespace kx
