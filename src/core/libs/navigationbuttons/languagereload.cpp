/*
 * Passes straight through to a target scene: create picks the target, the first phase of show
 * clears what is held in memory, and the second moves on.
 */
#include "core/libs/navigationbuttons/languagereload.h"

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/runtime/runtime.h"
#include "core/libs/navigationbuttons/backbutton.h"

namespace pawlette {

void LanguageReloadScene::create(const engine::SceneEvent& event) {
  if (const auto* params = event.param<SceneParams>(); params && params->scene) pTarget = *params->scene;
}

void LanguageReloadScene::show(const engine::SceneEvent& event) {
  // The early return keeps the Will phase to clearing alone, so the change to the target starts
  // only after the hidden scenes are gone.
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    setBackButtonVisible(false);
    return;
  }
  gSoundInstructions.clear();
  gotoScene(pTarget, SceneParams{}, 200, false);
}

void registerLanguageReloadScene() {
  engine::rt().scenes().registerScene(LanguageReloadScene::kName, [] { return std::make_unique<LanguageReloadScene>(); });
}

}  // namespace pawlette
