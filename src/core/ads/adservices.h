#pragma once
// What the full ad manager needs of the services it drives: the child-directed interstitial
// and rewarded-video service, the ad mediation service, the cross promotion, and the wallet
// that a rewarded video credits. Each reports to its listener on the main thread with
// events of a phase and an ad type.
//
// The desktop has no advertising service: its backends are the null ones below, which never
// start, so a desktop build with ads enabled shows only the cross promotion.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pawlette {

// Phases: "init", "loaded", "displayed", "playbackBegan", "hidden", "closed",
// "playbackEnded", "clicked", "failed"; the cross promotion's "displayerror". Types:
// "interstitial", "rewardedVideo". id: the banner of the cross promotion's "loaded".
struct AdEvent {
  std::string phase;
  std::string type;
  std::string id;
};
using AdListener = std::function<void(const AdEvent&)>;

// The child-directed service's settings, handed to it unchanged.
using ChildDirectedSettings = std::map<std::string, std::string>;

class ChildDirectedAds {
 public:
  virtual ~ChildDirectedAds() = default;
  virtual void init(AdListener listener, const ChildDirectedSettings& settings) = 0;
  virtual bool isLoaded(const std::string& adType) = 0;
  virtual void load(const std::string& adType) = 0;
  virtual void show(const std::string& adType) = 0;
};

// The five items the mediation service starts with.
struct MediationConfig {
  std::string appKey;  // a secret of the build: never logged
  bool testMode = false;
  std::vector<std::string> adTypes;
  bool childDirected = true;
  std::vector<std::string> disabledNetworks;
};

class MediationAds {
 public:
  virtual ~MediationAds() = default;
  virtual void init(AdListener listener, const MediationConfig& config) = 0;
  virtual bool isLoaded(const std::string& adType) = 0;
  virtual void show(const std::string& adType, const std::string& placement) = 0;
};

// The cross promotion as the ad manager drives it.
class CrossPromotionService {
 public:
  virtual ~CrossPromotionService() = default;
  virtual void init(AdListener listener) = 0;
  virtual bool isLoaded() = 0;
  virtual void show() = 0;
};

// The service that keeps the child's coins; not part of this app. A rewarded video credits
// it with its amount at a point of the screen and two flags whose meaning is the wallet's.
class Wallet {
 public:
  virtual ~Wallet() = default;
  virtual void addCoins(int amount, double x, double y, bool flag1, bool flag2) = 0;
};
inline Wallet* gWallet = nullptr;

// The desktop's services: nothing to show, and they never report "init".
class NullChildDirectedAds : public ChildDirectedAds {
 public:
  void init(AdListener, const ChildDirectedSettings&) override {}
  bool isLoaded(const std::string&) override { return false; }
  void load(const std::string&) override {}
  void show(const std::string&) override {}
};

class NullMediationAds : public MediationAds {
 public:
  void init(AdListener, const MediationConfig&) override {}
  bool isLoaded(const std::string&) override { return false; }
  void show(const std::string&, const std::string&) override {}
};

}  // namespace pawlette
