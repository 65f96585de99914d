/*
 * Reads level files into a grid and answers questions about its pipes. pipesLevelFromJson checks
 * each record through wholeNumber and readParts, and stores it only when all of it is valid, so
 * one damaged record costs one cell and not the level. The grid's own queries treat adjacency
 * within a layer as a connection and take no account of the pictures. The remaining functions
 * choose pictures: the water for a given pipe, or the pipe for a given set of neighbours.
 */
#include "games/mazes/pipeslevel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files/tablestore.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[PIPES] - " + line); }

// These are the only names that readParts accepts from a level file.
constexpr std::array<const char*, 6> kPipes{"maze3init.png",  "maze3straight.png", "maze3end.png",
                                            "maze3curve.png", "maze3t.png",        "maze3cross.png"};

std::optional<int> wholeNumber(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  // 3.0 passes and 3.5 does not. The limit of 1000 keeps the cast to int in range, and the caller
  // checks the grid's own bounds.
  if (!std::isfinite(v) || v != std::floor(v) || std::abs(v) > 1000) return std::nullopt;
  return static_cast<int>(v);
}

// The parts a record names, by layer; false when its lists are of the wrong kind.
bool readParts(const nlohmann::json& record, PipeCell& cell, std::string& why) {
  auto names = record.find("pFileNames");
  // A record without names is a valid empty cell, not an error.
  if (names == record.end() || names->is_null()) return true;
  if (!names->is_array() && !names->is_object()) return why = "pFileNames is not a list", false;
  auto rotations = record.find("pRotations");
  if (rotations != record.end() && !rotations->is_null() && !rotations->is_array() && !rotations->is_object())
    return why = "pRotations is not a list", false;
  const auto turns = rotations != record.end() ? engine::TableStore::numbered(*rotations)
                                               : std::map<int64_t, const nlohmann::json*>{};
  // The keys are layer numbers from 1, so layer 1 goes to parts[0].
  for (const auto& [layer, name] : engine::TableStore::numbered(*names)) {
    if (layer < 1 || layer > kPipeLayers) return why = "a layer outside 1..3", false;
    // One bad entry rejects the whole record. Parts already read into cell are dropped with it,
    // because the caller stores the cell only on success.
    if (!name->is_string() || !knownPipePicture(name->get<std::string>()))
      return why = "a pipe picture other than the six", false;
    double rotation = 0;
    // A layer without an entry in the rotations keeps 0 degrees.
    if (auto t = turns.find(layer); t != turns.end()) {
      if (!t->second->is_number() || !std::isfinite(t->second->get<double>()))
        return why = "a rotation that is not a number", false;
      rotation = t->second->get<double>();
    }
    cell.parts[static_cast<size_t>(layer - 1)] = PipePart{name->get<std::string>(), rotation};
  }
  return true;
}

}  // namespace

// Layers 1, 2 and 3 start in row 3 at columns 3, 5 and 7.
PipeCellRef pipeSource(int layer) { return {3, 1 + 2 * layer}; }

const PipePart* PipesGrid::part(int row, int column, int layer) const {
  if (!inGrid(row, column) || layer < 1 || layer > kPipeLayers) return nullptr;
  const auto& p = at(row, column).parts[static_cast<size_t>(layer - 1)];
  // The pointer leads into the grid itself, so it is good only while the grid lives and that part
  // is not replaced.
  return p ? &*p : nullptr;
}

std::vector<std::pair<std::string, PipeCellRef>> PipesGrid::neighbours(PipeCellRef cell, int layer) const {
  static const std::array<std::pair<const char*, PipeCellRef>, 4> kDirections{
      {{"west", {0, -1}}, {"east", {0, 1}}, {"south", {1, 0}}, {"north", {-1, 0}}}};
  std::vector<std::pair<std::string, PipeCellRef>> out;
  for (const auto& [name, d] : kDirections) {
    const PipeCellRef n{cell.row + d.row, cell.column + d.column};
    // At the edge of the map the neighbour lies outside the grid; part then returns null and the
    // direction is left out.
    if (part(n.row, n.column, layer)) out.emplace_back(name, n);
  }
  return out;
}

bool PipesGrid::joins(int layer, PipeCellRef from, PipeCellRef to) const {
  // This also rejects a start outside the grid, which keeps the indexing of seen below in range.
  if (!part(from.row, from.column, layer)) return false;
  // A search with its own stack instead of recursion. A cell is marked when it is pushed, not when
  // it is taken, so it enters the stack once even if several neighbours lead to it.
  std::array<std::array<bool, kPipeColumns>, kPipeRows> seen{};
  std::vector<PipeCellRef> todo{from};
  seen[from.row - 1][from.column - 1] = true;
  while (!todo.empty()) {
    const PipeCellRef c = todo.back();
    todo.pop_back();
    // Tested as a cell is taken, so a cell with a part in the layer is joined to itself.
    if (c == to) return true;
    for (const auto& [dir, n] : neighbours(c, layer)) {
      if (seen[n.row - 1][n.column - 1]) continue;
      seen[n.row - 1][n.column - 1] = true;
      todo.push_back(n);
    }
  }
  return false;
}

std::string pipesLevelFileName(int door, int level, int variant) {
  // Door 3, level 2, variant 4 gives maze3_2_4.json.
  return "games/mazes/resource/maze" + std::to_string(door) + "_" + std::to_string(level) + "_" +
         std::to_string(variant) + ".json";
}

std::optional<PipesLevel> pipesLevelFromJson(const nlohmann::json& file, const std::string& name) {
  // Only the first row has to be an array here, since its length sets the number of columns. Later
  // rows are checked cell by cell below.
  if (!file.is_array() || file.empty() || !file[0].is_array()) {
    logLine("The level file " + name + " is not a list of rows");
    return std::nullopt;
  }
  PipesLevel level;
  // Far more than the grid holds: a longer file is damaged, and is read no further.
  constexpr size_t kMaxWalked = 100;
  const size_t rows = std::min(file.size(), kMaxWalked), columns = std::min(file[0].size(), kMaxWalked);
  if (rows < file.size() || columns < file[0].size())
    logLine("The level file " + name + " is larger than any grid; only its first 100 rows and columns are read");
  for (size_t r = 0; r < rows; ++r) {
    for (size_t c = 0; c < columns; ++c) {
      const std::string where = name + " row " + std::to_string(r + 1) + " column " + std::to_string(c + 1);
      // A row that is shorter than the first, or no array at all, counts one skipped record for
      // each missing column.
      if (!file[r].is_array() || c >= file[r].size()) {
        logLine("No cell record at " + where);
        ++level.skipped;
        continue;
      }
      const auto& record = file[r][c];
      std::string why = "it is not a record";
      PipeCell cell;
      std::optional<int> row, column;
      if (record.is_object()) {
        row = wholeNumber(record, "pRow");
        column = wholeNumber(record, "pColumn");
        // The bounds are tested only once both numbers are known to exist, so neither empty
        // optional is read.
        why = !row || !column ? "pRow and pColumn must be whole numbers"
              : !PipesGrid::inGrid(*row, *column) ? "it lies outside the 15 x 20 grid"
                                                  : "";
        if (why.empty() && readParts(record, cell, why)) {
          const auto flag = record.find("pInmortal");
          // A missing flag, or one that is not a boolean, leaves the cell not immortal.
          cell.immortal = flag != record.end() && flag->is_boolean() && flag->get<bool>();
          // The record's own numbers decide the place, not its position in the file. If two
          // records name the same cell, the later one replaces the earlier entirely.
          level.grid.at(*row, *column) = cell;
          continue;
        }
      }
      logLine("Cell record at " + where + " skipped: " + why);
      ++level.skipped;
    }
  }
  return level;
}

bool knownPipePicture(const std::string& picture) {
  for (const char* p : kPipes)
    if (picture == p) return true;
  return false;
}

std::string waterPictureFor(const std::string& pipe) {
  // The match is by part of the name, and an unmatched name gets the straight water.
  const auto has = [&](const char* part) { return pipe.find(part) != std::string::npos; };
  if (has("curve")) return "maze3watercurve.png";
  if (has("cross")) return "maze3watercross.png";
  if (has("end")) return "maze3waterend.png";
  if (has("init")) return "maze3waterinit.png";
  // The longer text is needed because a bare t also occurs in maze3straight.png and maze3init.png.
  if (has("maze3t")) return "maze3watert.png";
  return "maze3waterstraight.png";
}

PipeChoice pipeForNeighbours(bool west, bool east, bool south, bool north) {
  // Each bool adds as 0 or 1, so n is the number of sides that have a neighbour.
  const int n = west + east + south + north;
  if (n == 4) return {"maze3cross.png", 0};
  // The side without a neighbour sets the turn: at 0 the closed side is south, and each clockwise
  // quarter moves it to west, north and east.
  if (n == 3) return {"maze3t.png", !south ? 0.0 : !west ? 90.0 : !north ? 180.0 : 270.0};
  // The end piece opens to the south at 0, so a single neighbour to the west needs 90.
  if (n == 1) return {"maze3end.png", north ? 180.0 : south ? 0.0 : east ? 270.0 : 90.0};
  if (n == 2) {
    if (north && south) return {"maze3straight.png", 0};
    if (east && west) return {"maze3straight.png", 90};
    if (north && east) return {"maze3curve.png", 0};
    if (south && east) return {"maze3curve.png", 90};
    if (south && west) return {"maze3curve.png", 180};
    // The five other pairs are handled above, so this one is north and west.
    return {"maze3curve.png", 270};
  }
  // A cell without neighbours gets an upright straight pipe.
  return {"maze3straight.png", 0};
}

}  // namespace pawlette
