/*
 * Builds the closing picture from the tutorial's own layer file with some items hidden, then
 * leaves for the main menu by a single timer. create makes the picture and loops the music; after
 * the Will phase, show plays the voice and sets pTimer. Both hide and destroy go through
 * cancelTimer, so the jump to the menu cannot come once the screen is left.
 */
#include "scenes/endapp.h"

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "scenes/screenlayer.h"
#include "scenes/tutorial.h"

namespace pawlette {

void EndAppScene::create(const engine::SceneEvent&) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  pSceneLayer = buildScreenLayer(TutorialScene::kLayerFile, "resource/tutorial/", "tutorial", this);
  if (pSceneLayer) view().insert(pSceneLayer->getDisplayGroup());
  prepareScene();
  if (gSoundManager) gSoundManager->forceMusic("splash", engine::Audio::kForever);
  setBackButtonVisible(false);
}

void EndAppScene::prepareScene() {
  for (const char* id : {"badcat1", "badcat2", "badcat3", "pellick", "object6", "object7", "object8", "object9"})
    if (auto item = layerItem(pSceneLayer.get(), id)) item->visible = false;
}

void EndAppScene::show(const engine::SceneEvent& event) {
  auto& rt = engine::rt();
  if (event.phase == engine::ScenePhase::Will) {
    rt.scenes().removeHidden();
    return;
  }
  if (gSoundManager) gSoundManager->directPlayVoiceOff("gamecompleted.mp3");
  pTimer = rt.timers().performWithDelay(kStayMs, [this] {
    // The timer has fired, so its id is dropped before the scene change leads to hide, which would
    // otherwise cancel a spent id.
    pTimer = 0;
    gotoScene("scenes.mainmenu", SceneParams{}, 300);
  }, viewGroup());
}

void EndAppScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  engine::rt().tweens().cancelAll();
  cancelTimer();
}

void EndAppScene::destroy() { cancelTimer(); }

void EndAppScene::cancelTimer() {
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void registerEndAppScene() {
  engine::rt().scenes().registerScene(EndAppScene::kName, [] { return std::make_unique<EndAppScene>(); });
}

}  // namespace pawlette
