/*
 * Starts the program headlessly and checks what start-up leaves behind: the content size and side
 * bars for a screen shape, placement from the device edges, the ad manager, logging, the first
 * scene and the order of shutdown. Fixture tests build a HeadlessApp, run appInit or startApp on
 * it, and read the results from the app and from the pawlette globals. Those globals outlive an
 * app, so TearDown shuts them down, and loops that start several apps also call it by hand. The
 * other tests cover the colour, point and file helpers, the command line and the folder checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config.h"
#include "core/ads/oemmanager.h"
#include "core/appinit.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/system/device.h"
#include "engine/system/log.h"
#include "launch.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

engine::RuntimeOptions screen(int w, int h) {
  engine::RuntimeOptions o;
  o.screen = {w, h};
  return o;
}

// Start-up leaves globals behind; each test starts from none.
struct StartupTest : ::testing::Test {
  // After a test body the local HeadlessApp is already destroyed, so appShutdown must work without
  // one; the calls made inside loops run while the app still exists.
  void TearDown() override { pawlette::appShutdown(); }
  // With debugMode set, appInit leaves the log on; the plain build silences it.
  pawlette::BuildOptions debugBuild() {
    auto b = pawlette::BuildOptions::thisBuild();
    b.debugMode = true;
    return b;
  }
};

// Screen pixels, the content area expected for them, and the width of one side bar in content
// units, where 0 means no bars.
struct Shape {
  int w, h;
  int contentW, contentH;
  double correction;
};

TEST_F(StartupTest, ContentAreaCorrectionAndSideBarsPerDeviceShape) {
  // Below a ratio of 1.7 the width is fixed at 1280 and the height follows, rounded up: 640x960
  // gives 1280 / 1.5 = 853.3, so 854. Above it the height is fixed at 750: 1440x3040 gives 750 *
  // 2.111 = 1583.3, so 1584. At exactly 1.7 both sides are derived, 750 * 1.7 = 1275 and 1280 /
  // 1.7 = 752.9, so 753. The bar widths fit (contentW - 1334) / 2 + 1, as in (1624 - 1334) / 2 + 1
  // = 146.
  const Shape shapes[] = {
      {1536, 2048, 1280, 960, 0},  // 4:3
      {640, 960, 1280, 854, 0},    // 3:2
      {1200, 1920, 1280, 800, 0},  // 16:10
      {1080, 1920, 1334, 750, 1},  // 16:9
      {1440, 3040, 1584, 750, 126},  // 19:9
      {1125, 2436, 1624, 750, 146},  // 19.5:9
      {1000, 1700, 1275, 753, 0},  // r exactly 1.7 takes neither fixed side
      {2436, 1125, 1624, 750, 146},  // landscape pixels give the same
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    HeadlessApp app(screen(s.w, s.h));
    // The size computed from the pixels alone and the one the running app reports must agree.
    const auto settings = pawlette::applicationSettings({s.w, s.h});
    EXPECT_EQ(settings.contentWidth, s.contentW);
    EXPECT_EQ(settings.contentHeight, s.contentH);
    EXPECT_EQ(app->content().width, s.contentW);
    EXPECT_EQ(app->content().height, s.contentH);
    pawlette::coreInit({7});
    pawlette::appInit(debugBuild());
    EXPECT_DOUBLE_EQ(pawlette::gWideScreenCorrection, s.correction);
    if (s.correction > 0) {
      // Fatal, because both bars are dereferenced next. On 1125x2436 they cover 0 to 146 and 1478
      // to 1624, which leaves 1332 units between them.
      ASSERT_TRUE(pawlette::gRect1 && pawlette::gRect2);
      const auto left = pawlette::gRect1->contentBounds(), right = pawlette::gRect2->contentBounds();
      EXPECT_DOUBLE_EQ(left.xMin, 0);
      EXPECT_DOUBLE_EQ(left.xMax, s.correction);
      EXPECT_DOUBLE_EQ(right.xMax, s.contentW);
      EXPECT_DOUBLE_EQ(right.width(), s.correction);
      EXPECT_DOUBLE_EQ(left.height(), s.contentH);
    } else {
      EXPECT_FALSE(pawlette::gRect1);
      EXPECT_FALSE(pawlette::gRect2);
    }
    TearDown();
  }
}

TEST_F(StartupTest, ALaterStartUpWithoutBarsKeepsNoneOfTheEarlierOnes) {
  {
    // Leaving this scope destroys the phone app with no shutdown, so gRect1 still holds its bar
    // when the tablet starts; the second start-up has to drop it by itself.
    HeadlessApp phone(screen(1125, 2436));
    pawlette::coreInit({7});
    pawlette::appInit(debugBuild());
    ASSERT_TRUE(pawlette::gRect1);
  }
  HeadlessApp tablet(screen(1536, 2048));
  tablet->scenes().registerScene("one", [] { return std::make_unique<engine::Scene>(); });
  pawlette::coreInit({7});
  pawlette::appInit(debugBuild());
  EXPECT_FALSE(pawlette::gRect1);
  EXPECT_FALSE(pawlette::gRect2);
  pawlette::gotoScene("one", {}, false);  // brings only this run's top layer forward
  EXPECT_EQ(tablet->scenes().currentName(), "one");
}

TEST_F(StartupTest, FromDevicePlacementOnThreeShapes) {
  struct Row {
    int w, h;
    // Coordinates expected for a distance of 0 from each edge.
    double left0, right0, top0, bottom0;
  };
  // The numbers fit a 1332 x 960 area centred on the screen. A visible width of 1280 starts at
  // (1332 - 1280) / 2 = 26, and a visible height of 750 starts at (960 - 750) / 2 = 105. Where
  // there are bars, left and right count from their inner edges, so both wide shapes give 0 and
  // 1332.
  const Row rows[] = {
      {1536, 2048, 26, 1306, 0, 960},  // 4:3: visible 1280 x 960
      {1080, 1920, 0, 1332, 105, 855},  // 16:9: visible 1334 x 750, bars of 1
      {1125, 2436, 0, 1332, 105, 855},  // 19.5:9: the inner edges of the bars
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    HeadlessApp app(screen(r.w, r.h));
    pawlette::coreInit({7});
    pawlette::appInit(debugBuild());
    auto obj = engine::Group::create(&app->scenesLayer());
    // The visible size equals the content size up to the content rule's rounding up.
    const double slack = 0.5;
    pawlette::fromDeviceLeft(*obj, 0);
    EXPECT_NEAR(obj->x, r.left0, slack);
    pawlette::fromDeviceRight(*obj, 0);
    EXPECT_NEAR(obj->x, r.right0, slack);
    pawlette::fromDeviceTop(*obj, 0);
    EXPECT_NEAR(obj->y, r.top0, slack);
    // Distances run inward, so 20 from the bottom means a smaller y: 960 - 20 = 940 on the 4:3
    // screen.
    pawlette::fromDeviceBottom(*obj, 20);
    EXPECT_NEAR(obj->y, r.bottom0 - 20, slack);
    TearDown();
  }
}

TEST(Hex2rgb, Cases) {
  struct Case {
    const char* text;
    engine::Color want;
    bool logs;
  };
  // Each pair of digits is read by itself: in "#zz00ff" the unreadable pair becomes 0 and the blue
  // one still counts. Malformed text stays opaque and is logged, while empty text is a valid way
  // to ask for no colour and logs nothing.
  const Case cases[] = {
      {"ffffff", {1, 1, 1, 1}, false},
      {"#ffffff", {1, 1, 1, 1}, false},
      {"#ff000080", {1, 0, 0, 1}, false},  // an alpha pair is dropped
      {"#ED2138", {237 / 255.f, 33 / 255.f, 56 / 255.f, 1}, false},
      {"", {0, 0, 0, 0}, false},           // no colour: transparent black
      {"#ff", {1, 0, 0, 1}, true},         // short: the rest reads as 0
      {"#zz00ff", {0, 0, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::log::Capture log;
    const engine::Color got = pawlette::hex2rgb(c.text);
    EXPECT_NEAR(got.r, c.want.r, 1e-6);
    EXPECT_NEAR(got.g, c.want.g, 1e-6);
    EXPECT_NEAR(got.b, c.want.b, 1e-6);
    EXPECT_NEAR(got.a, c.want.a, 1e-6);
    // Compares both ways, so a needless log line fails just like a missing one.
    EXPECT_EQ(!log.lines().empty(), c.logs);
  }
}

TEST(CoreHelpers, PointInsideIsStrictAndFileExistsChecksItsName) {
  HeadlessApp app;
  EXPECT_TRUE(pawlette::isPointInside({5, 5}, engine::Bounds::box(0, 0, 10, 10)));
  // A point on the edge, here x = 0, does not count as inside.
  EXPECT_FALSE(pawlette::isPointInside({0, 5}, engine::Bounds::box(0, 0, 10, 10)));
  testing_support::writeText(app.documents / "here.txt", "x");
  EXPECT_TRUE(pawlette::fileExists("here.txt", engine::BaseDir::Documents));
  EXPECT_FALSE(pawlette::fileExists("absent.txt", engine::BaseDir::Documents));
  // A name leading out of the documents folder gives plain false, like an absent file, while an
  // empty name throws.
  EXPECT_FALSE(pawlette::fileExists("../here.txt", engine::BaseDir::Documents));
  EXPECT_THROW(pawlette::fileExists(""), std::invalid_argument);
}

class Named : public engine::Scene {};

TEST_F(StartupTest, WrappedSceneChangeClearsSkeletonsAndKeepsTheBarsInFront) {
  HeadlessApp app(screen(1125, 2436));
  pawlette::coreInit({7});
  pawlette::appInit(debugBuild());
  app->scenes().registerScene("one", [] { return std::make_unique<Named>(); });
  auto loose = engine::Group::create(&app->overlaysLayer());
  pawlette::registerSkeleton(loose);
  auto gone = engine::Group::create(&app->overlaysLayer());
  pawlette::registerSkeleton(gone);
  gone->removeSelf();  // its own removal takes it out of the registry
  EXPECT_EQ(pawlette::registeredSkeletons(), 1u);
  // Something else lands in the top layer after the bars.
  auto late = engine::RectShape::create(&app->topLayer(), 10, 10);
  // No frame is advanced afterwards, so clearing the skeletons, changing the scene and reordering
  // the top layer must all be done when gotoScene returns.
  pawlette::gotoScene("one", {}, false);
  EXPECT_TRUE(loose->isRemoved());
  EXPECT_EQ(pawlette::registeredSkeletons(), 0u);
  EXPECT_EQ(app->scenes().currentName(), "one");
  const auto& top = app->topLayer().children();
  // Guards the index below. The last child is the front one, so the bars must have moved past the
  // shape added after them.
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top[top.size() - 2], pawlette::gRect1);
  EXPECT_EQ(top.back(), pawlette::gRect2);
}

TEST_F(StartupTest, AWrappedSceneChangeToANameNobodyRegisteredChangesNothing) {
  HeadlessApp app;
  pawlette::coreInit({7});
  pawlette::appInit(debugBuild());
  app->scenes().registerScene("one", [] { return std::make_unique<Named>(); });
  ASSERT_TRUE(pawlette::gotoScene("one"));
  // Taken after the successful change, so it includes the entry for "one", which sits at the front
  // as the newest.
  const auto history = pawlette::gBackButton->pHistory.size();
  auto skeleton = engine::Group::create(&app->overlaysLayer());
  pawlette::registerSkeleton(skeleton);
  engine::log::Capture log;
  // The name has to be refused before any side effect: clearing skeletons or recording history
  // first would harm a screen that stays on show.
  EXPECT_FALSE(pawlette::gotoScene("games.nothere", pawlette::SceneParams{}, 300));
  EXPECT_TRUE(log.contains("No scene named games.nothere"));
  EXPECT_EQ(app->scenes().currentName(), "one");
  EXPECT_EQ(pawlette::gBackButton->pHistory.size(), history) << "no entry that leads nowhere";
  EXPECT_EQ(pawlette::gBackButton->pHistory.front().scene, "one");
  EXPECT_FALSE(skeleton->isRemoved()) << "the screen showing keeps its skeletons";
  EXPECT_EQ(pawlette::registeredSkeletons(), 1u);
}

TEST_F(StartupTest, NullAdManagerAnswersBeforeShowReturns) {
  struct Row {
    const char* platform;
    bool disableAds;
    bool fullManager;  // only a store platform with ads gets the full one
  };
  // The full manager's cross promotion asks the endpoint: with no host it asks nothing.
  const std::string host = std::exchange(pawlette::gPromotionHost, "");
  for (const Row& r : {Row{"OEM", false, false}, Row{"android", true, false}, Row{"OEM", true, false},
                       Row{"android", false, true}}) {
    HeadlessApp app;
    auto build = debugBuild();
    build.platform = r.platform;
    build.disableAds = r.disableAds;
    pawlette::appInit(build);
    ASSERT_TRUE(pawlette::gAdsManager);
    // A null cast means a manager other than OemAdsManager. Either the "OEM" platform or
    // disableAds is enough to get OemAdsManager; only "android" with ads on gets the full one.
    EXPECT_EQ(dynamic_cast<pawlette::OemAdsManager*>(pawlette::gAdsManager.get()) == nullptr, r.fullManager)
        << r.platform;
    bool called = false;
    pawlette::gAdsManager->show("interstitial", "startgame", [&] { called = true; });
    // No frame runs in between, so either manager must have called back before show returned.
    EXPECT_TRUE(called);
    pawlette::gAdsManager->show("interstitial", "mainmenu");  // no callback: nothing happens
    TearDown();
  }
  // The host is a global, so it is put back for the tests that follow.
  pawlette::gPromotionHost = host;
}

TEST_F(StartupTest, ReleaseModeSilencesOnlyAfterTheServices) {
  HeadlessApp app;
  auto build = pawlette::BuildOptions::thisBuild();
  pawlette::appInit(build);
  EXPECT_TRUE(engine::log::silenced());
  // Silence is global too, and must be lifted by the time a debug start-up has finished.
  TearDown();
  pawlette::appInit(debugBuild());
  EXPECT_FALSE(engine::log::silenced());
}

TEST_F(StartupTest, TheFirstSceneIsTheMakersSplashThroughTheWrapper) {
  HeadlessApp app;
  // Planted so that the empty map below proves startApp clears it.
  pawlette::gSoundInstructions["mainmenu"] = true;
  pawlette::startApp(debugBuild(), 7u);
  EXPECT_TRUE(pawlette::gSoundInstructions.empty());
  // The new scene is already current while its fade still runs.
  EXPECT_EQ(app->scenes().currentName(), "scenes.qbmsplash");
  EXPECT_TRUE(app->scenes().transitioning()) << "a 300 ms fade follows";
  ASSERT_TRUE(pawlette::gBackButton);
  ASSERT_FALSE(pawlette::gBackButton->pHistory.empty());
  EXPECT_EQ(pawlette::gBackButton->pHistory.front().scene, "scenes.qbmsplash") << "recorded by the wrapper";
  EXPECT_DOUBLE_EQ(pawlette::gBackButton->pHistory.front().params.time, 300);
  app->advance(300);
  EXPECT_FALSE(app->scenes().transitioning());
}

TEST_F(StartupTest, ShutdownEndsTheScreensWhileTheirServicesStillStand) {
  HeadlessApp app;
  std::vector<std::string> ended;
  struct Screen : engine::Scene {
    // Set by the factory right after construction, because destroy() writes through it.
    std::vector<std::string>* log;
    void destroy() override { log->push_back(sceneName() + (pawlette::gConfig ? " with options" : " without")); }
  };
  pawlette::startApp(debugBuild(), 7u);
  for (const char* name : {"screen", "pop"})
    app->scenes().registerScene(name, [&] {
      auto s = std::make_unique<Screen>();
      s->log = &ended;
      return s;
    });
  // Lets the splash's 300 ms fade finish before the next scene change.
  app->advance(400);
  pawlette::gotoScene("screen", pawlette::SceneParams{}, 0);
  app->scenes().showOverlay("pop");
  pawlette::appShutdown();
  // The overlay ends before the scene under it, and "with options" shows that gConfig was still
  // alive for both.
  EXPECT_EQ(ended, (std::vector<std::string>{"pop with options", "screen with options"}));
  EXPECT_EQ(app->scenes().currentName(), "");
}

TEST(Launch, ArgumentsAndTheirErrors) {
  std::string error;
  auto o = pawlette::parseArguments({"--screen", "1125x2436", "--headless", "--frames", "60", "--seed", "9",
                                     "--screenshot", "s.png", "--debug"},
                                    error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->screen.width, 1125);
  EXPECT_EQ(o->screen.height, 2436);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 60u);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_TRUE(o->debug);
  EXPECT_FALSE(o->console);
  EXPECT_TRUE(pawlette::parseArguments({"--debug", "--console"}, error)->console);
  EXPECT_FALSE(o->help);
  // The longest shape taken, either way round.
  for (const char* screen : {"3000x750", "750x3000"}) {
    SCOPED_TRACE(screen);
    EXPECT_TRUE(pawlette::parseArguments({"--screen", screen}, error)) << error;
  }
  // Help stops the reading: what follows it is not checked.
  o = pawlette::parseArguments({"--headless", "--help", "--bogus"}, error);
  // A lone --headless is refused further down yet accepted here, so help skips the closing checks
  // as well as the unknown argument.
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->help);
  // The limit is a ratio of 4: 3000x750 passes above, 3001x750 does not. The width quoted for
  // 1334x7 is 750 * 1334 / 7, rounded up.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--screen", "12x"}, {"--frames", "-1"}, {"--seed"}, {"--bogus"}, {"--screen", "0x5"},
        // Nothing would end a run with no window and no frame count.
        {"--headless"}, {"--headless", "--frames", "0"},
        // The developer console is for a developer's debug run only.
        {"--console"},
        // No device is this long and thin; its content would be 142,929 units wide.
        {"--screen", "1334x7"}, {"--screen", "7x1334"}, {"--screen", "3001x750"}}) {
    // Cleared each time so that a message from the previous case cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(pawlette::parseArguments(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Launch, FoldersThatCannotServeStopTheProgramWithALine) {
  testing_support::TempDir dir;
  testing_support::writeText(dir / "pack/resource/strings.lan", "x");
  testing_support::writeText(dir / "afile", "x");
  std::string error;
  // The documents folder is made along with its missing parent "docs".
  EXPECT_TRUE(pawlette::prepareFolders(dir / "pack", dir / "docs/new", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "docs/new"));
  struct Row {
    std::filesystem::path resources, documents;
    const char* says;
  };
  // Each row spoils one folder only, so the message shows which check failed. A plain file serves
  // neither as a folder nor as the parent of one.
  const Row rows[] = {
      {dir / "nowhere", dir / "docs", "no resource pack in"},
      {dir / "afile", dir / "docs", "no resource pack in"},
      {dir / "pack", dir / "afile", "cannot make the documents folder"},
      {dir / "pack", dir / "afile/below", "cannot make the documents folder"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.resources.string() + " " + r.documents.string());
    error.clear();
    EXPECT_FALSE(pawlette::prepareFolders(r.resources, r.documents, error));
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
  }
}

}  // namespace
