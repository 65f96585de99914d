// The bubble puzzle: round pieces of a picture dragged onto the bubbles over their cells,
// taken when their middle lands under 100 units from the bubble's; the win once.
#include "games/jigsawpuzzles/bubblepuzzle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/picturepuzzleplayer.h"

using pawlette::BubblePuzzleScene;
using picture_test::distance;
using testing_support::Player;
using testing_support::picturepuzzles::pictureShown;
using testing_support::picturepuzzles::shownCentre;

namespace {

struct Game : games_test::GameRun<BubblePuzzleScene> {
  using GameRun::GameRun;
  // Takes the piece at `grip` from its middle and lets go with its middle at `at`.
  void dropAt(BubblePuzzleScene::Piece& piece, engine::Point at, engine::Point grip = {}, bool release = true) {
    const engine::Point from = shownCentre(*piece.image);
    const engine::Point finger{from.x + grip.x, from.y + grip.y};
    player->drag({finger, {at.x + grip.x, at.y + grip.y}}, {.release = release});
  }
};

TEST(BubblePuzzle, EveryLevelIsWonByDroppingEachPieceOnItsBubble) {
  for (uint32_t seed : {7u, 8u}) {
    Game g({.seed = seed});
    EXPECT_TRUE(testing_support::playDoor(*g.player, BubblePuzzleScene::kName, 5,
                                          testing_support::picturepuzzles::playBubbles));
  }
}

TEST(BubblePuzzle, EachPieceShowsTheCellUnderItsBubbleAndWaitsInTheLevelsColumn) {
  struct Row {
    int level, rows, columns, pieces;
    double x0, y0, dx, dy, rest;
  };
  for (const Row& row : {Row{1, 2, 3, 3, 530, -240, -150, 140, 0.9}, Row{2, 3, 4, 6, 530, -290, -150, 90, 0.95},
                         Row{3, 4, 5, 10, 490, -310, -120, 65, 0.9}}) {
    SCOPED_TRACE(row.level);
    Game g({.progress = {{4, 5, 2}}});
    auto& s = g.play(5, row.level);
    ASSERT_EQ(s.pPieces.size(), static_cast<size_t>(row.pieces));
    const double d = 611.1 / row.rows * 0.95;
    EXPECT_NEAR(s.pDiameter, d, 1e-9);
    const engine::Point c = s.pFrame.centre();
    const auto picture = s.pPicture->contentBounds();
    EXPECT_NEAR(picture.xMin, c.x - 190 - 432, 1e-6);
    std::set<std::pair<long, long>> cells;
    for (const auto& piece : s.pPieces) {
      const int i = piece.pId;
      EXPECT_NEAR(piece.image->x, c.x + row.x0 + row.dx * (i % 2), 1e-9) << i;
      EXPECT_NEAR(piece.image->y, c.y + row.y0 + row.dy * (i - 1), 1e-9) << i;
      EXPECT_DOUBLE_EQ(piece.image->xScale, row.rest);
      // Its bubble sits on a cell's middle, d wide, and the piece shows that cell.
      const auto bubble = piece.bubble->contentBounds();
      EXPECT_NEAR(bubble.width(), d, 1e-6);
      const double cw = 864.0 / row.columns, ch = 611.1 / row.rows;
      const double column = ((bubble.xMin + bubble.xMax) / 2 - picture.xMin) / cw + 0.5;
      const double r = ((bubble.yMin + bubble.yMax) / 2 - picture.yMin) / ch + 0.5;
      EXPECT_NEAR(column, std::round(column), 1e-6);
      EXPECT_NEAR(r, std::round(r), 1e-6);
      cells.insert({std::lround(r), std::lround(column)});
      const engine::Point part = pictureShown(*piece.image);
      EXPECT_NEAR(part.x, (std::round(column) - 0.5) / row.columns, 1e-9);
      EXPECT_NEAR(part.y, (std::round(r) - 0.5) / row.rows, 1e-9);
    }
    EXPECT_EQ(cells.size(), s.pPieces.size()) << "one bubble a cell";
  }
}

TEST(BubblePuzzle, APieceIsTakenUnder100UnitsFromItsBubbleAndGoesHomeFrom100) {
  Game g({.progress = {{4, 5, 2}}});
  auto& s = g.play(5, 3);
  auto& a = s.pPieces[0];
  auto& b = s.pPieces[1];
  // 100 away: a miss, back home at the rest scale in 300 ms, with the snap and a frown.
  g.dropAt(a, {a.solution.x + 100, a.solution.y});
  EXPECT_FALSE(a.pPlaced);
  EXPECT_TRUE(picture_test::playing(*g.player, "gamesnap"));
  EXPECT_EQ(s.pFrame.pCharacters.at(0)->getCurrentAnimation(0), "wrong");
  g.player->advance(350);
  EXPECT_NEAR(a.image->x, a.original.x, 1e-9);
  EXPECT_NEAR(a.image->y, a.original.y, 1e-9);
  EXPECT_DOUBLE_EQ(a.image->xScale, 0.9);
  // On another piece's bubble: a miss too.
  g.dropAt(a, b.solution);
  EXPECT_FALSE(a.pPlaced);
  g.player->advance(350);
  // Measured from the piece's middle, not the finger: held 60 right of its middle, let go
  // with the finger 150 from the bubble and the middle 90 from it.
  g.dropAt(a, {a.solution.x + 90, a.solution.y}, {60, 0});
  EXPECT_TRUE(a.pPlaced);
  EXPECT_FALSE(Player::shown(*a.image));
  EXPECT_TRUE(picture_test::playing(*g.player, "gameok"));
  EXPECT_EQ(s.pFrame.pCharacters.at(0)->getCurrentAnimation(0), "ok");
  g.player->advance(100);
  EXPECT_GT(a.bubble->alpha, 0.0);
  g.player->advance(134);
  EXPECT_DOUBLE_EQ(a.bubble->alpha, 0.0);
  // 99 away: taken.
  g.dropAt(b, {b.solution.x, b.solution.y + 99});
  EXPECT_TRUE(b.pPlaced);
}

TEST(BubblePuzzle, TheLastTwoBubblesPoppingTogetherWinOnce1200MsAfterTheFirstToComplete) {
  picture_test::PackWithPuzzle pack(5, R"(<puzzle numscenes="6"><levels><level rows="2" columns="3" numpieces="2"/></levels></puzzle>)");
  Game g(pack.options());
  auto& s = g.play(5, 1);
  ASSERT_EQ(s.pPieces.size(), 2u);
  auto& a = s.pPieces[0];
  auto& b = s.pPieces[1];
  // b goes in while a's bubble is still popping: both pops end after b is placed.
  g.dropAt(a, a.solution);
  g.dropAt(b, b.solution);
  g.player->advance(100);  // a's pop has ended: complete
  EXPECT_TRUE(s.pWon);
  EXPECT_TRUE(s.pFrame.winPending());
  const double won = g.player->runtime().nowMs();
  g.player->advance(150);  // b's pop ends: no second win
  ASSERT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1500));
  EXPECT_LE(g.player->runtime().nowMs() - won, 1000 + 40);
}

TEST(BubblePuzzle, ACancelledTouchIsNoDropAndLeavesThePieceWhereItWasTakenAtFullSize) {
  Game g;
  auto& s = g.play(5, 1);
  auto& piece = s.pPieces[1];
  // Cancelled with its middle right on its bubble: not taken.
  const engine::Point from = shownCentre(*piece.image), to = piece.solution;
  g.player->drag({from, to}, {.release = false});
  g.player->cancel(to);
  g.player->advance(400);
  EXPECT_FALSE(piece.pPlaced);
  EXPECT_TRUE(Player::shown(*piece.image));
  EXPECT_NEAR(piece.image->x, piece.solution.x, 1e-6);
  EXPECT_DOUBLE_EQ(piece.image->xScale, 1.0);
  EXPECT_FALSE(piece.drag.held());
  // Touched again, it is dragged on from there.
  g.dropAt(piece, {piece.solution.x + 20, piece.solution.y});
  EXPECT_TRUE(piece.pPlaced);
}

TEST(BubblePuzzle, APieceCaughtOnItsWayHomeStaysInTheHand) {
  Game g;
  auto& s = g.play(5, 1);
  auto& piece = s.pPieces[0];
  const engine::Point from = shownCentre(*piece.image);
  g.dropAt(piece, {from.x - 300, from.y + 100});
  g.player->advance(100);  // a third of the way home
  const engine::Point caught = shownCentre(*piece.image);
  g.player->press(caught);
  g.player->advance(400);
  EXPECT_LT(distance(shownCentre(*piece.image), caught), 1) << "the glide home pulled it from the finger";
  const engine::Point to{piece.solution.x, piece.solution.y};
  g.player->moveTo({caught.x + to.x - piece.image->x, caught.y + to.y - piece.image->y});
  g.player->release({caught.x + to.x - piece.image->x, caught.y + to.y - piece.image->y});
  EXPECT_TRUE(piece.pPlaced);
}

// The dragging all the picture puzzles share: a second finger laid on a held piece takes it
// over; the first finger's moves and lift then leave it alone.
TEST(BubblePuzzle, ASecondFingerOnAHeldPieceTakesItOver) {
  Game g;
  auto& s = g.play(5, 1);
  auto& p = *g.player;
  auto& piece = s.pPieces[0];
  const engine::Point from = shownCentre(*piece.image);
  p.drag({from, {from.x - 200, from.y}}, {.release = false});
  const engine::Point held = shownCentre(*piece.image);
  p.press({held.x + 10, held.y}, 1);
  p.advance(50);
  p.moveTo({held.x - 150, held.y + 100}, 0);
  p.advance(50);
  EXPECT_LT(distance(shownCentre(*piece.image), held), 1e-6) << "it followed the first finger";
  p.release({held.x - 150, held.y + 100}, 0);
  EXPECT_TRUE(piece.drag.held());
  const engine::Point to{piece.solution.x + 10 + held.x - piece.image->x, piece.solution.y + held.y - piece.image->y};
  p.moveTo(to, 1);
  p.advance(50);
  p.release(to, 1);
  EXPECT_TRUE(piece.pPlaced);
}

TEST(BubblePuzzle, TheHintShowsPieceOnesWayHidesWhileHeldReturnsAfterAMissAndGoesWithTheFirstPop) {
  Game g({.progress = {{4, 5, 1}}});
  auto& s = g.play(5, 1);
  auto* hint = s.pFrame.dragHint();
  ASSERT_NE(hint, nullptr);
  auto& first = s.pPieces.front();
  EXPECT_DOUBLE_EQ(hint->pFrom.x, first.original.x);
  EXPECT_DOUBLE_EQ(hint->pTo.y, first.solution.y);
  EXPECT_EQ(hint->pDisplayGroup->parent(), &s.view());
  g.player->advance(400);
  auto& other = s.pPieces[1];
  const engine::Point away{other.solution.x + 200, other.solution.y};
  g.dropAt(other, away, {}, false);
  g.player->advance(600);
  EXPECT_DOUBLE_EQ(hint->pDisplayGroup->alpha, 0.0);
  g.player->release(away);
  g.player->advance(700);
  EXPECT_GT(hint->pDisplayGroup->alpha, 0.0);
  g.dropAt(other, other.solution);
  EXPECT_EQ(s.pFrame.dragHint(), nullptr);
  Game later({.progress = {{4, 5, 1}}});
  EXPECT_EQ(later.play(5, 2).pFrame.dragHint(), nullptr) << "level 2 has none";
}

TEST(BubblePuzzle, MoreBubblesThanCellsAreCutToOneACellAndUnusableLevelsBuildNothing) {
  {
    picture_test::PackWithPuzzle pack(5, R"(<puzzle numscenes="6"><levels><level rows="2" columns="3" numpieces="9"/></levels></puzzle>)");
    Game g(pack.options());
    auto& s = g.play(5, 1);
    EXPECT_EQ(s.pPieces.size(), 6u);
    EXPECT_TRUE(g.player->logged("[BUBBLE PUZZLE] - 9 bubbles do not fit 6 cells for door 5 level 1: one a cell"));
  }
  for (const char* attrs : {R"(columns="3" numpieces="3")", R"(rows="2" columns="3")", R"(rows="2" columns="3" numpieces="0")"}) {
    SCOPED_TRACE(attrs);
    picture_test::PackWithPuzzle pack(5, std::string(R"(<puzzle numscenes="6"><levels><level )") + attrs + "/></levels></puzzle>");
    Game g(pack.options());
    auto& s = g.play(5, 1);
    EXPECT_TRUE(g.player->logged("[BUBBLE PUZZLE] - No pictures (numscenes), grid (rows, columns) or bubbles (numpieces)"));
    EXPECT_TRUE(s.pPieces.empty());
    EXPECT_EQ(s.pFrame.board()->numChildren(), 0);
  }
}

}  // namespace
