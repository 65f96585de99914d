/*
 * Plays the maze in which the ball rolls by tilting the device, including the on-screen disc that
 * stands in for the sensor on a desktop. Tilt readings and disc drags both end up as the physics
 * world's gravity, which the tests read back directly. They also add up towards the amount of
 * tilting that removes the hint. One test wins the listed doors and levels along a route computed
 * from the walls.
 */
#include "games/mazes/gravitymaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/app/games/mazes/mazeplay.h"
#include "tests/support/player.h"

using testing_support::Player;

namespace {

constexpr const char* kScene = "games.mazes.gravitymaze";

TEST(TiltMaze, EveryLevelOfEveryDoorIsWonByTiltingTheBallThroughIt) {
  for (int door : {2, 6, 8, 9, 10})
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("door " + std::to_string(door) + " level " + std::to_string(level));
      Player p({.progress = {{3, door, level - 1}}});
      p.open(kScene, {.doorId = door});
      ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
      const auto layout = *pawlette::tiltMazeLayout(door, level);
      const auto* row = pawlette::tiltDoor(door);
      const engine::Point c = mazes_test::contentCentre(p);
      // Each door's row carries its maze's offset from the content's centre, so the route is
      // shifted by it to match the walls on screen.
      const auto way = mazes_test::wayThrough(layout, {c.x + row->centre.x, c.y + row->centre.y});
      std::string why;
      ASSERT_TRUE(testing_support::mazes::tiltAlong(p, way, &why)) << why << "; " << p.describe();
      EXPECT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
    }
}

}  // namespace

namespace {

using pawlette::GravityMaze;

struct TiltPlay {
  Player p;
  GravityMaze* game = nullptr;
  // The best of `level - 1` opens exactly as far as the level chosen here.
  explicit TiltPlay(int door = 6, int level = 1) : p({.progress = {{3, door, level - 1}}}) {
    p.open(kScene, {.doorId = door});
    EXPECT_TRUE(p.chooseLevel(level)) << p.describe();
    game = p.sceneAs<GravityMaze>();
  }
  // Read from the world itself, so it shows what the ball feels and not just what the sensor
  // reported.
  engine::Point gravity() const { return game->pWorld->gravity(); }
};

TEST(TiltMaze, TheSimulatorDiscTiltsTheDeviceTheWayItIsPushed) {
  TiltPlay t;
  ASSERT_TRUE(t.game && t.game->pDisc) << "the desktop counts as the simulator";
  EXPECT_EQ(t.gravity().x, 0);
  EXPECT_EQ(t.gravity().y, 20) << "before any reading, straight down";
  const engine::Point home{t.game->pDisc->x, t.game->pDisc->y};
  // Grabbed off its centre: the disc keeps the offset, and stops 150 out.
  t.p.drag({{home.x + 10, home.y}, {home.x + 85, home.y + 20}, {home.x + 400, home.y - 30}}, {.release = false});
  // The finger ends 400 out; less the 10 of the grab that would be 390, so the limit of 150
  // applies. The vertical offset of -30 is within it and stays.
  EXPECT_DOUBLE_EQ(t.game->pDisc->x, home.x + 150);
  EXPECT_DOUBLE_EQ(t.game->pDisc->y, home.y - 30);
  EXPECT_DOUBLE_EQ(t.gravity().x, 20) << "pushed right: full gravity to the right";
  // Gravity is the disc's offset over 150, times 20: -30 / 150 x 20 = -4, an upward pull.
  EXPECT_NEAR(t.gravity().y, -4, 1e-5);
  t.p.release({home.x + 400, home.y - 30});
  // Time passes so that a disc springing back home after the release would show.
  t.p.advance(500);
  EXPECT_DOUBLE_EQ(t.game->pDisc->x, home.x + 150) << "left where it was let go";
  EXPECT_DOUBLE_EQ(t.gravity().x, 20);
}

}  // namespace

namespace {

TEST(TiltMaze, TheHintGoesAfterEnoughTiltingAndStaysGone) {
  // The tilt counts from the scene's start, the popup's time included.
  Player p({.progress = {{3, 6, 3}}});
  p.open(kScene, {.doorId = 6});
  ASSERT_TRUE(p.waitForOverlay("games.levelpopup"));
  // The first reading moves 1 from rest and the next 18 swing by 2 each, from one side to the
  // other.
  for (int i = 0; i < 19; ++i) p.tilt(i % 2 ? 1 : -1, 0);  // 1 + 18 x 2 = 37
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  auto* game = p.sceneAs<GravityMaze>();
  ASSERT_TRUE(game && game->pHint && game->pHint->pDisplayGroup);
  EXPECT_TRUE(game->pHint->pDisplayGroup->visible) << "started with the level";
  EXPECT_FALSE(game->pHintHidden);
  // Each disc move counts 0.2 more.
  auto disc = game->pDisc;
  p.press({disc->x, disc->y});
  for (int i = 0; i < 15; ++i) p.moveTo({disc->x + (i % 2 ? 1 : -1), disc->y});
  EXPECT_FALSE(game->pHintHidden) << "37 + 15 x 0.2 is 40, not yet over it";
  // The sixteenth move brings the sum to 40.2, the first value over 40; the limit itself doesn't
  // hide the hint.
  p.moveTo({disc->x + 1, disc->y});
  EXPECT_TRUE(game->pHintHidden);
  p.release({disc->x, disc->y});
  // The hint is marked hidden at once but fades out over time, so its alpha is read only after
  // this wait.
  p.advance(600);
  EXPECT_EQ(game->pHint->pDisplayGroup->alpha, 0);
  // A new level does not bring it back.
  game->startPuzzle(2);
  p.advance(100);
  EXPECT_EQ(game->pHint->pDisplayGroup->alpha, 0);
}

TEST(TiltMaze, ReadingsTurnTheWorldsGravityAndStopWhenTheSceneHides) {
  TiltPlay t(2);
  struct Case {
    double rx, ry, gx, gy;
  };
  // The axes cross over and change sign: gravity is (-20 x ry, -20 x rx). A reading of 0.25, 0.5
  // gives -10, -5, and a flat device gives none at all.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{-1, 0, 0, 20}, Case{0, -0.5, 10, 0}, Case{0.25, 0.5, -10, -5}}) {
    t.p.tilt(c.rx, c.ry);
    EXPECT_DOUBLE_EQ(t.gravity().x, c.gx) << c.rx << "," << c.ry;
    EXPECT_DOUBLE_EQ(t.gravity().y, c.gy) << c.rx << "," << c.ry;
  }
  // Left for another screen: readings reach the scene no more (and nothing breaks).
  t.p.registerScene("test.elsewhere", [] { return std::make_unique<engine::Scene>(); });
  t.p.open("test.elsewhere");
  t.p.advance(100);
  // A strong reading after the change of scene would reach a listener that had been left behind.
  t.p.tilt(1, 1);
  t.p.advance(100);
  EXPECT_EQ(t.p.scene(), "test.elsewhere");
}

}  // namespace
