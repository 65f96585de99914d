#pragma once
// The door tables of the three physics mazes. Every game reads its row by door; a door with
// no row builds no level. Points are canvas units; which point each is measured from is
// said by each table.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/geometry.h"
#include "games/mazes/mazelayout.h"

namespace pawlette {

// The finger maze ("games.mazes.fingerfollowmaze"): its picture is centred at (cx - 170, cy);
// the ball starts at (cx - a, cy - b); the goal's centre is the picture's centre + (gx, gy).
struct FingerDoor {
  int door;
  double width, height;
  std::array<double, 3> ballSize;
  std::string ballPicture;
  bool ballPictureFixed;  // shown 60 x 60 whatever the ball's size
  std::array<engine::Point, 3> start;  // (a, b)
  std::array<engine::Point, 3> goal;   // (gx, gy)
  std::optional<std::string> spotlight;  // the colour of the dark doors' cover
};
const FingerDoor* fingerDoor(int door);

// The tilt maze ("games.mazes.gravitymaze"): the picture is centred at the maze centre, the
// content centre + centre; the ball starts at (cx - a, cy - b); the goal's centre is the
// maze centre + (gx, gy).
struct TiltDoor {
  int door;
  engine::Point centre;
  double width, height;
  std::array<double, 3> ballSize;
  std::string ballPicture;
  std::array<engine::Point, 3> start;  // (a, b)
  std::array<engine::Point, 3> goal;   // (gx, gy)
};
const TiltDoor* tiltDoor(int door);

// The rotating maze ("games.mazes.roundmaze"): the disk is centred at the maze centre, the
// content centre + centre; the ball starts at the maze centre + (sx, sy), the goal at the
// maze centre + (gx, gy) and turns with the disk.
struct RoundDoor {
  int door;
  engine::Point centre;
  double width, height;
  std::array<double, 3> ballSize;
  std::array<engine::Point, 3> start;  // (sx, sy)
  std::array<engine::Point, 3> goal;   // (gx, gy)
};
const RoundDoor* roundDoor(int door);

// The level's layout from its door's row, or nothing for a door with no row or a level
// outside 1..3.
std::optional<MazeLayout> fingerMazeLayout(int door, int level);
std::optional<MazeLayout> tiltMazeLayout(int door, int level);
std::optional<MazeLayout> roundMazeLayout(int door, int level);

// Every level of every door of the three tables.
std::vector<MazeLayout> allMazeLayouts();

}  // namespace pawlette
