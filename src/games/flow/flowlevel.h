#pragma once
// The connect-the-dots level files: "games/flow/resource/level<n>.asset", n = 3 (door - 1)
// + level. A file is plain text read line by line, in sections switched by key words found
// anywhere in a line: "grid:" starts the grid section, "colors:" a section whose lines are
// ignored. In the grid section, with all spaces removed, "x:" gives the columns, "y:" the
// rows and "m:" the cell string, which also switches to the walls section, where
// "walls_right:" and "walls_bottom:" give the wall strings.
//
// The cell string holds 8 characters per cell, row by row, each row from column 1; only the
// second of each 8 counts: a digit d is a dot of colour d + 1, "e" a hole, anything else a
// free cell. The wall strings hold 2 characters per cell in the same order; two that read as
// the number 1 ("01" or "+1") set the wall. A right wall is also the left wall of
// the cell to its right, a bottom wall the top wall of the cell below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawlette {

// Colours 1..7: the palette has seven entries, so a cell digit above 6 names none.
constexpr int kFlowColours = 7;
// More than any board on the screen: 900 units across give a cell 18 units wide.
constexpr int kFlowMaxSide = 50;
// A cell's content: a dot of colour c >= 1, free, or a hole (no cell at all).
constexpr int kFlowFree = 0, kFlowHole = -1;

struct FlowWalls {
  bool left = false, right = false, top = false, bottom = false;
  bool operator==(const FlowWalls&) const = default;
};

struct FlowLevel {
  int columns = 0, rows = 0;
  std::vector<int> contents;      // row-major, from row 1 column 1
  std::vector<FlowWalls> walls;   // the same order

  bool inGrid(int row, int column) const { return row >= 1 && row <= rows && column >= 1 && column <= columns; }
  int content(int row, int column) const { return contents[index(row, column)]; }
  const FlowWalls& wallsAt(int row, int column) const { return walls[index(row, column)]; }
  // The colours with dots, in increasing order.
  std::vector<int> colours() const;

 private:
  size_t index(int row, int column) const { return static_cast<size_t>((row - 1) * columns + (column - 1)); }
};

std::string flowLevelFileName(int door, int level);

// The level a file's text describes. Sizes that are not whole numbers 1..kFlowMaxSide, a cell
// or wall string shorter than columns x rows records (or missing), a cell digit above 6, a
// colour without exactly two dots and a board with no dots at all make it malformed: logged as
// "[FLOW GAME] File error: malformed level" with the reason, and nothing is given. Carriage
// returns and tabs at either end of a line are trimmed first, and again around a number.
// The name, when given, is the file's in the log line.
std::optional<FlowLevel> parseLevelText(std::string_view text, std::string_view name = {});

// The level file at this path of the resource folder; a file that cannot be read is logged as
// "[FLOW GAME] File error: " with the name and the reason.
std::optional<FlowLevel> parseLevelFile(const std::string& path);

}  // namespace pawlette
