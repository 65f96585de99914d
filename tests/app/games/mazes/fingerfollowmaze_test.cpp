#include "games/mazes/fingerfollowmaze.h"

#include <gtest/gtest.h>

#include "tests/app/games/mazes/mazeplay.h"
#include "tests/support/player.h"

using mazes_test::distance;
using testing_support::Player;

namespace {

constexpr const char* kScene = "games.mazes.fingerfollowmaze";

// The ball of the level now being played.
engine::DisplayObjectPtr ball(Player& p) { return p.find("ball"); }

// Presses anywhere (the whole screen drags the ball), then moves the finger from turn to
// turn of the way, each time once the ball has caught up.
bool dragAlong(Player& p, const std::vector<engine::Point>& way) {
  if (way.empty()) return false;
  p.press(way.front());
  for (const engine::Point& at : way) {
    p.moveTo(at);
    auto b = ball(p);
    if (!p.advanceUntil([&] { return !b->visible || distance({b->x, b->y}, at) < 2; }, 4000)) return false;
    if (!b->visible) break;
  }
  p.release(way.back());
  return true;
}

TEST(FingerMaze, EveryLevelOfEveryDoorIsWonByDraggingTheBallThroughIt) {
  for (int door : {1, 4, 5, 7})
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("door " + std::to_string(door) + " level " + std::to_string(level));
      Player p({.progress = {{3, door, level - 1}}});
      p.open(kScene, {.doorId = door});
      ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
      const auto layout = *pawlette::fingerMazeLayout(door, level);
      const engine::Point c = mazes_test::contentCentre(p);
      const auto way = mazes_test::wayThrough(layout, {c.x - 170, c.y});
      ASSERT_TRUE(dragAlong(p, way)) << p.describe();
      EXPECT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
    }
}

}  // namespace
