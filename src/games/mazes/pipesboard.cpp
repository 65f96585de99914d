/*
 * Holds the drawn map and floods one layer of it. load or loadSources fills the cells through
 * setCell, place then scales the whole group, and animateWater walks the network from the layer's
 * source. The walk marks parts as used, queues their tweens and keeps moving a single end-check
 * timer to a later time as it goes deeper. That timer finally reports pTargetReached through
 * onEndCheck.
 */
#include "games/mazes/pipesboard.h"

#include <algorithm>

#include "core/libs/tablehelper.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/mazes/physicsmaze.h"

namespace pawlette {
namespace {

// Past any depth a pour reaches: once the flower's cell is wet no later step reschedules.
constexpr double kNoMoreChecks = 100000000;

}  // namespace

PipesBoard::PipesBoard(engine::Group& parent) {
  pMapGroup = engine::Group::create(&parent);
  pMapGroup->name = "pipesmap";
  createEmptyMap();
}

void PipesBoard::createEmptyMap() {
  for (int r = 1; r <= kPipeRows; ++r)
    for (int c = 1; c <= kPipeColumns; ++c) {
      PipeMapCell& cell = pMap[r - 1][c - 1];
      cell = PipeMapCell{};
      cell.pRow = r;
      cell.pColumn = c;
      cell.group = engine::Group::create(pMapGroup.get());
      // Rows and columns count from 1 but positions from 0: column 1 sits at x 0 and column 20 at
      // x 1900.
      cell.group->x = (c - 1) * kCell;
      cell.group->y = (r - 1) * kCell;
      // Seen only in the editor; in play it gives the cell its size.
      cell.square = engine::RectShape::create(cell.group.get(), kCell, kCell);
      cell.square->fill = {1, 1, 1, 0.5f};
      cell.square->strokeWidth = 1;
      cell.square->stroke = {1, 1, 1, 1};
      cell.square->alpha = 0;
    }
}

void PipesBoard::load(const PipesGrid& grid) {
  auto& random = engine::rt().random();
  for (int r = 1; r <= kPipeRows; ++r)
    for (int c = 1; c <= kPipeColumns; ++c) {
      const PipeCell& record = grid.at(r, c);
      PipeMapCell& cell = pMap[r - 1][c - 1];
      for (int layer = 1; layer <= kPipeLayers; ++layer) {
        if (const PipePart* part = grid.part(r, c, layer))
          setCell(layer, r, c, part->picture, part->rotation, record.immortal);
        // The crossing networks overlap in a different order from cell to cell.
        for (int l : tablehelper::unsortedTable(kPipeLayers, false, random))
          if (auto& p = cell.pMazeParts[static_cast<size_t>(l - 1)]) p->group->toFront();
      }
    }
}

void PipesBoard::loadSources() {
  for (int layer = 1; layer <= kPipeLayers; ++layer) {
    // Each source stands alone in its layer, so a pour on this map has nowhere to go and ends as a
    // miss.
    const PipeCellRef s = pipeSource(layer);
    setCell(layer, s.row, s.column, "maze3init.png", 0, true);
  }
}

void PipesBoard::place(engine::Point at) {
  pMapGroup->anchorChildren = true;
  // The scale goes back to 1 before measuring, so an earlier scale does not affect the new one.
  pMapGroup->xScale = pMapGroup->yScale = 1;
  const engine::Bounds b = pMapGroup->contentBox();
  const double w = b.width(), h = b.height();
  // The side that is tighter sets the scale. For 2000 x 1500 the ratio 1.33 exceeds 900 / 740 =
  // 1.22, so the width decides, with 900 / 2000 = 0.45. A box without height keeps scale 1, which
  // avoids dividing by zero.
  double s = (h > 0 && w / h > kFitWidth / kFitHeight) ? kFitWidth / w : (h > 0 ? kFitHeight / h : 1);
  s = std::min(s, 1.0);
  pMapGroup->xScale = pMapGroup->yScale = s;
  pMapGroup->x = at.x;
  pMapGroup->y = at.y;
}

void PipesBoard::setCell(int layer, int row, int column, const std::string& picture, double rotation, bool immortal) {
  if (!PipesGrid::inGrid(row, column) || layer < 1 || layer > kPipeLayers) return;
  PipeMapCell& cell = pMap[row - 1][column - 1];
  const size_t l = static_cast<size_t>(layer - 1);
  // The immortal flag only prevents replacing a part. An empty layer of an immortal cell can still
  // be filled, which lets load set several layers of a source cell one after another.
  if (cell.pMazeParts[l] && !deleteMazePart(cell, layer)) return;
  auto part = std::make_shared<PipeMazePart>();
  part->group = engine::Group::create(cell.group.get());
  part->group->rotation = rotation;
  part->pImg = mazeFolderPicture(*part->group, picture, kCell, kCell, {0, 0});
  // Either picture may be null when it cannot be read. The part is stored all the same, so the
  // network stays connected even where nothing is drawn.
  part->pWater = mazeFolderPicture(*part->group, waterPictureFor(picture), kCell, kCell, {0, 0});
  if (part->pWater) part->pWater->alpha = 0;
  cell.pMazeParts[l] = part;
  cell.pFileNames[l] = picture;
  cell.pInmortal = immortal;
}

bool PipesBoard::deleteMazePart(PipeMapCell& cell, int layer) {
  if (cell.pInmortal) {
    engine::log::write("[PIPES] - This Cell is inmortal");
    return false;
  }
  auto& part = cell.pMazeParts[static_cast<size_t>(layer - 1)];
  if (part) part->group->removeSelf();
  part.reset();
  cell.pFileNames[static_cast<size_t>(layer - 1)].clear();
  return true;
}

PipeMapCell* PipesBoard::getCellByIndexes(int row, int column, int layer) {
  if (!PipesGrid::inGrid(row, column) || layer < 1 || layer > kPipeLayers) return nullptr;
  PipeMapCell& cell = pMap[row - 1][column - 1];
  // The cell comes back only if it has a part in this layer, which is what makes a neighbour count
  // as connected.
  return cell.pMazeParts[static_cast<size_t>(layer - 1)] ? &cell : nullptr;
}

PipeMazePart* PipesBoard::getMazePart(PipeMapCell& cell, int layer) {
  if (layer < 1 || layer > kPipeLayers) return nullptr;
  return cell.pMazeParts[static_cast<size_t>(layer - 1)].get();
}

std::vector<std::pair<std::string, PipeMapCell*>> PipesBoard::getNeighbourCells(const PipeMapCell& cell, int layer) {
  std::vector<std::pair<std::string, PipeMapCell*>> out;
  const std::pair<const char*, std::pair<int, int>> dirs[] = {
      {"west", {0, -1}}, {"east", {0, 1}}, {"south", {1, 0}}, {"north", {-1, 0}}};
  for (const auto& [name, d] : dirs)
    if (PipeMapCell* n = getCellByIndexes(cell.pRow + d.first, cell.pColumn + d.second, layer)) out.emplace_back(name, n);
  return out;
}

engine::Point PipesBoard::cellCentre(int row, int column) const {
  // The indexes are used directly, so row and column must lie inside the grid. The result follows
  // the map's current position and scale.
  return pMap[row - 1][column - 1].group->localToContent({0, 0});
}

void PipesBoard::cancelEndCheck() {
  if (pEndCheck) engine::rt().timers().cancel(pEndCheck);
  pEndCheck = 0;
}

void PipesBoard::scheduleEndCheck(double ms) {
  // At most one check is pending, since a new one replaces the old.
  cancelEndCheck();
  pEndCheck = engine::rt().timers().performWithDelay(
      ms,
      [this] {
        // Cleared before the callback, so a later cancelEndCheck does not touch a timer that has
        // already fired.
        pEndCheck = 0;
        if (onEndCheck) onEndCheck(pTargetReached);
      },
      engine::OwnerRef(pMapGroup));
}

void PipesBoard::animateWater(int layer) {
  const PipeCellRef s = pipeSource(layer);
  pLatestCheck = 0;
  pTargetReached = nextWaterCell(&pMap[s.row - 1][s.column - 1], layer, 0);
  // A source with no network (a damaged level) still ends the pour, as a miss.
  if (!pEndCheck) scheduleEndCheck(kEndCheckMs + kStepMs);
}

bool PipesBoard::nextWaterCell(PipeMapCell* cell, int layer, int depth) {
  // This runs before the part is tested, so a step back onto a wet cell also counts and can push
  // the check one step past the deepest cell.
  if (kStepMs * depth > pLatestCheck) {
    pLatestCheck = kStepMs * depth;
    scheduleEndCheck(kEndCheckMs + kStepMs * depth);
  }
  PipeMazePart* part = cell ? getMazePart(*cell, layer) : nullptr;
  // A used part ends the branch; without this, two neighbouring cells would call each other
  // forever.
  if (!part || part->pUsed) return false;
  part->pUsed = true;
  const auto neighbours = getNeighbourCells(*cell, layer);
  if (part->pWater) {
    auto& tweens = engine::rt().tweens();
    std::weak_ptr<engine::Image> water = part->pWater, pipe = part->pImg;
    // The tween holds the pictures weakly and skips those gone by the time it ends.
    tweens.to(part->pWater, engine::TweenSpec{}.alpha(1).ms(kStepMs).after(kStepMs * depth).then([water, pipe] {
      if (auto w = water.lock()) w->tint = kWet;
      if (auto p = pipe.lock()) p->tint = kWet;
    }));
    // At depth 3 the water fills from 300 to 400 ms, stays until 500 and has faded by 600, leaving
    // the tinted pipe.
    tweens.to(part->pWater, engine::TweenSpec{}.alpha(0).ms(kStepMs).after(2 * kStepMs + kStepMs * depth));
  }
  // Raised before the target test, so a flower cell at depth 17 is checked at 1800 ms, exactly
  // when its own fill ends.
  ++depth;
  bool reached = false;
  if (PipeCellRef{cell->pRow, cell->pColumn} == kPipeTarget) {
    reached = pTargetReached = true;
    pLatestCheck = kNoMoreChecks;
    scheduleEndCheck(kStepMs * depth);
  }
  // The call stands left of the ||, so the remaining branches are still flooded after one has
  // reached the flower.
  for (const auto& [dir, next] : neighbours) reached = nextWaterCell(next, layer, depth) || reached;
  return reached;
}

}  // namespace pawlette
