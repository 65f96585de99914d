#pragma once
// The pipes game's map: the 15 x 20 grid of cells in one group, each cell with up to three
// parts (a pipe picture and the water picture over it, turned together), and the flood that
// runs water through one layer's network when its button is poured.
//
// The map group is anchored on its cells and scaled to fit 900 x 740 (never above 1), so at
// (cx - 170, cy) the full grid comes out at 0.45, the sources stand under the buttons and
// the flower's cell is where the flower stands.
//
// The flood is a depth-first walk run in full at the pour; what the child sees unfolds
// through delays: a cell at depth d fills from 100 d to 100 d + 100 ms, turns blue and lets
// its water fade. The end check follows 1000 ms after the deepest step, or, once the flower's
// cell fills, the moment its water has faded in.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/time/timers.h"
#include "games/mazes/pipeslevel.h"

namespace pawlette {

struct PipeMazePart {
  engine::GroupPtr group;  // turned by the pipe's rotation about the cell's centre
  engine::ImagePtr pImg, pWater;
  bool pUsed = false;  // wet during the current pour
};

struct PipeMapCell {
  int pRow = 0, pColumn = 0;
  std::array<std::shared_ptr<PipeMazePart>, kPipeLayers> pMazeParts;
  std::array<std::string, kPipeLayers> pFileNames;
  bool pInmortal = false;
  engine::GroupPtr group;
  std::shared_ptr<engine::RectShape> square;
};

class PipesBoard {
 public:
  static constexpr double kCell = 100;
  static constexpr double kFitWidth = 900, kFitHeight = 740;
  static constexpr double kStepMs = 100;
  static constexpr double kEndCheckMs = 1000;
  static constexpr engine::Color kWet{0.4f, 0.4f, 1, 1};

  // The map group in parent, with its empty cells (createEmptyMap), not yet placed.
  explicit PipesBoard(engine::Group& parent);

  void createEmptyMap();
  // Fills the map from a level's grid, layer by layer in each cell, stacking each cell's
  // parts in a fresh random order that is never 1, 2, 3.
  void load(const PipesGrid& grid);
  // The three sources alone, for a level with no file.
  void loadSources();
  // Anchors, scales and puts the map at the point given.
  void place(engine::Point at);

  // Deletes the cell's part in the layer and makes a new one; the last call's immortal flag
  // is the cell's.
  void setCell(int layer, int row, int column, const std::string& picture, double rotation, bool immortal);
  // False (and "This Cell is inmortal") for a source cell.
  bool deleteMazePart(PipeMapCell& cell, int layer);
  PipeMapCell* getCellByIndexes(int row, int column, int layer);
  PipeMazePart* getMazePart(PipeMapCell& cell, int layer);
  // By direction name, gathered west, east, south, north.
  std::vector<std::pair<std::string, PipeMapCell*>> getNeighbourCells(const PipeMapCell& cell, int layer);

  // The pour into a layer, from its source; onEndCheck gets whether the flower was reached.
  void animateWater(int layer);
  bool nextWaterCell(PipeMapCell* cell, int layer, int depth);
  std::function<void(bool reached)> onEndCheck;
  void cancelEndCheck();

  // The content point of a cell's centre.
  engine::Point cellCentre(int row, int column) const;

  engine::GroupPtr pMapGroup;
  std::array<std::array<PipeMapCell, kPipeColumns>, kPipeRows> pMap;
  bool pTargetReached = false;
  double pLatestCheck = 0;

 private:
  void scheduleEndCheck(double ms);

  engine::TimerId pEndCheck = 0;
};

}  // namespace pawlette
