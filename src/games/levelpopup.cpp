/*
 * Lets the child pick a level and passes the choice to the callback from the scene's parameters.
 * create builds the popup from the stored best level and, after a new best, sets it back by one
 * step; intro, unlock and unlockNextLevel then play that step forward, one leading to the next.
 * pGate holds presses off meanwhile, so each way out of that chain has to open it. A chosen button
 * leads to leave, which moves the popup out, asks for an advert and hides the overlay.
 */
#include "games/levelpopup.h"

#include <algorithm>
#include <string>

#include "core/ads/oemmanager.h"
#include "core/coreinit.h"
#include "core/factories/sharedsound.h"
#include "core/libs/particledesigner.h"
#include "core/pressfeel.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

constexpr const char* kFolder = "resource/chooselevelpopup/";

// Light bar below, dark bar above (the one that grows), by floor.
constexpr const char* kBarColours[5][2] = {
    {"#00c888", "#036c3e"}, {"#e890cd", "#a21c83"}, {"#ffc433", "#ce7b05"},
    {"#ff528c", "#a4064f"}, {"#fd5d28", "#b13e1f"},
};

// Shared by the resting check, the stars and the end of the check's flight, so that the three
// meet.
constexpr engine::Point kCheckSpot{50, -50};

// The small addend keeps the scale above zero when no level is done.
double barScale(int levels) { return LevelPopup::kBarThird * (levels + 0.0001); }

std::shared_ptr<engine::RectShape> bar(engine::Group* parent, const char* colour) {
  auto r = engine::RectShape::create(parent, LevelPopup::kBarWidth, LevelPopup::kBarHeight);
  r->anchorX = 0;  // grows from its left edge
  r->x = -140;
  r->y = -120;
  r->fill = hex2rgb(colour);
  return r;
}

engine::EmitterPtr stoppedEmitter(engine::Group* parent, const char* file, engine::Point at) {
  auto emitter = ParticleDesigner::newEmitter(file);
  parent->insert(emitter);
  emitter->x = at.x;
  emitter->y = at.y;
  // Stays silent until one of the unlock steps starts it.
  emitter->stop();
  return emitter;
}

}  // namespace

void LevelPopup::create(const engine::SceneEvent& event) {
  const auto* params = event.param<SceneParams>();
  const int floor = params && params->floorId ? *params->floorId : kDefaultFloor;
  // A floor outside 1 to 5 would index past kBarColours.
  pFloorId = floor >= 1 && floor <= 5 ? floor : kDefaultFloor;
  pCallback = params ? params->callback : nullptr;
  pIsBestScore = params && params->isBestScore.value_or(false);
  pGate = false;
  // The store is asked with the parameters as they came, not with the floor's default.
  pMax = gProgressManager ? gProgressManager->getMaxLevelFromGame(params ? params->floorId : std::nullopt,
                                                                   params ? params->doorId : std::nullopt)
                          : 0;
  // pMax picks entries of pButtons and sizes the bar, so the stored value is held within 0 to
  // kLevels.
  pMax = std::clamp(pMax, 0, kLevels);

  const auto& content = engine::rt().content();
  pBlocker = newBlocker(view());

  pGroup = engine::Group::create(&view());
  pGroup->x = content.width / 2.0;
  pGroup->y = content.height / 2.0;
  const auto& colours = kBarColours[pFloorId - 1];
  // The order of creation is the depth: the dark bar covers the light one, and the picture lies
  // over both.
  pLightBar = bar(pGroup.get(), colours[0]);
  pDarkBar = bar(pGroup.get(), colours[1]);
  pDarkBar->xScale = barScale(pMax);
  const std::string floor_ = std::to_string(pFloorId);
  pPicture = gamePicture(pGroup.get(), kFolder + std::string("bg") + floor_ + ".png", 761, 431);
  for (int i = 1; i <= kLevels; ++i) buildButton(i);

  // pMax already counts the new level, so its signs are taken back here for unlock to replay. With
  // pMax 2, level 2 hides its check, the bar shows one level and button 3 is dimmed. When pMax
  // equals kLevels no further button is left to open.
  if (pIsBestScore) {
    if (pMax >= 1) {
      pMarkedLevel = pMax;
      auto& marked = pButtons[pMax - 1];
      if (marked.check) marked.check->visible = false;
      pStars = stoppedEmitter(marked.group.get(), "resource/particles/stars.json", kCheckSpot);
      pDarkBar->xScale = barScale(pMax - 1);
    }
    if (pMax + 1 <= kLevels) {
      pOpenedLevel = pMax + 1;
      auto& opened = pButtons[pOpenedLevel - 1];
      opened.group->alpha = 0.5;
      pDoorKey = stoppedEmitter(opened.group.get(), "resource/particles/doorkey.json", {0, 0});
    }
  }
  pGroup->xScale = 0.3;
  pGroup->yScale = 0.6;
  pGroup->alpha = 0;
}

void LevelPopup::buildButton(int level) {
  auto& b = pButtons[level - 1];
  b.group = engine::Group::create(pGroup.get());
  b.group->name = "levelbutton" + std::to_string(level);
  // Levels 1, 2 and 3 stand at -220, -30 and 160.
  b.group->x = -220 + 190 * (level - 1);
  b.group->y = 30;
  const std::string file = kFolder + std::string("levelbutton") + std::to_string(level) + "_" + std::to_string(pFloorId) + ".png";
  b.picture = gamePicture(b.group.get(), file, 143, 129);
  if (!b.picture) {
    // Something to press even without its picture.
    auto stand = engine::RectShape::create(b.group.get(), 143, 129);
    stand->alpha = 0;
    // Keeps the unseen rectangle open to touches despite its alpha of 0.
    stand->hitTestable = true;
  }
  if (level <= pMax) {
    b.check = gamePicture(b.group.get(), kFolder + std::string("check.png"), 76, 60);
    if (b.check) b.check->x = kCheckSpot.x, b.check->y = kCheckSpot.y;
  }
  // The levels done and the one after them answer: with pMax 1, buttons 1 and 2. The others stay
  // dim and get no listeners.
  b.answers = level <= pMax + 1;
  if (!b.answers) {
    b.group->alpha = 0.5;
    return;
  }
  b.group->addEventListener("touch", [this, level](const engine::Event& e) { return onButtonTouch(level, e); });
  // The touch listener makes the choice; this one just swallows the tap.
  b.group->addEventListener("tap", [](const engine::Event&) { return true; });
}

void LevelPopup::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Did) return;
  if (gSoundManager) gSoundManager->playMusic("menu", engine::Audio::kForever);
  intro();
}

void LevelPopup::intro() {
  // Without a new best there is nothing to replay, so the buttons answer while the popup is still
  // springing open.
  if (!pIsBestScore) pGate = true;
  auto& tweens = engine::rt().tweens();
  tweens.to(pGroup, engine::TweenSpec{}.alpha(1).ms(200));
  tweens.to(pGroup, engine::TweenSpec{}.xScale(1).yScale(1).ms(1000).ease(engine::easing::outElastic).then([this] {
    unlock();
  }));
}

void LevelPopup::unlock() {
  if (!pIsBestScore || pMarkedLevel == 0) {
    pGate = true;
    return;
  }
  auto& tweens = engine::rt().tweens();
  // Runs beside the check's flight and adds back the step that create took off; the tag lets hide
  // stop it.
  tweens.to(pDarkBar, engine::TweenSpec{}
                          .xScale(std::min(pDarkBar->xScale + kBarThird, 1.0))
                          .ms(500)
                          .after(300)
                          .withTag(kTag));
  auto& marked = pButtons[pMarkedLevel - 1];
  // Without a check picture there is no tween to wait for, and the chain must still go on or the
  // gate would stay shut.
  if (!marked.check) {
    unlockNextLevel();
    return;
  }
  auto& check = *marked.check;
  // The flight starts at the button's centre, clear and seven times its size, and ends on
  // kCheckSpot.
  check.x = check.y = 0;
  check.xScale = check.yScale = 7;
  check.alpha = 0;
  check.visible = true;
  tweens.to(marked.check, engine::TweenSpec{}
                              .x(kCheckSpot.x)
                              .y(kCheckSpot.y)
                              .xScale(1)
                              .yScale(1)
                              .alpha(1)
                              .ms(200)
                              .ease(engine::easing::inQuad)
                              .withTag(kTag)
                              .then([this] {
                                if (gSoundManager) gSoundManager->playFX("gameok");
                                if (pStars) pStars->start();
                                unlockNextLevel();
                              }));
}

void LevelPopup::unlockNextLevel() {
  if (pOpenedLevel == 0) {
    pGate = true;
    return;
  }
  playOneOffSound("resource/common/sound/magicspell.mp3");
  auto& tweens = engine::rt().tweens();
  const auto& button = pButtons[pOpenedLevel - 1].group;
  engine::TweenSpec pop;
  pop.xScale(1).yScale(1).ms(700).after(300).ease(engine::easing::outElastic).withTag(kTag);
  // Halved when the tween starts, not here, so the button keeps its size through the 300 ms delay
  // and then pops up from half.
  pop.onStart = [weak = std::weak_ptr<engine::Group>(button)] {
    if (auto b = weak.lock()) b->xScale = b->yScale = 0.5;
  };
  tweens.to(button, std::move(pop));
  engine::TweenSpec light;
  light.alpha(1).ms(500).after(300).withTag(kTag);
  light.onStart = [this] {
    if (pDoorKey) pDoorKey->start();
  };
  // The light ends at 300 + 500 = 800 ms and the pop at 1000, so the button can already be pressed
  // while it is settling.
  light.then([this] {
    if (pDoorKey) pDoorKey->stop();
    pGate = true;
  });
  tweens.to(button, std::move(light));
}

bool LevelPopup::onButtonTouch(int level, const engine::Event& event) {
  auto& b = pButtons[level - 1];
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    if (!pGate) return true;
    // With the focus set, the rest of this touch comes here even when the finger slides off the
    // button.
    rt.input().setFocus(b.group, touchId);
    b.held = true;
    // A pop still running would fight the squash over the button's scale.
    rt.tweens().cancel(b.group.get());
    pressfeel::squash(*b.group);
  } else if ((phase == "ended" || phase == "cancelled") && b.held) {
    // The focus is given back before the gate is looked at, so the finger is freed either way.
    rt.input().setFocus(nullptr, touchId);
    b.held = false;
    // A second finger let go after the first choice chooses nothing.
    if (!pGate) return true;
    pGate = false;
    playOneOffSound("resource/common/sound/miaw" + std::to_string(rt.random().range(1, 3)) + ".mp3");
    rt.tweens().to(b.group, pressfeel::springBack(1000));
    leave(level);
  }
  return true;
}

void LevelPopup::leave(int level) {
  const double cy = engine::rt().content().height / 2.0;
  engine::TweenSpec away;
  away.y(cy - 700).ms(kLeaveMs).ease(engine::easing::inBack);
  away.onStart = [] {
    if (gSoundManager) gSoundManager->playMusic("ingame", engine::Audio::kForever);
  };
  away.then([this, level] {
    // The game may go before the advert closes; the callback it gave knows that.
    auto choose = [callback = pCallback, level] {
      if (callback) callback(level);
    };
    // The overlay is hidden without waiting for the advert to close, which is why choose holds a
    // copy of the callback and not this. With no ads manager the callback runs before the hide.
    if (gAdsManager)
      gAdsManager->show("interstitial", "startgame", choose);
    else
      choose();
    engine::rt().scenes().hideOverlay(engine::Effect::Fade, kHideFadeMs);
  });
  engine::rt().tweens().to(pGroup, std::move(away));
}

void LevelPopup::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  // These tweens have callbacks that use the popup's members, so they are stopped before it goes.
  auto& tweens = engine::rt().tweens();
  if (pGroup) tweens.cancel(pGroup.get());
  tweens.cancelTag(kTag);
}

void registerLevelPopup() {
  engine::rt().scenes().registerScene("games.levelpopup", [] { return std::make_unique<LevelPopup>(); });
}

}  // namespace pawlette
