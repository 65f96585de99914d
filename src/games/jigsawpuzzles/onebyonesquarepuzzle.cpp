/*
 * Deals the square tiles of a picture one at a time, to be dragged onto a framed board beside a
 * small ruled copy. createPuzzle builds all the tiles row by row at the start pose and shuffles
 * the order in pOrder; giveNextPiece sends the next one to the waiting pose and moves pNext on. A
 * right drop brings the next tile, a wrong one returns to the waiting pose. At most one unsolved
 * tile is out at a time, so a right drop with nothing left to give means that the picture is
 * complete.
 */
#include "games/jigsawpuzzles/onebyonesquarepuzzle.h"

#include <algorithm>
#include <cmath>

#include "core/libs/tablehelper.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[ONE BY ONE] - " + line); }

}  // namespace

OneByOneSquarePuzzleScene::OneByOneSquarePuzzleScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

bool OneByOneSquarePuzzleScene::getXMLPuzzle(int level) {
  const auto data = jigsaw::readDoorLevel(pFrame.door(), level);
  // The one number read from rows serves as both rows and columns, and must be whole and from 1 to
  // kMaxSide.
  const auto side = data ? jigsaw::wholeNumber(data->level.rows, 1, kMaxSide) : std::nullopt;
  if (!side) {
    logLine("No pictures (numscenes) or rows for " + jigsaw::doorAndLevel(pFrame.door(), level));
    return false;
  }
  // The fields change only once all the data has proved usable.
  pNumScenes = data->scenes;
  pSide = *side;
  return true;
}

void OneByOneSquarePuzzleScene::startPuzzle(int level) {
  const bool usable = getXMLPuzzle(level);
  pTiles.clear();
  pOrder.clear();
  pNext = 0;
  pReference.reset();
  engine::Group& board = pFrame.beginLevel(level);
  const engine::Point c = pFrame.centre();
  // The board's origin is the content centre, so the tiles' poses and solutions are offsets from
  // there.
  board.x = c.x;
  board.y = c.y;
  // Stops after beginLevel, so unusable data leaves an empty board in place of the last level's.
  if (!usable) return;
  pReference = engine::Group::create(&board);
  pReference->name = "reference";
  pReference->anchorChildren = true;
  createPuzzle();
  giveNextPiece();
}

void OneByOneSquarePuzzleScene::createPuzzle() {
  pScene = jigsaw::drawScene(pNumScenes);
  const std::string picture = kPictureStem + std::to_string(pScene) + ".jpg";
  gamePicture(pReference.get(), picture, kReference, kReference);
  const int n = pSide;
  const double tile = kBoard / n, small = kReference / n;
  const auto mask = jigsaw::gameMask(kMask);
  engine::Group& board = *pFrame.board();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      // The tile's middle, measured from the picture's top left corner. With n = 2, row 1, column
      // 2 has its middle at 0.75 of kBoard across and 0.25 down.
      const engine::Point part{(j - 1) * tile + tile / 2, (i - 1) * tile + tile / 2};
      Tile t;
      t.row = i;
      t.column = j;
      // The same middle on the board, where the picture's own middle is at (kBoardX, 0): the tile
      // above belongs at (kBoardX + 0.25 kBoard, -0.25 kBoard).
      t.solution = {part.x + kBoardX - kBoard / 2, part.y - kBoard / 2};
      t.image = jigsaw::pictureOfPart(&board, picture, kBoard, kBoard, mask, 1.0 / n, 1.0 / n, part);
      if (t.image) {
        t.image->name = "tile";
        t.image->x = kStart.x;
        t.image->y = kStart.y;
        t.image->rotation = kStart.rotation;
        // Read before the push_back below, so it is the index this tile will have.
        const size_t index = pTiles.size();
        t.image->addEventListener("touch", [this, index](const engine::Event& e) { return onPieceTouch(index, e); });
      }
      t.frame = engine::RectShape::create(&board, tile, tile);
      t.frame->name = "frame";
      // A fill with alpha 0 leaves only the outline to be seen.
      t.frame->fill = {1, 1, 1, 0};
      t.frame->strokeWidth = 3;
      t.frame->stroke = {1, 1, 1, 1};
      t.frame->x = t.solution.x;
      t.frame->y = t.solution.y;
      auto square = engine::RectShape::create(pReference.get(), small, small);
      square->anchorX = square->anchorY = 0;
      // Anchored by its top left corner, so the first square starts half a reference width left of
      // and above the middle.
      square->x = -kReference / 2 + (j - 1) * small;
      square->y = -kReference / 2 + (i - 1) * small;
      square->fill = {1, 1, 1, 0};
      square->strokeWidth = 2;
      square->stroke = {1, 1, 1, 1};
      pTiles.push_back(std::move(t));
    }
  pReference->x = kReferenceX;
  pReference->y = kReferenceY;
  // Holds tile numbers from 1 to n * n; each use takes off 1 to get the index in pTiles.
  pOrder = tablehelper::unsortedTable(n * n);
  pNext = 0;
  if (pFrame.hintDue() && !pOrder.empty()) {
    const Tile& first = pTiles[static_cast<size_t>(pOrder.front() - 1)];
    // The hint starts from the waiting pose, not from the tile, because the first tile is still at
    // the start pose until giveNextPiece runs.
    pFrame.newDragHint({.from = {kWaiting.x, kWaiting.y},
                        .to = HintPoint{first.solution.x, first.solution.y},
                        .duration = kHintMs});
    pFrame.startHint();
  }
}

void OneByOneSquarePuzzleScene::moveTo(Tile& tile, Pose pose, double ms, engine::easing::Fn ease) {
  engine::rt().tweens().to(tile.image,
                           engine::TweenSpec{}.x(pose.x).y(pose.y).rotation(pose.rotation).ms(ms).ease(ease));
}

void OneByOneSquarePuzzleScene::giveNextPiece() {
  // Every tile has been dealt; pNext then equals the size of pOrder.
  if (pNext >= pOrder.size()) return;
  Tile& tile = pTiles[static_cast<size_t>(pOrder[pNext++] - 1)];
  // Set before the glide, so the child can catch the tile while it is still coming in.
  tile.given = true;
  if (tile.image) moveTo(tile, kWaiting, kGiveMs, engine::easing::outQuad);
}

bool OneByOneSquarePuzzleScene::onPieceTouch(size_t index, const engine::Event& event) {
  if (pFrame.inputLocked() || index >= pTiles.size()) return true;
  Tile& tile = pTiles[index];
  // Solved tiles stay put; tiles not yet given wait unseen.
  if (tile.solved || !tile.given) return true;
  // Only tiles with an image were given a listener, so the pointer is set whenever a touch
  // arrives.
  auto& image = *tile.image;
  switch (tile.drag.handle(image, event)) {
    case jigsaw::FingerDrag::Step::Pressed:
      image.toFront();
      // The glide in, if still running, goes on: the press only grows, fades and straightens.
      engine::rt().tweens().to(tile.image, engine::TweenSpec{}.xScale(1.1).yScale(1.1).alpha(0.7).rotation(0).ms(kPressMs));
      pFrame.hideHint();
      break;
    case jigsaw::FingerDrag::Step::Moved:
      // The tile may still be turning straight, so its tilt is kept within the hold limit while
      // the finger moves it.
      image.rotation = std::clamp(image.rotation, -kRotationHold, kRotationHold);
      break;
    case jigsaw::FingerDrag::Step::Released:
    // A cancelled touch is judged like a release; otherwise the tile would stay enlarged and half
    // faded where the finger left it.
    case jigsaw::FingerDrag::Step::Cancelled: drop(tile); break;
    default: break;
  }
  return true;
}

void OneByOneSquarePuzzleScene::drop(Tile& tile) {
  auto& tweens = engine::rt().tweens();
  const double distance = std::hypot(tile.image->x - tile.solution.x, tile.image->y - tile.solution.y);
  // Strictly less, so a drop exactly at the limit goes back.
  if (distance < kSnapDistance) {
    // Besides moving the tile home, this undoes the press: scale 1.1, alpha 0.7 and any tilt.
    tweens.to(tile.image, engine::TweenSpec{}
                              .xScale(1)
                              .yScale(1)
                              .x(tile.solution.x)
                              .y(tile.solution.y)
                              .alpha(1)
                              .rotation(0)
                              .ms(kSnapMs)
                              .ease(engine::easing::outQuad));
    tile.solved = true;
    pFrame.right(tile.solution);
    // pNext counts the tiles dealt. With four tiles it is 3 when the third is solved, so the
    // fourth is given; it is 4 when that one is solved, and the ending plays.
    if (pNext >= pOrder.size())
      playFinalAnimation();
    else
      giveNextPiece();
    pFrame.destroyHint();
    return;
  }
  pFrame.startHint();
  if (auto* hint = pFrame.dragHint(); hint && hint->pDisplayGroup) hint->pDisplayGroup->toFront();
  pFrame.wrong();
  // Back to the waiting pose, not the start: the tile stays given and pNext does not move, so the
  // same tile must be placed before another comes.
  tweens.to(tile.image, engine::TweenSpec{}
                            .x(kWaiting.x)
                            .y(kWaiting.y)
                            .rotation(kWaiting.rotation)
                            .xScale(1)
                            .yScale(1)
                            .alpha(1)
                            .ms(kBackMs)
                            .ease(engine::easing::outQuad));
}

void OneByOneSquarePuzzleScene::playFinalAnimation() {
  auto& tweens = engine::rt().tweens();
  for (auto& tile : pTiles) tweens.to(tile.frame, engine::TweenSpec{}.alpha(0).ms(kFadeMs));
  // The first tile of the order, unmasked, shows the whole picture right over the board.
  Tile& first = pTiles[static_cast<size_t>(pOrder.front() - 1)];
  // The other tiles are hidden, so nothing stays on the board when the whole picture flies off.
  for (auto& tile : pTiles)
    if (&tile != &first && tile.image) tile.image->visible = false;
  if (first.image) {
    first.image->mask = nullptr;
    first.image->toFront();
    tweens.to(first.image, engine::TweenSpec{}
                               .rotation(-3)
                               .x(first.solution.x - 20)
                               .y(first.solution.y - 10)
                               .xScale(1.15)
                               .yScale(1.15)
                               .ms(kLiftMs)
                               .ease(engine::easing::outQuad));
    // Changes only x, so the picture keeps the lift's tilt and size while it flies.
    tweens.to(first.image,
              engine::TweenSpec{}.x(kFlightX).ms(kFlightMs).after(kFlightDelayMs).ease(engine::easing::inQuad));
  }
  // Called at once; the fade, the lift and the flight are only started by then and run on after
  // it.
  pFrame.win();
}

void registerOneByOneSquarePuzzleScene() {
  engine::rt().scenes().registerScene(OneByOneSquarePuzzleScene::kName,
                                      [] { return std::make_unique<OneByOneSquarePuzzleScene>(); });
}

}  // namespace pawlette
