/*
 * Runs a search for words made of pictures: each word is a row of item numbers hidden in a grid,
 * and the player drags over its cells. startPuzzle reads the level, draws and places the words,
 * then builds the list and the board from them. A touch on a cell goes to onTouchSquare, which
 * extends pTrace, and then on to the catcher, where onGameGroupTouch compares the finished trace
 * with the words still to find. pTrace and the cell listeners hold indexes into pCells, so cells
 * and trace are cleared together at each level start.
 */
#include "games/crosswords/crosswords.h"

#include <algorithm>

#include "core/coreinit.h"
#include "core/libs/xmlparser.h"
#include "games/crosswords/puzzles.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

using crosswords::Cell;
using crosswords::Step;
using crosswords::Word;

void log(const std::string& line) { engine::log::write("[CROSSWORDS] " + line); }

// Fixes a group's anchor on the centre of what it holds now, so later changes inside it (a
// glow, a shrinking word) never move it.
void centreOnce(engine::Group& group, double x, double y) {
  const auto box = group.contentBox();
  group.setPivot({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
  group.x = x;
  group.y = y;
}

}  // namespace

// The frame receives startPuzzle as its callback for starting a level; nothing in the scene calls
// it directly.
CrosswordsScene::CrosswordsScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void CrosswordsScene::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  const engine::Point c = pFrame.centre();
  for (const auto& character : pFrame.pCharacters) character->setAnimation(0, "idle", true, 0.3);
  pBalloon = gamePicture(&view(), std::string(kFolder) + "balloon.png", 415, 362);
  if (pBalloon) {
    pBalloon->anchorX = 0.4;
    pBalloon->anchorY = 1;
    pBalloon->x = c.x + 385;
    pBalloon->y = c.y + 80;
  }
  // Takes touches although unseen, below the board: it ends every trace, wherever the finger
  // lifts.
  const auto& content = engine::rt().content();
  pCatcher = engine::RectShape::create(&view(), content.width, content.height);
  pCatcher->name = "catcher";
  pCatcher->anchorX = pCatcher->anchorY = 0;
  pCatcher->visible = false;
  pCatcher->hitTestable = true;
  pCatcher->addEventListener("touch", [this](const engine::Event& e) { return onGameGroupTouch(e); });
}

// Only logs. startPuzzle returns with it before pRows and pCells are filled, so a refused level
// has neither list nor board.
void CrosswordsScene::cannotBuild(const std::string& why) {
  log("level cannot be built: door " + std::to_string(pFrame.door()) + " level " + std::to_string(pFrame.level()) +
      ": " + why);
}

void CrosswordsScene::startPuzzle(int level) {
  pFrame.beginLevel(level);
  pCells.clear();
  pRows.clear();
  pTrace = {};
  // The list hangs in the scene's view and not on the frame's board, so it has to be taken out
  // here before the next one is built.
  if (pList) pList->removeSelf();
  pList.reset();
  pGlow.reset();

  const auto root = XmlParser().loadFile(crosswords::kPuzzleFile);
  const XmlNode* node = root ? crosswords::levelElement(*root, pFrame.door(), level) : nullptr;
  const auto read = node ? crosswords::readLevel(*node) : std::nullopt;
  if (!read) return cannotBuild("no such level in puzzles.xml");
  const crosswords::LevelSpec spec = read->spec;
  pItems = read->items;
  if (auto why = crosswords::refusal(spec)) return cannotBuild(*why);

  auto& random = engine::rt().random();
  crosswords::Board cells(spec.rows, spec.columns);
  std::vector<Word> words;
  std::optional<std::vector<crosswords::Placement>> placed;
  // New words a few times when a set of words cannot be placed.
  for (int draw = 0; draw < 3 && !placed; ++draw) {
    words = crosswords::createWords(spec, random);
    // The list shows the words in drawing order and keeps them last first.
    std::reverse(words.begin(), words.end());
    placed = crosswords::buildBoard(cells, words, spec, random);
  }
  if (!placed) return cannotBuild("no room for the words");

  const engine::Point c = pFrame.centre();
  // The rows start without a group; buildList creates it, and wordFound later animates it.
  for (const Word& w : words) pRows.push_back({w, nullptr, false});
  buildList(c.x, c.y);
  buildBoard(cells, c.x, c.y);

  if (pFrame.hintDue()) {
    // The hint drags over the last word placed, which is the top word of the list.
    const auto& last = placed->back();
    // A word of n + 1 pictures takes n steps from its first cell to its last: three pictures from
    // row 2, column 1 with step (0, 1) end at row 2, column 3.
    const int n = static_cast<int>(words.back().size()) - 1;
    const Cell end{last.start.row + last.step.dr * n, last.start.column + last.step.dc * n};
    const engine::Point from = cellCentre(last.start), to = cellCentre(end);
    auto& hint = pFrame.newDragHint({.from = {from.x, from.y}, .to = HintPoint{to.x, to.y}, .duration = 500});
    // The board's cells have just been built, so the hint is raised above them.
    if (hint.pDisplayGroup) hint.pDisplayGroup->toFront();
    pFrame.startHint();
  }
}

void CrosswordsScene::buildList(double cx, double cy) {
  pList = engine::Group::create(&view());
  pList->name = "wordlist";
  const size_t count = pRows.size();
  // Distance between neighbouring rows: two words stand at 0 and 100, three at 0, 70 and 140, four
  // at 0, 60, 120 and 180.
  const double spacing = count == 2 ? 100 : count == 3 ? 70 : 60;
  // Row k of the list shows the k-th word drawn, which is stored at count - k.
  for (size_t k = 1; k <= count; ++k) {
    // With three words, k = 1 takes pRows[2], the first one drawn, and k = 3 takes pRows[0].
    WordRow& row = pRows[count - k];
    row.group = engine::Group::create(pList.get());
    row.group->name = "word";
    const size_t n = row.word.size();
    auto frame = engine::RectShape::create(row.group.get(), kListPicture * static_cast<double>(n), kListPicture - 14);
    // The pictures are centred at 0, 1, 2 ... times kListPicture, so the middle of three lies at
    // one kListPicture and the middle of two at half of it.
    frame->x = kListPicture * static_cast<double>(n - 1) / 2;
    frame->strokeWidth = 4;
    frame->stroke = hex2rgb("#00A05F");
    for (size_t j = 0; j < n; ++j) {
      // Item numbers count from 1, while pItems counts from 0.
      const std::string& file = pItems[static_cast<size_t>(row.word[j] - 1)];
      if (auto picture = gamePicture(row.group.get(), kFolder + file, kListPicture, kListPicture)) {
        picture->name = file;
        picture->x = kListPicture * static_cast<double>(j);
      }
    }
    // With the pivot in the middle, words of different lengths line up on one axis, and wordFound
    // scales a row about its own centre.
    row.group->setPivot({kListPicture * static_cast<double>(n - 1) / 2, 0});
    row.group->y = spacing * static_cast<double>(k - 1);
  }
  centreOnce(*pList, cx + 440, cy - 130);
}

// Position in the board's own coordinates: row 1, column 1 is the origin, and row 2, column 3 lies
// at (2 * kPitch, kPitch). Cells, glow, hint and the point given to pFrame.right all use it, so
// they stay aligned when the board is moved or scaled.
engine::Point CrosswordsScene::cellCentre(const Cell& cell) const {
  return {(cell.column - 1) * kPitch, (cell.row - 1) * kPitch};
}

void CrosswordsScene::buildBoard(const crosswords::Board& cells, double cx, double cy) {
  engine::Group& board = *pFrame.board();
  for (int r = 1; r <= cells.rows(); ++r)
    for (int col = 1; col <= cells.columns(); ++col) {
      CellView view{{r, col}, cells.item({r, col}), engine::Group::create(&board)};
      view.group->name = "cell";
      const engine::Point at = cellCentre(view.cell);
      view.group->x = at.x;
      view.group->y = at.y;
      gamePicture(view.group.get(), std::string(kFolder) + "cellbase.png", kCell, kCell);
      const std::string& file = pItems[static_cast<size_t>(view.item - 1)];
      if (auto picture = gamePicture(view.group.get(), kFolder + file, kCell, kCell)) picture->name = file;
      // The listener keeps an index because a pointer into pCells could dangle when push_back
      // makes the vector grow.
      const size_t index = pCells.size();
      view.group->addEventListener("touch", [this, index](const engine::Event& e) {
        onTouchSquare(index, e);
        return false;  // the catcher below ends the trace
      });
      pCells.push_back(std::move(view));
    }
  // Created after the cells, so the glow is drawn over them.
  pGlow = engine::Group::create(&board);
  pGlow->name = "glow";
  centreOnce(board, cx - 210, cy);
  const double width = board.contentBox().width();
  // Both axes take the same factor, so cells stay square; a board twice the permitted width is
  // drawn at half size.
  if (width > kMaxBoardWidth) board.xScale = board.yScale = kMaxBoardWidth / width;
}

void CrosswordsScene::onTouchSquare(size_t index, const engine::Event& event) {
  if (pFrame.inputLocked()) return;
  const std::string phase = event.text("phase");
  CellView& cell = pCells[index];
  if (phase == "began") {
    for (auto& c : pCells) c.touched = false;
    // A new press replaces whatever trace was there, and its direction stays open until a second
    // cell is reached.
    pTrace = {true, {index}, std::nullopt};
    cell.touched = true;
    drawGlowRect();
    pFrame.hideHint();
    return;
  }
  // Move events repeat while the finger stays in a cell; the touched flag lets each cell into the
  // trace once.
  if (phase != "moved" || !pTrace.open || cell.touched) return;
  const Cell& last = pCells[pTrace.cells.back()].cell;
  // The second cell fixes the step. Going from row 2, column 2 to row 2, column 3 gives (0, 1),
  // after which only row 2, column 4 is accepted next. Cells off that line are ignored without
  // ending the trace.
  if (!pTrace.step) pTrace.step = Step{cell.cell.row - last.row, cell.cell.column - last.column};
  if (cell.cell.row != last.row + pTrace.step->dr || cell.cell.column != last.column + pTrace.step->dc) return;
  cell.touched = true;
  pTrace.cells.push_back(index);
  drawGlowRect();
}

// Redraws the whole glow after each change, because the former last piece turns into a middle one
// when a cell is added.
void CrosswordsScene::drawGlowRect() {
  if (!pGlow) return;
  pGlow->removeChildren();
  const size_t n = pTrace.cells.size();
  if (n == 0) return;
  const Step step = pTrace.step.value_or(Step{});
  const double turn = step.dc < 0 ? 180 : step.dr < 0 ? 270 : step.dr > 0 ? 90 : 0;
  const engine::Color tint = hex2rgb("#fff951");
  for (size_t i = 0; i < n; ++i) {
    // Piece 1 marks a single cell, 2 either end and 3 the cells between. The far end is the same
    // picture turned by a further 180 degrees: three cells traced downwards use pieces 2, 3, 2 at
    // 90, 90 and 270 degrees.
    const int piece = n == 1 ? 1 : (i == 0 || i == n - 1) ? 2 : 3;
    auto glow = gamePicture(pGlow.get(), kFolder + std::string("glowrect") + std::to_string(piece) + ".png", kGlow, kGlow);
    if (!glow) continue;
    const engine::Point at = cellCentre(pCells[pTrace.cells[i]].cell);
    glow->x = at.x;
    glow->y = at.y;
    glow->rotation = (n > 1 && i == n - 1 ? 180 : 0) + turn;
    glow->tint = tint;
  }
}

bool CrosswordsScene::onGameGroupTouch(const engine::Event& event) {
  const std::string phase = event.text("phase");
  if (phase != "ended" && phase != "cancelled") return true;
  if (pFrame.inputLocked()) return true;
  Word traced;
  for (size_t i : pTrace.cells) traced.push_back(pCells[i].item);
  WordRow* found = nullptr;
  // Rows already found are skipped, so tracing a found word again counts as a miss unless another
  // open row holds the same word.
  if (pTrace.open)
    for (auto& row : pRows)
      if (!row.found && crosswords::areSolutionsEqual(row.word, traced)) {
        found = &row;
        break;
      }
  if (found)
    wordFound(*found);
  else
    wordMissed();
  // Cleared only now, since wordFound still reads the traced cells.
  pTrace = {};
  return true;
}

// Needs a trace with at least one cell, which an open trace has from its first press.
void CrosswordsScene::wordFound(WordRow& row) {
  row.found = true;
  auto& tweens = engine::rt().tweens();
  row.group->xScale = row.group->yScale = 0.2;
  tweens.to(row.group, engine::TweenSpec{}.xScale(1.1).yScale(1.1).ms(500).ease(engine::easing::outElastic));
  // Waits out the 500 ms bounce above, so the word has vanished 800 ms after it was found.
  tweens.to(row.group, engine::TweenSpec{}.xScale(0.0001).yScale(0.0001).alpha(0).ms(300).after(500));
  const engine::Point a = cellCentre(pCells[pTrace.cells.front()].cell);
  const engine::Point b = cellCentre(pCells[pTrace.cells.back()].cell);
  pGlow->removeChildren();
  // The midpoint of the two end cells: a word from column 1 to column 3 gives the centre of column
  // 2.
  pFrame.right(engine::Point{(a.x + b.x) / 2, (a.y + b.y) / 2});
  for (size_t i : pTrace.cells) {
    pCells[i].touched = false;
    pCells[i].locked = true;
  }
  if (std::all_of(pRows.begin(), pRows.end(), [](const WordRow& r) { return r.found; })) pFrame.win();
  pFrame.destroyHint();
}

// Brings back the hint that the press had hidden and unmarks the cells for the next try; the
// caller resets pTrace.
void CrosswordsScene::wordMissed() {
  pFrame.startHint();
  pFrame.wrong();
  if (pGlow) pGlow->removeChildren();
  for (auto& c : pCells) c.touched = false;
}

void registerCrosswordsScene() {
  engine::rt().scenes().registerScene(CrosswordsScene::kName, [] { return std::make_unique<CrosswordsScene>(); });
}

}  // namespace pawlette
