#include "cli/tolerance_table.h"

#include <gtest/gtest.h>

#include "platform/abnormal_end.h"
#include "support/tables.h"

namespace kx {
namespace {

// The built-in table and Tol.Dat come from the same readable table.
TEST(CliToleranceTable, BuiltInEqualsTheBuiltTolDat) {
  testing::MemoryFileSystem fs = testing::TableFiles();
  const ToleranceTable file = ReadToleranceFile(fs, "Tol.Dat");
  EXPECT_EQ(BuiltInToleranceTable().records, file.records);
  // Corner records of DIN 3967: a at class 1, g at class 11, series 21 and 30.
  const ToleranceTable built = BuiltInToleranceTable();
  const auto r = built.Reader();
  EXPECT_EQ(r(0), 100);
  EXPECT_EQ(r(109), 100);
  EXPECT_EQ(r(110), 3);
  EXPECT_EQ(r(55), 40);  // cd up to 10 mm
  fs.files["short"] = fs.files["Tol.Dat"].substr(0, 439);
  EXPECT_THROW(ReadToleranceFile(fs, "short"), AbnormalEnd);
}

}  // namespace
}  // namespace kx
