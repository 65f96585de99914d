#pragma once
// The more-apps popup, overlay "core.libs.crossselling.moreappspopup": the maker's other apps
// in a scrolling list of two columns on the shared marketing popup layer, each with its
// name, the word "FREE" and its icon; a tap on one opens its store page past the parental
// gate. The list is asked for once a run: after the first good answer it is kept in
// gMoreAppsXML; after a failed one the popup says so and the next opening asks again.
//
// Hiding the popup cancels every request and download it has in flight. A popup whose layer
// cannot be built closes itself 500 ms after it shows, as the banner popup does.
#include <memory>
#include <string>
#include <vector>

#include "core/libs/crossselling/marketingpopup.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/libs/crossselling/storelink.h"
#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/net/http.h"
#include "engine/widgets/scrollview.h"

namespace pawlette {

class DeviceNavigationManager;
// The back-key manager as the popup reaches it when it closes; nothing in this app sets it.
inline DeviceNavigationManager* gDeviceNavigationButtonsManager = nullptr;

// The popup's list of apps, kept for the rest of the run after the first good answer.
inline std::shared_ptr<const remotefiles::AppList> gMoreAppsXML;

class MoreAppsPopupScene : public MarketingPopupScene {
 public:
  static constexpr const char* kName = "core.libs.crossselling.moreappspopup";
  static constexpr const char* kCard = "resource/marketingpopups/moreappbg.png";
  static constexpr double kCardWidth = 444, kCardHeight = 146, kIconSize = 119;
  static constexpr double kListLeft = 200, kListTop = 181, kListWidth = 920, kListHeight = 595;
  static constexpr double kLeftColumn = 232, kRightColumn = 692, kFirstRow = 80, kRowStep = 160;

  void create(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  // The list when the answer holds one (and keeps it in gMoreAppsXML), or nothing.
  std::shared_ptr<const remotefiles::AppList> onGetMoreAppsButton(const engine::net::HttpResponse& response);
  void parseXML(const std::vector<const XmlNode*>& apps);
  // The entry of one app, or nothing when the app is not listed.
  engine::GroupPtr createBanner(const XmlNode& app);
  void placeIcon(const std::filesystem::path& icon, const engine::GroupPtr& entry);

  engine::TextPtr pLoadingText;
  std::shared_ptr<engine::ScrollView> pScrollView;
  std::vector<engine::GroupPtr> pEntries;
  std::unique_ptr<StoreLinkGate> pLinkGate;
  std::vector<engine::net::RequestId> pRequests;  // in flight, oldest first

 private:
  void cancelRequests();
};

void registerMoreAppsPopupScene();

}  // namespace pawlette
