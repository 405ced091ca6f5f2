#include "trag/load_rows.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

#include "files/trag_dat.h"
#include "loadcap/load_data_table.h"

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

}  // namespace
}  // namespace kx
