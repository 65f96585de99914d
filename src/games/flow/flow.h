#pragma once
// The game of floor 2, scene "games.flow.flow": connect-the-dots behind every door. The frame
// (games/gameframe.h) gives the door, the background, the panel, Vessa, the level popup and
// the win path; this scene builds the level's board from its ".asset" file (flowlevel.h),
// plays the path rules of flowboard.h with the finger, and draws what they do:
//
// - a grid of square cells of side s (150 at most, the board within 900 x 700), centred on
//   (500 + gWideScreenCorrection, cy); holes are invisible and take no touch; walls are grey
//   bars on the cells' sides; each dot a disc of radius s / 4 in its colour;
// - a path piece in each cell it passes: a line 20 wide from the centre to each side it
//   leaves by, and a disc of radius 10 at the centre;
// - an erased path fades cell by cell away from the cut, 20 ms a cell; the dots of a colour
//   pulse when a drag starts from it;
// - the colours come from a palette of seven that is shuffled for every level built, never
//   into the order it had;
// - when every colour is connected: Vessa cheers, every dot sends out a growing, fading disc
//   and a burst of stars, and the frame's win path runs.
//
// A press on a cell starts the drag and the scene then holds the finger: its moves are read
// against the grid wherever they go, and lifting it anywhere ends the drag. On door 1 level
// 1 a drag hint glides from colour 1's first dot to its second; it hides while a finger is
// down, starts again after each lift, and goes at the first closed circuit.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/flow/flowboard.h"
#include "games/gameframe.h"

namespace pawlette {

class FlowGame : public engine::Scene, private FlowBoardView {
 public:
  static constexpr const char* kName = "games.flow.flow";
  static constexpr double kMaxCell = 150, kMaxWidth = 900, kMaxHeight = 700;
  static constexpr double kBoardCentreX = 500;
  static constexpr double kPathWidth = 20, kPathDot = 10, kWallThickness = 5, kStroke = 2;
  static constexpr double kRippleStepMs = 20, kEraseFadeMs = 100;
  static constexpr double kHintMoveMs = 500;
  static const std::array<const char*, kFlowColours> kPalette;

  FlowGame();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // The callback of the level popup and of the game-completed overlay.
  void startPuzzle(int level);
  void loadGrid();

  // The side of a cell for a board of this shape.
  static double cellSize(int columns, int rows);

  // Where the cell's centre is on the screen, in content coordinates.
  engine::Point screenPosition(FlowCellRef cell) const;
  // The cell a content point falls on; nothing off the grid and on a hole.
  std::optional<FlowCellRef> cellAt(engine::Point p) const;

  GameFrame pFrame;
  std::unique_ptr<FlowBoard> pBoard;  // null when the level could not be read
  std::vector<std::string> pPalette;  // the order in force: colour c is entry c
  double pCellSize = kMaxCell;
  engine::GroupPtr pGrid;             // the cells, in the frame's board group
  engine::GroupPtr pEffects;          // the final discs and stars, in front of the grid

  struct CellView {
    engine::GroupPtr group;
    std::shared_ptr<engine::Circle> disc;  // a dot's
    engine::GroupPtr path;                 // its path piece
  };
  const CellView& cellView(FlowCellRef c) const { return pCells[index(c)]; }
  bool won() const { return pBoard && pBoard->won(); }

 private:
  size_t index(FlowCellRef c) const { return static_cast<size_t>((c.row - 1) * pBoard->columns() + (c.column - 1)); }
  engine::Color colour(int c) const;
  void buildCell(const FlowBoard::Cell& cell);
  void startHint();
  // The finger: a press on a cell, then the moves and the lift of the held touch.
  bool onTouchCell(FlowCellRef cell, const engine::Event& event);
  bool onTouchGrid(const engine::Event& event);
  void endDrag();
  void pulse(const std::shared_ptr<engine::Circle>& disc);

  // What the board tells.
  void upDateCellPath(FlowCellRef cell) override;
  void pathErased(FlowCellRef cell, int depth) override;
  void animatePointsOnTouch(int colour) override;
  void circuitClosed(int colour, FlowCellRef dot) override;
  void finished() override { finalAnimation(); }
  void finalAnimation();

  std::vector<CellView> pCells;
  std::optional<int> pTouchId;  // the finger that drags
};

// Registers "games.flow.flow" with the runtime's scene manager.
void registerFlowGame();

}  // namespace pawlette
