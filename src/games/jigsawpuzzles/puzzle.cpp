/*
 * Runs a jigsaw board whose piece textures, layout name and puzzle id arrive in the scene
 * parameters. create reads them and sets up the board group, and the board itself is built once
 * the scene has been shown. Each touch then goes through the tray's dispatchTouch to pressed,
 * moved or released, and a release ends in a snap, a return to the tray or a glide back into
 * sight. A piece's pSnapPoint marks the point it occupies, with 0 for none, and pPlaced marks it
 * as locked in its right place. The end of a snap glide checks for the win.
 */
#include "games/jigsawpuzzles/puzzle.h"

#include <algorithm>
#include <cmath>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/libs/particledesigner.h"
#include "core/libs/tablehelper.h"
#include "core/sceneparams.h"
#include "engine/display/mask.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/easing.h"
#include "games/gameart.h"
#include "games/jigsawpuzzles/puzzlecreator.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[JIGSAW PUZZLES] - " + line); }

}  // namespace

PuzzleScene::PuzzleScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { restartGame(level); }) {}

void PuzzleScene::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  int level = 0;
  if (const auto* params = event.param<SceneParams>()) {
    pImages = params->pieces;
    pLayoutName = params->layout.value_or(pLayoutName);
    pPuzzleId = params->puzzleId.value_or(pPuzzleId);
    pShowReference = params->showReference.value_or(false);
    level = params->level.value_or(0);
  }
  pOkSound = SharedSound::get("resource/common/sound/gameok.mp3");
  pSnapSound = SharedSound::get("resource/common/sound/gamesnap.mp3");
  // The board group comes in behind the character, unscaled until the board is built.
  engine::Group& board = pFrame.beginLevel(level);
  const auto& content = engine::rt().content();
  board.x = (content.visibleWidth - kBoardWidth) / 2;
  board.y = (content.visibleHeight - kBoardHeight) / 2;
  for (const auto& character : pFrame.pCharacters) character->toFront();
  pLayout = jigsaw::readJigsawLayout(pLayoutName);
  pStars = ParticleDesigner::newEmitter("resource/particles/stars.json");
  board.insert(pStars);
  pStars->stop();
  // The listener runs from create on, but the tray exists only after nextPuzzleStep2, hence the
  // null check.
  pFrame.addFrameListener([this](double) {
    if (pTray) pTray->enterFrame();
  });
}

void PuzzleScene::show(const engine::SceneEvent& event) {
  pFrame.show(event);
  if (event.phase == engine::ScenePhase::Did) nextPuzzle();
}

void PuzzleScene::hide(const engine::SceneEvent& event) {
  pFrame.hide(event);
  if (event.phase != engine::ScenePhase::Will) return;
  auto& tweens = engine::rt().tweens();
  // The glides' callbacks hold bare pointers to the pieces, and the snap glide's can also win the
  // level, so both kinds are stopped as the scene starts to leave.
  for (const auto& piece : pPieces)
    if (piece->snapGlide) tweens.cancel(piece->snapGlide);
  if (pTray) pTray->cancelGlides();
}

void PuzzleScene::destroy() {
  pFrame.destroy();
  // The tray goes before the pieces: its destructor walks its bare piece pointers to cancel their
  // glides.
  pTray.reset();
  pPieces.clear();
  pImages.clear();
  pOkSound.reset();
  pSnapSound.reset();
}

void PuzzleScene::nextPuzzle() {
  // A board scene is built once: there is never an earlier board to fade out first.
  if (!pBuilt) nextPuzzleStep2();
}

void PuzzleScene::nextPuzzleStep2() {
  const int n = pLayout ? pLayout->pieceCount() : 0;
  // More textures than pieces are accepted, but each of the first n must be there. A missing
  // layout makes this false at once, so the loop reads no texture then.
  bool complete = pLayout && static_cast<int>(pImages.size()) >= n;
  for (int i = 0; complete && i < n; ++i) complete = pImages[static_cast<size_t>(i)] != nullptr;
  if (!complete) {
    logLine("No board: the layout " + pLayoutName + " or its " + std::to_string(n) + " pieces are missing");
    return;
  }
  engine::Group& board = *pFrame.board();
  buildOutline();
  buildReference();
  jigsaw::TraySpec spec;
  spec.width = pLayout->trayWidth;
  spec.pitch = pLayout->pieceWidth;
  spec.pieceScale = pLayout->initScale * kPixelScale;
  // The arrows stay dead until pBuilt is set at the end of the build, and afterwards whenever the
  // frame locks input.
  pTray = std::make_unique<jigsaw::PieceTray>(board, spec, [this] { return !pBuilt || pFrame.inputLocked(); });
  buildPieces();
  pStars->toFront();
  board.xScale = board.yScale = kBoardScale;
  pBuilt = true;
  // The hint comes after the scaling because it converts board points to content coordinates;
  // taken earlier, its end points would miss the pieces and the frames on screen.
  if (pFrame.hintDue()) startHint();
}

void PuzzleScene::buildOutline() {
  if (!pLayout->outlines) return;
  pOutline = std::make_shared<SceneItemImage>();
  auto group = pOutline->build("outlines", *pLayout->outlines, jigsaw::kLayoutsFolder, engine::BaseDir::Resource,
                               nullptr);
  if (!group) return;
  pFrame.board()->insert(group);
  group->x = kOutlineCentre.x;
  group->y = kOutlineCentre.y;
  group->alpha = kOutlineAlpha;
  if (pOutline->pMainImage) pOutline->pMainImage->filter = engine::Filter::Invert;
}

void PuzzleScene::buildReference() {
  engine::Group& board = *pFrame.board();
  const double w = pLayout->width, h = pLayout->height;
  if (pShowReference) {
    pReferenceBack = engine::RectShape::create(&board, w, h);
    pReferenceBack->x = kOutlineCentre.x;
    pReferenceBack->y = kOutlineCentre.y;
    pReferenceBack->alpha = 0;
  }
  // The picture is made whether or not it is to be shown; without pShowReference it stays at alpha
  // 0, with no fade started here.
  pReference = gamePicture(&board, jigsaw::scenePicture(pPuzzleId), w, h);
  if (pReference) {
    pReference->name = "reference";
    pReference->x = kOutlineCentre.x;
    pReference->y = kOutlineCentre.y;
    pReference->alpha = 0;
  }
  if (pShowReference) {
    auto& tweens = engine::rt().tweens();
    tweens.to(pReferenceBack, engine::TweenSpec().alpha(1).ms(kReferenceFadeMs));
    if (pReference) tweens.to(pReference, engine::TweenSpec().alpha(kReferenceAlpha).ms(kReferenceFadeMs));
  }
  // The outline was inserted first, so the backing and the picture would cover it without this.
  if (pOutline && pOutline->pDisplayGroup) pOutline->pDisplayGroup->toFront();
}

void PuzzleScene::buildPieces() {
  const jigsaw::JigsawLayout& layout = *pLayout;
  const int n = layout.pieceCount();
  for (int i = 1; i <= n; ++i) {
    auto piece = std::make_unique<Piece>();
    const auto& texture = pImages[static_cast<size_t>(i - 1)];
    // The image has no parent yet; the tray's place puts it into the scroll content further down.
    piece->image = engine::Image::fromTexture(nullptr, texture);
    piece->object = piece->image;
    piece->image->name = "piece" + std::to_string(i);
    const std::string maskFile = jigsaw::maskFile(layout.columns, layout.rows, i);
    if (const auto path = engine::rt().files().pathFor(maskFile)) piece->image->mask = engine::Mask::load(*path);
    // A piece stands on the board at kPixelScale, so this inverse multiplied by that scale comes
    // to 1.
    piece->image->maskScaleX = piece->image->maskScaleY = 1 / kPixelScale;
    piece->pId = i;
    piece->pRealWidth = texture->width() / static_cast<double>(layout.columns);
    piece->pRealHeight = texture->width() / static_cast<double>(layout.rows);
    // The listener may keep this pointer: the vector owns the pieces through unique_ptr, so its
    // growth does not move them.
    Piece* p = piece.get();
    piece->image->addEventListener("touch", [this, p](const engine::Event& e) { return onPieceTouch(*p, e); });
    // Turning a piece by a tap is switched off: taps on pieces do nothing.
    piece->image->addEventListener("tap", [](const engine::Event&) { return true; });
    pTray->add(*piece);
    const jigsaw::LayoutItem& item = layout.itemOfPiece(i);
    // Entry i - 1 belongs to piece i, so a piece is right exactly when its point's number equals
    // its pId. Layout items count from the layout's top-left corner: with a layout 800 wide, an
    // item at left 100 lands 300 units left of the outline's centre.
    pSnapPoints.push_back({item.left + kOutlineCentre.x - layout.width / 2, item.top + kSnapTop - layout.height / 2});
    pPieces.push_back(std::move(piece));
  }
  // The order holds piece numbers from 1: with 3, 1, 2 slot 1 gets piece 3. Each number must occur
  // once, or a piece would be left without a slot.
  const auto order = tablehelper::unsortedTable(n);
  for (int j = 1; j <= n; ++j) pTray->place(*pPieces[static_cast<size_t>(order[static_cast<size_t>(j - 1)] - 1)], j);
  pTray->setScrollHeight(n);
}

void PuzzleScene::startHint() {
  const auto sorted = pTray->getSortedScrollItems();
  if (sorted.empty()) return;
  const Piece& first = static_cast<const Piece&>(*sorted.front());
  // Both ends are turned into content coordinates because the hint hangs in the scene's view, not
  // in the scaled board. It leads from the top slot to the right place of the piece lying there.
  const engine::Point from = pTray->content().localToContent(pTray->slot(1));
  const engine::Point to = pFrame.board()->localToContent(snapPoint(first.pId));
  auto& hint = pFrame.newDragHint({.from = {from.x, from.y}, .to = HintPoint{to.x, to.y}, .parent = &view()});
  hint.startAnimation();
}

// Null means the point is free. Loose pieces that snapped to a wrong point count as well, so they
// block it until they are picked up.
PuzzleScene::Piece* PuzzleScene::pieceOn(int point) const {
  for (const auto& piece : pPieces)
    if (piece->pSnapPoint == point) return piece.get();
  return nullptr;
}

bool PuzzleScene::onPieceTouch(Piece& piece, const engine::Event& event) {
  // Refusing placed pieces also protects the final glide: a locked piece cannot be pressed, so
  // pressed never cancels the glide whose end checks for the win.
  if (!pBuilt || pFrame.inputLocked() || piece.pPlaced) return true;
  pTray->dispatchTouch(*this, piece, event);
  return true;
}

void PuzzleScene::pressed(Piece& piece, engine::Point touch, int id) {
  // A snap or return glide still running would pull the piece away from the finger.
  if (piece.snapGlide) engine::rt().tweens().cancel(piece.snapGlide);
  piece.snapGlide = 0;
  pTray->press(piece, touch, id);
  // Frees the point the piece held, so that another piece can take it and this piece does not
  // block itself in checkSnapPoints.
  piece.pSnapPoint = 0;
  pFrame.destroyHint();
}

void PuzzleScene::moved(Piece& piece, engine::Point touch, const engine::Event& event) {
  // The move that takes a piece out only changes its group and scale; it follows the finger from
  // the next move on.
  if (!piece.pInScroll) {
    piece.object->xScale = piece.object->yScale = kPixelScale;
    pTray->follow(piece, touch, piece.pRealWidth, piece.pRealHeight);
  } else if (pTray->moveInTray(piece, touch, event)) {
    pTray->takeOut(piece, touch, kPixelScale);
  }
}

void PuzzleScene::released(Piece& piece, int id) {
  pTray->letGo(piece, id);
  // A piece that never left the tray needs nothing more. Snapping is tried before the tray, so a
  // piece within reach of a free point snaps even where its box overlaps the tray.
  if (piece.pInScroll || checkSnapPoints(piece)) return;
  if (pTray->overlapScrollView({piece.object->x, piece.object->y}, piece.pRealWidth, piece.pRealHeight))
    pTray->putBack(piece);
  else
    keepInSight(piece);
}

void PuzzleScene::keepInSight(Piece& piece) {
  // A finger can let go over a wide screen's black side bars, which cover every scene: a
  // piece left there could be neither seen nor touched again. Its middle (always part of the
  // piece) comes back inside the open screen.
  const auto& content = engine::rt().content();
  // Each side takes the tighter of the visible area's edge and the bar's edge, then the inset. The
  // clamping is done in content coordinates, as the bars do not follow the board's scale.
  const double left = std::max(content.originX(), gWideScreenCorrection) + kSightInset;
  const double right = std::min(content.originX() + content.visibleWidth, content.width - gWideScreenCorrection) - kSightInset;
  const double top = content.originY() + kSightInset, bottom = content.originY() + content.visibleHeight - kSightInset;
  engine::Group& board = *pFrame.board();
  const engine::Point at = board.localToContent({piece.object->x, piece.object->y});
  const engine::Point inside{std::clamp(at.x, left, right), std::clamp(at.y, top, bottom)};
  if (inside.x == at.x && inside.y == at.y) return;
  const engine::Point to = board.contentToLocal(inside);
  Piece* gliding = &piece;
  piece.snapGlide = engine::rt().tweens().to(
      piece.object, engine::TweenSpec().x(to.x).y(to.y).ms(kSnapMs).ease(engine::easing::outExpo).then([gliding] {
        gliding->snapGlide = 0;
      }));
}

bool PuzzleScene::checkSnapPoints(Piece& piece) {
  // Half the texture's height at board scale: a texture 400 high at a scale of 0.5 would give a
  // reach of 100, and a piece exactly 100 away does not snap.
  const double reach = piece.image->texture()->height() * kPixelScale / 2;
  int candidate = 0;
  // The search stops at the lowest-numbered point within reach, which need not be the nearest. If
  // that point is occupied the piece does not snap at all.
  for (int i = 1; i <= static_cast<int>(pSnapPoints.size()) && !candidate; ++i) {
    const engine::Point p = snapPoint(i);
    if (std::hypot(p.x - piece.object->x, p.y - piece.object->y) < reach) candidate = i;
  }
  if (!candidate || pieceOn(candidate)) return false;
  // Claimed before the glide starts, so a second piece dropped meanwhile finds the point taken.
  piece.pSnapPoint = candidate;
  const engine::Point point = snapPoint(candidate);
  Piece* gliding = &piece;
  piece.snapGlide = engine::rt().tweens().to(piece.object, engine::TweenSpec()
                                                                .x(point.x)
                                                                .y(point.y)
                                                                .ms(kSnapMs)
                                                                .ease(engine::easing::outExpo)
                                                                .then([this, gliding] {
                                                                  gliding->snapGlide = 0;
                                                                  // Checked when the glide ends, so the win waits
                                                                  // until the last piece has arrived.
                                                                  checkComplete();
                                                                }));
  // Any free point holds a piece, but only its own locks it; on a wrong one it stays loose and can
  // be dragged off again.
  if (candidate == piece.pId)
    locked(piece, point);
  else if (pSnapSound)
    pSnapSound->play();
  return true;
}

void PuzzleScene::locked(Piece& piece, engine::Point point) {
  // Set at once, not at the glide's end, so the piece can no longer be picked up while it slides
  // in.
  piece.pPlaced = true;
  // Locked pieces lie under the loose ones.
  for (const auto& other : pPieces)
    if (!other->pPlaced) other->object->toFront();
  pStars->x = point.x;
  pStars->y = point.y;
  pStars->toFront();
  pStars->start();
  if (pOkSound) pOkSound->play();
  pFrame.animateCharacters("ok");
}

void PuzzleScene::checkComplete() {
  // Two pieces locked shortly after each other can both be placed before either glide ends; both
  // callbacks then get here, and pWon lets only the first win.
  if (pWon || !pBuilt) return;
  for (const auto& piece : pPieces)
    if (!piece->pPlaced) return;
  pWon = true;
  endGame();
}

void PuzzleScene::endGame() { pFrame.win(); }

// The board is not rebuilt in place: the level and door go to the PuzzleCreator scene, without the
// present pieces or layout.
void PuzzleScene::restartGame(int level) {
  SceneParams params;
  params.level = level;
  params.doorId = pFrame.door();
  gotoScene(PuzzleCreator::kName, std::move(params), 0);
}

void registerPuzzleScene() {
  engine::rt().scenes().registerScene(PuzzleScene::kName, [] { return std::make_unique<PuzzleScene>(); });
}

}  // namespace pawlette
