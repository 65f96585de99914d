#pragma once
// Playing the physics mazes as a child would: the way through a level, found on its walls by
// the pack validator's maze proof, turned into content points, and a player that keeps the
// ball moving along it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/mazes/mazedoors.h"
#include "games/mazes/wallfile.h"
#include "packcheck/mazes.h"
#include "tests/support/player.h"

namespace mazes_test {

// The way from the ball's start to the goal, in content coordinates, for a maze whose
// picture is centred at mazeCentre: the straight runs of the maze proof, then on into the
// goal itself, which the ball touches on the way. Empty (and a test failure) when there is
// none.
inline std::vector<engine::Point> wayThrough(const pawlette::MazeLayout& layout, engine::Point mazeCentre,
                                             double snap = 0) {
  const auto walls = pawlette::readWallFile(layout.door, layout.level);
  EXPECT_TRUE(walls) << "door " << layout.door << " level " << layout.level;
  if (!walls) return {};
  const auto solution = pawlette::packcheck::solveMaze(*walls, layout, snap);
  EXPECT_TRUE(solution.solved) << solution.problem;
  std::vector<engine::Point> out;
  for (const auto& p : solution.path) out.push_back({mazeCentre.x + p.x, mazeCentre.y + p.y});
  if (!out.empty()) out.push_back({mazeCentre.x + layout.goal.x, mazeCentre.y + layout.goal.y});
  return out;
}

inline double distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline engine::Point contentCentre(testing_support::Player& p) {
  const auto& c = p.runtime().content();
  return {c.width / 2.0, c.height / 2.0};
}

}  // namespace mazes_test
