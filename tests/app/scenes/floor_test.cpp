/*
 * Walks the floor corridor through its life: which doors are dimmed, opened or hinted on entry,
 * where it scrolls, how arrows, drags and door taps interact, and what happens when pack files are
 * damaged. Each test records wins first and then opens the floor, because the scene takes its
 * state from the progress, the stored scrolls and the parameters as it is entered. Content
 * positions are negative while offset() is positive: door n is centred at offset (n - 1) * 460.
 * Time passes only through advance() and drag(), so the waits between steps are exact.
 */
#include "scenes/floor.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;
using building_test::centre;
using pawlette::FloorScene;
using pawlette::SceneParams;

namespace {

constexpr double kSpacing = 460;  // the shipped corridors' door pitch

// Arguments left out stay unset in the parameters, which the floor treats differently from a given
// value: without nextDoor there is no reward, and without forceLastFloor the stored scroll is
// used.
SceneParams floorParams(int floor, std::optional<int> nextDoor = {}, std::optional<bool> force = {}) {
  SceneParams p;
  p.floor = floor;
  p.nextDoor = nextDoor;
  p.forceLastFloor = force;
  return p;
}

struct FloorTest : ::testing::Test {
  std::unique_ptr<BuildingApp> b;

  void start(engine::ScreenSize screen = {1334, 750}) {
    // The old app has to go first. Assigning alone would build the new app and then destroy the
    // old one, whose appShutdown() would run on the globals the new app had just set up.
    b.reset();
    b = std::make_unique<BuildingApp>(screen);
  }
  void SetUp() override { start(); }
  void TearDown() override { b.reset(); }
  engine::Runtime& rt() { return b->rt; }

  // Opens the floor by the 300 ms fade and lets it finish.
  FloorScene& open(const SceneParams& params) {
    pawlette::gotoScene("scenes.floor", params, 300);
    rt().advance(400);
    return scene();
  }
  FloorScene& scene() {
    auto* s = dynamic_cast<FloorScene*>(rt().scenes().current());
    EXPECT_NE(s, nullptr) << rt().scenes().currentName();
    return *s;
  }
  // Dimming is read from the closed door's picture, which DoorItem::disable() sets to alpha 0.7.
  static bool dimmed(const pawlette::DoorItem& d) { return d.pClosedDoor->alpha < 1; }
  static bool opened(const pawlette::DoorItem& d) { return d.pOpenedDoor->visible; }
  // Door numbers start at 1 and pDoors at 0. The tap lands at the centre of the closed picture,
  // also for an opened door, so the door has to be scrolled into view.
  void tapDoor(FloorScene& s, int door) { b->tapOn(*s.pDoors[static_cast<size_t>(door - 1)]->pClosedDoor); }
};

// Doors outside a known floor's range, such as 0 or 11, have no route at all, while an unknown
// floor does have one, to the main menu.
TEST(DoorRoute, TheTableOfGamesBehindTheDoors) {
  struct Row {
    int floor, door;
    std::optional<std::string> scene;
  };
  const Row rows[] = {
      {1, 1, "games.crosswords.crosswords"},        {1, 10, "games.crosswords.crosswords"},
      {2, 5, "games.flow.flow"},                    {5, 7, "games.memory.memory"},
      {3, 1, "games.mazes.fingerfollowmaze"},       {3, 7, "games.mazes.fingerfollowmaze"},
      {3, 2, "games.mazes.gravitymaze"},            {3, 10, "games.mazes.gravitymaze"},
      {3, 3, "games.mazes.pipes"},                  {3, 11, std::nullopt},
      {4, 1, "games.jigsawpuzzles.puzzlecreator"},  {4, 9, "games.jigsawpuzzles.puzzlecreator"},
      {4, 2, "games.jigsawpuzzles.rotationpuzzle"}, {4, 3, "games.jigsawpuzzles.fillthegaps"},
      {4, 4, "games.jigsawpuzzles.sortimagebynumbers"}, {4, 5, "games.jigsawpuzzles.bubblepuzzle"},
      {4, 6, "games.jigsawpuzzles.onebyonesquarepuzzle"}, {4, 8, "games.jigsawpuzzles.hiddenpuzzle"},
      {4, 0, std::nullopt},                         {1, 11, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.floor) + "/" + std::to_string(r.door));
    const auto route = pawlette::doorRoute(r.floor, r.door);
    // Settles whether there is a route before either optional is read below.
    ASSERT_EQ(route.has_value(), r.scene.has_value());
    if (!route) continue;
    EXPECT_EQ(route->scene, *r.scene);
    EXPECT_EQ(route->delayMs, 300);
    EXPECT_TRUE(route->passDoor);
  }
  // A floor the building does not have leads back to the building, a second later.
  const auto away = pawlette::doorRoute(7, 1);
  ASSERT_TRUE(away);
  EXPECT_EQ(away->scene, "scenes.mainmenu");
  EXPECT_EQ(away->delayMs, 1000);
  EXPECT_FALSE(away->passDoor);
}

// A fresh win needs nextDoor to equal the last unlocked door. After three wins that is 4: the
// corridor then centres door 3, still shown closed, keeps door 4 dimmed and locks itself for the
// reward. With nextDoor 6 the same progress gives an ordinary entry. Entry from the menu centres
// the last unlocked door, at -3 * 460 = -1380 after three wins, or door 1 when the floor is
// finished. The stored -900 is no multiple of 460, so it cannot be mistaken for a centred door.
TEST_F(FloorTest, DoorsAndTheFirstScrollFollowTheProgressAndTheWayIn) {
  struct Case {
    const char* what;
    int done;  // doors 1..done of floor 2 at level 3
    std::optional<int> nextDoor;
    std::optional<bool> force;
    double stored;  // gFloorScrolls for floor 2
    std::set<int> dimmed, opened;
    std::optional<int> reward;
    double scroll;
    std::optional<int> hint;
    bool locked;
    std::optional<int> shownClosed;
  };
  const std::set<int> above1{2, 3, 4, 5, 6, 7, 8, 9, 10}, above4{5, 6, 7, 8, 9, 10}, none;
  const std::set<int> first3{1, 2, 3}, all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, first9{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"nothing done, from the menu", 0, {}, true, -900, above1, none, {}, 0, 1, false},
      {"three done, from the menu", 3, {}, true, -900, above4, first3, {}, -3 * kSpacing, 4, false},
      {"all done, from the menu: door 1, hint on 10", 10, {}, true, -900, none, all, {}, 0, 10, false},
      {"back from a game: the stored scroll", 3, {}, {}, -900, above4, first3, {}, -900, 4, false},
      {"a fresh win of door 3", 3, 4, {}, -900, {4, 5, 6, 7, 8, 9, 10}, {1, 2}, 4, -2 * kSpacing, {}, true, 3},
      {"a fresh win of door 10", 10, 11, {}, -900, none, first9, 11, -9 * kSpacing, {}, true, 10},
      {"a next door that is not the last unlocked: no reward", 3, 6, {}, -900, above4, first3, {}, -900, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    b->complete(2, c.done);
    // The scrolls are indexed by floor - 1. This has to come after start(), which clears them, and
    // before open(), which reads them.
    pawlette::gFloorScrolls[1] = c.stored;
    auto& s = open(floorParams(2, c.nextDoor, c.force));
    ASSERT_EQ(s.doorCount(), 10);
    std::set<int> isDimmed, isOpened;
    for (int i = 1; i <= 10; ++i) {
      if (dimmed(*s.pDoors[i - 1])) isDimmed.insert(i);
      if (opened(*s.pDoors[i - 1])) isOpened.insert(i);
    }
    EXPECT_EQ(isDimmed, c.dimmed);
    EXPECT_EQ(isOpened, c.opened);
    EXPECT_EQ(s.pRewardDoor, c.reward);
    EXPECT_DOUBLE_EQ(s.pScrollView->getContentPosition().x, c.scroll);
    // The scene's lock, the scroll view's and the inventory button go together: a child must not
    // scroll or leave for the inventory while a reward is waiting.
    EXPECT_EQ(s.pLocked, c.locked);
    EXPECT_EQ(s.pScrollView->isLocked(), c.locked);
    EXPECT_EQ(s.pInventoryButton->pEnabled, !c.locked);
    EXPECT_EQ(s.pTapHint != nullptr, c.hint.has_value());
    if (c.hint && s.pTapHint) {
      EXPECT_DOUBLE_EQ(s.pTapHint->pDisplayGroup->x, *s.doorX(*c.hint));
    }
    if (c.shownClosed) {
      EXPECT_FALSE(opened(*s.pDoors[*c.shownClosed - 1])) << "the reward opens it again";
    }
    EXPECT_EQ(pawlette::gLastFloor, 2);
    EXPECT_TRUE(pawlette::gBackButton->pDisplayGroup->visible);
  }
}

// The launch waits 300 ms after the tap. At 250 ms the floor is still current; at 350 ms the game
// already is, though its own 300 ms fade has barely begun. The tap on door 2 must neither restart
// the wait nor replace the door, hence the doorId of 3.
TEST_F(FloorTest, ADoorTapOpensItsGame300MsLaterAndASecondTapStartsNothing) {
  b->complete(1, 2);
  auto& s = open(floorParams(1, {}, true));
  EXPECT_DOUBLE_EQ(s.pScrollView->getContentPosition().x, -2 * kSpacing);
  tapDoor(s, 3);
  EXPECT_NE(s.pLaunchTimer, 0u);
  rt().advance(100);
  tapDoor(s, 2);  // ignored: a launch is pending
  rt().advance(150);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.floor");
  rt().advance(100);
  EXPECT_EQ(rt().scenes().currentName(), "games.crosswords.crosswords");
  const auto& entry = pawlette::gBackButton->pHistory.front();
  EXPECT_EQ(entry.scene, "games.crosswords.crosswords");
  // The parameters travel as std::any, so the cast gives null unless the stored type is exactly
  // SceneParams.
  const auto* params = std::any_cast<SceneParams>(&entry.params.params);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->doorId, 3);
  EXPECT_EQ(entry.params.time, 300);
}

// Two wins unlock door 3 and leave door 4 dimmed. Doors 2 and 4 are 460 away from the centred door
// 3, near enough to be tapped without scrolling.
TEST_F(FloorTest, TapsOnDimmedDoorsAndDoorsWithoutAGameStartNothing) {
  // Floor 4 as in a build without door 2's game; door 3's stands in plain.
  rt().scenes().unregisterScene("games.jigsawpuzzles.rotationpuzzle");
  rt().scenes().registerScene("games.jigsawpuzzles.fillthegaps", [] { return std::make_unique<building_test::PlainScreen>(); });
  b->complete(4, 2);
  auto& s = open(floorParams(4, {}, true));  // door 3 centred, doors 2 and 4 beside it
  ASSERT_DOUBLE_EQ(s.offset(), 2 * kSpacing);
  tapDoor(s, 4);  // dimmed: no handler
  EXPECT_EQ(s.pLaunchTimer, 0u);
  // Door 2 leads to a scene that is not registered: logged, and the floor stays usable.
  engine::log::Capture log;
  tapDoor(s, 2);
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.floor");
  EXPECT_TRUE(log.contains("games.jigsawpuzzles.rotationpuzzle"));
  // The timer has to be back at 0 after the failed launch, since a pending one makes the floor
  // ignore further door taps, and door 3 is tapped next.
  EXPECT_EQ(s.pLaunchTimer, 0u);
  tapDoor(s, 3);
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "games.jigsawpuzzles.fillthegaps");
}

TEST_F(FloorTest, LeavingCancelsAPendingLaunch) {
  // A screen that keeps the floor hidden behind it, rather than purging it.
  rt().scenes().registerScene("test.keeps", [] { return std::make_unique<engine::Scene>(); });
  auto& s = open(floorParams(1, {}, true));
  tapDoor(s, 1);
  // Leaves at once, before the 300 ms of the launch are over. As the hidden floor object still
  // exists, the launch is not stopped by its destruction; the floor has to cancel it on leaving.
  // The 600 ms below would give it time to fire.
  pawlette::gotoScene("test.keeps", SceneParams{}, 0);
  rt().advance(600);
  EXPECT_EQ(rt().scenes().currentName(), "test.keeps");
}

// The taps come without a frame between them, so the corridor has not moved when the later ones
// arrive. Each step therefore counts on from pArrowTarget and not from the current offset: 460,
// 920 and so on up to 2300.
TEST_F(FloorTest, SixQuickArrowStepsScrollFiveDoorsOnFromTheLastTarget) {
  b->complete(4, 10);
  auto& s = open(floorParams(4, {}, true));
  rt().advance(300);  // the right arrow fades in
  // A step is accepted only from a fully shown arrow, so the fade has to be over before the first
  // tap.
  ASSERT_EQ(s.pRightArrow->alpha, 1);
  for (int i = 0; i < 6; ++i) b->tapOn(*s.pRightArrow);
  EXPECT_EQ(s.pScrollQueue.size(), 4u) << "one scrolls, four wait, the sixth is ignored";
  EXPECT_TRUE(s.pQueuePlaying);
  EXPECT_DOUBLE_EQ(*s.pArrowTarget, 5 * kSpacing);
  // Allows 420 ms for each of the five steps, which play one after another.
  rt().advance(5 * 420);
  EXPECT_DOUBLE_EQ(s.offset(), 5 * kSpacing);
  EXPECT_FALSE(s.pQueuePlaying);
  // Left from there: one door back.
  rt().advance(300);
  b->tapOn(*s.pLeftArrow);
  rt().advance(450);
  EXPECT_DOUBLE_EQ(s.offset(), 4 * kSpacing);
}

TEST_F(FloorTest, ADragDropsTheWaitingStepsAndTheNextStepStartsWhereTheCorridorStands) {
  b->complete(4, 10);
  auto& s = open(floorParams(4, {}, true));
  rt().advance(300);
  for (int i = 0; i < 3; ++i) b->tapOn(*s.pRightArrow);
  // Long enough for the first step to be under way with two still waiting, and too short for it to
  // finish.
  rt().advance(200);
  b->drag(800, 300, -200);
  EXPECT_TRUE(s.pScrollQueue.empty());
  EXPECT_FALSE(s.pQueuePlaying);
  EXPECT_FALSE(s.pArrowTarget);
  // Lets the corridor come to rest after the finger lifts, so that the offset read next is final.
  rt().advance(2000);
  const double after = s.offset();
  ASSERT_GT(after, 0);
  // Beyond this offset the right arrow fades out and the step below would be ignored.
  ASSERT_LT(after, 9 * kSpacing - 500);
  ASSERT_EQ(s.pRightArrow->alpha, 1);
  b->tapOn(*s.pRightArrow);
  rt().advance(450);
  // Rounds up to the next door: an offset of 1000 is 2.17 spacings, so the step ends at 3 * 460 =
  // 1380. The small addition covers a corridor that rests exactly on a door, where 920 must lead
  // to 1380 and not stay.
  const double next = std::ceil(after / kSpacing + 1e-9) * kSpacing;
  EXPECT_DOUBLE_EQ(s.offset(), next) << "the nearest door beyond where the drag left it";
}

// With ten doors the last one is centred at 9 * 460 = 4140. The left arrow shows from offset 500
// on and the right one up to 4140 - 500 = 3640, both limits included. The final jump from the end
// back to 499 swaps the two arrows in one go.
TEST_F(FloorTest, ArrowsFadeNearTheCorridorsEndsAndIgnoreStepsWhileFading) {
  b->complete(1, 10);
  auto& s = open(floorParams(1, {}, true));
  const double lastX = 9 * kSpacing;
  struct Step {
    double offset;
    double left, right;  // alphas after the fades
  };
  const Step steps[] = {
      {0, 0, 1}, {499, 0, 1}, {500, 1, 1}, {lastX - 500, 1, 1}, {lastX - 499, 1, 0}, {lastX, 1, 0}, {499, 0, 1},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.offset);
    s.pScrollView->scrollToPosition({.x = -st.offset, .time = 0});
    rt().advance(300);
    EXPECT_DOUBLE_EQ(s.pLeftArrow->alpha, st.left);
    EXPECT_DOUBLE_EQ(s.pRightArrow->alpha, st.right);
  }
  // Mid-fade (alpha neither 0 nor 1) a step is ignored.
  s.pScrollView->scrollToPosition({.x = -600, .time = 0});
  // The left arrow was hidden at offset 499, so moving to 600 starts its fade in, and 100 ms stops
  // in the middle of it.
  rt().advance(100);
  ASSERT_GT(s.pLeftArrow->alpha, 0);
  ASSERT_LT(s.pLeftArrow->alpha, 1);
  b->tapOn(*s.pLeftArrow);
  EXPECT_TRUE(s.pScrollQueue.empty());
  EXPECT_FALSE(s.pQueuePlaying);
}

TEST_F(FloorTest, WhileLockedTheArrowsStayHidden) {
  b->complete(1, 3);
  auto& s = open(floorParams(1, 4));  // the reward keeps the floor locked
  // At offset 1500 both arrows would show on an unlocked floor, so it is the lock that keeps them
  // hidden.
  s.pScrollView->scrollToPosition({.x = -1500, .time = 0});
  rt().advance(500);
  EXPECT_EQ(s.pLeftArrow->alpha, 0);
  EXPECT_EQ(s.pRightArrow->alpha, 0);
  // Calls the handler itself, so the check covers its own refusal while locked and does not depend
  // on whether a hidden arrow can receive a tap.
  s.onTapArrow(+1);
  EXPECT_TRUE(s.pScrollQueue.empty());
}

TEST_F(FloorTest, EachFloorRemembersItsScrollForTheRun) {
  b->complete(5, 10);
  open(floorParams(5, {}, true));
  b->drag(900, 300, -600);
  rt().advance(2000);
  const double left = scene().pScrollView->getContentPosition().x;
  ASSERT_LT(left, -500);
  // The menu is a plain screen in this app. It purges the hidden floor, so the scroll survives
  // only in gFloorScrolls, and it leaves gLastFloor alone, which the entry without parameters
  // below relies on.
  pawlette::gotoScene("scenes.mainmenu", SceneParams{}, 300);
  rt().advance(400);
  EXPECT_DOUBLE_EQ(pawlette::gFloorScrolls[4], left);
  // Back from a game or the inventory (no parameters): the floor last entered, where it was.
  pawlette::gotoScene("scenes.floor", SceneParams{}, 300);
  rt().advance(400);
  // Fetched through scene() again, because the floor was rebuilt and a reference from the first
  // open() would dangle.
  EXPECT_EQ(scene().pFloor, 5);
  EXPECT_DOUBLE_EQ(scene().pScrollView->getContentPosition().x, left);
  // Another floor keeps its own.
  pawlette::gotoScene("scenes.mainmenu", SceneParams{}, 0);
  pawlette::gotoScene("scenes.floor", floorParams(2), 300);
  rt().advance(400);
  EXPECT_DOUBLE_EQ(scene().pScrollView->getContentPosition().x, 0);
}

TEST_F(FloorTest, ObjectsPlayWhenTouchedOnceOrAgainWhenRetouchable) {
  auto& s = open(floorParams(1, {}, true));
  auto object = [&](const std::string& id) {
    return std::dynamic_pointer_cast<pawlette::SpineObject>(s.pLayer->getItemById(id)->pDisplayGroup);
  };
  auto plant = object("object1");  // the plant: once a visit
  ASSERT_TRUE(plant);
  // The middle of the extent is worked out afresh at each tap and converted to content
  // coordinates, so it follows both the corridor's scroll and the skeleton's current pose.
  auto tapObject = [&](const pawlette::SpineObjectPtr& o) {
    const auto e = o->extent();
    const auto p = o->localToContent({(e.xMin + e.xMax) / 2, (e.yMin + e.yMax) / 2});
    rt().tap(p.x, p.y);
  };
  auto& audio = rt().audio();
  auto busyChannels = [&] {
    int n = 0;
    // isPlaying() adds 1 for each busy channel from 5 up; the lower channels are left out of the
    // count.
    for (int c = 5; c <= engine::Audio::kChannels; ++c) n += audio.isPlaying(c);
    return n;
  };
  tapObject(plant);
  EXPECT_EQ(plant->getCurrentAnimation(0), "touch");
  rt().advance(100);
  EXPECT_GE(busyChannels(), 1) << "the rustle of its event";
  rt().advance(1500);
  // Empties the track first, so that an animation found after the second tap could only have been
  // started by that tap. The ball's loop below does the same to show that each tap starts it
  // again.
  plant->animationState()->clearTrack(0);
  tapObject(plant);
  EXPECT_EQ(plant->getCurrentAnimation(0), std::nullopt) << "touched before and not retouchable";

  // Offset 4.5 * 460 = 2070 lies halfway between door 5 at 1840 and door 6 at 2300.
  s.pScrollView->scrollToPosition({.x = -4.5 * kSpacing, .time = 0});  // the ball, between doors 5 and 6
  auto ball = object("object3");
  ASSERT_EQ(pawlette::numberAttr(*s.pLayer->getItemById("object3")->pItemXML, "retouchable", 0), 1);
  for (int i = 0; i < 2; ++i) {
    ball->animationState()->clearTrack(0);
    tapObject(ball);
    EXPECT_EQ(ball->getCurrentAnimation(0), "touch") << "tap " << i + 1;
    rt().advance(1200);
  }
}

// A small pack of its own: floor 1 with three doors and a thing whose skeleton is missing,
// no file for floor 2, and a pieces file without floor 1's pieces.
struct DamagedFloorTest : FloorTest {
  // Replaces the base SetUp rather than extending it, so that one app is built, on the fixture
  // pack. The inherited start() would rebuild the app on the default resources, so tests of this
  // fixture go straight to open().
  void SetUp() override {
    b = std::make_unique<BuildingApp>(engine::ScreenSize{1334, 750}, engine::Video::None,
                                      std::vector<std::string>{"scenes.mainmenu"},
                                      testing_support::fixtures() / "building");
  }
};

TEST_F(DamagedFloorTest, AFloorWithFewerDoorsUsesTheDoorsItHasAndSkipsAThingWithoutSkeleton) {
  // Starts before the floor is opened, because both messages are logged while it is built.
  engine::log::Capture log;
  b->complete(1, 1);
  auto& s = open(floorParams(1, {}, true));
  EXPECT_TRUE(log.contains("Floor 1 has 3 doors"));
  EXPECT_TRUE(log.contains("object1"));
  ASSERT_EQ(s.doorCount(), 3);
  EXPECT_DOUBLE_EQ(s.offset(), 460) << "door 2, the last unlocked, centred";
  EXPECT_FALSE(s.pLocked);
  // The scroll range follows the number of doors found: the third and last is centred at -(3 - 1)
  // * 460 = -920.
  EXPECT_DOUBLE_EQ(s.pScrollView->limits().xMin, -920) << "the last door it has can be centred";
}

TEST_F(DamagedFloorTest, AFloorWithoutItsFileIsAnEmptyCorridorToLeave) {
  engine::log::Capture log;
  auto& s = open(floorParams(2, {}, true));
  EXPECT_TRUE(log.contains("No floor file resource/floors/floor2.xml"));
  EXPECT_EQ(s.doorCount(), 0);
  EXPECT_FALSE(s.pLocked);
  rt().advance(500);
  // A step has no door to aim for here, so it must queue nothing and must not index into the empty
  // door list.
  s.onTapArrow(+1);
  EXPECT_TRUE(s.pScrollQueue.empty());
  pawlette::gotoScene("scenes.mainmenu", SceneParams{}, 300);
  rt().advance(400);
  EXPECT_EQ(rt().scenes().currentName(), "scenes.mainmenu");
}

// Door 1 is won and nextDoor is 2, the last unlocked, so the floor opens locked with a reward
// pending. Calling the reward's last part directly skips the key and the door animation. The lack
// of a piece is logged, yet the floor must still scroll on to door 2 and unlock, or the child
// would be stuck in a locked corridor.
TEST_F(DamagedFloorTest, APieceMissingFromThePiecesFileStillOpensTheNextDoor) {
  b->complete(1, 1);
  auto& s = open(floorParams(1, 2));
  ASSERT_EQ(s.pRewardDoor, 2);
  engine::log::Capture log;
  s.giveDoorReward3(1);  // where the tapped key leads once the door is open
  EXPECT_TRUE(log.contains("No piece 1 for floor 1"));
  // Still locked right after the call, since unlocking comes once the scroll to door 2 has ended,
  // within the 450 ms below.
  EXPECT_TRUE(s.pLocked);
  rt().advance(450);
  EXPECT_FALSE(s.pLocked);
  EXPECT_DOUBLE_EQ(s.offset(), 460);
  EXPECT_TRUE(s.pTapHint) << "door 2 hinted";
}

}  // namespace
