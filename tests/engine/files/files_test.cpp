#include "engine/files/files.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

using testing_support::readText;
using testing_support::writeText;

namespace {

struct Documents {
  testing_support::TempDir dir;
  engine::Files files;
  Documents() { files.setRoot(engine::BaseDir::Documents, dir.path()); }
};

// A run that stopped between writing the temporary file and renaming it leaves that file
// beside the intact old one: the next start reads the old one, and the next save replaces
// both without trace.
TEST(Files, AnInterruptedSaveLeavesTheOldFileAndIsCleanedUpByTheNext) {
  Documents d;
  writeText(d.dir / "options.cfg", "old");
  writeText(d.dir / "options.cfg.tmp", "ne");
  EXPECT_EQ(d.files.read("options.cfg", engine::BaseDir::Documents), "old");
  ASSERT_TRUE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_EQ(readText(d.dir / "options.cfg"), "new");
  EXPECT_FALSE(std::filesystem::exists(d.dir / "options.cfg.tmp"));
}

// A write that cannot land reports it and leaves no temporary file behind.
TEST(Files, AFailedWriteLeavesNothingHalfWritten) {
  Documents d;
  std::filesystem::create_directories(d.dir / "options.cfg" / "x");
  EXPECT_FALSE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_TRUE(std::filesystem::is_directory(d.dir / "options.cfg" / "x"));
  EXPECT_FALSE(std::filesystem::exists(d.dir / "options.cfg.tmp"));

  writeText(d.dir / "notafolder", "x");
  d.files.setRoot(engine::BaseDir::Documents, d.dir / "notafolder");
  EXPECT_FALSE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_EQ(readText(d.dir / "notafolder"), "x");
}

}  // namespace
