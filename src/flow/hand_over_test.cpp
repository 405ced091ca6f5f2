#include "flow/hand_over.h"

#include <gtest/gtest.h>

#include "flow/state_file.h"
#include "platform/abnormal_end.h"
#include "support/memory_io.h"
#include "support/memory_console.h"

namespace kx {
namespace {

using namespace kx::testing;

struct HandOverTest : ::testing::Test, MemoryIo {
};

TEST_F(HandOverTest, LeavesTheWaitMessageWritesTheStateAndStartsTheModule) {
  GearSet g;
  g.Mode = 2;
  g.z[1] = 20;
  g.z[2] = -45;
  g.Comment = "Planetenstufe";
  EXPECT_THROW(HandOver(io, proc, g), Execd);
  EXPECT_EQ(con.screen().RowText(10), std::string(24, ' ') + "Einen Moment bitte...");
  ASSERT_EQ(proc.calls.size(), 1u);
  EXPECT_EQ(proc.calls[0].path, proc.cwd + "/Trag.Chn");
  Environment expect = {{"KALDEROX_STATE", proc.cwd + "/Kalderox.Zst"}, {"KALDEROX_PROGRAM", proc.self}};
  EXPECT_EQ(proc.calls[0].env, expect);
  GearSet back;
  std::string error;
  ASSERT_TRUE(ReadState(fs.files.at("Kalderox.Zst"), back, error)) << error;
  EXPECT_EQ(back, g);
}

TEST_F(HandOverTest, TakesTheReturnedStateOnlyWhenNamed) {
  GearSet returned;
  returned.Mode = 3;
  returned.b = 42.5;
  fs.files["/tmp/s"] = WriteState(returned);
  GearSet g;
  TakeReturnedState(fs, "", g);
  EXPECT_EQ(g, GearSet{});
  TakeReturnedState(fs, "/tmp/s", g);
  EXPECT_EQ(g, returned);
}

TEST_F(HandOverTest, ADamagedOrMissingStateEndsTheProgram) {
  fs.files["/tmp/s"] = "KALDEROX-STATE 1\nMode=3\n";
  GearSet g;
  try {
    TakeReturnedState(fs, "/tmp/s", g);
    FAIL();
  } catch (const AbnormalEnd& e) {
    EXPECT_EQ(e.kind(), EndKind::HandOver);
  }
  EXPECT_EQ(g, GearSet{});
  EXPECT_THROW(TakeReturnedState(fs, "/tmp/missing", g), AbnormalEnd);
}

}  // namespace
}  // namespace kx
