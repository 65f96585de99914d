/*
 * Runs a drag game in which a country's shape is pulled from its waiting place onto a map. Each
 * iteration clears the last one, draws the map, creates the piece and gives it a touch listener,
 * so the piece list is rebuilt every time. A touch grabs, moves and releases the piece; the
 * release measures its distance from the solution and goes on to the right or wrong branch. Both
 * branches share the solved and finished flags, which decide whether further touches count.
 */
#include "core/booksystem/sceneitems/games/sortandclassify/fillthegaps.h"

#include <cmath>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/instructions/draginstructions.h"
#include "core/libs/particledesigner.h"
#include "core/libs/tablehelper.h"
#include "core/libs/xmlparser.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace pawlette {

std::vector<std::string> GameFillTheGaps::files(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> files = CountryReference::files(item, folder);
  if (const XmlNode* puzzles = item.child("puzzles"))
    for (const XmlNode* puzzle : puzzles->children("puzzle")) files.push_back(folder + puzzle->attr("base").value_or(""));
  return files;
}

engine::DisplayObjectPtr GameFillTheGaps::build(const std::string& id, const XmlNode& element,
                                                const std::string& resourcePath, engine::BaseDir basePath,
                                                const SceneItemPtr& parentItem) {
  auto group = beforeBuild(id, element, resourcePath, basePath, parentItem);
  // The list is created even when it has no children, because its presence alone changes the
  // layout: without it the pieces wait in the reference box, with it they take the listed places
  // and any surplus starts solved.
  if (const XmlNode* positions = element.child("originalpositions")) {
    pPositions.emplace();
    for (const XmlNode* p : positions->children("position"))
      pPositions->push_back({numberAttr(*p, "x", 0), numberAttr(*p, "y", 0)});
  }
  pReference.build(*this);
  return group;
}

// Tweens are cancelled before their group is removed, so none goes on moving a piece that has left
// the display. The map is checked first because an iteration without a puzzle creates none.
void GameFillTheGaps::clearIteration() {
  auto& tweens = engine::rt().tweens();
  for (auto& piece : pPuzzlePieces) {
    tweens.cancel(piece.group.get());
    piece.group->removeSelf();
  }
  pPuzzlePieces.clear();
  if (pPuzzleBase) pPuzzleBase->removeSelf();
  pPuzzleBase.reset();
}

void GameFillTheGaps::nextIteration() {
  beforeNextIteration();
  clearIteration();
  pCurrentPiece = 1;
  pGameFinished = false;
  const XmlNode* puzzle = getCountryXML();
  if (!puzzle) return;
  pPuzzleBase = gamePicture(*pGameGroup, filePath(puzzle->attr("base").value_or("")), pBasePath, kAreaWidth,
                            kAreaHeight, {kAreaWidth / 2, kAreaHeight / 2});
  // Order sets the layers: the map has just been drawn over the reference box, so the box is
  // raised again, and the pieces created next lie above both.
  pReference.toFront();
  createPuzzlePieces(*puzzle);

  for (auto& piece : pPuzzlePieces) {
    piece.initScale = numberAttr(*puzzle, "initscale", 1);
    piece.group->xScale = piece.group->yScale = piece.initScale;
  }
  const int n = static_cast<int>(pPuzzlePieces.size());
  // Counts the pieces that have no waiting place. With 3 pieces and 2 positions, 1 starts solved;
  // with more positions than pieces the difference is negative and is held at 0.
  const int inAdvance = pPositions ? std::max(0, n - static_cast<int>(pPositions->size())) : 0;
  const std::vector<int> order = n > 1 ? tablehelper::unsortedTable(n) : std::vector<int>{1};
  std::weak_ptr<SceneItem> self = weak_from_this();
  for (int k = 0; k < n; ++k) {
    // The shuffled order holds numbers from 1, so 1 is taken off to index the vector. Shuffling
    // makes it random which pieces start solved and which waiting place each of the others gets.
    const size_t index = static_cast<size_t>(order[static_cast<size_t>(k)] - 1);
    Piece& piece = pPuzzlePieces[index];
    if (k < inAdvance) {
      piece.solved = true;
      piece.group->x = piece.solution.x;
      piece.group->y = piece.solution.y;
      piece.group->xScale = piece.group->yScale = 1;
      ++pCurrentPiece;
      continue;
    }
    // Slots count from the first piece that is not solved in advance: with 1 in advance, k = 1
    // takes position 0 and k = 2 takes position 1. Without positions, the start set at creation
    // stays.
    const size_t slot = static_cast<size_t>(k - inAdvance);
    if (pPositions && slot < pPositions->size()) piece.start = (*pPositions)[slot];
    piece.group->x = piece.start.x;
    piece.group->y = piece.start.y;
    // The listener keeps an index and a weak pointer, not a reference to the piece: clearing the
    // vector would leave a reference dangling, and a strong pointer would let the listener keep
    // the game alive. The index is checked again at each touch.
    piece.group->addEventListener("touch", [self, index](const engine::Event& e) {
      auto game = std::static_pointer_cast<GameFillTheGaps>(self.lock());
      return game && index < game->pPuzzlePieces.size() ? game->onPieceTouch(game->pPuzzlePieces[index], e) : true;
    });
  }

  if (pIteration == 1 && !pInstructions) {
    for (const auto& piece : pPuzzlePieces) {
      if (piece.solved) continue;
      DragInstructions::Options options;
      options.from = {piece.start.x, piece.start.y};
      options.to = HintPoint{piece.solution.x, piece.solution.y};
      options.duration = 500;
      options.parent = pGameGroup.get();
      auto hint = std::make_shared<DragInstructions>(options);
      hint->startAnimation();
      setInstructions(hint);
      break;
    }
  } else if (auto* hint = static_cast<DragInstructions*>(pInstructions.get()); hint && hint->pDisplayGroup) {
    // A hint kept from an earlier iteration would now lie under the newly drawn map and pieces, so
    // it is raised. The cast relies on the hint being the one set in the branch above.
    hint->pDisplayGroup->toFront();
  }
}

void GameFillTheGaps::createPuzzlePieces(const XmlNode& puzzle) {
  pNumPieces = 1;
  CountryShape shape = makeCountryShape(*this, puzzle);
  Piece piece;
  piece.group = shape.group;
  piece.solution = {numberAttr(puzzle, "left", 0), numberAttr(puzzle, "top", 0)};
  piece.start = pReference.shapePlace();
  // The inverse of the fit undoes the scaling that made the shape fit its box: a fit of 0.5 gives
  // a final scale of 2, its size on the map.
  piece.pFinalScale = 1 / shape.fit;
  pPuzzlePieces.push_back(piece);
}

bool GameFillTheGaps::onPieceTouch(Piece& piece, const engine::Event& event) {
  if (pGameFinished || piece.solved) return true;
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  const engine::Point finger = pGameGroup->contentToLocal({event.number("x"), event.number("y")});
  if (phase == "began") {
    rt.input().setFocus(piece.group, touchId);
    piece.focused = true;
    // Remembers where the piece was gripped, so that it doesn't jump to centre itself under the
    // finger. Gripped at x 190 with the piece at 200, the offset is 10, and a finger at 250 puts
    // the piece at 260.
    piece.offset = {piece.group->x - finger.x, piece.group->y - finger.y};
    piece.group->toFront();
    // Stops a glide back that may still be running, which would otherwise pull against the finger.
    rt.tweens().cancel(piece.group.get());
    engine::TweenSpec grow;
    grow.xScale(piece.pFinalScale).yScale(piece.pFinalScale).ease(engine::easing::outElastic);
    rt.tweens().to(piece.group, grow);
  } else if (phase == "moved" && piece.focused) {
    piece.group->x = finger.x + piece.offset.x;
    piece.group->y = finger.y + piece.offset.y;
  } else if ((phase == "ended" || phase == "cancelled") && piece.focused) {
    rt.input().setFocus(nullptr, touchId);
    piece.focused = false;
    rt.tweens().cancel(piece.group.get());
    // A cancelled touch is judged like a normal release. The comparison is strict: 60 across and
    // 80 down is exactly 100 and counts as a miss.
    const double distance = std::hypot(piece.group->x - piece.solution.x, piece.group->y - piece.solution.y);
    if (distance < kSnapDistance) placed(piece);
    else missed(piece);
  }
  return true;
}

void GameFillTheGaps::placed(Piece& piece) {
  engine::TweenSpec snap;
  snap.x(piece.solution.x).y(piece.solution.y).xScale(piece.pFinalScale).yScale(piece.pFinalScale).alpha(1)
      .ms(kSnapMs).ease(engine::easing::outQuad);
  engine::rt().tweens().to(piece.group, snap);
  piece.solved = true;
  ++pCurrentPiece;
  destroyInstructions();
  // The counter starts at 1 and has just moved past this piece, so with one piece it is now 2 and
  // the game goes on to completion; a value still within the total means pieces remain.
  if (pCurrentPiece <= pNumPieces) {
    if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameOK"));
    playSound("pieceplaced");
    return;
  }
  pGameFinished = true;
  for (const auto& p : pPuzzlePieces) {
    auto stars = ParticleDesigner::newEmitter("resource/particles/stars.json");
    pGameGroup->insert(stars);
    stars->x = p.group->x;
    stars->y = p.group->y;
  }
  playSound("completed");
  after(kCompletedDelayMs, [this] {
    showGameCompleted();
    if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameCompleted"));
  });
}

void GameFillTheGaps::missed(Piece& piece) {
  playSound("snap");
  std::weak_ptr<SceneItem> self = weak_from_this();
  badAnswer([self] {
    if (auto game = std::static_pointer_cast<GameFillTheGaps>(self.lock())) game->pGameFinished = false;
  }, kRetryDelayMs);
  engine::TweenSpec back;
  back.x(piece.start.x).y(piece.start.y).xScale(1).yScale(1).alpha(1).ms(kBackMs).ease(engine::easing::outQuad);
  engine::rt().tweens().to(piece.group, back);
}

// The pieces and their tweens go first, while the game group that holds them is still in place for
// the base's own clean-up.
void GameFillTheGaps::destroy() {
  clearIteration();
  afterDestroy();
}

}  // namespace pawlette
