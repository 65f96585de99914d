#pragma once
// "games.jigsawpuzzles.fillthegaps", door 3 of floor 4: a picture with gaps and, beside it,
// the shaped pieces that fill them. The child drags each piece into its gap; dropped less
// than 100 units from its place it snaps in, otherwise it glides back to where it waited.
// The level is won when every piece is in. Each level of the door lists one or more
// prepared games in puzzles.xml (puzzledata.h), and each start draws one of them.
//
// The board's units are those of the 1332 x 960 design canvas, whose centre is the content
// centre; the game's positions are read in them. Touches are taken into them too.
//
// Display names the test player reads: the picture with the gaps is "base", each piece an
// image "piece", masked to its shape. The pack paints every gap in one flat colour,
// kGapColour, where the piece's mask is open (the validator checks it): that is how a hole
// looks.
#include <optional>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/picturepieces.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {

class FillTheGapsScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.fillthegaps";
  static constexpr double kSnapDistance = 100;
  static constexpr double kGrowMs = 500, kSnapMs = 100, kBackMs = 400, kHintMs = 500;
  // The two white panels: the picture's, from x = -116 to cx - 58, and the pieces', from
  // cx - 43 to cx + 412, with a strip 15 wide left bare between them.
  static constexpr unsigned char kGapColour[3] = {0xd9, 0xc8, 0xe6};
  static constexpr double kLeftPanelFrom = -116, kLeftPanelTo = -58, kRightPanelFrom = -43, kRightPanelTo = 412;

  struct Piece {
    engine::ImagePtr image;
    engine::Point target, start;
    double waitScale = 1;
    bool solved = false;
    jigsaw::FingerDrag drag;
  };

  FillTheGapsScene();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds a game drawn from the level; with no usable game the board stays empty (a line).
  void startPuzzle(int level);
  // The game to play: the level's only one, or one of its list drawn at random.
  std::optional<jigsaw::GapGame> getXMLPuzzle(int level);
  void createPuzzlePieces(const jigsaw::GapGame& game);
  bool onPieceTouch(size_t index, const engine::Event& event);

  GameFrame pFrame;
  std::shared_ptr<engine::RectShape> pLeftPanel, pRightPanel;
  std::optional<jigsaw::GapGame> pGame;  // the game drawn for the level
  engine::ImagePtr pBase;
  std::vector<Piece> pPieces;
  int pPlaced = 0;

 private:
  void drop(Piece& piece);
};

void registerFillTheGapsScene();

}  // namespace pawlette
