#pragma once
// "games.jigsawpuzzles.rotationpuzzle", door 2 of floor 4: a picture cut into a grid of
// square tiles that stay in their places but start turned a quarter, a half or three
// quarters of a turn. Each tap turns a tile a quarter turn clockwise; when every tile stands
// upright the tiles give off stars and the level is won.
//
// The grid has `columns` C tiles across and C / 2 rows, rounded up, each 200 units square;
// the picture is stretched over them and the grid scaled to stand 500 units high. Level 1
// plays the shared picture set, levels 2 and 3 the door's own pictures.
//
// Display names the test player reads: each tile is an image "tile", the whole picture
// masked to its square and turned about the square's middle.
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "games/gameframe.h"

namespace pawlette {

class RotationPuzzleScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.rotationpuzzle";
  static constexpr const char* kPictureStem = "games/jigsawpuzzles/resource/rotationpuzzle/scene";
  static constexpr const char* kMask = "games/jigsawpuzzles/resource/rotationpuzzle/mask.png";
  static constexpr double kTile = 200, kGridX = -130, kGridHeight = 500;
  static constexpr double kTurnMs = 200;
  static constexpr int kMaxColumns = 12;

  struct Tile {
    engine::ImagePtr image;
    int row = 0, column = 0;
    double pRealRotation = 0;  // its turn so far, clockwise, in degrees
    engine::TweenId turn = 0;
  };

  RotationPuzzleScene();

  void create(const engine::SceneEvent& event) override { pFrame.create(event); }
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds the level with a new picture and new turns; with no usable columns nothing (a line).
  void startPuzzle(int level);
  // Reads numscenes and columns; false when the level cannot be built.
  bool getXMLPuzzle(int level);
  void createPuzzle();
  void onPieceTouch(size_t index);
  // True (and the level finished) when every tile stands upright.
  bool checkEnd();
  void playFinalAnimation();

  GameFrame pFrame;
  int pNumScenes = 1;
  int pRows = 0, pColumns = 0;
  int pScene = 1;
  engine::GroupPtr pGrid;
  std::vector<Tile> pTiles;  // row by row
  bool pFinished = false;
  bool pFinalPlayed = false;

 private:
  void turnEnded();
};

void registerRotationPuzzleScene();

}  // namespace pawlette
