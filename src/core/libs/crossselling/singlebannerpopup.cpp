#include "core/libs/crossselling/singlebannerpopup.h"

#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/libs/crossselling/remotefiles.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

void swallow(engine::DisplayObject& object) {
  object.addEventListener("tap", [](const engine::Event&) { return true; });
  object.addEventListener("touch", [](const engine::Event&) { return true; });
}

}  // namespace

void SingleBannerPopupScene::create(const engine::SceneEvent& event) {
  pCloseOnShow = false;
  const auto& content = engine::rt().content();
  auto shade = engine::RectShape::create(&view(), content.visibleWidth, content.visibleHeight);
  shade->x = content.width / 2.0;
  shade->y = content.height / 2.0;
  shade->fill = {0, 0, 0, 1};
  shade->alpha = 0.8;
  swallow(*shade);

  const auto* params = event.param<BannerPopupParams>();
  if (params) pCallback = params->callback;
  pSceneLayer = std::make_unique<SceneLayer>(this);
  auto layerGroup = pSceneLayer->buildFromFile(kLayerFile, kFolder, "moreappspopup");
  if (!layerGroup) {
    engine::log::write("[Login Scene] - Error: Login XML file doesn't exist");
    pSceneLayer.reset();
    // A shade with nothing on it and no way out: it goes again at once.
    pCloseOnShow = true;
    return;
  }
  view().insert(layerGroup);
  if (auto closeButton = pSceneLayer->getItemAs<SceneItemElasticButton>("closebutton"))
    closeButton->setCallback([this] {
      reportEnded();
      close();
    });

  if (!params || !params->url) {
    pCloseOnShow = true;
    reportEnded();
    return;
  }
  pLink = params->link.value_or("");
  if (!addBanner(*params->url)) pCloseOnShow = true;
}

bool SingleBannerPopupScene::addBanner(const std::string& url) {
  if (!remotefiles::cachedPictureReady(url)) return false;
  const auto path = engine::rt().files().pathFor(url, engine::BaseDir::Temporary);
  auto& layerGroup = *pSceneLayer->getDisplayGroup();
  pBanner = engine::Image::create(&layerGroup, path->string(), kPictureWidth, kPictureHeight);
  if (!pBanner) return false;
  pBanner->x = kPictureX;
  pBanner->y = kPictureY;
  if (auto mask = engine::rt().files().pathFor(kMask)) pBanner->mask = engine::Mask::load(*mask);
  pBanner->toBack();
  if (auto background = pSceneLayer->getItemById("background"); background && background->pDisplayGroup)
    background->pDisplayGroup->toBack();

  pLinkGate = std::make_unique<StoreLinkGate>(layerGroup);
  pBanner->addEventListener("tap", [this](const engine::Event&) {
    if (pLinkGate) pLinkGate->open(pLink);
    return true;
  });
  return true;
}

void SingleBannerPopupScene::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Did || !pCloseOnShow || pTimer) return;
  pTimer = engine::rt().timers().performWithDelay(kSelfCloseMs, [this] {
    pTimer = 0;
    close();
  });
}

void SingleBannerPopupScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  // A self-close still pending would close whatever overlay stands then.
  if (pTimer) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void SingleBannerPopupScene::destroy() {
  if (pTimer) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
  pLinkGate.reset();
  if (pSceneLayer) pSceneLayer->destroy();
  pSceneLayer.reset();
}

void SingleBannerPopupScene::reportEnded() {
  if (pReported) return;
  pReported = true;
  if (pCallback) pCallback(AdEvent{.phase = "playbackEnded"});
}

void SingleBannerPopupScene::close() {
  auto& scenes = engine::rt().scenes();
  if (scenes.overlay() == this) scenes.hideOverlay(engine::Effect::None, 0);
}

void registerSingleBannerPopupScene() {
  auto& scenes = engine::rt().scenes();
  for (const char* name : {SingleBannerPopupScene::kName, SingleBannerPopupScene::kManagerName})
    scenes.registerScene(name, [] { return std::make_unique<SingleBannerPopupScene>(); });
}

}  // namespace pawlette
