#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace kx {
namespace {

using namespace kx::testing;

namespace fs = std::filesystem;

struct PosixFilesTest : ::testing::Test {
  TempDir temp{"kx-files"};
  const fs::path& dir = temp.dir;
  PosixFileSystem files;
};

// The replacement goes through a temporary file of its own: a stale one is
// no obstacle, and a link planted under its name is not written through.
TEST_F(PosixFilesTest, ReplaceWritesOnlyItsOwnTemporaryFile) {
  const std::string geo = (dir / "Geo.Dat").string();
  files.ReplaceFile(geo, "alt\r\n");
  std::ofstream(dir / "Geo.Dat.tmp") << "Rest einer abgebrochenen Sicherung";
  files.ReplaceFile(geo, "neu\r\n");
  EXPECT_EQ(FileBytes(geo), "neu\r\n");

  std::ofstream(dir / "fremd") << "fremde Datei";
  fs::create_symlink(dir / "fremd", dir / "Geo.Dat.tmp");
  files.ReplaceFile(geo, "dritte\r\n");
  EXPECT_EQ(FileBytes(geo), "dritte\r\n");
  EXPECT_EQ(FileBytes(dir / "fremd"), "fremde Datei");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Geo.Dat.tmp")));
}

}  // namespace
}  // namespace kx
