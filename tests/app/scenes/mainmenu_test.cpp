/*
 * Drives the main menu over a headless building app: the zoom into a tapped floor and back out,
 * the tutorial's three voices, the hint on a first visit, the trees and the clouds. A tap on a
 * floor locks the menu, stores the floor in gLastFloor and ends in scenes.floor; opening the menu
 * with gLastFloor set starts it zoomed in and clears the value. Plain scenes stand in for the
 * places the menu leads to. Tests move time by advance or single frames, and script the end of a
 * voice with a soundManager event.
 */
#include "scenes/mainmenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/appinit.h"
#include "core/config.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "scenes/floor.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;
using building_test::centre;
using pawlette::MainMenuScene;
using pawlette::SceneParams;

namespace {

constexpr int kVoiceChannel = 3;

struct MainMenuTest : ::testing::Test {
  std::unique_ptr<BuildingApp> b;

  // The floor screen is a plain screen here, so the menu's way there can be read off.
  void SetUp() override {
    b.reset();  // one app at a time: the services are global
    b = std::make_unique<BuildingApp>(engine::ScreenSize{1334, 750}, engine::Video::None,
                                      std::vector<std::string>{"scenes.floor"});
    // A screen that keeps the menu hidden behind it rather than purging it, so the menu can
    // still be looked at, and whatever it still had running would show.
    rt().scenes().registerScene("test.keeps", [] { return std::make_unique<engine::Scene>(); });
  }
  // The floor screen becomes such a keeping screen: the menu stays to be looked at after its zoom.
  void keepTheMenuBehindTheFloor() {
    // Replaces the scene SetUp arranged under this name, so it has to be called before the menu's
    // zoom ends.
    rt().scenes().registerScene("scenes.floor", [] { return std::make_unique<engine::Scene>(); });
  }
  void TearDown() override { b.reset(); }
  engine::Runtime& rt() { return b->rt; }

  // Lets the 300 ms change of scene finish before returning. A test that needs the menu's very
  // first state calls gotoScene itself.
  MainMenuScene& open(SceneParams params = {}) {
    pawlette::gotoScene("scenes.mainmenu", params, 300);
    rt().advance(400);
    auto* s = dynamic_cast<MainMenuScene*>(rt().scenes().current());
    EXPECT_NE(s, nullptr) << rt().scenes().currentName();
    return *s;
  }
  // Where the middle of the floor's large area, as drawn at scale 1, is on screen now.
  static engine::Point floorCentreOnScreen(const MainMenuScene& s, const MainMenuScene::Layer& l, int floor) {
    // Takes a point in the layer's own coordinates through its present scale and shift, so the
    // answer changes from frame to frame during a zoom.
    return l.layer->pDisplayGroup->localToContent({666, 480 - s.centringShift(floor)});
  }
  // Sends the event that marks the end of a voice; completed is false for one that was cut short.
  void soundEnded(bool completed = true) {
    engine::Event e("soundManager");
    e.set("completed", completed);
    rt().events().dispatchEvent(e);
  }
};

TEST_F(MainMenuTest, ATappedFloorComesToTheMiddleOfEveryLayerAndItsCorridorOpens) {
  for (int floor = 1; floor <= 5; ++floor) {
    SCOPED_TRACE(floor);
    // Each floor gets a fresh app, so no zoom, lock or gLastFloor is left from the one before. The
    // first round replaces the app the framework's own SetUp made.
    SetUp();
    keepTheMenuBehindTheFloor();
    auto& s = open();
    ASSERT_EQ(s.pLayers.size(), 7u);
    EXPECT_EQ(s.pLayers.front().number, 6) << "back to front";
    // The small area by the number does what the large one does.
    b->tapOn(*s.pFloorAreas[floor - 1]);
    EXPECT_TRUE(s.pLocked);
    EXPECT_EQ(pawlette::gLastFloor, floor);
    EXPECT_EQ(s.pBuilding->getCurrentAnimation(1), "floor" + std::to_string(floor));
    // Stops just short of the zoom's 1500 ms, while the menu is still current; the two frames
    // below carry it over the end.
    rt().advance(1450);
    EXPECT_EQ(rt().scenes().currentName(), "scenes.mainmenu");
    const auto& c = rt().content();
    rt().frame();
    rt().frame();
    for (const auto& l : s.pLayers) {
      SCOPED_TRACE(l.number);
      const engine::Point p = floorCentreOnScreen(s, l, floor);
      EXPECT_NEAR(p.x, c.width / 2.0, 1e-6);
      EXPECT_NEAR(p.y, c.height / 2.0, 1e-6);
      // Layers grow at different rates, which gives the depth: a zoom of 1 would end at scale 11
      // and a zoom of 0.5 at 6. The floor must be centred in every one all the same.
      EXPECT_DOUBLE_EQ(l.layer->pDisplayGroup->xScale, 1 + 10 * l.zoom);
    }
    EXPECT_EQ(rt().scenes().currentName(), "scenes.floor");
    // The newest entry of the history is at the front and holds what the floor screen was opened
    // with.
    const auto& entry = pawlette::gBackButton->pHistory.front();
    // Given a pointer, any_cast returns null for another type instead of throwing, so the ASSERT
    // below can report it.
    const auto* params = std::any_cast<SceneParams>(&entry.params.params);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->floor, floor);
    EXPECT_EQ(params->forceLastFloor, true);
    EXPECT_EQ(entry.params.time, 300);
  }
}

TEST_F(MainMenuTest, TheSmallAreaByTheNumberZoomsLikeTheFloorItself) {
  auto& s = open();
  const auto& c = rt().content();
  rt().tap(c.width / 2.0 - 190, c.height / 2.0 + 25);  // floor 2's number
  EXPECT_EQ(pawlette::gLastFloor, 2);
  // While the zoom runs, taps on other floors are ignored.
  b->tapOn(*s.pFloorAreas[4]);
  EXPECT_EQ(pawlette::gLastFloor, 2);
  rt().advance(1600);
  const auto* params = std::any_cast<SceneParams>(&pawlette::gBackButton->pHistory.front().params.params);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->floor, 2);
}

TEST_F(MainMenuTest, BackFromAFloorItOpensZoomedInAndZoomsOut) {
  pawlette::gLastFloor = 4;
  // Not opened through open(), whose 400 ms would let the zoom out begin before the first state is
  // checked.
  pawlette::gotoScene("scenes.mainmenu", SceneParams{}, 300);
  auto& s = *dynamic_cast<MainMenuScene*>(rt().scenes().current());
  EXPECT_FALSE(pawlette::gLastFloor) << "only the menu clears it";
  const auto& c = rt().content();
  for (const auto& l : s.pLayers) {
    EXPECT_DOUBLE_EQ(l.layer->pDisplayGroup->xScale, 1 + 10 * l.zoom);
    EXPECT_NEAR(floorCentreOnScreen(s, l, 4).y, c.height / 2.0, 1e-6);
  }
  EXPECT_FALSE(s.pLocked) << "taps are welcome while it zooms out";
  rt().advance(1600);
  for (const auto& l : s.pLayers) {
    EXPECT_DOUBLE_EQ(l.layer->pDisplayGroup->xScale, 1);
    EXPECT_DOUBLE_EQ(l.layer->pDisplayGroup->y, c.height / 2.0);
  }
}

TEST_F(MainMenuTest, AFloorTappedWhileZoomingOutStillLandsInTheMiddle) {
  keepTheMenuBehindTheFloor();
  pawlette::gLastFloor = 1;
  auto& s = open();
  rt().advance(300);  // half-way out of floor 1
  b->tapOn(*s.pFloorAreas[4]);
  const double tapped = rt().nowMs();
  while (rt().scenes().currentName() == "scenes.mainmenu") rt().frame();
  // The zoom in lasts its full 1500 ms even when it starts from a half-finished zoom out, give or
  // take one frame.
  EXPECT_NEAR(rt().nowMs() - tapped, 1500, engine::Runtime::kFrameMs);
  const auto& c = rt().content();
  for (const auto& l : s.pLayers) {
    // Had the zoom out gone on beside the new zoom, or the new one assumed a start at scale 1, the
    // layers would miss the middle.
    EXPECT_NEAR(floorCentreOnScreen(s, l, 5).y, c.height / 2.0, 1e-6) << l.number;
  }
}

TEST_F(MainMenuTest, TheTutorialsLastVoicesPlayBeforeTheBuildingCanBeTapped) {
  pawlette::gConfig->pFirstMainMenu = true;
  SceneParams p;
  p.continueTutorial = true;
  auto& s = open(p);
  auto& audio = rt().audio();
  const auto* front = s.layer(0);
  ASSERT_NE(front, nullptr);
  EXPECT_TRUE(s.pLocked);
  EXPECT_DOUBLE_EQ(front->layer->pDisplayGroup->alpha, 0);
  // The numbers have track 8 to themselves, apart from the floors' animation on track 1.
  EXPECT_EQ(s.pBuilding->getCurrentAnimation(8), "hidenumbers");
  EXPECT_TRUE(audio.isPlaying(kVoiceChannel)) << "tutorial4";
  // The voices' real ends are scripted below: each is cut at once, which moves nothing on.
  auto& sound = *pawlette::gSoundManager;
  sound.stopVoiceOff();
  EXPECT_FALSE(s.pTapHint);
  b->tapOn(*s.pFloorAreas[0]);
  EXPECT_EQ(pawlette::gLastFloor, std::nullopt) << "locked: ignored";

  soundEnded(false);  // a cut voice does not move the tutorial on
  // Longer than the 500 ms gap, so a step wrongly set off by the cut voice would have shown by
  // now.
  rt().advance(600);
  EXPECT_EQ(s.pTutorialStep, 0);
  soundEnded();
  rt().advance(450);
  EXPECT_EQ(s.pTutorialStep, 0) << "500 ms between the voices";
  rt().advance(100);
  // The step counts the voices that have ended and had their gap: 0 during tutorial4, 1 during
  // tutorial5, 2 during tutorial6 and 3 after it.
  EXPECT_EQ(s.pTutorialStep, 1);
  EXPECT_TRUE(audio.isPlaying(kVoiceChannel)) << "tutorial5";
  sound.stopVoiceOff();
  rt().advance(350);
  EXPECT_DOUBLE_EQ(front->layer->pDisplayGroup->alpha, 1) << "the front layer faded in with tutorial5";
  EXPECT_TRUE(s.pLocked);
  soundEnded();
  rt().advance(550);
  EXPECT_EQ(s.pTutorialStep, 2);
  EXPECT_TRUE(audio.isPlaying(kVoiceChannel)) << "tutorial6";
  sound.stopVoiceOff();
  EXPECT_FALSE(s.pLocked) << "tappable as tutorial6 starts";
  EXPECT_EQ(s.pBuilding->getCurrentAnimation(8), "shownumbers");
  EXPECT_TRUE(s.pTapHint);
  EXPECT_FALSE(pawlette::gConfig->pFirstMainMenu);
  soundEnded();
  rt().advance(600);
  EXPECT_EQ(s.pTutorialStep, 3) << "later steps do nothing";
  b->tapOn(*s.pFloorAreas[0]);
  EXPECT_EQ(pawlette::gLastFloor, 1);
}

TEST_F(MainMenuTest, WithoutItsVoicesTheTutorialStillEndsAndUnlocksTheBuilding) {
  pawlette::gConfig->pLanguage = "xx";  // a language the pack has no voices for
  SceneParams p;
  p.continueTutorial = true;
  auto& s = open(p);
  // The menu starts locked as usual, so if the missing voices stopped the steps, no floor could
  // ever be tapped.
  EXPECT_TRUE(s.pLocked);
  rt().advance(1600);  // three steps, half a second apart
  EXPECT_EQ(s.pTutorialStep, 3);
  EXPECT_FALSE(s.pLocked);
}

TEST_F(MainMenuTest, LeavingDuringTheGapBetweenTwoVoicesRunsNothing) {
  SceneParams p;
  p.continueTutorial = true;
  auto& s = open(p);
  soundEnded();
  rt().advance(200);
  pawlette::gotoScene("test.keeps", SceneParams{}, 0);  // a screen that keeps the menu behind it
  pawlette::gSoundManager->stopVoiceOff();
  // Well past the 300 ms left of the gap. A timer still alive behind the new screen would have
  // raised the step to 1 and started a voice.
  rt().advance(1000);
  EXPECT_EQ(s.pTutorialStep, 0);
  EXPECT_FALSE(rt().audio().isPlaying(kVoiceChannel)) << "no tutorial5 over the next screen";
}

TEST_F(MainMenuTest, TheFirstVisitOfARunSpeaksAndHintsOnce) {
  pawlette::gConfig->pFirstMainMenu = true;
  auto& first = open();
  EXPECT_TRUE(rt().audio().isPlaying(kVoiceChannel));
  EXPECT_TRUE(pawlette::gSoundInstructions["mainmenu"]);
  ASSERT_TRUE(first.pTapHint);
  const auto& c = rt().content();
  EXPECT_DOUBLE_EQ(first.pTapHint->pDisplayGroup->x, c.width / 2.0);
  // Cuts the first visit's voice, so that any voice heard in the second visit would have to be a
  // new one.
  pawlette::gSoundManager->stopVoiceOff();
  pawlette::gotoScene("scenes.floor", SceneParams{}, 0);
  auto& second = open();
  EXPECT_FALSE(rt().audio().isPlaying(kVoiceChannel));
  EXPECT_FALSE(second.pTapHint);
  EXPECT_TRUE(pawlette::gBackButton->pDisplayGroup && !pawlette::gBackButton->pDisplayGroup->visible);
  // With the whole building done, the menu's introduction stays silent.
  pawlette::gSoundInstructions.clear();
  // The flags have just been emptied, so the silence that follows comes from the finished building
  // and not from an earlier visit.
  for (int floor = 1; floor <= 5; ++floor) b->complete(floor, 10);
  pawlette::gotoScene("scenes.floor", SceneParams{}, 0);
  open();
  EXPECT_FALSE(rt().audio().isPlaying(kVoiceChannel));
}

TEST_F(MainMenuTest, TreesShakeAndDropLeavesEvenWhileLocked) {
  SceneParams p;
  p.continueTutorial = true;
  auto& s = open(p);
  ASSERT_EQ(s.pTrees.size(), 4u);
  EXPECT_DOUBLE_EQ(s.pTrees[0].pSpeed, 1.2);
  EXPECT_EQ(s.pTrees[0].pEmitter->state(), engine::Emitter::State::Stopped);
  // The second round shows that a tree back in its idle sway can be shaken again.
  for (int round = 0; round < 2; ++round) {
    s.shakeTree(2, "shake2");
    EXPECT_EQ(s.pTrees[2].object->getCurrentAnimation(0), "shake2");
    EXPECT_EQ(s.pTrees[2].pEmitter->state(), engine::Emitter::State::Playing);
    rt().advance(1500);
    EXPECT_EQ(s.pTrees[2].object->getCurrentAnimation(0), "idle") << "back to its sway";
  }
  // A tap on the tree itself, where its crown shows.
  const auto& tree = *s.pTrees[1].object;
  const auto e = tree.extent();
  const engine::Point crown = tree.localToContent({(e.xMin + e.xMax) / 2, e.yMin + e.height() * 0.8});
  rt().tap(crown.x, crown.y);
  EXPECT_EQ(s.pTrees[1].object->getCurrentAnimation(0), "shake2");
}

TEST_F(MainMenuTest, CloudsDriftAndComeBackRound) {
  auto& s = open();
  ASSERT_EQ(s.pClouds.size(), 6u);
  auto& slow = s.pClouds.front();
  auto& fast = s.pClouds.back();
  const double slowX = slow.object->x, fastX = fast.object->x;
  for (int i = 0; i < 30; ++i) rt().frame();
  // Clouds move a fixed distance per frame: in 30 frames the slow one covers 2.4 units and the
  // fast one 9.
  EXPECT_NEAR(slow.object->x - slowX, 30 * 0.08, 1e-9);
  EXPECT_NEAR(fast.object->x - fastX, 30 * 0.3, 1e-9);
  fast.object->x = 1412;
  rt().frame();
  // The cloud restarts at exactly -80, with nothing carried over from how far it had passed the
  // right end.
  EXPECT_DOUBLE_EQ(fast.object->x, -80);
}

}  // namespace
