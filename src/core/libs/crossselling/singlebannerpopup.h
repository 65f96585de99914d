#pragma once
// The single-banner popup, overlay "core.libs.crossselling.singlebannerpopup": one banner of
// the maker's other apps over a dark shade, on the shared marketing popup layer, with a close
// button. A tap on the banner opens its store page past the parental gate.
//
// It reports {phase = "playbackEnded"} to its callback at most once: when the close button
// closes it, or at once when it was opened without a picture. A popup that has nothing to
// show (no picture, a picture file that is missing or does not decode, a layer that cannot
// be built) closes itself 500 ms after it shows; hiding it first cancels that.
//
// The single-banner manager opens the same popup as "scenes.lib.singlebannerpopup".
#include <memory>
#include <optional>
#include <string>

#include "core/ads/adservices.h"
#include "core/libs/crossselling/marketingpopup.h"
#include "core/libs/crossselling/storelink.h"
#include "engine/display/display.h"

namespace pawlette {

struct BannerPopupParams {
  std::optional<std::string> id;
  std::optional<std::string> url;  // the picture's name in the temporary folder
  std::optional<std::string> link;
  AdListener callback;
};

class SingleBannerPopupScene : public MarketingPopupScene {
 public:
  static constexpr const char* kName = "core.libs.crossselling.singlebannerpopup";
  static constexpr const char* kManagerName = "scenes.lib.singlebannerpopup";
  static constexpr const char* kMask = "resource/marketingpopups/mask.png";
  static constexpr double kPictureWidth = 952, kPictureHeight = 598;
  static constexpr double kPictureX = 660, kPictureY = 480;

  void create(const engine::SceneEvent& event) override;
  void destroy() override;

  // Reports "playbackEnded", the first time only.
  void reportEnded();

  engine::ImagePtr pBanner;
  std::unique_ptr<StoreLinkGate> pLinkGate;
  AdListener pCallback;
  std::string pLink;
  bool pReported = false;

 private:
  bool addBanner(const std::string& url);
};

void registerSingleBannerPopupScene();

}  // namespace pawlette
