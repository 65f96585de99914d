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

  // [wide-screen correction, back button, side bars]
}

}  // namespace pawlette
