/*
 * Filters ad requests through time gaps, an enabled switch and a chain of services. A request
 * enters show(), and the services answer later through the three listeners. An "init" event from
 * any of them sets pEnabled, and an event that ends an ad closes a gap flag again until its timer
 * fires. The interstitial gap and the main menu gap have separate flags and timers, so one never
 * holds back the other.
 */
#include "core/ads/adsmanager.h"

#include "core/config.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

void log(const std::string& line) { engine::log::write("[ADS MANAGER] - " + line); }

bool endsAnAd(const std::string& phase) { return phase == "hidden" || phase == "closed" || phase == "playbackEnded"; }

// Accepts an id of 0 and a runtime that is already gone, so the destructor can call it during
// shutdown. Zeroing the id turns a second call into a no-op.
void cancelTimer(engine::TimerId& timer) {
  if (timer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(timer);
  timer = 0;
}

}  // namespace

AdsManager::AdsManager(const AdsManagerOptions& options, AdServices services) : services_(std::move(services)) {
  if (options.childDirected && services_.childDirected) {
    // The listeners capture this, so no service may report after the manager is destroyed. The
    // cross promotion keeps its copy in a global state, which appShutdown resets right after it
    // destroys the manager.
    services_.childDirected->init([this](const AdEvent& e) { adListenerChild(e); }, *options.childDirected);
    childStarted_ = true;
  }
  if (options.mediation && services_.mediation) {
    const std::string platform = gConfig ? gConfig->pPlatform : "";
    MediationConfig config;
    config.appKey = mediationKeyFor(*options.mediation, services_.deviceSystem, platform);
    config.adTypes = pSupportedAds;
    config.disabledNetworks = disabledNetworksFor(platform);
    // Without a key the service is not started and mediationStarted_ stays false, which makes
    // show() stop before it calls the service.
    if (!config.appKey.empty()) {
      services_.mediation->init([this](const AdEvent& e) { adListenerMediation(e); }, config);
      mediationStarted_ = true;
    } else {
      log("No mediation key for this device and store");
    }
  }
  if (options.crosspromotion && services_.crossPromotion)
    services_.crossPromotion->init([this](const AdEvent& e) { adListenerCrosspromotion(e); });
  // Both gaps start whatever came of the services.
  auto& timers = engine::rt().timers();
  // The callback clears the id first because the timer is spent; a later restart then has nothing
  // old to cancel.
  pTimer = timers.performWithDelay(pFirstAdGap, [this] {
    pTimer = 0;
    pTimesUp = true;
  });
  pTimerCrossProm = timers.performWithDelay(pTimeGapCrossProm, [this] {
    pTimerCrossProm = 0;
    pTimesUpCrossProm = true;
  });
}

AdsManager::~AdsManager() {
  cancelTimer(pTimer);
  cancelTimer(pTimerCrossProm);
}

// Only android tells stores apart: "android" with "amazon" gives amazonKey, while "android" with
// an unlisted platform gives no key. On ios the platform is ignored.
std::string AdsManager::mediationKeyFor(const MediationKeys& keys, std::string_view deviceSystem,
                                        std::string_view platform) {
  if (deviceSystem == "android") {
    if (platform == "android") return keys.androidKey;
    if (platform == "amazon") return keys.amazonKey;
    return "";
  }
  if (deviceSystem == "ios") return keys.iosKey;
  return "";
}

std::vector<std::string> AdsManager::disabledNetworksFor(std::string_view platform) {
  // The first entry depends on the store and five fixed ones follow, so the list has six names.
  std::vector<std::string> networks{platform == "amazon" ? "admob" : "amazon_ads"};
  for (const char* n : {"mintegral", "my_target", "facebook", "flurry", "yandex"}) networks.push_back(n);
  return networks;
}

void AdsManager::show(std::string_view adType, std::string_view placement, std::function<void()> callback) {
  show(adType, placement, std::move(callback), std::nullopt);
}

void AdsManager::show(std::string_view adType, std::string_view placement, std::function<void()> callback,
                      std::optional<int> reward) {
  // A later request of another kind must not change what a rewarded video still playing pays.
  if (adType == "rewardedVideo") pReward = reward.value_or(kDefaultReward);
  pCallback = callback;
  auto goOn = [&callback] {
    if (callback) callback();
  };
  // Both gap tests apply to interstitials only, so a rewarded video passes them at any time. With
  // the default gap, a level's interstitial asked for 60 seconds after start is skipped, as 120
  // must pass, and its callback runs at once.
  if (!pTimesUp && adType == "interstitial" && placement != "mainmenu") {
    log("Show() - Time gap not completed. Skipping Ad.");
    return goOn();
  }
  if (!pTimesUpCrossProm && adType == "interstitial" && placement == "mainmenu") {
    log("Show() - Time gap cross prom not completed. Skipping Ad.");
    return goOn();
  }
  if (!pEnabled) {
    log("Show() - Ads Manager is not Enabled. Skipping Ad.");
    return goOn();
  }
  // Main menu requests end in this branch whatever their type; they never reach the child-directed
  // service or mediation.
  if (placement == "mainmenu") {
    if (services_.crossPromotion && services_.crossPromotion->isLoaded()) return services_.crossPromotion->show();
    // No banner shows: a caller waiting on the callback goes on.
    return goOn();
  }
  // The gaps were tested before these defaults: a request without a type passes both.
  const std::string type = adType.empty() ? "interstitial" : std::string(adType);
  const std::string place = placement.empty() ? "unknownplacement" : std::string(placement);
  // childStarted_ is set only when the service pointer is not null, so it also guards this call.
  // mediationStarted_ does the same below.
  if (childStarted_ && services_.childDirected->isLoaded(type)) {
    services_.childDirected->show(type);
    return goOn();
  }
  // This load serves a later request; the current one does not wait for it and moves on to
  // mediation.
  if (childStarted_) services_.childDirected->load(type);
  if (!mediationStarted_) {
    log("Show() - Mediation service is not initialised. Skipping Ad.");
    return goOn();
  }
  if (services_.mediation->isLoaded(type)) {
    services_.mediation->show(type, place);
    return goOn();
  }
  log("Show() - No ad loaded at the end of the waterfall. Skipping Ad.");
  goOn();
}

// Covers only the types in pSupportedAds, by default just "interstitial". A rewarded video is
// therefore loaded by show(), when one is asked for and not ready.
void AdsManager::loadChildAdUnits() {
  if (!childStarted_) return;
  for (const auto& type : pSupportedAds)
    if (!services_.childDirected->isLoaded(type)) services_.childDirected->load(type);
}

// An interstitial restarts the gap on any end phase. A rewarded video pays only on
// "playbackEnded", so a "closed" or "hidden" event for the same video adds no second payment, and
// it leaves the gap alone.
void AdsManager::onAdEnded(const AdEvent& event) {
  if (event.type == "interstitial") {
    restartTimer();
  } else if (event.type == "rewardedVideo" && event.phase == "playbackEnded" && gWallet) {
    const auto& content = engine::rt().content();
    gWallet->addCoins(pReward, content.width / 2.0, content.height / 2.0, true, true);
  }
}

void AdsManager::adListenerChild(const AdEvent& event) {
  log("Child-directed ads: " + event.phase + " " + event.type);
  if (event.phase == "init") {
    pEnabled = true;
    loadChildAdUnits();
  } else if (endsAnAd(event.phase)) {
    onAdEnded(event);
  }
}

void AdsManager::adListenerMediation(const AdEvent& event) {
  log("Mediation: " + event.phase + " " + event.type);
  if (event.phase == "init")
    pEnabled = true;
  else if (endsAnAd(event.phase))
    onAdEnded(event);
}

// With the null services, which never report "init", this listener is the one that enables the
// manager. End events here touch only the main menu gap.
void AdsManager::adListenerCrosspromotion(const AdEvent& event) {
  log("Cross promotion: " + event.phase + (event.id.empty() ? "" : " " + event.id));
  if (event.phase == "init")
    pEnabled = true;
  else if (endsAnAd(event.phase))
    restartTimerCrossProm();
}

void AdsManager::restartTimer() {
  // The running timer must go first, or it would open the new gap early. If one ad reports
  // "hidden" and then "closed" 5 seconds later, the gap ends 120 seconds after "closed", not after
  // "hidden".
  cancelTimer(pTimer);
  if (childStarted_) loadChildAdUnits();
  pTimesUp = false;
  pTimer = engine::rt().timers().performWithDelay(pTimeGap, [this] {
    pTimer = 0;
    pTimesUp = true;
  });
  log("RestartTimer()");
}

void AdsManager::restartTimerCrossProm() {
  cancelTimer(pTimerCrossProm);
  pTimesUpCrossProm = false;
  pTimerCrossProm = engine::rt().timers().performWithDelay(pTimeGapCrossProm, [this] {
    pTimerCrossProm = 0;
    pTimesUpCrossProm = true;
  });
  log("RestartTimerCrossProm()");
}

}  // namespace pawlette
