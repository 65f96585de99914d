// The tutorial and the end-of-app screen on the shipped pack, on the virtual clock, where the
// simulated audio plays each voice for its own length.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/particles/emitter.h"
#include "scenes/endapp.h"
#include "scenes/licensesplash.h"
#include "scenes/qbmsplash.h"
#include "scenes/screenlayer.h"
#include "scenes/tutorial.h"
#include "tests/app/scenes/frontdoor.h"

using frontdoor::FrontDoorTest;
using frontdoor::laterRun;
using pawlette::EndAppScene;
using pawlette::TutorialScene;

namespace {

// The main menu as the story's end sees it: how often it came, with what parameters.
struct StoryTest : FrontDoorTest {
  std::optional<pawlette::SceneParams> menuParams;
  int menus = 0;

  void menuStandIn() {
    rt->scenes().registerScene("scenes.mainmenu", [this] {
      struct Menu : engine::Scene {
        StoryTest* test;
        void create(const engine::SceneEvent& e) override {
          ++test->menus;
          if (auto* p = e.param<pawlette::SceneParams>()) test->menuParams = *p;
        }
      };
      auto s = std::make_unique<Menu>();
      s->test = this;
      return s;
    });
  }
  TutorialScene* openTutorial(const std::string& options = "") {
    start({.options = options});
    menuStandIn();
    go(TutorialScene::kName);
    auto* t = current<TutorialScene>();
    EXPECT_TRUE(t && t->pSceneLayer);
    return t;
  }
  engine::GroupPtr item(TutorialScene* t, const std::string& id) { return pawlette::layerItem(t->pSceneLayer.get(), id); }
  void voiceEnds(bool completed) {
    rt->events().dispatchEvent(engine::Event("soundManager").set("completed", engine::EventValue(completed)));
  }
  // Frame by frame until the story reaches step n; the time it did.
  double untilStep(TutorialScene* t, int n) {
    for (int frames = 0; t->pStep < n && frames < 600; ++frames) rt->frame();
    EXPECT_EQ(t->pStep, n);
    return rt->nowMs();
  }
  int bursts(TutorialScene* t) {
    int n = 0;
    for (const auto& child : t->pSceneLayer->getDisplayGroup()->children())
      n += dynamic_cast<engine::Emitter*>(child.get()) != nullptr;
    return n;
  }
};

TEST_F(StoryTest, TheFirstRunGoesFromTheSplashThroughTheTitleToTheTutorial) {
  start();
  EXPECT_TRUE(pawlette::gConfig->pIsFirst);
  go(pawlette::QbmSplashScene::kName);
  rt->advance(3600 + 300 + 11100);  // the splash, the fade, the title's own time
  EXPECT_EQ(rt->scenes().currentName(), TutorialScene::kName);
  EXPECT_FALSE(backButtonShown());
}

TEST_F(StoryTest, StepsWaitForVoiceEndsThenHalfASecond) {
  auto* t = openTutorial();
  ASSERT_TRUE(t);
  for (const char* id : {"badcat1", "badcat2", "badcat3", "pellick", "cat1", "cat2", "cat3", "cat4"})
    EXPECT_FALSE(item(t, id)->visible) << id;
  EXPECT_EQ(t->pStep, 1);
  EXPECT_TRUE(rt->audio().isPlaying(2)) << "the in-game music";
  EXPECT_TRUE(rt->audio().isPlaying(3)) << "the first voice";

  // A voice cut off (completed false) moves nothing, however long one waits.
  pawlette::gSoundManager->stopVoiceOff();
  rt->advance(3000);
  EXPECT_EQ(t->pStep, 1);
  voiceEnds(true);
  rt->advance(450);
  EXPECT_EQ(t->pStep, 1);
  rt->advance(100);
  ASSERT_EQ(t->pStep, 2);

  // Step 2: the music stops (its end does not count), the nine things go one every 300 ms,
  // each in a burst of stars; the last fade's end starts step 3.
  rt->advance(40);
  EXPECT_FALSE(rt->audio().isActive(2));
  EXPECT_EQ(bursts(t), 1);
  EXPECT_LT(item(t, "object1")->alpha, 1);
  EXPECT_DOUBLE_EQ(item(t, "object2")->alpha, 1);
  rt->advance(1200);
  EXPECT_EQ(bursts(t), 5);
  EXPECT_EQ(t->pStep, 2);
  rt->advance(1480);  // 2720 ms into the step
  EXPECT_EQ(bursts(t), 9);
  EXPECT_EQ(t->pStep, 3);
  for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(item(t, "object" + std::to_string(i))->alpha, 0);

  // Step 3 waits for its voice; step 4 brings Pellick in and ends 702 ms later.
  pawlette::gSoundManager->stopVoiceOff();
  rt->advance(100);
  voiceEnds(true);
  const double ended = rt->nowMs();
  const double fourth = untilStep(t, 4);
  EXPECT_NEAR(fourth - ended, 500, engine::Runtime::kFrameMs);
  auto pellick = item(t, "pellick");
  EXPECT_TRUE(pellick->visible);
  EXPECT_LT(pellick->alpha, 1);
  const double fifth = untilStep(t, 5);
  EXPECT_DOUBLE_EQ(pellick->alpha, 1);
  EXPECT_GE(fifth - fourth, 702);
  EXPECT_LT(fifth - fourth, 702 + engine::Runtime::kFrameMs);

  // Step 5's voice ends: 500 ms later the main menu, told to go on with the story.
  pawlette::gSoundManager->stopVoiceOff();
  rt->advance(100);
  voiceEnds(true);
  rt->advance(900);
  EXPECT_EQ(menus, 1);
  ASSERT_TRUE(menuParams);
  EXPECT_EQ(menuParams->continueTutorial, std::optional<bool>(true));
  // Nothing moves the story on once it has handed over.
  voiceEnds(true);
  rt->advance(2000);
  EXPECT_EQ(menus, 1);
}

TEST_F(StoryTest, TheVoicesThemselvesPlayTheStoryToItsEnd) {
  auto* t = openTutorial(laterRun("fr"));
  ASSERT_TRUE(t);
  double at = 0;
  while (menus == 0 && at < 60000) {
    rt->advance(100);
    at += 100;
  }
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(menuParams->continueTutorial, std::optional<bool>(true));
  // Three voices, three half seconds, the nine fades and Pellick's entrance: well over ten
  // seconds, and less than a minute.
  EXPECT_GT(at, 10000);
}

TEST_F(StoryTest, AVoiceThatCannotPlayMovesTheStoryOnAfterHalfASecond) {
  start({.options = laterRun()});
  menuStandIn();
  pawlette::gConfig->pLanguage = "xx";  // a language with no voices in the pack
  go(TutorialScene::kName);
  auto* t = current<TutorialScene>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->pStep, 1);
  rt->advance(450);
  EXPECT_EQ(t->pStep, 1);
  rt->advance(100);
  EXPECT_EQ(t->pStep, 2);
  rt->advance(2800 + 600 + 800 + 600 + 400);
  EXPECT_EQ(menus, 1);
}

TEST_F(StoryTest, WithoutItsPictureTheStoryStillReachesTheMainMenu) {
  testing_support::TempDir empty;
  std::filesystem::create_directories(empty / "resource");
  start({.resources = empty.path()});
  menuStandIn();
  go(TutorialScene::kName);
  rt->advance(8000);
  EXPECT_EQ(menus, 1);
}

TEST_F(StoryTest, LeavingEarlyStopsTheStory) {
  auto* t = openTutorial();
  ASSERT_TRUE(t);
  standIn("elsewhere");
  pawlette::gSoundManager->stopVoiceOff();
  voiceEnds(true);
  go("elsewhere");
  rt->advance(5000);
  voiceEnds(true);
  rt->advance(5000);
  EXPECT_EQ(menus, 0);
}

struct EndAppTest : StoryTest {
  EndAppScene* open() {
    start({.options = laterRun()});
    menuStandIn();
    go(EndAppScene::kName);
    return current<EndAppScene>();
  }
};

TEST_F(EndAppTest, TheRoomPutRightWithTheFamiliesHomeAndTheClosingVoice) {
  auto* e = open();
  ASSERT_TRUE(e && e->pSceneLayer);
  auto item = [&](const std::string& id) { return pawlette::layerItem(e->pSceneLayer.get(), id); };
  for (const char* id : {"badcat1", "badcat2", "badcat3", "pellick", "object6", "object7", "object8", "object9"})
    EXPECT_FALSE(item(id)->visible) << id;
  for (const char* id : {"cat1", "cat2", "cat3", "cat4", "object1", "object5"}) EXPECT_TRUE(item(id)->visible) << id;
  EXPECT_TRUE(rt->audio().isPlaying(2)) << "the title music, forced";
  EXPECT_EQ(rt->audio().soundOn(2), pawlette::gSoundManager->getHandlerById("splash"));
  EXPECT_TRUE(rt->audio().isPlaying(3)) << "the closing voice";
  EXPECT_FALSE(backButtonShown());
}

TEST_F(EndAppTest, TapsAndTheBackKeyChangeNothingAndTheMainMenuFollowsAt11Seconds) {
  auto* e = open();
  ASSERT_TRUE(e);
  const auto& c = rt->content();
  for (double x : {20.0, c.width / 2.0, c.width - 20.0})
    for (double y : {20.0, c.height / 2.0, c.height - 20.0}) rt->tap(x, y);
  EXPECT_FALSE(rt->key("back") && rt->exitRequested());
  rt->advance(10950);
  EXPECT_EQ(rt->scenes().currentName(), EndAppScene::kName);
  EXPECT_EQ(menus, 0);
  rt->advance(100);
  EXPECT_EQ(menus, 1);
  ASSERT_TRUE(menuParams);
  EXPECT_FALSE(menuParams->continueTutorial);
}

}  // namespace
