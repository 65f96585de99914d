#include "core/libs/crossselling/marketingpopup.h"

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

engine::GroupPtr MarketingPopupScene::buildPopupLayer() {
  pCloseOnShow = false;
  const auto& content = engine::rt().content();
  auto shade = engine::RectShape::create(&view(), content.visibleWidth, content.visibleHeight);
  shade->x = content.width / 2.0;
  shade->y = content.height / 2.0;
  shade->fill = {0, 0, 0, 1};
  shade->alpha = 0.8;
  shade->addEventListener("tap", [](const engine::Event&) { return true; });
  shade->addEventListener("touch", [](const engine::Event&) { return true; });

  pSceneLayer = std::make_unique<SceneLayer>(this);
  auto layerGroup = pSceneLayer->buildFromFile(kLayerFile, kFolder, "moreappspopup");
  if (!layerGroup) {
    engine::log::write("[Login Scene] - Error: Login XML file doesn't exist");
    pSceneLayer.reset();
    // A shade with nothing on it and no way out: it goes again at once.
    pCloseOnShow = true;
    return nullptr;
  }
  view().insert(layerGroup);
  return layerGroup;
}

void MarketingPopupScene::putBehindItems(engine::DisplayObject& content) {
  content.toBack();
  if (auto background = pSceneLayer->getItemById("background"); background && background->pDisplayGroup)
    background->pDisplayGroup->toBack();
}

void MarketingPopupScene::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Did || !pCloseOnShow || pTimer) return;
  pTimer = engine::rt().timers().performWithDelay(kSelfCloseMs, [this] {
    pTimer = 0;
    close();
  });
}

void MarketingPopupScene::hide(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) cancelSelfClose();
}

void MarketingPopupScene::destroy() {
  cancelSelfClose();
  if (pSceneLayer) pSceneLayer->destroy();
  pSceneLayer.reset();
}

void MarketingPopupScene::cancelSelfClose() {
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void MarketingPopupScene::close() {
  auto& scenes = engine::rt().scenes();
  if (scenes.overlay() == this) scenes.hideOverlay(engine::Effect::None, 0);
}

}  // namespace pawlette
