#pragma once
// The pipes game's grid and its level files. A level is 15 rows by 20 columns of cells;
// each cell holds up to three parts, one per layer, and each layer is a network of its own:
// two cells are joined when they are orthogonal neighbours with a part in the same layer
// (the pictures only draw what that says). Layer i starts at its source, and the flower
// waits at (14, 18).
//
// Level file "games/mazes/resource/maze<door>_<level>_<variant>.json": an array of rows,
// each an array of cell records {pRow, pColumn, pFileNames, pRotations, pInmortal}, where
// pFileNames and pRotations are lists by layer 1..3 (an array with nulls, or an object
// keyed "1".."3"), with no entry for a layer without a pipe.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pawlette {

constexpr int kPipeRows = 15, kPipeColumns = 20, kPipeLayers = 3;

struct PipeCellRef {
  int row = 0, column = 0;
  bool operator==(const PipeCellRef&) const = default;
};

// Where layer i's network starts (1-based layer), and the flower's cell.
PipeCellRef pipeSource(int layer);
constexpr PipeCellRef kPipeTarget{14, 18};

struct PipePart {
  std::string picture;  // one of the six pipe pictures
  double rotation = 0;  // degrees, clockwise
};

struct PipeCell {
  std::array<std::optional<PipePart>, kPipeLayers> parts;  // index 0 for layer 1
  bool immortal = false;
};

struct PipesGrid {
  std::array<std::array<PipeCell, kPipeColumns>, kPipeRows> cells;

  static bool inGrid(int row, int column) {
    return row >= 1 && row <= kPipeRows && column >= 1 && column <= kPipeColumns;
  }
  PipeCell& at(int row, int column) { return cells[row - 1][column - 1]; }
  const PipeCell& at(int row, int column) const { return cells[row - 1][column - 1]; }
  // The part of the cell in the layer, or nothing (also for a cell outside the grid).
  const PipePart* part(int row, int column, int layer) const;

  // The cell's neighbours with a part in the layer, by direction name, gathered in the
  // order west, east, south, north.
  std::vector<std::pair<std::string, PipeCellRef>> neighbours(PipeCellRef cell, int layer) const;
  // Whether the layer's network joins from to to.
  bool joins(int layer, PipeCellRef from, PipeCellRef to) const;
};

std::string pipesLevelFileName(int door, int level, int variant);

// The grid of a level file, placed the way the game places it: the rows are walked to the
// array's length and the columns to the first row's length, and each record goes where its
// own pRow and pColumn say. Records outside the grid or of the wrong kind, and pipes with a
// picture other than the six, are left out with a log line (skipped counts them). Nothing
// when the file is not an array of rows.
struct PipesLevel {
  PipesGrid grid;
  int skipped = 0;
};
std::optional<PipesLevel> pipesLevelFromJson(const nlohmann::json& file, const std::string& name);

// The six pipe pictures, and the water picture drawn over each.
bool knownPipePicture(const std::string& picture);
std::string waterPictureFor(const std::string& pipePicture);

// The pipe that draws a cell with neighbours in these directions, and its rotation.
struct PipeChoice {
  std::string picture;
  double rotation;
};
PipeChoice pipeForNeighbours(bool west, bool east, bool south, bool north);

}  // namespace pawlette
