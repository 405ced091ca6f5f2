// The whole calculation chain over the accepted input space: every pair ends
// with the results or stops with a verdict, and no real of the set is ever
// NaN or infinite.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

#include "files/geo_dat.h"
#include "gear/consistency.h"
#include "gear/numeric.h"
#include "gear/pair_calculation.h"
#include "gear/plausibility.h"
#include "gear/reference_profile.h"
#include "support/finite.h"
#include "support/memory_file_system.h"
#include "support/pairs.h"
#include "support/passes.h"
#include "support/tables.h"

namespace kx {
namespace {

using namespace kx::testing;

TEST(GearChain, InternalPairSignsEndToEnd) {
  GearSet g = testing::Entered({.kind = -1, .z1 = 60, .z2 = 20, .sum_x = -0.2, .beta = 10, .b = 30});
  PairChoices c;
  c.way = 3;
  c.profile[1] = '3';
  ASSERT_TRUE(CalculatePair(g, c, TableRecords()).ok());
  EXPECT_EQ(g.z[1], 20);
  EXPECT_EQ(g.z[2], -60);
  for (double v : {g.d[2], g.db[2], g.da[2], g.df[2], g.dw[2], g.zn[2], g.ad, g.a, g.Wk[2], g.Wkmax[2], g.Wkmin[2],
                   g.Wkv[2], g.dK[2], g.MdK[2], g.MdKmax[2], g.MdKmin[2], g.MdKv[2]})
    EXPECT_LT(v, 0);
  EXPECT_LT(g.kmeas[2], 0);
  EXPECT_EQ(g.MdR[2], 0);  // helical ring: no pins
  EXPECT_EQ(g.san[2], 0);
  EXPECT_EQ(g.xmin[2], 0);
  EXPECT_GT(g.efn[2], 0);
  EXPECT_GT(g.dM[2], 0);
  EXPECT_NEAR(g.dw[1] + g.dw[2], 2 * g.a, 1e-12);
  // The ring's span lies over spaces: its magnitude grows with the
  // thickness allowance, since a thinner tooth is a wider space.
  EXPECT_LT(std::fabs(g.Wkmax[2]), std::fabs(g.Wkmin[2]));
  // Contact ratio of the internal pair from magnitudes alone.
  const double r1 = std::sqrt(g.da[1] * g.da[1] - g.db[1] * g.db[1]) / 2;
  const double r2 = std::sqrt(g.da[2] * g.da[2] - g.db[2] * g.db[2]) / 2;
  const double pt = kPi * g.mt * std::cos(g.alfa_t);
  EXPECT_NEAR(g.eps_alf, (r1 - r2 + std::fabs(g.a) * std::sin(g.alfa_wt)) / pt, 1e-12);
  EXPECT_NEAR(g.eps_bet, 30 * std::sin(Rad(10)) / 2 / kPi, 1e-14);
  EXPECT_EQ(testing::FirstNonFinite(g), "");
}

TEST(GearChain, ExamplePairEndToEnd) {
  for (int way = 1; way <= 5; ++way) {
    GearSet g = testing::Entered({.sum_x = 0.5});
    PairChoices c;
    c.way = way;
    c.x_hand = 0.25;
    EXPECT_TRUE(CalculatePair(g, c, TableRecords()).ok()) << way;
    EXPECT_EQ(g.Asne[1], 54);  // cd at d = 40 mm
    EXPECT_EQ(g.Tsn[2], 40);   // 25 at d = 80 mm
    EXPECT_GT(g.eps_alf, 1.1);
  }
}

// Inputs as the entry dialogs accept them (typed decimals, within their
// limits), every split way and every profile.
struct Sweep {
  std::mt19937_64 rng{20240613};
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  // A value as typed: rounded to the given number of decimals.
  static double Typed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return std::strtod(buf, nullptr);
  }
  int Teeth(int lo) { return Chance(0.8) ? Int(lo, 150) : int(std::exp(Uniform(std::log(150.0), std::log(9999.0)))); }

  GearSet Pair() {
    GearSet g;
    g.kind = Chance(0.5) ? 1 : -1;
    const int lo = g.kind == 1 ? 4 : 11;
    g.z[1] = static_cast<kx::Int>(Teeth(lo) * (Chance(0.1) ? -1 : 1));
    g.z[2] = static_cast<kx::Int>(Teeth(g.kind == 1 ? lo : 40) * (Chance(0.1) ? -1 : 1));
    g.b = Typed(std::exp(Uniform(std::log(0.5), std::log(9999.0))), 3);
    g.mn = Typed(std::exp(Uniform(std::log(0.05), std::log(99.999))), 3);
    const double an = Chance(0.3) ? double(Int(15, 25)) : Typed(Uniform(15, 25), 3);
    g.alfa_n = Rad(an);
    const double bmax = g.kind == 1 ? 45 : 30;
    const double be = Chance(0.4) ? 0 : Chance(0.2) ? bmax : Typed(Uniform(0, bmax), 3);
    g.beta = Rad(be);
    if (Chance(0.4)) {
      // A centre distance about the working angles of the window (and beyond).
      const double mt = g.mn / std::cos(g.beta), at = std::atan(std::tan(g.alfa_n) / std::cos(g.beta));
      const int z1 = std::abs(g.z[1]), z2 = std::abs(g.z[2]);
      const double ad = mt * (g.kind == 1 ? z1 + z2 : z1 - z2) / 2;
      g.a = std::fabs(Typed(ad * std::cos(at) / std::cos(Rad(Uniform(8, 47))), 3)) * g.kind;
    } else {
      g.sum_x = g.kind == 1 ? Typed(Uniform(-1, 2), 5) : Typed(Uniform(-1.5, 0.5), 5);
    }
    return g;
  }

  PairChoices Choices(int way) {
    static const char* kLetters[] = {"a", "ab", "b", "bc", "c", "cd", "d", "e", "f", "g", "h"};
    PairChoices c;
    c.way = way;
    c.x_hand = Typed(Uniform(-2, 2), 5);
    for (int i = 0; i < 2; ++i) {
      c.profile[i] = char('1' + Int(0, 3));
      c.TolNum[i] = static_cast<kx::Int>(Int(21, 30));
      c.TolLetters[i] = kLetters[Int(0, 10)];
    }
    // The proposal, or a diameter within the 15 % the entry accepts.
    c.ball_relative = true;
    c.ball[0] = c.ball[1] = Chance(0.7) ? 0 : Uniform(0.85, 1.15);
    return c;
  }
};

TEST(GearChain, SweepEndsOrStopsWithAVerdictAndStaysFinite) {
  const auto table = TableRecords();
  Sweep s;
  int ends[int(PairFault::kNoContactRatio) + 1] = {};
  int accepted = 0;
  for (int n = 0; n < 10000; ++n) {
    const GearSet entered = s.Pair();
    GearSet g = entered;
    RunBasicGeometry(g);
    if (g.ErrStage != 0) {
      ++ends[int(PairFault::kRejected)];
      ASSERT_EQ(testing::FirstNonFinite(g), "") << n;
      continue;
    }
    ++accepted;
    for (int way = 1; way <= (g.kind == 1 ? 5 : 3); ++way) {
      GearSet h = entered;
      const PairFault end = CalculatePair(h, s.Choices(way), table).fault;
      ++ends[int(end)];
      ASSERT_EQ(testing::FirstNonFinite(h), "") << n << " way " << way << " end " << int(end);
      // A set the program shows and stores is one it would load again, and
      // one that hangs together as it stands and (every tenth pair, for the
      // time the file takes) as its Geo.Dat gives it back: draw and a
      // module's return require that.
      if (end == PairFault::kNone) {
        ASSERT_EQ(ImplausibleValue(h), "") << n << " way " << way;
        ASSERT_TRUE(Passes(CheckConsistency(h))) << n << " way " << way;
        if (n % 10 != 0) continue;
        MemoryFileSystem fs;
        fs.files[kGeoDatName] = GeoDatText(h);
        GearSet loaded;
        LoadGeoData(fs, loaded);
        ASSERT_TRUE(Passes(CheckConsistency(loaded))) << n << " way " << way;
      }
    }
  }
  std::printf("pairs accepted %d of 10000; ends:", accepted);
  for (int e : ends) std::printf(" %d", e);
  std::printf("\n");
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(ends[int(PairFault::kNone)], 3000);
}

// The ball-centre angles of every completed calculation of the sweep against
// the root of their involute equation found by bisection, independent of the
// Newton iteration and its start: the angle to 1e-12 where the inverse
// involute is well conditioned (above 0.1 rad; below, an angle carries the
// rounding of its involute magnified by 1 / tan^2), the diameter through the
// ball centres everywhere.
TEST(GearChain, SweepBallCentresAreRootsOfTheirInvolute) {
  const auto table = TableRecords();
  Sweep s;
  int checked = 0;
  auto check = [&](const GearSet& g, int i, double xe, double D, double alfa, double dK) {
    const double v =
        D / g.z[i] / g.mn / std::cos(g.alfa_n) + Inv(g.alfa_t) - (kPi - 4 * xe * std::tan(g.alfa_n)) * 0.5 / g.z[i];
    const double root = InvRoot(v);
    if (root > 0.1) {
      ASSERT_NEAR(alfa, root, 1e-12 * root) << g.z[i] << " " << xe << " " << D;
    }
    ASSERT_NEAR(dK, g.db[i] / std::cos(root), 1e-12 * std::fabs(dK));
    ++checked;
  };
  for (int n = 0; n < 3000; ++n) {
    const GearSet entered = s.Pair();
    GearSet g = entered;
    RunBasicGeometry(g);
    if (g.ErrStage != 0) continue;
    for (int way = 1; way <= (g.kind == 1 ? 5 : 3); ++way) {
      GearSet h = entered;
      if (!CalculatePair(h, s.Choices(way), table).ok()) continue;
      for (int i = 1; i <= 2; ++i) {
        check(h, i, h.x[i], h.dM[i], h.alfa_Kt[i], h.dK[i]);
        check(h, i, h.xEmax[i], h.dM[i], h.alfa_Ktmax[i], h.dKmax[i]);
        check(h, i, h.xEmin[i], h.dM[i], h.alfa_Ktmin[i], h.dKmin[i]);
        if (h.c[i] != 0) check(h, i, h.xEv[i], h.dM[i], h.alfa_Ktv[i], h.dKv[i]);
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

// The largest pairs the entry allows (numbers of teeth, face width and
// module at their limits, the steepest angles, both ends of the profile
// shift sum), every split way and profile: each that ends with results
// passes the plausibility check, so neither a load nor a module's return
// could refuse what the calculation made.
TEST(GearChain, LargestPairsPassThePlausibilityCheck) {
  const auto table = TableRecords();
  int shown = 0, largest_z1 = 0;
  for (int kind : {1, -1}) {
    const int z2 = kind == 1 ? 9999 : -9999;
    const double beta_max = kind == 1 ? 45 : 30;
    for (int z1 : {9999, 3000, 1000, 200, 20}) {
      if (kind == -1 && z1 > 9000) z1 = 9000;  // the ring must be the larger wheel by some teeth
      for (double mn : {99.999, 10.0}) {
        for (double beta : {0.0, beta_max}) {
          for (double alfa_n : {15.0, 25.0}) {
            for (double sum_x : kind == 1 ? std::vector<double>{-1, 0, 2} : std::vector<double>{-1.5, 0, 0.5}) {
              const GearSet entered = testing::Entered({.kind = kind,
                                                        .z1 = z1,
                                                        .z2 = z2,
                                                        .sum_x = sum_x,
                                                        .alfa_n = alfa_n,
                                                        .beta = beta,
                                                        .mn = mn,
                                                        .b = 9999.999});
              for (int way = 1; way <= (kind == 1 ? 5 : 3); ++way) {
                for (char profile : {'1', '4'}) {
                  GearSet g = entered;
                  PairChoices c;
                  c.way = way;
                  c.profile[0] = c.profile[1] = profile;
                  c.TolNum[0] = c.TolNum[1] = 30;
                  c.TolLetters[0] = c.TolLetters[1] = "a";
                  if (!CalculatePair(g, c, table).ok()) continue;
                  ++shown;
                  largest_z1 = std::max(largest_z1, z1);
                  EXPECT_EQ(ImplausibleValue(g), "") << z1 << " " << z2 << " way " << way;
                  EXPECT_TRUE(Passes(CheckConsistency(g))) << z1 << " " << z2 << " way " << way;
                  ComputeOverlapRatios(g);  // as the return path does
                  EXPECT_EQ(ImplausibleValue(g), "") << z1 << " " << z2 << " way " << way;
                }
              }
            }
          }
        }
      }
    }
  }
  std::printf("largest pairs with results: %d, largest z1 %d\n", shown, largest_z1);
  EXPECT_GT(shown, 100);
  EXPECT_GE(largest_z1, 3000);
}

// The corners of the entry: the most teeth, the finest and the coarsest
// module, the steepest angles, a centre distance at either end of the
// working angle's window (which gives the largest profile shifts): every
// pair that ends with results passes the plausibility check, and its
// Geo.Dat loads again.
TEST(GearChain, TheCornersOfTheEntryLoadAgain) {
  const auto table = TableRecords();
  int shown = 0;
  for (int kind : {1, -1}) {
    const double beta_max = kind == 1 ? 45 : 30;
    // The window of the working transverse pressure angle, a little inside
    // and further in.
    const double window[] = {kind == 1 ? 10.01 : 20.01, kind == 1 ? 15.0 : 21.0, kind == 1 ? 35.0 : 25.0,
                             kind == 1 ? 44.99 : 25.99};
    for (auto [z1, z2] : kind == 1 ? std::vector<std::pair<int, int>>{{32767, 32767}, {20, 32767}, {200, 32767}}
                                   : std::vector<std::pair<int, int>>{{40, 32767}, {32000, 32767}, {200, 32767}}) {
      for (double mn : {0.001, 99.999}) {
        for (double beta : {0.0, beta_max}) {
          for (double alfa_n : {15.0, 25.0}) {
            for (double alfa_wt : window) {
              const double mt = mn / std::cos(Rad(beta)), at = std::atan(std::tan(Rad(alfa_n)) / std::cos(Rad(beta)));
              const double ad = mt * (kind == 1 ? z1 + z2 : z2 - z1) / 2;
              const double a = ad * std::cos(at) / std::cos(Rad(alfa_wt));
              if (kind == 1 && a >= 100000) continue;  // beyond the entry's limit
              const GearSet entered = testing::Entered({.kind = kind,
                                                        .z1 = z1,
                                                        .z2 = z2,
                                                        .a = a * kind,
                                                        .alfa_n = alfa_n,
                                                        .beta = beta,
                                                        .mn = mn,
                                                        .b = 9999.999});
              for (int way = 1; way <= (kind == 1 ? 5 : 3); ++way) {
                GearSet g = entered;
                PairChoices c;
                c.way = way;
                c.x_hand = 2;
                c.profile[0] = c.profile[1] = '4';
                c.TolNum[0] = c.TolNum[1] = 30;
                c.TolLetters[0] = c.TolLetters[1] = "a";
                if (!CalculatePair(g, c, table).ok()) continue;
                ++shown;
                ASSERT_EQ(ImplausibleValue(g), "") << z1 << "/" << z2 << " mn " << mn << " way " << way;
                MemoryFileSystem fs;
                fs.files[kGeoDatName] = GeoDatText(g);
                GearSet loaded;
                EXPECT_NO_THROW(LoadGeoData(fs, loaded)) << z1 << "/" << z2 << " mn " << mn << " way " << way;
                EXPECT_TRUE(Passes(CheckConsistency(loaded))) << z1 << "/" << z2 << " mn " << mn << " way " << way;
              }
            }
          }
        }
      }
    }
  }
  std::printf("corner pairs with results: %d\n", shown);
  EXPECT_GE(shown, 20);
}

}  // namespace
}  // namespace kx
