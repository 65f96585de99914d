/*
 * Passes a book scene on from a transit screen to the scene that plays or edits it. The parameters
 * kept at creation feed loadScene, which a short timer runs once the transit screen is up.
 * loadScene makes all its checks before it removes or opens anything, so a refusal leaves the
 * transit screen standing.
 */
#include "core/booksystem/scenes/loading.h"

#include "core/booksystem/bookservices.h"
#include "core/booksystem/scenes/bookscene.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

std::optional<std::string> BookLoadingScene::sceneForType(const std::string& type) {
  // A fixed list: book data never names an arbitrary scene of the app.
  if (type == "bookscene") return std::string(BookScene::kName);
  return std::nullopt;
}

void BookLoadingScene::create(const engine::SceneEvent& event) {
  // Without parameters of this type pParams stays empty, and loadScene then returns at once.
  if (const auto* params = event.param<BookSceneParams>()) pParams = *params;
  setBackButtonVisible(false);
}

void BookLoadingScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    return;
  }
  engine::rt().timers().performWithDelay(kDelayMs, [this] { loadScene(); }, viewGroup());
}

void BookLoadingScene::loadScene() {
  if (!pParams || !pParams->sceneXML) return;
  // A missing type reads as empty text, which sceneForType does not know, so it ends in the log
  // line below.
  const std::string type = pParams->sceneXML->attr("type").value_or("");
  const auto target = sceneForType(type);
  if (!target) {
    engine::log::write("[BOOK LOADING] - No book scene of the type \"" + type + "\"");
    return;
  }
  auto& scenes = engine::rt().scenes();
  const bool editing = gConfig && gConfig->pEditingMode && !pParams->forceNotEdition;
  if (editing && !scenes.hasScene(BookServices::kEditorScene)) {
    engine::log::write("[BOOK LOADING] - No book editor to open");
    return;
  }
  scenes.removeScene(BookServices::kEditorScene);
  if (!editing) scenes.removeScene(*target);
  // Only sceneXML travels on; forceNotEdition has done its work in the test above.
  BookSceneParams params;
  params.sceneXML = pParams->sceneXML;
  engine::SceneOptions options;
  options.effect = engine::Effect::Fade;
  options.time = kFadeMs;
  options.params = std::move(params);
  // The last argument puts the editor, but not a book scene, into the back history.
  if (editing)
    gotoScene(BookServices::kEditorScene, std::move(options), true);
  else
    gotoScene(*target, std::move(options), false);
}

void registerBookLoadingScene() {
  engine::rt().scenes().registerScene(BookLoadingScene::kName, [] { return std::make_unique<BookLoadingScene>(); });
}

}  // namespace pawlette
