/*
 * Plays the crosswords scene through simulated touches and reads the result from the scene's own
 * rows, cells, glow and frame. Each test starts a run, enters a door and level with play, and
 * usually asks runOf where a listed word lies before dragging along those points. Simulated time
 * moves only when a test advances or waits, so the checks between those steps depend on their
 * order. The last test swaps in a puzzle file of its own, to reach levels that cannot be built.
 */
#include "games/crosswords/crosswords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/games/crosswordsplayer.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/player.h"

using pawlette::CrosswordsScene;
using testing_support::Player;
using testing_support::PlayerOptions;
namespace cw = testing_support::crosswords;

namespace {

// Adds to the shared game run a way to find a listed word on the board, so that tests need no
// fixed positions: the words and their places vary.
struct Game : games_test::GameRun<CrosswordsScene> {
  using GameRun::GameRun;
  // The run of cells a word row of the scene takes on the board.
  std::vector<engine::Point> runOf(CrosswordsScene& s, const CrosswordsScene::WordRow& row) {
    const auto board = cw::seeBoard(*player);
    cw::PictureWord word;
    // Item numbers in a word count from 1 and pItems from 0, so the word {2, 1} becomes the
    // pictures pItems[1], pItems[0].
    for (int i : row.word) word.push_back(s.pItems[static_cast<size_t>(i - 1)]);
    auto run = cw::findRun(*board, word);
    EXPECT_TRUE(run);
    // A word not found on the board has already failed the expectation above; the empty run only
    // gives the function something to return.
    return run.value_or(std::vector<engine::Point>{});
  }
};

// Reads track 0 of the frame's first character, with an empty string when no animation is set
// there.
std::string animation(CrosswordsScene& s) { return s.pFrame.pCharacters.at(0)->getCurrentAnimation(0).value_or(""); }

TEST(Crosswords, EveryLevelOfEveryDoorIsWonByTracingItsWords) {
  for (int door = 1; door <= 10; ++door) {
    // A new run for each door keeps progress and log lines of one door out of the next. After door
    // 10 the floor is handed 11 as the next door.
    Game g;
    EXPECT_TRUE(testing_support::playDoor(*g.player, CrosswordsScene::kName, door, cw::playLevel));
    EXPECT_EQ(g.floor->params.nextDoor, door + 1);
    EXPECT_FALSE(g.player->logged("cannot be built"));
  }
}

TEST(Crosswords, ADragAlongAWordFindsItAndAnythingElseIsWrong) {
  Game g({.progress = {{1, 4, 2}}});
  auto& s = g.play(4, 3);
  auto& p = *g.player;
  // With two words or more, finding one leaves the level unfinished, which the unlocked input
  // further down depends on.
  ASSERT_GE(s.pRows.size(), 2u);
  // A single tap on a cell is a one-cell trace: wrong.
  p.tap(Player::centreOf(*s.pCells[0].group));
  EXPECT_EQ(animation(s), "wrong");
  EXPECT_TRUE(std::none_of(s.pRows.begin(), s.pRows.end(), [](const auto& r) { return r.found; }));
  // Without this pause the next check for "wrong" could be met by the animation the tap started.
  p.advance(2000);
  // Traced backwards, the word is another sequence and is not found (unless another word is
  // its reverse, which the table of this seed does not hold).
  auto run = g.runOf(s, s.pRows.back());
  std::vector<engine::Point> backwards(run.rbegin(), run.rend());
  p.drag(backwards);
  EXPECT_FALSE(s.pRows.back().found);
  EXPECT_EQ(animation(s), "wrong");
  p.advance(2000);
  p.drag(run);
  EXPECT_TRUE(s.pRows.back().found);
  EXPECT_EQ(animation(s), "ok");
  EXPECT_FALSE(s.pFrame.inputLocked()) << "words are left";
  // The trace still lists its cells after the finger has lifted, as indexes into pCells.
  for (const auto& i : s.pTrace.cells) EXPECT_TRUE(s.pCells[i].locked);
  p.advance(1000);
  EXPECT_DOUBLE_EQ(s.pRows.back().group->alpha, 0) << "gone from the list";
  // The same word again: already found, so wrong.
  p.drag(run);
  EXPECT_EQ(animation(s), "wrong");
}

TEST(Crosswords, TheGlowFollowsTheTraceAndNeitherItNorAFoundWordMovesTheBoardOrTheList) {
  Game g({.progress = {{1, 5, 2}}});
  auto& s = g.play(5, 3);
  auto& p = *g.player;
  const engine::Point c = s.pFrame.centre();
  auto& board = *s.pFrame.board();
  const auto boardCentre = Player::centreOf(board), listCentre = Player::centreOf(*s.pList);
  EXPECT_NEAR(boardCentre.x, c.x - 210, 1e-6);
  EXPECT_NEAR(boardCentre.y, c.y, 1e-6);
  EXPECT_NEAR(listCentre.x, c.x + 440, 1e-6);
  EXPECT_NEAR(listCentre.y, c.y - 130, 1e-6);
  EXPECT_DOUBLE_EQ(board.xScale, 1) << "six columns are 790 wide";
  // Taken before the drag: the last row is the one that gets found, and the first row serves as
  // the one that must not move.
  const auto otherRow = Player::centreOf(*s.pRows.front().group);
  const auto run = g.runOf(s, s.pRows.back());
  // The finger stays down because lifting it empties the glow; a word of three cells has three
  // glow pieces until then.
  p.drag(run, {.release = false});
  EXPECT_EQ(s.pGlow->numChildren(), static_cast<int>(run.size()));
  EXPECT_EQ(s.pGlow->child(0)->tint, pawlette::hex2rgb("#fff951"));
  // Compared exactly, unlike the layout checks above, since even a tiny shift would mean the board
  // was laid out again.
  EXPECT_EQ(p.centreOf(board).x, boardCentre.x);
  p.release(run.back());
  EXPECT_EQ(s.pGlow->numChildren(), 0);
  p.advance(1200);
  EXPECT_EQ(Player::centreOf(board).x, boardCentre.x);
  EXPECT_EQ(Player::centreOf(board).y, boardCentre.y);
  // The found word has shrunk away at the top of the list; the others stay where they were.
  EXPECT_LT(s.pRows.back().group->xScale, 0.01);
  EXPECT_EQ(Player::centreOf(*s.pRows.front().group).x, otherRow.x);
  EXPECT_EQ(Player::centreOf(*s.pRows.front().group).y, otherRow.y);
}

TEST(Crosswords, TheHintOfDoorOneLevelOneHidesOnTouchComesBackAfterAMissAndGoesAtTheFirstWord) {
  Game g;
  auto& s = g.play(1, 1);
  auto& p = *g.player;
  ASSERT_TRUE(s.pFrame.dragHint());
  auto& hint = *s.pFrame.dragHint();
  // It drags from the first to the last cell of the list's top word.
  const auto& top = s.pRows.back();
  const auto run = g.runOf(s, top);
  EXPECT_TRUE(hint.pDisplayGroup->visible);
  EXPECT_EQ(hint.pDisplayGroup->parent(), s.pFrame.board());
  // The hint is a child of the board, so its end points are in the same local coordinates as the
  // cells' groups and can be compared directly. Returns null when no cell sits at the point.
  auto cellAt = [&](engine::Point local) -> const CrosswordsScene::CellView* {
    for (const auto& cell : s.pCells)
      if (std::hypot(cell.group->x - local.x, cell.group->y - local.y) < 1e-6) return &cell;
    return nullptr;
  };
  const auto* first = cellAt(hint.pFrom);
  const auto* last = cellAt(hint.pTo);
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->item, top.word.front());
  EXPECT_EQ(last->item, top.word.back());
  // A word of three pictures ends two cells from its start, either two columns right in the same
  // row or two rows down in the same column.
  const int span = static_cast<int>(top.word.size()) - 1;
  EXPECT_TRUE((last->cell.row == first->cell.row && last->cell.column == first->cell.column + span) ||
              (last->cell.column == first->cell.column && last->cell.row == first->cell.row + span))
      << "across or down, as the word was placed";
  // Press and release on the same cell make a one-cell trace, which counts as a miss; the hint has
  // to be gone in between and return afterwards.
  p.press(Player::centreOf(*s.pCells[0].group));
  p.advance(600);
  EXPECT_FALSE(hint.pDisplayGroup->visible) << "hidden while the child touches the board";
  p.release(Player::centreOf(*s.pCells[0].group));
  p.advance(700);
  EXPECT_TRUE(hint.pDisplayGroup->visible) << "back after the miss";
  p.drag(run);
  EXPECT_FALSE(s.pFrame.hasHint());
  // Level 2 of door 1 and level 1 of door 2 have none.
  Game other;
  EXPECT_FALSE(other.play(2, 1).pFrame.hasHint());
}

TEST(Crosswords, ALevelThatCannotBeBuiltLeavesNoBoardAndTheBackButtonStillLeaves) {
  testing_support::TempDir pack;
  const std::filesystem::path data = PAWLETTE_SOURCE_DATA_DIR;
  // The pack links to the real data except for the puzzle file, so writing a replacement leaves
  // the source data untouched.
  testing_support::linkTreeWithout(data, pack.path(), {"games/crosswords/resource/puzzles.xml"});
  // One door of one level (lists of one element), which cannot fit its words; no level 2.
  testing_support::writeText(pack / "games/crosswords/resource/puzzles.xml",
                             "<puzzles><puzzle><level numitems=\"2\" numwords=\"2\" verticalallowed=\"0\" rows=\"1\" "
                             "columns=\"3\"><items><item>items/apple.png</item><item>items/pear.png</item>"
                             "</items></level></puzzle></puzzles>");
  struct Row {
    int level;
    const char* why;
  };
  // Level 1 needs two words of two cells, four in all, on a board of one row and three columns.
  // Level 2 is absent from the file, so the two rows reach different reasons for the same log
  // line.
  for (const Row& row : {Row{1, "no room for the words"}, Row{2, "no such level"}}) {
    SCOPED_TRACE(row.level);
    Game g({.resources = pack.path(), .progress = {{1, 1, 1}}});
    auto& s = g.play(1, row.level);
    auto& p = *g.player;
    EXPECT_TRUE(p.logged("[CROSSWORDS] level cannot be built")) << p.describe();
    EXPECT_TRUE(p.logged(row.why));
    EXPECT_TRUE(s.pCells.empty());
    EXPECT_TRUE(p.findAll("cell").empty());
    // The button is a global, so both it and its group are checked before the tap dereferences
    // them.
    ASSERT_TRUE(pawlette::gBackButton && pawlette::gBackButton->pDisplayGroup);
    EXPECT_TRUE(p.tap(*pawlette::gBackButton->pDisplayGroup));
    ASSERT_TRUE(p.waitForScene("scenes.floor")) << p.describe();
  }
}

}  // namespace
