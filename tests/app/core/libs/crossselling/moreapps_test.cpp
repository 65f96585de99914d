// The more-apps button and popup against the loopback HTTPS server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ads/crosspromotion.h"
#include "core/libs/crossselling/moreappsbutton.h"
#include "core/libs/crossselling/moreappspopup.h"
#include "engine/render/texture.h"
#include "engine/system/device.h"
#include "scenes/mainmenu.h"
#include "scenes/screenlayer.h"
#include "tests/app/core/ads/promotionfixture.h"

namespace {

namespace fs = std::filesystem;
using pawlette::MoreAppsButton;
using pawlette::MoreAppsPopupScene;
using promotion_test::appList;
using promotion_test::flagsFor;
using promotion_test::ListApp;
using promotion_test::pictureBytes;

// The button and the popup each have a list of their own. Both paths begin with a slash because
// they are request paths; code that needs the file under the server's root strips it with
// substr(1).
const std::string kButtonList = "/quillbeam/moreapps/moreappsbutton.xml";
const std::string kPopupList = "/quillbeam/moreapps/moreappspopup.xml";

// Touches and taps take a point, so the tests aim at the middle of the object's bounds rather than
// at its x and y, which need not lie inside it.
engine::Point centre(const engine::DisplayObject& object) {
  const auto b = object.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Distinct pictures, so that the icon shown can be told apart.
std::string pictureNumber(int n) {
  // The index wraps, so 4 gives the same picture as 0. Lists whose icons must be told apart can
  // have at most four entries.
  static const char* files[] = {"resource/common/closebutton.png", "resource/common/backbutton.png",
                                "resource/common/optionsbutton.png", "resource/common/genericbutton.png"};
  return testing_support::readText(fs::path(PAWLETTE_SOURCE_DATA_DIR) / files[n % 4]);
}

// Fixture for the button tests, and the base of the popup ones. Each test starts with cross
// promotion on and an empty scene showing, whose view the button is put into.
struct MoreAppsTest : promotion_test::PromotionTest {
  std::unique_ptr<MoreAppsButton> button;

  void SetUp() override {
    PromotionTest::SetUp();
    turnCrossPromotionOn();
    openHost();
  }
  void openHost() {
    rt->scenes().registerScene("host", [] { return std::make_unique<engine::Scene>(); });
    pawlette::gotoScene("host", pawlette::SceneParams{}, 0);
  }
  void TearDown() override {
    // Destroying the button also drops its pending requests, so it goes before the base fixture
    // takes down what it set up.
    button.reset();
    PromotionTest::TearDown();
  }
  void turnCrossPromotionOn() {
    // Both files are in place before init, so that nothing it asks for can fail for want of a
    // file. Tests that need other lists put them over these afterwards.
    server.put("/quillbeam/app_flags.json", flagsFor("google", "true"));
    server.put(kPopupList, appList({}));
    pawlette::crosspromotion::init([](const pawlette::AdEvent&) {});
    ASSERT_TRUE(settleAll());
    ASSERT_TRUE(pawlette::crosspromotion::isCrossPromotionEnabled());
  }
  // A button list of icons 0..n-1, each served as its own picture.
  void serveButtonList(int n) {
    std::string xml = "<moreapps>";
    for (int i = 0; i < n; ++i) {
      // The id, not the path, decides the name in the cache: "app0" is kept as app0.png, which is
      // where iconShown looks for it.
      const std::string path = "/icons/app" + std::to_string(i) + ".png";
      server.put(path, pictureNumber(i));
      xml += "<app id=\"app" + std::to_string(i) + "\" imagesrc=\"" + server.url(path) + "\"/>";
    }
    server.put(kButtonList, xml + "</moreapps>");
  }
  MoreAppsButton& makeButton() {
    // A second call creates the new button before the assignment destroys the old one, so
    // references to the earlier button are dead afterwards.
    button = MoreAppsButton::create(rt->scenes().current()->view());
    EXPECT_TRUE(button);
    return *button;
  }
  // Which of the served icons the button shows now (-1: none or another).
  int iconShown() {
    if (!button || !button->pIcon) return -1;
    for (int i = 0; i < 4; ++i) {
      // This compares textures, not pixels. It relies on loading a cached file giving the same
      // texture the button already holds for that file; an icon not fetched yet gives no match.
      const auto texture = engine::Texture::load(cached("app" + std::to_string(i) + ".png"));
      if (texture && texture == button->pIcon->texture()) return i;
    }
    return -1;
  }
  void openPopup() {
    rt->scenes().showOverlay(MoreAppsPopupScene::kName);
    rt->frame();
  }
  // Null when no overlay is up or when it is another scene. Ask again after each opening or
  // closing instead of keeping the pointer.
  MoreAppsPopupScene* popup() { return dynamic_cast<MoreAppsPopupScene*>(rt->scenes().overlay()); }
  void closePopup() {
    rt->scenes().hideOverlay(engine::Effect::None, 0);
    rt->frame();
  }
};

TEST_F(MoreAppsTest, ThereIsNoButtonUnlessAStoreBuildWithAdsHasCrossPromotionOn) {
  struct Case {
    const char* what;
    std::string platform;
    bool disableAds;
    bool crossPromotionOn;
    bool made;
  };
  // The row with cross promotion off has to stay last: reset() is not undone within the loop, so
  // later rows would run without it too.
  const Case cases[] = {
      {"the OEM platform", "OEM", false, true, false},
      {"ads disabled", "android", true, true, false},
      {"a store build with ads and cross promotion", "android", false, true, true},
      {"cross promotion off", "android", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pawlette::gConfig->pPlatform = c.platform;
    pawlette::gConfig->pDisableAds = c.disableAds;
    if (!c.crossPromotionOn) pawlette::crosspromotion::reset();
    // The button made here is a temporary that is gone at the end of the statement, so the rows do
    // not pile up buttons in the scene.
    EXPECT_EQ(MoreAppsButton::create(rt->scenes().current()->view()) != nullptr, c.made);
  }
}

TEST_F(MoreAppsTest, ThisBuildsMainMenuHasNoButton) {
  restart("OEM");
  openHost();
  pawlette::gConfig->pDisableAds = true;
  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  rt->advance(500);
  auto* menu = dynamic_cast<pawlette::MainMenuScene*>(rt->scenes().current());
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->pMoreAppsButton);
  // With the build's switches on, the same menu carries it.
  pawlette::gConfig->pPlatform = "android";
  pawlette::gConfig->pDisableAds = false;
  turnCrossPromotionOn();
  serveButtonList(1);
  // Going back to the host hides the menu, and only a hidden scene can be dropped by removeHidden
  // below. Otherwise the menu built without a button would be shown again.
  openHost();
  rt->advance(100);
  rt->scenes().removeHidden();  // the menu is made anew, as every screen purges when it shows
  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  rt->advance(500);
  menu = dynamic_cast<pawlette::MainMenuScene*>(rt->scenes().current());
  ASSERT_TRUE(menu && menu->pMoreAppsButton);
  // 80 units in from the visible bottom-right corner, inside the side bar.
  EXPECT_EQ(menu->pMoreAppsButton->pDisplayGroup->x, 1334 - 1 - 80);
  EXPECT_EQ(menu->pMoreAppsButton->pDisplayGroup->y, 750 - 80);
}

TEST_F(MoreAppsTest, TheButtonHidesUntilItsFirstIconThenGoesRoundTheList) {
  serveButtonList(3);
  auto& b = makeButton();
  EXPECT_FALSE(b.pDisplayGroup->visible);
  ASSERT_TRUE(settleAll([&] { return b.pIcon != nullptr; }));
  EXPECT_TRUE(b.pDisplayGroup->visible);
  // The icon appears with a scaling effect; after 1100 ms it must have come to rest at full size.
  rt->advance(1100);
  EXPECT_DOUBLE_EQ(b.pDisplayGroup->xScale, 1);
  std::vector<int> order{iconShown()};
  // Five changes after the first icon make six entries, two full rounds of a list of three, so the
  // wrap from 2 back to 0 is seen as well.
  for (int step = 0; step < 5; ++step) {
    const int before = iconShown();
    // The advance reaches the next turn, while settleAll waits for the download that the first
    // round still needs.
    rt->advance(2000);
    ASSERT_TRUE(settleAll([&] { return iconShown() != before; }));
    order.push_back(iconShown());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // Each icon was fetched once; the second round came from the cache.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(requestsFor("/icons/app" + std::to_string(i) + ".png"), 1);
}

TEST_F(MoreAppsTest, AListOfOneShowsThatIconAgainFromTheCache) {
  serveButtonList(1);
  auto& b = makeButton();
  ASSERT_TRUE(settleAll([&] { return b.pIcon != nullptr; }));
  // The picture is the same before and after the turn, so iconShown would give 0 both times. Only
  // comparing the icon objects shows that it was replaced.
  const auto first = b.pIcon;
  // The turn comes at 2000 ms: 1950 is just short of it, and 1950 + 100 = 2050 is just past it.
  rt->advance(1950);
  EXPECT_EQ(b.pIcon, first);
  rt->advance(100);
  EXPECT_NE(b.pIcon, first) << "shown anew";
  EXPECT_EQ(iconShown(), 0);
  EXPECT_EQ(requestsFor("/icons/app0.png"), 1);
}

TEST_F(MoreAppsTest, AnUnreadableListKeepsTheButtonHiddenForGood) {
  const std::string lists[] = {"", "<moreapps>", "<moreapps/>", "<moreapps><app id=\"../up\" imagesrc=\"x\"/></moreapps>"};
  for (const auto& list : lists) {
    SCOPED_TRACE(list);
    // Without substr(1) the right-hand path would be absolute and would replace the root instead
    // of being added to it. Removing a file that is not there is no error, as in the first round.
    fs::remove(server.root() / kButtonList.substr(1));
    if (!list.empty()) server.put(kButtonList, list);
    // Cleared for each list, so that a line found below was logged by this round.
    logs.clear();
    auto& b = makeButton();
    ASSERT_TRUE(settleAll());
    rt->advance(5000);
    EXPECT_FALSE(b.pDisplayGroup->visible);
    EXPECT_FALSE(b.pIcon);
    if (list.empty()) {
      EXPECT_TRUE(logs.contains("No internet connexion"));
    }
  }
}

TEST_F(MoreAppsTest, AFailedIconStopsTheCycleWithTheLastIconShown) {
  server.put("/icons/app0.png", pictureNumber(0));
  server.put(kButtonList, "<moreapps><app id=\"app0\" imagesrc=\"" + server.url("/icons/app0.png") +
                              "\"/><app id=\"gone\" imagesrc=\"" + server.url("/icons/gone.png") + "\"/></moreapps>");
  auto& b = makeButton();
  ASSERT_TRUE(settleAll([&] { return b.pIcon != nullptr; }));
  // The first turn asks for gone.png, which the server does not have. The 6000 ms that follow
  // would hold three more turns if the cycle went on, yet the count stays at 1.
  rt->advance(2000);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(requestsFor("/icons/gone.png"), 1);
  rt->advance(6000);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(iconShown(), 0);
  EXPECT_EQ(requestsFor("/icons/gone.png"), 1) << "the cycle stopped";
  EXPECT_FALSE(fs::exists(cached("gone.png")));
}

TEST_F(MoreAppsTest, LettingGoOpensThePopupAFifthOfASecondLater) {
  serveButtonList(1);
  auto& b = makeButton();
  ASSERT_TRUE(settleAll([&] { return b.pIcon != nullptr; }));
  rt->advance(1100);
  // A cancelled touch counts as letting go, just like an ended one.
  for (auto release : {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
    const auto p = centre(*b.pDisplayGroup);
    rt->touch(engine::TouchPhase::Began, p.x, p.y);
    EXPECT_DOUBLE_EQ(b.pDisplayGroup->xScale, 0.8);
    EXPECT_DOUBLE_EQ(b.pDisplayGroup->yScale, 0.7);
    rt->touch(release, p.x, p.y);
    // The popup is due 200 ms after the release: at 150 it must not be up yet, at 150 + 100 = 250
    // it must be.
    rt->advance(150);
    EXPECT_EQ(rt->scenes().overlayName(), "");
    rt->advance(100);
    EXPECT_EQ(rt->scenes().overlayName(), MoreAppsPopupScene::kName);
    closePopup();
    rt->advance(1000);
  }
  // A new press drops the opening still pending.
  const auto p = centre(*b.pDisplayGroup);
  rt->touch(engine::TouchPhase::Began, p.x, p.y);
  rt->touch(engine::TouchPhase::Ended, p.x, p.y);
  rt->advance(100);
  rt->touch(engine::TouchPhase::Began, p.x, p.y);
  // The dropped opening was due 100 ms into this wait. The second press is never released, so it
  // starts no opening of its own.
  rt->advance(500);
  EXPECT_EQ(rt->scenes().overlayName(), "");
}

TEST_F(MoreAppsTest, DestroyingTheButtonEndsWhatItHasInFlight) {
  server.put(kButtonList, "<moreapps><app id=\"slow\" imagesrc=\"" + server.url("/_/slow?ms=300") + "\"/></moreapps>");
  auto& b = makeButton();
  // Waiting for pending requests alone would stop while the list itself is loading. With
  // pBannersXML set the list has arrived, so what is pending is the icon.
  ASSERT_TRUE(settleAll([&] { return pawlette::gHttpClient->pending() > 0 && b.pBannersXML; }));
  ASSERT_GT(pawlette::gHttpClient->pending(), 0u) << "the icon is on its way";
  button.reset();
  EXPECT_EQ(pawlette::gHttpClient->pending(), 0u);
  // The slow answer takes 300 ms, so this runs well past it: nothing may call back into the
  // destroyed button.
  rt->advance(1000);
}

struct MoreAppsPopupTest : MoreAppsTest {
  // Serves the icon as well as describing the app. The tests then spoil one field of the result to
  // have that app skipped, while its picture can still be fetched.
  ListApp listed(const std::string& id) {
    server.put("/icons/" + id + ".png", pictureBytes());
    return {.id = id, .bundle = "com.quillbeam." + id, .icon = server.url("/icons/" + id + ".png"), .title = "App " + id};
  }
  std::vector<engine::Point> entrySpots() {
    std::vector<engine::Point> spots;
    for (const auto& e : popup()->pEntries) spots.push_back({e->x, e->y});
    return spots;
  }
};

TEST_F(MoreAppsPopupTest, AcceptedAppsFillTwoColumnsAndSkippedOnesLeaveNoGap) {
  auto own = listed("own");
  own.bundle = "com.quillbeam.pawlette";
  auto noIcon = listed("noicon");
  noIcon.icon.clear();
  auto inactive = listed("inactive");
  inactive.iconActive = "0";
  auto noStore = listed("nostore");
  noStore.storeElement = "amazonstoreurl";
  auto badId = listed("badid");
  badId.id = "../../up";
  server.put(kPopupList, appList({listed("a"), own, listed("b"), noIcon, listed("c"), inactive, listed("d"), noStore,
                                  badId, listed("e")}));
  openPopup();
  ASSERT_TRUE(settleAll([&] { return popup() && !popup()->pEntries.empty(); }));
  // Entry i of the accepted ones sits at x = 232 + 460 * (i % 2) and y = 80 + 160 * (i / 2). The
  // fifth, "e", has i = 4 and lands at (232, 400), although it is tenth in the served list.
  const std::vector<engine::Point> expected{{232, 80}, {692, 80}, {232, 240}, {692, 240}, {232, 400}};
  const auto spots = entrySpots();
  ASSERT_EQ(spots.size(), expected.size());
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_EQ(spots[i].x, expected[i].x) << i;
    EXPECT_EQ(spots[i].y, expected[i].y) << i;
  }
  EXPECT_FALSE(popup()->pLoadingText->visible);
  EXPECT_TRUE(logs.contains("Skipped an app whose id is not a plain name"));
  // The wait above ends as soon as the entries exist, which can be before their icons have
  // arrived. The cache is checked only after everything has settled.
  ASSERT_TRUE(settleAll());
  EXPECT_TRUE(fs::exists(cached("moreapp-a.png")));
  // This picture was served too, so its absence from the cache means that it was not fetched, not
  // that fetching failed.
  EXPECT_FALSE(fs::exists(cached("moreapp-own.png")));
}

TEST_F(MoreAppsPopupTest, ASingleAppIsListed) {
  server.put(kPopupList, appList({listed("solo")}));
  openPopup();
  ASSERT_TRUE(settleAll([&] { return popup() && !popup()->pEntries.empty(); }));
  EXPECT_EQ(popup()->pEntries.size(), 1u);
}

TEST_F(MoreAppsPopupTest, AFailedListIsAskedForAgainAGoodOneNeverAgain) {
  fs::remove(server.root() / kPopupList.substr(1));
  // A list kept from earlier would be used without a request, and the failure could not be seen.
  pawlette::gMoreAppsXML.reset();
  const int before = requestsFor(kPopupList);
  openPopup();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(popup()->pLoadingText->text(), "Connection failed. Check your internet connection.");
  EXPECT_TRUE(popup()->pEntries.empty());
  closePopup();

  server.put(kPopupList, appList({listed("a")}));
  openPopup();
  ASSERT_TRUE(settleAll([&] { return !popup()->pEntries.empty(); }));
  // Closing the popup cancels its downloads, so the icon has to be in the cache first. Otherwise
  // the next opening would ask for it again and the icon count below would be 2.
  ASSERT_TRUE(settleAll());
  closePopup();
  openPopup();
  EXPECT_EQ(popup()->pEntries.size(), 1u) << "built at once from the kept list";
  ASSERT_TRUE(settleAll());
  // One request for the failed opening and one for the good one; the third opening adds none.
  EXPECT_EQ(requestsFor(kPopupList) - before, 2);
  // An icon in the cache is taken from there.
  EXPECT_EQ(requestsFor("/icons/a.png"), 1);
}

TEST_F(MoreAppsPopupTest, HidingThePopupCancelsItsDownloads) {
  auto slow = listed("slow");
  slow.icon = server.url("/_/slow?ms=300");
  server.put(kPopupList, appList({slow, listed("b")}));
  openPopup();
  ASSERT_TRUE(settleAll([&] { return !popup()->pEntries.empty(); }));
  // Makes sure there is something to cancel; with all downloads finished the check after closing
  // would prove nothing.
  ASSERT_FALSE(popup()->pRequests.empty());
  closePopup();
  EXPECT_EQ(pawlette::gHttpClient->pending(), 0u);
  rt->advance(1000);
}

TEST_F(MoreAppsPopupTest, AnEntryOpensItsStorePageOnlyPastTheGate) {
  std::vector<std::string> opened;
  engine::system::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  server.put(kPopupList, appList({listed("a")}));
  openPopup();
  ASSERT_TRUE(settleAll([&] { return !popup()->pEntries.empty(); }));
  const auto p = centre(*popup()->pEntries.front());
  rt->tap(p.x, p.y);
  rt->advance(100);
  EXPECT_TRUE(opened.empty());
  auto& gate = *popup()->pLinkGate->pGate;
  ASSERT_TRUE(gate.pActive);
  // The gate's answer is typed one key at a time: a solution of 12 taps "button1", then "button2",
  // and the check button confirms it.
  for (char digit : std::to_string(gate.pSolution)) {
    const auto key = centre(*pawlette::layerItem(gate.pSceneLayer.get(), std::string("button") + digit));
    rt->tap(key.x, key.y);
    rt->advance(400);
  }
  const auto check = centre(*pawlette::layerItem(gate.pSceneLayer.get(), "checkbutton"));
  rt->tap(check.x, check.y);
  rt->advance(400);
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.example/store/app"});
  // The recorder holds a reference to the local list of opened addresses, so it must not stay
  // installed after the test.
  engine::system::setUrlOpener({});
}

TEST_F(MoreAppsPopupTest, APopupWhoseLayerCannotBeBuiltClosesItself) {
  // The fixture's app is ended by hand because this test needs one started on other resources. The
  // usual TearDown still runs at the end, on the app started here.
  TearDown();
  testing_support::TempDir pack;
  // Everything but the popup's layout file is linked in, so the scene itself opens and only
  // building its layer fails.
  testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), {"resource/marketingpopups/marketingpopup.xml"});
  engine::RuntimeOptions o;
  o.resources = pack.path();
  o.temporary = temporary.path();
  app = promotion_test::startThisBuild(o);
  rt = app->runtime.get();
  openHost();
  openPopup();
  // The overlay does come up at first; closing itself happens in the time that follows.
  ASSERT_TRUE(popup());
  rt->advance(600);
  EXPECT_FALSE(popup());
}

}  // namespace
