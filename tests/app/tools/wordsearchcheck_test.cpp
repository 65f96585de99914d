// The word-search levels check on small packs: each way a level could fail to build, or show
// wrong, is reported with its door and level; the shipped levels pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/wordsearch.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;
using packfiles::putPng;
using packfiles::replaceNth;

namespace {

const std::string kGood =
    "<level numitems=\"2\" numwords=\"2\" verticalallowed=\"0\" rows=\"3\" columns=\"4\">"
    "<items><item>items/a.png</item><item>items/b.png</item></items></level>";

// Ten doors of three good levels; edit changes the text before it is written.
Report checkPack(const std::function<void(std::string&)>& edit = {}) {
  testing_support::TempDir dir;
  putPng(dir / "games/crosswords/resource/items/a.png", 120, 120);
  putPng(dir / "games/crosswords/resource/items/b.png", 120, 120);
  putPng(dir / "games/crosswords/resource/items/small.png", 60, 60);
  std::string xml = "<puzzles>\n";
  for (int door = 1; door <= 10; ++door) xml += "<puzzle>" + kGood + kGood + kGood + "</puzzle>\n";
  xml += "</puzzles>\n";
  if (edit) edit(xml);
  testing_support::writeText(dir / "games/crosswords/resource/puzzles.xml", xml);
  Report r;
  checkWordSearchLevels(dir.path(), r);
  return r;
}

TEST(WordSearchCheck, LevelsThatAlwaysBuildPass) {
  const Report r = checkPack();
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

TEST(WordSearchCheck, EachFaultIsReportedWithItsDoorAndLevel) {
  struct Row {
    const char* what;
    std::string from, to;
    int nth;  // which level (0 = door 1 level 1, 4 = door 2 level 2)
    std::string expected;
  };
  const Row rows[] = {
      // A row of three holds one word of two, wherever it goes, never two.
      {"stuck", "rows=\"3\" columns=\"4\"", "rows=\"1\" columns=\"3\"", 4, "door 2 level 2: cannot always be built"},
      {"too few words", "numwords=\"2\"", "numwords=\"5\"", 0, "door 1 level 1: cannot be built: too few pictures"},
      {"too long", "numitems=\"2\"", "numitems=\"5\"", 2, "door 1 level 3: cannot be built: words longer"},
      {"too big", "rows=\"3\"", "rows=\"6\"", 1, "door 1 level 2: the board is larger"},
      {"not a number", "rows=\"3\"", "rows=\"three\"", 3, "door 2 level 1: numitems, numwords, rows or columns"},
      {"missing picture", "items/b.png", "items/c.png", 5, "items/c.png, which is missing"},
      {"wrong size", "items/b.png", "items/small.png", 6, "items/small.png is not a 120 x 120 picture"},
      {"outside the folder", "items/b.png", "../b.png", 7, "no file name in the game's folder"},
      {"missing level", kGood + "</puzzle>", "</puzzle>", 9, "door 10 level 3 is missing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Report r = checkPack([&](std::string& xml) { replaceNth(xml, row.from, row.to, row.nth); });
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.mentions(row.expected)) << (r.ok() ? "" : r.problems().front().message);
  }
}

TEST(WordSearchCheck, TheShippedLevelsAlwaysBuild) {
  Report r;
  checkWordSearchLevels(PAWLETTE_SOURCE_DATA_DIR, r);
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
  EXPECT_GT(r.filesChecked(), 100);
}

}  // namespace
