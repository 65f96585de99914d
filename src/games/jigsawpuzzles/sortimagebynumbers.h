#pragma once
// "games.jigsawpuzzles.sortimagebynumbers", door 4 of floor 4: a picture cut into n vertical
// strips that stand side by side in a shuffled order, with a small copy of the whole picture
// beside them. The child drags a strip sideways and lets go: it takes the slot nearest to
// where it was dropped, and the strips between its old and new slot each move one slot over,
// as an item moved within a list. When every strip stands in its own slot the strips pulse
// one after another with stars and the level is won.
//
// Positions of strips and slots are in the strips group's units (the group is scaled 0.93);
// a strip's x is its band's left edge. Touches are taken into those units.
//
// Display names the test player reads: each strip is a group "strip" holding its masked
// picture; the rectangle around the strips is "frame", the small copy "reference".
#include <optional>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/picturepieces.h"

namespace pawlette {

class SortImageByNumbersScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.sortimagebynumbers";
  static constexpr const char* kMask = "games/jigsawpuzzles/resource/sortimagemask.png";
  static constexpr double kPictureWidth = 960, kPictureHeight = 679;
  static constexpr double kSlotSpan = 958;  // the slots' pitch is this over n, a band's width 960 over n
  static constexpr double kStripsX = -180, kStripsScale = 0.93;
  static constexpr double kReferenceX = 475, kReferenceY = -100, kReferenceScale = 0.31;
  static constexpr double kPressMs = 100, kSlideMs = 100, kHintMs = 500;
  static constexpr double kPulseStepMs = 50, kPulseMs = 200, kPulseScale = 1.1;
  static constexpr int kMaxStrips = 100;

  struct Strip {
    engine::GroupPtr group;
    engine::ImagePtr picture;
    int pId = 0;             // its own slot
    int pCurrentSquare = 0;  // the slot it stands in
    std::optional<int> pNextCurrentSquare;
    jigsaw::FingerDrag drag;
  };

  SortImageByNumbersScene();

  void create(const engine::SceneEvent& event) override { pFrame.create(event); }
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds the level with a new picture and order; with no usable numpieces nothing (a line).
  void startPuzzle(int level);
  // Reads numscenes and numpieces; false when the level cannot be built.
  bool getXMLPuzzle(int level);
  bool onPieceTouch(size_t index, const engine::Event& event);
  // The strip standing in the slot (1..n), or null.
  Strip* getPieceBySquare(int slot);
  // The nearest slot to a strip x; the lower one on a tie.
  int nearestSlot(double x) const;
  void endIterationAnimation();

  GameFrame pFrame;
  int pNumScenes = 1;
  int pPieces = 0;  // n
  int pScene = 1;   // the picture drawn
  engine::GroupPtr pStrips, pReference;
  std::shared_ptr<engine::RectShape> pStripFrame;
  std::vector<Strip> pStripList;  // strip i at index i - 1
  std::vector<double> pSlotX;     // slot j's x at index j - 1
  bool pFinished = false;

 private:
  void createStrips(const std::vector<int>& order);
  void createReference();
  void drop(Strip& strip);
  void glide(Strip& strip, double ms);
};

void registerSortImageByNumbersScene();

}  // namespace pawlette
