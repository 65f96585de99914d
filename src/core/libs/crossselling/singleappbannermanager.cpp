/*
 * Runs one banner from list to popup: the constructor requests the list, onXMLLoaded draws an app
 * from it, and the popup opens at once when the picture is cached or after a download otherwise.
 * Both transfers take turns in pRequestHandler, so destroy has only one id to cancel. Their
 * callbacks hold this, which is why the destructor cancels whatever is still running.
 */
#include "core/libs/crossselling/singleappbannermanager.h"

#include "core/config.h"
#include "core/libs/crossselling/singlebannerpopup.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

SingleAppBannerManager::SingleAppBannerManager() {
  if (const auto address = listAddress())
    pRequestHandler = remotefiles::requestList(*address, [this](const engine::net::HttpResponse& r) { onXMLLoaded(r); });
}

SingleAppBannerManager::~SingleAppBannerManager() { destroy(); }

std::optional<std::string> SingleAppBannerManager::listAddress() {
  if (gMarketingURL.empty()) return std::nullopt;
  // The base is joined as it stands, so it must bring its own trailing slash. On "android" the
  // name becomes "singleappbanners_android.xml"; without a config the platform part is empty.
  return gMarketingURL + "singleappbanners_" + (gConfig ? gConfig->pPlatform : "") + ".xml";
}

void SingleAppBannerManager::onXMLLoaded(const engine::net::HttpResponse& response) {
  // The list transfer is over, so its id is cleared before the same field takes the picture's.
  pRequestHandler = 0;
  if (!remotefiles::isGoodAnswer(response)) return;
  auto list = remotefiles::parseAppList(response.body);
  if (!list) return;
  // The list is kept in the object because app below refers into its tree and the download
  // callback uses that reference later.
  list_ = std::make_unique<remotefiles::AppList>(std::move(*list));
  const auto& apps = list_->apps;
  const XmlNode& app =
      *apps[apps.size() == 1 ? 0 : static_cast<size_t>(engine::rt().random().range(1, int(apps.size())) - 1)];
  const std::string id = app.attr("id").value_or("");
  if (!remotefiles::isPlainAppId(id)) {
    engine::log::write("[SINGLE BANNER] - Skipped an app whose id is not a plain name");
    return;
  }
  const std::string name = "appbanner-" + id + ".jpg";
  if (remotefiles::cachedPictureReady(name)) {
    showBannerOverlay(name, app.attr("link").value_or(""), id);
    return;
  }
  pRequestHandler = remotefiles::fetchPicture(app.attr("imagesrc").value_or(""), name,
                                              [this, &app](const std::optional<std::filesystem::path>& picture) {
                                                pRequestHandler = 0;
                                                onImageLoaded(picture, app);
                                              });
  if (!pRequestHandler) engine::log::write("Network error - download failed");
}

void SingleAppBannerManager::onImageLoaded(const std::optional<std::filesystem::path>& picture, const XmlNode& app) {
  if (!picture) {
    engine::log::write("Network error - download failed");
    return;
  }
  // Only the file name is passed on, since the popup looks it up in the temporary folder itself.
  showBannerOverlay(picture->filename().string(), app.attr("link").value_or(""), app.attr("id").value_or(""));
}

void SingleAppBannerManager::showBannerOverlay(const std::string& fileName, const std::string& link,
                                               const std::string& id) {
  engine::SceneOptions options;
  options.params = BannerPopupParams{.id = id, .url = fileName, .link = link};
  engine::rt().scenes().showOverlay(SingleBannerPopupScene::kManagerName, std::move(options));
}

void SingleAppBannerManager::destroy() { remotefiles::cancel(pRequestHandler); }

}  // namespace pawlette
