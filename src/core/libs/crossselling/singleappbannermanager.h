#pragma once
// The single-banner manager (module "core.libs.crossselling.singleappbannermanager"): shows
// one banner of one of the maker's other apps, drawn at random from the remote list for this
// platform, in the banner overlay "scenes.lib.singlebannerpopup". One request at a time, and
// every failure ends its work quietly. Nothing in this app makes one: it stands ready for a
// screen that wants one banner, and asks nothing while gMarketingURL is empty.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/libs/crossselling/remotefiles.h"
#include "engine/net/http.h"

namespace pawlette {

class SingleAppBannerManager {
 public:
  // Asks for the list at once.
  SingleAppBannerManager();
  ~SingleAppBannerManager();
  SingleAppBannerManager(const SingleAppBannerManager&) = delete;
  SingleAppBannerManager& operator=(const SingleAppBannerManager&) = delete;

  // gMarketingURL + "singleappbanners_" + the platform + ".xml"; nothing without a base.
  static std::optional<std::string> listAddress();

  void onXMLLoaded(const engine::net::HttpResponse& response);
  void onImageLoaded(const std::optional<std::filesystem::path>& picture, const XmlNode& app);
  void showBannerOverlay(const std::string& fileName, const std::string& link, const std::string& id);
  // Cancels the request in flight.
  void destroy();

  engine::net::RequestId pRequestHandler = 0;

 private:
  std::unique_ptr<remotefiles::AppList> list_;
};

}  // namespace pawlette
