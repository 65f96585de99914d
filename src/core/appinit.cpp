#include "core/appinit.h"

#include "core/ads/adsmanager.h"
#include "core/ads/crosspromotion.h"
#include "core/ads/oemmanager.h"
#include "core/libs/crossselling/moreappspopup.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/config.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/navigationbuttons/devicenavigationmanager.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/system/device.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {
// One manager for the whole run, kept by nothing but this; a later start-up (tests) replaces it.
std::unique_ptr<DeviceNavigationManager> gNavigationManager;
}  // namespace

bool usesFullAdsManager(const Config& config) { return config.pPlatform != "OEM" && !config.pDisableAds; }

std::unique_ptr<AdsManagerInterface> makeFullAdsManager() {
  // A client given beforehand (tests) is kept.
  if (!gHttpClient) gHttpClient = std::make_unique<engine::net::HttpClient>();
  gHttpClient->pollEachFrame(engine::rt());
  AdsManagerOptions options;
  options.crosspromotion = true;
  options.mediation = MediationKeys{.androidKey = PAWLETTE_MEDIATION_ANDROID_KEY, .iosKey = PAWLETTE_MEDIATION_IOS_KEY};
  AdServices services;
  services.childDirected = std::make_unique<NullChildDirectedAds>();
  services.mediation = std::make_unique<NullMediationAds>();
  services.crossPromotion = std::make_unique<crosspromotion::Service>();
  services.deviceSystem = engine::system::platformName();
  return std::make_unique<AdsManager>(options, std::move(services));
}

void appInit(const BuildOptions& options) {
  // The hardware back-key manager registers its own key and resize listeners.
  gNavigationManager.reset();
  gNavigationManager = std::make_unique<DeviceNavigationManager>();

  gAppBundleId = "com.quillbeam.pawlette";

  // The options store comes first: every later service reads its language and switches.
  gConfig = std::make_unique<Config>(options, engine::system::deviceLocale());
  gConfig->init();

  // Builds without ads, and every OEM build, answer ad requests with the null manager and
  // have no network client at all.
  if (usesFullAdsManager(*gConfig))
    gAdsManager = makeFullAdsManager();
  else
    gAdsManager = std::make_unique<OemAdsManager>();

  // Cyrillic texts need a font that has the script.
  _ = Localize::create();
  if (_) {
    _->setLanguage(gConfig->getLanguage());
    _->init();
    _->fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
  }

  // The nine sounds every screen uses stay loaded for the run; a missing one is logged.
  gSoundManager = std::make_unique<SoundManager>();
  gSoundManager->init();
  preloadKeptSounds(*gSoundManager);

  gProgressManager = std::make_unique<ProgressManager>();
  gProgressManager->load();

  // Release mode: from here on nothing is logged, and the engine hides its error alerts.
  if (!options.debugMode) engine::log::setSilenced(true);

  const auto& content = engine::rt().content();
  gWideScreenCorrection = wideScreenCorrectionFor(content.width);
  // Bars of an earlier start-up (tests start the app many times) would stand in front of a
  // screen that needs none, or outlive the runtime that drew them.
  for (auto* bar : {&gRect1, &gRect2}) {
    if (*bar && !(*bar)->isRemoved()) (*bar)->removeSelf();
    bar->reset();
  }

  // [back button]
  // Its right edge on the inner edge of the right side bar, above every scene and overlay.
  gBackButton = std::make_unique<BackButton>(content.width - gWideScreenCorrection, 60, &engine::rt().topLayer());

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

void appShutdown() {
  // The screens go first: a scene's destroy may still use the services below.
  if (engine::Runtime::hasCurrent()) {
    auto& scenes = engine::rt().scenes();
    scenes.hideOverlay(engine::Effect::None, 0);
    scenes.removeHidden();
    scenes.removeScene(scenes.currentName());
  }
  // Later services lean on earlier ones, so they go in the reverse order of their making,
  // while the runtime that owns their display objects, sounds and listeners still exists.
  gRect2.reset();
  gRect1.reset();
  gBackButton.reset();
  gProgressManager.reset();
  gSoundManager.reset();
  _.reset();
  gAdsManager.reset();
  crosspromotion::reset();
  gMoreAppsXML.reset();
  gHttpClient.reset();
  gConfig.reset();
  gNavigationManager.reset();
  gWideScreenCorrection = 0;
  gSoundInstructions.clear();
  engine::log::setSilenced(false);
}

}  // namespace pawlette
