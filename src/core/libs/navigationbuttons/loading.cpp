/*
 * Keeps the parameter record it was created with, shows a centred picture, and uses a short timer
 * to hand that record on to the target scene.
 */
#include "core/libs/navigationbuttons/loading.h"

#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "engine/runtime/runtime.h"
#include "core/libs/navigationbuttons/backbutton.h"

namespace pawlette {

void LoadingScene::create(const engine::SceneEvent& event) {
  // Copied whole, because loadScene runs later from the timer, when this event is no longer at
  // hand.
  if (const auto* params = event.param<SceneParams>()) pParams = *params;
  const auto& content = engine::rt().content();
  if (auto picture = newResourcePicture(&view(), "resource/loading/loading.png", 1332, 960, "LOADING")) {
    picture->x = content.width / 2.0;
    picture->y = content.height / 2.0;
  }
  setBackButtonVisible(false);
}

void LoadingScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    return;
  }
  // One frame on screen, then on.
  engine::rt().timers().performWithDelay(1, [this] { loadScene(); }, viewGroup());
}

void LoadingScene::loadScene() {
  // Both levels are optional and are dereferenced below; if either is empty, no scene change is
  // started from here.
  if (!pParams || !pParams->scene) return;
  gotoScene(*pParams->scene, *pParams, 200);
}

void registerLoadingScene() {
  engine::rt().scenes().registerScene(LoadingScene::kName, [] { return std::make_unique<LoadingScene>(); });
}

}  // namespace pawlette
