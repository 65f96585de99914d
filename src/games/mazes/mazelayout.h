#pragma once
// Where a physics maze's level puts things, relative to the centre of its maze picture (in
// canvas units, y downwards, as in the wall file): the picture's size, the ball's size and
// start, and the centre of the goal, a square with the ball's size as its side. Each maze
// game gives the layouts of its door table; the pack validator proves every one solvable.
#include <string>

#include "engine/display/geometry.h"

namespace pawlette {

struct MazeLayout {
  std::string scene;  // the game that plays it
  int door = 0, level = 0;
  double width = 0, height = 0;  // the maze picture
  double ballSize = 0;
  engine::Point start, goal;
};

}  // namespace pawlette
