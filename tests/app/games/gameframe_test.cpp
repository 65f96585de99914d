#include "games/gameframe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/soundmanager.h"
#include "games/gamecompleted.h"
#include "games/levelpopup.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/player.h"

using games_test::TargetGame;
using testing_support::DoorProgress;
using testing_support::Player;
using testing_support::PlayerOptions;

namespace {

struct Frame {
  std::unique_ptr<Player> player;
  std::shared_ptr<games_test::FloorEntry> floor;

  // The spec is copied into the scene's factory here, so a test that wants another frame has to
  // change the spec before building this.
  explicit Frame(std::vector<DoorProgress> progress = {}, pawlette::GameFrameSpec spec = TargetGame::spec()) {
    PlayerOptions o;
    o.progress = std::move(progress);
    player = std::make_unique<Player>(o);
    floor = games_test::registerStandInFloor(*player);
    games_test::registerTargetGame(*player, spec);
  }
  // Only the door is passed; the floor comes from the game's spec. The scene belongs to the
  // runtime, so the returned reference is good only until the scene is purged.
  TargetGame& open(std::optional<int> door) {
    pawlette::SceneParams params;
    params.doorId = door;
    player->open(TargetGame::kName, params, 300);
    return *player->sceneAs<TargetGame>();
  }
  // Taps the board's target; false when the finger did not land on it.
  bool hitTarget() {
    // Also false when there is no target on the screen, as before a level is chosen.
    auto target = player->find("target");
    return target && player->tap(*target);
  }
};

TEST(GameFrame, TheDoorComesFromAWholeNumberOneToTenElseTheDefault) {
  struct Row {
    std::optional<int> given;
    int door;
  };
  // 1 and 10 are the ends of the accepted range. A missing door, 11, 0 and -3 all give 4, the
  // defaultDoor of TargetGame::spec(), and are not clamped to the nearest end.
  for (const Row& row : {Row{std::nullopt, 4}, Row{11, 4}, Row{0, 4}, Row{-3, 4}, Row{1, 1}, Row{10, 10}, Row{7, 7}}) {
    // -99 only labels the row without a door in a failure message; it is never passed to the game.
    SCOPED_TRACE(row.given.value_or(-99));
    Frame f;
    auto& game = f.open(row.given);
    EXPECT_EQ(game.pFrame.door(), row.door);
  }
}

TEST(GameFrame, ShowsTheFloorsDressAndOpensThePopupWithNoBoard) {
  // Only door 4 has progress, so the popup's maximum of 1 below shows that the default door was
  // the one looked up.
  Frame f({{1, 4, 1}});
  auto& game = f.open(std::nullopt);
  EXPECT_EQ(f.player->overlay(), "games.levelpopup") << "opened at show \"will\", before the fade";
  auto* popup = f.player->overlayAs<pawlette::LevelPopup>();
  EXPECT_EQ(popup->pFloorId, 1);
  EXPECT_EQ(popup->pMax, 1) << "asked for door 4";
  const auto& frame = game.pFrame;
  const engine::Point c = frame.centre();
  ASSERT_TRUE(frame.pBackground);
  EXPECT_DOUBLE_EQ(frame.pBackground->contentWidth(), 1332);
  EXPECT_DOUBLE_EQ(Player::centreOf(*frame.pBackground).x, c.x);
  ASSERT_TRUE(frame.pPanel);
  // The panel reaches from the left edge to panelOffset (210) right of the centre. This number,
  // like the character's 500 and -0.7 below, repeats TargetGame::spec() and has to change with it.
  const auto panel = frame.pPanel->contentBounds();
  EXPECT_DOUBLE_EQ(panel.xMin, 0);
  EXPECT_DOUBLE_EQ(panel.xMax, c.x + 210);
  EXPECT_DOUBLE_EQ(panel.height(), f.player->runtime().content().height);
  EXPECT_DOUBLE_EQ(frame.pPanel->alpha, 0.3);
  ASSERT_EQ(frame.pCharacters.size(), 1u);
  EXPECT_DOUBLE_EQ(frame.pCharacters[0]->x, c.x + 500);
  EXPECT_DOUBLE_EQ(frame.pCharacters[0]->yScale, -0.7);
  EXPECT_EQ(frame.pCharacters[0]->getCurrentAnimation(0), "idle");
  EXPECT_EQ(frame.board(), nullptr);
  EXPECT_EQ(game.builds, 0);
}

TEST(GameFrame, PlaysFromThePopupThroughTheWinToTheFloorWithTheNextDoor) {
  // Door 4 stands at 2, so the test meets both ways out: level 1 is a replay and returns to the
  // popup, then level 3 is a new best and leads to the floor with door 5.
  Frame f({{1, 4, 2}});
  auto& game = f.open(std::nullopt);
  auto& p = *f.player;
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  EXPECT_EQ(game.levels, std::vector<int>{1});
  EXPECT_TRUE(f.hitTarget());
  ASSERT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
  // A replayed level: back into the popup, which leads into the same scene.
  ASSERT_TRUE(p.chooseLevel(3)) << p.describe();
  // The same address means the popup reused the running scene and did not create a second one.
  EXPECT_EQ(p.sceneAs<TargetGame>(), &game);
  EXPECT_EQ(game.levels, (std::vector<int>{1, 3}));
  EXPECT_TRUE(f.hitTarget());
  ASSERT_TRUE(p.waitForScene("scenes.floor")) << p.describe();
  EXPECT_EQ(f.floor->params.nextDoor, 5);
  EXPECT_EQ(f.floor->params.doorId, 4);
  EXPECT_EQ(f.floor->params.floorId, 1);
}

TEST(GameFrame, TheNextLevelIsBuiltInTheSameSceneWithThePreviousBoardGone) {
  Frame f;
  auto& game = f.open(1);
  auto& p = *f.player;
  ASSERT_TRUE(p.chooseLevel(1));
  // Weak pointers, so that the test does not itself keep the old board and hint alive. Further
  // down, an object counts as gone when it is freed or when it is merely removed from the display,
  // since something else may still hold it.
  std::weak_ptr<engine::Group> first = game.pFrame.boardGroup();
  ASSERT_TRUE(game.pFrame.dragHint()) << "the hint of level 1";
  std::weak_ptr<engine::Image> hint = game.pFrame.dragHint()->pDisplayGroup;
  ASSERT_TRUE(f.hitTarget());
  ASSERT_TRUE(p.waitForOverlay("games.gamecompleted"));
  ASSERT_TRUE(p.chooseLevel(2)) << p.describe();
  EXPECT_EQ(game.builds, 2);
  EXPECT_TRUE(first.expired() || first.lock()->isRemoved());
  EXPECT_TRUE(hint.expired() || hint.lock()->isRemoved());
  EXPECT_FALSE(game.pFrame.hasHint()) << "level 2 has none";
  // A leftover target would also make the tap below ambiguous, because the target is found by
  // name.
  EXPECT_EQ(p.findAll("target").size(), 1u);
  EXPECT_FALSE(game.pFrame.inputLocked());
  EXPECT_TRUE(f.hitTarget()) << "the new board takes touches";
}

TEST(GameFrame, AfterAWinTheBoardIgnoresTouchesUntilTheCompletedOverlayOpens) {
  Frame f;
  auto& game = f.open(1);
  auto& p = *f.player;
  ASSERT_TRUE(p.chooseLevel(1));
  ASSERT_TRUE(f.hitTarget());
  EXPECT_EQ(game.hits, 1);
  EXPECT_TRUE(game.pFrame.inputLocked());
  // The right feedback: the effect and the character's cheer.
  auto& audio = p.runtime().audio();
  const auto gameok = pawlette::gSoundManager->getHandlerById("gameok");
  bool playing = false;
  // The effect has no fixed channel, so all of them are searched; channels count from 1 up to and
  // including kChannels.
  for (int ch = 1; ch <= engine::Audio::kChannels; ++ch) playing = playing || audio.soundOn(ch) == gameok;
  EXPECT_TRUE(playing);
  EXPECT_EQ(game.pFrame.pCharacters[0]->getCurrentAnimation(0), "ok");
  p.advance(500);
  // Stronger than the lock alone: the target's listener swallows a tap while input is locked, but
  // here the tap must not even land on it.
  EXPECT_FALSE(f.hitTarget()) << "the board no longer takes the finger";
  p.advance(400);
  EXPECT_EQ(game.hits, 1);
  EXPECT_TRUE(p.overlay().empty());
  // At least 900 ms have passed since the winning tap with no overlay, and it must open within the
  // next 200.
  EXPECT_TRUE(p.waitForOverlay("games.gamecompleted", 200));
  auto* completed = p.overlayAs<pawlette::GameCompleted>();
  EXPECT_EQ(completed->pLevel, 1);
  EXPECT_EQ(completed->pDoorId, 1);
  EXPECT_EQ(completed->pFloorId, 1);
}

TEST(GameFrame, WrongFeedbackSnapsAndTheCharacterFrownsThenIdles) {
  Frame f;
  auto& game = f.open(1);
  ASSERT_TRUE(f.player->chooseLevel(1));
  // Called directly, because the target board has no wrong move to make.
  game.pFrame.wrong();
  auto& character = *game.pFrame.pCharacters[0];
  EXPECT_EQ(character.getCurrentAnimation(0), "wrong");
  EXPECT_TRUE(f.player->advanceUntil([&] { return character.getCurrentAnimation(0) == "idle"; }, 5000));
}

TEST(GameFrame, LeavingDuringTheWinWaitOpensNothingOverTheNextScreen) {
  Frame f;
  f.open(1);
  auto& p = *f.player;
  ASSERT_TRUE(p.chooseLevel(1));
  ASSERT_TRUE(f.hitTarget());
  // Leaves well inside the win wait, which the touch test above shows to last more than 900 ms.
  p.advance(300);
  // The stand-in floor purges nothing, so the game is only hidden.
  p.open("scenes.floor");
  // Long enough for the rest of that wait to run out, so a win timer still alive in the hidden
  // game would show its overlay here.
  p.advance(1500);
  EXPECT_EQ(p.scene(), "scenes.floor");
  EXPECT_TRUE(p.overlay().empty()) << p.describe();
}

TEST(GameFrame, NothingOfTheGameRunsOnceItIsPurged) {
  Frame f;
  auto& game = f.open(1);
  auto& p = *f.player;
  ASSERT_TRUE(p.chooseLevel(1));
  std::weak_ptr<engine::DisplayObject> character = game.pFrame.pCharacters[0];
  std::weak_ptr<engine::DisplayObject> hint = game.pFrame.dragHint()->pDisplayGroup;
  // Taken now, as a copy that outlives the scene: once the game is purged, the reference to it
  // must not be used again.
  auto callback = game.pFrame.levelCallback();
  ASSERT_TRUE(f.hitTarget());
  // Counted after the win, so that the pending win timer is included and its loss shows as a
  // smaller number.
  const size_t timersBefore = p.runtime().timers().size();
  p.open("scenes.floor");
  p.runtime().scenes().removeHidden();
  EXPECT_EQ(p.runtime().scenes().find(TargetGame::kName), nullptr);
  EXPECT_TRUE(character.expired() || character.lock()->isRemoved());
  EXPECT_TRUE(hint.expired() || hint.lock()->isRemoved());
  EXPECT_LT(p.runtime().timers().size(), timersBefore) << "the win timer went with the scene";
  // A late advert's completion reaches a game that is gone: nothing is built.
  callback(2);
  p.advance(1500);
  EXPECT_TRUE(p.overlay().empty());
}

TEST(GameFrame, HintsBelongToTheLevelsTheSceneNames) {
  struct Row {
    pawlette::HintWhen when;
    int door, level;
    bool due;
  };
  using W = pawlette::HintWhen;
  // Each rule is tried on both sides. DoorOneLevelOne fails on door 2 by the door and on level 2
  // by the level, while LevelOne holds on door 5 because it ignores the door.
  const Row rows[] = {{W::DoorOneLevelOne, 1, 1, true}, {W::DoorOneLevelOne, 2, 1, false},
                      {W::DoorOneLevelOne, 1, 2, false}, {W::LevelOne, 5, 1, true},
                      {W::LevelOne, 1, 3, false},        {W::EveryLevel, 7, 3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.door) + "/" + std::to_string(row.level));
    auto spec = TargetGame::spec();
    spec.hintWhen = row.when;
    // The row's own door is seeded at 2, because some rows choose level 2 or 3 with nothing played
    // before.
    Frame f({{1, row.door, 2}}, spec);
    auto& game = f.open(row.door);
    ASSERT_TRUE(f.player->chooseLevel(row.level)) << f.player->describe();
    EXPECT_EQ(game.pFrame.hasHint(), row.due);
  }
}

}  // namespace
