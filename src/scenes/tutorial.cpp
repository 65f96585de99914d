/*
 * Drives the story as a small state machine. tutorialNextStep raises pStep and starts one step;
 * the step ends through a "soundManager" event, a tween or a timer, and each of these leads back
 * to tutorialNextStep. The steps share the layer, which may be null, and timer_, which holds at
 * most one pending advance. hide cancels tweens, timer and listener, so no late callback moves the
 * story on.
 */
#include "scenes/tutorial.h"

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/particledesigner.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "scenes/screenlayer.h"

namespace pawlette {

void TutorialScene::create(const engine::SceneEvent&) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  pSceneLayer = buildScreenLayer(kLayerFile, "resource/tutorial/", "tutorial", this);
  if (pSceneLayer) view().insert(pSceneLayer->getDisplayGroup());
  prepareScene1();
  if (gSoundManager) gSoundManager->playMusic("ingame", engine::Audio::kForever);
  chord_ = SharedSound::get("resource/music/chordmeaw.mp3");
  setBackButtonVisible(false);
}

void TutorialScene::prepareScene1() {
  for (const char* id : {"badcat1", "badcat2", "badcat3", "pellick", "cat1", "cat2", "cat3", "cat4"})
    if (auto item = layerItem(pSceneLayer.get(), id)) item->visible = false;
}

void TutorialScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    return;
  }
  tutorialNextStep();
}

void TutorialScene::tutorialNextStep() {
  // pStep starts at 0 and is raised before the switch, so six calls run cases 1 to 6; a seventh
  // finds 6 and returns, and the main menu is opened once.
  if (pStep >= 6) return;
  // Set up before the first voice starts, so that its end is heard; later steps find the id and
  // add no second listener.
  if (!pListener)
    pListener = engine::rt().events().addEventListener(
        "soundManager", [this](const engine::Event& e) { return soundManagerCallback(e); }, viewGroup());
  ++pStep;
  switch (pStep) {
    case 1: voice("tutorial1.mp3"); break;
    case 2: vanish(); break;
    case 3: voice("tutorial2.mp3"); break;
    case 4: pellickComes(); break;
    case 5: voice("tutorial3.mp3"); break;
    default: {
      SceneParams params;
      params.continueTutorial = true;
      gotoScene("scenes.mainmenu", params, 300);
    }
  }
}

void TutorialScene::voice(const char* file) {
  // The sound manager has logged why a voice did not play; the story goes on without it.
  if (!gSoundManager || !gSoundManager->directPlayVoiceOff(file)) nextAfter(kAfterVoiceMs);
}

bool TutorialScene::soundManagerCallback(const engine::Event& event) {
  // Only a voice that played to its end moves the story: the music stopped in step 2, or a
  // voice cut off, sends completed false.
  if (event.flag("completed")) nextAfter(kAfterVoiceMs);
  return false;
}

void TutorialScene::vanish() {
  if (gSoundManager) gSoundManager->stopMusic();
  auto& tweens = engine::rt().tweens();
  const auto layer = pSceneLayer ? pSceneLayer->getDisplayGroup() : nullptr;
  bool lastFades = false;
  for (int i = 1; i <= kObjects; ++i) {
    auto object = layerItem(pSceneLayer.get(), "object" + std::to_string(i));
    if (!object) continue;
    engine::TweenSpec fade;
    // The fades run end to end: object 1 starts at 0 ms, object 2 at 300, object 9 at 2400, done
    // at 2700. A missing object leaves its 300 ms empty.
    fade.alpha(0).ms(kVanishMs).after((i - 1) * kVanishMs);
    std::weak_ptr<engine::Group> weakObject = object;
    std::weak_ptr<engine::Group> weakLayer = layer;
    // The callback holds weak pointers, so it neither keeps the room alive nor touches an object
    // that has gone by the time its fade starts.
    fade.onStart = [weakObject, weakLayer] {
      auto o = weakObject.lock();
      auto l = weakLayer.lock();
      if (!o || !l) return;
      auto burst = ParticleDesigner::newEmitter("resource/particles/stars.json");
      l->insert(burst);
      burst->x = o->x;
      burst->y = o->y;
      if (gSoundManager) gSoundManager->playFX("gameok");
    };
    if (i == kObjects) {
      fade.then([this] { tutorialNextStep(); });
      lastFades = true;
    }
    tweens.to(object, std::move(fade));
  }
  // Without the last object to wait for, the step lasts as long as the nine fades would.
  if (!lastFades) nextAfter(kObjects * kVanishMs);
}

void TutorialScene::pellickComes() {
  if (chord_) chord_->play();
  if (auto pellick = layerItem(pSceneLayer.get(), "pellick")) {
    pellick->visible = true;
    pellick->alpha = 0;
    engine::rt().tweens().to(pellick, engine::TweenSpec{}.alpha(1).ms(300).after(40));
  }
  // Outlasts the fade-in, which ends at 40 + 300 = 340 ms, and runs even when the item is missing.
  nextAfter(kEntranceMs);
}

void TutorialScene::nextAfter(double ms) {
  // Keeps one advance pending: a second completed event restarts the wait instead of skipping a
  // step.
  cancelTimer();
  timer_ = engine::rt().timers().performWithDelay(ms, [this] {
    // Cleared before the step runs, since that step may store a new id, which clearing afterwards
    // would lose.
    timer_ = 0;
    tutorialNextStep();
  }, viewGroup());
}

void TutorialScene::cancelTimer() {
  // Without a current runtime there is nothing to cancel on, so only the id is cleared.
  if (timer_ && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(timer_);
  timer_ = 0;
}

void TutorialScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  // Stops the last object's fade too, whose completion would otherwise start the next step on a
  // screen that is leaving.
  engine::rt().tweens().cancelAll();
  cancelTimer();
  if (pListener) engine::rt().events().removeEventListener(pListener);
  pListener = 0;
}

void TutorialScene::destroy() {
  cancelTimer();
  if (pListener && engine::Runtime::hasCurrent()) engine::rt().events().removeEventListener(pListener);
  pListener = 0;
}

void registerTutorialScene() {
  engine::rt().scenes().registerScene(TutorialScene::kName, [] { return std::make_unique<TutorialScene>(); });
}

}  // namespace pawlette
