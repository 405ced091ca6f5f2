// A set loaded from "Geo.Dat" holds no shifts of the thickness limits; the
// cut must still be the one of the computed set, not that of xE = 0.
#include "toothform/cut_data.h"

#include <gtest/gtest.h>

#include "files/geo_dat.h"
#include "support/computed_pairs.h"
#include "support/memory_io.h"

namespace kx {
namespace {

TEST(ToothFormCut, LimitsOfALoadedSetAreThoseOfTheComputedOne) {
  std::string error;
  const GearSet computed = testing::ComputedPair(
      {"spur 20/40 III/IV", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, testing::Choices(3, 0, '3', '4')}, error);
  ASSERT_EQ(error, "");
  testing::MemoryIo m;
  m.fs.files[kGeoDatName] = GeoDatText(computed);
  GearSet loaded;
  LoadGeoData(m.fs, loaded);
  ASSERT_EQ(loaded.xEmax[1], 0);  // not stored
  struct Case {
    Thickness t;
    double want1, want2;
  };
  for (Case c : {Case{Thickness::kNominal, computed.x[1], computed.x[2]},
                 Case{Thickness::kMax, computed.xEmax[1], computed.xEmax[2]},
                 Case{Thickness::kMin, computed.xEmin[1], computed.xEmin[2]},
                 Case{Thickness::kPreCut, computed.xEv[1], computed.xEv[2]}}) {
    for (int i = 1; i <= 2; ++i) {
      const auto cut = CutFor(loaded, i, c.t);
      ASSERT_TRUE(cut.ok()) << cut.reason();
      // Geo.Dat rounds to 11 digits.
      EXPECT_NEAR(cut->xe, i == 1 ? c.want1 : c.want2, 1e-9);
    }
  }
  EXPECT_GT(computed.xEv[1], computed.x[1]);  // pre-cut is thicker than nominal
}

TEST(ToothFormCut, RefusesWhatCannotBeCut) {
  std::string error;
  const GearSet g = testing::ComputedPair(
      {"spur 20/40 I/II", {.z1 = 20, .z2 = 40, .sum_x = 0.5}, testing::Choices(3, 0, '1', '2')}, error);
  const OrReason<CutData> pre_cut = CutFor(g, 1, Thickness::kPreCut);
  ASSERT_FALSE(pre_cut.ok());
  EXPECT_NE(pre_cut.reason().find("Bearbeitungszugabe"), std::string::npos);
  EXPECT_FALSE(CutFor(g, 3, Thickness::kNominal).ok());
  EXPECT_FALSE(CutFor(GearSet{}, 1, Thickness::kNominal).ok());
}

}  // namespace
}  // namespace kx
