/*
 * Plays the maze in which a ball is pulled by the finger, through the real scene, popup and
 * physics. One test wins the listed doors and levels along a route computed from the walls; the
 * others look into the scene's level object to check walls, hint, joint and spotlight. A press
 * starts the pull, moves shift its target, and the ball gets there only as the clock advances, so
 * positions are read after an advance.
 */
#include "games/mazes/fingerfollowmaze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/app/games/mazes/mazeplay.h"
#include "tests/support/player.h"

using mazes_test::distance;
using testing_support::mazes::dragAlong;
using testing_support::Player;

namespace {

constexpr const char* kScene = "games.mazes.fingerfollowmaze";

TEST(FingerMaze, EveryLevelOfEveryDoorIsWonByDraggingTheBallThroughIt) {
  for (int door : {1, 4, 5, 7})
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("door " + std::to_string(door) + " level " + std::to_string(level));
      // The popup opens one level past the stored best, so a best of `level - 1` is just enough to
      // choose this level.
      Player p({.progress = {{3, door, level - 1}}});
      p.open(kScene, {.doorId = door});
      ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
      const auto layout = *pawlette::fingerMazeLayout(door, level);
      const engine::Point c = mazes_test::contentCentre(p);
      // The maze is centred 170 to the left of the content's centre; the route has to use the same
      // centre as the picture, or its points would fall on walls.
      const auto way = mazes_test::wayThrough(layout, {c.x - 170, c.y});
      ASSERT_TRUE(dragAlong(p, way)) << p.describe();
      EXPECT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
    }
}

}  // namespace

namespace {

using pawlette::FingerFollowMaze;

struct FingerPlay {
  Player p;
  FingerFollowMaze* game = nullptr;
  // The best of 3 opens every level in the popup. Without a door the record is stored for door 7,
  // the one the scene falls back to, while the scene itself still gets no door.
  explicit FingerPlay(std::optional<int> door, int level = 1) : p({.progress = {{3, door.value_or(7), 3}}}) {
    p.open(kScene, {.doorId = door});
    EXPECT_TRUE(p.chooseLevel(level)) << p.describe();
    game = p.sceneAs<FingerFollowMaze>();
  }
  engine::Point ballAt() { return {game->pLevel->pBall->x, game->pLevel->pBall->y}; }
  engine::Point goalAt() { return {game->pLevel->pGoal.square->x, game->pLevel->pGoal.square->y}; }
};

TEST(FingerMaze, TheWallsHoldTheBallWhereverTheFingerPulls) {
  FingerPlay f(1);
  const engine::Point start = f.ballAt();
  // Straight at the goal, through the maze, and on past it, hard.
  f.p.press(start);
  // The factors put the finger halfway to the goal, on it, and at three times the distance. Each
  // pull lasts 1500 ms, long enough for a weak wall to let the ball through.
  for (double k : {0.5, 1.0, 3.0}) {
    const engine::Point goal = f.goalAt();
    f.p.moveTo({start.x + (goal.x - start.x) * k, start.y + (goal.y - start.y) * k});
    f.p.advance(1500);
  }
  EXPECT_EQ(f.p.overlay(), "");
  EXPECT_GT(distance(f.ballAt(), f.goalAt()), 100);
  // Still inside the maze's frame.
  const auto* maze = f.game->pLevel->pMaze.get();
  EXPECT_LT(std::abs(f.ballAt().x - maze->x), maze->width / 2);
  EXPECT_LT(std::abs(f.ballAt().y - maze->y), maze->height / 2);
}

TEST(FingerMaze, TheTapHintStandsBesideTheBallUntilThePress) {
  struct Case {
    int door, level;
    engine::Point offset;
  };
  // The hint's side depends on the level as well as the door: door 5 has it below the ball on
  // level 2 and to the right on level 3.
  for (const Case& c : {Case{1, 1, {200, 0}}, Case{5, 2, {0, 200}}, Case{5, 3, {200, 0}}}) {
    FingerPlay f(c.door, c.level);
    auto* hint = f.game->pFrame.tapHint();
    ASSERT_TRUE(hint && hint->pDisplayGroup) << c.door << "/" << c.level;
    EXPECT_NEAR(hint->pDisplayGroup->x, f.ballAt().x + c.offset.x, 1e-3);
    EXPECT_NEAR(hint->pDisplayGroup->y, f.ballAt().y + c.offset.y, 1e-3);
    f.p.press({100, 100});
    EXPECT_FALSE(f.game->pFrame.tapHint()) << "the press takes it away";
    f.p.release({100, 100});
  }
}

TEST(FingerMaze, ASecondPressPullsWithTheSameJointFromWhereTheBallLies) {
  FingerPlay f(7);
  const engine::Point start = f.ballAt();
  f.p.press(start);
  f.p.moveTo({start.x, start.y + 40});
  f.p.advance(800);
  f.p.release({start.x, start.y + 40});
  const engine::Point rest = f.ballAt();
  EXPECT_NEAR(rest.y, start.y + 40, 2) << "it rests where the finger left";
  // Kept to compare after the second press: a new joint per press would leave the ball tied to two
  // targets, which the count of 1 rules out as well.
  auto joint = f.game->pLevel->pJoint;
  f.p.press({start.x + 30, rest.y});
  f.p.advance(800);
  EXPECT_EQ(f.game->pLevel->pJoint, joint);
  EXPECT_EQ(f.game->pWorld->jointCount(), 1);
  EXPECT_NEAR(f.ballAt().x, start.x + 30, 2);
}

TEST(FingerMaze, TheDarkDoorsSpotlightFollowsTheBall) {
  FingerPlay dark(4);
  auto* level = dark.game->pLevel.get();
  ASSERT_TRUE(level->pSpotlight && level->pSpotlight->mask) << "masked to the maze";
  const engine::Point c = mazes_test::contentCentre(dark.p);
  // The spot's position is relative to the content's centre, while the ball's is not, so the
  // centre is added before comparing.
  auto spot = [&] { return engine::Point{c.x + level->pSpot->x, c.y + level->pSpot->y}; };
  EXPECT_LT(distance(spot(), dark.ballAt()), 1e-9);
  dark.p.press(dark.ballAt());
  dark.p.moveTo({dark.ballAt().x + 30, dark.ballAt().y + 30});
  dark.p.advance(600);
  EXPECT_LT(distance(spot(), dark.ballAt()), 3);
  auto& board = *level->pSpotlight->parent();
  // Children with a higher index are drawn later, so the cover has to come after the ball to
  // darken it.
  EXPECT_GT(board.indexOf(level->pSpotlight.get()), board.indexOf(level->pBall.get()))
      << "the cover lies above the ball and the maze";
  FingerPlay lit(5);
  EXPECT_FALSE(lit.game->pLevel->pSpotlight);
}

TEST(FingerMaze, ADoorWithoutARowBuildsNothingAndNoDoorBuildsDoorSeven) {
  FingerPlay none(2);
  // With no level built, `pLevel` stays null; the other helpers here dereference it and can't be
  // used on this door.
  EXPECT_FALSE(none.game->pLevel);
  EXPECT_TRUE(none.p.logged("The finger maze has no door 2"));
  EXPECT_FALSE(none.p.find("ball"));
  FingerPlay seven(std::nullopt);
  EXPECT_EQ(seven.game->pFrame.door(), 7);
  EXPECT_TRUE(seven.game->pLevel->pSpotlight);
}

}  // namespace
