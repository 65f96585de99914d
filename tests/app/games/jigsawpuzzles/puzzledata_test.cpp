// The floor-4 data: the level file's ten doors, the classic layouts and the hidden puzzle's
// layout, read from small documents that show each rule, and the pack's own level file.
#include "games/jigsawpuzzles/puzzledata.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/libs/xmlparser.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace jg = pawlette::jigsaw;

namespace {

// Checks the readers that turn puzzle XML into a door's entry, a jigsaw layout or the nine cells
// of the hidden puzzle. Most tests parse a short text in memory and pass the node to one of the
// readers ending in From, so each rule stands beside the document that shows it. The last test
// reads real files through readPuzzle and readJigsawLayout, which is why it starts a headless app
// on the source data. A refusal comes back as an empty result, and where its log line is checked
// too, a Capture is made before the call.
std::shared_ptr<pawlette::XmlNode> parse(const std::string& text) { return pawlette::newParser().parse(text); }

// A layout of 2 columns and 1 row whose items are told apart by their boxes.
std::string twoByOne(const std::string& puzzleAttrs = R"(width="960" height="679" rows="1" columns="2" initscale="0.5" piecewidth="150")",
                     const std::string& items = R"(<item left="240" top="339.5" width="600" height="700"/>
                                                  <item left="720" top="339.5" width="610" height="710"/>)") {
  return "<layout><puzzle " + puzzleAttrs + "><outlines width=\"960\" height=\"679\">outlines2x1.png</outlines><pieces>" +
         items + "</pieces></puzzle><piecesbox width=\"206\" left=\"1020\"/></layout>";
}

TEST(JigsawData, EachDoorReadsItsOwnPuzzleInDocumentOrder) {
  const auto doc = parse(R"(<puzzles>
      <puzzle numscenes="4"><levels><level rows="2" columns="3" showreference="1"/><level rows="3" columns="4"/>
        <level rows="x" columns="5"/></levels></puzzle>
      <puzzle numscenes="2.5"><levels><level type=" count "/></levels></puzzle>
      <puzzle><levels><level><game initscale="0.8"><base width="10" height="20" left="1" top="2">b.jpg</base>
        <pieces><piece width="3" height="4" left="5" top="6" originalleft="7" originaltop="8" maskfile="m.png">p.png</piece></pieces>
        </game><game><base>c.jpg</base><pieces/></game></level></levels></puzzle>
    </puzzles>)");
  // A door is found by its position, counted from 1: no puzzle element carries a number, so
  // putting a new one in between would shift the doors after it.
  const auto first = jg::puzzleFrom(*doc, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->sceneCount(), 4);
  // The third level counts although its rows value is unreadable: a bad value empties that one
  // field and does not drop the level, so later levels keep their numbers.
  ASSERT_EQ(first->levels.size(), 3u);
  EXPECT_EQ(first->level(1)->columns, 3);
  EXPECT_EQ(first->level(2)->rows, 3);
  EXPECT_EQ(first->level(3)->rows, std::nullopt) << "a value that is not a number is not there";
  // Levels are numbered from 1, and a number off either end gives a null pointer.
  EXPECT_EQ(first->level(4), nullptr);
  EXPECT_EQ(first->level(0), nullptr);

  const auto second = jg::puzzleFrom(*doc, 2);
  EXPECT_EQ(second->sceneCount(), std::nullopt) << "a picture count must be whole";
  // The file has spaces around the word, so the type is trimmed before it is kept.
  EXPECT_EQ(second->level(1)->type, "count");

  const auto third = jg::puzzleFrom(*doc, 3);
  EXPECT_EQ(third->sceneCount(), std::nullopt) << "missing";
  ASSERT_EQ(third->level(1)->games.size(), 1u) << "the game without a base size or pieces is left out";
  const auto& game = third->level(1)->games[0];
  EXPECT_EQ(game.initScale, 0.8);
  EXPECT_EQ(game.base.file, "b.jpg");
  ASSERT_EQ(game.pieces.size(), 1u);
  EXPECT_EQ(game.pieces[0].maskFile, "m.png");
  EXPECT_EQ(game.pieces[0].originalTop, 8);

  engine::log::Capture log;
  EXPECT_FALSE(jg::puzzleFrom(*doc, 4));
  EXPECT_FALSE(jg::puzzleFrom(*doc, 0));
  EXPECT_TRUE(log.contains("[JIGSAW PUZZLES] - No puzzle for door 4"));
}

TEST(JigsawData, OnlyAReferenceThatReadsAsOneIsLaid) {
  struct Row {
    std::optional<std::string> text;
    bool laid;
  };
  // The value is read as a number, not compared as text: "1.0" and " 1 " count as one, while
  // empty, missing and wordy values do not.
  for (const Row& row : {Row{"1", true}, Row{"1.0", true}, Row{" 1 ", true}, Row{"0", false}, Row{"2", false},
                         Row{"yes", false}, Row{"", false}, Row{std::nullopt, false}}) {
    SCOPED_TRACE(row.text.value_or("(none)"));
    EXPECT_EQ(jg::readsAsOne(row.text), row.laid);
  }
}

TEST(JigsawData, TheMasksAndPiecesRunBackwardsThroughTheLayoutsItems) {
  const auto layout = jg::jigsawLayoutFrom(parse(twoByOne()), "layout2x1.xml");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->pieceCount(), 2);
  // The piecesbox in the document is 206 wide, and the tray comes out one less.
  EXPECT_DOUBLE_EQ(layout->trayWidth, 205);
  EXPECT_DOUBLE_EQ(layout->pieceWidth, 150);
  // Piece i of n is item n - i + 1. With n = 2, piece 1 is item 2, and the widths 600 and 610 tell
  // which item was really taken.
  EXPECT_DOUBLE_EQ(layout->itemOfPiece(1).width, 610) << "piece 1 is the last item";
  EXPECT_DOUBLE_EQ(layout->itemOfPiece(2).width, 600);
  ASSERT_NE(layout->outlines, nullptr);
  EXPECT_EQ(layout->outlines->text(), "outlines2x1.png");
  EXPECT_EQ(jg::layoutName(4, 3), "layout4x3.xml") << "columns first";
  EXPECT_EQ(jg::maskFile(4, 3, 12), "games/jigsawpuzzles/masks/4x3/mask12.png");
}

TEST(JigsawData, ALayoutTheBoardCannotPlayIsUnusable) {
  // A complete set of attributes, for the rows whose fault lies in the elements and not in the
  // puzzle's own values.
  const std::string grid = R"(width="960" height="679" rows="1" columns="2" initscale="0.5" piecewidth="150")";
  struct Row {
    const char* what;
    std::string text;
    const char* line;
  };
  // A text may break more than one rule, and the line names the one that must be reported. A grid
  // of 13 columns would also want 13 pieces from two items, yet the grid is what the log has to
  // mention.
  const Row rows[] = {
      {"two puzzles", "<layout><puzzle " + grid + "/><puzzle " + grid + "/></layout>", "exactly one puzzle"},
      {"an item short", twoByOne(grid, R"(<item left="1" top="2" width="3" height="4"/>)"), "holds 1 items for 2 pieces"},
      {"an item without a box", twoByOne(grid, R"(<item left="1" top="2" width="3"/><item left="1" top="2" width="3" height="4"/>)"),
       "an item without a box"},
      {"no pitch", twoByOne(R"(width="960" height="679" rows="1" columns="2" initscale="0.5")"), "has no tray"},
      {"a grid of no rows", twoByOne(R"(width="960" height="679" rows="0" columns="2" initscale="0.5" piecewidth="150")"),
       "has no grid"},
      {"a grid too fine", twoByOne(R"(width="960" height="679" rows="1" columns="13" initscale="0.5" piecewidth="150")"),
       "has no grid"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::log::Capture log;
    EXPECT_FALSE(jg::jigsawLayoutFrom(parse(row.text), "layout2x1.xml"));
    EXPECT_TRUE(log.contains(row.line)) << (log.lines().empty() ? "" : log.lines().back());
  }
}

TEST(JigsawData, TheHiddenPuzzleNeedsNineCompleteTiles) {
  auto layoutWith = [](int items, bool brokenFifth = false) {
    std::string text = R"(<layout><puzzle rows="3" columns="3"><pieces>)";
    // Item i has its left edge at 10 times i and its own tile name, so a cell shows which item it
    // came from. The broken fifth item lacks only its height.
    for (int i = 1; i <= items; ++i)
      text += (brokenFifth && i == 5) ? std::string(R"(<item left="1" top="2" width="3">tile5.png</item>)")
                                      : R"(<item left=")" + std::to_string(i * 10) + R"(" top="2" width="3" height="4">tile)" +
                                            std::to_string(i) + ".png</item>";
    return text + "</pieces></puzzle></layout>";
  };
  const auto nine = jg::hiddenLayoutFrom(*parse(layoutWith(10)));
  ASSERT_TRUE(nine);
  ASSERT_EQ(nine->cells.size(), 9u) << "the tenth item is left out";
  EXPECT_EQ(nine->cells[8].tile, "tile9.png");
  // Index 2 is the third item, so its left edge is 3 x 10 = 30.
  EXPECT_DOUBLE_EQ(nine->cells[2].left, 30);
  engine::log::Capture log;
  EXPECT_FALSE(jg::hiddenLayoutFrom(*parse(layoutWith(8))));
  EXPECT_TRUE(log.contains("has 8 complete items of the nine cells"));
  // Nine items with one incomplete leave eight usable cells, so this is refused like the text with
  // eight items: incomplete items do not count towards the nine.
  EXPECT_FALSE(jg::hiddenLayoutFrom(*parse(layoutWith(9, true))));
}

TEST(JigsawData, ThePacksLevelFileHoldsTheTenDoors) {
  testing_support::HeadlessApp app({.resources = PAWLETTE_SOURCE_DATA_DIR});
  for (int door = 1; door <= 10; ++door) {
    SCOPED_TRACE(door);
    const auto entry = jg::readPuzzle(door);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->levels.size(), 3u);
  }
  EXPECT_EQ(jg::readPuzzle(8)->level(3)->type, "operation");
  // These doors' levels name a grid, and each grid must lead to a layout file the board can play.
  for (int door : {1, 7, 9, 10}) {
    const auto entry = jg::readPuzzle(door);
    for (int level = 1; level <= 3; ++level) {
      const auto* l = entry->level(level);
      // Columns go first in the name, though the level lists rows first elsewhere: 4 columns and 3
      // rows ask for layout4x3.xml.
      const auto name = jg::layoutName(*jg::wholeNumber(l->columns, 1, 12), *jg::wholeNumber(l->rows, 1, 12));
      EXPECT_TRUE(jg::readJigsawLayout(name)) << "door " << door << " level " << level << ": " << name;
    }
  }
  EXPECT_FALSE(jg::readPuzzle(11));
}

}  // namespace
