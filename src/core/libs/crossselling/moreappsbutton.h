#pragma once
// The more-apps button (module "core.libs.crossselling.moreappsbutton"): a small framed
// button of the main menu that shows the icons of the maker's other apps one after another,
// each for 2000 ms once it is ready, and opens the more-apps popup when it is let go. It
// exists only in a store build with ads whose cross promotion is on, and stays hidden until
// its first icon is ready; an unreachable list keeps it hidden for good.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/libs/crossselling/remotefiles.h"
#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/net/http.h"
#include "engine/time/timers.h"

namespace pawlette {

class MoreAppsButton {
 public:
  static constexpr const char* kListPath = "/quillbeam/moreapps/moreappsbutton.xml";
  static constexpr const char* kFrame = "resource/common/moreappsframe.png";
  static constexpr const char* kIconMask = "resource/common/moreappsmask.png";
  static constexpr const char* kPopup = "core.libs.crossselling.moreappspopup";
  static constexpr double kFrameWidth = 169, kFrameHeight = 175, kIconSize = 119;
  static constexpr double kMargin = 80;
  static constexpr double kIconMs = 2000, kOpenDelayMs = 200, kSpringMs = 1000;

  // The button in parent, at (x, y) or 80 units in from the visible bottom-right corner
  // (inside the side bar); nothing on the OEM platform, with ads disabled, or while the cross
  // promotion is not on.
  static std::unique_ptr<MoreAppsButton> create(engine::Group& parent, std::optional<double> x = std::nullopt,
                                                std::optional<double> y = std::nullopt);
  ~MoreAppsButton();
  MoreAppsButton(const MoreAppsButton&) = delete;
  MoreAppsButton& operator=(const MoreAppsButton&) = delete;

  bool onButtonTouch(const engine::Event& event);
  void doAction();
  void animationEnd();
  void onGetMoreAppsButton(const engine::net::HttpResponse& response);
  void loadNextMoreApp();
  void onMoreAppLoaded(const std::optional<std::filesystem::path>& picture);
  // Cancels the request in flight and both timers, and removes the group.
  void destroy();

  engine::GroupPtr pDisplayGroup;
  std::unique_ptr<remotefiles::AppList> pBannersXML;
  size_t pBannerIndex = 1;
  engine::ImagePtr pIcon;
  engine::TimerId pTimer = 0;
  engine::TimerId pTimer2 = 0;
  engine::net::RequestId pNetworkHandle = 0;

 private:
  MoreAppsButton() = default;
  bool focused_ = false;
};

}  // namespace pawlette
