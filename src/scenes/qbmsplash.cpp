/*
 * Plays a timed splash in two stages. create builds the layer and loads both sounds, show starts
 * the first sound and two one-shot timers, and destroy gives the sounds back. One timer swaps the
 * pictures through showSecondPicture, the other leaves for "scenes.licensesplash".
 */
#include "scenes/qbmsplash.h"

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "engine/runtime/runtime.h"
#include "scenes/screenlayer.h"

namespace pawlette {

void QbmSplashScene::create(const engine::SceneEvent&) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  pSceneLayer = buildScreenLayer(kLayerFile, "resource/splash/", "mainmenu", this);
  if (pSceneLayer) view().insert(pSceneLayer->getDisplayGroup());
  auto& audio = engine::rt().audio();
  pMakerSound = audio.load(kMakerSound);
  // Loaded now, so the cheer starts on its frame rather than after a read from disk.
  pCrowdSound = audio.load(kCrowdSound);
  setBackButtonVisible(false);
}

void QbmSplashScene::show(const engine::SceneEvent& event) {
  auto& rt = engine::rt();
  if (event.phase == engine::ScenePhase::Will) {
    // The Will phase ends here, so the sound and the timers start once per showing, in the later
    // phase.
    rt.scenes().removeHidden();
    return;
  }
  if (pMakerSound) rt.audio().play(pMakerSound);
  // Both timers end with the screen; the title follows also when the layer is missing.
  rt.timers().performWithDelay(kSecondPictureMs, [this] { showSecondPicture(); }, viewGroup());
  // Both delays count from the same moment, so the second picture stands for 3500 - 1500 = 2000 ms
  // before the change of scene begins.
  rt.timers().performWithDelay(
      kLeaveMs, [] { gotoScene("scenes.licensesplash", SceneParams{}, 300); }, viewGroup());
}

void QbmSplashScene::showSecondPicture() {
  if (auto first = layerItem(pSceneLayer.get(), "dragon1")) first->visible = false;
  if (auto second = layerItem(pSceneLayer.get(), "dragon2")) second->visible = true;
  if (pCrowdSound) engine::rt().audio().play(pCrowdSound);
}

void QbmSplashScene::destroy() {
  auto& audio = engine::rt().audio();
  // Goes through the handles by address so that each can be zeroed after its release; a second
  // destroy then finds 0 and releases nothing.
  for (engine::SoundHandle* sound : {&pMakerSound, &pCrowdSound}) {
    if (*sound) audio.release(*sound);
    *sound = 0;
  }
}

void registerQbmSplashScene() {
  engine::rt().scenes().registerScene(QbmSplashScene::kName, [] { return std::make_unique<QbmSplashScene>(); });
}

}  // namespace pawlette
