/*
 * Tests whether maze levels can be finished and whether pipe levels are joined and drawn
 * consistently. For a maze, the walls are grown by the ball's radius on a grid of unit cells, so
 * the ball can be treated as a point. A breadth-first search from the start then looks for the
 * goal and for a way out at the edge, and the chain of cells found is shortened to straight runs.
 * The pipe check is separate: it reads each board and compares sources, networks and pictures.
 */
#include "packcheck/mazes.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/files/tablestore.h"
#include "games/mazes/pipeslevel.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

// A cell's centre may lie up to half a diagonal from where the ball really is.
constexpr double kCellSlack = 0.75;

// The raster of one maze: which unit cells a ball centre may occupy.
class Raster {
 public:
  // The maze's middle is the origin: a layout of 100 x 60 starts at (-50, -30). Sizes are rounded
  // up so that a fractional last column or row still gets cells.
  Raster(const MazeLayout& layout) : w_(static_cast<int>(std::ceil(layout.width))),
                                     h_(static_cast<int>(std::ceil(layout.height))),
                                     x0_(-layout.width / 2), y0_(-layout.height / 2),
                                     blocked_(static_cast<size_t>(w_) * h_, false) {}

  int width() const { return w_; }
  int height() const { return h_; }
  engine::Point centre(int i, int j) const { return {x0_ + i + 0.5, y0_ + j + 0.5}; }
  bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < w_ && j < h_; }
  // Cells outside the grid count as closed. The inside test must come first, because index is
  // meaningful only for cells of the grid.
  bool open(int i, int j) const { return inside(i, j) && !blocked_[index(i, j)]; }
  // Cells are numbered row by row; solveMaze turns a number back into column and row with the same
  // width.
  size_t index(int i, int j) const { return static_cast<size_t>(j) * w_ + i; }
  // Rounds down rather than towards zero: a point 0.3 left of the edge must give column -1, not
  // column 0.
  std::pair<int, int> cellOf(engine::Point p) const {
    return {static_cast<int>(std::floor(p.x - x0_)), static_cast<int>(std::floor(p.y - y0_))};
  }

  // Closes every cell whose centre lies within reach of the wall.
  void block(const WallRecord& wall, double reach) {
    const auto c = rectWorldCoordinates(wall);
    // The box around the turned wall's corners, widened by reach, limits the scan to cells the
    // wall could close.
    double xMin = c[0], xMax = c[0], yMin = c[1], yMax = c[1];
    for (int k = 0; k < 8; k += 2) {
      xMin = std::min(xMin, c[k]), xMax = std::max(xMax, c[k]);
      yMin = std::min(yMin, c[k + 1]), yMax = std::max(yMax, c[k + 1]);
    }
    const double t = wall.rotation * M_PI / 180;
    const double ux = std::cos(t), uy = std::sin(t);
    const auto [i0, j0] = cellOf({xMin - reach, yMin - reach});
    const auto [i1, j1] = cellOf({xMax + reach, yMax + reach});
    // The box may stick out of the grid, so both ends are clamped before a cell is written.
    for (int j = std::max(j0, 0); j <= std::min(j1, h_ - 1); ++j)
      for (int i = std::max(i0, 0); i <= std::min(i1, w_ - 1); ++i) {
        const engine::Point p = centre(i, j);
        const double dx = p.x - wall.x, dy = p.y - wall.y;
        // The cell's centre in the wall's own axes. The wall runs from 0 to its width along the
        // first and half its height to either side on the second, so its x and y mark the middle
        // of one end.
        const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
        // The gaps to the wall are 0 within its extent. For a wall of 40 x 10, a centre at along
        // 45, across 8 has gaps 5 and 3, a distance of 5.83; a reach of 5.75 leaves that cell
        // open.
        const double ex = std::max({0.0, -along, along - wall.width});
        const double ey = std::max(0.0, std::abs(across) - wall.height / 2);
        if (std::hypot(ex, ey) <= reach) blocked_[index(i, j)] = true;
      }
  }

  // Whether a ball centre moving straight from a to b stays on open cells.
  bool clear(engine::Point a, engine::Point b) const {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Samples lie at most half a cell apart: a length of 3.2 gives 7 steps. At least one step
    // keeps the division below valid when both points are the same.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.5)));
    for (int s = 0; s <= steps; ++s) {
      const double f = static_cast<double>(s) / steps;
      const auto [i, j] = cellOf({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
      if (!open(i, j)) return false;
    }
    return true;
  }

 private:
  // The sizes must stay declared before blocked_, since members are built in this order and its
  // size is computed from them.
  int w_, h_;
  double x0_, y0_;
  std::vector<bool> blocked_;
};

// Whether a ball of radius r centred at p touches the goal square of half-side r at g.
bool touchesGoal(engine::Point p, engine::Point g, double r) {
  // With r at 5, a ball 9 to the side has a gap of 4 and touches; 9 away on both axes gives 5.66
  // and does not.
  const double ex = std::max(0.0, std::abs(p.x - g.x) - r), ey = std::max(0.0, std::abs(p.y - g.y) - r);
  return std::hypot(ex, ey) <= r;
}

// The fewest straight runs along a chain of cells: from each point, on to the furthest one
// still in sight.
std::vector<engine::Point> straighten(const Raster& raster, const std::vector<engine::Point>& cells) {
  std::vector<engine::Point> out{cells.front()};
  size_t at = 0;
  while (at + 1 < cells.size()) {
    // The next cell is taken without a sight test, so the loop moves on even when nothing further
    // is visible.
    size_t next = at + 1;
    // Searching from the far end makes the first hit the furthest. The chain must not be empty.
    for (size_t k = cells.size() - 1; k > at + 1; --k)
      if (raster.clear(cells[at], cells[k])) {
        next = k;
        break;
      }
    out.push_back(cells[next]);
    at = next;
  }
  return out;
}

std::string mazeName(const MazeLayout& l) {
  return "games/mazes/resource/maze" + std::to_string(l.door) + "_" + std::to_string(l.level) + ".json";
}

}  // namespace

// On failure problem holds the reason and the function returns before path and solved are set.
MazeSolution solveMaze(const std::vector<WallRecord>& walls, const MazeLayout& layout, double snap) {
  MazeSolution out;
  Raster raster(layout);
  const double r = layout.ballSize / 2;
  for (const WallRecord& wall : walls) raster.block(wall, r + kCellSlack);
  auto [si, sj] = raster.cellOf(layout.start);
  // The nearest open cell within the snap, when the start's own is closed.
  const int reach = static_cast<int>(std::ceil(snap));
  // Searches square rings of growing size. The break leaves only the innermost loop; the outer two
  // stop because their conditions test the moved cell again. A snap of 1.2 searches two rings, a
  // snap of 0 none.
  for (int d = 1; d <= reach && !raster.open(si, sj); ++d)
    for (int dj = -d; dj <= d && !raster.open(si, sj); ++dj)
      for (int di = -d; di <= d; ++di)
        if (raster.open(si + di, sj + dj)) {
          si += di, sj += dj;
          break;
        }
  if (!raster.open(si, sj)) {
    out.problem = "the ball starts inside a wall or outside the maze";
    return out;
  }
  // Holds the cell each cell was reached from, or -1 for one not yet visited. The start is its own
  // predecessor, which ends the walk back.
  std::vector<int> from(static_cast<size_t>(raster.width()) * raster.height(), -1);
  std::deque<std::pair<int, int>> todo{{si, sj}};
  from[raster.index(si, sj)] = static_cast<int>(raster.index(si, sj));
  std::optional<std::pair<int, int>> reached;
  while (!todo.empty()) {
    const auto [i, j] = todo.front();
    todo.pop_front();
    // Reaching a border cell is a failure even when the goal was found, so the search runs on
    // until every reachable cell has been seen.
    if (i == 0 || j == 0 || i == raster.width() - 1 || j == raster.height() - 1) {
      out.problem = "the ball can roll out of the maze";
      return out;
    }
    // Cells leave the queue in order of steps from the start, so the first one touching the goal
    // has the shortest chain.
    if (!reached && touchesGoal(raster.centre(i, j), layout.goal, r)) reached = {i, j};
    for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int ni = i + di, nj = j + dj;
      // Marking a cell when it is queued, not when it is taken out, lets it enter the queue only
      // once.
      if (!raster.open(ni, nj) || from[raster.index(ni, nj)] >= 0) continue;
      from[raster.index(ni, nj)] = static_cast<int>(raster.index(i, j));
      todo.emplace_back(ni, nj);
    }
  }
  if (!reached) {
    out.problem = "the ball cannot reach the goal";
    return out;
  }
  std::vector<engine::Point> cells;
  for (size_t at = raster.index(reached->first, reached->second);;) {
    // In a grid 100 wide, number 205 is column 5 of row 2.
    const int i = static_cast<int>(at % raster.width()), j = static_cast<int>(at / raster.width());
    cells.push_back(raster.centre(i, j));
    if (static_cast<size_t>(from[at]) == at) break;
    at = static_cast<size_t>(from[at]);
  }
  std::reverse(cells.begin(), cells.end());
  // The path begins at the exact start unless the search was moved to another cell; then it begins
  // at that cell's centre.
  if (raster.cellOf(layout.start) == std::pair{si, sj}) cells.front() = layout.start;
  out.path = straighten(raster, cells);
  out.solved = true;
  return out;
}

void checkMazes(const std::filesystem::path& pack, const std::vector<MazeLayout>& layouts, Report& report) {
  for (const MazeLayout& layout : layouts) {
    const std::string name = mazeName(layout);
    const auto text = readWhole(pack / name);
    const auto json = text ? engine::TableStore::parse(*text) : std::nullopt;
    if (!json) {
      report.fail(name, "missing or not JSON: " + layout.scene + " has no walls for this level");
      continue;
    }
    const auto walls = wallsFromJson(*json, name);
    if (!walls) {
      report.fail(name, "not a list of walls");
      continue;
    }
    // A wall that was not read is missing from the list but still counts in the JSON. The maze is
    // then solved with the walls that remain.
    if (walls->size() != json->size()) report.fail(name, "has walls the game skips (a missing or bad number)");
    const MazeSolution solution = solveMaze(*walls, layout);
    if (!solution.solved)
      report.fail(name, solution.problem + " (ball " + std::to_string(static_cast<int>(layout.ballSize)) + ")");
    // Levels without readable walls have already left the loop and are not counted.
    report.checked();
  }
}

void checkPipesLevels(const std::filesystem::path& pack, Report& report) {
  for (int level = 1; level <= 3; ++level)
    for (int variant = 1; variant <= 5; ++variant) {
      const std::string name = pipesLevelFileName(3, level, variant);
      const auto text = readWhole(pack / name);
      const auto json = text ? engine::TableStore::parse(*text) : std::nullopt;
      const auto file = json ? pipesLevelFromJson(*json, name) : std::nullopt;
      if (!file) {
        report.fail(name, "missing, or not a list of rows of cells");
        continue;
      }
      report.checked();
      if (file->skipped) report.fail(name, std::to_string(file->skipped) + " cell records the game skips");
      const PipesGrid& grid = file->grid;
      int reaching = 0;
      for (int layer = 1; layer <= kPipeLayers; ++layer) {
        const PipeCellRef src = pipeSource(layer);
        const PipePart* part = grid.part(src.row, src.column, layer);
        const auto exits = grid.neighbours(src, layer);
        // The part is tested before its picture is read, and below, the number of exits before the
        // first one is used.
        if (!part || part->picture != "maze3init.png" || !grid.at(src.row, src.column).immortal)
          report.fail(name, "layer " + std::to_string(layer) + " has no immortal source at its button");
        else if (exits.size() != 1 || exits[0].first != "south")
          report.fail(name, "layer " + std::to_string(layer) + "'s source must lead south alone, as it is drawn");
        // Counts layers whose source connects to the target. Exactly one must: none and several
        // are both reported.
        if (grid.joins(layer, src, kPipeTarget)) ++reaching;
      }
      if (reaching != 1)
        report.fail(name, std::to_string(reaching) + " networks reach the flower at (14, 18); one must");
      // Every other pipe draws what its cell is joined to.
      for (int row = 1; row <= kPipeRows; ++row)
        for (int column = 1; column <= kPipeColumns; ++column)
          for (int layer = 1; layer <= kPipeLayers; ++layer) {
            const PipePart* part = grid.part(row, column, layer);
            // Empty places have nothing to compare, and the layer's source was already checked
            // above against its own picture.
            if (!part || PipeCellRef{row, column} == pipeSource(layer)) continue;
            // Reset for each pipe; in the loop below any direction other than west, east or south
            // counts as north.
            bool w = false, e = false, s = false, n = false;
            for (const auto& [dir, cell] : grid.neighbours({row, column}, layer))
              (dir == "west" ? w : dir == "east" ? e : dir == "south" ? s : n) = true;
            const PipeChoice want = pipeForNeighbours(w, e, s, n);
            // Rotations a full turn apart are equal: 270 against -90 gives 1080, remainder 0. But
            // 0 against 270 gives 450, remainder 90, and is reported.
            if (part->picture != want.picture || std::fmod(part->rotation - want.rotation + 720, 360) != 0)
              report.fail(name, "the pipe at row " + std::to_string(row) + " column " + std::to_string(column) +
                                    " layer " + std::to_string(layer) + " does not draw its joins (" + want.picture +
                                    " at " + std::to_string(static_cast<int>(want.rotation)) + " expected)");
          }
    }
}

}  // namespace pawlette::packcheck
