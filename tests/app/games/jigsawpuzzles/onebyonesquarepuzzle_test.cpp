// The one-by-one square puzzle: tiles of a square picture given one at a time, each dragged
// to its own frame; the order, the tilt held while dragging, and the picture's flight away.
#include "games/jigsawpuzzles/onebyonesquarepuzzle.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/picturepuzzleplayer.h"

using pawlette::OneByOneSquarePuzzleScene;
using picture_test::distance;
using testing_support::Player;
using testing_support::picturepuzzles::pictureShown;
using testing_support::picturepuzzles::shownCentre;
using Scene = OneByOneSquarePuzzleScene;

namespace {

struct Game : games_test::GameRun<Scene> {
  using GameRun::GameRun;
  // pNext counts the tiles given so far, so the one now waiting is at pNext - 1 in the order, and
  // the order holds numbers from 1. With pOrder {3, 1, 4, 2} and pNext 1 that is tile 3,
  // pTiles[2]. At least one tile must have been given.
  Scene::Tile& waiting(Scene& s) { return s.pTiles[static_cast<size_t>(s.pOrder[s.pNext - 1] - 1)]; }
  engine::Point onScreen(Scene& s, engine::Point board) { return s.pFrame.board()->localToContent(board); }
  // Takes the tile at its middle and lets go with its middle at the board point given.
  void dropAt(Scene& s, Scene::Tile& tile, engine::Point board, bool release = true) {
    // The tile is taken by the middle of the part it shows, not by its image's own position,
    // because the image is the picture cut down by a mask.
    player->drag({shownCentre(*tile.image), onScreen(s, board)}, {.release = release});
  }
};

// A puzzle of one level, so tests can set a board size the pack does not need to have.
std::string level(int rows, int columns) {
  return R"(<puzzle numscenes="4"><levels><level rows=")" + std::to_string(rows) + R"(" columns=")" +
         std::to_string(columns) + R"("/></levels></puzzle>)";
}

TEST(OneByOneSquarePuzzle, EveryLevelIsWonByTakingEachTileToTheFrameOfWhatItShows) {
  for (uint32_t seed : {7u, 8u}) {
    Game g({.seed = seed});
    EXPECT_TRUE(testing_support::playDoor(*g.player, Scene::kName, 6, testing_support::picturepuzzles::playOneByOne));
  }
}

TEST(OneByOneSquarePuzzle, TheBoardAndTheReferenceHaveRowsByRowsSquaresWhateverTheColumns) {
  for (int n : {2, 3, 4}) {
    SCOPED_TRACE(n);
    // The columns are three more than the rows, so a board that used them anywhere would have the
    // wrong number of tiles or the wrong places.
    picture_test::PackWithPuzzle pack(6, level(n, n + 3));
    Game g(pack.options());
    auto& s = g.play(6, 1);
    ASSERT_EQ(s.pTiles.size(), static_cast<size_t>(n * n));
    const double side = 600.0 / n;
    for (const auto& tile : s.pTiles) {
      // The 600-unit square is centred at (69, 0), and a solution is the middle of its cell. With
      // n = 2 the side is 300, so the tile in row 1, column 1 belongs at (-81, -150) and its right
      // neighbour at (219, -150).
      const engine::Point want{(tile.column - 1) * side + 69 - 300 + 300.0 / n, (tile.row - 1) * side - 300 + 300.0 / n};
      EXPECT_NEAR(tile.solution.x, want.x, 1e-9);
      EXPECT_NEAR(tile.solution.y, want.y, 1e-9);
      EXPECT_NEAR(tile.frame->x, want.x, 1e-9);
      EXPECT_DOUBLE_EQ(tile.frame->width, side);
      EXPECT_DOUBLE_EQ(tile.frame->strokeWidth, 3);
      // Each tile shows its own square of the picture.
      const engine::Point part = pictureShown(*tile.image);
      // The part is measured as a fraction of the whole picture: with n = 2 the first column's
      // middle is at 0.25, the second's at 0.75.
      EXPECT_NEAR(part.x, (tile.column - 0.5) / n, 1e-9);
      EXPECT_NEAR(part.y, (tile.row - 0.5) / n, 1e-9);
    }
    // The picture and one square a tile in the reference, which stands at (-445, 170).
    ASSERT_EQ(s.pReference->numChildren(), 1 + n * n);
    const auto box = s.pReference->contentBounds();
    const engine::Point at = g.onScreen(s, {-445, 170});
    EXPECT_NEAR((box.xMin + box.xMax) / 2, at.x, 1e-6);
    EXPECT_NEAR((box.yMin + box.yMax) / 2, at.y, 1e-6);
    EXPECT_NEAR(box.width(), 300, 1e-6);
  }
}

TEST(OneByOneSquarePuzzle, TilesComeShuffledOneAtATimeAndThoseNotGivenTakeNoTouches) {
  Game g({.progress = {{4, 6, 2}}});
  auto& s = g.play(6, 3);
  ASSERT_EQ(s.pOrder.size(), 16u);
  std::vector<int> rowByRow(16);
  std::iota(rowByRow.begin(), rowByRow.end(), 1);
  EXPECT_NE(s.pOrder, rowByRow);
  // Never row by row, even with four tiles, where a shuffle would give it every 24th time.
  {
    Game small;
    auto& two = small.play(6, 1);
    // A plain shuffle of four tiles would get through 150 starts without the forbidden order about
    // once in 600 runs, so this many starts can tell the rule from luck.
    for (int start = 0; start < 150; ++start) {
      two.startPuzzle(1);
      ASSERT_NE(two.pOrder, (std::vector<int>{1, 2, 3, 4}));
    }
  }
  EXPECT_EQ(s.pNext, 1u);
  auto& first = g.waiting(s);
  // The way in takes 500 ms, so the tile has come to rest at its waiting place.
  g.player->advance(520);
  EXPECT_NEAR(first.image->x, -435, 1e-9);
  EXPECT_NEAR(first.image->y, -150, 1e-9);
  EXPECT_NEAR(first.image->rotation, -2, 1e-9);
  for (auto& tile : s.pTiles) {
    if (&tile == &first) continue;
    // Tiles not given yet stand off to the left, tilted by 40 degrees.
    EXPECT_NEAR(tile.image->x, -1016, 1e-9);
    EXPECT_NEAR(tile.image->rotation, -40, 1e-9);
  }
  // A tile not given yet takes no touch, even on a screen wide enough to show it.
  auto& later = s.pTiles[static_cast<size_t>(s.pOrder[1] - 1)];
  // Moved by hand to a place where a finger can reach it; what must refuse the touch is that it
  // has not been given, not that it is out of sight.
  later.image->x = -300;
  g.dropAt(s, later, later.solution);
  EXPECT_FALSE(later.solved);
  EXPECT_NEAR(later.image->x, -300, 1e-9);
  // Put back, so that its own way in starts from the usual place once it is given below.
  later.image->x = -1016;
  // In with the first: the next one comes.
  g.dropAt(s, first, first.solution);
  EXPECT_TRUE(first.solved);
  EXPECT_EQ(s.pNext, 2u);
  // The next tile is given by the drop itself, without waiting for the first to settle.
  EXPECT_TRUE(later.given);
}

TEST(OneByOneSquarePuzzle, ATileGoesInUnder100UnitsFromItsFrameAndBackToWaitOtherwise) {
  struct Row {
    const char* what;
    double dx, dy;
    bool other;  // dropped on another tile's frame
    bool cancel;
    bool in;
  };
  const Row rows[] = {
      {"99 off", 99, 0, false, false, true},  {"100 off", 0, 100, false, false, false},
      {"on another frame", 0, 0, true, false, false}, {"a cancel judged as a release", 20, 20, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game g({.progress = {{4, 6, 1}}});
    auto& s = g.play(6, 2);
    g.player->advance(520);
    auto& tile = g.waiting(s);
    // The second in the order has not been given yet, but its frame is already on the board and
    // can be dropped on.
    const auto& other = s.pTiles[static_cast<size_t>(s.pOrder[1] - 1)];
    const engine::Point at = row.other ? other.solution : engine::Point{tile.solution.x + row.dx, tile.solution.y + row.dy};
    // For the cancel row the finger stays down after the drag, and the cancel that follows ends
    // the touch at the same point. It is about 28 units off, near enough to go in.
    g.dropAt(s, tile, at, !row.cancel);
    if (row.cancel) g.player->cancel(g.onScreen(s, at));
    EXPECT_EQ(tile.solved, row.in);
    EXPECT_TRUE(picture_test::playing(*g.player, row.in ? "gameok" : "gamesnap"));
    EXPECT_EQ(s.pFrame.pCharacters.at(0)->getCurrentAnimation(0), row.in ? "ok" : "wrong");
    g.player->advance(450);
    // A tile that went in lies straight on its frame; a rejected one returns to the waiting place
    // with its slight tilt. Both are back at full size and full opacity.
    const engine::Point rest = row.in ? tile.solution : engine::Point{-435, -150};
    EXPECT_NEAR(tile.image->x, rest.x, 1e-9);
    EXPECT_NEAR(tile.image->y, rest.y, 1e-9);
    EXPECT_NEAR(tile.image->rotation, row.in ? 0 : -2, 1e-9);
    EXPECT_DOUBLE_EQ(tile.image->xScale, 1.0);
    EXPECT_DOUBLE_EQ(tile.image->alpha, 1.0);
    // A miss leaves the count alone, so the same tile is still the one to place.
    EXPECT_EQ(s.pNext, row.in ? 2u : 1u);
  }
}

TEST(OneByOneSquarePuzzle, ATileTakenWhileComingInKeepsItsGlideAndItsTiltWithin10Degrees) {
  Game g;
  auto& s = g.play(6, 1);
  g.player->advance(520);
  auto& first = g.waiting(s);
  g.dropAt(s, first, first.solution);
  auto& tile = g.waiting(s);  // given just now
  g.player->advance(200);     // on screen on its way in, still tilted over 10 degrees
  // Makes sure the tile is still tilted beyond the limit when it is touched; otherwise the checks
  // in the loop would prove nothing.
  ASSERT_LT(tile.image->rotation, -10);
  const engine::Point from = shownCentre(*tile.image);
  g.player->press(from);
  for (int step = 1; step <= 4; ++step) {
    g.player->moveTo({from.x + 30 * step, from.y + 20 * step});
    // Checked after every move, before time passes, since the way in is still turning the tile
    // from -40 towards -2 and the drag has to hold it within the limit.
    EXPECT_GE(tile.image->rotation, -10);
    EXPECT_LE(tile.image->rotation, 10);
    g.player->advance(34);
  }
  // The glide goes on under the finger until 500 ms after the tile was given.
  g.player->advance(300);
  // At least 636 ms have passed since the tile was given, so its way in is over. It ends at the
  // waiting place although the finger has moved 120 units to the right: the glide wins over the
  // drag.
  EXPECT_NEAR(tile.image->x, -435, 1e-9);
  // The larger size and the lower opacity show that the tile is still held, even though it did not
  // follow the finger.
  EXPECT_DOUBLE_EQ(tile.image->xScale, 1.1);
  EXPECT_DOUBLE_EQ(tile.image->alpha, 0.7);
  g.player->release(shownCentre(*tile.image));
}

TEST(OneByOneSquarePuzzle, TheLastTileInFadesTheFramesAndTheWholePictureFliesAway) {
  picture_test::PackWithPuzzle pack(6, level(2, 2));
  Game g(pack.options());
  auto& s = g.play(6, 1);
  for (int k = 0; k < 4; ++k) {
    // Each tile has to finish its way in before it is taken, or the glide would pull it from the
    // finger.
    g.player->advance(520);
    auto& tile = g.waiting(s);
    g.dropAt(s, tile, tile.solution);
    ASSERT_TRUE(tile.solved);
  }
  EXPECT_TRUE(s.pFrame.winPending());
  // The first tile given is the one that turns into the whole picture: its mask comes off and the
  // other tiles are hidden, so nothing shows twice during the flight.
  auto& first = s.pTiles[static_cast<size_t>(s.pOrder.front() - 1)];
  EXPECT_EQ(first.image->mask, nullptr) << "the whole picture";
  for (const auto& tile : s.pTiles) EXPECT_EQ(tile.image->visible, &tile == &first);
  g.player->advance(250);
  for (const auto& tile : s.pTiles) EXPECT_DOUBLE_EQ(tile.frame->alpha, 0.0);
  // Lifted a little, then away off the right edge.
  EXPECT_NEAR(first.image->xScale, 1.15, 1e-9);
  EXPECT_NEAR(first.image->rotation, -3, 1e-9);
  EXPECT_NEAR(first.image->x, first.solution.x - 20, 1e-9);
  EXPECT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1000));
  // The flight goes on behind the popup, so its end is checked after the popup has opened.
  g.player->advance(400);
  EXPECT_NEAR(first.image->x, 2000, 1e-9);
}

TEST(OneByOneSquarePuzzle, OneTileIsTheWholePictureAndWinsWhenIn) {
  picture_test::PackWithPuzzle pack(6, level(1, 1));
  Game g(pack.options());
  auto& s = g.play(6, 1);
  // With one tile the only order is row by row, so the rule that the order must differ cannot be
  // applied, and the start has to finish all the same.
  ASSERT_EQ(s.pTiles.size(), 1u);
  g.player->advance(520);
  auto& tile = s.pTiles.front();
  // The side is 600, so the formula gives 0 + 69 - 300 + 300 = 69, the middle of the board's
  // square.
  EXPECT_NEAR(tile.solution.x, 69, 1e-9);
  g.dropAt(s, tile, tile.solution);
  EXPECT_TRUE(tile.solved);
  EXPECT_TRUE(s.pFrame.winPending());
}

TEST(OneByOneSquarePuzzle, TheHintShowsTheFirstTilesWayHidesWhileHeldReturnsAfterAMissAndGoesWhenOneIsIn) {
  Game g({.progress = {{4, 6, 1}}});
  auto& s = g.play(6, 1);
  auto* hint = s.pFrame.dragHint();
  ASSERT_NE(hint, nullptr);
  auto& tile = g.waiting(s);
  EXPECT_DOUBLE_EQ(hint->pFrom.x, -435);
  EXPECT_DOUBLE_EQ(hint->pTo.x, tile.solution.x);
  EXPECT_DOUBLE_EQ(hint->pTo.y, tile.solution.y);
  EXPECT_EQ(hint->pDisplayGroup->parent(), s.pFrame.board());
  g.player->advance(520);
  const engine::Point away{tile.solution.x + 300, tile.solution.y};
  // The tile stays in the finger 300 units from its frame, so the hint can be seen hidden during
  // the hold and the release then counts as a miss.
  g.dropAt(s, tile, away, false);
  g.player->advance(600);
  EXPECT_DOUBLE_EQ(hint->pDisplayGroup->alpha, 0.0);
  g.player->release(g.onScreen(s, away));
  const auto* board = s.pFrame.board();
  // The last child is drawn on top, so the returning hint has to lie over the tile that was just
  // dragged.
  EXPECT_EQ(board->child(board->numChildren() - 1).get(), hint->pDisplayGroup.get()) << "in front";
  g.player->advance(700);
  EXPECT_GT(hint->pDisplayGroup->alpha, 0.0);
  g.dropAt(s, tile, tile.solution);
  // The hint is removed by the drop itself, not merely faded out, so the pointer is null without
  // any wait.
  EXPECT_EQ(s.pFrame.dragHint(), nullptr);
  Game later({.progress = {{4, 6, 1}}});
  EXPECT_EQ(later.play(6, 2).pFrame.dragHint(), nullptr) << "level 2 has none";
}

TEST(OneByOneSquarePuzzle, ALevelWithoutRowsBuildsNothing) {
  // One row leaves the attribute out and the other sets it to zero; both have to end the same way.
  // Pictures and columns are given, so the rows alone stop the build.
  for (const char* attr : {R"( columns="3")", R"( rows="0" columns="3")"}) {
    SCOPED_TRACE(attr);
    picture_test::PackWithPuzzle pack(6, std::string(R"(<puzzle numscenes="4"><levels><level)") + attr + "/></levels></puzzle>");
    Game g(pack.options());
    auto& s = g.play(6, 1);
    EXPECT_TRUE(g.player->logged("[ONE BY ONE] - No pictures (numscenes) or rows for door 6 level 1"));
    EXPECT_TRUE(s.pTiles.empty());
    EXPECT_EQ(s.pFrame.board()->numChildren(), 0);
  }
}

}  // namespace
