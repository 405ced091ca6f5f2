#include "files/state_file.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <type_traits>

#include "support/passes.h"

namespace kx {
namespace {

// A data set with every variable random: reals from the whole finite range
// of the type (extremes, subnormals, -0), texts of any code page 437 bytes.
// No data set holds NaN or an infinity, and the reader refuses them.
GearSet RandomSet(std::mt19937_64& rng) {
  GearSet g;
  const double extremes[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             0.1,
                             3.14159265358979};
  auto real = [&]() -> double {
    if (rng() % 4 == 0) return extremes[rng() % std::size(extremes)];
    double v;
    do {
      std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
    } while (!std::isfinite(v));
    return v;
  };
  auto text = [&]() {
    std::string s(rng() % 81, ' ');
    for (char& c : s) c = char(rng() % 256);
    return s;
  };
  auto fill = [&](auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, Int>)
      v = Int(rng());
    else if constexpr (std::is_same_v<T, char>)
      v = char(rng());
    else if constexpr (std::is_same_v<T, Real>)
      v = real();
    else if constexpr (std::is_same_v<T, std::string>)
      v = text();
  };
  ForEachVariable(g, [&](const char*, auto& v) {
    if constexpr (requires { v.w; }) {
      fill(v[1]);
      fill(v[2]);
    } else {
      fill(v);
    }
  });
  return g;
}

bool SameBits(const GearSet& a, const GearSet& b) {
  // operator== would call -0 equal to 0; compare the state file texts,
  // which are exact, and the sets themselves.
  return a == b && WriteState(a) == WriteState(b);
}

TEST(StateFile, RoundTripsEveryVariableBitForBit) {
  std::mt19937_64 rng(20261223);
  for (int n = 0; n < 300; ++n) {
    GearSet g = RandomSet(rng);
    GearSet back;
    ASSERT_TRUE(testing::Passes(ReadState(WriteState(g), back)));
    ASSERT_TRUE(SameBits(g, back)) << "set " << n;
    std::uint64_t bits_a, bits_b;
    std::memcpy(&bits_a, &g.b, 8);
    std::memcpy(&bits_b, &back.b, 8);
    ASSERT_EQ(bits_a, bits_b);
  }
}

TEST(StateFile, NamesEveryFieldReadably) {
  GearSet g;
  g.z[2] = -45;
  g.b = 20;
  g.Comment = "\x8e";  // "Ä" in code page 437
  std::string s = WriteState(g);
  EXPECT_EQ(s.rfind("KALDEROX-STATE 1\n", 0), 0u);
  EXPECT_NE(s.find("\nz[2]=-45\n"), std::string::npos);
  EXPECT_NE(s.find("\nb=0x1.4p+4\n"), std::string::npos);
  EXPECT_NE(s.find("\nComment=\"8e\"\n"), std::string::npos);
}

TEST(StateFile, RefusesDamagedFilesAndKeepsTheSet) {
  GearSet g;
  g.b = 7;
  const std::string good = WriteState(GearSet{});
  auto without = [&](const std::string& field) {
    std::string s = good;
    auto p = s.find("\n" + field + "=");
    s.erase(p, s.find('\n', p + 1) - p);
    return s;
  };
  auto with = [&](const std::string& field, const std::string& value) {
    std::string s = good;
    auto p = s.find("\n" + field + "=") + field.size() + 2;
    s.replace(p, s.find('\n', p) - p, value);
    return s;
  };
  const std::string bad[] = {
      "",
      "KALDEROX-STATE 2\n" + good.substr(good.find('\n') + 1),
      without("Mode"),
      without("x[2]"),
      good + "Mode=1\n",
      good + "Unbekannt=1\n",
      with("b", "zwanzig"),
      with("Comment", "\"8\""),
      with("kind", "40000"),
      // Reals that are no numbers, as a module's printf may write them.
      with("b", "nan"),
      with("x[1]", "-inf"),
      with("a", "1e999"),
      // The module's own lines: printable ASCII, and not without end.
      good + "module.T=\x1b[2J\n",
      good + std::string(kModuleLinesMaxBytes / 8, 'x').insert(0, "module.") + "\n" +
          std::string(kModuleLinesMaxBytes, 'x').insert(0, "module.") + "\n",
  };
  for (const auto& s : bad) {
    std::string module_text = "before";
    EXPECT_NE(testing::ReasonOf(ReadState(s, g, &module_text)), "") << s.substr(0, 40);
    EXPECT_EQ(g.b, 7);
    EXPECT_EQ(module_text, "before");
  }
}

// The module's own lines come back as they were written, in their order,
// wherever they stand among the variables; a state without them has none.
TEST(StateFile, CarriesTheModulesOwnLines) {
  GearSet g;
  g.b = 20;
  const std::string text = "KALDEROX-TRAG 1\nT=250\nP=\nmaterial[1]=Eh\n";
  const std::string s = WriteState(g, text);
  EXPECT_NE(s.find("\nMin=0\nmodule.KALDEROX-TRAG 1\nmodule.T=250\nmodule.P=\nmodule.material[1]=Eh\n"),
            std::string::npos)
      << s;
  GearSet back;
  std::string module_text;
  ASSERT_TRUE(testing::Passes(ReadState(s, back, &module_text)));
  EXPECT_EQ(back, g);
  EXPECT_EQ(module_text, text);
  std::string moved = s;
  moved.insert(moved.find("\nb=") + 1, "module.first=1\n");
  ASSERT_TRUE(testing::Passes(ReadState(moved, back, &module_text)));
  EXPECT_EQ(module_text, "first=1\n" + text);
  ASSERT_TRUE(testing::Passes(ReadState(WriteState(g), back, &module_text)));
  EXPECT_EQ(module_text, "");
  EXPECT_LE(s.size(), StateFileLimit());
}

}  // namespace
}  // namespace kx
