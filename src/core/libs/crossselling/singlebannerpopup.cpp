/*
 * Builds the banner popup from its parameters: the shared layer first, then the close button, then
 * the picture with its mask and link gate. The picture must already be in the temporary folder, as
 * nothing is downloaded here. When there is no picture to show, pCloseOnShow is set instead, and
 * pReported keeps the callback to one report whichever way the popup ends.
 */
#include "core/libs/crossselling/singlebannerpopup.h"

#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/libs/crossselling/remotefiles.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"

namespace pawlette {

void SingleBannerPopupScene::create(const engine::SceneEvent& event) {
  const auto* params = event.param<BannerPopupParams>();
  if (params) pCallback = params->callback;
  if (!buildPopupLayer()) return;
  if (auto closeButton = pSceneLayer->getItemAs<SceneItemElasticButton>("closebutton"))
    closeButton->setCallback([this] {
      reportEnded();
      close();
    });

  // Without a picture name the end is reported right here; a later press of the close button then
  // reports nothing more.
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
  // The mask is optional: without its file the banner shows as a plain rectangle.
  if (auto mask = engine::rt().files().pathFor(kMask)) pBanner->mask = engine::Mask::load(*mask);
  putBehindItems(*pBanner);

  pLinkGate = std::make_unique<StoreLinkGate>(layerGroup);
  pBanner->addEventListener("tap", [this](const engine::Event&) {
    if (pLinkGate) pLinkGate->open(pLink);
    return true;
  });
  return true;
}

void SingleBannerPopupScene::destroy() {
  // The gate lives in the layer's group, so it goes before the base class does its own clean-up.
  pLinkGate.reset();
  MarketingPopupScene::destroy();
}

void SingleBannerPopupScene::reportEnded() {
  if (pReported) return;
  // Set before the call, so a callback that leads back here cannot report twice.
  pReported = true;
  if (pCallback) pCallback(AdEvent{.phase = "playbackEnded"});
}

void registerSingleBannerPopupScene() {
  auto& scenes = engine::rt().scenes();
  for (const char* name : {SingleBannerPopupScene::kName, SingleBannerPopupScene::kManagerName})
    scenes.registerScene(name, [] { return std::make_unique<SingleBannerPopupScene>(); });
}

}  // namespace pawlette
