#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kx {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct PosixFilesTest : ::testing::Test {
  fs::path dir;
  PosixFileSystem files;
  PosixFilesTest() {
    std::string tmpl = (fs::temp_directory_path() / "kx-files.XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
  }
  ~PosixFilesTest() override { fs::remove_all(dir); }
};

// The replacement goes through a temporary file of its own: a stale one is
// no obstacle, and a link planted under its name is not written through.
TEST_F(PosixFilesTest, ReplaceWritesOnlyItsOwnTemporaryFile) {
  const std::string geo = (dir / "Geo.Dat").string();
  files.ReplaceFile(geo, "alt\r\n");
  std::ofstream(dir / "Geo.Dat.tmp") << "Rest einer abgebrochenen Sicherung";
  files.ReplaceFile(geo, "neu\r\n");
  EXPECT_EQ(Slurp(geo), "neu\r\n");

  std::ofstream(dir / "fremd") << "fremde Datei";
  fs::create_symlink(dir / "fremd", dir / "Geo.Dat.tmp");
  files.ReplaceFile(geo, "dritte\r\n");
  EXPECT_EQ(Slurp(geo), "dritte\r\n");
  EXPECT_EQ(Slurp(dir / "fremd"), "fremde Datei");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Geo.Dat.tmp")));
}

}  // namespace
}  // namespace kx
