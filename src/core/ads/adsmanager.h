#pragma once
// The full ad manager (module "core.ads.adsmanager"), which start-up installs as gAdsManager
// only in builds with ads on a platform that has a store. It decides when an interstitial
// may show: not before a first gap after start, and not within a gap after the end of the
// last one (the gap counts from the ad's end event, not from the request). It asks two
// services in turn, the child-directed one first, then the mediation service (the
// waterfall), and at the main menu it shows a banner of the maker's other apps through the
// cross promotion instead, on a gap of its own.
//
// Every request calls its callback exactly once, at once, unless a banner shows: a caller
// waiting on it always goes on, and a level starts beneath the ad.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ads/adservices.h"
#include "core/ads/oemmanager.h"
#include "engine/time/timers.h"

namespace pawlette {

// The mediation service's application keys, one per store: build settings, never logged.
struct MediationKeys {
  std::string androidKey, iosKey, amazonKey;
};

struct AdsManagerOptions {
  std::optional<ChildDirectedSettings> childDirected;  // absent: that service is not used
  std::optional<MediationKeys> mediation;              // absent: the mediation service is not used
  bool crosspromotion = false;                         // true: the cross promotion starts
};

// The services the manager drives, and the device's system ("android", "ios", anything else),
// which picks the mediation key.
struct AdServices {
  std::unique_ptr<ChildDirectedAds> childDirected;
  std::unique_ptr<MediationAds> mediation;
  std::unique_ptr<CrossPromotionService> crossPromotion;
  std::string deviceSystem;
};

class AdsManager : public AdsManagerInterface {
 public:
  static constexpr double kFirstAdGapMs = 120000;
  static constexpr double kTimeGapMs = 120000;
  static constexpr double kTimeGapCrossPromMs = 120000;
  static constexpr int kDefaultReward = 150;

  AdsManager(const AdsManagerOptions& options, AdServices services);
  ~AdsManager() override;

  // The manager starts in its constructor and has nothing to hide.
  void init() override {}
  void hide() override {}
  void show(std::string_view adType, std::string_view placement, std::function<void()> callback = {}) override;
  // An empty adType or placement is a request without one. reward counts only for a rewarded
  // video, and stays that video's reward whatever is asked for meanwhile.
  void show(std::string_view adType, std::string_view placement, std::function<void()> callback,
            std::optional<int> reward);

  void loadChildAdUnits();
  void adListenerChild(const AdEvent& event);
  void adListenerMediation(const AdEvent& event);
  void adListenerCrosspromotion(const AdEvent& event);
  void restartTimer();
  void restartTimerCrossProm();

  // The key the mediation service starts with for this system and platform (empty: none),
  // and the ad networks it is told to leave out.
  static std::string mediationKeyFor(const MediationKeys& keys, std::string_view deviceSystem,
                                     std::string_view platform);
  static std::vector<std::string> disabledNetworksFor(std::string_view platform);

  bool childDirectedStarted() const { return childStarted_; }
  bool mediationStarted() const { return mediationStarted_; }

  bool pEnabled = false;
  std::function<void()> pCallback;
  engine::TimerId pTimer = 0;
  bool pTimesUp = false;
  double pFirstAdGap = kFirstAdGapMs;
  double pTimeGap = kTimeGapMs;
  engine::TimerId pTimerCrossProm = 0;
  bool pTimesUpCrossProm = false;
  double pTimeGapCrossProm = kTimeGapCrossPromMs;
  int pReward = kDefaultReward;
  std::vector<std::string> pSupportedAds{"interstitial"};

 private:
  // The end of an ad from either service.
  void onAdEnded(const AdEvent& event);

  AdServices services_;
  bool childStarted_ = false;
  bool mediationStarted_ = false;
};

}  // namespace pawlette
