#pragma once
// The classic jigsaw, scene "games.jigsawpuzzles.puzzle" (floor 4, doors 1, 7, 9 and 10),
// opened only by the creator (puzzlecreator.h) with the pieces it has cut. On the left lies
// the board: the outline of all piece shapes over a faint reference picture when the level
// asks for one; on the right the piece tray (piecetray.h), where the pieces wait smaller.
//
// The child drags a piece out of the tray sideways (a vertical drag scrolls the tray
// instead). Dropped near a snap point, the piece glides onto the first point in order that
// is within half its height; on its own point it locks and sparkles, on another's it stays
// loose there and blocks that point until it is picked up again. Dropped over the tray it
// goes back in among the others at the height it was let go; anywhere else it lies loose
// where it fell, though never under a wide screen's black side bars. When every piece is
// locked the level is won; playing a level again goes back through the creator, which cuts
// a new picture.
//
// Every touch is taken in board units (the board group's content-to-local), so a piece
// stays under the finger whatever the screen's shape. A cancelled touch is a release. The
// board owns the piece images from its create on and lets them go with its last piece.
//
// Display names the test player reads: the pieces are images named "piece<i>"; the tray is
// the scroll view "piecetray", its arrows "traytop" and "traybottom".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/sceneitemimage.h"
#include "core/factories/sharedsound.h"
#include "engine/display/display.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "games/gameframe.h"
#include "games/jigsawpuzzles/piecetray.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace engine {
class Texture;
}

namespace pawlette {

class PuzzleScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.jigsawpuzzles.puzzle";
  static constexpr double kBoardScale = 0.88;
  static constexpr double kBoardWidth = 1132, kBoardHeight = 960;
  static constexpr engine::Point kOutlineCentre{400, 544.6};
  static constexpr double kSnapTop = 545.2;  // where the snap points' rows start, less H / 2
  static constexpr double kOutlineAlpha = 0.5, kReferenceAlpha = 0.5, kReferenceFadeMs = 400;
  static constexpr double kSnapMs = 300;
  // How far inside the open screen a loose piece's middle stays.
  static constexpr double kSightInset = 40;
  // Piece images keep canvas resolution (the creator cuts them so): one unit a pixel.
  static constexpr double kPixelScale = 1;

  struct Piece : jigsaw::TrayPiece {
    engine::ImagePtr image;
    int pSnapPoint = 0;  // the point it sits on, 0 for none
    double pRealWidth = 0, pRealHeight = 0;
    engine::TweenId snapGlide = 0;
  };

  PuzzleScene();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void nextPuzzle();
  void nextPuzzleStep2();
  bool onPieceTouch(Piece& piece, const engine::Event& event);
  // The phases of a touch on a piece, in board units (PieceTray::dispatchTouch).
  void pressed(Piece& piece, engine::Point touch, int id);
  void moved(Piece& piece, engine::Point touch, const engine::Event& event);
  void released(Piece& piece, int id);
  // The snap rule on a dropped piece; true when it took a point.
  bool checkSnapPoints(Piece& piece);
  void checkComplete();
  void endGame();
  // The level again: back to the creator with the level and the door.
  void restartGame(int level);

  // Where snap point i lies (board units), 1 to N.
  engine::Point snapPoint(int i) const { return pSnapPoints[static_cast<size_t>(i - 1)]; }
  bool built() const { return pBuilt; }
  bool won() const { return pWon; }
  engine::Group* board() const { return pFrame.board(); }
  jigsaw::PieceTray* tray() const { return pTray.get(); }

  GameFrame pFrame;
  std::vector<std::shared_ptr<engine::Texture>> pImages;  // the creator's cut, piece i at i - 1
  std::string pLayoutName = "layout2x2.xml";
  int pPuzzleId = 1;
  bool pShowReference = false;
  std::optional<jigsaw::JigsawLayout> pLayout;
  std::vector<std::unique_ptr<Piece>> pPieces;
  std::vector<engine::Point> pSnapPoints;
  std::unique_ptr<jigsaw::PieceTray> pTray;
  std::shared_ptr<SceneItemImage> pOutline;
  engine::ImagePtr pReference;
  std::shared_ptr<engine::RectShape> pReferenceBack;
  engine::EmitterPtr pStars;
  std::shared_ptr<SharedSound> pOkSound, pSnapSound;

 private:
  void buildOutline();
  void buildReference();
  void buildPieces();
  void startHint();
  Piece* pieceOn(int point) const;
  void locked(Piece& piece, engine::Point point);
  void keepInSight(Piece& piece);

  bool pBuilt = false;
  bool pWon = false;
};

void registerPuzzleScene();

}  // namespace pawlette
