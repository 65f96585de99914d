#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/libs/navigationbuttons/backbutton.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "scenes/floor.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;
using building_test::centre;
using pawlette::FloorScene;
using pawlette::SceneParams;

namespace {

constexpr int kKeyChannel = 17, kVoiceChannel = 3;

// A floor entered from the game-completed overlay after the first level-3 win of a door.
struct RewardTest : ::testing::Test {
  std::unique_ptr<BuildingApp> b;
  FloorScene* s = nullptr;

  // Doors 1..done of the floor won (and every other floor complete with everyFloor: the last
  // door of the building).
  void enter(int floor, int done, int nextDoor, bool everyFloor = false) {
    b = std::make_unique<BuildingApp>();
    for (int f = 1; f <= 5; ++f)
      if (f == floor || everyFloor) b->complete(f, f == floor ? done : 10);
    SceneParams p;
    p.nextDoor = nextDoor;
    p.floorId = floor;
    p.doorId = nextDoor - 1;
    pawlette::gLastFloor = floor;  // the floor whose door was played
    pawlette::gotoScene("scenes.floor", p, 300);
    b->rt.advance(400);
    s = dynamic_cast<FloorScene*>(b->rt.scenes().current());
    ASSERT_NE(s, nullptr);
  }
  void TearDown() override { b.reset(); }
  engine::Runtime& rt() { return b->rt; }
  // The key: the group of the reward that listens for the tap.
  engine::GroupPtr key() {
    for (const auto& o : s->pKeys)
      if (auto g = std::dynamic_pointer_cast<engine::Group>(o); g && o->hasListener("tap")) return g;
    return nullptr;
  }
  std::shared_ptr<pawlette::PieceGroup> piece() {
    std::function<std::shared_ptr<pawlette::PieceGroup>(const engine::Group&)> find = [&](const engine::Group& g) {
      for (const auto& c : g.children()) {
        if (auto p = std::dynamic_pointer_cast<pawlette::PieceGroup>(c)) return p;
        if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
          if (auto p = find(*sub)) return p;
      }
      return std::shared_ptr<pawlette::PieceGroup>();
    };
    return find(s->view());
  }
  pawlette::DoorItem& door(int i) { return *s->pDoors[static_cast<size_t>(i - 1)]; }
  // Runs frames until ms after the moment given.
  void until(double since, double ms) {
    while (rt().nowMs() < since + ms) rt().frame();
  }
};

TEST_F(RewardTest, TheWholeSequenceFromTheKeyTapToTheNextDoor) {
  enter(1, 3, 4);
  auto& audio = rt().audio();
  EXPECT_TRUE(s->pLocked);
  EXPECT_TRUE(audio.isPlaying(kKeyChannel)) << "the key's loop";
  EXPECT_TRUE(audio.isPlaying(kVoiceChannel)) << "touch the key";
  EXPECT_FALSE(door(3).pOpenedDoor->visible) << "the door just won shows closed";
  EXPECT_DOUBLE_EQ(s->offset(), 2 * 460);
  rt().advance(1400);
  auto k = key();
  ASSERT_TRUE(k);
  const auto& content = rt().content();
  EXPECT_NEAR(k->x, content.width / 2.0, 1e-6) << "landed in the middle";
  EXPECT_NEAR(k->y, content.height / 2.0, 1e-6);
  rt().advance(3000);
  EXPECT_TRUE(audio.isPlaying(kKeyChannel)) << "waiting for the tap as long as it takes";
  EXPECT_TRUE(s->pLocked);

  b->tapOn(*k);
  const double t0 = rt().nowMs();
  b->tapOn(*k);  // only the first tap counts
  until(t0, 350);
  EXPECT_FALSE(audio.isPlaying(kKeyChannel));
  until(t0, 560);
  EXPECT_FALSE(door(3).pOpenedDoor->visible);
  until(t0, 610);
  EXPECT_TRUE(door(3).pOpenedDoor->visible) << "open at +600";
  until(t0, 950);
  EXPECT_FALSE(k->visible);

  // The piece goes into the character at +2200, where it stands on screen, under the front.
  auto g = piece();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->parent(), &s->view());
  std::shared_ptr<pawlette::CharacterGroup> c;
  for (const auto& o : s->pKeys)
    if (auto ch = std::dynamic_pointer_cast<pawlette::CharacterGroup>(o)) c = ch;
  ASSERT_TRUE(c);
  const engine::Point pivot = c->anchorOffset();
  engine::Point before = g->localToContent({0, 0});
  while (g->parent() == &s->view()) {
    before = g->localToContent({0, 0});
    rt().frame();
  }
  EXPECT_NEAR(rt().nowMs() - t0, 2200, engine::Runtime::kFrameMs);
  EXPECT_EQ(g->parent(), c.get());
  const engine::Point after = g->localToContent({0, 0});
  EXPECT_NEAR(after.x, before.x, 0.5) << "nothing jumps";
  EXPECT_NEAR(after.y, before.y, 0.5);
  EXPECT_DOUBLE_EQ(c->anchorOffset().x, pivot.x) << "the character does not move for it";
  EXPECT_DOUBLE_EQ(c->anchorOffset().y, pivot.y);
  if (c->pFront) {
    EXPECT_GT(c->indexOf(c->pFront.get()), c->indexOf(g.get()));
  }

  // Into the inventory button, then the corridor moves on to door 4, which opens at +3900.
  until(t0, 3840);
  EXPECT_TRUE(s->pLocked);
  EXPECT_LT(door(4).pClosedDoor->alpha, 1);
  EXPECT_FALSE(s->pTapHint);
  until(t0, 3950);
  EXPECT_FALSE(s->pLocked);
  EXPECT_TRUE(s->pInventoryButton->pEnabled);
  EXPECT_FALSE(s->pScrollView->isLocked());
  EXPECT_DOUBLE_EQ(s->offset(), 3 * 460);
  ASSERT_TRUE(s->pTapHint);
  EXPECT_DOUBLE_EQ(s->pTapHint->pDisplayGroup->x, *s->doorX(4));
  until(t0, 4200);
  EXPECT_DOUBLE_EQ(door(4).pClosedDoor->alpha, 1);
  EXPECT_TRUE(c->isRemoved());
  // Door 4 is playable now.
  b->tapOn(*door(4).pClosedDoor);
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "games.crosswords.crosswords");
}

TEST_F(RewardTest, AKeyTappedInFlightGoesFromWhereItIs) {
  enter(2, 1, 2);
  rt().advance(300);  // the key is still on its way
  auto k = key();
  ASSERT_TRUE(k);
  const engine::Point where{k->x, k->y};
  ASSERT_GT(where.x, rt().content().width / 2.0 + 50);
  b->tapOn(*k);
  rt().advance(400);
  EXPECT_DOUBLE_EQ(k->x, where.x) << "vanishes where it was tapped";
  rt().advance(600);
  EXPECT_FALSE(k->visible);
  EXPECT_TRUE(door(1).pOpenedDoor->visible);
}

TEST_F(RewardTest, TheLastDoorOfAFloorWhileAnotherIsIncomplete) {
  enter(3, 10, 11);
  EXPECT_DOUBLE_EQ(door(10).pClosedDoor->alpha, 1) << "door 10 is not dimmed";
  EXPECT_FALSE(door(10).pOpenedDoor->visible);
  EXPECT_DOUBLE_EQ(s->offset(), 9 * 460);
  rt().advance(1400);
  b->tapOn(*key());
  const double t0 = rt().nowMs();
  until(t0, 3450);
  EXPECT_TRUE(s->pLocked);
  pawlette::gSoundManager->stopVoiceOff();
  until(t0, 3600);
  EXPECT_FALSE(s->pLocked) << "the floor is complete";
  EXPECT_TRUE(s->pInventoryButton->pEnabled);
  EXPECT_TRUE(rt().audio().isPlaying(kVoiceChannel)) << "the floor-completed voice";
  EXPECT_FALSE(s->pTapHint);
  EXPECT_DOUBLE_EQ(s->offset(), 9 * 460) << "door 10 stays where it is";
  EXPECT_TRUE(door(10).pOpenedDoor->visible);
  rt().advance(2000);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.floor");
}

TEST_F(RewardTest, TheLastDoorOfTheBuildingLeadsToTheEnd) {
  enter(4, 10, 11, true);
  rt().advance(1400);
  b->tapOn(*key());
  const double t0 = rt().nowMs();
  until(t0, 3450);
  pawlette::gSoundManager->stopVoiceOff();
  until(t0, 3600);
  EXPECT_FALSE(rt().audio().isPlaying(kVoiceChannel)) << "no voice on the floor";
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.endapp");
}

TEST_F(RewardTest, LeavingMidSequenceStopsTheKeyAndRunsNoLaterStep) {
  struct Case {
    const char* what;
    double leaveAfterTap;  // negative: before the key is tapped
  };
  for (const Case& c : {Case{"waiting for the tap", -1}, Case{"in the flash", 300}, Case{"flying the piece", 2000},
                        Case{"scrolling to the next door", 3600}}) {
    SCOPED_TRACE(c.what);
    // The last door of the building: a sequence left running would end on the end screen.
    enter(5, 10, 11, true);
    // A screen that keeps the floor hidden behind it rather than purging it, so whatever the
    // floor still had running would show.
    rt().scenes().registerScene("test.keeps", [] { return std::make_unique<engine::Scene>(); });
    rt().advance(1400);
    if (c.leaveAfterTap >= 0) {
      b->tapOn(*key());
      rt().advance(c.leaveAfterTap);
    } else {
      EXPECT_TRUE(rt().audio().isPlaying(kKeyChannel));
    }
    pawlette::gotoScene("test.keeps", SceneParams{}, 300);
    EXPECT_FALSE(rt().audio().isPlaying(kKeyChannel));
    rt().advance(5000);
    EXPECT_EQ(rt().scenes().currentName(), "test.keeps");
    // Through the back button's road the floor is purged, and the next visit shows the door
    // won, without the reward (the progress was saved before it).
    pawlette::gotoScene("scenes.mainmenu", SceneParams{}, 0);
    EXPECT_DOUBLE_EQ(rt().audio().volume(kKeyChannel), 1) << "given back on destroy";
    pawlette::gotoScene("scenes.floor", SceneParams{}, 0);
    auto* again = dynamic_cast<FloorScene*>(rt().scenes().current());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->pRewardDoor);
    EXPECT_TRUE(again->pDoors[9]->pOpenedDoor->visible);
    EXPECT_FALSE(again->pLocked);
    b.reset();
  }
}

TEST_F(RewardTest, TheBackButtonLeavesWhileTheKeyWaits) {
  enter(1, 3, 4);
  rt().advance(1400);
  pawlette::gBackButton->doAction();
  EXPECT_FALSE(rt().audio().isPlaying(kKeyChannel));
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.mainmenu");
}

}  // namespace
