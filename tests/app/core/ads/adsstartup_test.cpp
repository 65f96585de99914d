// Where the ad manager stands in start-up: this build keeps the null one and asks nothing of
// the network on the whole road to a game; a store build with ads starts the full one, whose
// cross promotion reads the (loopback) endpoint and shows a banner at the main menu.
#include <gtest/gtest.h>

#include <string>

#include "core/ads/adsmanager.h"
#include "core/ads/crosspromotion.h"
#include "core/ads/oemmanager.h"
#include "core/buildoptions.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/libs/crossselling/singlebannerpopup.h"
#include "engine/net/http.h"
#include "tests/app/core/ads/promotionfixture.h"
#include "tests/support/player.h"

namespace {

using promotion_test::appList;
using promotion_test::flagsFor;
using promotion_test::pictureBytes;

TEST(AdsStartupTest, ThisBuildKeepsTheNullAdManagerAndAsksNothingOfTheNetwork) {
  if (PAWLETTE_ADS) GTEST_SKIP() << "configured with ads";
  const auto build = pawlette::BuildOptions::thisBuild();
  EXPECT_EQ(build.platform, "OEM");
  EXPECT_TRUE(build.disableAds);

  const auto before = engine::net::HttpClient::startedInProcess();
  testing_support::Player p;
  EXPECT_NE(dynamic_cast<pawlette::OemAdsManager*>(pawlette::gAdsManager.get()), nullptr);
  EXPECT_FALSE(pawlette::gHttpClient) << "this build has no network client at all";
  // The road of a play: the menu (which asks for an interstitial at "mainmenu"), then a door's
  // game, whose level popup asks at "startgame" before the level starts.
  p.open("scenes.mainmenu");
  p.advance(130000);
  p.open("scenes.mainmenu");
  p.advance(2000);
  EXPECT_EQ(p.overlay(), "") << "no banner popup";
  p.open("games.crosswords.crosswords", {.doorId = 1});
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  p.advance(2000);
  EXPECT_FALSE(pawlette::gHttpClient);
  EXPECT_FALSE(pawlette::crosspromotion::isCrossPromotionEnabled());
  EXPECT_EQ(engine::net::HttpClient::startedInProcess(), before);
}

struct StoreBuildTest : promotion_test::PromotionTest {
  void SetUp() override {
    ASSERT_TRUE(server.running());
    server.put("/quillbeam/app_flags.json", flagsFor("google", "true"));
    server.put("/banners/a.jpg", pictureBytes());
    server.put("/quillbeam/moreapps/moreappspopup.xml",
               appList({{.id = "a", .bundle = "com.quillbeam.a", .banner = server.url("/banners/a.jpg")}}));
    engine::RuntimeOptions o;
    o.temporary = temporary.path();
    app = std::make_unique<testing_support::HeadlessApp>(o);
    rt = app->runtime.get();
    pawlette::registerAppScenes();
    pawlette::coreInit({7});
    // The test's client and host stand in for the build's.
    useTestNetwork();
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    build.platform = "android";
    build.disableAds = false;
    pawlette::appInit(build);
  }
};

TEST_F(StoreBuildTest, TheFullManagerReadsTheEndpointAndShowsABannerAtTheMainMenuAfterItsGap) {
  auto* ads = dynamic_cast<pawlette::AdsManager*>(pawlette::gAdsManager.get());
  ASSERT_TRUE(ads);
  EXPECT_FALSE(ads->childDirectedStarted()) << "start-up gives the child-directed service no settings";
  EXPECT_FALSE(ads->mediationStarted()) << "the desktop has no mediation key";
  ASSERT_TRUE(settleAll([] { return pawlette::crosspromotion::isLoaded(); }));
  EXPECT_TRUE(ads->pEnabled);
  EXPECT_EQ(requestsFor("/quillbeam/app_flags.json?timestamp"), 1);
  EXPECT_EQ(requestsFor("/banners/a.jpg"), 1);

  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  rt->advance(1000);
  EXPECT_EQ(rt->scenes().overlayName(), "") << "within the banner's first gap";
  rt->advance(120000);
  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  rt->advance(1000);
  ASSERT_EQ(rt->scenes().overlayName(), pawlette::SingleBannerPopupScene::kName);
  auto* popup = dynamic_cast<pawlette::SingleBannerPopupScene*>(rt->scenes().overlay());
  ASSERT_TRUE(popup && popup->pBanner);
  popup->reportEnded();
  EXPECT_FALSE(ads->pTimesUpCrossProm) << "the banner's end restarts its gap";
}

}  // namespace
