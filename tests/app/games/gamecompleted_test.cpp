#include "games/gamecompleted.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/audio/audio.h"
#include "games/levelpopup.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/player.h"

using pawlette::GameCompleted;
using pawlette::LevelPopup;
using testing_support::DoorProgress;
using testing_support::Player;
using testing_support::PlayerOptions;

namespace {

// The level callback handed to the overlay captures this object, so it must stay at one address
// while the scenes it opened can still call back.
struct Completed {
  std::unique_ptr<Player> player;
  std::shared_ptr<games_test::FloorEntry> floor;
  std::vector<int> built;

  explicit Completed(PlayerOptions options = {}) {
    player = std::make_unique<Player>(options);
    floor = games_test::registerStandInFloor(*player);
  }
  // The optionals are passed on as they are, so a missing level reaches the overlay as missing and
  // not as 0.
  void open(std::optional<int> floorId, std::optional<int> doorId, std::optional<int> level) {
    pawlette::SceneParams params;
    params.floorId = floorId;
    params.doorId = doorId;
    params.level = level;
    params.callback = [this](int l) { built.push_back(l); };
    engine::SceneOptions options;
    options.params = params;
    player->runtime().scenes().showOverlay("games.gamecompleted", options);
  }
  // Reads the file afresh on each call, so it shows what was really written and not what a manager
  // holds in memory.
  std::optional<pawlette::ProgressRecord> stored() const {
    return pawlette::ProgressManager::parse(testing_support::readText(player->documents() / "progress.json"));
  }
  // Runs until the overlay has gone, one way or the other.
  bool finish() {
    // True for the popup and for no overlay at all, so callers still have to check which way it
    // went; false if the overlay is still up after 5000 ms.
    return player->advanceUntil([&] { return player->overlay() != "games.gamecompleted"; }, 5000);
  }
};

// Only a new best at level 3 leads to the floor; anything else returns to the popup. With door 4
// at 2, level 3 is a best, the door ends at 3 and the next door is 5; with door 4 already at 3,
// the same level changes nothing and gives the popup.
TEST(GameCompleted, RecordsNewBestsOnlyAndLeavesForTheFloorAfterADoorsFirstLevelThree) {
  struct Row {
    const char* what;
    std::optional<int> stored;  // the door's best before
    int door;
    std::optional<int> level;
    bool best;
    std::optional<int> nextDoor;  // set: the floor screen; none: the popup again
    int after;                    // the door's best after
  };
  const Row rows[] = {
      {"first level 1", std::nullopt, 4, 1, true, std::nullopt, 1},
      {"level 1 replayed", 2, 4, 1, false, std::nullopt, 2},
      {"level 2 when the door stands at 3", 3, 4, 2, false, std::nullopt, 3},
      {"first level 3", 2, 4, 3, true, 5, 3},
      {"first level 3 from level 1", 1, 4, 3, true, 5, 3},
      {"last door's first level 3", 2, 10, 3, true, 11, 3},
      {"level 3 replayed", 3, 4, 3, false, std::nullopt, 3},
      {"no level", 1, 4, std::nullopt, false, std::nullopt, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerOptions o;
    // The entry is floor, door, best level. Without a stored value the door has no entry at all,
    // which is the case of a door never won.
    if (row.stored) o.progress.push_back({2, row.door, *row.stored});
    Completed c(o);
    // Has to be read before open(), since creation may already rewrite the file. Comparing the
    // whole text also catches a rewrite that leaves this door's value alone but changes something
    // else.
    const std::string before = testing_support::readText(c.player->documents() / "progress.json");
    c.open(2, row.door, row.level);
    auto* overlay = c.player->overlayAs<GameCompleted>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->pIsBest, row.best);
    // Written at creation, before anything shows; and only for a new best.
    const auto record = c.stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pProgress.at(2).at(row.door), row.after);
    if (!row.best) {
      EXPECT_EQ(testing_support::readText(c.player->documents() / "progress.json"), before);
    }
    ASSERT_TRUE(c.finish()) << c.player->describe();
    if (row.nextDoor) {
      EXPECT_EQ(c.player->scene(), "scenes.floor");
      // The next door is simply the door plus one, with no cap: door 10 hands 11 to the floor
      // screen.
      EXPECT_EQ(c.floor->params.nextDoor, row.nextDoor);
      EXPECT_EQ(c.floor->params.floorId, 2);
      EXPECT_EQ(c.floor->params.doorId, row.door);
      EXPECT_TRUE(c.player->overlay().empty());
    } else {
      EXPECT_EQ(c.floor->entries, 0);
      auto* popup = c.player->overlayAs<LevelPopup>();
      ASSERT_NE(popup, nullptr) << c.player->describe();
      EXPECT_EQ(popup->pIsBestScore, row.best);
      EXPECT_EQ(popup->pFloorId, 2);
      // The popup must show the best after this win, not before it: a first level 1 gives 1 here
      // although nothing was stored.
      EXPECT_EQ(popup->pMax, row.after);
    }
  }
}

// Door 2 stands at 2, so level 1 is a replay and the way out is the popup. The level is chosen
// while the completed overlay is still up, and the callback given to open() must run exactly once,
// with 3.
TEST(GameCompleted, ThePopupItReopensBuildsTheChosenLevelThroughTheGamesCallback) {
  Completed c({.progress = {{1, 2, 2}}});
  c.open(1, 2, 1);
  ASSERT_TRUE(c.player->chooseLevel(3)) << c.player->describe();
  EXPECT_EQ(c.built, std::vector<int>{3});
}

// Floor 3 runs 500 ms later than floor 1 both at the cheer and at the way out, so 1700 ms lie
// between the two on either floor.
TEST(GameCompleted, TimelineByFloorWithTheCharactersCheerAndWayOut) {
  struct Row {
    int floor;
    double cheerMs, outMs;  // from show "did"
    const char* character;
  };
  for (const Row& row : {Row{1, 1000, 2700, "Tarko_04"}, Row{3, 1500, 3200, "Noskel_01"}}) {
    SCOPED_TRACE(row.floor);
    Completed c;
    c.open(row.floor, 1, 1);
    auto& overlay = *c.player->overlayAs<GameCompleted>();
    ASSERT_TRUE(overlay.pCharacter);
    EXPECT_EQ(overlay.pCharacter->getCurrentAnimation(0), "beforeenter");
    EXPECT_FALSE(overlay.pCharacter->visible);
    EXPECT_EQ(pawlette::gSoundManager->pCurrentMusicId, std::nullopt) << "the music stopped; the jingle is forced";
    const double start = c.player->runtime().nowMs();
    c.player->advance(520);
    EXPECT_TRUE(overlay.pCharacter->visible);
    EXPECT_EQ(overlay.pCharacter->getCurrentAnimation(0), "enter");
    EXPECT_EQ(overlay.pEmitter->state(), engine::Emitter::State::Playing);
    c.player->advanceUntil([&] { return overlay.pCharacter->getCurrentAnimation(0) == "ok"; }, 3000);
    // The wait's own result needs no check: if the cheer never came, the clock would stand near
    // 3520 ms, far outside the 40 ms allowed around either expected time.
    EXPECT_NEAR(c.player->runtime().nowMs() - start, row.cheerMs, 40);
    ASSERT_TRUE(c.finish());
    EXPECT_NEAR(c.player->runtime().nowMs() - start, row.outMs, 40);
  }
}

TEST(GameCompleted, WithoutItsCharacterTheTimelineStillLeavesOnTime) {
  // Declared before the fixture so that it is destroyed after it: the player reads its resources
  // from this directory.
  testing_support::TempDir pack;
  const std::filesystem::path data = PAWLETTE_SOURCE_DATA_DIR;
  testing_support::linkTreeWithout(data, pack.path(), {"resource/common/characters"});
  Completed c({.resources = pack.path()});
  c.open(1, 1, 3);
  auto& overlay = *c.player->overlayAs<GameCompleted>();
  EXPECT_FALSE(overlay.pCharacter);
  EXPECT_TRUE(c.player->logged("[SPINE] - File not found"));
  const double start = c.player->runtime().nowMs();
  ASSERT_TRUE(c.finish()) << c.player->describe();
  // The same 2700 ms as floor 1 with its character, so the way out must not hang on an animation
  // ending.
  EXPECT_NEAR(c.player->runtime().nowMs() - start, 2700, 40);
  EXPECT_EQ(c.player->scene(), "scenes.floor");
  EXPECT_EQ(c.floor->params.nextDoor, 2);
}

TEST(GameCompleted, JinglePlaysWithMusicOffAndTheTitleIsInTheUsersLanguage) {
  Completed c({.language = "de"});
  // Switched off before opening, because the jingle is looked for on channel 2 with no time
  // advanced in between.
  pawlette::gConfig->setMusicOn(false);
  c.open(5, 1, 1);
  auto& audio = c.player->runtime().audio();
  EXPECT_EQ(audio.soundOn(2), pawlette::gSoundManager->getHandlerById("gamecompleted"));
  EXPECT_TRUE(audio.isPlaying(2));
  auto& overlay = *c.player->overlayAs<GameCompleted>();
  EXPECT_EQ(overlay.pTitle->text(), "GUT GEMACHT!");
  // Floor 5 has no character of its own: one of the four comes all the same.
  ASSERT_TRUE(overlay.pCharacter);
  c.player->advance(1000);
  EXPECT_NEAR(overlay.pTitle->y, c.player->runtime().content().height / 2.0 - 250, 1);
}

TEST(GameCompleted, AFloorWithoutItsOwnCharacterDrawsAnyOfTheFour) {
  Player p;
  std::set<std::string> seen;
  // Forty draws make a missed name very unlikely: with four equally likely names, the chance that
  // one of them never comes is about 4 × 0.75^40, or 1 in 25,000.
  for (int i = 0; i < 40; ++i) seen.insert(GameCompleted::characterFor(5));
  EXPECT_EQ(seen, (std::set<std::string>{"Tarko_04", "Vessa_04", "Noskel_01", "Dubbin_02"}));
  EXPECT_EQ(GameCompleted::characterFor(2), "Vessa_04");
  EXPECT_EQ(GameCompleted::characterFor(4), "Dubbin_02");
}

}  // namespace
