#pragma once
// Small connect-the-dots levels written the way the level files are, for the reader, the
// board, the scene and the validator's tests.
#include <string>
#include <vector>

#include "games/flow/flowboard.h"
#include "games/flow/flowlevel.h"

namespace flowfixtures {

// The text of a level file. cells: one string a row, one character a cell: a digit d is a
// dot of colour d + 1, 'e' a hole, anything else a free cell. walls: the same shape, 'r' a
// right wall, 'b' a bottom wall, '+' both, anything else none; none given: no walls.
inline std::string levelText(const std::vector<std::string>& cells, const std::vector<std::string>& walls = {},
                             const std::string& lineEnd = "\n") {
  std::string m, right, bottom;
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) {
      m += std::string("[") + cells[r][c] + "|cell]";
      const char w = r < walls.size() && c < walls[r].size() ? walls[r][c] : '.';
      right += w == 'r' || w == '+' ? "01" : "00";
      bottom += w == 'b' || w == '+' ? "01" : "00";
    }
  const std::string columns = cells.empty() ? "0" : std::to_string(cells[0].size());
  return "level:" + lineEnd + "grid:" + lineEnd + "  x: " + columns + lineEnd + "  y: " + std::to_string(cells.size()) +
         lineEnd + "  m: " + m + lineEnd + "  walls_right: " + right + lineEnd + "  walls_bottom: " + bottom + lineEnd +
         "colors:" + lineEnd + "  count: 1" + lineEnd;
}

inline pawlette::FlowLevel level(const std::vector<std::string>& cells, const std::vector<std::string>& walls = {}) {
  auto parsed = pawlette::parseLevelText(levelText(cells, walls));
  return parsed ? *parsed : pawlette::FlowLevel{};
}

// Cells given as "row,column" pairs read easier in tables.
inline pawlette::FlowCellRef at(int row, int column) { return {row, column}; }

}  // namespace flowfixtures
