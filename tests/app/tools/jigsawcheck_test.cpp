// The floor-4 checks: the pack's level file and layouts pass; a layout whose masks, outline
// or places the board could not play, and a level file a door's game could not read, are
// reported with where the fault is.
#include "packcheck/jigsaws.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;

namespace {

// Relative to the pack's root: it serves to read the source data's file, to leave that file out of
// the linked copy and to write the edited one.
const char* kPuzzles = "games/jigsawpuzzles/resource/puzzles.xml";

// A 2 x 1 layout: two items 100 x 80 (boxes 140 x 120) side by side, with its masks and outline.
struct SmallLayout {
  std::string columnsAttr = "2", rowsAttr = "1";
  // The middles of two 100-wide cells are 50 and 150, which fill the puzzle's width of 200.
  std::string secondLeft = "150";
  int firstMaskW = 140, secondMaskW = 140;  // mask 1 is the second item's, mask 2 the first's
  bool outline = true, extraMask = false;
  // At 1 the 140-wide box fits the tray of 206; at 2 it would take 280.
  double initScale = 1;
};

// The file names and the call below stay at 2 x 1 whatever columnsAttr and rowsAttr say, which
// lets a case make the layout's contents disagree with its name.
Report checkSmall(const SmallLayout& s) {
  testing_support::TempDir pack;
  const fs::path layouts = pack / "games/jigsawpuzzles/layouts";
  packfiles::put(layouts / "layout2x1.xml",
                 "<layout><puzzle width=\"200\" height=\"80\" rows=\"" + s.rowsAttr + "\" columns=\"" + s.columnsAttr +
                     "\" initscale=\"" + std::to_string(s.initScale) + "\" piecewidth=\"130\">"
                     "<outlines width=\"200\" height=\"80\">outlines2x1.png</outlines><pieces>"
                     "<item left=\"50\" top=\"40\" width=\"140\" height=\"120\"/>"
                     "<item left=\"" + s.secondLeft + "\" top=\"40\" width=\"140\" height=\"120\"/>"
                     "</pieces></puzzle><piecesbox width=\"206\"/></layout>");
  if (s.outline) packfiles::putPng(layouts / "outlines2x1.png", 200, 80);
  const fs::path masks = pack / "games/jigsawpuzzles/masks/2x1";
  packfiles::putPng(masks / "mask1.png", s.secondMaskW, 120);
  packfiles::putPng(masks / "mask2.png", s.firstMaskW, 120);
  if (s.extraMask) packfiles::putPng(masks / "mask3.png", 140, 120);
  Report r;
  // Columns come first, then rows, as in the file names.
  checkJigsawLayout(pack.path(), 2, 1, r);
  return r;
}

std::string problems(const Report& r) {
  std::string out;
  for (const auto& p : r.problems()) out += p.file + ": " + p.message + "\n";
  return out;
}

TEST(JigsawCheck, ThePacksLevelFileLayoutsAndTilesPass) {
  Report r;
  checkJigsawPuzzles(PAWLETTE_SOURCE_DATA_DIR, r);
  EXPECT_TRUE(r.ok()) << problems(r);
  // Guards against a check that passes because it found nothing to look at.
  EXPECT_GT(r.filesChecked(), 100) << "every layout's masks were looked at";
}

TEST(JigsawCheck, ALayoutTheBoardCouldNotPlayIsReported) {
  EXPECT_TRUE(checkSmall({}).ok()) << problems(checkSmall({}));
  struct Row {
    const char* what;
    std::function<void(SmallLayout&)> edit;
    const char* expected;
  };
  // The first case widens the first item's mask, which is written as mask2.png. The message must
  // still speak of item 1, which shows that the check pairs masks and items in reverse order.
  const Row rows[] = {
      {"masks numbered forwards", [](SmallLayout& s) { s.firstMaskW = 150; }, "is 150 x 120 pixels, drawn by the mask of item 1 of layout2x1.xml at 140 x 120"},
      {"a stale extra mask", [](SmallLayout& s) { s.extraMask = true; }, "a mask beyond the layout's 2 pieces"},
      {"no outline", [](SmallLayout& s) { s.outline = false; }, "missing or unreadable, drawn by the board's outline of layout2x1.xml"},
      {"the grid of another name", [](SmallLayout& s) { s.columnsAttr = "1", s.rowsAttr = "2"; }, "is a layout of 1 x 2"},
      // Item 2 ends up 50 from item 1: within half its box height (60) of the earlier point.
      {"places too close for the snap rule", [](SmallLayout& s) { s.secondLeft = "100"; },
       "piece 2 dropped on its place snaps to point 1"},
      {"a piece wider than the tray", [](SmallLayout& s) { s.initScale = 2; }, "wider in the tray than the tray"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts again from the sound defaults, so its one edit is the only fault.
    SmallLayout s;
    row.edit(s);
    const Report r = checkSmall(s);
    EXPECT_TRUE(r.mentions(row.expected)) << problems(r);
  }
}

TEST(JigsawCheck, ALevelFileADoorsGameCouldNotReadIsReported) {
  const std::string original = testing_support::readText(fs::path(PAWLETTE_SOURCE_DATA_DIR) / kPuzzles);
  // Returns a copy of the source data's level file with the nth match of `from` replaced; the
  // original stays as it was for the other rows. Since it returns a string it cannot use ASSERT,
  // so a missing match is marked as a failure and the text comes back unedited.
  auto replaced = [&](const std::string& from, const std::string& to, int nth = 1) {
    std::string text = original;
    size_t at = std::string::npos;
    // The first search starts at 0 and the next one a character past the last match, so nth = 2
    // changes the second match and leaves the first alone.
    for (int i = 0; i < nth; ++i) at = text.find(from, at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Row {
    const char* what;
    std::string text;
    const char* expected;
  };
  // The edits are made while this table is built, before any row is checked. Each aims at one door
  // and level by where its text first stands in the file, or second for the bubbles, so reordering
  // the doors in the source data can change the expected messages.
  const Row rows[] = {
      {"a door too few", replaced("<puzzle numscenes=\"6\">", "<puzle numscenes=\"6\">"), "has 9 puzzles"},
      {"a hidden level of no known type", replaced("type=\"count\"", "type=\"letters\""),
       "door 8 level 2: type is not numbers, count or operation"},
      {"more bubbles than cells", replaced("numpieces=\"3\"/>", "numpieces=\"7\"/>", 2),
       "door 5 level 1: numpieces is missing or not a whole number from 1 to 6"},
      {"a classic grid with no layout", replaced("rows=\"2\" columns=\"2\"", "rows=\"7\" columns=\"7\""),
       "games/jigsawpuzzles/layouts/layout7x7.xml"},
      {"more pictures than the set", replaced("<puzzle numscenes=\"6\">", "<puzzle numscenes=\"7\">"),
       "games/jigsawpuzzles/jigsawspackage/scene7.jpg"},
      {"a classic level without columns", replaced("rows=\"3\" columns=\"3\" showreference", "rows=\"3\" showreference"),
       "door 1 level 3: columns is missing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir pack;
    // The level file is left out of the linked tree so that the next line creates it in the
    // temporary pack. Written through a link, the edited text would land in the source data.
    testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), {kPuzzles});
    testing_support::writeText(pack / kPuzzles, row.text);
    Report r;
    checkJigsawPuzzles(pack.path(), r);
    // Only the expected message is looked for, as one edit may lead to several problems; all of
    // them are printed if it is not there.
    EXPECT_TRUE(r.mentions(row.expected)) << problems(r);
  }
}

}  // namespace
