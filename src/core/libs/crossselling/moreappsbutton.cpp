#include "core/libs/crossselling/moreappsbutton.h"

#include "core/ads/crosspromotion.h"
#include "core/appinit.h"
#include "core/config.h"
#include "core/factories/resourcepicture.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {

std::unique_ptr<MoreAppsButton> MoreAppsButton::create(engine::Group& parent, std::optional<double> x,
                                                       std::optional<double> y) {
  if (!gConfig || gConfig->pPlatform == "OEM" || gConfig->pDisableAds || !crosspromotion::isCrossPromotionEnabled())
    return nullptr;
  std::unique_ptr<MoreAppsButton> button(new MoreAppsButton());
  button->pDisplayGroup = engine::Group::create(&parent);
  auto& group = *button->pDisplayGroup;
  newResourcePicture(&group, kFrame, kFrameWidth, kFrameHeight, "MORE APPS");
  const auto& content = engine::rt().content();
  group.x = x.value_or(content.originX() + content.visibleWidth - gWideScreenCorrection - kMargin);
  group.y = y.value_or(content.originY() + content.visibleHeight - kMargin);
  group.visible = false;
  group.xScale = group.yScale = 0.0001;
  MoreAppsButton* raw = button.get();
  group.addEventListener("touch", [raw](const engine::Event& e) { return raw->onButtonTouch(e); });
  group.addEventListener("tap", [](const engine::Event&) { return true; });

  if (const auto address = remotefiles::endpointAddress(kListPath))
    button->pNetworkHandle =
        remotefiles::requestList(*address, [raw](const engine::net::HttpResponse& r) { raw->onGetMoreAppsButton(r); });
  return button;
}

MoreAppsButton::~MoreAppsButton() { destroy(); }

void MoreAppsButton::onGetMoreAppsButton(const engine::net::HttpResponse& response) {
  pNetworkHandle = 0;
  if (!remotefiles::isGoodAnswer(response)) {
    engine::log::write("No internet connexion");
    return;
  }
  auto list = remotefiles::parseAppList(response.body);
  if (!list) return;
  pBannersXML = std::make_unique<remotefiles::AppList>(std::move(*list));
  pBannerIndex = 1;
  loadNextMoreApp();
}

void MoreAppsButton::loadNextMoreApp() {
  pTimer = 0;
  if (!pBannersXML || !pDisplayGroup) return;
  const auto& apps = pBannersXML->apps;
  // The next app whose id may name a cached file; a list with none of those stops here.
  const XmlNode* app = nullptr;
  for (size_t tries = 0; tries < apps.size() && !app; ++tries) {
    const XmlNode* candidate = apps[apps.size() == 1 ? 0 : pBannerIndex - 1];
    if (apps.size() > 1) pBannerIndex = pBannerIndex % apps.size() + 1;
    if (remotefiles::isPlainAppId(candidate->attr("id").value_or("")))
      app = candidate;
    else
      engine::log::write("[MORE APPS] - Skipped an app whose id is not a plain name");
  }
  if (!app) return;
  const std::string name = *app->attr("id") + ".png";
  if (remotefiles::cachedPictureReady(name)) {
    onMoreAppLoaded(engine::rt().files().pathFor(name, engine::BaseDir::Temporary));
    return;
  }
  pNetworkHandle = remotefiles::fetchPicture(app->attr("imagesrc").value_or(""), name,
                                             [this](const std::optional<std::filesystem::path>& picture) {
                                               pNetworkHandle = 0;
                                               onMoreAppLoaded(picture);
                                             });
}

void MoreAppsButton::onMoreAppLoaded(const std::optional<std::filesystem::path>& picture) {
  // A failed icon stops the cycle; the last icon stays.
  if (!pDisplayGroup || !picture) return;
  auto icon = engine::Image::create(pDisplayGroup.get(), picture->string(), kIconSize, kIconSize);
  if (!icon) return;
  if (pIcon) pIcon->removeSelf();
  pIcon = icon;
  if (auto mask = engine::rt().files().pathFor(kIconMask)) pIcon->mask = engine::Mask::load(*mask);
  pIcon->toBack();
  auto& rt = engine::rt();
  if (!pDisplayGroup->visible) {
    pDisplayGroup->visible = true;
    rt.tweens().to(pDisplayGroup, pressfeel::springBack(kSpringMs));
  }
  pTimer = rt.timers().performWithDelay(kIconMs, [this] { loadNextMoreApp(); }, pDisplayGroup);
}

bool MoreAppsButton::onButtonTouch(const engine::Event& event) {
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    rt.input().setFocus(pDisplayGroup, touchId);
    focused_ = true;
    rt.tweens().cancel(pDisplayGroup.get());
    if (pTimer2) rt.timers().cancel(pTimer2);
    pTimer2 = 0;
    pressfeel::squash(*pDisplayGroup);
  } else if ((phase == "ended" || phase == "cancelled") && focused_) {
    focused_ = false;
    if (gSoundManager) gSoundManager->playFX("tap");
    rt.input().setFocus(nullptr, touchId);
    rt.tweens().to(pDisplayGroup, pressfeel::springBack(kSpringMs));
    pTimer2 = rt.timers().performWithDelay(kOpenDelayMs, [this] {
      pTimer2 = 0;
      animationEnd();
    }, pDisplayGroup);
  }
  return true;
}

void MoreAppsButton::doAction() { animationEnd(); }

void MoreAppsButton::animationEnd() { engine::rt().scenes().showOverlay(kPopup); }

void MoreAppsButton::destroy() {
  remotefiles::cancel(pNetworkHandle);
  if (engine::Runtime::hasCurrent()) {
    auto& rt = engine::rt();
    for (auto* timer : {&pTimer, &pTimer2})
      if (*timer) rt.timers().cancel(*timer);
    if (pDisplayGroup) rt.tweens().cancel(pDisplayGroup.get());
  }
  pTimer = pTimer2 = 0;
  if (pDisplayGroup && !pDisplayGroup->isRemoved()) pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
  pIcon.reset();
}

}  // namespace pawlette
