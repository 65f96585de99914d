// The door reward of the floor screen, after the child completed level 3 of door d for the
// first time: a key flies in and waits for a tap; the tapped key vanishes in a golden flash
// and door d swings open; piece d of the floor's character grows out of the flash, flies
// onto the character, and the character shrinks into the inventory button; then the
// corridor moves on to the next door, which lights up and is hinted. After door 10 the floor
// is complete instead: its voice plays, or the end of the app follows.
//
// The steps are chained by tween completions only, so the screen's hide, which cancels every
// tween, ends the sequence where it stands. The screen stays locked throughout.
#include "core/appinit.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/particledesigner.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "scenes/floor.h"

namespace pawlette {
namespace {

constexpr const char* kGlow = "resource/floors/whiteglow.png";
constexpr double kGlowWidth = 362.6, kGlowHeight = 424.2;
constexpr const char* kSparkle = "resource/particles/doorkey.json";
constexpr const char* kFlash = "#ffd200";

void log(const std::string& line) { engine::log::write("[FLOOR] - " + line); }

engine::Point centre() {
  const auto& content = engine::rt().content();
  return {content.width / 2.0, content.height / 2.0};
}

// The soft additive glow behind the key and the flying piece.
engine::ImagePtr glow(engine::Group& parent) {
  auto picture = newResourcePicture(&parent, kGlow, kGlowWidth, kGlowHeight, "FLOOR");
  if (picture) {
    picture->alpha = 0.7;
    picture->blend = engine::Blend::Additive;
  }
  return picture;
}

void voice(const std::string& file) {
  if (gSoundManager) gSoundManager->directPlayVoiceOff(file);
}

void effect(const std::string& id) {
  if (gSoundManager) gSoundManager->playFX(id);
}

int pick(int from, int to) { return engine::rt().random().range(from, to); }

engine::TweenId tween(const engine::DisplayObjectPtr& target, engine::TweenSpec spec) {
  return engine::rt().tweens().to(target, std::move(spec));
}

}  // namespace

// ---- step 1: the key flies in ------------------------------------------------------------

void FloorScene::giveDoorReward(int d) {
  if (leaving_) return;
  const engine::Point c = centre();
  const double w = engine::rt().content().width;
  auto key = engine::Group::create(&view());
  glow(*key);
  auto keyObject = newSpineObject({.skeletonFile = "resource/floors/doorkey.json",
                                   .atlasFile = std::string("resource/floors/doorkey.atlas"),
                                   .imagesPath = "resource/floors/",
                                   .parent = key.get()});
  if (keyObject) {
    keyObject->yScale = -1;
    pKeys.push_back(keyObject);
  }
  pKeys.push_back(key);

  auto& audio = engine::rt().audio();
  audio.setVolume(kKeyChannel, 1);
  auto& loop = sounds_["resource/common/sound/magickey.mp3"];
  if (!loop) loop = SharedSound::get("resource/common/sound/magickey.mp3");
  if (loop->handle()) audio.play(loop->handle(), kKeyChannel, engine::Audio::kForever);
  voice("touchkey" + std::to_string(pick(1, 5)) + ".mp3");

  key->x = w + 200;
  key->y = c.y + 200;
  auto sparkle = ParticleDesigner::newEmitter(kSparkle);
  view().insert(sparkle);
  sparkle->x = key->x;
  sparkle->y = key->y;
  key->toFront();

  namespace ez = engine::easing;
  for (const engine::DisplayObjectPtr& flier : {engine::DisplayObjectPtr(key), engine::DisplayObjectPtr(sparkle)}) {
    tween(flier, engine::TweenSpec{}.x(c.x).ms(1000).after(300).ease(ez::outQuad));
    tween(flier, engine::TweenSpec{}.y(c.y - 150).ms(500).after(300).ease(ez::outQuad));
    tween(flier, engine::TweenSpec{}.y(c.y).ms(500).after(800).ease(ez::inOutQuad));
  }
  tween(key, engine::TweenSpec{}.xScale(1.3).yScale(1.3).ms(500).after(300));
  tween(key, engine::TweenSpec{}.xScale(1).yScale(1).ms(500).after(800));

  // The sequence waits for this tap, however long it takes; only the first one counts.
  std::weak_ptr<engine::Group> weakKey = key;
  key->addEventListener("tap", [this, d, weakKey, sparkle](const engine::Event&) {
    if (auto k = weakKey.lock()) giveDoorReward2(d, k, sparkle);
    return true;
  });
}

// ---- step 2: the door opens --------------------------------------------------------------

void FloorScene::giveDoorReward2(int d, const engine::GroupPtr& key, const engine::EmitterPtr& sparkle) {
  if (leaving_) return;
  effect("gameok");
  engine::rt().audio().fadeOutAndStop(kKeyChannel, 300);
  key->listeners().removeAll();
  // Tapped in flight, the key vanishes where it is.
  auto& tweens = engine::rt().tweens();
  tweens.cancel(key.get());
  tweens.cancel(sparkle.get());

  const auto& content = engine::rt().content();
  const engine::Point c = centre();
  auto flash = engine::RectShape::create(&view(), content.visibleWidth, content.visibleHeight);
  flash->x = c.x;
  flash->y = c.y;
  flash->fill = hex2rgb(kFlash);
  flash->blend = engine::Blend::Additive;
  flash->alpha = 0;
  pKeys.push_back(flash);

  engine::TweenSpec vanish;
  vanish.xScale(0.0001).yScale(0.0001).ms(500).ease(engine::easing::inBack);
  vanish.onStart = [sparkle] { sparkle->stop(); };
  tween(key, std::move(vanish));

  engine::TweenSpec peak;
  peak.alpha(0.8).ms(100).after(500).then([this, d] {
    playFile("resource/common/sound/opendoor.mp3");
    if (d >= 1 && d <= doorCount()) pDoors[static_cast<size_t>(d - 1)]->open();
  });
  tween(flash, std::move(peak));
  engine::TweenSpec fade;
  std::weak_ptr<engine::Group> weakKey = key;
  fade.alpha(0).ms(300).after(600).then([this, d, weakKey] {
    if (auto k = weakKey.lock()) k->visible = false;
    giveDoorReward3(d);
  });
  tween(flash, std::move(fade));
}

// ---- step 3: the piece flies onto the character --------------------------------------------

void FloorScene::giveDoorReward3(int d) {
  if (leaving_) return;
  effect("gameok");
  voice("rewardfloor" + std::to_string(pFloor) + "_" + std::to_string(pick(1, 3)) + ".mp3");

  const engine::Point c = centre();
  const XmlNode* pieceXml = InventoryHelper::getPieceXML(pFloor, d);
  const auto place = InventoryHelper::getPiecePosition(pFloor, d);
  auto piece = std::make_shared<PieceGroup>();
  if (pieceXml && place)
    piece->pObject = newResourcePicture(piece.get(), "resource/inventory/" + pieceXml->text(),
                                        numberAttr(*pieceXml, "width", 0), numberAttr(*pieceXml, "height", 0), "FLOOR");
  if (!piece->pObject) {
    // Nothing to fly: the voice still praises the child and the next door still opens.
    log("No piece " + std::to_string(d) + " for floor " + std::to_string(pFloor) + ": no flying piece");
    giveDoorReward5(d, nullptr, nullptr);
    return;
  }

  auto character = InventoryHelper::createCharacter(pFloor, d - 1);
  // Frozen where its pictures put it now, hidden ones included, so taking the piece in
  // later does not move it.
  character->setPivot(character->anchorOffset());
  view().insert(character);
  character->x = c.x + 50;
  character->y = c.y + 600;
  character->xScale = character->yScale = 0.3;
  pKeys.push_back(character);

  piece->pGlow = glow(*piece);
  piece->pEmitter = ParticleDesigner::newEmitter(kSparkle);
  piece->insert(piece->pEmitter);
  piece->pObject->toFront();
  view().insert(piece);
  piece->x = c.x - 50;
  piece->y = c.y;
  piece->xScale = piece->yScale = 0.001;

  namespace ez = engine::easing;
  tween(piece, engine::TweenSpec{}.xScale(1).yScale(1).ms(1000));
  tween(piece, engine::TweenSpec{}.x(c.x - 500).ms(1000).ease(ez::outQuad));
  tween(piece, engine::TweenSpec{}.y(c.y + 200).ms(500).ease(ez::outQuad));
  tween(piece, engine::TweenSpec{}.y(c.y).ms(500).after(500).ease(ez::inQuad));
  tween(character, engine::TweenSpec{}.y(c.y).xScale(1).yScale(1).ms(300).after(1000).ease(ez::outQuad));

  engine::TweenSpec land;
  land.x(place->first).y(place->second).ms(500).after(1300).ease(ez::inOutQuad);
  std::weak_ptr<PieceGroup> weakPiece = piece;
  std::weak_ptr<CharacterGroup> weakCharacter = character;
  land.onStart = [weakPiece, weakCharacter] {
    auto p = weakPiece.lock();
    auto ch = weakCharacter.lock();
    if (!p || !ch) return;
    // Into the character at the same place on screen, under its front picture.
    const engine::Point onScreen = p->parent() ? p->parent()->localToContent({p->x, p->y}) : engine::Point{p->x, p->y};
    const engine::Point inside = ch->contentToLocal(onScreen);
    ch->insert(p);
    p->x = inside.x;
    p->y = inside.y;
    if (ch->pFront) ch->pFront->toFront();
  };
  land.then([this, d, weakPiece, weakCharacter] {
    auto p = weakPiece.lock();
    auto ch = weakCharacter.lock();
    if (p && ch) giveDoorReward4(d, p, ch);
  });
  tween(piece, std::move(land));
}

// ---- step 4: into the inventory ------------------------------------------------------------

void FloorScene::giveDoorReward4(int d, const PieceGroupPtr& piece, const std::shared_ptr<CharacterGroup>& character) {
  if (leaving_) return;
  auto stars = ParticleDesigner::newEmitter("resource/particles/stars.json");
  view().insert(stars);
  const engine::Point at = view().contentToLocal(piece->localToContent({0, 0}));
  stars->x = at.x;
  stars->y = at.y;
  pKeys.push_back(stars);
  if (piece->pEmitter) piece->pEmitter->stop();
  if (piece->pGlow) piece->pGlow->removeSelf();
  piece->pGlow.reset();
  effect("gameok");

  engine::TweenSpec into;
  const double bx = pInventoryButton ? pInventoryButton->pDisplayGroup->x : character->x;
  const double by = pInventoryButton ? pInventoryButton->pDisplayGroup->y : character->y;
  into.x(bx).y(by).xScale(0.0001).yScale(0.0001).ms(400).after(400);
  into.then([this, d, piece, character] { giveDoorReward5(d, piece, character); });
  tween(character, std::move(into));
}

// ---- step 5: what comes next ---------------------------------------------------------------

void FloorScene::giveDoorReward5(int d, const PieceGroupPtr& piece, const std::shared_ptr<CharacterGroup>& character) {
  if (leaving_) return;
  if (piece) piece->removeSelf();
  if (character) character->removeSelf();
  if (pNextDoor.value_or(0) > kDoors) {
    if (gProgressManager && gProgressManager->isAppCompleted() && leaveFor("scenes.endapp", SceneParams{})) return;
    voice("floorcompleted" + std::to_string(pFloor) + ".mp3");
    unlockScreen();
    return;
  }
  const auto next = doorX(pNextDoor.value_or(0));
  if (!next) {
    unlockDoor(pRewardDoor);
    return;
  }
  pScrollView->scrollToPosition({.x = -*next, .time = kStepScrollMs, .onComplete = [this] {
                                   if (!leaving_) unlockDoor(pRewardDoor);
                                 }});
}

void FloorScene::unlockDoor(std::optional<int> door) {
  if (!door || *door > kDoors || *door < 1 || *door > doorCount()) {
    unlockScreen();
    return;
  }
  pDoors[static_cast<size_t>(*door - 1)]->enable();
  unlockScreen();
  showHint(pLastDoor);
}

}  // namespace pawlette
