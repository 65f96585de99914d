/*
 * Builds a board of turned picture tiles for a level and follows the taps until all of them stand
 * upright. pFrame calls startPuzzle, which clears the old tiles and lets createPuzzle build only
 * after getXMLPuzzle has filled the picture count and grid size. A tap goes to onPieceTouch, which
 * settles the tile's angle and the finish test at once and leaves a tween to show the turn.
 * pFinished stops further taps, and pFinalPlayed keeps the ending to one run per level.
 */
#include "games/jigsawpuzzles/rotationpuzzle.h"

#include <algorithm>
#include <cmath>

#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "games/jigsawpuzzles/picturepieces.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[ROTATION PUZZLE] - " + line); }

}  // namespace

RotationPuzzleScene::RotationPuzzleScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

bool RotationPuzzleScene::getXMLPuzzle(int level) {
  const auto data = jigsaw::readDoorLevel(pFrame.door(), level);
  // Without level data columns is empty too, so one test covers both failures and the members keep
  // their old values.
  const auto columns = data ? jigsaw::wholeNumber(data->level.columns, 1, kMaxColumns) : std::nullopt;
  if (!columns) {
    logLine("No pictures (numscenes) or columns for " + jigsaw::doorAndLevel(pFrame.door(), level));
    return false;
  }
  pNumScenes = data->scenes;
  pColumns = *columns;
  // Integer division that rounds up: 3 columns give 2 rows, 5 give 3.
  pRows = (pColumns + 1) / 2;
  return true;
}

void RotationPuzzleScene::startPuzzle(int level) {
  pTiles.clear();
  pGrid.reset();
  engine::Group& board = pFrame.beginLevel(level);
  const engine::Point c = pFrame.centre();
  board.x = c.x;
  board.y = c.y;
  pFinished = pFinalPlayed = false;
  if (!getXMLPuzzle(level)) return;
  createPuzzle();
}

void RotationPuzzleScene::createPuzzle() {
  pScene = jigsaw::drawScene(pNumScenes);
  const std::string picture =
      pFrame.level() == 1 ? jigsaw::scenePicture(pScene) : kPictureStem + std::to_string(pScene) + ".jpg";
  const double w = kTile * pColumns, h = kTile * pRows;
  pGrid = engine::Group::create(pFrame.board());
  pGrid->name = "grid";
  auto frame = engine::RectShape::create(pGrid.get(), w + 4, h + 4);
  frame->fill = {1, 1, 1, 0};
  frame->strokeWidth = 2;
  frame->stroke = {1, 1, 1, 1};
  const auto mask = jigsaw::gameMask(kMask);
  auto& random = engine::rt().random();
  for (int r = 1; r <= pRows; ++r)
    for (int col = 1; col <= pColumns; ++col) {
      // The square's middle, from the picture's top-left corner. With 4 columns and 2 rows (800 x
      // 400) the first is 100, 100 and lands at -300, -100 in the grid.
      const engine::Point part{(col - 1) * kTile + kTile / 2, (r - 1) * kTile + kTile / 2};
      auto image = jigsaw::pictureOfPart(pGrid.get(), picture, w, h, mask, 1, 1, part);
      if (!image) continue;
      image->name = "tile";
      // The square stands in its place of the picture, whose middle is the grid's origin.
      image->x = part.x - w / 2;
      image->y = part.y - h / 2;
      Tile tile;
      tile.image = image;
      tile.row = r;
      tile.column = col;
      tile.pRealRotation = 90.0 * random.range(1, 3);
      image->rotation = tile.pRealRotation;
      // Counts the tiles made, not the grid cells, as a tile without an image is left out. A
      // pointer would go stale when pTiles grows.
      const size_t index = pTiles.size();
      image->addEventListener("tap", [this, index](const engine::Event&) {
        onPieceTouch(index);
        return true;
      });
      pTiles.push_back(std::move(tile));
    }
  pGrid->x = kGridX;
  // Two rows (400 units) are scaled by 1.25, three (600) by about 0.83.
  pGrid->xScale = pGrid->yScale = kGridHeight / h;
  if (pFrame.hintDue() && !pTiles.empty()) {
    const auto& first = *pTiles.front().image;
    pFrame.newTapHint({.x = first.x, .y = first.y, .parent = pGrid.get()});
    if (auto* hint = pFrame.tapHint(); hint && hint->pDisplayGroup) hint->pDisplayGroup->toFront();
    pFrame.startHint();
  }
}

void RotationPuzzleScene::onPieceTouch(size_t index) {
  if (pFinished || pFrame.inputLocked() || index >= pTiles.size()) return;
  Tile& tile = pTiles[index];
  auto& tweens = engine::rt().tweens();
  if (tile.turn) tweens.cancel(tile.turn);
  // Not wrapped at 360: from 270 the tween has to run on to 360, while a target of 0 would spin
  // the tile backwards.
  tile.pRealRotation += 90;
  checkEnd();
  if (gSoundManager) gSoundManager->playFX("flipcard");
  // From wherever it stands, so a turn cut short is taken up from its angle.
  tile.turn = tweens.to(tile.image, engine::TweenSpec{}.rotation(tile.pRealRotation).ms(kTurnMs).then([this] {
    turnEnded();
  }));
  pFrame.destroyHint();
}

bool RotationPuzzleScene::checkEnd() {
  // The angles are whole multiples of 90, so the exact comparison holds: 270 + 90 leaves 0. An
  // empty list would count as finished.
  pFinished = std::all_of(pTiles.begin(), pTiles.end(),
                          [](const Tile& t) { return std::fmod(t.pRealRotation, 360.0) == 0; });
  return pFinished;
}

void RotationPuzzleScene::turnEnded() {
  // pFinished is set at the tap, but the ending waits for a turn to end. Several turns may end
  // after that tap, and pFinalPlayed lets just the first through.
  if (!pFinished || pFinalPlayed) return;
  pFinalPlayed = true;
  playFinalAnimation();
}

void RotationPuzzleScene::playFinalAnimation() {
  for (const auto& tile : pTiles) {
    const auto& image = *tile.image;
    // At each tile's own middle.
    pFrame.stars(view(), view().contentToLocal(image.parent()->localToContent({image.x, image.y})));
  }
  pFrame.right();
  pFrame.win();
}

void registerRotationPuzzleScene() {
  engine::rt().scenes().registerScene(RotationPuzzleScene::kName, [] { return std::make_unique<RotationPuzzleScene>(); });
}

}  // namespace pawlette
