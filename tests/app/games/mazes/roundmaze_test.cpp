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
