/*
 * Links a FlowBoard, which holds the path rules, to the display and the finger. loadGrid parses
 * the level, makes the board and builds one view per cell. A press goes through onTouchCell to the
 * board, the held finger's moves through onTouchGrid, and endDrag releases it. The board answers
 * through the FlowBoardView overrides, which redraw path pieces, fade erased ones, pulse dots and
 * run the ending. pCells is indexed row by row with the board's column count, so it is usable only
 * while pBoard exists.
 */
#include "games/flow/flow.h"

#include <cmath>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/libs/tablehelper.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

const engine::Color kGridStroke = hex2rgb("#ffc432");
const engine::Color kWallGrey{0.2f, 0.2f, 0.2f, 1};

// The bar is made lying flat, its length along x, and turned by 90 degrees for a left or right
// wall. x and y are offsets from the cell's centre.
std::shared_ptr<engine::RectShape> bar(engine::Group& cell, double length, double x, double y, bool upright) {
  auto wall = engine::RectShape::create(&cell, length, FlowGame::kWallThickness);
  wall->fill = kWallGrey;
  wall->rotation = upright ? 90 : 0;
  wall->x = x;
  wall->y = y;
  wall->name = "wall";
  return wall;
}

}  // namespace

const std::array<const char*, kFlowColours> FlowGame::kPalette{"#d61413", "#00a05f", "#ff4e02", "#ff9b00",
                                                                "#8060c4", "#2a7de2", "#e60f96"};

FlowGame::FlowGame()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }),
      pPalette(kPalette.begin(), kPalette.end()) {}

void FlowGame::create(const engine::SceneEvent& event) { pFrame.create(event); }

double FlowGame::cellSize(int columns, int rows) {
  // A board of 5 by 5 has ratio 1, above 700 / 900, and 5 * 150 = 750 is too tall, so the side is
  // 700 / 5 = 140. With 7 columns and 5 rows the width binds and gives 900 / 7, about 128.6. A 4
  // by 4 board needs 600 each way and keeps 150.
  double s = kMaxCell;
  // Taller than the 900 x 700 box: bound by the height; else by the width.
  if (static_cast<double>(rows) / columns > kMaxHeight / kMaxWidth) {
    if (kMaxCell * rows > kMaxHeight) s = kMaxHeight / rows;
  } else if (kMaxCell * columns > kMaxWidth) {
    s = kMaxWidth / columns;
  }
  return s;
}

engine::Color FlowGame::colour(int c) const {
  // Colour numbers count from 1 into the shuffled palette, so a number keeps its meaning in the
  // level file while its look changes. A number outside the palette gives a default Color instead
  // of reading past the end.
  return c >= 1 && c <= static_cast<int>(pPalette.size()) ? hex2rgb(pPalette[static_cast<size_t>(c - 1)])
                                                           : engine::Color{};
}

void FlowGame::startPuzzle(int level) {
  // The frame takes the level first, because loadGrid asks it for the door, level, board group and
  // centre.
  pFrame.beginLevel(level);
  loadGrid();
}

void FlowGame::loadGrid() {
  // The finger is let go before the old grid is dropped, so that neither the input focus nor
  // pTouchId carries a drag over into the new level.
  if (pTouchId) engine::rt().input().setFocus(nullptr, *pTouchId);
  pTouchId.reset();
  pBoard.reset();
  pCells.clear();
  pGrid.reset();
  pEffects.reset();
  const auto level = parseLevelFile(flowLevelFileName(pFrame.door(), pFrame.level()));
  // By now the old state is gone, so an unreadable level leaves pBoard null; won(), cellAt and the
  // touch handlers each test for that or for a held finger.
  if (!level) return;
  pPalette = tablehelper::unsortTable(pPalette);
  // FlowBoardView is a private base, so the conversion has to be made here inside the class;
  // std::make_unique could not do it itself.
  pBoard = std::make_unique<FlowBoard>(*level, static_cast<FlowBoardView*>(this));
  // Set before any cell is built, since buildCell and the grid's position below both use it.
  pCellSize = cellSize(level->columns, level->rows);

  engine::Group& board = *pFrame.board();
  pGrid = engine::Group::create(&board);
  pGrid->name = "grid";
  pGrid->addEventListener("touch", [this](const engine::Event& e) { return onTouchGrid(e); });
  pCells.resize(static_cast<size_t>(level->columns * level->rows));
  for (int row = 1; row <= level->rows; ++row)
    for (int column = 1; column <= level->columns; ++column) buildCell(pBoard->cell({row, column}));
  // The cells' centres lie on a grid from (0, 0); its middle goes to the board's place.
  const engine::Point c = pFrame.centre();
  // Only the distance between the first and last centres is halved, not the full width: 5 columns
  // of 140 span 560, so the first centre lies 280 left of the board's middle.
  pGrid->x = kBoardCentreX + gWideScreenCorrection - (level->columns - 1) * pCellSize / 2;
  pGrid->y = c.y - (level->rows - 1) * pCellSize / 2;
  pEffects = engine::Group::create(&board);
  pEffects->name = "effects";
  // The hint comes last because screenPosition converts through pGrid, which must already stand in
  // its final place.
  if (pFrame.hintDue()) startHint();
}

void FlowGame::buildCell(const FlowBoard::Cell& cell) {
  const double s = pCellSize;
  CellView& view = pCells[index(cell.at)];
  view.group = engine::Group::create(pGrid.get());
  view.group->name = "cell" + std::to_string(cell.at.row) + "_" + std::to_string(cell.at.column);
  view.group->x = (cell.at.column - 1) * s;
  view.group->y = (cell.at.row - 1) * s;
  auto square = engine::RectShape::create(view.group.get(), s, s);
  square->fill = {1, 1, 1, 0.2f};
  square->strokeWidth = kStroke;
  square->stroke = kGridStroke;
  square->name = "square";
  // A hole still gets its group and its entry in pCells, which keeps the row-by-row indices in
  // step with the board.
  if (cell.hole) view.group->visible = false;
  if (cell.walls.left) bar(*view.group, s, -s / 2, 0, true);
  if (cell.walls.right) bar(*view.group, s, s / 2, 0, true);
  if (cell.walls.top) bar(*view.group, s, 0, -s / 2, false);
  if (cell.walls.bottom) bar(*view.group, s, 0, s / 2, false);
  if (cell.dot) {
    view.disc = engine::Circle::create(view.group.get(), s / 4);
    view.disc->fill = colour(cell.colour);
    view.disc->name = "dot";
  }
  view.group->addEventListener("touch", [this, at = cell.at](const engine::Event& e) { return onTouchCell(at, e); });
}

void FlowGame::startHint() {
  const auto& colours = pBoard->colours();
  if (colours.empty()) return;
  // Colour 1 is preferred, and a level without it falls back to the first colour the board lists.
  const int first = std::find(colours.begin(), colours.end(), 1) != colours.end() ? 1 : colours.front();
  const auto& dots = pBoard->dots(first);
  const engine::Point from = screenPosition(dots.front()), to = screenPosition(dots.back());
  auto& hint = pFrame.newDragHint({.from = {from.x, from.y}, .to = HintPoint{to.x, to.y}, .duration = kHintMoveMs});
  hint.startAnimation();
}

engine::Point FlowGame::screenPosition(FlowCellRef cell) const {
  return pGrid->localToContent({(cell.column - 1) * pCellSize, (cell.row - 1) * pCellSize});
}

std::optional<FlowCellRef> FlowGame::cellAt(engine::Point p) const {
  if (!pBoard || !pGrid) return std::nullopt;
  const engine::Point local = pGrid->contentToLocal(p);
  // Cells are centred on multiples of the side, hence the added half: with a side of 140, x = 100
  // gives floor(1.21) + 1 = column 2. floor matters left of the grid, where x = -100 gives column
  // 0 and is rejected; a plain cast would round towards zero and report column 1.
  const FlowCellRef cell{static_cast<int>(std::floor(local.y / pCellSize + 0.5)) + 1,
                         static_cast<int>(std::floor(local.x / pCellSize + 0.5)) + 1};
  // inGrid has to be asked before cell(), as the position may lie outside the board.
  if (!pBoard->inGrid(cell) || pBoard->cell(cell).hole) return std::nullopt;
  return cell;
}

bool FlowGame::onTouchCell(FlowCellRef cell, const engine::Event& event) {
  if (event.text("phase") != "began" || !pBoard || won() || pFrame.inputLocked()) return true;
  const int id = static_cast<int>(event.number("id"));
  // One finger draws at a time; a finger the engine has let go of (a fade forgets the
  // touches in progress) holds nothing any more.
  auto& input = engine::rt().input();
  if (pTouchId && *pTouchId != id && input.focus(*pTouchId) == pGrid) return true;
  pBoard->press(cell);
  // The board decides whether the press starts a drag. If it does not, the finger is not taken and
  // the hint stays.
  if (!pBoard->dragging()) return true;
  pTouchId = id;
  input.setFocus(pGrid, id);
  pFrame.hideHint();
  return true;
}

bool FlowGame::onTouchGrid(const engine::Event& event) {
  if (!pTouchId || static_cast<int>(event.number("id")) != *pTouchId) return true;
  const std::string phase = event.text("phase");
  if (phase == "moved") {
    // Only moves are dropped while input is locked or the level is won; the lift below is still
    // handled, so the finger is always given back.
    if (won() || pFrame.inputLocked()) return true;
    // Off the grid or over a hole cellAt gives nothing, and the board is not told of the move.
    if (auto cell = cellAt({event.number("x"), event.number("y")})) pBoard->moveOnto(*cell);
  } else if (phase == "ended" || phase == "cancelled") {
    endDrag();
  }
  return true;
}

void FlowGame::endDrag() {
  // The focus is cleared while the id is still known, then the id is forgotten.
  if (pTouchId) engine::rt().input().setFocus(nullptr, *pTouchId);
  pTouchId.reset();
  if (pBoard) pBoard->release();
  // This is the frame's startHint, which resumes its hint; the method of the same name in this
  // class would create a new one. won() is read after release(), so it reflects the board's final
  // state for this drag.
  if (!won()) pFrame.startHint();
}

void FlowGame::upDateCellPath(FlowCellRef at) {
  CellView& view = pCells[index(at)];
  // The piece is rebuilt from the cell's current links rather than altered, which also discards
  // one that pathErased is fading. With no link left the new group stays empty, so the same call
  // clears a cell.
  if (view.path) view.path->removeSelf();
  view.path = engine::Group::create(view.group.get());
  view.path->name = "path";
  const FlowBoard::Cell& cell = pBoard->cell(at);
  const engine::Color c = colour(cell.colour);
  // Each cell draws only its own half of a connection: with a side of 140, a link to the right
  // neighbour is a line from (0,0) to (70,0), and the neighbour draws the half that meets it.
  for (const auto& link : {cell.pOut, cell.pIn}) {
    if (!link) continue;
    // From the centre to the middle of the side facing the linked cell.
    auto line = engine::Line::create(view.path.get(), {{0, 0},
                                                       {(link->column - at.column) * pCellSize / 2,
                                                        (link->row - at.row) * pCellSize / 2}});
    line->width = kPathWidth;
    line->color = c;
  }
  if (cell.pOut || cell.pIn) engine::Circle::create(view.path.get(), kPathDot)->fill = c;
}

void FlowGame::pathErased(FlowCellRef at, int depth) {
  const CellView& view = pCells[index(at)];
  if (!view.path) return;
  // The delay grows with the distance from the cut: depth 3 starts after 60 ms and is gone at 160
  // ms. The faded group stays in the cell, transparent, until upDateCellPath replaces it.
  engine::rt().tweens().to(view.path, engine::TweenSpec{}.alpha(0).ms(kEraseFadeMs).after(kRippleStepMs * depth));
}

void FlowGame::pulse(const std::shared_ptr<engine::Circle>& disc) {
  if (!disc) return;
  auto& tweens = engine::rt().tweens();
  // Tweens left from an earlier pulse are cancelled, or they would fight the new ones over the
  // scale. The second tween's delay equals the first one's length, so growing and springing back
  // follow each other.
  tweens.cancel(disc.get());
  tweens.to(disc, engine::TweenSpec{}.xScale(1.15).yScale(1.15).ms(100).ease(engine::easing::outQuad));
  tweens.to(disc, engine::TweenSpec{}.xScale(1).yScale(1).ms(700).after(100).ease(engine::easing::outElastic));
}

void FlowGame::animatePointsOnTouch(int colour) {
  for (FlowCellRef dot : pBoard->dots(colour)) pulse(pCells[index(dot)].disc);
}

void FlowGame::circuitClosed(int, FlowCellRef) {
  if (gSoundManager) gSoundManager->playFX("gameok");
  pFrame.destroyHint();
}

void FlowGame::finalAnimation() {
  pFrame.animateCharacters("ok");
  auto& random = engine::rt().random();
  for (int c : pBoard->colours()) {
    animatePointsOnTouch(c);
    for (FlowCellRef dot : pBoard->dots(c)) {
      // The result is in content coordinates but is used as a position inside pEffects, so that
      // group and its parents must stay unmoved and unscaled for the rings to sit on their dots.
      const engine::Point at = screenPosition(dot);
      auto ring = engine::Circle::create(pEffects.get(), pCellSize);
      ring->fill = colour(c);
      ring->x = at.x;
      ring->y = at.y;
      ring->xScale = ring->yScale = 0.001;
      ring->name = "burst";
      // The callback holds the ring weakly, so it does not prolong the ring's life and does
      // nothing if the ring has already gone.
      std::weak_ptr<engine::Circle> weak = ring;
      engine::rt().tweens().to(ring, engine::TweenSpec{}
                                         .xScale(1)
                                         .yScale(1)
                                         .alpha(0)
                                         .ms(1000)
                                         .after(random.range(1, 500))
                                         .ease(engine::easing::outQuad)
                                         .then([weak] {
                                           if (auto r = weak.lock()) r->removeSelf();
                                         }));
      pFrame.stars(*pEffects, at);
    }
  }
  // Called as soon as the tweens are queued, not when they end: with a delay of up to 500 ms and a
  // run of 1000 ms, a ring may still be growing almost 1.5 seconds later.
  pFrame.win();
}

void registerFlowGame() {
  engine::rt().scenes().registerScene(FlowGame::kName, [] { return std::make_unique<FlowGame>(); });
}

}  // namespace pawlette
