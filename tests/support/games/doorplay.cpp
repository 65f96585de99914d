/*
 * Runs levels 1 to 3 of a door in order, with the playing itself passed in as a function, and
 * stops at the first step that fails. playDoor opens the scene and hands over to playLevels, which
 * expects the scene to be on screen already.
 */
#include "tests/support/games/doorplay.h"

namespace testing_support {

::testing::AssertionResult playLevels(Player& player, int door, const LevelPlayer& playLevel, const WonCheck& won) {
  for (int level = 1; level <= 3; ++level) {
    const std::string at = " at door " + std::to_string(door) + " level " + std::to_string(level) + ": ";
    if (!player.chooseLevel(level)) return ::testing::AssertionFailure() << "no choice" << at << player.describe();
    std::string why;
    if (!playLevel(player, &why)) return ::testing::AssertionFailure() << why << at << player.describe();
    // The level player's own success is not enough; the level counts as won only once the overlay
    // shows.
    if (!player.waitForOverlay("games.gamecompleted", 3000))
      return ::testing::AssertionFailure() << "not won" << at << player.describe();
    // An empty WonCheck tests false, so the default argument means no extra check.
    if (won)
      if (auto checked = won(level); !checked) return checked << at << player.describe();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult playDoor(Player& player, const std::string& scene, int door, const LevelPlayer& playLevel) {
  player.open(scene, {.doorId = door}, 300);
  if (auto played = playLevels(player, door, playLevel); !played) return played;
  if (!player.waitForScene("scenes.floor"))
    return ::testing::AssertionFailure() << "no way out to the floor after door " << door << ": " << player.describe();
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
