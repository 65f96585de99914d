#pragma once
// "games.jigsawpuzzles.puzzlecreator": where the classic jigsaw (doors 1, 7, 9 and 10)
// starts. The child never touches it. It settles the level (the level popup, or the `level`
// parameter when the board plays one again), waits 300 ms for the popup to fade out, draws
// one of the door's pictures at random, cuts it into the piece images of the level's grid
// (puzzlecutter.h) and changes, with no transition and outside the back history, to the
// board "games.jigsawpuzzles.puzzle" with these parameters:
//
//   pieces         the piece images, piece i at index i - 1 (the backward numbering of
//                  puzzledata.h), owned by the board from then on
//   layout         "layout<columns>x<rows>.xml"
//   puzzleId       the picture's number k
//   doorId, level  the door and level
//   showReference  the level's `showreference` reads as 1
//
// Unusable data (no puzzles.xml, no entry for the door or level, no picture count, no
// grid, a layout that cannot be read or does not fit the grid, no picture) stops the
// creator on its background with a line; the back button still leads to the floor.
// Leaving during the 300 ms wait cuts nothing and changes nothing.
#include <optional>

#include "engine/scene/scene.h"
#include "engine/time/timers.h"
#include "games/gameframe.h"

namespace pawlette {

class PuzzleCreator : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.puzzlecreator";
  static constexpr const char* kBoard = "games.jigsawpuzzles.puzzle";
  static constexpr double kWaitMs = 300;  // the level popup's fade-out

  PuzzleCreator();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  // Keeps the level and starts the wait that ends in getXMLPuzzle and createPuzzle.
  void startPuzzle(int level);
  // Reads the door's level: the picture drawn, the grid, the reference flag; false when
  // the data are unusable.
  bool getXMLPuzzle(int level);
  // Cuts the picture and leaves for the board; false (nothing changed) when it cannot.
  bool createPuzzle();

  GameFrame pFrame;
  std::optional<int> pLevel;
  int pPuzzleId = 1;
  int pRows = 3, pColumns = 3;
  bool pShowReference = false;
  engine::TimerId pTimer = 0;
};

void registerPuzzleCreator();

}  // namespace pawlette
