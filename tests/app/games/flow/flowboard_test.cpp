/*
 * Drives a FlowBoard through scripted touches and checks the paths, connections, log lines and
 * view calls that result. Boards are built from small text grids by the flowfixtures helpers;
 * play() turns a step string into press, move and release calls, and cells() turns a path back
 * into text, so both input and expected result read as "row column" digit pairs. The tables run
 * one fresh board per case, while the longer tests keep one board and rely on the state left by
 * earlier steps.
 */
#include "games/flow/flowboard.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/system/log.h"
#include "tests/app/games/flow/flowfixtures.h"

using flowfixtures::at;
using pawlette::FlowBoard;
using pawlette::FlowCellRef;
using pawlette::FlowDirection;

namespace {

// Colour 1 joins (1, 1) and (1, 4), with a wall between (1, 2) and (1, 3); colour 2 joins
// (2, 1) and (2, 4). Both can be connected: colour 1 dips into row 2, colour 2 runs below.
//   0 . | . 0
//   1 . . . 1
//   . . . . .
const std::vector<std::string> kCells{"0..0", "1..1", "...."};
const std::vector<std::string> kWalls{".r..", "....", "...."};

// Steps: "p23" presses (2, 3), "m23" moves onto it, "u" lifts the finger.
void play(FlowBoard& board, const std::string& steps) {
  // Extraction splits at whitespace, so a script may end in a space and have another appended to
  // it.
  std::istringstream in(steps);
  for (std::string step; in >> step;) {
    // Each coordinate is a single digit counted from 1, which limits scripts to rows and columns 1
    // to 9: "m23" gives row 2, column 3. "u" has no coordinates and leaves the cell at its
    // default, which release() never sees.
    const FlowCellRef c = step.size() == 3 ? at(step[1] - '0', step[2] - '0') : FlowCellRef{};
    if (step[0] == 'p') board.press(c);
    if (step[0] == 'm') board.moveOnto(c);
    if (step[0] == 'u') board.release();
  }
}

// Joins the cells in path order, so (2, 1) then (3, 1) becomes "21 31". An empty path gives "",
// which is what the tables expect for a colour without one.
std::string cells(const std::vector<FlowCellRef>& path) {
  std::string out;
  for (const auto& c : path) out += (out.empty() ? "" : " ") + std::to_string(c.row) + std::to_string(c.column);
  return out;
}

// One script and the state it must leave behind. The steps are a std::string so that a case can
// put a shared prefix in front of its own moves.
struct DragCase {
  const char* what;
  std::string steps;
  const char* colour1;  // its path, from the dot it was drawn from
  const char* colour2;
  bool connected1, connected2;
  const char* current;  // "" when no drag goes on
  // Left empty, no log line is checked for the case.
  const char* logged = "";
};

TEST(FlowBoardRules, DragSequences) {
  // Connects colour 2 through row 3, leaving (2, 2) and (2, 3) free. The trailing space matters,
  // since cases append further steps directly.
  const std::string connect2 = "p21 m31 m32 m33 m34 m24 u ";
  // A refused move does not end the drag: in the first case the wall blocks (1, 3), then (1, 4) is
  // no neighbour of (1, 2), and the drag still waits at (1, 2). A path that has shrunk to its
  // starting dot reads as empty although the drag goes on from there, so current can be "21" while
  // the path is "".
  const DragCase cases[] = {
      {"a drag stops at a wall", "p11 m12 m13 m14", "11 12", "", false, false, "12"},
      {"diagonal moves add nothing", "p11 m22 m12", "11 12", "", false, false, "12"},
      {"skipping a cell adds nothing", "p21 m23 m22", "", "21 22", false, false, "22"},
      {"another colour's dot stops the path", "p11 m21 m12", "11 12", "", false, false, "12",
       "Cannot continue path in a different color point cell"},
      {"a free cell starts nothing", "p33 m34", "", "", false, false, "", "Cannot start path on an empty cell"},
      {"going back over the own path removes the loop", "p21 m22 m32 m33 m23 m22", "", "21 22", false, false, "22",
       "Crossing a non empty cell. Cutting Path."},
      {"back onto the starting dot erases the whole path", "p21 m22 m32 m31 m21", "", "", false, false, "21"},
      {"and the drag goes on from it", "p21 m22 m32 m31 m21 m22", "", "21 22", false, false, "22"},
      {"the other dot closes the circuit and ends the touch", connect2, "", "21 31 32 33 34 24", false, true, ""},
      {"moves after a closed circuit do nothing", "p21 m22 m23 m24 m34 m33", "", "21 22 23 24", false, true, "",
       "Close circuit"},
      {"crossing another colour's path cuts it there", (connect2 + "p11 m12 m22 m32"), "11 12 22 32", "21 31",
       false, false, "32"},
      {"pressing the far dot erases a connected path", (connect2 + "p24"), "", "", false, false, "24"},
      {"pressing the near dot erases it too", (connect2 + "p21 u"), "", "", false, false, ""},
      {"pressing a path cell cuts what follows", "p21 m22 m23 u p22 m32", "", "21 22 32", false, false, "32"},
      {"pressing a cell of a connected path disconnects it", (connect2 + "p33 u"), "", "21 31 32 33", false,
       false, ""},
      {"the other dot starts over from scratch", "p11 m12 u p14 m13", "14 13", "", false, false, "13"},
      {"a lifted finger ends the drag", "p11 m12 u m22", "11 12", "", false, false, ""},
      {"a path drawn from the second dot closes on the first", "p14 m13 m23 m22 m12 m11", "14 13 23 22 12 11", "", true,
       false, ""},
  };
  for (const DragCase& c : cases) {
    // A new capture per case keeps a message logged by one case from satisfying the next.
    engine::log::Capture log;
    FlowBoard board(flowfixtures::level(kCells, kWalls));
    play(board, c.steps);
    EXPECT_EQ(cells(board.path(1)), c.colour1) << c.what;
    EXPECT_EQ(cells(board.path(2)), c.colour2) << c.what;
    EXPECT_EQ(board.connected(1), c.connected1) << c.what;
    EXPECT_EQ(board.connected(2), c.connected2) << c.what;
    EXPECT_EQ(board.current() ? cells({*board.current()}) : "", c.current) << c.what;
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // None of the scripts leaves both colours connected, so the board must not count as won.
    EXPECT_FALSE(board.won()) << c.what;
    // Every cell of a path wears its colour, every other free cell none.
    for (int r = 1; r <= 3; ++r)
      for (int col = 1; col <= 4; ++col) {
        const auto& cell = board.cell(at(r, col));
        // Dots are skipped because they keep their own colour whether or not a path reaches them.
        if (cell.dot) continue;
        // The space between cells keeps a digit pair from matching across two of them: "11 12"
        // contains "11" and "12" but not "21" or "1112".
        const bool on1 = cells(board.path(1)).find(std::to_string(r) + std::to_string(col)) != std::string::npos;
        const bool on2 = cells(board.path(2)).find(std::to_string(r) + std::to_string(col)) != std::string::npos;
        EXPECT_EQ(cell.colour, on1 ? 1 : on2 ? 2 : 0) << c.what << " at " << r << col;
      }
  }
}

// Colour 2 is connected first, then colour 1 is drawn in two touches, which shows that a lifted
// finger keeps an unfinished path and that pressing its last cell resumes it.
TEST(FlowBoardRules, TheLevelIsWonWhenEveryColourIsConnectedWithCellsLeftFree) {
  engine::log::Capture log;
  FlowBoard board(flowfixtures::level(kCells, kWalls));
  play(board, "p21 m31 m32 m33 m34 m24 u p11 m12 m22 m23 u");
  EXPECT_FALSE(board.won());
  // Resumes at (2, 3) and goes up to (1, 3), past the wall that blocks the direct way from (1, 2).
  // The move onto (1, 4) wins by itself; no release is needed.
  play(board, "p23 m13 m14");
  ASSERT_TRUE(board.won());
  EXPECT_TRUE(log.contains("[FLOW GAME] - GameFinished"));
  EXPECT_EQ(board.cell(at(2, 2)).colour, 1);
  // A won board takes no more touches.
  play(board, "p11 m12");
  // Had the press been taken, it would have erased colour 1, as pressing a dot does on a board
  // still in play.
  EXPECT_FALSE(board.dragging());
  EXPECT_EQ(cells(board.path(1)), "11 12 22 23 13 14");
}

// The grid has a right wall at (1, 1) and a bottom wall at (2, 1), and each is tried from both
// sides. The other refused pairs are the same cell, a diagonal, a jump over one cell and a step
// off the board.
TEST(FlowBoardRules, DirectionsStopAtWallsOnEitherSide) {
  FlowBoard board(flowfixtures::level({"0..", "...", "..0"}, {"r..", "b..", "..."}));
  struct Case {
    FlowCellRef from, to;
    std::optional<FlowDirection> direction;
  };
  const Case cases[] = {
      {at(2, 2), at(2, 3), FlowDirection::Right}, {at(2, 2), at(2, 1), FlowDirection::Left},
      {at(2, 2), at(1, 2), FlowDirection::Up},    {at(2, 2), at(3, 2), FlowDirection::Down},
      {at(1, 1), at(1, 2), std::nullopt},  // its own right wall
      {at(1, 2), at(1, 1), std::nullopt},  // the same wall, mirrored as a left wall
      {at(2, 1), at(3, 1), std::nullopt},  {at(3, 1), at(2, 1), std::nullopt},
      {at(2, 2), at(2, 2), std::nullopt},  {at(2, 2), at(3, 3), std::nullopt},
      {at(1, 1), at(1, 3), std::nullopt},  {at(3, 3), at(3, 4), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(board.calculateDirection(c.from, c.to), c.direction) << cells({c.from}) << " to " << cells({c.to});
  EXPECT_STREQ(pawlette::directionName(FlowDirection::Up), "UP");
}

// The hole at (1, 2) separates the two dots. After it refuses the drag, (1, 3) is refused too
// because it is no neighbour of (1, 1), so the drag is still at its starting dot with no path.
TEST(FlowBoardRules, HolesCannotBeEnteredOrPressed) {
  FlowBoard board(flowfixtures::level({"0e0", "..."}));
  board.press(at(1, 2));
  EXPECT_FALSE(board.dragging());
  play(board, "p11 m12 m13");
  EXPECT_EQ(cells(board.path(1)), "");
  EXPECT_EQ(board.current(), (std::optional<FlowCellRef>{at(1, 1)}));
}

// What the board told its view, one line per call.
struct Recorder : pawlette::FlowBoardView {
  // Kept in call order; a test clears it to look only at what the next touch causes.
  std::vector<std::string> calls;
  void upDateCellPath(FlowCellRef c) override { calls.push_back("draw " + cells({c})); }
  void pathErased(FlowCellRef c, int depth) override { calls.push_back("erase " + cells({c}) + " " + std::to_string(depth)); }
  void animatePointsOnTouch(int colour) override { calls.push_back("pulse " + std::to_string(colour)); }
  void circuitClosed(int colour, FlowCellRef dot) override {
    calls.push_back("circuit " + std::to_string(colour) + " " + cells({dot}));
  }
  void finished() override { calls.push_back("finished"); }
  // Matches a whole line and ignores its position, so "erase 24" would not find "erase 24 3".
  bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The number after an erased cell is its distance from where the erase begins: the starting dot
// when the whole path goes, or the crossed cell when another colour cuts it.
TEST(FlowBoardRules, TheEraseRipplesAwayFromTheDotThePathWasDrawnFrom) {
  Recorder view;
  // The board gets the recorder's address, so the recorder is declared first and outlives it.
  FlowBoard board(flowfixtures::level(kCells, kWalls), &view);
  play(board, "p21 m22 m23 m24");
  EXPECT_TRUE(view.has("pulse 2"));
  EXPECT_TRUE(view.has("draw 23"));
  EXPECT_TRUE(view.has("circuit 2 24"));
  // Whichever dot is pressed, the ripple starts at (2, 1), one step a cell.
  view.calls.clear();
  // Presses the end of the path, not its start, yet depth 0 must still belong to (2, 1).
  board.press(at(2, 4));
  std::vector<std::string> erased;
  // Keeps just the lines that begin with "erase"; the comparison below then checks their order as
  // well as their depths.
  for (const auto& call : view.calls)
    if (call.rfind("erase", 0) == 0) erased.push_back(call);
  EXPECT_EQ(erased, (std::vector<std::string>{"erase 21 0", "erase 22 1", "erase 23 2", "erase 24 3"}));
  // Crossing a path: the crossed cell is erased first, the rest after it; the cell before
  // the crossing is redrawn without its link.
  play(board, "u p21 m31 m32 m33 m34 m24 u");
  view.calls.clear();
  // Colour 2 runs 21 31 32 33 34 24 and is entered at (3, 2), so the depths count 32 as 0, 33 as
  // 1, 34 as 2 and the dot 24 as 3.
  play(board, "p11 m12 m22 m32");
  EXPECT_TRUE(view.has("erase 32 0"));
  EXPECT_TRUE(view.has("erase 24 3"));
  EXPECT_TRUE(view.has("draw 31"));
  EXPECT_TRUE(view.has("draw 32"));
}

// Colour 2 comes first when reading the grid by rows, at (1, 2), yet colours() must list 1 before
// 2. A colour the level does not have gives an empty list of dots.
TEST(FlowBoardRules, EachDotKnowsItsSiblingInRowMajorOrder) {
  FlowBoard board(flowfixtures::level({".1.", "0.0", ".1."}));
  EXPECT_EQ(board.colours(), (std::vector<int>{1, 2}));
  EXPECT_EQ(board.dots(1), (std::vector<FlowCellRef>{at(2, 1), at(2, 3)}));
  EXPECT_EQ(board.dots(2), (std::vector<FlowCellRef>{at(1, 2), at(3, 2)}));
  EXPECT_EQ(board.getSibling(at(2, 3)), at(2, 1));
  EXPECT_EQ(board.getSibling(at(1, 2)), at(3, 2));
  EXPECT_TRUE(board.dots(3).empty());
}

}  // namespace
