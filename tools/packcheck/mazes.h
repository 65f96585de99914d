#pragma once
// The floor-3 level files: every physics maze can be played from its start to its goal by
// its ball, and every pipes level leads exactly one network to the flower.
//
// A maze is proved on its rasterised walls: the picture is cut into cells one unit square,
// a cell is open when a ball centred on it keeps clear of every wall (with a little to
// spare for the cell's own size), and a search from the start's cell over open cells must
// come to one where the ball touches the goal square, without ever reaching the picture's
// edge (which would let the ball roll out of the maze).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/geometry.h"
#include "games/mazes/mazelayout.h"
#include "games/mazes/wallfile.h"
#include "packcheck/report.h"

namespace pawlette::packcheck {

struct MazeSolution {
  bool solved = false;
  std::string problem;                // what stops the ball, when not solved
  std::vector<engine::Point> path;    // from the start to the goal: straight runs the ball can roll
};

// snap: how far from the layout's start the search may begin, for a ball that rests against
// a wall (a player finding its way from where the ball lies); 0 for the proof.
MazeSolution solveMaze(const std::vector<WallRecord>& walls, const MazeLayout& layout, double snap = 0);

void checkMazes(const std::filesystem::path& pack, const std::vector<MazeLayout>& layouts, Report& report);
void checkPipesLevels(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
