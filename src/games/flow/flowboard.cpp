/*
 * Turns presses and finger moves into changes of the cell chains that pIn and pOut form. press
 * cuts old path pieces and sets current_, moveOnto extends or cuts the chain from there, and
 * closeCircuit ends the drag and asks checkSolution whether the level is won. The connected_ flags
 * are kept beside the chains, not worked out from them, so a cut has to clear the flag of its
 * colour. The view is optional and is told of a change once the cells hold it.
 */
#include "games/flow/flowboard.h"

#include <algorithm>
#include <string>

#include "engine/system/log.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[FLOW GAME] - " + line); }

}  // namespace

const char* directionName(FlowDirection direction) {
  switch (direction) {
    case FlowDirection::Right: return "RIGHT";
    case FlowDirection::Left: return "LEFT";
    case FlowDirection::Up: return "UP";
    default: return "DOWN";
  }
}

FlowBoard::FlowBoard(const FlowLevel& level, FlowBoardView* view)
    : columns_(level.columns), rows_(level.rows), colours_(level.colours()), view_(view) {
  // Sized by the highest colour, not by how many there are: colours 2 and 5 give five slots, and
  // slots without dots stay empty and count as connected.
  const int topColour = colours_.empty() ? 0 : colours_.back();
  dots_.resize(static_cast<size_t>(topColour));
  connected_.resize(static_cast<size_t>(topColour), true);
  cells_.resize(static_cast<size_t>(columns_ * rows_));
  for (int row = 1; row <= rows_; ++row)
    for (int column = 1; column <= columns_; ++column) {
      Cell& c = mut({row, column});
      c.at = {row, column};
      c.walls = level.wallsAt(row, column);
      const int content = level.content(row, column);
      c.hole = content == kFlowHole;
      if (content < 1) continue;
      c.colour = content;
      c.dot = true;
      // Linked both ways with the colour's first dot; the first is its own until the second comes.
      auto& list = dots_[colourIndex(content)];
      c.sibling = list.empty() ? c.at : list.front();
      if (!list.empty()) mut(list.front()).sibling = c.at;
      list.push_back(c.at);
      connected_[colourIndex(content)] = false;
    }
}

const std::vector<FlowCellRef>& FlowBoard::dots(int colour) const {
  static const std::vector<FlowCellRef> none;
  return colour >= 1 && colour <= static_cast<int>(dots_.size()) ? dots_[colourIndex(colour)] : none;
}

bool FlowBoard::connected(int colour) const {
  return colour >= 1 && colour <= static_cast<int>(connected_.size()) && connected_[colourIndex(colour)];
}

void FlowBoard::setConnected(int colour, bool connected) {
  if (colour >= 1 && colour <= static_cast<int>(connected_.size())) connected_[colourIndex(colour)] = connected;
}

std::vector<FlowCellRef> FlowBoard::path(int colour) const {
  std::vector<FlowCellRef> out;
  for (FlowCellRef dot : dots(colour)) {
    // A path starts at the dot that has a pOut but no pIn; the dot it ends on has only a pIn.
    if (!cell(dot).pOut || cell(dot).pIn) continue;
    // The size test ends the walk even if the links formed a loop.
    for (std::optional<FlowCellRef> at = dot; at && out.size() <= cells_.size(); at = cell(*at).pOut) out.push_back(*at);
  }
  return out;
}

std::optional<FlowDirection> FlowBoard::calculateDirection(FlowCellRef from, FlowCellRef to) const {
  if (!inGrid(from) || !inGrid(to)) return std::nullopt;
  // From (2,3) to (2,4) dr is 0 and dc is 1, so the answer is Right unless the first cell has a
  // right wall.
  const int dr = to.row - from.row, dc = to.column - from.column;
  const FlowWalls& w = cell(from).walls;
  if (dr == 0 && dc == 1 && !w.right) return FlowDirection::Right;
  if (dr == 0 && dc == -1 && !w.left) return FlowDirection::Left;
  if (dr == -1 && dc == 0 && !w.top) return FlowDirection::Up;
  if (dr == 1 && dc == 0 && !w.bottom) return FlowDirection::Down;
  return std::nullopt;
}

void FlowBoard::cutPath(FlowCellRef at, bool keepIn) {
  Cell& c = mut(at);
  if (!keepIn && c.pIn) {
    const FlowCellRef previous = *c.pIn;
    mut(previous).pOut.reset();
    redraw(previous);
  }
  // Must come before the erasing, which sets the colour of a plain cell to 0, and setConnected
  // ignores 0.
  setConnected(c.colour, false);
  iterateAndDeletePath(at, 0);
}

void FlowBoard::iterateAndDeletePath(FlowCellRef at, int depth) {
  // Walked rather than recursed; a chain can never be longer than the board.
  for (std::optional<FlowCellRef> next = at; next && depth <= static_cast<int>(cells_.size()); ++depth) {
    Cell& c = mut(*next);
    // Read before pOut is cleared, or the rest of the chain would be lost.
    next = c.pOut;
    c.pIn.reset();
    c.pOut.reset();
    // A dot keeps its colour for good; only plain cells become free.
    if (!c.dot) c.colour = 0;
    if (view_) view_->pathErased(c.at, depth);
  }
}

void FlowBoard::cutAfter(FlowCellRef at) {
  // Cutting at the next cell also clears this cell's pOut, through that cell's pIn. At the end of
  // a path only the flag needs clearing.
  if (auto next = cell(at).pOut)
    cutPath(*next);
  else
    setConnected(cell(at).colour, false);
}

void FlowBoard::link(FlowCellRef from, FlowCellRef to) {
  // Old links of the target are not released here, so callers cut it out of another path first.
  mut(from).pOut = to;
  Cell& c = mut(to);
  c.pIn = from;
  c.colour = cell(from).colour;
}

bool FlowBoard::checkSolution() {
  for (int colour : colours_)
    if (!connected(colour)) return false;
  won_ = true;
  logLine("GameFinished");
  if (view_) view_->finished();
  return true;
}

void FlowBoard::press(FlowCellRef at) {
  // inGrid has to be tested before cell(), which indexes without a check.
  if (won_ || !inGrid(at) || cell(at).hole) return;
  const Cell& c = cell(at);
  if (c.colour == 0) {
    logLine("Cannot start path on an empty cell");
    return;
  }
  if (c.dot) {
    // Either dot erases the colour's path: a connected path ends at this dot, so cutting at
    // the sibling takes all of it; then whatever this dot had started itself.
    cutPath(c.sibling);
    // Needed when the pressed dot is where the path began: the cut at the sibling then frees only
    // the far end.
    if (cell(at).pOut) cutPath(at);
  } else {
    cutAfter(at);
  }
  current_ = at;
  dragging_ = true;
  if (view_) view_->animatePointsOnTouch(cell(at).colour);
}

void FlowBoard::moveOnto(FlowCellRef at) {
  // The same cell, a diagonal, a jump or a walled side gives no direction, so the path waits until
  // the finger is on a reachable neighbour.
  if (won_ || !dragging_ || !inGrid(at) || cell(at).hole || !calculateDirection(current_, at)) return;
  // A reference, so the tests further down see the colour as the cuts leave it.
  const Cell& c = cell(at);
  if (c.dot && c.colour != cell(current_).colour) {
    logLine("Cannot continue path in a different color point cell");
    return;
  }
  if (c.colour != 0) {
    logLine("Crossing a non empty cell. Cutting Path.");
    if (c.colour == cell(current_).colour) {
      // With a path a, b, c, d and the finger going from d back to b, c and d are freed and b
      // becomes the current cell.
      cutAfter(at);
    } else {
      cutPath(at);
      link(current_, at);
    }
  } else {
    link(current_, at);
  }
  // Going back to the starting dot has freed the current cell, so only the other dot closes.
  if (c.dot && c.colour == cell(current_).colour) {
    closeCircuit(at);
    return;
  }
  redraw(current_);
  redraw(at);
  current_ = at;
}

void FlowBoard::closeCircuit(FlowCellRef dot) {
  logLine("Close circuit");
  link(current_, dot);
  setConnected(cell(dot).colour, true);
  redraw(current_);
  redraw(dot);
  // The drag is over before the view hears of it, and circuitClosed comes before a possible
  // finished.
  dragging_ = false;
  if (view_) view_->circuitClosed(cell(dot).colour, dot);
  checkSolution();
}

}  // namespace pawlette
