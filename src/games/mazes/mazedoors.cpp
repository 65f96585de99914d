/*
 * Keeps the three door tables and turns their rows into layouts measured from the maze picture's
 * centre. The row functions serve the games, which place things from the content centre; the
 * layout functions undo that placing so that start and goal share one origin. The tables are
 * function statics, so a returned row pointer stays valid while the program runs. Doors without a
 * row give null, which the layout functions turn into an empty result.
 */
#include "games/mazes/mazedoors.h"

namespace pawlette {
namespace {

// Has to equal FingerMazeLevel::kMazeX. If only one of them changed, the layouts would describe a
// start other than the one played.
constexpr double kFingerMazeX = -170;

template <class Row, size_t N>
const Row* rowOf(const std::array<Row, N>& table, int door) {
  for (const Row& row : table)
    if (row.door == door) return &row;
  return nullptr;
}

// Matches the three entries of each per-level array in the rows.
bool levelInRange(int level) { return level >= 1 && level <= 3; }

}  // namespace

const FingerDoor* fingerDoor(int door) {
  static const std::array<FingerDoor, 4> table{{
      {1, 866, 679, {20, 20, 20}, "ball5.png", true, {{{575, 283}, {533, 257}, {525, 229}}},
       {{{300, 163}, {295, 160}, {383, 212}}}, std::nullopt},
      {4, 866, 678, {20, 20, 20}, "ball5.png", true, {{{565, 235}, {540, 190}, {565, 210}}},
       {{{380, 280}, {390, 255}, {365, 240}}}, "#92d3f9"},
      {5, 856, 668, {35, 30, 30}, "ball1.png", false, {{{555, 150}, {560, 300}, {560, 300}}},
       {{{395, 222}, {390, 295}, {390, 295}}}, std::nullopt},
      {7, 858, 680, {40, 30, 25}, "ball1.png", false, {{{170, 300}, {170, 310}, {170, 310}}},
       {{{0, 0}, {-50, 0}, {-30, 0}}}, "#00a15e"},
  }};
  return rowOf(table, door);
}

const TiltDoor* tiltDoor(int door) {
  // Starts count left and up from the content centre, goals right and down from the maze centre.
  // Door 2 level 1 thus starts at (cx + 160, cy - 245), a negative a meaning right of the centre.
  static const std::array<TiltDoor, 5> table{{
      {2, {-170, 0}, 870, 669, {35, 35, 30}, "ball1.png", {{{-160, 245}, {-160, 245}, {540, 270}}},
       {{{345, 260}, {345, 265}, {-360, 275}}}},
      {6, {-170, 0}, 866, 682, {20, 18, 15}, "ball1.png", {{{170, 290}, {170, 290}, {170, 290}}},
       {{{60, 280}, {360, 290}, {-60, 294}}}},
      {8, {-250, 0}, 674, 674, {30, 19, 19}, "ball1.png", {{{260, 280}, {260, 300}, {260, 280}}},
       {{{0, 0}, {0, 0}, {0, 0}}}},
      {9, {-170, 0}, 726, 726, {20, 20, 20}, "ball1.png", {{{320, 240}, {170, 310}, {170, 280}}},
       {{{20, 300}, {45, 297}, {-57, 290}}}},
      {10, {-250, -20}, 700, 683, {19, 19, 17}, "ball2.png", {{{513, -90}, {550, -134}, {318, 260}}},
       {{{200, 265}, {25, 318}, {3, 320}}}},
  }};
  return rowOf(table, door);
}

const RoundDoor* roundDoor(int door) {
  static const std::array<RoundDoor, 2> table{{
      {3, {-250, -20}, 700, 683, {19, 19, 19}, {{{-263, 113}, {-160, -240}, {-65, -245}}},
       {{{200, 265}, {25, 318}, {3, 320}}}},
      {7, {-250, 0}, 674, 674, {30, 19, 19}, {{{0, -250}, {0, -280}, {0, -280}}}, {{{0, 0}, {0, 0}, {0, 0}}}},
  }};
  return rowOf(table, door);
}

std::optional<MazeLayout> fingerMazeLayout(int door, int level) {
  const FingerDoor* row = fingerDoor(door);
  // Tested before the index is made: level 0 would wrap round to a huge size_t.
  if (!row || !levelInRange(level)) return std::nullopt;
  const size_t i = static_cast<size_t>(level - 1);
  const engine::Point ab = row->start[i];
  // The ball stands at cx - a and the picture at cx - 170, so the content centre drops out of the
  // difference. Door 1 level 1 gives (-575 + 170, -283) = (-405, -283).
  return MazeLayout{"games.mazes.fingerfollowmaze", door, level, row->width, row->height, row->ballSize[i],
                    {-ab.x - kFingerMazeX, -ab.y}, row->goal[i]};
}

std::optional<MazeLayout> tiltMazeLayout(int door, int level) {
  const TiltDoor* row = tiltDoor(door);
  if (!row || !levelInRange(level)) return std::nullopt;
  const size_t i = static_cast<size_t>(level - 1);
  const engine::Point ab = row->start[i];
  // The same difference with the row's own centre, which can also shift vertically. Door 10 level
  // 1, with start (513, -90) and centre (-250, -20), gives (-263, 110).
  return MazeLayout{"games.mazes.gravitymaze", door, level, row->width, row->height, row->ballSize[i],
                    {-ab.x - row->centre.x, -ab.y - row->centre.y}, row->goal[i]};
}

std::optional<MazeLayout> roundMazeLayout(int door, int level) {
  const RoundDoor* row = roundDoor(door);
  if (!row || !levelInRange(level)) return std::nullopt;
  const size_t i = static_cast<size_t>(level - 1);
  // This table already measures its starts from the maze centre, so they pass through unchanged.
  return MazeLayout{"games.mazes.roundmaze", door, level, row->width, row->height, row->ballSize[i], row->start[i],
                    row->goal[i]};
}

std::vector<MazeLayout> allMazeLayouts() {
  std::vector<MazeLayout> out;
  for (int level = 1; level <= 3; ++level) {
    // The results are dereferenced without a test, so these lists may name only doors that have a
    // row. The output runs level by level, ten layouts each, thirty in all.
    for (int door : {1, 4, 5, 7}) out.push_back(*fingerMazeLayout(door, level));
    for (int door : {2, 6, 8, 9, 10}) out.push_back(*tiltMazeLayout(door, level));
    // The rotating maze is reached by no door; its own door 3 is what the pack holds. Its
    // table's door 7 would read the finger maze's door 7 files, drawn for another picture.
    out.push_back(*roundMazeLayout(3, level));
  }
  return out;
}

}  // namespace pawlette
