// The full ad manager over fake services on the virtual clock: its decision table, the gaps
// counted from the end events, the waterfall, the mediation key, and the rewarded video.
#include "core/ads/adsmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace {

using pawlette::AdEvent;
using pawlette::AdListener;
using pawlette::AdsManager;

// Keeps the manager's listener, so a test can send service events by hand, and records load and
// show requests in order. load does not fill loaded: a type stays missing until the test puts it
// there.
struct FakeChild : pawlette::ChildDirectedAds {
  void init(AdListener l, const pawlette::ChildDirectedSettings& s) override {
    listener = std::move(l);
    settings = s;
  }
  bool isLoaded(const std::string& type) override { return loaded.count(type) > 0; }
  void load(const std::string& type) override { calls.push_back("load:" + type); }
  void show(const std::string& type) override { calls.push_back("show:" + type); }
  AdListener listener;
  pawlette::ChildDirectedSettings settings;
  std::set<std::string> loaded;
  std::vector<std::string> calls;
};

// Records the config and whether init was reached, which the key test reads. A show is written
// with its placement, as in "show:interstitial@startgame", so the placement passed on is checked
// as well.
struct FakeMediation : pawlette::MediationAds {
  void init(AdListener l, const pawlette::MediationConfig& c) override {
    listener = std::move(l);
    config = c;
    started = true;
  }
  bool isLoaded(const std::string& type) override { return loaded.count(type) > 0; }
  void show(const std::string& type, const std::string& placement) override {
    calls.push_back("show:" + type + "@" + placement);
  }
  AdListener listener;
  pawlette::MediationConfig config;
  bool started = false;
  std::set<std::string> loaded;
  std::vector<std::string> calls;
};

// ready is set by the test and stays set after a show, so one setting serves several banner
// requests.
struct FakeCross : pawlette::CrossPromotionService {
  void init(AdListener l) override { listener = std::move(l); }
  bool isLoaded() override { return ready; }
  void show() override { ++shows; }
  AdListener listener;
  bool ready = false;
  int shows = 0;
};

// Lists every credit, so a double payment shows up as an extra entry. The point and flags hold the
// last call only, and flags is true only if both booleans were.
struct FakeWallet : pawlette::Wallet {
  void addCoins(int amount, double x, double y, bool a, bool b) override {
    credits.push_back(amount);
    at = {x, y};
    flags = a && b;
  }
  std::vector<int> credits;
  engine::Point at;
  bool flags = false;
};

// The three keys differ, so a comparison shows which one the manager chose.
const pawlette::MediationKeys kKeys{.androidKey = "A0A0A0A0", .iosKey = "10101010", .amazonKey = "AMAMAMAM"};

// Owns the app, the captured log and the manager under test. The raw pointers reach into fakes
// that were handed over to the manager, so they hold good only until ads is reset or make runs
// again. A test calls make before it uses them.
struct AdsManagerTest : ::testing::Test {
  testing_support::HeadlessApp app;
  engine::log::Capture logs;
  FakeChild* child = nullptr;
  FakeMediation* mediation = nullptr;
  FakeCross* cross = nullptr;
  std::unique_ptr<AdsManager> ads;

  void TearDown() override {
    ads.reset();
    pawlette::gConfig.reset();
    // The wallet is a local of the test that sets it and ends with the test's body, so the global
    // must not keep pointing at it.
    pawlette::gWallet = nullptr;
  }

  // A manager with both services and the cross promotion, on an Android device of the
  // android store unless told otherwise.
  AdsManager& make(bool withChild = true, bool withMediation = true, std::string device = "android",
                   std::string platform = "android") {
    // The old manager goes before the config is replaced below, so it never meets a config it was
    // not built with.
    ads.reset();
    pawlette::BuildOptions build;
    build.platform = platform;
    pawlette::gConfig = std::make_unique<pawlette::Config>(build);
    pawlette::AdServices services;
    auto c = std::make_unique<FakeChild>();
    auto m = std::make_unique<FakeMediation>();
    auto x = std::make_unique<FakeCross>();
    // Taken before the moves below, which leave c, m and x null.
    child = c.get(), mediation = m.get(), cross = x.get();
    services.childDirected = std::move(c);
    services.mediation = std::move(m);
    services.crossPromotion = std::move(x);
    services.deviceSystem = std::move(device);
    pawlette::AdsManagerOptions options;
    // Leaving a service out means giving no settings for it. Its fake is still handed over, so
    // child and mediation can be read in every test.
    if (withChild) options.childDirected = pawlette::ChildDirectedSettings{{"appId", "child-app"}};
    if (withMediation) options.mediation = kKeys;
    options.crosspromotion = true;
    ads = std::make_unique<AdsManager>(options, std::move(services));
    return *ads;
  }

  // Shows and tells what happened: which service was asked to show what, and whether the
  // callback ran (before show returned).
  struct Outcome {
    std::vector<std::string> shown;
    bool calledBack = false;
  };
  // Compares the call lists with their lengths before the request, so earlier calls do not count.
  // Loads are reported too, as "child load:interstitial". The result is grouped as child,
  // mediation, banner, whatever order the calls came in.
  Outcome request(std::string_view type, std::string_view placement, std::optional<int> reward = std::nullopt) {
    Outcome o;
    const auto childBefore = child->calls.size(), mediationBefore = mediation->calls.size();
    const int bannersBefore = cross->shows;
    ads->show(type, placement, [&o] { o.calledBack = true; }, reward);
    for (auto i = childBefore; i < child->calls.size(); ++i) o.shown.push_back("child " + child->calls[i]);
    for (auto i = mediationBefore; i < mediation->calls.size(); ++i) o.shown.push_back("mediation " + mediation->calls[i]);
    if (cross->shows > bannersBefore) o.shown.push_back("banner");
    return o;
  }
};

TEST_F(AdsManagerTest, TheDecisionTable) {
  struct Row {
    const char* what;
    double afterMs;
    const char* type;
    const char* placement;
    bool enabled;
    bool bannerReady;
    std::set<std::string> childLoaded;
    std::set<std::string> mediationLoaded;
    std::vector<std::string> shown;
    bool calledBack;
    const char* logged;
  };
  const std::set<std::string> interstitial{"interstitial"}, none{};
  // The rows test both sides of the gap's edge: with 119900 ms gone an interstitial is refused,
  // with 120000 it is served. The callback has run by the time show returns in every row but the
  // one served by a banner.
  const Row rows[] = {
      {"an interstitial within the first gap", 0, "interstitial", "startgame", true, false, interstitial, none, {}, true,
       "Time gap not completed"},
      {"a moment before the gap ends", 119900, "interstitial", "startgame", true, false, interstitial, none, {}, true,
       "Time gap not completed"},
      {"once the gap is over, the child-directed service first", 120000, "interstitial", "startgame", true, false,
       interstitial, interstitial, {"child show:interstitial"}, true, ""},
      {"not enabled by any source", 120000, "interstitial", "startgame", false, false, interstitial, none, {}, true,
       "Ads Manager is not Enabled"},
      {"the main menu within its own gap", 0, "interstitial", "mainmenu", true, true, none, none, {}, true,
       "Time gap cross prom not completed"},
      {"the main menu after its gap, a banner ready", 120000, "interstitial", "mainmenu", true, true, none, none,
       {"banner"}, false, ""},
      {"the main menu after its gap, no banner", 120000, "interstitial", "mainmenu", true, false, interstitial, none, {},
       true, ""},
      {"a rewarded video is held by neither gap", 0, "rewardedVideo", "startgame", true, false, {"rewardedVideo"}, none,
       {"child show:rewardedVideo"}, true, ""},
      {"no type: served as an interstitial, held by neither gap", 0, "", "startgame", true, false, interstitial, none,
       {"child show:interstitial"}, true, ""},
      {"nothing loaded by the child: it loads, the mediation service shows", 120000, "interstitial", "", true, false,
       none, interstitial, {"child load:interstitial", "mediation show:interstitial@unknownplacement"}, true, ""},
      {"nothing loaded anywhere: the end of the waterfall", 120000, "interstitial", "startgame", true, false, none, none,
       {"child load:interstitial"}, true, "end of the waterfall"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The clock runs on from row to row, so only a new manager starts the gaps afresh; without it,
    // a 0 ms row after a 120000 ms row would find its gap already over.
    make();
    // One source's init is enough to enable the manager. The cross promotion sends it here because
    // the child service's init would also ask for a load.
    if (r.enabled) cross->listener({.phase = "init"});
    app->advance(r.afterMs);
    child->calls.clear();
    child->loaded = r.childLoaded;
    mediation->loaded = r.mediationLoaded;
    cross->ready = r.bannerReady;
    // Drops lines from the setup and from earlier rows, so that a match below comes from this
    // request.
    logs.clear();
    const auto o = request(r.type, r.placement);
    EXPECT_EQ(o.shown, r.shown);
    EXPECT_EQ(o.calledBack, r.calledBack);
    if (*r.logged) {
      EXPECT_TRUE(logs.contains(r.logged));
    }
  }
}

TEST_F(AdsManagerTest, WithoutTheMediationServiceARequestEndsWithItsCallback) {
  make(false, false);
  // Neither ad service has settings here, so the cross promotion is the one to enable the manager.
  cross->listener({.phase = "init"});
  // Goes past the gap, so that the request reaches the service check instead of being refused for
  // time.
  app->advance(120000);
  const auto o = request("interstitial", "startgame");
  EXPECT_TRUE(o.shown.empty());
  EXPECT_TRUE(o.calledBack);
  EXPECT_TRUE(logs.contains("Mediation service is not initialised"));
  ads->show("interstitial", "startgame");  // no callback: nothing to call
}

TEST_F(AdsManagerTest, TheInterstitialGapCountsFromTheEndOfTheAd) {
  make();
  child->listener({.phase = "init"});
  child->loaded = {"interstitial"};
  app->advance(120000);
  // Showing does not close the gap: a second request is served too.
  EXPECT_EQ(request("interstitial", "startgame").shown.size(), 1u);
  EXPECT_EQ(request("interstitial", "startgame").shown.size(), 1u);
  // Sets the end of the ad 30000 ms apart from its showing, so the two possible starts of the gap
  // can be told apart. At the next refusal 149000 ms have passed since the show but only 119000
  // since the close.
  app->advance(30000);
  child->listener({.phase = "closed", .type = "interstitial"});
  app->advance(119000);
  EXPECT_TRUE(request("interstitial", "startgame").shown.empty());
  // Now 119000 + 1000 = 120000 ms have passed since the close, the first moment at which a request
  // is served again.
  app->advance(1000);
  EXPECT_EQ(request("interstitial", "startgame").shown.size(), 1u);
  // The mediation service's end events count the same; a rewarded video's do not.
  mediation->listener({.phase = "hidden", .type = "interstitial"});
  EXPECT_TRUE(request("interstitial", "startgame").shown.empty());
  // The gap is over before the rewarded video ends, so being served straight after that event
  // shows it started no new gap.
  app->advance(120000);
  mediation->listener({.phase = "playbackEnded", .type = "rewardedVideo"});
  EXPECT_EQ(request("interstitial", "startgame").shown.size(), 1u);
}

TEST_F(AdsManagerTest, TheBannerGapRestartsWhenTheBannerCloses) {
  make();
  cross->listener({.phase = "init"});
  cross->ready = true;
  app->advance(120000);
  EXPECT_EQ(request("interstitial", "mainmenu").shown, std::vector<std::string>{"banner"});
  // An error does not count as an end: the next request gets its banner without any time passing.
  // The playbackEnded event below does restart the gap.
  cross->listener({.phase = "displayerror"});
  EXPECT_EQ(request("interstitial", "mainmenu").shown, std::vector<std::string>{"banner"});
  cross->listener({.phase = "playbackEnded"});
  EXPECT_TRUE(request("interstitial", "mainmenu").shown.empty());
  app->advance(119000);
  EXPECT_TRUE(request("interstitial", "mainmenu").shown.empty());
  // Reaches 119000 + 1000 = 120000 ms after the banner's end; one second earlier the request was
  // still refused.
  app->advance(1000);
  EXPECT_EQ(request("interstitial", "mainmenu").shown, std::vector<std::string>{"banner"});
}

TEST_F(AdsManagerTest, TheChildServiceLoadsWhatItLacksAtStartAndAfterEachInterstitial) {
  make();
  EXPECT_EQ(child->settings, (pawlette::ChildDirectedSettings{{"appId", "child-app"}}));
  child->listener({.phase = "init"});
  EXPECT_TRUE(ads->pEnabled);
  // The whole list is compared, so a load of any other type at start would fail here too.
  EXPECT_EQ(child->calls, std::vector<std::string>{"load:interstitial"});
  child->calls.clear();
  child->loaded = {"interstitial"};
  child->listener({.phase = "closed", .type = "interstitial"});
  EXPECT_TRUE(child->calls.empty()) << "a type already loaded is left alone";
  // With nothing loaded, the next end event must ask for exactly one new interstitial. This time
  // it is "playbackEnded", so both end phases are covered.
  child->loaded.clear();
  child->listener({.phase = "playbackEnded", .type = "interstitial"});
  EXPECT_EQ(child->calls, std::vector<std::string>{"load:interstitial"});
  // "failed" and the other phases are only logged.
  child->calls.clear();
  for (const char* phase : {"failed", "loaded", "displayed", "playbackBegan", "clicked"})
    child->listener({.phase = phase, .type = "interstitial"});
  EXPECT_TRUE(child->calls.empty());
  EXPECT_TRUE(logs.contains("Child-directed ads: failed interstitial"));
}

TEST_F(AdsManagerTest, TheMediationKeyFitsTheDeviceAndTheStore) {
  struct Row {
    const char* device;
    const char* platform;
    std::string key;
    const char* firstDisabled;
  };
  // On an Android device the platform picks between the Android and Amazon keys, while both iOS
  // rows get the iOS key whatever the platform says. The first disabled network is "admob" for the
  // Amazon store and "amazon_ads" in the other rows.
  const Row rows[] = {
      {"android", "android", kKeys.androidKey, "amazon_ads"},
      {"android", "amazon", kKeys.amazonKey, "admob"},
      {"android", "apple", "", "amazon_ads"},
      {"ios", "apple", kKeys.iosKey, "amazon_ads"},
      {"ios", "android", kKeys.iosKey, "amazon_ads"},
      {"linux", "android", "", "amazon_ads"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.device) + " / " + r.platform);
    make(false, true, r.device, r.platform);
    EXPECT_EQ(mediation->started, !r.key.empty());
    EXPECT_EQ(ads->mediationStarted(), !r.key.empty());
    // A service that was not started received no config, so there is nothing further to compare.
    if (!mediation->started) continue;
    const auto& c = mediation->config;
    EXPECT_EQ(c.appKey, r.key);
    EXPECT_FALSE(c.testMode);
    EXPECT_TRUE(c.childDirected);
    EXPECT_EQ(c.adTypes, std::vector<std::string>{"interstitial"});
    // The comparison is ordered: the network that depends on the store comes first, then the five
    // that are the same in each row.
    EXPECT_EQ(c.disabledNetworks,
              (std::vector<std::string>{r.firstDisabled, "mintegral", "my_target", "facebook", "flurry", "yandex"}));
  }
  // The keys are the build's secrets: no line of the manager shows one.
  for (const auto& line : logs.lines())
    for (const auto& key : {kKeys.androidKey, kKeys.iosKey, kKeys.amazonKey}) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(AdsManagerTest, ARewardedVideoPaysItsOwnRewardWhenItEnds) {
  FakeWallet wallet;
  make();
  cross->listener({.phase = "init"});
  child->loaded = {"rewardedVideo", "interstitial"};
  app->advance(120000);
  // The reward of 40 belongs to this request. The interstitial asked for next names no reward, and
  // the video must still pay 40.
  request("rewardedVideo", "startgame", 40);
  // An interstitial asked for while the video plays keeps its default out of the video's pay.
  request("interstitial", "startgame");
  // With gWallet null this end pays nothing and does not use up the reward: the same event, sent
  // again once the wallet is set, pays the 40.
  child->listener({.phase = "playbackEnded", .type = "rewardedVideo"});
  EXPECT_TRUE(wallet.credits.empty()) << "no wallet: nothing";
  pawlette::gWallet = &wallet;
  child->listener({.phase = "playbackEnded", .type = "rewardedVideo"});
  // Closing follows the end of playback and must not pay again, so the list keeps its single 40.
  child->listener({.phase = "closed", .type = "rewardedVideo"});
  EXPECT_EQ(wallet.credits, std::vector<int>{40});
  EXPECT_EQ(wallet.at.x, app->content().width / 2.0);
  EXPECT_EQ(wallet.at.y, app->content().height / 2.0);
  EXPECT_TRUE(wallet.flags);
  // Without a reward of its own this request pays the default 150, not the 40 of the earlier one.
  // The end comes from the mediation service this time, and pays just as the child service's does.
  request("rewardedVideo", "startgame");
  mediation->listener({.phase = "playbackEnded", .type = "rewardedVideo"});
  EXPECT_EQ(wallet.credits, (std::vector<int>{40, 150}));
}

TEST_F(AdsManagerTest, AnySourceEnablesItForGood) {
  for (const char* source : {"child", "mediation", "cross"}) {
    SCOPED_TRACE(source);
    // A new manager for each source, so pEnabled is false again and the init of that source alone
    // can turn it on.
    make();
    EXPECT_FALSE(ads->pEnabled);
    // Chosen after make, which replaces the fakes; a listener picked earlier would belong to the
    // previous manager.
    auto& listener = std::string(source) == "child" ? child->listener
                     : std::string(source) == "mediation" ? mediation->listener
                                                          : cross->listener;
    listener({.phase = "init"});
    EXPECT_TRUE(ads->pEnabled);
    // A failed ad after init must leave the manager enabled.
    listener({.phase = "failed", .type = "interstitial"});
    EXPECT_TRUE(ads->pEnabled);
  }
}

}  // namespace
