#include "core/appinit.h"

#include "core/ads/oemmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

void appInit(const BuildOptions& options) {
  // The hardware back-key manager registers its own key and resize listeners.
  // [back-key manager]

  gAppBundleId = "com.quillbeam.pawlette";

  // [options store]

  // Builds without ads, and every OEM build, answer ad requests with the null manager.
  if (options.platform.value_or("Android") == "OEM" || options.disableAds) gAdsManager = std::make_unique<OemAdsManager>();
  // [full ad manager]

  // [localisation]

  // [sound manager]

  // [progress store]

  // Release mode: from here on nothing is logged, and the engine hides its error alerts.
  if (!options.debugMode) engine::log::setSilenced(true);

  const auto& content = engine::rt().content();
  gWideScreenCorrection = wideScreenCorrectionFor(content.width);

  // [back button]

  // The bars are made after the back button, so they lie above it.
  if (gWideScreenCorrection > 0) {
    auto bar = [&](double left) {
      auto r = engine::RectShape::create(&engine::rt().topLayer(), gWideScreenCorrection, content.height);
      r->anchorX = r->anchorY = 0;
      r->x = left;
      r->fill = {0, 0, 0, 1};
      return r;
    };
    gRect1 = bar(0);
    gRect2 = bar(content.width - gWideScreenCorrection);
  }
}

double wideScreenCorrectionFor(int contentWidth) {
  const double beyond = contentWidth - 1332.0;
  return beyond > 0 ? beyond / 2 : 0;
}

}  // namespace pawlette
