/*
 * Checks the two ways back, the on-screen button and the device's back key, against the scene and
 * overlay being shown, along with the history of scene changes they feed. The fixture builds a
 * runtime with empty scenes under the real names, then the config, the button and the key manager.
 * A test usually calls show, presses or sends the key, and advances the clock, since the button
 * acts only when its 500 ms spring back ends. The show helper empties the history, so whatever is
 * found later came from the action under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/navigationbuttons/devicenavigationmanager.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::BackButton;
using pawlette::DeviceNavigationManager;
using pawlette::gBackButton;
using testing_support::HeadlessApp;

namespace {

// The rules go by scene name alone, so empty scenes under these names are enough. A name a rule
// can lead to must be listed here as well.
const std::vector<std::string> kScenes = {"scenes.licensesplash", "scenes.mainmenu", "scenes.floor", "scenes.inventory",
                                          "games.memory",         "scenes.tutorial", "scenes.bookscene"};
const std::vector<std::string> kOverlays = {"games.levelpopup", "games.gamecompleted", "games.givereward",
                                            "core.libs.navigationbuttons.chooselanguage"};

struct NavigationTest : ::testing::Test {
  std::unique_ptr<HeadlessApp> world;
  engine::Runtime* app = nullptr;
  std::unique_ptr<DeviceNavigationManager> keys;

  void SetUp() override { start(); }
  // A fresh runtime with every scene name the rules look at, the button and the key manager.
  void start() {
    // Lets start be called again in the middle of a test, as the table does for each row. On the
    // first call there is nothing to release and the resets do nothing.
    TearDown();
    world = std::make_unique<HeadlessApp>();
    app = world->runtime.get();
    for (const auto& name : kScenes) app->scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    for (const auto& name : kOverlays)
      app->scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    // 1334 is the right edge of the picture and 60 its vertical centre; press measures from the
    // same edge.
    gBackButton = std::make_unique<BackButton>(1334, 60);
    keys = std::make_unique<DeviceNavigationManager>();
  }
  void TearDown() override {
    // Released in reverse order of creation: the key manager and the button hang on the runtime,
    // so the world has to go last.
    keys.reset();
    gBackButton.reset();
    pawlette::gConfig.reset();
    world.reset();
  }

  void show(const std::string& scene, const std::string& overlay) {
    app->scenes().gotoScene(scene);
    if (!overlay.empty()) app->scenes().showOverlay(overlay);
    // Lets the opening settle before the history is emptied, so setting up the screen leaves no
    // entry behind.
    app->advance(100);
    gBackButton->pHistory.clear();
  }
  // A press and release on the picture, just inside its right edge.
  void press(double xFromRight = 60) {
    // The default puts the finger at x = 1334 - 60 = 1274, level with the middle of the picture.
    app->touch(engine::TouchPhase::Began, 1334 - xFromRight, 60);
    app->touch(engine::TouchPhase::Ended, 1334 - xFromRight, 60);
  }
};

// What should be seen once everything has settled. An empty overlay means none is open.
struct Outcome {
  std::string scene;
  std::string overlay;
  bool exits = false;
};

// The same starting screen with two expectations, one for each way back, because they differ in
// several rows.
struct Row {
  std::string scene, overlay;
  Outcome button, key;
};

TEST_F(NavigationTest, ButtonAndKeyBySceneAndOverlay) {
  const std::string chooser = "core.libs.navigationbuttons.chooselanguage";
  // The two ways differ most over a game: with the level popup open the button leaves for the
  // floor, while the key only closes the popup. On the first screen the button does nothing and
  // the key asks the app to exit.
  const Row rows[] = {
      {"scenes.licensesplash", "", {"scenes.licensesplash", ""}, {"scenes.licensesplash", "", true}},
      {"scenes.mainmenu", "", {"scenes.mainmenu", ""}, {"scenes.licensesplash", ""}},
      {"scenes.floor", "", {"scenes.mainmenu", ""}, {"scenes.mainmenu", ""}},
      {"scenes.inventory", "", {"scenes.floor", ""}, {"scenes.floor", ""}},
      {"games.memory", "", {"scenes.floor", ""}, {"scenes.floor", ""}},
      {"games.memory", "games.levelpopup", {"scenes.floor", ""}, {"games.memory", ""}},
      // The key leaves the game-completed overlay alone: it records the win and moves on itself.
      {"games.memory", "games.gamecompleted", {"scenes.floor", ""}, {"games.memory", "games.gamecompleted"}},
      {"games.memory", "games.givereward", {"scenes.floor", ""}, {"games.memory", ""}},
      {"scenes.mainmenu", chooser, {"scenes.mainmenu", ""}, {"scenes.mainmenu", ""}},
      {"scenes.tutorial", "", {"scenes.tutorial", ""}, {"scenes.tutorial", ""}},
      {"scenes.bookscene", "", {"scenes.bookscene", ""}, {"scenes.bookscene", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene + " + " + row.overlay);
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(byKey ? "key" : "button");
      // Each way starts from a new runtime, since the previous one may have changed scene, closed
      // the overlay or asked to exit.
      start();
      show(row.scene, row.overlay);
      const Outcome& want = byKey ? row.key : row.button;
      if (byKey) {
        // The key counts as handled even where nothing moves, as on the tutorial row.
        EXPECT_TRUE(app->key("back"));
        // Overlays close at once for the key: nothing is left fading.
        if (!row.overlay.empty() && want.overlay.empty()) {
          EXPECT_EQ(app->overlaysLayer().numChildren(), 0);
        }
      } else {
        press();
      }
      // Long enough for the slower way: 500 ms of spring back and then a 300 ms fade make 800 ms.
      app->advance(900);
      EXPECT_EQ(app->scenes().currentName(), want.scene);
      EXPECT_EQ(app->scenes().overlayName(), want.overlay);
      EXPECT_EQ(app->exitRequested(), want.exits);
      // Every scene change of either way back is a 300 ms fade that enters the history.
      if (want.scene != row.scene) {
        ASSERT_EQ(gBackButton->pHistory.size(), 1u);
        EXPECT_EQ(gBackButton->pHistory.front().scene, want.scene);
        EXPECT_EQ(gBackButton->pHistory.front().params.effect, engine::Effect::Fade);
        EXPECT_EQ(gBackButton->pHistory.front().params.time, 300);
      } else {
        EXPECT_TRUE(gBackButton->pHistory.empty());
      }
    }
  }
}

TEST_F(NavigationTest, ButtonClosesOtherOverlaysWithAFade) {
  show("scenes.mainmenu", "core.libs.navigationbuttons.chooselanguage");
  press();
  // The button acts at 500 ms, so at 600 ms the overlay has lost its name but its view is still in
  // the layer. By 1000 ms the fade is over and the view is gone.
  app->advance(600);
  EXPECT_EQ(app->scenes().overlayName(), "");
  EXPECT_EQ(app->overlaysLayer().numChildren(), 1) << "still fading out";
  app->advance(400);
  EXPECT_EQ(app->overlaysLayer().numChildren(), 0);
}

TEST_F(NavigationTest, ButtonActsWhenItsSpringBackEndsAndOnlyForTheLastPress) {
  show("scenes.floor", "");
  auto& picture = *gBackButton->pDisplayGroup;
  app->touch(engine::TouchPhase::Began, 1300, 60);
  EXPECT_DOUBLE_EQ(picture.xScale, 0.8);
  EXPECT_DOUBLE_EQ(picture.yScale, 0.7);
  app->touch(engine::TouchPhase::Ended, 1300, 60);
  // The first press would act at 500 ms. The second comes at 300 ms and restarts the wait, so
  // nothing has happened at 700 ms, and the change is seen at 900 ms.
  app->advance(300);
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
  // A second press within the 500 ms drops the first action.
  press();
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
  app->advance(200);
  EXPECT_EQ(app->scenes().currentName(), "scenes.mainmenu");
  EXPECT_DOUBLE_EQ(picture.xScale, 1);
  // Extra time for a leftover first action to show itself as a second history entry.
  app->advance(1000);
  EXPECT_EQ(gBackButton->pHistory.size(), 1u) << "one back action";
}

TEST_F(NavigationTest, TouchesOnTheButtonNeverReachWhatIsUnder) {
  show("scenes.floor", "");
  // A shape over the whole scene layer listens for both touch and tap, because blocking one event
  // would not show that the other is blocked too.
  auto under = engine::RectShape::create(&app->scenesLayer(), 1334, 750);
  under->anchorX = under->anchorY = 0;
  int reached = 0;
  under->addEventListener("touch", [&](const engine::Event&) { return ++reached, true; });
  under->addEventListener("tap", [&](const engine::Event&) { return ++reached, true; });
  app->tap(1300, 60);
  EXPECT_EQ(reached, 0);
  // The control: 1100 lies left of the picture, so this tap must arrive. Without it the zero above
  // could also come from listeners that do not work.
  app->tap(1100, 60);
  EXPECT_GT(reached, 0);
}

TEST_F(NavigationTest, ACancelOfEveryTweenDropsTheActionAndRestoresTheSize) {
  show("scenes.floor", "");
  press();
  app->advance(100);
  // The back action hangs on the end of the spring tween. Cancelling must drop the action but
  // still put both scales back to 1, or the button would stay squashed.
  app->tweens().cancelAll();
  EXPECT_DOUBLE_EQ(gBackButton->pDisplayGroup->xScale, 1);
  EXPECT_DOUBLE_EQ(gBackButton->pDisplayGroup->yScale, 1);
  app->advance(1000);
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
}

TEST_F(NavigationTest, HistoryKeepsFiveDistinctChangesNewestFirstWithoutLoadingScenes) {
  BackButton& b = *gBackButton;
  b.pHistory.clear();
  const engine::SceneOptions none;
  // Six changes leave four entries: the repeated floor is skipped because it equals the newest
  // one, and the loading scene is not recorded. The earlier floor stays, since memory stands
  // between the two.
  for (const char* name : {"scenes.floor", "games.memory", "scenes.floor", "scenes.floor",
                           "core.booksystem.scenes.loading", "scenes.inventory"})
    b.addHistory(name, none);
  std::vector<std::string> got;
  for (const auto& e : b.pHistory) got.push_back(e.scene);
  EXPECT_EQ(got, (std::vector<std::string>{"scenes.inventory", "scenes.floor", "games.memory", "scenes.floor"}));
  // Two more would make six, so the oldest floor drops off the end and five remain.
  for (const char* name : {"a", "b"}) b.addHistory(name, none);
  got.clear();
  for (const auto& e : b.pHistory) got.push_back(e.scene);
  EXPECT_EQ(got, (std::vector<std::string>{"b", "a", "scenes.inventory", "scenes.floor", "games.memory"}));
}

TEST_F(NavigationTest, WrappedSceneChangeFeedsTheHistoryUnlessAskedNotTo) {
  gBackButton->pHistory.clear();
  pawlette::gotoScene("scenes.floor", pawlette::SceneParams{}, 0);
  // The last argument keeps this change out of the history, so the floor stays the newest entry
  // though the inventory is now shown.
  pawlette::gotoScene("scenes.inventory", pawlette::SceneParams{}, 0, false);
  ASSERT_EQ(gBackButton->pHistory.size(), 1u);
  EXPECT_EQ(gBackButton->pHistory.front().scene, "scenes.floor");
}

TEST_F(NavigationTest, KeyActsOnReleaseOnlyAndOnlyForTheBackKey) {
  show("scenes.floor", "");
  // A key press reports down and then up. Only the up of "back" is handled; the others return
  // false, which leaves them to whoever else listens.
  EXPECT_FALSE(app->input().key("back", "down"));
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
  EXPECT_FALSE(app->input().key("a", "up"));
  EXPECT_TRUE(app->input().key("back", "up"));
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.mainmenu");
}

TEST_F(NavigationTest, KeyPressedAgainDuringTheFadeIsSwallowedAndDoesNothing) {
  show("scenes.floor", "");
  // Three presses 70 ms apart all fall within the 300 ms fade. If each one acted, they would go
  // from floor to main menu to licence splash and then out of the app. They still return true, so
  // the platform does not act on them either.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(app->key("back"));
    app->advance(70);
  }
  EXPECT_FALSE(app->exitRequested()) << "three quick presses on the floor must not run out of the app";
  EXPECT_EQ(app->scenes().currentName(), "scenes.mainmenu");
  ASSERT_EQ(gBackButton->pHistory.size(), 1u);
  app->advance(300);
  // Once the main menu is on screen the key acts again.
  EXPECT_TRUE(app->key("back"));
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.licensesplash");
}

TEST_F(NavigationTest, BackButtonExitsClosesTheAppFromAnyScreen) {
  // This setting outranks the scene and overlay rules: the popup stays open and the app is asked
  // to exit at once.
  pawlette::gConfig->pBackButtonExits = true;
  show("scenes.floor", "games.levelpopup");
  EXPECT_TRUE(app->key("back"));
  EXPECT_TRUE(app->exitRequested());
  EXPECT_EQ(app->scenes().overlayName(), "games.levelpopup");
}

TEST_F(NavigationTest, ADestroyedManagerNoLongerHearsTheKey) {
  show("scenes.floor", "");
  // The object itself lives on until TearDown, so this shows that destroy alone takes the listener
  // away, and that releasing it afterwards works too.
  keys->destroy();
  EXPECT_FALSE(app->key("back"));
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
}

// A static question about a platform name, so it needs neither the fixture nor a runtime.
TEST(BackKeyPlatforms, DesktopActsAsTheMobilePlatformWithTheKey) {
  EXPECT_TRUE(DeviceNavigationManager::hasBackKey("android"));
  EXPECT_TRUE(DeviceNavigationManager::hasBackKey("linux"));
  EXPECT_FALSE(DeviceNavigationManager::hasBackKey("ios"));
}

}  // namespace
