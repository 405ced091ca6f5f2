#include "trag/load_rows.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

#include "files/trag_dat.h"
#include "loadcap/load_data_table.h"
#include "numbers/format.h"

namespace kx {
namespace {

// Every row of the pages of `page`, as shown.
std::string PageText(const LoadView& v, int page) {
  std::string text;
  for (const LoadRowGroup& group : LoadPageGroups(page))
    for (const LoadRow& row : group)
      if (LoadRowShown(row, v)) text += FormatLoadRow(row, v) + "\n";
  return text;
}

// A value of the load data that the table puts on a result page is shown
// there: changed, the page reads otherwise.
TEST(LoadRows, TheTablesPageShowsTheValue) {
  GearSet g;
  const LoadResult r;
  for (const LoadValue& value : LoadValues()) {
    if (value.page == 0) continue;
    LoadInput in = DefaultLoadInput(1);
    in.load.planets = 2;  // the rows of a stage shown too
    LoadInput changed = in;
    for (int i = 1; i <= (value.per_wheel ? 2 : 1); ++i) {
      const LoadSlot slot = SlotOf(value, changed.load, changed, i);
      if (auto text = std::get_if<std::string*>(&slot))
        **text = "XY";
      else
        SetLoadNumber(value, changed.load, changed, i, LoadNumber(value, in.load, in, i) * 3 + 7);
      EXPECT_NE(PageText({g, in, r}, value.page), PageText({g, changed, r}, value.page))
          << value.key << ", wheel " << i << ", page " << value.page;
      changed = in;
    }
  }
}

// The printout lists every input: each value of the forms (but the
// K-factors, named by the note) changed changes the rows of the inputs, of
// a ring pair with planets, so that every row applies.
TEST(LoadRows, TheInputsShowEveryValueOfTheForms) {
  GearSet g;
  g.kind = -1;
  g.z[1] = 20;
  g.z[2] = -60;
  const LoadResult r;
  LoadInput in = DefaultLoadInput(-1);
  in.load.planets = 3;
  in.load.scuffing.emplace().theta_oil = 60;  // the scuffing inputs are shown where the check is asked
  for (const LoadValue& value : LoadValues()) {
    if (value.form == LoadFormId::kNone || value.form == LoadFormId::kKFactors) continue;
    for (int i = 1; i <= (value.per_wheel ? 2 : 1); ++i) {
      LoadInput changed = in;
      const LoadSlot slot = SlotOf(value, changed.load, changed, i);
      if (auto text = std::get_if<std::string*>(&slot))
        **text = "XY";
      else if (auto e = std::get_if<EnumRef>(&slot))
        e->set(e->member, e->get(e->member) == 0 ? 1 : 0);
      else
        SetLoadNumber(value, changed.load, changed, i, LoadNumber(value, in.load, in, i) * 3 + 7);
      // The cutter of the external wheel is none.
      if (value.form == LoadFormId::kCutter && g.z[i] > 0) continue;
      EXPECT_NE(PageText({g, in, r}, kLoadInputs), PageText({g, changed, r}, kLoadInputs))
          << value.key << ", wheel " << i;
    }
  }
  // Which K-factors were given, and a cutter and a rim left out.
  in.load.K_V = 1.1;
  const LoadView v{g, in, r};
  EXPECT_EQ(LoadNotes(v, kLoadInputs), std::vector<std::string>{"Vorgegebene K-Faktoren: K-V (\x81"
                                                                "brige berechnet)"});
  EXPECT_EQ(LoadNotes(v, 1).front(), "* vorgegebener Wert, nicht berechnet");
  EXPECT_EQ(LoadNotes(v, 4).back(), "T-H, T-F, T-max: Drehmomente am belasteten Rad 1");
  const std::string rims =
      "Zahnkranz: Bohrung/Au\xe1"
      "endurchmesser    d-Kr            -             -   mm\n";
  EXPECT_NE(PageText(v, kLoadInputs).find(rims), std::string::npos) << PageText(v, kLoadInputs);
}

// A capacity not found is shown as a missing value, and the pair's with it;
// the notes under the pages are the method's, by page.
TEST(LoadRows, MissingCapacityAndTheMethodsNotes) {
  GearSet g;
  const LoadInput in = DefaultLoadInput(1);
  LoadResult r;
  r.w[1].T_H = 400.0, r.w[1].T_F = 300.0, r.w[2].T_F = 350.0;
  r.w[1].S_H = 1.2, r.w[2].S_H = 0.9, r.w[1].S_F = r.w[2].S_F = 2;
  r.S_Hmin = in.load.S_Hmin, r.S_Fmin = in.load.S_Fmin;
  const LoadView v{g, in, r};
  const std::string page = PageText(v, 4);
  EXPECT_NE(page.find("T-H        400.00             -   Nm"), std::string::npos) << page;
  EXPECT_NE(page.find("T-max                   -         Nm"), std::string::npos) << page;
  EXPECT_EQ(page.find("nan"), std::string::npos);
  ASSERT_LT(0.9, in.load.S_Hmin);
  const std::vector<std::string> flank = {"S-H an Rad 2 = 0.900 < S-Hmin = " + FmtFixed(in.load.S_Hmin, 0, 3) + " !"};
  EXPECT_EQ(LoadWarnings(v, 2), flank);
  EXPECT_EQ(LoadWarnings(v, 4), flank);
  EXPECT_TRUE(LoadWarnings(v, 3).empty());
  r.w[2].T_H = 380.0;
  EXPECT_EQ(PairCapacity(r), 300.0);
}

}  // namespace
}  // namespace kx
