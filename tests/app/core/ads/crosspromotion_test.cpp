// The cross promotion against the loopback HTTPS server: the flags file, the app list, the
// banner chain into the temporary folder, and show.
#include "core/ads/crosspromotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/libs/crossselling/singlebannerpopup.h"
#include "tests/app/core/ads/promotionfixture.h"

namespace {

namespace fs = std::filesystem;
namespace cp = pawlette::crosspromotion;
using promotion_test::appList;
using promotion_test::flagsFor;
using promotion_test::ListApp;
using promotion_test::pictureBytes;
using promotion_test::PromotionTest;

const std::string kFlags = "/quillbeam/app_flags.json";
// The server records a request with its query, and requestsFor compares whole strings, so counting
// the flags file needs this form while putting or removing it needs kFlags.
const std::string kFlagsAsked = "/quillbeam/app_flags.json?timestamp";
const std::string kList = "/quillbeam/moreapps/moreappspopup.xml";

// The base's SetUp starts the app but not the promotion, so a test first puts its files on the
// server and then calls startCrossPromotion(). The server with its files and request log, and the
// temporary folder with its cached banners, last through restart(); a test that restarts has to
// remove or discount what an earlier round left.
struct CrossPromotionTest : PromotionTest {
  // Flags that turn it on for the android store, and a list of the given apps.
  void serve(const std::vector<ListApp>& apps) {
    server.put(kFlags, flagsFor("google", "true"));
    server.put(kList, appList(apps));
  }
  // The picture's address is built from the id given here, so a test may change the returned
  // entry's id afterwards and its banner still points at a picture that exists.
  ListApp app(const std::string& id) {
    server.put("/banners/" + id + ".jpg", pictureBytes());
    return {.id = id, .bundle = "com.quillbeam." + id, .banner = server.url("/banners/" + id + ".jpg")};
  }
  // The ids are in the promotion's own order, which need not be the list's, and carry the prefix
  // "banner": the app "solo" gives "bannersolo".
  std::vector<std::string> bannerIds() const {
    std::vector<std::string> ids;
    for (const auto& b : cp::banners()) ids.push_back(b.id);
    return ids;
  }
};

TEST_F(CrossPromotionTest, TheFlagsFileDecidesWhetherTheListIsRead) {
  struct Case {
    const char* what;
    std::string platform;
    std::optional<std::string> flags;  // nothing: the file is missing (404)
    bool on;
    const char* logged;
  };
  // Spaces after a JSON value leave it valid, so in the last case only the size can be the reason
  // for refusing the file: the flags plus kListBytes spaces is more than kListBytes.
  const std::string big(pawlette::remotefiles::kListBytes, ' ');
  const Case cases[] = {
      {"the android store is called google", "android", flagsFor("google", "true"), true, "Flags read"},
      {"the amazon store by its own name", "amazon", flagsFor("amazon", "true"), true, "Flags read"},
      {"another store's flag", "android", flagsFor("amazon", "true"), false, "Flags read"},
      {"the text true is not the boolean", "android", flagsFor("google", "\"true\""), false, "Flags read"},
      {"off", "android", flagsFor("google", "false"), false, "Flags read"},
      {"not JSON", "android", std::string("{\"descriptors\": "), false, "Flags file is wrong."},
      {"JSON of the wrong shape", "android", std::string("[1, 2]"), false, "Flags file is wrong."},
      {"no descriptors", "android", std::string("{\"other\": {}}"), false, "Descriptors table is null."},
      {"descriptors of the wrong shape", "android", std::string("{\"descriptors\": [true]}"), false,
       "Descriptors table is null."},
      {"another app only", "android", std::string("{\"descriptors\": {\"com.other\": {}}}"), false,
       "Cannot found App Bundle Id"},
      {"the app of the wrong shape", "android", std::string("{\"descriptors\": {\"com.quillbeam.pawlette\": true}}"),
       false, "Cannot found App Bundle Id"},
      {"no flags file", "android", std::nullopt, false, "Cannot check flags file"},
      {"a flags file past the cap", "android", flagsFor("google", "true") + big, false, "Cannot check flags file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart(c.platform);
    // Without the removal, the case with no flags file would be served the one put by the case
    // before it. The leading slash is cut because joining an absolute path to the root would
    // replace the root.
    std::filesystem::remove(server.root() / kFlags.substr(1));
    if (c.flags) server.put(kFlags, *c.flags);
    server.put(kList, appList({}));
    // The server's log runs on over the cases, so each case is judged by the difference.
    const int listsBefore = requestsFor(kList);
    logs.clear();
    startCrossPromotion();
    EXPECT_EQ(cp::isCrossPromotionEnabled(), c.on);
    EXPECT_EQ(requestsFor(kList) - listsBefore, c.on ? 1 : 0);
    EXPECT_TRUE(logs.contains(c.logged));
  }
  // One request for each of the 13 cases is the least; a case that asks more than once is allowed.
  EXPECT_GE(requestsFor(kFlagsAsked), 13);
}

TEST_F(CrossPromotionTest, TheListIsAnnouncedBeforeItIsReadEvenWhenNothingInItServes) {
  struct Case {
    const char* what;
    std::string list;
  };
  const Case cases[] = {
      {"a malformed list", "<moreapps><app id=\"a\"></moreapps"},
      {"no moreapps", "<apps/>"},
      {"no app", "<moreapps/>"},
      {"no app that qualifies", appList({{.id = "x", .bundle = "com.quillbeam.pawlette", .banner = "https://b"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    server.put(kFlags, flagsFor("google", "true"));
    server.put(kList, c.list);
    startCrossPromotion();
    // "init" is reported once the list has arrived, whatever it holds; the missing list at the end
    // of this test gives no event at all.
    EXPECT_EQ(phases(), std::vector<std::string>{"init"});
    EXPECT_TRUE(cp::banners().empty());
    EXPECT_FALSE(cp::isLoaded());
  }
  // A list that does not arrive announces nothing.
  restart();
  server.put(kFlags, flagsFor("google", "true"));
  // The last case's list is still on the server after the restart and would be served again.
  std::filesystem::remove(server.root() / kList.substr(1));
  startCrossPromotion();
  EXPECT_TRUE(events.empty());
}

TEST_F(CrossPromotionTest, OnlyAppsWithAPlainIdAnActiveBannerAndAStorePageForThisPlatformEnter) {
  // Each entry starts out valid and has one thing changed, so a single rule accounts for its being
  // left out.
  auto good = app("good");
  auto own = app("own");
  // This is the bundle id under which the flags file lists the running app, so the entry would
  // promote the app to itself.
  own.bundle = "com.quillbeam.pawlette";
  auto inactive = app("inactive");
  inactive.bannerActive = "0";
  auto activeAsNumber = app("number");
  // The attribute counts by its value and not its spelling: "1.0" is as active as "1".
  activeAsNumber.bannerActive = "1.0";
  auto noBanner = app("nobanner");
  noBanner.banner.clear();
  auto otherStore = app("apple");
  otherStore.storeElement = "applestoreurl";
  auto climbing = app("climb");
  climbing.id = "../../outside";
  auto longId = app("long");
  longId.id = std::string(65, 'a');
  auto slashed = app("slash");
  slashed.id = "a/b";
  serve({good, own, inactive, activeAsNumber, noBanner, otherStore, climbing, longId, slashed});
  startCrossPromotion();
  auto ids = bannerIds();
  // The list is shuffled on reading, so only the set of ids can be compared.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"bannergood", "bannernumber"}));
  EXPECT_TRUE(logs.contains("Skipped an app whose id is not a plain name"));
  // Nothing was written outside the cache folder, and nothing under the odd names.
  const auto temporary = rt->files().root(engine::BaseDir::Temporary);
  EXPECT_FALSE(fs::exists(temporary.parent_path() / "outside.jpg"));
  // Put into a file name as it stands, the id "../../outside" would give
  // "banner../../outside.jpg", whose first part is a folder called "banner..".
  EXPECT_FALSE(fs::exists(temporary / "banner..")) << "a folder made from an id";
  for (const auto& b : cp::banners()) EXPECT_EQ(b.link, "https://play.example/store/app");
}

TEST_F(CrossPromotionTest, ASingleAppIsReadAsAListOfOne) {
  serve({app("solo")});
  startCrossPromotion();
  EXPECT_EQ(bannerIds(), std::vector<std::string>{"bannersolo"});
  EXPECT_EQ(phases(), (std::vector<std::string>{"init", "loaded:bannersolo"}));
  EXPECT_TRUE(cp::isLoaded());
}

TEST_F(CrossPromotionTest, TwoAppsAlwaysSwapPlaces) {
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    restart();
    serve({app("first"), app("second")});
    startCrossPromotion();
    // The order is compared as it stands, with no sorting: the list first, second has to come out
    // as second, first on every start.
    EXPECT_EQ(bannerIds(), (std::vector<std::string>{"bannersecond", "bannerfirst"}));
  }
}

TEST_F(CrossPromotionTest, BannersComeOneByOneAndACachedOneIsNotAskedFor) {
  serve({app("a"), app("b"), app("c")});
  // b is in the cache already; a picture there that does not decode is fetched again.
  testing_support::writeText(cached("bannerb.jpg"), pictureBytes());
  testing_support::writeText(cached("bannerc.jpg"), "not a picture");
  startCrossPromotion();
  for (const auto& b : cp::banners()) EXPECT_TRUE(b.loaded) << b.id;
  EXPECT_EQ(requestsFor("/banners/a.jpg"), 1);
  EXPECT_EQ(requestsFor("/banners/b.jpg"), 0);
  EXPECT_EQ(requestsFor("/banners/c.jpg"), 1);
  EXPECT_EQ(testing_support::readText(cached("bannerc.jpg")), pictureBytes());
  // A download in progress is kept under the name with ".part"; none may remain once its banner is
  // finished.
  for (const char* name : {"bannera.jpg.part", "bannerb.jpg.part", "bannerc.jpg.part"}) EXPECT_FALSE(fs::exists(cached(name)));

  // A later run takes every banner from the cache.
  const auto asked = server.requests().size();
  restart();
  serve({app("a"), app("b"), app("c")});
  startCrossPromotion();
  EXPECT_EQ(server.requests().size(), asked + 2);  // the flags and the list only
  EXPECT_TRUE(cp::isLoaded());
}

TEST_F(CrossPromotionTest, AFailedBannerEndsTheChainAndLeavesNothingInTheCache) {
  struct Case {
    const char* what;
    std::string path;
    std::string content;  // put at the path, unless empty
  };
  const Case cases[] = {
      {"a missing banner (404)", "/banners/missing.jpg", ""},
      {"a banner cut off", "/_/cut?bytes=300", ""},
      {"a banner that is not a picture", "/banners/text.jpg", "just text"},
      {"a banner past the cap", "/_/big?bytes=6000000", ""},
      {"a banner behind a redirect to http", "/_/redirecthttp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // A case without content puts nothing at its path, so the answer is whatever the server itself
    // gives there.
    if (!c.content.empty()) server.put(c.path, c.content);
    // Two apps: the list is shuffled, so whichever comes first, the bad one is reached.
    std::vector<ListApp> apps{app("ok1"), app("ok2"), {.id = "bad", .bundle = "com.b", .banner = server.url(c.path)}};
    serve(apps);
    startCrossPromotion();
    EXPECT_TRUE(logs.contains("[Cross Promotion] - Failed to Download Banner"));
    EXPECT_FALSE(fs::exists(cached("bannerbad.jpg")));
    EXPECT_FALSE(fs::exists(cached("bannerbad.jpg.part")));
    // Those before the bad one are loaded, none after it.
    bool reachedBad = false;
    for (const auto& b : cp::banners()) {
      // The mark is set before the comparison, so the bad banner is itself expected not to be
      // loaded. In the order ok1, bad, ok2 the expected values are true, false, false.
      if (b.id == "bannerbad") reachedBad = true;
      EXPECT_EQ(b.loaded, !reachedBad) << b.id;
    }
    // The cache outlives the restart, and the next case should download its good banners anew. One
    // that came after the bad banner was never fetched; removing a file that is not there does no
    // harm.
    fs::remove(cached("bannerok1.jpg"));
    fs::remove(cached("bannerok2.jpg"));
  }
}

TEST_F(CrossPromotionTest, ShowOpensEachBannerOnceThenReportsAnError) {
  serve({app("a"), app("b")});
  startCrossPromotion();
  std::vector<std::string> shown;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(cp::isLoaded());
    cp::show();
    // The popup is looked for only after a frame has run, and the same goes for its removal below,
    // so that the next show() starts with no overlay.
    rt->frame();
    ASSERT_EQ(rt->scenes().overlayName(), pawlette::SingleBannerPopupScene::kName);
    auto* popup = dynamic_cast<pawlette::SingleBannerPopupScene*>(rt->scenes().overlay());
    ASSERT_TRUE(popup && popup->pBanner);
    shown.push_back(popup->pLink);
    rt->scenes().hideOverlay(engine::Effect::None, 0);
    rt->frame();
  }
  // Both banners are still in the cache, but isLoaded() asks whether one is left to show, and each
  // show() uses one up.
  EXPECT_FALSE(cp::isLoaded());
  events.clear();
  cp::show();
  EXPECT_EQ(phases(), std::vector<std::string>{"displayerror"});
  EXPECT_EQ(rt->scenes().overlayName(), "");
}

TEST_F(CrossPromotionTest, NoHostOrNoClientAsksNothing) {
  // This count covers the whole process, so it still serves in the second half, where the app has
  // no client to ask.
  const auto before = engine::net::HttpClient::startedInProcess();
  pawlette::gPromotionHost.clear();
  startCrossPromotion();
  EXPECT_TRUE(logs.contains("no endpoint is set"));
  // Brings back both the host and the client, so that the missing client is the only thing tested
  // next.
  restart();
  pawlette::gHttpClient.reset();
  // startCrossPromotion() cannot be used here: its settleAll() dereferences the client that was
  // just reset. Time is advanced by hand instead.
  pawlette::crosspromotion::init([](const pawlette::AdEvent&) {});
  rt->advance(1000);
  EXPECT_EQ(engine::net::HttpClient::startedInProcess(), before);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(cp::isCrossPromotionEnabled());
}

}  // namespace
