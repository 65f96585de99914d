// The single-banner manager against the loopback HTTPS server.
#include "core/libs/crossselling/singleappbannermanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/libs/crossselling/singlebannerpopup.h"
#include "tests/app/core/ads/promotionfixture.h"

namespace {

namespace fs = std::filesystem;
using pawlette::SingleAppBannerManager;
using pawlette::SingleBannerPopupScene;
using promotion_test::pictureBytes;

// Server path of the list; its folder is the marketing address set in SetUp, to which the manager
// adds the file name.
const std::string kList = "/marketing/singleappbanners_android.xml";

// Points the global marketing address at the test server and puts an empty scene underneath, so
// any overlay that appears was opened by the manager.
struct SingleAppBannerTest : promotion_test::PromotionTest {
  void SetUp() override {
    PromotionTest::SetUp();
    pawlette::gMarketingURL = server.url("/marketing/");
    rt->scenes().registerScene("host", [] { return std::make_unique<engine::Scene>(); });
    pawlette::gotoScene("host", pawlette::SceneParams{}, 0);
  }
  void TearDown() override {
    // The address is a global and would otherwise carry over into the next test.
    pawlette::gMarketingURL.clear();
    PromotionTest::TearDown();
  }
  // Publishes the banner picture as well as returning the list entry. The link ends in the id, so
  // a popup's pLink tells which app was drawn.
  std::string app(const std::string& id) {
    server.put("/b/" + id + ".jpg", pictureBytes());
    return "<app id=\"" + id + "\" imagesrc=\"" + server.url("/b/" + id + ".jpg") + "\" link=\"https://store/" + id + "\"/>";
  }
  // Runs a manager to its end; the overlay it opened, or null.
  SingleBannerPopupScene* run() {
    // Constructing the manager is enough to start it, and it must stay alive until everything has
    // settled, since destroying it drops its request. The popup outlives it and stays valid until
    // closeOverlay().
    SingleAppBannerManager manager;
    EXPECT_TRUE(settleAll());
    rt->frame();
    auto* popup = dynamic_cast<SingleBannerPopupScene*>(rt->scenes().overlay());
    if (popup) {
      EXPECT_EQ(rt->scenes().overlayName(), SingleBannerPopupScene::kManagerName);
    }
    return popup;
  }
  // Has to come between two runs, or the next run() could find the previous popup and take it for
  // its own.
  void closeOverlay() {
    rt->scenes().hideOverlay(engine::Effect::None, 0);
    rt->frame();
  }
};

TEST_F(SingleAppBannerTest, AListOfOneAlwaysShowsThatAppAndItsCacheServesTheNextTime) {
  server.put(kList, "<moreapps>" + app("one") + "</moreapps>");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* popup = run();
    ASSERT_TRUE(popup && popup->pBanner);
    EXPECT_EQ(popup->pLink, "https://store/one");
    closeOverlay();
  }
  // Over three runs the list is fetched each time but the picture only once; the later runs use
  // the file kept under the app's id.
  EXPECT_EQ(requestsFor("/b/one.jpg"), 1);
  EXPECT_TRUE(fs::exists(cached("appbanner-one.jpg")));
  EXPECT_EQ(requestsFor(kList), 3);
}

TEST_F(SingleAppBannerTest, OneOfSeveralIsDrawn) {
  server.put(kList, "<moreapps>" + app("a") + app("b") + app("c") + "</moreapps>");
  std::set<std::string> seen;
  // If the draw is even among the three, twelve runs all giving the same app have a chance of 1 in
  // 3^11, or 1 in 177147.
  for (int i = 0; i < 12; ++i) {
    auto* popup = run();
    ASSERT_TRUE(popup);
    seen.insert(popup->pLink);
    closeOverlay();
  }
  EXPECT_GT(seen.size(), 1u);
  for (const auto& link : seen) EXPECT_TRUE(link == "https://store/a" || link == "https://store/b" || link == "https://store/c");
}

TEST_F(SingleAppBannerTest, EveryFailureEndsQuietly) {
  // An empty list means that no file is served at all, and an empty logged text means that the log
  // is not checked.
  struct Case {
    const char* what;
    std::string list;
    const char* logged;
  };
  const Case cases[] = {
      {"no list", "", ""},
      {"a malformed list", "<moreapps><app", ""},
      {"no app", "<moreapps/>", ""},
      {"an id that is not a plain name", "<moreapps><app id=\"../x\" imagesrc=\"https://a\" link=\"https://l\"/></moreapps>",
       "not a plain name"},
      {"a banner that fails", "<moreapps><app id=\"gone\" imagesrc=\"" + server.url("/b/gone.jpg") + "\" link=\"https://l\"/></moreapps>",
       "Network error - download failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the list left by the previous case. The leading slash is dropped because joining an
    // absolute path would discard the server root.
    fs::remove(server.root() / kList.substr(1));
    if (!c.list.empty()) server.put(kList, c.list);
    logs.clear();
    EXPECT_FALSE(run());
    if (*c.logged) {
      EXPECT_TRUE(logs.contains(c.logged));
    }
  }
  // A failed download leaves no file behind that a later run could take for a cached banner.
  EXPECT_FALSE(fs::exists(cached("appbanner-gone.jpg")));
}

TEST_F(SingleAppBannerTest, WithoutAMarketingAddressOrWhenDestroyedNothingHappens) {
  const auto before = server.requests().size();
  pawlette::gMarketingURL.clear();
  EXPECT_FALSE(run());
  EXPECT_EQ(server.requests().size(), before);

  pawlette::gMarketingURL = server.url("/marketing/");
  server.put(kList, "<moreapps>" + app("one") + "</moreapps>");
  {
    // One request is waiting as soon as the manager exists, and leaving the block must withdraw
    // it. Settling afterwards shows that no late answer opens a popup.
    SingleAppBannerManager manager;
    EXPECT_EQ(pawlette::gHttpClient->pending(), 1u);
  }
  EXPECT_EQ(pawlette::gHttpClient->pending(), 0u);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(rt->scenes().overlayName(), "");
}

}  // namespace
