#pragma once
// Playing the physics mazes as a child would: the way through a level, found on its walls by
// the pack validator's maze proof, turned into content points (tests/support/games/
// mazesplayer.h plays them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/mazes/mazedoors.h"
#include "tests/support/games/mazesplayer.h"
#include "tests/support/player.h"

namespace mazes_test {

using testing_support::mazes::contentCentre;
using testing_support::mazes::distance;

// The way through, as the player finds it; empty and a test failure when there is none.
inline std::vector<engine::Point> wayThrough(const pawlette::MazeLayout& layout, engine::Point mazeCentre,
                                             double snap = 0) {
  std::string why;
  auto way = testing_support::mazes::wayThrough(layout, mazeCentre, snap, &why);
  EXPECT_FALSE(way.empty()) << "door " << layout.door << " level " << layout.level << ": " << why;
  return way;
}

}  // namespace mazes_test
