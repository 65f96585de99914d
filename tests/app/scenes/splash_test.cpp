// The maker's splash and the title screen on the shipped pack, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/factories/spineobject.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "scenes/licensesplash.h"
#include "scenes/qbmsplash.h"
#include "scenes/screenlayer.h"
#include "tests/app/scenes/frontdoor.h"

using frontdoor::FrontDoorTest;
using frontdoor::laterRun;
using pawlette::LicenseSplashScene;
using pawlette::QbmSplashScene;

namespace {

struct SplashTest : FrontDoorTest {
  // Looks up the current scene on each call, and gives null when that is not the splash. The
  // pointer has to be checked before its fields are read.
  engine::GroupPtr item(const std::string& id) {
    auto* s = current<QbmSplashScene>();
    return s ? pawlette::layerItem(s->pSceneLayer.get(), id) : nullptr;
  }
};

TEST_F(SplashTest, MascotCheersAt1500AndTheTitleFollowsAt3500) {
  start();
  go(QbmSplashScene::kName);
  auto* splash = current<QbmSplashScene>();
  ASSERT_TRUE(splash && splash->pSceneLayer);
  EXPECT_FALSE(backButtonShown());
  ASSERT_TRUE(item("dragon1") && item("dragon2"));
  EXPECT_TRUE(item("dragon1")->visible);
  EXPECT_FALSE(item("dragon2")->visible);
  EXPECT_NE(splash->pMakerSound, 0u);
  // Whole frames of 33.3 ms: 1466.7 ms, then 1533.3.
  rt->advance(1450);
  EXPECT_TRUE(item("dragon1")->visible);
  EXPECT_FALSE(item("dragon2")->visible);
  // 60 ms round up to two frames, from 1466.7 to 1533.3 ms, which steps over the change at 1500.
  rt->advance(60);
  EXPECT_FALSE(item("dragon1")->visible);
  EXPECT_TRUE(item("dragon2")->visible);
  bool cheering = false;
  for (int channel = 1; channel <= engine::Audio::kChannels; ++channel)
    cheering |= rt->audio().isPlaying(channel) && rt->audio().soundOn(channel) == splash->pCrowdSound;
  EXPECT_TRUE(cheering);
  // 1920 ms round up to 58 frames. With the 46 already run that makes 104, one frame short of 3500
  // ms, and the 30 ms below add that frame.
  rt->advance(1920);  // 3466.7
  EXPECT_EQ(rt->scenes().currentName(), QbmSplashScene::kName);
  rt->advance(30);
  EXPECT_EQ(rt->scenes().currentName(), LicenseSplashScene::kName);
  EXPECT_EQ(rt->scenes().find(QbmSplashScene::kName), nullptr) << "purged when the title came";
  EXPECT_FALSE(backButtonShown());
}

TEST_F(SplashTest, WithoutItsLayersTheSplashStillReachesTheTitleAndATapLeavesIt) {
  testing_support::TempDir empty;
  std::filesystem::create_directories(empty / "resource");
  start({.resources = empty.path()});
  // The app starts here without options of a later run, so the title leaves for the tutorial and
  // that is the scene to stand in for.
  standIn("scenes.tutorial");
  engine::log::Capture log;
  go(QbmSplashScene::kName);
  EXPECT_TRUE(log.contains("Error: Login XML file doesn't exist"));
  rt->advance(3540);
  ASSERT_EQ(rt->scenes().currentName(), LicenseSplashScene::kName);
  auto* title = current<LicenseSplashScene>();
  // The title's layer file is missing as well, so the steps below run on a scene with no items.
  EXPECT_FALSE(title->pSceneLayer);
  // Every item lookup of the title finds nothing, and nothing breaks on the way.
  title->onRaysEvents(engine::Event("spine").set("phase", "animationEvent").set("data", "showvessa"));
  rt->advance(400);
  rt->tap(300, 300);
  rt->advance(400);
  EXPECT_EQ(entered["scenes.tutorial"], 1) << "a first run";
}

struct TitleTest : FrontDoorTest {
  // Borrowed from the scene manager. One test still reads the star counts through it after the
  // title has been left, so the scene object must outlast the change of scene.
  LicenseSplashScene* title = nullptr;
  // Both possible targets are stood in for, so a wrong turn is counted under its own name.
  void open(const std::string& options = laterRun()) {
    start({.options = options});
    standIn("scenes.tutorial");
    standIn("scenes.mainmenu");
    go(LicenseSplashScene::kName);
    title = current<LicenseSplashScene>();
    ASSERT_TRUE(title && title->pSceneLayer);
  }
  engine::GroupPtr item(const std::string& id) { return pawlette::layerItem(title->pSceneLayer.get(), id); }
  std::shared_ptr<pawlette::SpineObject> rays() { return std::dynamic_pointer_cast<pawlette::SpineObject>(item("rays")); }
  // Sends the event from the rays object itself, so it reaches the title through its listener as
  // an event of the playing animation would. The layer must have a "rays" item.
  void fire(const std::string& phase, const std::string& name) {
    item("rays")->dispatchEvent(engine::Event("spine").set("phase", phase).set("data", name));
  }
};

TEST_F(TitleTest, LeavesOnceForTheTutorialOnAFirstRunAndTheMainMenuOtherwise) {
  // The third way puts a tap right before the timer, where a timer left running would leave the
  // title a second time.
  enum Way { Tap, Timeout, TapJustBeforeTheTimeout };
  for (bool firstRun : {true, false}) {
    for (Way way : {Tap, Timeout, TapJustBeforeTheTimeout}) {
      SCOPED_TRACE(std::string(firstRun ? "first run, " : "later run, ") + std::to_string(way));
      open(firstRun ? "" : laterRun());
      EXPECT_EQ(pawlette::gConfig->pIsFirst, firstRun);
      if (way == Tap) {
        rt->advance(500);
        rt->tap(30, 400);
      } else if (way == Timeout) {
        rt->advance(10950);
        EXPECT_EQ(entered.size(), 0u) << "not before 11 s";
        rt->advance(100);
      } else {
        rt->advance(10950);
        // If the clock had already reached the limit, this row would only repeat the timeout.
        ASSERT_LT(rt->nowMs(), LicenseSplashScene::kAutoAdvanceMs);
        rt->tap(30, 400);
      }
      // Runs well past the 11 s limit after the exit, so a second departure would show in the
      // counts.
      rt->advance(12000);
      const std::string target = firstRun ? "scenes.tutorial" : "scenes.mainmenu";
      EXPECT_EQ(entered[target], 1);
      EXPECT_EQ(entered.size(), 1u) << "and nowhere else";
      // Each round expects counts of 0 and 1, so they have to start afresh with the next open.
      TearDown();
    }
  }
}

TEST_F(TitleTest, EachLanguageShowsItsLogoSmallAndClearUntilTheReveal) {
  // Two languages borrow a logo: "la" shows the Spanish one and "pt" the English one. The others
  // have their own.
  const std::vector<std::pair<std::string, std::string>> logos = {
      {"en", "en"}, {"es", "es"}, {"la", "es"}, {"de", "de"}, {"fr", "fr"}, {"it", "it"}, {"pt", "en"}, {"ru", "ru"}};
  for (const auto& [language, logo] : logos) {
    SCOPED_TRACE(language);
    EXPECT_EQ(LicenseSplashScene::logoLanguage(language), logo);
    open(laterRun(language));
    ASSERT_TRUE(title->pLogo) << "the pack has logo_" << logo << ".png";
    EXPECT_DOUBLE_EQ(title->pLogo->x, 666);
    EXPECT_DOUBLE_EQ(title->pLogo->y, 310);
    EXPECT_DOUBLE_EQ(title->pLogo->xScale, 0.5);
    EXPECT_DOUBLE_EQ(title->pLogo->yScale, 0.3);
    EXPECT_DOUBLE_EQ(title->pLogo->alpha, 0);
    TearDown();
  }
}

TEST_F(TitleTest, RaysEventsRevealTheirCharacterAndVessaBringsTheLogoAndWhiteStars) {
  open();
  rays()->pause();  // the test plays the events itself
  for (const char* part : {"tarkoshadow", "tarko", "tarkoname", "vessa", "fakerays"}) EXPECT_FALSE(item(part)->visible);
  // Taken before the event, because the reveal first halves the scale and then grows it back to
  // this value.
  const double tarkoScale = item("tarko")->xScale;
  fire("animationEvent", "showtarko");
  for (const char* part : {"tarkoshadow", "tarko", "tarkoname"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(item(part)->visible);
    // The clock has not moved since the event, so these are the starting values of the reveal:
    // already visible, but fully transparent.
    EXPECT_DOUBLE_EQ(item(part)->alpha, 0);
  }
  EXPECT_DOUBLE_EQ(item("tarko")->xScale, tarkoScale / 2);
  rt->advance(150);
  EXPECT_DOUBLE_EQ(item("tarko")->alpha, 1);
  rt->advance(700);
  EXPECT_DOUBLE_EQ(item("tarko")->xScale, tarkoScale);
  EXPECT_DOUBLE_EQ(title->pLogo->alpha, 0) << "only Vessa brings the logo";

  // A sound cue names no character; other phases reveal nothing.
  fire("animationEvent", "playFX");
  // The right name in the wrong phase, so that the phase is tested by itself.
  fire("complete", "showvessa");
  EXPECT_FALSE(item("vessa")->visible);
  EXPECT_EQ(title->pWhiteStarCount, 0);

  fire("animationEvent", "showvessa");
  EXPECT_TRUE(item("vessa")->visible);
  EXPECT_TRUE(item("fakerays")->visible);
  // The first white star is made while the event is handled, before any frame has run.
  EXPECT_EQ(title->pWhiteStarCount, 1);
  rt->advance(380);
  EXPECT_DOUBLE_EQ(title->pLogo->alpha, 0) << "the logo waits 400 ms";
  // Covers the rest of the logo's delay and its whole fade. The scale takes longer and is checked
  // after 700 ms more.
  rt->advance(170);
  EXPECT_DOUBLE_EQ(title->pLogo->alpha, 1);
  rt->advance(700);
  EXPECT_DOUBLE_EQ(title->pLogo->xScale, 1);
  EXPECT_DOUBLE_EQ(title->pLogo->yScale, 1);
}

TEST_F(TitleTest, TheShippedRaysCallEveryCharacterWithVessaLast) {
  open();
  // Here the shipped animation plays its own events. At 3200 ms the logo is fully opaque, and
  // since it waits 400 ms after Vessa, her event must have come before 2800 ms.
  rt->advance(1700);
  for (const char* who : {"tarko", "noskel", "dubbin", "pellick"}) EXPECT_TRUE(item(who)->visible) << who;
  EXPECT_FALSE(item("vessa")->visible);
  rt->advance(1500);
  EXPECT_TRUE(item("vessa")->visible);
  EXPECT_DOUBLE_EQ(title->pLogo->alpha, 1);
  EXPECT_GT(title->pWhiteStarCount, 0);
}

// Timer chains step once a frame: 199 stars take 199 frames (6.6 s at 30 frames a second),
// the white ones too, however short their 10 ms and 5 ms steps.
TEST_F(TitleTest, StarsComeOneAFrameUpTo199AndKeepTheirColours) {
  open();
  EXPECT_EQ(title->pStarCount, 1);
  // One star is there from the start and each of the ten frames adds one, which makes 11.
  rt->advance(engine::Runtime::kFrameMs * 10);
  EXPECT_EQ(title->pStarCount, 11);
  std::vector<engine::Image*> stars;
  for (const auto& child : title->view().children())
    if (auto* image = dynamic_cast<engine::Image*>(child.get()); image && image->width == 15) stars.push_back(image);
  // Stars are picked out by their width of 15 alone. The count must match pStarCount, or the
  // filter has caught another image or missed a star.
  ASSERT_EQ(stars.size(), 11u);
  std::vector<engine::Color> colours;
  for (auto* star : stars) colours.push_back(star->tint);
  const double x = stars.front()->x;
  rt->advance(2100);  // longer than the longest twinkle
  for (size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(stars[i]->tint.r, colours[i].r);
    EXPECT_EQ(stars[i]->tint.g, colours[i].g);
    EXPECT_EQ(stars[i]->tint.b, colours[i].b);
  }
  EXPECT_NE(stars.front()->x, x) << "a new twinkle elsewhere";
  rt->advance(engine::Runtime::kFrameMs * 200);
  // More than 270 frames have run by now, so a count of exactly 199 shows that the chain stops
  // there.
  EXPECT_EQ(title->pStarCount, 199);
  EXPECT_EQ(title->pWhiteStarCount, 199);
  // They stay behind the layer and the menu.
  const auto& view = title->view();
  // The menu must be the last child and the layer the one before it. A star added at the end of
  // the view would break both checks.
  EXPECT_EQ(view.indexOf(title->pOptionsMenu->pDisplayGroup.get()), view.numChildren() - 1);
  EXPECT_EQ(view.indexOf(title->pSceneLayer->getDisplayGroup().get()), view.numChildren() - 2);
}

TEST_F(TitleTest, OnOemThePrivacyLinkIsHiddenAndTheBackKeyLeavesTheApp) {
  open();
  // The link has to exist first, so that the next check is about a hidden link and not a missing
  // one.
  ASSERT_TRUE(item("privacypolicy"));
  EXPECT_FALSE(item("privacypolicy")->visible);
  EXPECT_FALSE(backButtonShown());
  ASSERT_TRUE(title->pOptionsMenu);
  rt->advance(400);
  EXPECT_TRUE(rt->key("back"));
  EXPECT_TRUE(rt->exitRequested());
}

TEST_F(TitleTest, LeavingStopsTheStarsAndEveryTween) {
  open();
  rt->advance(500);
  rt->tap(30, 400);
  rt->advance(100);
  ASSERT_EQ(entered["scenes.mainmenu"], 1);
  // Fewer than a second's worth of stars have come, far below 199. If the timer still ran, 3000 ms
  // would add about 90 more, so the limit cannot hide it.
  const int stars = title->pStarCount;
  EXPECT_FALSE(title->pSceneLayer) << "the layer goes as the screen leaves";
  rt->advance(3000);
  EXPECT_EQ(title->pStarCount, stars);
  // Counts the tweens of the whole runtime, so the fade between the scenes must have ended too.
  EXPECT_EQ(rt->tweens().size(), 0u);
}

}  // namespace
