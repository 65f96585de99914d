/*
 * Tests one finger maze level by itself, without scene, popup or player. A small harness builds a
 * headless runtime, a physics world without gravity and the level, then feeds touch events
 * straight to the level and counts its win callbacks. Since nothing but the pull moves the ball,
 * the tests can check its path frame by frame.
 */
#include "games/mazes/fingermazelevel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/physics.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::FingerMazeLevel;
using testing_support::HeadlessApp;

namespace {

// One level alone on a headless runtime over the shipped pack (or a pack given).
struct LevelApp {
  // The runtime comes first because the board and the world are built on it, and members are
  // destroyed in reverse order.
  HeadlessApp app;
  engine::GroupPtr board;
  std::unique_ptr<engine::PhysicsWorld> world;
  std::unique_ptr<FingerMazeLevel> level;
  int wins = 0;

  explicit LevelApp(int door, int levelNumber, engine::RuntimeOptions options = {}) : app(std::move(options)) {
    board = engine::Group::create(&app->scenesLayer());
    world = std::make_unique<engine::PhysicsWorld>(*app);
    world->setGravity({0, 0});
    world->start();
    // The door's row is dereferenced unchecked, so only doors that have one can be passed.
    level = std::make_unique<FingerMazeLevel>(*board, *world, *pawlette::fingerDoor(door), levelNumber);
    level->onWin = [this](engine::Point) { ++wins; };
  }
  ~LevelApp() {
    // The level goes before the world it holds a reference to.
    level.reset();
    world.reset();
  }
  // Each event carries id 0, so a test's touches read as one finger.
  void touch(const char* phase, engine::Point at) {
    level->dragBall(engine::Event("touch").set("phase", phase).set("x", at.x).set("y", at.y).set("id", 0));
  }
};

TEST(FingerMazeLevel, ABallThatTouchesTheGoalAgainWinsOnce) {
  LevelApp l(7, 1);  // the goal lies at the maze's centre
  const engine::Point goal{l.level->pGoal.square->x, l.level->pGoal.square->y};
  // Put straight onto the goal, then pulled off and back onto it.
  l.level->pBallBody->setTransform({goal.x, goal.y - 60}, 0);
  l.touch("began", {goal.x, goal.y - 60});
  // The finger is on the goal three times and 80 above it twice, with 500 ms for the ball to
  // follow each move. A win counted per contact would give 3.
  for (double dy : {0.0, -80.0, 0.0, -80.0, 0.0}) {
    l.touch("moved", {goal.x, goal.y + dy});
    l.app->advance(500);
  }
  EXPECT_EQ(l.wins, 1);
  EXPECT_TRUE(l.level->won());
  EXPECT_FALSE(l.level->pBall->visible) << "the ball is hidden at the win, and can still be pulled";
}

TEST(FingerMazeLevel, TheBallFollowsTheFingerWithoutOvershootingIt) {
  LevelApp l(7, 1);
  const engine::Point start{l.level->pBall->x, l.level->pBall->y};
  l.touch("began", start);
  l.touch("moved", {start.x, start.y + 60});
  double furthest = 0;
  for (int i = 0; i < 45; ++i) {
    l.app->frame();
    // The peak is taken on each frame, as the resting place alone would hide a ball that swung
    // past and came back.
    furthest = std::max(furthest, l.level->pBall->y - start.y);
  }
  EXPECT_NEAR(l.level->pBall->y, start.y + 60, 1);
  EXPECT_LT(furthest, 61) << "its damping stops it where the pull ends";
}

TEST(FingerMazeLevel, AMissingWallFileShowsThePictureAlone) {
  testing_support::TempDir pack;
  std::filesystem::create_directories(pack / "games/mazes/resource");
  // Only the maze and ball pictures are copied; the wall file is left out, so the level can draw
  // the maze but has no walls to build bodies from.
  for (const char* f : {"maze1_1.png", "ball5.png"})
    std::filesystem::copy_file(std::filesystem::path(PAWLETTE_SOURCE_DATA_DIR) / "games/mazes/resource" / f,
                               pack / "games/mazes/resource" / f);
  // The capture starts before the level is built, as the message about the file comes during
  // construction.
  engine::log::Capture log;
  engine::RuntimeOptions options;
  options.resources = pack.path();
  LevelApp l(1, 1, options);
  EXPECT_TRUE(l.level->pMaze);
  EXPECT_FALSE(l.level->playable());
  EXPECT_FALSE(l.level->pBall);
  EXPECT_FALSE(l.level->pGoal.square);
  EXPECT_TRUE(log.contains("maze1_1.json"));
  l.touch("began", {100, 100});  // touches do nothing
  l.app->advance(100);
  EXPECT_EQ(l.world->bodyCount(), 0);
}

}  // namespace
