#include "games/mazes/roundmaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/app/games/mazes/mazeplay.h"
#include "tests/support/player.h"

using mazes_test::distance;
using testing_support::Player;

namespace {

constexpr const char* kScene = "games.mazes.roundmaze";

engine::Point turned(engine::Point v, double degrees) {
  const double t = degrees * M_PI / 180, c = std::cos(t), s = std::sin(t);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Points every few units along a way of straight runs.
std::vector<engine::Point> dense(const std::vector<engine::Point>& way, double step) {
  std::vector<engine::Point> out;
  for (size_t i = 0; i + 1 < way.size(); ++i) {
    const double len = distance(way[i], way[i + 1]);
    const int n = std::max(1, static_cast<int>(len / step));
    for (int k = 0; k < n; ++k)
      out.push_back({way[i].x + (way[i + 1].x - way[i].x) * k / n, way[i].y + (way[i + 1].y - way[i].y) * k / n});
  }
  if (!way.empty()) out.push_back(way.back());
  return out;
}

// Turns the disk with the knob, as a child watching the ball would: the way is found on the
// disk from where the ball lies (again whenever the ball strays from it), and the disk is
// turned so that a point a little further along the way comes to the bottom, where the ball
// lies; the round mazes lead outwards, so the ball falls on along the way.
bool turnAlong(Player& p, int door, int level) {
  auto ball = p.find("ball"), disk = p.find("disk"), knob = p.find("knob");
  if (!ball || !disk || !knob) return false;
  const auto layout0 = *pawlette::roundMazeLayout(door, level);
  const engine::Point centre{disk->x, disk->y};
  const double home = knob->x;
  p.press({knob->x, knob->y});
  auto onDisk = [&] { return turned({ball->x - centre.x, ball->y - centre.y}, -disk->rotation); };
  std::vector<engine::Point> way;
  return p.advanceUntil(
      [&] {
        if (!ball->visible) return true;
        const engine::Point at = onDisk();
        size_t nearest = 0;
        for (size_t i = 0; i < way.size(); ++i)
          if (distance(at, way[i]) < distance(at, way[nearest])) nearest = i;
        if (way.empty() || distance(at, way[nearest]) > 25) {
          auto layout = layout0;
          layout.start = at;
          way = dense(mazes_test::wayThrough(layout, {0, 0}, 6), 5);
          nearest = 0;
          if (way.size() < 2) return false;
        }
        const engine::Point to = way[std::min(way.size() - 1, nearest + 6)];
        // The ball lies at the bottom of its ring, and the ring turns under it: turn until the
        // point it should come to is straight below the disk's centre.
        const double target = 90 - std::atan2(to.y, to.x) * 180 / M_PI;
        const double error = std::remainder(target - disk->rotation, 360.0);
        const double speed = std::clamp(error * 0.3, -2.0, 2.0);
        p.moveTo({home - speed * 105 / 2, knob->y});
        return false;
      },
      90000);
}

TEST(RoundMaze, EveryLevelOfTheDemoDoorIsWonByTurningTheDisk) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Player p({.progress = {{3, 3, level - 1}}});
    p.open(kScene, {.doorId = 3});
    ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
    ASSERT_TRUE(turnAlong(p, 3, level)) << p.describe();
    EXPECT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
  }
}

}  // namespace

namespace {

using pawlette::RoundMaze;

struct RoundPlay {
  Player p;
  RoundMaze* game = nullptr;
  explicit RoundPlay(int door = 3, int level = 1) : p({.progress = {{3, door, 3}}}) {
    p.open(kScene, {.doorId = door});
    EXPECT_TRUE(p.chooseLevel(level)) << p.describe();
    game = p.sceneAs<RoundMaze>();
  }
};

TEST(RoundMaze, TheKnobSetsTheTurningSpeedAndTheGoalTurnsWithTheDisk) {
  RoundPlay r;
  auto& knob = *r.game->pKnob;
  const double home = knob.x;
  auto* level = r.game->pLevel.get();
  ASSERT_TRUE(level && level->playable());
  EXPECT_FALSE(level->speed()) << "no speed until the knob moves";
  ASSERT_TRUE(r.game->pFrame.dragHint()) << "the drag hint shows the knob's way";
  // Grabbed off centre, dragged far left: clamped 105 out, full speed clockwise.
  r.p.drag({{home + 10, knob.y}, {home - 50, knob.y}, {home - 300, knob.y + 40}}, {.release = false});
  EXPECT_FALSE(r.game->pFrame.dragHint());
  EXPECT_DOUBLE_EQ(knob.x, home - 105);
  EXPECT_DOUBLE_EQ(*level->speed(), 2);
  r.p.release({home - 300, knob.y});
  const double before = level->pDisk->rotation;
  r.p.advance(1000);  // 30 frames
  EXPECT_NEAR(level->pDisk->rotation - before, 60, 2.5) << "it keeps turning after the release";
  const engine::Point c = level->pMazeCentre;
  const engine::Point goal{level->pGoal.square->x, level->pGoal.square->y};
  EXPECT_NEAR(distance(goal, c), level->pGoalDistance, 1);
  // Where the disk's turn takes the goal's place on it.
  const double r0 = level->pDisk->rotation * M_PI / 180 + level->pGoalAngle;
  EXPECT_LT(distance(goal, {c.x + level->pGoalDistance * std::cos(r0), c.y + level->pGoalDistance * std::sin(r0)}),
            level->pGoalDistance * 0.04);
  // Half way right: half speed the other way.
  r.p.drag({{knob.x, knob.y}, {home + 52.5, knob.y}});
  EXPECT_DOUBLE_EQ(*level->speed(), -1);
  // The next level starts still, wherever the knob was left.
  r.game->startPuzzle(2);
  EXPECT_FALSE(r.game->pLevel->speed());
}

TEST(RoundMaze, WithNoDiskTheKnobMovesAndNothingTurns) {
  RoundPlay r(5);  // no row for door 5
  EXPECT_FALSE(r.game->pLevel);
  EXPECT_TRUE(r.p.logged("The rotating maze has no door 5"));
  auto& knob = *r.game->pKnob;
  r.p.drag({{knob.x, knob.y}, {knob.x - 50, knob.y}});
  r.p.advance(200);
  EXPECT_EQ(r.p.scene(), kScene);
}

}  // namespace
