#pragma once
// "games.jigsawpuzzles.onebyonesquarepuzzle", door 6 of floor 4: a square picture cut into
// N x N square tiles that come in one at a time, in a random order, to a waiting place above
// a small copy of the picture; the child drags each to its own frame on an empty board.
// Dropped with its middle under 100 units from its frame's it goes in and the next comes;
// otherwise it glides back to wait. When the last tile is in, the frames fade, the finished
// picture lifts and flies away, and the level is won.
//
// The board's units are content units from the content centre. A tile is the whole picture
// masked to its square and anchored on the square's middle, so its position is where its
// square is. Tiles not yet given wait off the left edge and take no touches.
//
// Display names the test player reads: each tile is an image "tile", each frame on the board
// a "frame", the small copy "reference".
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/picturepieces.h"

namespace pawlette {

class OneByOneSquarePuzzleScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.onebyonesquarepuzzle";
  static constexpr const char* kPictureStem = "games/jigsawpuzzles/resource/onebyonesquarepuzzle/image";
  static constexpr const char* kMask = "games/jigsawpuzzles/resource/onebyonesquarepuzzle/mask.png";
  static constexpr double kBoard = 600, kBoardX = 69, kReference = 300;
  static constexpr double kReferenceX = -445, kReferenceY = 170;
  static constexpr double kSnapDistance = 100, kRotationHold = 10;
  static constexpr double kGiveMs = 500, kPressMs = 100, kSnapMs = 100, kBackMs = 400, kHintMs = 500;
  static constexpr double kFadeMs = 200, kLiftMs = 200, kFlightDelayMs = 1000, kFlightMs = 300, kFlightX = 2000;
  static constexpr int kMaxSide = 12;

  struct Pose {
    double x, y, rotation;
  };
  static constexpr Pose kStart{-1016, -180, -40}, kWaiting{-435, -150, -2};

  struct Tile {
    engine::ImagePtr image;
    std::shared_ptr<engine::RectShape> frame;
    int row = 0, column = 0;
    engine::Point solution;
    bool given = false, solved = false;
    jigsaw::FingerDrag drag;
  };

  OneByOneSquarePuzzleScene();

  void create(const engine::SceneEvent& event) override { pFrame.create(event); }
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds the level with a new picture and order; with no usable rows nothing (a line).
  void startPuzzle(int level);
  // Reads numscenes and rows (the level's columns play no part); false when the level
  // cannot be built.
  bool getXMLPuzzle(int level);
  void createPuzzle();
  // Sends the next tile of the order to the waiting place; nothing once all are given.
  void giveNextPiece();
  bool onPieceTouch(size_t index, const engine::Event& event);
  void playFinalAnimation();

  GameFrame pFrame;
  int pNumScenes = 1;
  int pSide = 0;  // N
  int pScene = 1;
  engine::GroupPtr pReference;
  std::vector<Tile> pTiles;   // row by row
  std::vector<int> pOrder;    // tile numbers (from 1, row by row) in the order they come
  size_t pNext = 0;           // index in pOrder of the next tile to give

 private:
  void drop(Tile& tile);
  void moveTo(Tile& tile, Pose pose, double ms, engine::easing::Fn ease);
};

void registerOneByOneSquarePuzzleScene();

}  // namespace pawlette
