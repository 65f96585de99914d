/*
 * Checks the fold-out options menu on a fully started app: where its column stands, how entries
 * slide in and out, what the entries do and which timers may still fire. Tests call start and then
 * make, which puts the menu into the current scene, and then tap objects by their bounds and
 * advance the clock. Two timers fold the menu, one 5000 ms after it opens and one 1000 ms after an
 * entry is used. Several tests make sure that neither acts on a menu already folded or gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/navigationbuttons/optionsmenu.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::OptionsMenu;
using pawlette::OptionsMenuButton;
using testing_support::HeadlessApp;

namespace {

// Splits on line breaks so that two versions of the options file can be compared line by line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Works from bounds in content coordinates, so the point can be tapped directly whatever the
// object's anchor or parent.
engine::Point centre(const engine::DisplayObject& obj) {
  const auto b = obj.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The app started on the shipped pack, showing a plain screen the menu lives in; the chooser
// is a plain overlay here, so the menu's entry can be seen opening it.
struct OptionsMenuTest : ::testing::Test {
  std::unique_ptr<HeadlessApp> app;
  // Borrowed from app; it dangles after TearDown until the next start sets it.
  engine::Runtime* rt = nullptr;
  std::unique_ptr<OptionsMenu> menu;

  void start(engine::ScreenSize screen = {1334, 750}, const std::string& options = "") {
    engine::RuntimeOptions o;
    o.screen = screen;
    app = std::make_unique<HeadlessApp>(o);
    rt = app->runtime.get();
    // The options have to be on disk before startup reads them. With an empty string no file is
    // written and the app starts on its defaults.
    if (!options.empty()) testing_support::writeText(app->documents / "options.cfg", options);
    for (const char* name : {"host", "other"}) rt->scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    rt->scenes().registerScene(OptionsMenu::kChooser, [] { return std::make_unique<engine::Scene>(); });
    pawlette::coreInit({7});
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    pawlette::appInit(build);
    pawlette::gotoScene("host", pawlette::SceneParams{}, 0);
    // The screens that carry the menu hide the back button, which stands in the same corner.
    pawlette::gBackButton->pDisplayGroup->visible = false;
  }
  void make(std::vector<pawlette::OptionsMenuEntry> entries = {{"languagebutton"}, {"musicon"}},
            const std::string& direction = "down") {
    // The new menu is built before the old one is released, so calling make twice has both alive
    // for a moment.
    menu = std::make_unique<OptionsMenu>(std::move(entries), nullptr, direction);
    // The group goes into the scene's view, so it leaves with that screen while the menu object is
    // still held by the test.
    rt->scenes().current()->view().insert(menu->pDisplayGroup);
  }
  // Some tests call this themselves at the end of each loop round and the framework calls it once
  // more, so it has to work with nothing left to release. The menu goes first because it needs the
  // running app.
  void TearDown() override {
    menu.reset();
    pawlette::appShutdown();
    app.reset();
  }
  void tapOn(const engine::DisplayObject& obj) {
    const auto p = centre(obj);
    rt->tap(p.x, p.y);
  }
  // The index counts entries actually made, not those described, and at throws when it is out of
  // range.
  OptionsMenuButton& entry(size_t i) { return *menu->pButtons.at(i); }
};

TEST_F(OptionsMenuTest, ColumnStandsUnderTheButtonInTheCornerOfEveryShape) {
  struct Shape {
    engine::ScreenSize screen;
    double right;  // the inner edge of the right bar, or the screen's edge
  };
  for (const Shape& s : {Shape{{1024, 768}, 1280}, Shape{{1334, 750}, 1333}, Shape{{1125, 2436}, 1478}}) {
    SCOPED_TRACE(s.right);
    start(s.screen);
    make();
    ASSERT_TRUE(menu->pMainButton);
    const auto button = menu->pMainButton->contentBounds();
    EXPECT_DOUBLE_EQ(button.xMax, s.right);
    EXPECT_DOUBLE_EQ(centre(*menu->pMainButton).y, 60);
    ASSERT_EQ(menu->pButtons.size(), 2u);
    EXPECT_TRUE(menu->pIsFolded);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_FALSE(entry(i).visible);
      // The left side of a hidden entry touches the screen's inner edge, so it can slide in
      // without a jump.
      EXPECT_DOUBLE_EQ(entry(i).contentBounds().xMin, s.right) << "hidden just beyond the edge";
    }
    // The first entry stands 119 below the button's centre and each further one 103 lower, so the
    // second is at 222. Upwards the same step of 103 runs from -11 to -114.
    EXPECT_DOUBLE_EQ(centre(entry(0)).y, 60 + 119);
    EXPECT_DOUBLE_EQ(centre(entry(1)).y, 60 + 222);
    EXPECT_EQ(menu->pDisplayGroup->indexOf(menu->pMainButton.get()), 2) << "the button above its entries";
    TearDown();
  }
  // The other direction stacks the column above the button.
  start();
  make({{"languagebutton"}, {"musicon"}}, "up");
  EXPECT_DOUBLE_EQ(centre(entry(0)).y, 60 - 11);
  EXPECT_DOUBLE_EQ(centre(entry(1)).y, 60 - 114);
}

TEST_F(OptionsMenuTest, UnfoldsTopFirstAndFoldsByItselfAfterFiveSeconds) {
  start();
  make();
  const double right = 1333;
  tapOn(*menu->pMainButton);
  EXPECT_FALSE(menu->pIsFolded);
  EXPECT_TRUE(entry(0).visible && entry(1).visible);
  rt->advance(100);
  // An entry slides from kEntryWidth down to 10, so the smaller x is the one further out.
  EXPECT_LT(entry(0).x, entry(1).x) << "the top entry leads";
  rt->advance(350);
  EXPECT_DOUBLE_EQ(entry(0).x, 10);
  EXPECT_DOUBLE_EQ(entry(1).x, 10);
  // At rest an entry reaches 10 units beyond the inner edge.
  EXPECT_DOUBLE_EQ(entry(0).contentBounds().xMax, right + 10);
  // Left alone it folds 5000 ms after it unfolded: last entry first, each hidden on arrival.
  rt->advance(4500);
  EXPECT_FALSE(menu->pIsFolded);
  rt->advance(120);
  EXPECT_TRUE(menu->pIsFolded);
  rt->advance(150);
  EXPECT_GT(entry(1).x, entry(0).x) << "the bottom entry leads back";
  rt->advance(300);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(entry(i).visible);
    EXPECT_DOUBLE_EQ(entry(i).x, OptionsMenu::kEntryWidth);
  }
}

TEST_F(OptionsMenuTest, ASecondPressTurnsTheSlidesRoundFromWhereTheyAre) {
  start();
  make();
  tapOn(*menu->pMainButton);
  rt->advance(150);
  // Caught in the middle of its slide, between kEntryWidth and 10. The second press must start
  // from this position and not from either end.
  const double partway = entry(0).x;
  EXPECT_LT(partway, OptionsMenu::kEntryWidth);
  EXPECT_GT(partway, 10);
  tapOn(*menu->pMainButton);
  EXPECT_TRUE(menu->pIsFolded);
  EXPECT_DOUBLE_EQ(entry(0).x, partway) << "no jump";
  rt->advance(500);
  EXPECT_FALSE(entry(0).visible);
  EXPECT_FALSE(entry(1).visible);
  // And no fold timer is left to unfold it again.
  rt->advance(6000);
  EXPECT_TRUE(menu->pIsFolded);
  EXPECT_FALSE(entry(0).visible);
}

TEST_F(OptionsMenuTest, PressSquashesAndTheReleaseTapsAndSpringsBack) {
  start();
  make();
  auto& button = *menu->pMainButton;
  const auto p = centre(button);
  rt->touch(engine::TouchPhase::Began, p.x, p.y);
  EXPECT_DOUBLE_EQ(button.xScale, 0.8);
  EXPECT_DOUBLE_EQ(button.yScale, 0.7);
  EXPECT_TRUE(menu->pIsFolded) << "nothing happens before the release";
  // The finger may wander off: the release still belongs to the button.
  rt->touch(engine::TouchPhase::Ended, 10, 700);
  EXPECT_FALSE(menu->pIsFolded);
  const int free = rt->audio().findFreeChannel();
  EXPECT_GT(free, 5) << "the tap plays on a free effects channel";
  // The spring back runs for about a second after the menu has already reacted to the release.
  rt->advance(1050);
  EXPECT_DOUBLE_EQ(button.xScale, 1);
  EXPECT_DOUBLE_EQ(button.yScale, 1);
}

TEST_F(OptionsMenuTest, MusicEntrySwitchesAtOnceSavesOnlyItsLineAndFoldsASecondLater) {
  start();
  make();
  pawlette::gSoundManager->playMusic("splash");
  rt->advance(100);
  // Read before the switch is used, so the later comparison shows what the entry alone changed on
  // disk.
  const std::string before = testing_support::readText(app->documents / "options.cfg");
  tapOn(*menu->pMainButton);
  rt->advance(500);
  auto& music = entry(1);
  ASSERT_TRUE(music.pOnImage && music.pOffImage);
  tapOn(music);
  EXPECT_TRUE(rt->audio().isPaused(2));
  EXPECT_FALSE(music.pOnImage->visible);
  EXPECT_TRUE(music.pOffImage->visible);
  const auto was = lines(before), now = lines(testing_support::readText(app->documents / "options.cfg"));
  // The line counts must match before the lines are compared in pairs, or the loop would read past
  // the shorter file.
  ASSERT_EQ(was.size(), now.size());
  for (size_t i = 0; i < was.size(); ++i) {
    if (was[i].find("<music>") != std::string::npos) {
      EXPECT_EQ(was[i], "  <music>true</music>");
      EXPECT_EQ(now[i], "  <music>false</music>");
    } else {
      EXPECT_EQ(was[i], now[i]);
    }
  }
  // Checks at 950 ms and 1050 ms bracket the one-second fold, which comes well before the usual
  // five seconds.
  rt->advance(950);
  EXPECT_FALSE(menu->pIsFolded);
  rt->advance(100);
  EXPECT_TRUE(menu->pIsFolded) << "1000 ms after the entry was used";
  // Back on: the tune goes on where it was.
  tapOn(*menu->pMainButton);
  rt->advance(500);
  tapOn(music);
  EXPECT_TRUE(rt->audio().isPlaying(2));
  EXPECT_TRUE(pawlette::gConfig->getMusicOn());
}

TEST_F(OptionsMenuTest, MusicOffAtStartShowsTheOffPicture) {
  // The second field is the music switch, so the app starts with Portuguese and the music off.
  start({1334, 750}, pawlette::Config::format({"pt", false, true, true}));
  make();
  auto& music = entry(1);
  EXPECT_FALSE(music.pOnImage->visible);
  EXPECT_TRUE(music.pOffImage->visible);
  ASSERT_TRUE(menu->pLanguageButtonLabel);
  EXPECT_EQ(menu->pLanguageButtonLabel->text(), "PT");
  EXPECT_EQ(menu->pLanguageButtonLabel->options().font, "ChelseaMarket-Regular");
}

TEST_F(OptionsMenuTest, RussianKeepsTheLabelFont) {
  start({1334, 750}, pawlette::Config::format({"ru", true, true, true}));
  make();
  ASSERT_TRUE(menu->pLanguageButtonLabel);
  EXPECT_EQ(menu->pLanguageButtonLabel->text(), "RU");
  EXPECT_DOUBLE_EQ(menu->pLanguageButtonLabel->options().fontSize, 24) << "not the substitution's smaller size";
  // The label may carry a longer font name that contains this one, since the Russian rule would
  // swap the plain name. That is why the test searches inside it, while the Portuguese test
  // compares the whole name.
  EXPECT_NE(menu->pLanguageButtonLabel->options().font.find("ChelseaMarket-Regular"), std::string::npos);
}

TEST_F(OptionsMenuTest, LanguageEntryOpensTheChooserWithAFade) {
  start();
  make();
  tapOn(*menu->pMainButton);
  rt->advance(500);
  tapOn(entry(0));
  // The overlay has its name from the first moment, though its view is still partly transparent;
  // the fade is over within 350 ms.
  EXPECT_EQ(rt->scenes().overlayName(), OptionsMenu::kChooser);
  EXPECT_LT(rt->scenes().overlay()->view().alpha, 1) << "fading in";
  rt->advance(350);
  EXPECT_DOUBLE_EQ(rt->scenes().overlay()->view().alpha, 1);
}

TEST_F(OptionsMenuTest, PlatformEntriesAreLeftOutOnOemAndTakeNoPlace) {
  start();
  // The skip messages are logged while the menu is being built, so the capture has to start before
  // make.
  engine::log::Capture log;
  make({{"ratebutton"}, {"languagebutton"}, {"sharebutton"}});
  ASSERT_EQ(menu->pButtons.size(), 1u);
  EXPECT_EQ(entry(0).pFile, "languagebutton");
  // The language entry was described second but stands at the first place, 119 below the button,
  // so a skipped entry leaves no gap.
  EXPECT_DOUBLE_EQ(centre(entry(0)).y, 60 + 119);
  EXPECT_TRUE(log.contains("Skipping Options Button ratebutton"));
  EXPECT_TRUE(log.contains("Skipping Options Button sharebutton"));
  // A description's callback is the entry's action.
  int called = 0;
  // The second description field takes the place of the built-in action: the tap is counted and
  // the music setting stays on.
  make({{"musicon", [&] { ++called; }}});
  tapOn(*menu->pMainButton);
  rt->advance(500);
  tapOn(entry(0));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(pawlette::gConfig->getMusicOn()) << "the callback replaces the switch";
}

TEST_F(OptionsMenuTest, AnEntryUsedWhileTheMenuFoldsDoesNotUnfoldItLater) {
  start();
  make();
  tapOn(*menu->pMainButton);
  rt->advance(500);
  tapOn(*menu->pMainButton);  // folding: the top entry waits its turn, still out
  ASSERT_TRUE(entry(0).visible);
  tapOn(entry(0));
  EXPECT_EQ(rt->scenes().overlayName(), OptionsMenu::kChooser) << "it still acts";
  rt->scenes().hideOverlay();
  // Passes the 1000 ms after which a used entry folds the menu. If that timer merely toggled, it
  // would open the folded menu again.
  rt->advance(2000);
  EXPECT_TRUE(menu->pIsFolded);
  EXPECT_FALSE(entry(0).visible);
  EXPECT_FALSE(entry(1).visible);
}

TEST_F(OptionsMenuTest, LeavingTheScreenWhileUnfoldedRunsNothingAfterwards) {
  // The screen may go with the menu still alive or after its destroy; the timers must stay silent
  // either way.
  for (bool destroyFirst : {false, true}) {
    SCOPED_TRACE(destroyFirst);
    start();
    make();
    int folds = 0;
    // The callback runs on unfolding as well as folding, so the count is 1 after the first tap and
    // any later fold would raise it.
    menu->pCallback = [&](bool) { ++folds; };
    tapOn(*menu->pMainButton);
    rt->advance(200);  // slides running, the fold timer pending
    tapOn(entry(1));   // and the entry's fold pending
    EXPECT_EQ(folds, 1);
    if (destroyFirst) menu->destroy();
    pawlette::gotoScene("other", pawlette::SceneParams{}, 300);
    rt->advance(200);
    rt->scenes().removeHidden();
    // Outlasts both pending folds, the one due 1000 ms after the entry was used and the one 5000
    // ms after opening.
    rt->advance(6000);
    EXPECT_EQ(folds, 1) << "no fold after the screen is gone";
    // The menu object is released after its screen is gone, so its cleanup must not count on the
    // view still being there.
    menu.reset();
    rt->advance(100);
    TearDown();
  }
}

}  // namespace
