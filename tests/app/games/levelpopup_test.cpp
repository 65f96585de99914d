/*
 * Drives the level choice popup through a scripted player and checks which levels answer, what the
 * dark bar shows, and when the chosen level reaches the callback. A helper stores progress, swaps
 * in a recording advert service and opens the popup as an overlay; the tests then move the clock
 * by hand and compare state between steps of the animation. A choice travels from press to
 * release, through the advert's completion, to the callback. With a new best, an unlock sequence
 * runs first and the gate stays shut until it is done.
 */
#include "games/levelpopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/coreinit.h"
#include "core/soundmanager.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/player.h"

using pawlette::LevelPopup;
using testing_support::DoorProgress;
using testing_support::Player;
using testing_support::PlayerOptions;

namespace {

// Owns the whole player, so each test starts from its own stored progress. The recorder is held by
// plain pointer, and the popup is looked up again on each call.
struct Popup {
  std::unique_ptr<Player> player;
  games_test::RecordingAds* ads = nullptr;
  std::vector<int> chosen;

  // The popup of floor 2, door 5 (or the floor given) over an empty screen.
  explicit Popup(std::vector<DoorProgress> progress = {}, std::optional<bool> isBest = std::nullopt,
                 std::optional<int> floor = 2) {
    PlayerOptions o;
    o.progress = std::move(progress);
    player = std::make_unique<Player>(o);
    // The recorder goes in before the overlay opens, so the popup's requests land in it from the
    // start.
    ads = &games_test::installRecordingAds();
    pawlette::SceneParams params;
    params.floorId = floor;
    params.doorId = 5;
    params.isBestScore = isBest;
    // The callback captures this object's address, so a Popup must stay where it was built for as
    // long as the overlay can call back.
    params.callback = [this](int level) { chosen.push_back(level); };
    engine::SceneOptions options;
    options.params = params;
    player->runtime().scenes().showOverlay("games.levelpopup", options);
  }
  LevelPopup& popup() { return *player->overlayAs<LevelPopup>(); }
  // Levels count from 1 and the array from 0; the level isn't range checked, so pass 1 to 3.
  LevelPopup::LevelButton& button(int level) { return popup().pButtons[level - 1]; }
  engine::Point centreOf(int level) { return Player::centreOf(*button(level).group); }
};

TEST(LevelPopup, ProgressOpensLevelsUpToOnePastTheBestAndMarksTheCompletedOnes) {
  struct Row {
    std::optional<int> stored;  // the door's best, none: no record
    int open;                   // levels that answer
    double bar;                 // the dark bar's scale
  };
  // The bar's scale is 0.33 x (best + 0.0001): a best of 1 gives 0.330033 and a best of 3 gives
  // 0.990033. One level past the best is open, capped at 3, so bests of 2 and 3 both open all
  // three.
  for (const Row& row : {Row{std::nullopt, 1, 0.33 * 0.0001}, Row{1, 2, 0.33 * 1.0001}, Row{2, 3, 0.33 * 2.0001},
                         Row{3, 3, 0.990033}}) {
    SCOPED_TRACE(row.stored.value_or(0));
    std::vector<DoorProgress> progress;
    if (row.stored) progress.push_back({2, 5, *row.stored});
    Popup p(progress);
    // 1100 ms takes the popup past its 1000 ms intro, so the values read below have settled.
    p.player->advance(1100);
    auto& popup = p.popup();
    EXPECT_EQ(popup.pMax, row.stored.value_or(0));
    EXPECT_NEAR(popup.pDarkBar->xScale, row.bar, 1e-9);
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(level);
      auto& b = p.button(level);
      EXPECT_EQ(b.answers, level <= row.open);
      EXPECT_DOUBLE_EQ(b.group->alpha, level <= row.open ? 1 : 0.5);
      const bool marked = level <= row.stored.value_or(0);
      // A level not completed may have no check at all or a hidden one; both count as unmarked.
      EXPECT_EQ(b.check != nullptr && Player::shown(*b.check), marked);
    }
  }
}

TEST(LevelPopup, WithoutAFloorTheStoreAnswersOneAndFloorFourIsDrawn) {
  Popup p({}, std::nullopt, std::nullopt);
  p.player->advance(1100);
  EXPECT_EQ(p.popup().pFloorId, 4);
  EXPECT_EQ(p.popup().pMax, 1) << "the store's answer for a missing floor";
  EXPECT_TRUE(p.button(2).answers);
  // The answered best of 1 opens levels 1 and 2, which leaves 3 locked.
  EXPECT_FALSE(p.button(3).answers);
  EXPECT_EQ(p.popup().pDarkBar->fill, pawlette::hex2rgb("#a4064f"));
}

TEST(LevelPopup, AChoiceAsksForOneInterstitialAndHandsItsLevelOverOnce) {
  Popup p({{2, 5, 1}});
  p.player->advance(100);
  // Pressed during the intro: accepted, as the gate opens when the intro starts.
  p.player->press(p.centreOf(2));
  // The press alone squashes the button to 0.8; the choice itself waits for the release.
  EXPECT_DOUBLE_EQ(p.button(2).group->xScale, 0.8);
  // Let go far from the button: still its level.
  p.player->release({10, 10});
  p.player->tap(p.centreOf(1));  // a second choice while leaving counts for nothing
  EXPECT_TRUE(p.chosen.empty()) << "handed over only when the popup has flown out";
  p.player->advance(350);
  EXPECT_EQ(p.chosen, std::vector<int>{2});
  ASSERT_EQ(p.ads->requests.size(), 1u);
  EXPECT_EQ(p.ads->requests[0].type, "interstitial");
  EXPECT_EQ(p.ads->requests[0].placement, "startgame");
  EXPECT_TRUE(p.player->overlay().empty());
  // More time after the handover would bring out a late second call, from the extra tap or a
  // repeated completion.
  p.player->advance(400);
  EXPECT_EQ(p.chosen.size(), 1u);
}

TEST(LevelPopup, LockedLevelsDoNothing) {
  Popup p({{2, 5, 1}});
  p.player->advance(1100);
  EXPECT_FALSE(p.player->tap(*p.button(3).group)) << "the blocker takes the finger";
  p.player->advance(1000);
  EXPECT_TRUE(p.chosen.empty());
  EXPECT_TRUE(p.ads->requests.empty());
  EXPECT_EQ(p.player->overlay(), "games.levelpopup");
  // A locked button that took the press would have shrunk to 0.8, as an open one does.
  EXPECT_DOUBLE_EQ(p.button(3).group->xScale, 1) << "not even squashed";
}

TEST(LevelPopup, TheCallbackComesFromTheAdvertsCompletion) {
  Popup p;
  // With this off, the recorder keeps the completion in `pending` and the test runs it by hand,
  // which separates the popup's leaving from the advert's end.
  p.ads->answerAtOnce = false;
  ASSERT_TRUE(p.player->chooseLevel(1)) << p.player->describe();
  EXPECT_TRUE(p.chosen.empty()) << "the advert is still showing";
  ASSERT_EQ(p.ads->pending.size(), 1u);
  p.ads->pending[0]();
  EXPECT_EQ(p.chosen, std::vector<int>{1});
}

TEST(LevelPopup, MusicIsTheMenuTuneUntilALevelIsChosen) {
  Popup p;
  p.player->advance(100);
  EXPECT_EQ(pawlette::gSoundManager->pCurrentMusicId, "menu");
  ASSERT_TRUE(p.player->chooseLevel(1));
  EXPECT_EQ(pawlette::gSoundManager->pCurrentMusicId, "ingame");
}

TEST(LevelPopup, ANewBestMarksItsLevelThenOpensTheNextBeforeAnyChoice) {
  // The stored best already includes the new result: level 1 has just been completed, so its check
  // and level 2's opening are still to be played. The bar therefore starts where a best of 0 would
  // put it and ends at 0.330033.
  Popup p({{2, 5, 1}}, true);
  auto& popup = p.popup();
  EXPECT_EQ(popup.pMarkedLevel, 1);
  EXPECT_EQ(popup.pOpenedLevel, 2);
  EXPECT_NEAR(popup.pDarkBar->xScale, 0.33 * 0.0001, 1e-9) << "a third short";
  EXPECT_FALSE(p.button(1).check->visible);
  EXPECT_DOUBLE_EQ(p.button(2).group->alpha, 0.5);
  EXPECT_FALSE(popup.gateOpen());
  // Intro (1000 ms), check fly-in (200 ms), then the next level over 300 + 500 ms.
  p.player->advance(1050);
  EXPECT_FALSE(popup.gateOpen());
  // At 1050 ms level 1 is visible and normally open, but the gate is shut, so this press has to be
  // dropped and not kept for later.
  p.player->press(p.centreOf(1));
  p.player->release(p.centreOf(1));
  // Now at 1250 ms, just after the check has landed at 1200.
  p.player->advance(200);
  EXPECT_TRUE(p.button(1).check->visible);
  EXPECT_DOUBLE_EQ(p.button(1).check->xScale, 1);
  EXPECT_EQ(popup.pStars->state(), engine::Emitter::State::Playing);
  p.player->advance(600);
  EXPECT_FALSE(popup.gateOpen()) << "the next level is still coming alive";
  EXPECT_EQ(popup.pDoorKey->state(), engine::Emitter::State::Playing);
  // Now at 2150 ms. The unlock ends at 1000 + 200 + 300 + 500 = 2000, so the gate is open while
  // the button's pop runs on to 2200.
  p.player->advance(300);
  EXPECT_TRUE(popup.gateOpen());
  EXPECT_EQ(popup.pDoorKey->state(), engine::Emitter::State::Stopped);
  EXPECT_NEAR(popup.pDarkBar->xScale, 0.330033, 1e-9);
  EXPECT_DOUBLE_EQ(p.button(2).group->alpha, 1);
  EXPECT_LT(p.button(2).group->xScale, 1) << "its pop outlasts its fade by 200 ms";
  p.player->advance(250);
  EXPECT_DOUBLE_EQ(p.button(2).group->xScale, 1);
  EXPECT_TRUE(p.chosen.empty()) << "the press during the unlock chose nothing";
}

TEST(LevelPopup, ANewBestAtLevelThreeOpensTheGateOnceItsCheckLands) {
  Popup p({{2, 5, 3}}, true);
  // There is no level 4 to open, so 0 stands for none and the gate waits only for the check, which
  // lands at 1200 ms: shut at 1150, open at 1300.
  EXPECT_EQ(p.popup().pOpenedLevel, 0);
  p.player->advance(1150);
  EXPECT_FALSE(p.popup().gateOpen());
  p.player->advance(150);
  EXPECT_TRUE(p.popup().gateOpen());
  p.player->advance(600);
  EXPECT_NEAR(p.popup().pDarkBar->xScale, 0.990033, 1e-9);
}

}  // namespace
