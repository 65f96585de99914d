/*
 * Runs a puzzle in which round pieces cut from a picture are dragged onto the bubbles covering
 * their places. startPuzzle() reads the level's data, draws a picture, has createPieces() lay out
 * bubbles and pieces, and ends in startPuzzle2(), which attaches touch handling and unlocks input.
 * A drop goes through onPieceTouch() to checkPiece(), which either pops the bubble or lets the
 * piece glide home. When a bubble has popped, checkComplete() looks at the whole list and hands a
 * finished level to pFrame. Touches index into pPieces, so the list must not change once
 * startPuzzle2() has run.
 */
#include "games/jigsawpuzzles/bubblepuzzle.h"

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[BUBBLE PUZZLE] - " + line); }

}  // namespace

// The frame keeps this lambda as its level builder, so a level picked in an overlay ends up in
// startPuzzle().
BubblePuzzleScene::BubblePuzzleScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

BubblePuzzleScene::Column BubblePuzzleScene::homeColumn(int level) {
  switch (level) {
    case 1: return {530, -240, -150, 140, 0.9};
    case 2: return {530, -290, -150, 90, 0.95};
    default: return {490, -310, -120, 65, 0.9};
  }
}

void BubblePuzzleScene::create(const engine::SceneEvent& event) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  pFrame.create(event);
}

// False means that the data is missing or a number is out of range, and the members for the grid
// then keep their earlier values.
bool BubblePuzzleScene::getPuzzleType(int level) {
  const std::string where = jigsaw::doorAndLevel(pFrame.door(), level);
  const auto data = jigsaw::readDoorLevel(pFrame.door(), level);
  const auto rows = data ? jigsaw::wholeNumber(data->level.rows, 1, kMaxGridSide) : std::nullopt;
  const auto columns = data ? jigsaw::wholeNumber(data->level.columns, 1, kMaxGridSide) : std::nullopt;
  const auto pieces = data ? jigsaw::wholeNumber(data->level.numPieces, 1, 1000000) : std::nullopt;
  if (!rows || !columns || !pieces) {
    logLine("No pictures (numscenes), grid (rows, columns) or bubbles (numpieces) for " + where);
    return false;
  }
  pNumScenes = data->scenes;
  pRows = *rows;
  pColumns = *columns;
  pNumPieces = *pieces;
  if (pNumPieces > pRows * pColumns) {
    logLine(std::to_string(pNumPieces) + " bubbles do not fit " + std::to_string(pRows * pColumns) + " cells for " +
            where + ": one a cell");
    // Each bubble takes a cell of its own, so a 3 x 4 grid asked for 15 bubbles gets 12.
    pNumPieces = pRows * pColumns;
  }
  return true;
}

// Rows and columns count from 1, and the 0.5 moves from a cell's far edge to its middle: with 4
// columns, column 1 lies at 1/8 of the width and column 4 at 7/8.
engine::Point BubblePuzzleScene::cellCentre(int row, int column) const {
  return {(column - 0.5) * kPictureWidth / pColumns, (row - 0.5) * kPictureHeight / pRows};
}

void BubblePuzzleScene::startPuzzle(int level) {
  pPieces.clear();
  pPicture.reset();
  // Locked until startPuzzle2() finishes. The early returns below leave it locked, with a board
  // that has no pieces.
  pLocked = true;
  pWon = false;
  pFrame.beginLevel(level);
  if (!getPuzzleType(level)) return;
  pScene = jigsaw::drawScene(pNumScenes);
  const engine::Point c = pFrame.centre();
  pPicture = gamePicture(pFrame.board(), jigsaw::scenePicture(pScene), kPictureWidth, kPictureHeight);
  if (!pPicture) return;
  pPicture->name = "picture";
  // The position must be set before createPieces(), which converts cell centres through the
  // picture's placement.
  pPicture->x = c.x + kPictureX;
  pPicture->y = c.y;
  createPieces();
  startPuzzle2();
}

void BubblePuzzleScene::createPieces() {
  std::vector<std::pair<int, int>> cells;
  for (int r = 1; r <= pRows; ++r)
    for (int col = 1; col <= pColumns; ++col) cells.push_back({r, col});
  // Sized by row height alone, so the column count doesn't affect the bubbles.
  pDiameter = kPictureHeight / pRows * kBubbleShare;
  const auto mask = jigsaw::gameMask(kMask);
  const std::string picture = jigsaw::scenePicture(pScene);
  const engine::Point c = pFrame.centre();
  const Column home = homeColumn(pFrame.level());
  auto& random = engine::rt().random();
  for (int i = 1; i <= pNumPieces && !cells.empty(); ++i) {
    // The draw is 1..size, shifted to an index of 0..size - 1. Erasing the drawn cell keeps two
    // bubbles from sharing it.
    const size_t drawn = static_cast<size_t>(random.range(1, static_cast<int>(cells.size())) - 1);
    const auto [row, column] = cells[drawn];
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(drawn));
    const engine::Point part = cellCentre(row, column);
    const engine::Point onBoard = pPicture->localToContent(part);
    Piece piece;
    piece.pId = i;
    piece.bubble = gamePicture(pFrame.board(), kBubble, pDiameter, pDiameter);
    if (piece.bubble) {
      piece.bubble->name = "bubble";
      piece.bubble->x = onBoard.x;
      piece.bubble->y = onBoard.y;
    }
    // Dividing by kMaskSize scales the mask to the bubble's diameter, so the piece shows just the
    // part of the picture its bubble covers.
    piece.image = jigsaw::pictureOfPart(pFrame.board(), picture, kPictureWidth, kPictureHeight, mask,
                                        pDiameter / kMaskSize, pDiameter / kMaskSize, part);
    // A piece that can't be made is left out of the list, so pId need not equal index + 1, and its
    // slot in the home column stays empty.
    if (!piece.image) continue;
    piece.image->name = "piece";
    // Staggers the column: odd pieces shift sideways by dx, even ones stay at x0, and each piece
    // sits dy further along than the one before.
    piece.image->x = c.x + home.x0 + home.dx * (i % 2);
    piece.image->y = c.y + home.y0 + home.dy * (i - 1);
    piece.solution = onBoard;
    pPieces.push_back(std::move(piece));
  }
}

void BubblePuzzleScene::startPuzzle2() {
  const double rest = homeColumn(pFrame.level()).restScale;
  for (size_t index = 0; index < pPieces.size(); ++index) {
    Piece& piece = pPieces[index];
    piece.image->alpha = 1;
    piece.image->xScale = piece.image->yScale = rest;
    piece.pPlaced = false;
    // Remembered as the place a missed piece glides back to, and as the start of the hint's drag.
    piece.original = {piece.image->x, piece.image->y};
    piece.image->addEventListener("touch", [this, index](const engine::Event& e) { return onPieceTouch(index, e); });
    if (piece.bubble) piece.bubble->alpha = 1;
  }
  // The hint traces the first piece's way to its bubble. Its parent is the view, so removing the
  // board doesn't remove it; beginLevel() ends it through destroyHint().
  if (pFrame.hintDue() && !pPieces.empty()) {
    const Piece& first = pPieces.front();
    pFrame.newDragHint({.from = {first.original.x, first.original.y},
                        .to = HintPoint{first.solution.x, first.solution.y},
                        .duration = kHintMs,
                        .parent = &view()});
    pFrame.startHint();
  }
  pLocked = false;
}

bool BubblePuzzleScene::onPieceTouch(size_t index, const engine::Event& event) {
  if (pLocked || pFrame.inputLocked() || index >= pPieces.size()) return true;
  Piece& piece = pPieces[index];
  if (piece.pPlaced) return true;
  auto& tweens = engine::rt().tweens();
  switch (piece.drag.handle(*piece.image, event)) {
    case jigsaw::FingerDrag::Step::Pressed:
      // Caught on its way home after a miss: the glide ends so the piece stays in the hand.
      tweens.cancel(piece.image.get());
      tweens.to(piece.image, engine::TweenSpec{}.xScale(1).yScale(1).ms(kGrowMs).ease(engine::easing::outQuad));
      piece.image->toFront();
      pFrame.hideHint();
      break;
    case jigsaw::FingerDrag::Step::Released:
      // checkPiece() has already played the sound and shown the stars, so only the animation is
      // added here; the frame's right() or wrong() would repeat the sound.
      if (checkPiece(piece)) {
        pFrame.animateCharacters("ok");
        break;
      }
      pFrame.animateCharacters("wrong");
      // A quick drop can come while the growing tween still runs, and the two would pull the scale
      // in different directions.
      tweens.cancel(piece.image.get());
      {
        const double rest = homeColumn(pFrame.level()).restScale;
        tweens.to(piece.image, engine::TweenSpec{}
                                   .x(piece.original.x)
                                   .y(piece.original.y)
                                   .xScale(rest)
                                   .yScale(rest)
                                   .ms(kBackMs)
                                   .ease(engine::easing::outQuad));
      }
      // Brings back the hint hidden at the press. After a first correct drop there is none left,
      // and the call does nothing.
      pFrame.startHint();
      break;
    default: break;  // a cancelled touch is no drop: the piece stays where it was taken
  }
  return true;
}

bool BubblePuzzleScene::checkPiece(Piece& piece) {
  const double distance = std::hypot(piece.image->x - piece.solution.x, piece.image->y - piece.solution.y);
  // A drop at exactly kSnapDistance is a miss. Being 30 off in x and 40 off in y counts as 50.
  if (distance >= kSnapDistance) {
    if (gSoundManager) gSoundManager->playFX("gamesnap");
    return false;
  }
  // Set at the drop, not after the fade, so the piece takes no more touches while its bubble pops.
  piece.pPlaced = true;
  piece.image->visible = false;
  pFrame.destroyHint();
  // The check waits for the fade, so the win starts with the picture uncovered. A piece without a
  // bubble has nothing to wait for and is checked at once.
  if (piece.bubble)
    engine::rt().tweens().to(piece.bubble, engine::TweenSpec{}.alpha(0).ms(kPopMs).then([this] { checkComplete(); }));
  else
    checkComplete();
  pFrame.stars(*pFrame.board(), piece.solution);
  if (gSoundManager) gSoundManager->playFX("gameok");
  return true;
}

bool BubblePuzzleScene::checkComplete() {
  // If the last two pieces land while both bubbles are fading, the first fade to end already finds
  // every piece placed and wins; the second stops at pWon.
  if (!std::all_of(pPieces.begin(), pPieces.end(), [](const Piece& p) { return p.pPlaced; })) return false;
  // Bubbles popped together both end here: the level is won once.
  if (pWon) return true;
  pWon = true;
  pLocked = true;
  pFrame.win();
  return true;
}

void registerBubblePuzzleScene() {
  engine::rt().scenes().registerScene(BubblePuzzleScene::kName, [] { return std::make_unique<BubblePuzzleScene>(); });
}

}  // namespace pawlette
