// The rotation puzzle: square tiles of a picture turned a quarter turn clockwise at each tap
// until all stand upright; the grid, the pictures, the hint and the once-only win.
#include "games/jigsawpuzzles/rotationpuzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/picturepuzzleplayer.h"

using pawlette::RotationPuzzleScene;
using testing_support::Player;
using testing_support::picturepuzzles::shownCentre;

namespace {

// Runs the rotation scene in a simulated player and reads its tiles, frame and log directly. A
// test starts a level with play, often forces the tiles' turns with setTurns, then taps and moves
// time on before looking again. Each tile has two turns, pRealRotation and the rotation of its
// image, which agree once a turn has ended, so the tests set both together. Turns keep growing and
// are not wrapped at 360, so a tile is upright at any multiple of 360.
struct Game : games_test::GameRun<RotationPuzzleScene> {
  using GameRun::GameRun;
  void tap(RotationPuzzleScene::Tile& tile) { player->tap(shownCentre(*tile.image)); }
  // Every tile upright but the given one, which stands at the turn given.
  static void setTurns(RotationPuzzleScene& s, size_t odd, double turn) {
    for (size_t i = 0; i < s.pTiles.size(); ++i) {
      s.pTiles[i].pRealRotation = s.pTiles[i].image->rotation = i == odd ? turn : 360;
    }
  }
};

TEST(RotationPuzzle, EveryLevelIsWonByTappingEachTileUpright) {
  Game g;
  EXPECT_TRUE(testing_support::playDoor(*g.player, RotationPuzzleScene::kName, 2,
                                        testing_support::picturepuzzles::playRotation));
}

TEST(RotationPuzzle, TheGridHasColumnsOverTwoRowsAndStands500High) {
  struct Row {
    int columns, rows;
    double width;
  };
  // The rows are half the columns, rounded up, and the tiles are square, so the width is columns x
  // 500 / rows. Three columns give 2 rows, tiles of 250 and a width of 750; five give 3 rows and
  // about 833.3.
  for (const Row& row : {Row{2, 1, 1000}, Row{3, 2, 750}, Row{4, 2, 1000}, Row{5, 3, 5 * 500 / 3.0}}) {
    SCOPED_TRACE(row.columns);
    picture_test::PackWithPuzzle pack(
        2, R"(<puzzle numscenes="4"><levels><level columns=")" + std::to_string(row.columns) + R"("/></levels></puzzle>)");
    Game g(pack.options());
    auto& s = g.play(2, 1);
    EXPECT_EQ(s.pRows, row.rows);
    ASSERT_EQ(s.pTiles.size(), static_cast<size_t>(row.rows * row.columns));
    // The frame around the tiles, 2 wider than the picture all round before the grid's scale.
    const auto frame = s.pGrid->child(0)->contentBounds();
    // Tiles are 200 units before scaling. Two rows are 400 high and need a scale of 1.25 to reach
    // 500; three rows need about 0.833.
    const double scale = 500.0 / (200 * row.rows);
    // The border of 2 on both sides adds 4 units, which are scaled with the grid: at 1.25 the 750
    // wide picture has a frame of 755.
    EXPECT_NEAR(frame.width(), row.width + 4 * scale, 1e-6);
    EXPECT_NEAR(frame.height(), 500 + 4 * scale, 1e-6);
    const engine::Point c = s.pFrame.centre();
    // The grid stands 130 to the left of the frame's centre but level with it.
    EXPECT_NEAR((frame.xMin + frame.xMax) / 2, c.x - 130, 1e-6);
    EXPECT_NEAR((frame.yMin + frame.yMax) / 2, c.y, 1e-6);
    // No tile starts upright; each shows its own square, in its place.
    for (const auto& tile : s.pTiles) {
      // The remainder drops full turns, and quarter turns are whole numbers, so they can be
      // compared exactly.
      const double turn = std::fmod(tile.pRealRotation, 360);
      EXPECT_TRUE(turn == 90 || turn == 180 || turn == 270) << turn;
      const engine::Point at = shownCentre(*tile.image);
      // Columns and rows count from 1, so half is taken off to reach a tile's middle. In column 1
      // at scale 1.25 that is 2.5 for the border plus 0.5 x 200 x 1.25 = 125.
      EXPECT_NEAR(at.x, frame.xMin + 2 * scale + (tile.column - 0.5) * 200 * scale, 1e-6);
      EXPECT_NEAR(at.y, frame.yMin + 2 * scale + (tile.row - 0.5) * 200 * scale, 1e-6);
    }
  }
}

TEST(RotationPuzzle, EachTapTurnsOnlyTheTileTappedAQuarterTurnClockwise) {
  struct Row {
    const char* what;
    double start;
    int taps;
    bool upright;
  };
  const Row rows[] = {
      {"270 after one tap", 270, 1, true},   {"180 after two", 180, 2, true}, {"90 after three", 90, 3, true},
      {"90 after two is not", 90, 2, false}, {"270 four taps past upright", 270, 5, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game g({.progress = {{4, 2, 1}}});
    auto& s = g.play(2, 2);
    ASSERT_EQ(s.pTiles.size(), 6u);
    Game::setTurns(s, 4, row.start);
    // Another tile, turned a quarter short, keeps the level open until the last row.
    s.pTiles[1].pRealRotation = s.pTiles[1].image->rotation = 270;
    for (int t = 0; t < row.taps; ++t) {
      // Each tap is followed by 250 ms so that its turn has ended before the next one begins; the
      // test below covers taps that overlap.
      g.tap(s.pTiles[4]);
      g.player->advance(250);
    }
    // The total is kept unwrapped: 270 and five taps make 720, two full turns, which counts as
    // upright just as 360 does.
    EXPECT_DOUBLE_EQ(s.pTiles[4].pRealRotation, row.start + 90 * row.taps);
    EXPECT_DOUBLE_EQ(s.pTiles[4].image->rotation, row.start + 90 * row.taps);
    EXPECT_EQ(std::fmod(s.pTiles[4].pRealRotation, 360) == 0, row.upright);
    // Tiles 1 and 4 are missing from this list because the test itself put them out of place.
    for (size_t i : {0u, 2u, 3u, 5u}) EXPECT_DOUBLE_EQ(s.pTiles[i].pRealRotation, 360) << i;
    EXPECT_TRUE(picture_test::playing(*g.player, "flipcard"));
    EXPECT_FALSE(s.pFinished);
  }
}

TEST(RotationPuzzle, ASecondQuickTapTurnsOnFromWhereTheFirstHadGot) {
  Game g;
  auto& s = g.play(2, 1);
  Game::setTurns(s, 0, 90);
  s.pTiles[1].pRealRotation = s.pTiles[1].image->rotation = 90;
  auto& tile = s.pTiles[0];
  g.tap(tile);
  // The first tap turns the tile from 90 towards 180, and 100 ms leave it clearly between the two.
  // The bounds are loose, so the test does not depend on the exact easing.
  g.player->advance(100);
  const double halfway = tile.image->rotation;
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 170);
  g.tap(tile);
  g.player->advance(34);
  EXPECT_GT(tile.image->rotation, halfway) << "no jump back to the first turn's start or end";
  EXPECT_LT(tile.image->rotation, 180);
  // The second turn has now had 34 + 200 = 234 ms. It ends at 90 + 2 x 90 = 270, so no part of the
  // interrupted first turn is lost.
  g.player->advance(200);
  EXPECT_DOUBLE_EQ(tile.image->rotation, 270);
}

TEST(RotationPuzzle, TheTapThatStandsTheLastTileUprightEndsThePlayAndItsTurnEndsWithStars) {
  Game g({.progress = {{4, 2, 2}}});
  auto& s = g.play(2, 3);
  ASSERT_EQ(s.pTiles.size(), 8u);
  Game::setTurns(s, 6, 270);
  g.tap(s.pTiles[6]);
  // The win is decided at the tap, not when the turn ends, so the tiles stop taking touches while
  // the last one is still moving.
  EXPECT_TRUE(s.pFinished);
  // A tap on another tile during the last turn does nothing.
  g.player->advance(100);
  g.tap(s.pTiles[2]);
  EXPECT_DOUBLE_EQ(s.pTiles[2].pRealRotation, 360);
  EXPECT_FALSE(s.pFinalPlayed);
  // Together with the 100 ms before, this lets the last turn run out, and only then do the sound,
  // the characters and the stars start.
  g.player->advance(134);
  EXPECT_TRUE(s.pFinalPlayed);
  EXPECT_TRUE(picture_test::playing(*g.player, "gameok"));
  EXPECT_EQ(s.pFrame.pCharacters.at(0)->getCurrentAnimation(0), "ok");
  // A burst at every tile's own middle.
  auto emitters = g.player->findAll([](const engine::DisplayObject& o) { return dynamic_cast<const engine::Emitter*>(&o); },
                                    &s.view());
  // The count is asserted first because burst i is compared with tile i below, which also means
  // the bursts are made in tile order.
  ASSERT_EQ(emitters.size(), s.pTiles.size());
  for (size_t i = 0; i < s.pTiles.size(); ++i) {
    const engine::Point star = emitters[i]->localToContent({0, 0}), middle = shownCentre(*s.pTiles[i].image);
    EXPECT_NEAR(star.x, middle.x, 1e-6);
    EXPECT_NEAR(star.y, middle.y, 1e-6);
  }
  EXPECT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1100));
}

TEST(RotationPuzzle, LevelOnePlaysTheSharedPicturesAndShowsTheTapHintTheOthersTheirOwn) {
  auto texture = [](const std::string& file) {
    return engine::Texture::load(*engine::rt().files().pathFor(file));
  };
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    // The same progress serves all three levels, so the level number is the only thing that
    // changes between the rounds.
    Game g({.progress = {{4, 2, 2}}});
    auto& s = g.play(2, level);
    EXPECT_GE(s.pScene, 1);
    EXPECT_LE(s.pScene, 4);
    const std::string file = level == 1 ? pawlette::jigsaw::scenePicture(s.pScene)
                                        : RotationPuzzleScene::kPictureStem + std::to_string(s.pScene) + ".jpg";
    EXPECT_EQ(s.pTiles.front().image->texture(), texture(file));
    auto* hint = s.pFrame.tapHint();
    EXPECT_EQ(hint != nullptr, level == 1);
    if (!hint) continue;
    // The hint is a child of the grid, as the tile images are placed in, so its x and y can be
    // compared with the first tile's without any conversion.
    EXPECT_EQ(hint->pDisplayGroup->parent(), s.pGrid.get());
    EXPECT_DOUBLE_EQ(hint->pDisplayGroup->x, s.pTiles.front().image->x);
    EXPECT_DOUBLE_EQ(hint->pDisplayGroup->y, s.pTiles.front().image->y);
    // The hint stands on the first tile, but the last one is tapped: any tile's tap takes it away.
    g.tap(s.pTiles.back());
    EXPECT_EQ(s.pFrame.tapHint(), nullptr) << "gone at the first tap";
  }
}

TEST(RotationPuzzle, ALevelWithoutColumnsBuildsNothing) {
  // A missing, a zero and a wordy column count are treated alike. The picture count is valid in
  // each, so the logged line can only come from the columns.
  for (const char* attr : {"", R"( columns="0")", R"( columns="two")"}) {
    SCOPED_TRACE(attr);
    picture_test::PackWithPuzzle pack(2, std::string(R"(<puzzle numscenes="4"><levels><level)") + attr + "/></levels></puzzle>");
    Game g(pack.options());
    auto& s = g.play(2, 1);
    EXPECT_TRUE(g.player->logged("[ROTATION PUZZLE] - No pictures (numscenes) or columns for door 2 level 1"));
    EXPECT_TRUE(s.pTiles.empty());
    EXPECT_EQ(s.pFrame.board()->numChildren(), 0);
  }
}

}  // namespace
