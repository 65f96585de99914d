/*
 * Keeps a row of picture strips as slot numbers and lets touches reorder it. startPuzzle builds
 * the slots, the strips and the small copy; onPieceTouch follows the drag and hands its end to
 * drop. There the slot numbers are settled first and tweens merely carry the groups to their
 * pSlotX, so the finish test does not depend on how far an animation has got. Once each pId equals
 * its pCurrentSquare, endIterationAnimation plays and its last tween reports the win.
 */
#include "games/jigsawpuzzles/sortimagebynumbers.h"

#include <algorithm>
#include <cmath>

#include "core/libs/tablehelper.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[SORT IMAGE] - " + line); }

void playEffect(const char* id) {
  if (gSoundManager) gSoundManager->playFX(id);
}

}  // namespace

SortImageByNumbersScene::SortImageByNumbersScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

bool SortImageByNumbersScene::getXMLPuzzle(int level) {
  const auto data = jigsaw::readDoorLevel(pFrame.door(), level);
  // Missing level data also gives an empty strip count, so the members change only when both are
  // usable.
  const auto strips = data ? jigsaw::wholeNumber(data->level.numPieces, 1, kMaxStrips) : std::nullopt;
  if (!strips) {
    logLine("No pictures (numscenes) or strips (numpieces) for " + jigsaw::doorAndLevel(pFrame.door(), level));
    return false;
  }
  pNumScenes = data->scenes;
  pPieces = *strips;
  return true;
}

void SortImageByNumbersScene::startPuzzle(int level) {
  pStripList.clear();
  pSlotX.clear();
  pStrips.reset();
  pReference.reset();
  pStripFrame.reset();
  engine::Group& board = pFrame.beginLevel(level);
  const engine::Point c = pFrame.centre();
  board.x = c.x;
  board.y = c.y;
  pFinished = false;
  if (!getXMLPuzzle(level)) return;
  // order[i - 1] is the slot strip i starts in, so the list must hold each slot from 1 to n once.
  const auto order = tablehelper::unsortedTable(pPieces);
  pScene = jigsaw::drawScene(pNumScenes);
  pStrips = engine::Group::create(&board);
  pStrips->name = "strips";
  pStripFrame = engine::RectShape::create(pStrips.get(), kPictureWidth + 4, kPictureHeight + 4);
  pStripFrame->name = "frame";
  // The strips reach from -480 to about 478 (478.5 with 4 strips), so their middle lies near -1,
  // not 0.
  pStripFrame->x = -1;
  pStripFrame->fill = {1, 1, 1, 0.3f};
  pStripFrame->strokeWidth = 3;
  pStripFrame->stroke = {1, 1, 1, 1};
  createStrips(order);
  pStrips->x = kStripsX;
  pStrips->xScale = pStrips->yScale = kStripsScale;
  createReference();
  if (!pFrame.hintDue()) return;
  // The first strip, in the picture's order, that stands out of its place.
  for (const Strip& strip : pStripList) {
    if (strip.pCurrentSquare == strip.pId) continue;
    // A strip's x is its left edge; half a band (120 with 4 strips) moves both ends of the hint to
    // the strip's middle.
    const double half = kPictureWidth / pPieces / 2;
    const double y = strip.group->y;
    pFrame.newDragHint({.from = {strip.group->x + half, y},
                        .to = HintPoint{pSlotX[static_cast<size_t>(strip.pId - 1)] + half, y},
                        .duration = kHintMs,
                        .parent = pStrips.get()});
    pFrame.startHint();
    break;
  }
}

void SortImageByNumbersScene::createStrips(const std::vector<int>& order) {
  const int n = pPieces;
  const double band = kPictureWidth / n;
  const auto mask = jigsaw::gameMask(kMask);
  const std::string picture = jigsaw::scenePicture(pScene);
  // The pitch is slightly less than a band: 4 strips stand at -480, -240.5, -1 and 238.5 but are
  // 240 wide, so neighbours overlap by half a unit.
  for (int i = 1; i <= n; ++i) pSlotX.push_back(kSlotSpan / n * (i - 1) - kPictureWidth / 2);
  for (int i = 1; i <= n; ++i) {
    Strip strip;
    strip.group = engine::Group::create(pStrips.get());
    strip.group->name = "strip";
    // Band i of the picture, its left edge on the strip's origin.
    strip.picture = jigsaw::pictureOfPart(strip.group.get(), picture, kPictureWidth, kPictureHeight, mask, 1.0 / n, 1,
                                          {(i - 1) * band + band / 2, kPictureHeight / 2});
    // The anchor is the band's start as a share of the whole picture: for strip 3 of 4, 480 / 960
    // = 0.5.
    if (strip.picture) strip.picture->anchorX = (i - 1) * band / kPictureWidth;
    strip.pId = i;
    strip.pCurrentSquare = order[static_cast<size_t>(i - 1)];
    strip.group->x = pSlotX[static_cast<size_t>(strip.pCurrentSquare - 1)];
    const size_t index = pStripList.size();
    strip.group->addEventListener("touch", [this, index](const engine::Event& e) { return onPieceTouch(index, e); });
    pStripList.push_back(std::move(strip));
  }
}

void SortImageByNumbersScene::createReference() {
  pReference = engine::Group::create(pFrame.board());
  pReference->name = "reference";
  pReference->x = kReferenceX;
  pReference->y = kReferenceY;
  const double w = kPictureWidth * kReferenceScale, h = kPictureHeight * kReferenceScale;
  auto back = engine::RectShape::create(pReference.get(), w, h);
  back->strokeWidth = 3;
  back->stroke = {1, 1, 1, 1};
  gamePicture(pReference.get(), jigsaw::scenePicture(pScene), w, h);
}

SortImageByNumbersScene::Strip* SortImageByNumbersScene::getPieceBySquare(int slot) {
  // Goes by pCurrentSquare, which drop leaves unchanged until its lookups are done.
  for (auto& strip : pStripList)
    if (strip.pCurrentSquare == slot) return &strip;
  return nullptr;
}

int SortImageByNumbersScene::nearestSlot(double x) const {
  // With 4 strips, x = -120 gives slot 3 (119 away against 120.5), while -120.75 is a tie and
  // stays with slot 2. Past either end the outermost slot is taken.
  int best = 1;
  for (int j = 2; j <= static_cast<int>(pSlotX.size()); ++j)
    if (std::abs(x - pSlotX[static_cast<size_t>(j - 1)]) < std::abs(x - pSlotX[static_cast<size_t>(best - 1)])) best = j;
  return best;
}

bool SortImageByNumbersScene::onPieceTouch(size_t index, const engine::Event& event) {
  if (pFinished || pFrame.inputLocked() || index >= pStripList.size()) return true;
  Strip& strip = pStripList[index];
  switch (strip.drag.handle(*strip.group, event, true, false)) {
    case jigsaw::FingerDrag::Step::Pressed:
      // The group scales about its origin, the band's left edge, so the growth does not disturb
      // the x that drop reads.
      engine::rt().tweens().to(strip.group, engine::TweenSpec{}
                                                .alpha(0.6)
                                                .xScale(kPulseScale)
                                                .yScale(kPulseScale)
                                                .ms(kPressMs)
                                                .ease(engine::easing::outQuad));
      strip.group->toFront();
      pFrame.destroyHint();
      break;
    case jigsaw::FingerDrag::Step::Released:
    // A touch that is broken off drops the strip too; otherwise it would stay faded between two
    // slots.
    case jigsaw::FingerDrag::Step::Cancelled: drop(strip); break;
    default: break;
  }
  return true;
}

void SortImageByNumbersScene::glide(Strip& strip, double ms) {
  // Reads pCurrentSquare, so the new slot must be stored before the call. It also undoes the
  // fading and growth of the press.
  engine::rt().tweens().to(strip.group, engine::TweenSpec{}
                                            .x(pSlotX[static_cast<size_t>(strip.pCurrentSquare - 1)])
                                            .alpha(1)
                                            .xScale(1)
                                            .yScale(1)
                                            .ms(ms)
                                            .ease(engine::easing::outQuad));
}

void SortImageByNumbersScene::drop(Strip& strip) {
  const int t = nearestSlot(strip.group->x), c = strip.pCurrentSquare;
  // The strips between the old slot and the new one move one slot over, towards the old.
  auto shift = [&](int slot, int by) {
    Strip* other = getPieceBySquare(slot);
    if (!other || other == &strip) return;
    // The new number waits here. Written to pCurrentSquare at once, a strip moved from slot 2 to 3
    // would share 3 with the strip still there, and the next lookup could find the wrong one.
    other->pNextCurrentSquare = slot + by;
    engine::rt().tweens().to(other->group, engine::TweenSpec{}
                                               .x(pSlotX[static_cast<size_t>(slot + by - 1)])
                                               .ms(kSlideMs)
                                               .ease(engine::easing::outQuad));
  };
  // From slot 4 to 2, the strips in 2 and 3 go to 3 and 4; from 1 to 3, those in 3 and 2 go to 2
  // and 1. With t equal to c nothing shifts and the strip just glides back.
  if (t < c)
    for (int s = t; s <= c - 1; ++s) shift(s, +1);
  else if (t > c)
    for (int s = t; s >= c + 1; --s) shift(s, -1);
  for (auto& other : pStripList) {
    if (other.pNextCurrentSquare) other.pCurrentSquare = *other.pNextCurrentSquare;
    other.pNextCurrentSquare.reset();
  }
  strip.pCurrentSquare = t;
  playEffect("gamesnap");
  glide(strip, kSlideMs);
  strip.group->toFront();
  if (!std::all_of(pStripList.begin(), pStripList.end(), [](const Strip& s) { return s.pId == s.pCurrentSquare; }))
    return;
  logLine("ImageCompleted");
  pFrame.right();
  pFinished = true;
  endIterationAnimation();
}

void SortImageByNumbersScene::endIterationAnimation() {
  auto& tweens = engine::rt().tweens();
  const double half = kPictureWidth / pPieces / 2;
  for (size_t k = 0; k < pStripList.size(); ++k) {
    const Strip& strip = pStripList[k];
    // Each strip starts 50 ms after its left neighbour and takes 200 ms each way; with 4 strips
    // the last comes to rest at 150 + 400 = 550 ms.
    const double delay = kPulseStepMs * static_cast<double>(k);
    engine::TweenSpec grow;
    grow.xScale(kPulseScale).yScale(kPulseScale).ms(kPulseMs).after(delay).ease(engine::easing::inOutQuad);
    // Stars at the middle of the strip's band, as it starts to grow.
    grow.onStart = [this, group = std::weak_ptr<engine::Group>(strip.group), half] {
      if (auto g = group.lock()) pFrame.stars(view(), view().contentToLocal(g->localToContent({half, 0})));
    };
    tweens.to(strip.group, std::move(grow));
    engine::TweenSpec shrink;
    shrink.xScale(1).yScale(1).ms(kPulseMs).after(kPulseMs + delay).ease(engine::easing::inOutQuad);
    // The last strip is the last to finish, so the win is reported with the whole row at rest.
    if (k + 1 == pStripList.size()) shrink.then([this] { pFrame.win(); });
    tweens.to(strip.group, std::move(shrink));
  }
}

void registerSortImageByNumbersScene() {
  engine::rt().scenes().registerScene(SortImageByNumbersScene::kName,
                                      [] { return std::make_unique<SortImageByNumbersScene>(); });
}

}  // namespace pawlette
