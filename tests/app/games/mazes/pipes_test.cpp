/*
 * Plays the pipes game, where one of three buttons pours water into the network that reaches the
 * flower. The winning button is worked out from the board, so the tests can win or miss on purpose
 * whatever variant is shown. A win leads to the completed overlay, and a miss rebuilds the level
 * with the next variant. Further tests take level files out of a copied pack and follow the water
 * sound through hiding and removal of its scene.
 */
#include "games/mazes/pipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/audio/audio.h"
#include "tests/support/games/mazesplayer.h"
#include "tests/support/player.h"

using pawlette::PipesGame;
using testing_support::Player;
using testing_support::mazes::winningButton;

namespace {

constexpr const char* kScene = "games.mazes.pipes";

// `pPosition` counts from 1 into the list of variants, hence the step back by one. It has to be at
// least 1, so a level must have been built first.
int variantShown(PipesGame& game) { return game.pVariants[static_cast<size_t>(game.pPosition - 1)]; }

// False means that the button wasn't found or the tap wasn't taken, so a test can stop before
// waiting on a pour that never began.
bool pour(Player& p, int button) {
  auto b = p.find("pipesbutton" + std::to_string(button));
  return b && p.tap(*b);
}

TEST(Pipes, EveryVariantOfEveryLevelIsWonByTheButtonWhoseNetworkReachesTheFlower) {
  // Door 3 done already, so every level is open and each win leads back to the popup.
  Player p({.progress = {{3, 3, 3}}});
  p.open(kScene, {.doorId = 3});
  for (int level = 1; level <= 3; ++level) {
    std::set<int> variants;
    // Five rounds have to show five different variants for the set below to be complete, so a
    // repeat before all have been seen fails the test.
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE("level " + std::to_string(level) + " round " + std::to_string(round));
      ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
      auto* game = p.sceneAs<PipesGame>();
      ASSERT_TRUE(game && game->pBoard);
      variants.insert(variantShown(*game));
      const int right = winningButton(*game);
      ASSERT_NE(right, 0);
      ASSERT_TRUE(pour(p, right));
      ASSERT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
      EXPECT_EQ(game->pFlower->getCurrentAnimation(), "grow");
    }
    EXPECT_EQ(variants, (std::set<int>{1, 2, 3, 4, 5})) << "level " << level;
  }
}

TEST(Pipes, AWrongPourShowsTheMissAndBringsTheLevelBackWithTheNextVariant) {
  Player p;
  p.open(kScene, {.doorId = 3});
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  auto* game = p.sceneAs<PipesGame>();
  ASSERT_TRUE(game);
  const int first = variantShown(*game);
  // Steps to the next of the three buttons, wrapping round: 1 gives 2, 2 gives 3 and 3 gives 1, so
  // it is never the winning one.
  const int wrong = winningButton(*game) % 3 + 1;
  ASSERT_TRUE(game->pFrame.tapHint()) << "level 1 shows the tap hint";
  ASSERT_TRUE(pour(p, wrong));
  EXPECT_FALSE(game->pFrame.tapHint()) << "the pour takes the hint away";
  EXPECT_FALSE(p.find("pipesbutton1")->visible);
  // A second tap while the can pours is ignored.
  p.tap(engine::Point{game->pButtons[0]->x, game->pButtons[0]->y});
  p.advance(800);
  // The can stands 90 further right per button: for button 2 it is 475 left of the centre. Had the
  // second tap counted, the can would be heading for button 1.
  EXPECT_DOUBLE_EQ(game->pCan->x, p.runtime().content().width / 2.0 - 565 + (wrong - 1) * 90);
  EXPECT_DOUBLE_EQ(game->pCan->rotation, 50);
  EXPECT_TRUE(p.runtime().audio().isPlaying(PipesGame::kWaterChannel));
  // The time the water needs depends on the network, so the test waits for the animation, up to
  // 8000 ms, instead of advancing a fixed time.
  ASSERT_TRUE(p.advanceUntil([&] { return game->pFrame.pCharacters[0]->getCurrentAnimation() == "wrong"; }, 8000));
  EXPECT_FALSE(p.overlay() == "games.gamecompleted");
  // 1000 ms later the same level is back, with the next variant and its buttons.
  ASSERT_TRUE(p.advanceUntil([&] { return variantShown(*game) != first; }, 1100)) << p.describe();
  EXPECT_TRUE(p.find("pipesbutton1")->visible);
  EXPECT_TRUE(game->pFrame.tapHint()) << "every build of level 1 shows the hint";
  ASSERT_TRUE(pour(p, winningButton(*game)));
  EXPECT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
}

}  // namespace

namespace {

TEST(Pipes, AMissingLevelFileShowsTheSourcesAloneAndWritesNothing) {
  // The pack without one level's files.
  testing_support::TempDir pack;
  // The whole pack is copied so that files can be removed without touching the source data.
  std::filesystem::copy(PAWLETTE_SOURCE_DATA_DIR, pack.path(), std::filesystem::copy_options::recursive);
  // All five variants go, as any of them may be the one picked.
  for (int v = 1; v <= 5; ++v) std::filesystem::remove(pack / pawlette::pipesLevelFileName(3, 2, v));
  Player p({.resources = pack.path(), .progress = {{3, 3, 1}}});
  p.open(kScene, {.doorId = 3});
  ASSERT_TRUE(p.chooseLevel(2)) << p.describe();
  auto* game = p.sceneAs<PipesGame>();
  EXPECT_TRUE(p.logged("First Time Map"));
  int parts = 0;
  // Empty slots are null pointers, so only parts really built are counted.
  for (auto& row : game->pBoard->pMap)
    for (auto& cell : row)
      for (auto& part : cell.pMazeParts) parts += part != nullptr;
  EXPECT_EQ(parts, 3) << "the three sources";
  EXPECT_FALSE(std::filesystem::exists(p.documents() / "pipes.json"));
  // A pour into a source with no pipe after it misses, and the level comes back.
  const int shown = game->pPosition;
  ASSERT_TRUE(pour(p, 1));
  // A changed position shows that the miss ran to its end and the level was rebuilt, even with no
  // pipes to flow through.
  ASSERT_TRUE(p.advanceUntil([&] { return game->pPosition != shown; }, 4000)) << p.describe();
}

TEST(Pipes, TheWaterSoundStopsWhenTheSceneHidesAndGoesWithIt) {
  Player p;
  p.open(kScene, {.doorId = 3});
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  ASSERT_TRUE(pour(p, 1));
  p.advance(800);
  auto& audio = p.runtime().audio();
  // The sound's handle is kept because the channel no longer leads to it once the water has
  // stopped.
  const auto sound = audio.soundOn(PipesGame::kWaterChannel);
  ASSERT_NE(sound, 0u) << "the pour plays on channel 17";
  // Hidden behind a screen that keeps it: the water stops, the sound stays loaded.
  p.registerScene("test.keeps", [] { return std::make_unique<engine::Scene>(); });
  p.registerScene("test.purges", [] {
    struct Purging : engine::Scene {
      void show(const engine::SceneEvent& e) override {
        // Removing hidden scenes as this one is about to show destroys the pipes scene, which is
        // what should release its sound.
        if (e.phase == engine::ScenePhase::Will) engine::rt().scenes().removeHidden();
      }
    };
    return std::make_unique<Purging>();
  });
  p.open("test.keeps");
  p.advance(100);
  EXPECT_FALSE(audio.isActive(PipesGame::kWaterChannel));
  // The channel is left at full volume, so whatever plays on it next can be heard.
  EXPECT_EQ(audio.volume(PipesGame::kWaterChannel), 1);
  EXPECT_TRUE(audio.isLoaded(sound));
  p.open("test.purges");
  p.advance(100);
  EXPECT_FALSE(audio.isLoaded(sound)) << "released with the scene";
}

}  // namespace
