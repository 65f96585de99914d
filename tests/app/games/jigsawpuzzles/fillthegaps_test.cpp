// Fill-the-gaps: pieces dragged into the gaps of a picture, snapping in under 100 units from
// their place and gliding back otherwise; one of a level's games drawn at each start.
#include "games/jigsawpuzzles/fillthegaps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/picturepuzzleplayer.h"

using pawlette::FillTheGapsScene;
using picture_test::distance;
using testing_support::Player;
using testing_support::PlayerOptions;

namespace {

// Drags are given in board points and turned into content points through the board's
// localToContent, so the same numbers hold on every screen shape.
struct Game : games_test::GameRun<FillTheGapsScene> {
  using GameRun::GameRun;
  // The content point of a board point.
  engine::Point onScreen(FillTheGapsScene& s, engine::Point board) { return s.pFrame.board()->localToContent(board); }
  // Picks the piece up at its centre and lets go with its centre at the board point given.
  void dropAt(FillTheGapsScene& s, size_t i, engine::Point board) {
    // The start point is read from the image at the moment of the call, so a piece that has glided
    // back or already lies in its gap is taken from where it stands now.
    const auto& image = *s.pPieces[i].image;
    const engine::Point from = onScreen(s, {image.x, image.y});
    player->drag({from, onScreen(s, board)});
  }
};

// One game of one piece, its target at (left, 420), on the pack's first level-1 pictures.
std::string onePieceGame(int left) {
  // Games built here differ in the target's left alone; the piece waits at (780, 330) in all of
  // them. A test can therefore tell from target.x which game was drawn.
  return R"(<game><base width="540" height="382" left="330" top="480">fillthegaps/1_1_base.jpg</base><pieces>)"
         R"(<piece width="150" height="150" left=")" +
         std::to_string(left) +
         R"(" top="420" originalleft="780" originaltop="330" maskfile="fillthegaps/1_1_mask1.png">)"
         R"(fillthegaps/1_1_piece1.png</piece></pieces></game>)";
}

TEST(FillTheGaps, EveryGameOfEveryLevelIsWonByDraggingEachPieceIntoItsGap) {
  // Each start draws one of a level's games: plays the door until all of them have been won.
  std::set<std::string> won;
  // The loop ends once six different base pictures are in the set. After seed 12 it gives up, and
  // the size check below then fails.
  for (uint32_t seed = 1; seed <= 12 && won.size() < 6; ++seed) {
    Game g({.seed = seed});
    auto playLevel = [&](Player& p, std::string* why) {
      const auto* s = p.sceneAs<FillTheGapsScene>();
      if (!s || !s->pGame) return false;
      // The file name is copied before play, so what is recorded is the game drawn at this start,
      // whatever pGame points to afterwards. It counts as won only if playing it succeeded.
      const std::string base = s->pGame->base.file;
      const bool done = testing_support::picturepuzzles::playFillTheGaps(p, why);
      if (done) won.insert(base);
      return done;
    };
    EXPECT_TRUE(testing_support::playDoor(*g.player, FillTheGapsScene::kName, 3, playLevel));
    EXPECT_FALSE(g.player->logged("[FILL THE GAPS] - No game"));
  }
  EXPECT_EQ(won.size(), 6u) << "every game of the three levels";
}

TEST(FillTheGaps, EachPieceSnapsInUnder100UnitsAndGoesBackAtFullSizeFrom100) {
  // On the widest screen the canvas stands well inside the content area: the drop is still
  // judged in canvas units.
  for (engine::ScreenSize screen : {engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    Game g({.screen = screen, .progress = {{4, 3, 2}}});
    auto& s = g.play(3, 3);
    ASSERT_EQ(s.pPieces.size(), 4u);
    for (size_t i = 0; i < s.pPieces.size(); ++i) {
      SCOPED_TRACE("piece " + std::to_string(i + 1));
      const auto& piece = s.pPieces[i];
      const engine::Point target = piece.target;
      // A miss: back to its waiting place at full size, while the others still wait small.
      g.dropAt(s, i, {target.x + 100, target.y});
      // The drop lies exactly 100 units to the right, and the limit itself is a miss: the distance
      // must be strictly below 100.
      EXPECT_FALSE(piece.solved);
      g.player->advance(450);
      EXPECT_NEAR(piece.image->x, piece.start.x, 1e-6);
      EXPECT_NEAR(piece.image->y, piece.start.y, 1e-6);
      EXPECT_DOUBLE_EQ(piece.image->xScale, 1.0);
      // A piece waits at 0.8 until it is first picked up and stays at 1.0 after a miss. The loop
      // starts at i + 1 because the earlier pieces are already in their gaps.
      for (size_t j = i + 1; j < s.pPieces.size(); ++j) EXPECT_DOUBLE_EQ(s.pPieces[j].image->xScale, 0.8);
      EXPECT_TRUE(g.player->logged("[FILL THE GAPS] - Wrong Position"));
      // In: it glides onto its place in 100 ms and stays.
      g.dropAt(s, i, {target.x, target.y + 99});
      // The release itself sets solved, before the glide has run; the position alone needs the
      // time below.
      EXPECT_TRUE(piece.solved);
      g.player->advance(150);
      EXPECT_NEAR(piece.image->x, target.x, 1e-6);
      EXPECT_NEAR(piece.image->y, target.y, 1e-6);
      EXPECT_EQ(s.pPlaced, static_cast<int>(i) + 1);
      const bool last = i + 1 == s.pPieces.size();
      // The win is pending from the drop of the fourth piece on, and must not be after any of the
      // first three.
      EXPECT_EQ(s.pFrame.winPending(), last);
      if (!last) {
        // A placed piece takes touches and does nothing.
        g.dropAt(s, i, {target.x + 300, target.y});
        // The finger went 300 units to the right, so a piece that still followed it would be off
        // its target here.
        EXPECT_NEAR(piece.image->x, target.x, 1e-6);
      }
    }
    EXPECT_TRUE(g.player->logged("[FILL THE GAPS] - Piece Placed. Not finished yet."));
    EXPECT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1100));
  }
}

TEST(FillTheGaps, APieceIsPickedUpOnlyWhereItsShapeShows) {
  Game g;
  auto& s = g.play(3, 1);
  for (auto& piece : s.pPieces) {
    auto& image = *piece.image;
    // A copy, since image is a reference whose x and y change with the drags below.
    const engine::Point start{image.x, image.y};
    // The corner of its square is outside every shape; its middle is inside.
    const engine::Point corner = image.localToContent({4, 4});
    g.player->drag({corner, {corner.x - 200, corner.y + 100}});
    EXPECT_NEAR(image.x, start.x, 1e-6);
    // An unmoved x alone could not tell a refused touch from a piece that was taken and put back.
    EXPECT_FALSE(piece.drag.held());
    // The point is in the image's own coordinates, counted from its top left: a piece 150 wide has
    // its middle at (75, 75). localToContent also takes in the reduced size at which the piece
    // waits.
    const engine::Point middle = image.localToContent({image.width / 2, image.height / 2});
    // The finger stays down, so the shift can be read before the drop is judged and the piece
    // glides back.
    g.player->drag({middle, {middle.x - 200, middle.y + 100}}, {.release = false});
    EXPECT_NEAR(image.x, start.x - 200, 1e-6);
    g.player->release({middle.x - 200, middle.y + 100});
    // Lets the glide back end, so that the piece is at rest before the next one is tried.
    g.player->advance(450);
  }
}

TEST(FillTheGaps, OfTwoPiecesWaitingOnOneSpotOnlyTheFrontOneIsPickedUp) {
  const std::string piece =
      R"(<piece width="150" height="150" left="%L" top="420" originalleft="780" originaltop="330" maskfile="fillthegaps/1_1_mask1.png">fillthegaps/1_1_piece1.png</piece>)";
  // The replacement works on a copy, so the template keeps its %L for the second call.
  auto at = [&](const char* left) { return std::string(piece).replace(piece.find("%L"), 2, left); };
  picture_test::PackWithPuzzle pack(
      3, R"(<puzzle><levels><level><game><base width="540" height="382" left="330" top="480">fillthegaps/1_1_base.jpg</base><pieces>)" +
             at("215") + at("470") + "</pieces></game></level></levels></puzzle>");
  Game g(pack.options());
  auto& s = g.play(3, 1);
  ASSERT_EQ(s.pPieces.size(), 2u);
  // Both pieces wait at (780, 330), so the touch lands on the two of them at once. The later one
  // in the list lies in front and must be the one that takes it.
  g.dropAt(s, 1, s.pPieces[1].target);
  EXPECT_TRUE(s.pPieces[1].solved);
  EXPECT_FALSE(s.pPieces[0].solved);
  // Had the touch reached piece 0 too, it would have been carried to x 470, which is 255 from its
  // own target at 215: a miss, and a glide back from there. Finding it at 780 shows that it did
  // not move.
  EXPECT_NEAR(s.pPieces[0].image->x, 780, 1e-6);
}

TEST(FillTheGaps, TheHintShowsTheFirstPiecesWayOnLevelOneUntilItsFirstPieceIsIn) {
  Game g({.progress = {{4, 3, 1}}});
  auto& s = g.play(3, 1);
  auto* hint = s.pFrame.dragHint();
  ASSERT_NE(hint, nullptr);
  const auto& first = s.pPieces.front();
  EXPECT_DOUBLE_EQ(hint->pFrom.x, first.start.x);
  EXPECT_DOUBLE_EQ(hint->pFrom.y, first.start.y);
  EXPECT_DOUBLE_EQ(hint->pTo.x, first.target.x);
  EXPECT_DOUBLE_EQ(hint->pTo.y, first.target.y);
  ASSERT_TRUE(hint->pDisplayGroup);
  EXPECT_EQ(hint->pDisplayGroup->parent(), s.pFrame.board());
  // In front of the pieces.
  for (const auto& piece : s.pPieces)
    EXPECT_GT(s.pFrame.board()->indexOf(hint->pDisplayGroup.get()), s.pFrame.board()->indexOf(piece.image.get()));
  // Hidden while a piece is held, back after a miss, gone with the first piece in.
  g.player->advance(400);
  // The second piece is used on purpose, as holding a piece other than the one the hint points
  // from must hide the hint as well.
  const auto& image = *s.pPieces[1].image;
  const engine::Point at = g.onScreen(s, {image.x, image.y});
  g.player->press(at);
  g.player->advance(600);
  EXPECT_DOUBLE_EQ(hint->pDisplayGroup->alpha, 0.0);
  // Released where it was pressed, the piece lies at its waiting place, far from its target, so
  // this counts as a miss.
  g.player->release(at);
  g.player->advance(700);
  EXPECT_GT(hint->pDisplayGroup->alpha, 0.0);
  // The hint shows the way of the first piece in the list, yet it goes when the second one is in:
  // what counts is that a piece has been placed. It is gone at once, with no fade to wait for.
  g.dropAt(s, 1, s.pPieces[1].target);
  EXPECT_EQ(s.pFrame.dragHint(), nullptr);
  // Level 2 has none.
  g.dropAt(s, 0, s.pPieces[0].target);
  ASSERT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1100));
  // The level changes inside the same scene, so s stays valid while its pieces and hint are
  // replaced.
  ASSERT_TRUE(g.player->chooseLevel(2)) << g.player->describe();
  EXPECT_EQ(s.pFrame.dragHint(), nullptr);
}

TEST(FillTheGaps, ALevelDrawsOneOfItsGamesAndAOnePieceGameIsWonByItsPiece) {
  picture_test::PackWithPuzzle pack(
      3, "<puzzle><levels><level>" + onePieceGame(215) + onePieceGame(300) + onePieceGame(400) + "</level></levels></puzzle>");
  Game g(pack.options());
  auto& s = g.play(3, 1);
  std::set<double> drawn;
  for (int start = 0; start < 20; ++start) {
    // Restarting rebuilds the pieces, so they are read again from s after each start. If the three
    // games were drawn evenly, 20 starts would leave one out about once in 1100 runs.
    s.startPuzzle(1);
    ASSERT_EQ(s.pPieces.size(), 1u);
    drawn.insert(s.pPieces.front().target.x);
  }
  EXPECT_EQ(drawn, (std::set<double>{215, 300, 400}));
  // This piece belongs to the game of the last start, the one now on the board.
  g.dropAt(s, 0, s.pPieces.front().target);
  EXPECT_TRUE(s.pFrame.winPending());
  EXPECT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1100));
}

TEST(FillTheGaps, ALevelWithoutAUsableGameBuildsNoBoard) {
  const std::string base = R"(<base width="540" height="382" left="330" top="480">fillthegaps/1_1_base.jpg</base>)";
  // It has no maskfile, unlike the piece in onePieceGame, and that alone makes the last row's game
  // unusable.
  const std::string piece =
      R"(<piece width="150" height="150" left="215" top="420" originalleft="780" originaltop="330">fillthegaps/1_1_piece1.png</piece>)";
  struct Row {
    const char* what;
    std::string level;
  };
  const Row rows[] = {
      {"no game", "<level/>"},
      {"no base", "<level><game><pieces>" + piece + "</pieces></game></level>"},
      {"no pieces", "<level><game>" + base + "</game></level>"},
      {"a piece without its mask", "<level><game>" + base + "<pieces>" + piece + "</pieces></game></level>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    picture_test::PackWithPuzzle pack(3, "<puzzle><levels>" + row.level + "</levels></puzzle>");
    Game g(pack.options());
    auto& s = g.play(3, 1);
    EXPECT_TRUE(g.player->logged("[FILL THE GAPS] - No game for door 3 level 1")) << g.player->describe();
    // The game is turned down before anything is put up: no base, no pieces and an empty board,
    // rather than a half-built one.
    EXPECT_EQ(s.pBase, nullptr);
    EXPECT_TRUE(s.pPieces.empty());
    EXPECT_EQ(s.pFrame.board()->numChildren(), 0);
  }
}

TEST(FillTheGaps, TwoPanelsLeaveAStripBareBetweenThemOnEveryShape) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    Game g({.screen = screen});
    // No level is chosen here, so the panels are checked as the scene itself puts them up.
    g.player->open(FillTheGapsScene::kName, {.doorId = 3});
    g.player->advance(100);
    auto* s = g.player->sceneAs<FillTheGapsScene>();
    ASSERT_NE(s, nullptr);
    const double cx = s->pFrame.centre().x, h = g.player->runtime().content().height;
    const auto left = s->pLeftPanel->contentBounds(), right = s->pRightPanel->contentBounds();
    // The left panel's outer edge is fixed at -116, so its width, cx + 58, grows with the screen.
    // The right one is 455 wide on every shape, and the bare strip from cx - 58 to cx - 43 is 15.
    EXPECT_DOUBLE_EQ(left.xMin, -116);
    EXPECT_DOUBLE_EQ(left.xMax, cx - 58);
    EXPECT_DOUBLE_EQ(right.xMin, cx - 43);
    EXPECT_DOUBLE_EQ(right.xMax, cx + 412);
    EXPECT_DOUBLE_EQ(left.height(), h);
    EXPECT_DOUBLE_EQ(right.height(), h);
    EXPECT_DOUBLE_EQ(s->pLeftPanel->alpha, 0.3);
    EXPECT_EQ(s->pFrame.pPanel, nullptr) << "no panel of the frame's own";
    // Under the character.
    auto& view = s->view();
    // A lower index is drawn earlier, hence underneath.
    EXPECT_LT(view.indexOf(s->pRightPanel.get()), view.indexOf(s->pFrame.pCharacters.at(0).get()));
  }
}

}  // namespace
