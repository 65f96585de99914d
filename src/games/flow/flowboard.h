#pragma once
// The connect-the-dots board and its rules, apart from any drawing: cells with their dots,
// holes and walls, the one path each colour may have (a chain of cells linked by pIn and
// pOut, starting at a dot), and what a finger does to them. The scene draws what the board
// tells its view, so the rules can be played and checked alone.
//
// A finger pressed on a dot erases that colour's path and starts a new one; pressed on a path
// cell it cuts the path after that cell and goes on from there; on a free cell it does
// nothing. While it moves, each orthogonal neighbour it reaches past no wall joins the path;
// a dot of another colour stops it; a cell of another colour's path is taken over (that path
// is cut there); a cell of its own path shortens the path back to it. Reaching the colour's
// other dot closes the circuit and ends the drag; when every colour is connected the level is
// won, whatever cells stay free.
#include <optional>
#include <vector>

#include "games/flow/flowlevel.h"

namespace pawlette {

struct FlowCellRef {
  int row = 0, column = 0;
  bool operator==(const FlowCellRef&) const = default;
};

enum class FlowDirection { Right, Left, Up, Down };
const char* directionName(FlowDirection direction);  // "RIGHT", "LEFT", "UP", "DOWN"

// What the board tells whoever draws it. Every call comes after the board has changed.
class FlowBoardView {
 public:
  virtual ~FlowBoardView() = default;
  // The cell's links changed: draw its path piece again.
  virtual void upDateCellPath(FlowCellRef cell) {}
  // The cell left its path, depth cells away from where the cut was made.
  virtual void pathErased(FlowCellRef cell, int depth) {}
  // A drag started from a cell of this colour.
  virtual void animatePointsOnTouch(int colour) {}
  // The path of this colour reached its other dot.
  virtual void circuitClosed(int colour, FlowCellRef dot) {}
  // Every colour is connected.
  virtual void finished() {}
};

class FlowBoard {
 public:
  struct Cell {
    FlowCellRef at;
    int colour = 0;  // the dot's colour, the colour of the path through it, or 0 when free
    bool dot = false;
    bool hole = false;
    FlowWalls walls;
    FlowCellRef sibling;  // a dot's other dot
    std::optional<FlowCellRef> pIn, pOut;
  };

  explicit FlowBoard(const FlowLevel& level, FlowBoardView* view = nullptr);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool inGrid(FlowCellRef c) const { return c.row >= 1 && c.row <= rows_ && c.column >= 1 && c.column <= columns_; }
  const Cell& cell(FlowCellRef c) const { return cells_[index(c)]; }
  // The colours of the level, in increasing order, and each one's dots in row-major order.
  const std::vector<int>& colours() const { return colours_; }
  const std::vector<FlowCellRef>& dots(int colour) const;
  bool connected(int colour) const;
  FlowCellRef getSibling(FlowCellRef dot) const { return cell(dot).sibling; }
  // The colour's path from the dot it was drawn from, following pOut; empty when it has none.
  std::vector<FlowCellRef> path(int colour) const;

  // The direction from one cell to an orthogonal neighbour; nothing when they are not
  // neighbours (the same cell included) or a wall of the first lies on that side.
  std::optional<FlowDirection> calculateDirection(FlowCellRef from, FlowCellRef to) const;

  // The finger. A press on a hole, or anything while the level is won, does nothing.
  void press(FlowCellRef at);
  void moveOnto(FlowCellRef at);
  void release() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  std::optional<FlowCellRef> current() const { return dragging_ ? std::optional<FlowCellRef>(current_) : std::nullopt; }
  bool won() const { return won_; }

  // Unless keepIn, the cell's previous cell lets go of it; its colour counts as not
  // connected; then the cell and everything after it leave the path.
  void cutPath(FlowCellRef at, bool keepIn = false);
  // Erases the path from this cell on, the cell depth steps from the cut.
  void iterateAndDeletePath(FlowCellRef at, int depth);
  // Won when every colour is connected.
  bool checkSolution();

 private:
  Cell& mut(FlowCellRef c) { return cells_[index(c)]; }
  size_t index(FlowCellRef c) const { return static_cast<size_t>((c.row - 1) * columns_ + (c.column - 1)); }
  size_t colourIndex(int colour) const { return static_cast<size_t>(colour - 1); }
  void setConnected(int colour, bool connected);
  // Erases whatever follows the cell on its path; it keeps its previous cell and colour.
  void cutAfter(FlowCellRef at);
  void link(FlowCellRef from, FlowCellRef to);
  void closeCircuit(FlowCellRef dot);
  void redraw(FlowCellRef c) {
    if (view_) view_->upDateCellPath(c);
  }

  int columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> colours_;
  std::vector<std::vector<FlowCellRef>> dots_;  // by colour - 1
  std::vector<bool> connected_;                 // by colour - 1
  FlowBoardView* view_;
  FlowCellRef current_;
  bool dragging_ = false;
  bool won_ = false;
};

}  // namespace pawlette
