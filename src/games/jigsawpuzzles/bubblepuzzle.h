#pragma once
// "games.jigsawpuzzles.bubblepuzzle", door 5 of floor 4: a picture with round bubbles over
// some of its cells and, beside it, a column of round pieces cut from the same picture. The
// child drags each piece onto its own bubble: dropped with its middle less than 100 units
// from the bubble's, the piece goes, the bubble pops and the picture shows through. The
// level is won when every bubble has popped.
//
// The board's units are content units. A piece is the whole picture masked to a disc over
// its cell and anchored on the cell's middle, so its position is where its disc is.
//
// Display names the test player reads: the picture is "picture", each bubble "bubble", each
// piece an image "piece".
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/picturepieces.h"

namespace pawlette {

class BubblePuzzleScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.bubblepuzzle";
  static constexpr const char* kBubble = "games/jigsawpuzzles/resource/bubblepuzzle/bubble.png";
  static constexpr const char* kMask = "games/jigsawpuzzles/resource/bubblepuzzle/mask.png";
  static constexpr double kPictureWidth = 864, kPictureHeight = 611.1, kPictureX = -190;
  static constexpr double kMaskSize = 400, kBubbleShare = 0.95;
  static constexpr double kSnapDistance = 100;
  static constexpr double kGrowMs = 100, kBackMs = 300, kPopMs = 200, kHintMs = 500;
  static constexpr int kMaxGridSide = 12;

  // Where the pieces wait, level by level: piece i at (x0 + dx (i mod 2), y0 + dy (i - 1))
  // from the content centre, at the rest scale.
  struct Column {
    double x0, y0, dx, dy, restScale;
  };
  static Column homeColumn(int level);

  struct Piece {
    engine::ImagePtr image;
    engine::ImagePtr bubble;
    int pId = 0;
    bool pPlaced = false;
    engine::Point solution, original;  // its bubble's middle, its home
    jigsaw::FingerDrag drag;
  };

  BubblePuzzleScene();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds the level with a new picture and new cells; with unusable data nothing (a line).
  void startPuzzle(int level);
  // Reads numscenes, rows, columns and numpieces (at most rows x columns); false when the
  // level cannot be built.
  bool getPuzzleType(int level);
  void createPieces();
  void startPuzzle2();
  bool onPieceTouch(size_t index, const engine::Event& event);
  // True when the piece's middle was dropped near enough to its bubble: the piece goes and
  // the bubble pops.
  bool checkPiece(Piece& piece);
  // True (and the level won, once) when every piece is placed.
  bool checkComplete();

  GameFrame pFrame;
  int pNumScenes = 1, pRows = 0, pColumns = 0, pNumPieces = 0;
  int pScene = 1;
  double pDiameter = 0;
  engine::ImagePtr pPicture;
  std::vector<Piece> pPieces;  // piece i and its bubble at index i - 1
  bool pLocked = true;
  bool pWon = false;

 private:
  engine::Point cellCentre(int row, int column) const;  // in the picture's units
};

void registerBubblePuzzleScene();

}  // namespace pawlette
