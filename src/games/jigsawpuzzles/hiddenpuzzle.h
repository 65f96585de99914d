#pragma once
// The hidden number puzzle, scene "games.jigsawpuzzles.hiddenpuzzle" (floor 4, door 8). A
// picture lies hidden under nine jigsaw-shaped tiles in a 3 x 3 grid, each marked by the
// level's type: "numbers" (a number), "count" (that many dots) or "operation" (a sum
// a + b = i). The nine matching number pieces wait in the piece tray (piecetray.h). Dropped
// within 100 units of its own cell a piece vanishes, the cell fades away and uncovers its
// part of the picture, and the number is spoken; any other drop glides back into the tray.
// When all nine cells are gone the picture stands clean and the level is won.
//
// Level data: the door's `type` in puzzles.xml, and the layout
// "games/jigsawpuzzles/resource/hiddenpuzzle/layout3x3.xml" (puzzledata.h), read once when
// the scene is built; a layout with fewer than nine tiles builds no level (a line).
//
// Display names the test player reads: the pieces are groups named "hiddenpiece<i>", the
// cells "hiddencell<i>"; the tray is "piecetray".
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/piecetray.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {

class HiddenPuzzleScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.hiddenpuzzle";
  static constexpr double kRightDistance = 100;
  static constexpr double kTrayScale = 0.45, kTrayPitch = 205;
  static constexpr engine::Point kReturnPoint{1005, 535};
  static constexpr double kReturnMs = 300, kGrowMs = 200, kFadeMs = 200;
  static constexpr double kMarkFontSize = 90;
  static constexpr const char* kMarkFont = "BalooBhaijaan-Regular";
  static constexpr const char* kMarkColour = "#ff518c";
  static constexpr double kDotsWidth = 94.4, kDotsHeight = 35.6, kDotsBelow = 30;
  // Where a cell's mark stands, from its tile's centre, cell by cell.
  static constexpr std::array<engine::Point, 9> kMarks{{{35, 3}, {0, 0}, {35, -35}, {0, 30}, {0, -10},
                                                        {0, -60}, {-35, 3}, {0, 0}, {-35, -35}}};
  // A cell's place on the board, from its item's place on the picture.
  static constexpr engine::Point kCellShift{-80, 206};

  struct Piece : jigsaw::TrayPiece {
    engine::GroupPtr group;
    int pValue = 0;
    engine::Point pSolution;  // its cell's place, board units
    double width = 0, height = 0;  // its tile's size
    engine::TweenId returnGlide = 0;
  };
  struct Cell {
    engine::GroupPtr group;
    bool faded = false;
  };

  HiddenPuzzleScene();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void startPuzzle(int level);
  // The level's type, keeping the door's picture count; nothing when puzzles.xml has none.
  std::optional<std::string> getPuzzleType();
  // Makes the nine pieces and cells of the type; false (none made) for an unknown type.
  bool createPieces(const std::string& type);
  // A number mark: the number, and under it its dots when it is above 0.
  engine::GroupPtr createNumberWithDots(int number, engine::Group& parent);
  void deletePuzzle();
  // Judges a drop: true when the piece lies within 100 units of its own cell.
  bool checkPiece(Piece& piece);
  void checkComplete();
  void endGame();
  bool onPieceTouch(Piece& piece, const engine::Event& event);
  // The phases of a touch on a piece, in board units (PieceTray::dispatchTouch).
  void pressed(Piece& piece, engine::Point touch, int id);
  void moved(Piece& piece, engine::Point touch, const engine::Event& event);
  void released(Piece& piece, int id);

  engine::Group* board() const { return pFrame.board(); }
  jigsaw::PieceTray* tray() const { return pTray.get(); }
  bool won() const { return pWon; }

  GameFrame pFrame;
  std::optional<jigsaw::HiddenLayout> pLayout;
  std::optional<int> pNumScenes;
  int pPuzzleId = 1;
  std::vector<std::unique_ptr<Piece>> pPieces;
  std::vector<Cell> pCells;
  engine::ImagePtr pPicture, pOutline;
  std::unique_ptr<jigsaw::PieceTray> pTray;

 private:
  engine::Point cellPosition(int i) const;
  void createNumbersPuzzle(bool count);
  void createOperationPuzzle();
  Piece& addPiece(int i, int value);
  Cell& addCell(int i);
  engine::ImagePtr tile(int i, engine::Group& parent) const;
  void startHint();
  void takeOut(Piece& piece, engine::Point touch);
  void right(Piece& piece);
  void returnToTray(Piece& piece);

  bool pWon = false;
};

void registerHiddenPuzzleScene();

}  // namespace pawlette
