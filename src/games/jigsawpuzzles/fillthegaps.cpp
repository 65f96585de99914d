/*
 * Plays a level in which shaped pieces are dragged into the gaps of a base picture. A start clears
 * the last level, gets a board from pFrame, draws one game and turns each piece whose picture
 * loads into an entry of pPieces. Touches reach onPieceTouch with the entry's index, so the order
 * of pPieces must hold until the next start. The end of a drag goes to drop, which glides the
 * piece in and counts it, or sends it back; the level is won when pPlaced reaches the size of
 * pPieces.
 */
#include "games/jigsawpuzzles/fillthegaps.h"

#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

constexpr double kCanvasWidth = 1332, kCanvasHeight = 960;

void logLine(const std::string& line) { engine::log::write("[FILL THE GAPS] - " + line); }

std::shared_ptr<engine::RectShape> panel(engine::Group& view, double left, double right, double height) {
  // With the anchor at 0, x is the band's left edge and the width is right less left: the right
  // panel is 412 + 43 = 455 wide.
  auto band = engine::RectShape::create(&view, right - left, height);
  band->anchorX = band->anchorY = 0;
  band->x = left;
  band->alpha = 0.3;
  // Just above the background, under the character.
  view.insert(2, band);
  return band;
}

// A piece's glide to a point, back at full size and fully seen.
engine::TweenSpec glideTo(engine::Point to, double ms) {
  // Scale and alpha are set too, because a drop can cut the press's growth short and leave the
  // piece between sizes.
  return engine::TweenSpec{}.x(to.x).y(to.y).xScale(1).yScale(1).alpha(1).ms(ms).ease(engine::easing::outQuad);
}

}  // namespace

FillTheGapsScene::FillTheGapsScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void FillTheGapsScene::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  const double cx = pFrame.centre().x, height = engine::rt().content().height;
  pRightPanel = panel(view(), cx + kRightPanelFrom, cx + kRightPanelTo, height);
  // Only the right edge follows the centre here; the left edge is a fixed x, so this band widens
  // with the content.
  pLeftPanel = panel(view(), kLeftPanelFrom, cx + kLeftPanelTo, height);
}

void FillTheGapsScene::startPuzzle(int level) {
  // Cleared before anything can fail, so a start that finds no game leaves no old piece for
  // onPieceTouch to find.
  pPieces.clear();
  pBase.reset();
  pGame.reset();
  engine::Group& board = pFrame.beginLevel(level);
  // The design canvas, centred on the content centre.
  const engine::Point c = pFrame.centre();
  board.x = c.x - kCanvasWidth / 2;
  board.y = c.y - kCanvasHeight / 2;
  pPlaced = 0;
  pGame = getXMLPuzzle(level);
  if (!pGame) return;
  const auto& base = pGame->base;
  pBase = gamePicture(&board, std::string(jigsaw::kResourceFolder) + base.file, base.width, base.height);
  if (pBase) {
    pBase->name = "base";
    pBase->x = base.left;
    pBase->y = base.top;
  }
  createPuzzlePieces(*pGame);
  if (pFrame.hintDue() && !pPieces.empty()) {
    const Piece& first = pPieces.front();
    pFrame.newDragHint({.from = {first.start.x, first.start.y}, .to = HintPoint{first.target.x, first.target.y},
                        .duration = kHintMs});
    pFrame.startHint();
    if (auto* hint = pFrame.dragHint(); hint && hint->pDisplayGroup) hint->pDisplayGroup->toFront();
  }
}

std::optional<jigsaw::GapGame> FillTheGapsScene::getXMLPuzzle(int level) {
  const auto entry = jigsaw::readPuzzle(pFrame.door());
  const jigsaw::PuzzleLevel* data = entry ? entry->level(level) : nullptr;
  if (!data || data->games.empty()) {
    logLine("No game for door " + std::to_string(pFrame.door()) + " level " + std::to_string(level));
    return std::nullopt;
  }
  const int n = static_cast<int>(data->games.size());
  // The draw counts from 1, hence the - 1: a level with a single game draws 1 and takes index 0.
  return data->games[static_cast<size_t>(engine::rt().random().range(1, n) - 1)];
}

void FillTheGapsScene::createPuzzlePieces(const jigsaw::GapGame& game) {
  const double waitScale = game.initScale.value_or(1);
  for (const auto& spec : game.pieces) {
    auto image = gamePicture(pFrame.board(), std::string(jigsaw::kResourceFolder) + spec.file, spec.width, spec.height);
    // A piece without a picture gets no entry, so the win never waits for it.
    if (!image) continue;
    image->name = "piece";
    image->mask = jigsaw::gameMask(std::string(jigsaw::kResourceFolder) + spec.maskFile);
    image->x = spec.originalLeft;
    image->y = spec.originalTop;
    image->xScale = image->yScale = waitScale;
    const size_t index = pPieces.size();
    // The listener keeps the index, not a pointer, because pPieces may move its entries as it
    // grows.
    image->addEventListener("touch", [this, index](const engine::Event& e) { return onPieceTouch(index, e); });
    Piece piece;
    piece.image = image;
    piece.target = {spec.left, spec.top};
    piece.start = {spec.originalLeft, spec.originalTop};
    piece.waitScale = waitScale;
    pPieces.push_back(std::move(piece));
  }
}

bool FillTheGapsScene::onPieceTouch(size_t index, const engine::Event& event) {
  if (pFrame.inputLocked() || index >= pPieces.size()) return false;
  Piece& piece = pPieces[index];
  if (piece.solved) return true;
  auto& tweens = engine::rt().tweens();
  switch (piece.drag.handle(*piece.image, event)) {
    case jigsaw::FingerDrag::Step::Pressed:
      piece.image->toFront();
      pFrame.hideHint();
      // Stops a glide back that is still running, which would otherwise pull the piece out of the
      // child's hand.
      tweens.cancel(piece.image.get());
      tweens.to(piece.image, engine::TweenSpec{}.xScale(1).yScale(1).ms(kGrowMs).ease(engine::easing::outElastic));
      // Taken: a piece lying under this one must not take the focus from it.
      return true;
    case jigsaw::FingerDrag::Step::Released:
    case jigsaw::FingerDrag::Step::Cancelled:
      tweens.cancel(piece.image.get());
      drop(piece);
      break;
    default: break;
  }
  // Anything else passes on to what lies below.
  return false;
}

void FillTheGapsScene::drop(Piece& piece) {
  auto& tweens = engine::rt().tweens();
  const double distance = std::hypot(piece.image->x - piece.target.x, piece.image->y - piece.target.y);
  // The limit itself is a miss: 60 across and 80 down is exactly 100 and goes back, while 60 and
  // 79 snaps in.
  if (distance < kSnapDistance) {
    tweens.to(piece.image, glideTo(piece.target, kSnapMs));
    piece.solved = true;
    ++pPlaced;
    pFrame.right(piece.target);
    pFrame.destroyHint();
    // pPlaced already counts this piece, so the last of five compares 5 with 5.
    if (pPlaced == static_cast<int>(pPieces.size()))
      pFrame.win();
    else
      logLine("Piece Placed. Not finished yet.");
    return;
  }
  pFrame.startHint();
  pFrame.wrong();
  logLine("Wrong Position");
  tweens.to(piece.image, glideTo(piece.start, kBackMs));
}

void registerFillTheGapsScene() {
  engine::rt().scenes().registerScene(FillTheGapsScene::kName, [] { return std::make_unique<FillTheGapsScene>(); });
}

}  // namespace pawlette
