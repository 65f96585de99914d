#include "core/libs/crossselling/moreappspopup.h"

#include "core/ads/crosspromotion.h"
#include "core/appinit.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/devicenavigationmanager.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kLog = "MORE APPS";

std::string translated(const char* key) { return _ ? _->t(key) : key; }

engine::TextPtr newLabel(engine::Group* parent, engine::TextOptions options) {
  return _ ? _->newText(parent, options) : engine::Text::create(parent, options);
}

}  // namespace

void MoreAppsPopupScene::create(const engine::SceneEvent&) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  auto layerGroup = buildPopupLayer();
  if (!layerGroup) return;

  engine::TextOptions loading;
  loading.text = translated("LOADING...");
  loading.font = "Bariol-Bold";
  loading.fontSize = 60;
  loading.width = 600;
  loading.color = hex2rgb("#7C2E58");
  pLoadingText = newLabel(layerGroup.get(), loading);
  // The canvas centre, which the layer puts at the content's centre on every screen shape.
  pLoadingText->x = SceneLayer::kCanvasWidth / 2;
  pLoadingText->y = 470;

  if (gMoreAppsXML) {
    parseXML(gMoreAppsXML->apps);
  } else {
    auto handle = std::make_shared<engine::net::RequestId>(0);
    if (const auto address = remotefiles::endpointAddress(crosspromotion::kAppListPath))
      *handle = remotefiles::requestList(*address, [this, handle](const engine::net::HttpResponse& r) {
        std::erase(pRequests, *handle);
        if (auto list = onGetMoreAppsButton(r)) parseXML(list->apps);
      });
    if (*handle)
      pRequests.push_back(*handle);
    else
      pLoadingText->setText(translated("Connection failed. Check your internet connection."));
  }

  if (auto closeButton = pSceneLayer->getItemAs<SceneItemElasticButton>("closebutton"))
    closeButton->setCallback([this] {
      if (gDeviceNavigationButtonsManager) gDeviceNavigationButtonsManager->onCloseMoreApps();
      close();
    });
  pLinkGate = std::make_unique<StoreLinkGate>(*layerGroup);
}

std::shared_ptr<const remotefiles::AppList> MoreAppsPopupScene::onGetMoreAppsButton(
    const engine::net::HttpResponse& response) {
  std::optional<remotefiles::AppList> list;
  if (remotefiles::isGoodAnswer(response)) list = remotefiles::parseAppList(response.body);
  if (!list) {
    // Nothing is kept: the next opening asks again.
    if (pLoadingText) pLoadingText->setText(translated("Connection failed. Check your internet connection."));
    return nullptr;
  }
  gMoreAppsXML = std::make_shared<const remotefiles::AppList>(std::move(*list));
  return gMoreAppsXML;
}

void MoreAppsPopupScene::parseXML(const std::vector<const XmlNode*>& apps) {
  if (!pSceneLayer) return;
  if (pLoadingText) pLoadingText->visible = false;
  auto& layerGroup = *pSceneLayer->getDisplayGroup();
  engine::ScrollViewOptions options;
  options.left = kListLeft;
  options.top = kListTop;
  options.width = kListWidth;
  options.height = kListHeight;
  options.horizontalScrollDisabled = true;
  options.hideBackground = true;
  options.topPadding = options.bottomPadding = 15;
  pScrollView = engine::ScrollView::create(&layerGroup, options);
  putBehindItems(*pScrollView);

  int placed = 1, row = -1;
  for (const XmlNode* app : apps) {
    auto entry = createBanner(*app);
    if (!entry) continue;
    if (placed % 2 == 1) ++row;
    entry->x = placed % 2 == 1 ? kLeftColumn : kRightColumn;
    entry->y = kFirstRow + kRowStep * row;
    pScrollView->content().insert(entry);
    pEntries.push_back(entry);
    ++placed;
  }
}

engine::GroupPtr MoreAppsPopupScene::createBanner(const XmlNode& app) {
  const XmlNode* bundle = app.child("appbundleid");
  if (bundle && bundle->text() == gAppBundleId) return nullptr;
  const XmlNode* icon = app.child("icon");
  if (!remotefiles::isActive(icon)) return nullptr;
  const auto page = storePageFor(app, gConfig ? gConfig->pPlatform : "");
  if (!page) return nullptr;
  const std::string id = app.attr("id").value_or("");
  if (!remotefiles::isPlainAppId(id)) {
    engine::log::write("[MORE APPS] - Skipped an app whose id is not a plain name");
    return nullptr;
  }

  auto entry = engine::Group::create();
  newResourcePicture(entry.get(), kCard, kCardWidth, kCardHeight, kLog);
  engine::TextOptions title;
  if (const XmlNode* names = app.child("title"); names && _) title.text = _->getTranslationFromXML(*names).value_or("");
  title.font = "Questrian";
  title.fontSize = 25;
  title.width = 270;
  title.align = engine::TextAlign::Left;
  title.color = hex2rgb("#FFEB39");
  auto name = newLabel(entry.get(), title);
  name->anchorX = name->anchorY = 0;
  name->x = -70;
  name->y = -63;
  engine::TextOptions word;
  word.text = translated("FREE");
  word.font = "Questrian";
  word.fontSize = 20;
  word.width = 150;
  word.color = hex2rgb("#7C2E58");
  auto freeText = newLabel(entry.get(), word);
  freeText->x = 125;
  freeText->y = 34;

  const std::string iconName = "moreapp-" + id + ".png";
  if (remotefiles::cachedPictureReady(iconName)) {
    placeIcon(*engine::rt().files().pathFor(iconName, engine::BaseDir::Temporary), entry);
  } else {
    std::weak_ptr<engine::Group> weakEntry = entry;
    auto handle = std::make_shared<engine::net::RequestId>(0);
    *handle = remotefiles::fetchPicture(icon->text(), iconName,
                                        [this, weakEntry, handle](const std::optional<std::filesystem::path>& picture) {
                                          std::erase(pRequests, *handle);
                                          // A failed icon leaves the entry without one.
                                          if (auto live = weakEntry.lock(); live && picture) placeIcon(*picture, live);
                                        });
    if (*handle) pRequests.push_back(*handle);
  }
  entry->addEventListener("tap", [this, link = *page](const engine::Event&) {
    if (pLinkGate) pLinkGate->open(link);
    return true;
  });
  return entry;
}

void MoreAppsPopupScene::placeIcon(const std::filesystem::path& icon, const engine::GroupPtr& entry) {
  auto picture = engine::Image::create(entry.get(), icon.string(), kIconSize, kIconSize);
  if (!picture) return;
  picture->x = -145;
  picture->y = 0;
}

void MoreAppsPopupScene::cancelRequests() {
  // Last first, as they were asked for.
  while (!pRequests.empty()) {
    remotefiles::cancel(pRequests.back());
    pRequests.pop_back();
  }
}

void MoreAppsPopupScene::hide(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) cancelRequests();
  MarketingPopupScene::hide(event);
}

void MoreAppsPopupScene::destroy() {
  cancelRequests();
  pLinkGate.reset();
  pEntries.clear();
  MarketingPopupScene::destroy();
}

void registerMoreAppsPopupScene() {
  engine::rt().scenes().registerScene(MoreAppsPopupScene::kName, [] { return std::make_unique<MoreAppsPopupScene>(); });
}

}  // namespace pawlette
