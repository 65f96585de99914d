/*
 * Plays a level in which nine marked tiles cover a picture and nine matching pieces wait in a
 * tray. startPuzzle clears the last level, draws a picture, makes pieces and cells in pairs and
 * fills the tray in shuffled order. Touches go to the tray's dispatchTouch and are handled here as
 * pressed, moved and released; a drop outside the tray ends in right or returnToTray. Piece i and
 * cell i both stand at index i - 1 of their vectors, and the code relies on it. The win is checked
 * each time a cell has faded.
 */
#include "games/jigsawpuzzles/hiddenpuzzle.h"

#include <cmath>

#include "core/coreinit.h"
#include "core/libs/tablehelper.h"
#include "core/soundmanager.h"
#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/easing.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[JIGSAW PUZZLES] - " + line); }

constexpr engine::Point kOutlineCentre{400, 544.6};
constexpr double kBoardScale = 0.88, kBoardWidth = 1132, kBoardHeight = 960;
constexpr double kOutlineAlpha = 0.5;
constexpr double kCountScale = 2;  // a count cell's dots, against a mark's
constexpr double kCountDrop = 10, kCountNudge = 10;
constexpr double kSumSpread = 50;

std::string dotsPicture(int n) { return std::string(jigsaw::kHiddenFolder) + "dots" + std::to_string(n) + ".png"; }

}  // namespace

HiddenPuzzleScene::HiddenPuzzleScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void HiddenPuzzleScene::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  pLayout = jigsaw::readHiddenLayout();
  pFrame.addFrameListener([this](double) {
    // The listener outlives the levels, and there is no tray before the first one or after a start
    // that stopped early.
    if (pTray) pTray->enterFrame();
  });
}

void HiddenPuzzleScene::hide(const engine::SceneEvent& event) {
  pFrame.hide(event);
  if (event.phase == engine::ScenePhase::Will && pTray) pTray->cancelGlides();
}

void HiddenPuzzleScene::destroy() {
  pFrame.destroy();
  deletePuzzle();
}

// Cells count from 1, and pLayout must be set. An item at (100, 50) on the picture would stand at
// (100 - 80, 50 + 206) = (20, 256) on the board.
engine::Point HiddenPuzzleScene::cellPosition(int i) const {
  const auto& cell = pLayout->cells[static_cast<size_t>(i - 1)];
  return {cell.left + kCellShift.x, cell.top + kCellShift.y};
}

// Runs at each start and when the scene is destroyed. The tweens are cancelled before the pieces
// and cells go, because the callbacks of a return glide and of a fade use a raw piece pointer and
// an index into pCells.
void HiddenPuzzleScene::deletePuzzle() {
  // The scene can be torn down when no runtime is current, and then there are no tweens to reach.
  if (engine::Runtime::hasCurrent()) {
    auto& tweens = engine::rt().tweens();
    for (const auto& piece : pPieces) tweens.cancel(piece->object.get());
    for (const auto& cell : pCells) tweens.cancel(cell.group.get());
  }
  // The tray was given its pieces by reference, so it goes first.
  pTray.reset();
  pPieces.clear();
  pCells.clear();
  pPicture.reset();
  pOutline.reset();
}

void HiddenPuzzleScene::startPuzzle(int level) {
  deletePuzzle();
  engine::Group& board = pFrame.beginLevel(level);
  pWon = false;
  const auto& content = engine::rt().content();
  board.x = (content.visibleWidth - kBoardWidth) / 2;
  board.y = (content.visibleHeight - kBoardHeight) / 2;
  if (!pLayout) return logLine("No level: the hidden puzzle's layout is unusable");
  const auto type = getPuzzleType();
  // getPuzzleType also fills pNumScenes, so the count can be tested only after that call.
  if (!type || !pNumScenes) return logLine("No level: door " + std::to_string(pFrame.door()) + " level " +
                                           std::to_string(level) + " has no type or pictures");
  pPuzzleId = jigsaw::drawScene(*pNumScenes);
  pPicture = gamePicture(&board, jigsaw::scenePicture(pPuzzleId), jigsaw::kPictureWidth, jigsaw::kPictureHeight);
  pOutline = gamePicture(&board, std::string(jigsaw::kLayoutsFolder) + "outlines3x3.png", jigsaw::kPictureWidth,
                         jigsaw::kPictureHeight);
  for (const auto& picture : {pPicture, pOutline}) {
    if (!picture) continue;
    picture->x = kOutlineCentre.x;
    picture->y = kOutlineCentre.y;
  }
  if (pOutline) {
    pOutline->filter = engine::Filter::Invert;
    pOutline->alpha = kOutlineAlpha;
  }
  jigsaw::TraySpec spec;
  spec.width = kTrayPitch;
  spec.pitch = kTrayPitch;
  spec.pieceScale = kTrayScale;
  // The lock is passed as a function, so the tray gets its state at the time of asking, not the
  // one at the build.
  pTray = std::make_unique<jigsaw::PieceTray>(board, spec, [this] { return pFrame.inputLocked() || pWon; });
  if (!createPieces(*type)) {
    logLine("No pieces: the level type \"" + *type + "\" is none of numbers, count and operation");
    return;
  }
  for (const auto& piece : pPieces) {
    // A raw pointer will do for the listener: each piece is held by its own unique_ptr and keeps
    // its address for the whole level.
    Piece* p = piece.get();
    piece->group->addEventListener("touch", [this, p](const engine::Event& e) { return onPieceTouch(*p, e); });
    pTray->add(*piece);
  }
  const int n = static_cast<int>(pPieces.size());
  const auto order = tablehelper::unsortedTable(n);
  // order is a shuffle of 1 to n, read as slot j gets piece order[j - 1]: if it begins 3, 1, then
  // piece 3 waits in slot 1 and piece 1 in slot 2.
  for (int j = 1; j <= n; ++j) pTray->place(*pPieces[static_cast<size_t>(order[static_cast<size_t>(j - 1)] - 1)], j);
  // One slot for each cell of the grid: 3 x 3 gives 9.
  pTray->setScrollHeight(pLayout->rows * pLayout->columns);
  // The cells lie over the picture and the outline, so the child sees nine tiles.
  for (const auto& cell : pCells) cell.group->toFront();
  board.xScale = board.yScale = kBoardScale;
  board.toFront();
  // Comes after the board has its place and scale, since startHint converts board points to
  // content points with them.
  if (pFrame.hintDue()) startHint();
}

std::optional<std::string> HiddenPuzzleScene::getPuzzleType() {
  const auto entry = jigsaw::readPuzzle(pFrame.door());
  if (!entry) return std::nullopt;
  pNumScenes = entry->sceneCount();
  const jigsaw::PuzzleLevel* level = entry->level(pFrame.level());
  return level ? level->type : std::nullopt;
}

bool HiddenPuzzleScene::createPieces(const std::string& type) {
  // Both types share one builder; they differ only in what the cells show, while the pieces carry
  // numbers either way.
  if (type == "numbers" || type == "count")
    createNumbersPuzzle(type == "count");
  else if (type == "operation")
    createOperationPuzzle();
  else
    return false;
  return true;
}

engine::ImagePtr HiddenPuzzleScene::tile(int i, engine::Group& parent) const {
  const auto& cell = pLayout->cells[static_cast<size_t>(i - 1)];
  return gamePicture(&parent, std::string(jigsaw::kHiddenFolder) + cell.tile, cell.width, cell.height);
}

// Must be called with i rising from 1, so that piece i lands at index i - 1. The group has no
// parent yet; startPuzzle hands it to the tray later.
HiddenPuzzleScene::Piece& HiddenPuzzleScene::addPiece(int i, int value) {
  auto piece = std::make_unique<Piece>();
  piece->group = engine::Group::create();
  piece->group->name = "hiddenpiece" + std::to_string(i);
  // The tray's handle and the scene's name the same group, so cancelling the tweens of object also
  // stops those started on group.
  piece->object = piece->group;
  piece->pId = i;
  piece->pValue = value;
  piece->pSolution = cellPosition(i);
  const auto& cell = pLayout->cells[static_cast<size_t>(i - 1)];
  piece->width = cell.width;
  piece->height = cell.height;
  // The tile goes in before the mark, which would otherwise lie beneath it.
  tile(i, *piece->group);
  auto mark = createNumberWithDots(value, *piece->group);
  mark->x = kMarks[static_cast<size_t>(i - 1)].x;
  mark->y = kMarks[static_cast<size_t>(i - 1)].y;
  pPieces.push_back(std::move(piece));
  return *pPieces.back();
}

// The reference points into pCells and holds only until the next addCell, so callers finish a cell
// before they make another.
HiddenPuzzleScene::Cell& HiddenPuzzleScene::addCell(int i) {
  Cell cell;
  cell.group = engine::Group::create(pFrame.board());
  cell.group->name = "hiddencell" + std::to_string(i);
  const engine::Point at = cellPosition(i);
  cell.group->x = at.x;
  cell.group->y = at.y;
  tile(i, *cell.group);
  pCells.push_back(std::move(cell));
  return pCells.back();
}

void HiddenPuzzleScene::createNumbersPuzzle(bool count) {
  // Shuffled values, one for each cell. If v begins with 7, piece 1 and cell 1 both stand for 7,
  // so number and tile shape lead to the same place.
  const auto v = tablehelper::unsortedTable(jigsaw::kHiddenCells);
  for (int i = 1; i <= jigsaw::kHiddenCells; ++i) {
    const int value = v[static_cast<size_t>(i - 1)];
    addPiece(i, value);
    Cell& cell = addCell(i);
    const engine::Point mark = kMarks[static_cast<size_t>(i - 1)];
    if (!count) {
      auto m = createNumberWithDots(value, *cell.group);
      m->x = mark.x;
      m->y = mark.y;
      continue;
    }
    auto dots = gamePicture(cell.group.get(), dotsPicture(value), kDotsWidth * kCountScale, kDotsHeight * kCountScale);
    if (!dots) continue;
    // Cells 2 and 8 have their marks at (0, 0); the nudge puts their dots at (10, 10) and (-10,
    // 10).
    dots->x = mark.x + (i == 2 ? kCountNudge : i == 8 ? -kCountNudge : 0);
    dots->y = mark.y + kCountDrop;
  }
}

void HiddenPuzzleScene::createOperationPuzzle() {
  auto& random = engine::rt().random();
  for (int i = 1; i <= jigsaw::kHiddenCells; ++i) {
    // Here the value is the cell's own number, and the sum on cell i must come to i.
    addPiece(i, i);
    Cell& cell = addCell(i);
    const engine::Point mark = kMarks[static_cast<size_t>(i - 1)];
    // The first term runs from 1 to i - 1, which leaves at least 1 for the second: cell 5 may read
    // 2 + 3. Cell 1 has no such split and reads 0 + 1.
    const int a = i == 1 ? 0 : random.range(1, i - 1);
    auto left = createNumberWithDots(a, *cell.group);
    left->x = mark.x - kSumSpread;
    left->y = mark.y;
    engine::TextOptions plus{.text = "+", .font = kMarkFont, .fontSize = kMarkFontSize, .color = hex2rgb(kMarkColour)};
    auto sign = engine::Text::create(cell.group.get(), plus);
    sign->x = mark.x;
    sign->y = mark.y;
    auto right = createNumberWithDots(i - a, *cell.group);
    right->x = mark.x + kSumSpread;
    right->y = mark.y;
  }
}

engine::GroupPtr HiddenPuzzleScene::createNumberWithDots(int number, engine::Group& parent) {
  auto mark = engine::Group::create(&parent);
  mark->name = "mark" + std::to_string(number);
  engine::TextOptions options{
      .text = std::to_string(number), .font = kMarkFont, .fontSize = kMarkFontSize, .color = hex2rgb(kMarkColour)};
  engine::Text::create(mark.get(), options);
  if (number > 0) {
    if (auto dots = gamePicture(mark.get(), dotsPicture(number), kDotsWidth, kDotsHeight)) {
      // Anchored at its top edge, the dots hang down from 30 below the number's middle.
      dots->anchorY = 0;
      dots->y = kDotsBelow;
    }
  }
  return mark;
}

void HiddenPuzzleScene::startHint() {
  const auto sorted = pTray->getSortedScrollItems();
  // With no piece in the tray there is nothing to point from.
  if (sorted.empty()) return;
  // The cast holds because startPuzzle adds nothing but this scene's own Piece objects to the
  // tray.
  const auto& first = static_cast<const Piece&>(*sorted.front());
  // Both ends are turned into content points, because the hint's parent is the view while the slot
  // lies in the tray and the cell on the scaled board.
  const engine::Point from = pTray->content().localToContent(pTray->slot(1));
  const engine::Point to = pFrame.board()->localToContent(first.pSolution);
  pFrame.newDragHint({.from = {from.x, from.y}, .to = HintPoint{to.x, to.y}, .parent = &view()}).startAnimation();
}

bool HiddenPuzzleScene::onPieceTouch(Piece& piece, const engine::Event& event) {
  // Returns true even when it ignores the touch, so a press on a piece does not reach what lies
  // beneath.
  if (pFrame.inputLocked() || pWon || piece.pPlaced) return true;
  pTray->dispatchTouch(*this, piece, event);
  return true;
}

void HiddenPuzzleScene::pressed(Piece& piece, engine::Point touch, int id) {
  // A piece caught on its way back stays in the child's hand.
  if (piece.returnGlide) engine::rt().tweens().cancel(piece.returnGlide);
  // Zero means that no glide is running, which is what the test above goes by.
  piece.returnGlide = 0;
  pTray->press(piece, touch, id);
  pFrame.destroyHint();
}

void HiddenPuzzleScene::moved(Piece& piece, engine::Point touch, const engine::Event& event) {
  if (!piece.pInScroll)
    pTray->follow(piece, touch, piece.width, piece.height);  // at the scale it has
  else if (pTray->moveInTray(piece, touch, event))
    takeOut(piece, touch);
}

void HiddenPuzzleScene::takeOut(Piece& piece, engine::Point touch) {
  auto& tweens = engine::rt().tweens();
  // The running tween is stopped first, so the scale passed on is the one the piece has now, and
  // the growth to full size starts from it.
  tweens.cancel(piece.object.get());
  pTray->takeOut(piece, touch, piece.object->xScale);
  tweens.to(piece.object, engine::TweenSpec().xScale(1).yScale(1).ms(kGrowMs));
}

void HiddenPuzzleScene::released(Piece& piece, int id) {
  pTray->letGo(piece, id);
  // The piece never left the tray, so there is no drop to judge and nothing counts as wrong.
  if (piece.pInScroll) return;
  if (checkPiece(piece))
    right(piece);
  else {
    pFrame.wrong();
    returnToTray(piece);
  }
}

bool HiddenPuzzleScene::checkPiece(Piece& piece) {
  // Measured in board units: 70 off both ways is about 99 and right, 71 both ways is about 100.4
  // and wrong. On the board's scale of 0.88 the limit spans 88 content units.
  return std::hypot(piece.object->x - piece.pSolution.x, piece.object->y - piece.pSolution.y) < kRightDistance;
}

void HiddenPuzzleScene::right(Piece& piece) {
  // Set before the fade, so the piece ignores touches at once and is counted when checkComplete
  // runs at the fade's end.
  piece.pPlaced = true;
  piece.object->visible = false;
  const size_t index = static_cast<size_t>(piece.pId - 1);
  engine::rt().tweens().to(pCells[index].group, engine::TweenSpec().alpha(0).ms(kFadeMs).then([this, index] {
    pCells[index].faded = true;
    checkComplete();
  }));
  pFrame.right(cellPosition(piece.pId));
  // pId chose the cell, but pValue chooses the voice: a piece marked 7 plays number7.mp3 wherever
  // its cell is.
  if (gSoundManager) gSoundManager->directPlayVoiceOff("number" + std::to_string(piece.pValue) + ".mp3");
}

void HiddenPuzzleScene::returnToTray(Piece& piece) {
  Piece* p = &piece;
  // The glide's id is kept so that pressed can stop this glide and leave the piece with the child.
  piece.returnGlide = engine::rt().tweens().to(
      piece.object, engine::TweenSpec()
                        .x(kReturnPoint.x)
                        .y(kReturnPoint.y)
                        .xScale(kTrayScale)
                        .yScale(kTrayScale)
                        .ms(kReturnMs)
                        .ease(engine::easing::outQuad)
                        .then([this, p] {
                          p->returnGlide = 0;
                          auto& tweens = engine::rt().tweens();
                          // Whatever still moves the piece is stopped before the tray takes it
                          // back; a last short tween then settles it at tray scale.
                          tweens.cancel(p->object.get());
                          pTray->putBack(*p);
                          tweens.to(p->object, engine::TweenSpec().xScale(kTrayScale).yScale(kTrayScale).ms(kGrowMs));
                        }));
}

void HiddenPuzzleScene::checkComplete() {
  // A fade that ends after the win must not end the game a second time.
  if (pWon) return;
  for (const auto& piece : pPieces)
    if (!piece->pPlaced) return;
  pWon = true;
  if (pOutline) pOutline->visible = false;
  endGame();
}

void HiddenPuzzleScene::endGame() { pFrame.win(); }

void registerHiddenPuzzleScene() {
  engine::rt().scenes().registerScene(HiddenPuzzleScene::kName, [] { return std::make_unique<HiddenPuzzleScene>(); });
}

}  // namespace pawlette
