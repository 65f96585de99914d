#pragma once
// Plays a whole door of a game as a child does: from the level popup through its three
// levels, each won by the game's own player, to the floor screen that the first completion
// of level 3 leads to.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/player.h"

namespace testing_support {

// Wins the level showing on screen by touches; false (and a note in why) when it cannot.
using LevelPlayer = std::function<bool(Player&, std::string* why)>;

// Called with each level as soon as its game-completed overlay shows; a failure stops the door.
using WonCheck = std::function<::testing::AssertionResult(int level)>;

// In the game scene on screen, for levels 1 to 3: chooses the level in the popup, plays it
// and waits for the game-completed overlay. The failure names the step, the door, the level
// and what was showing.
::testing::AssertionResult playLevels(Player& player, int door, const LevelPlayer& playLevel,
                                      const WonCheck& won = {});

// Opens the scene for the door (as the floor screen does, with a fade), plays its levels, then
// waits for "scenes.floor".
::testing::AssertionResult playDoor(Player& player, const std::string& scene, int door, const LevelPlayer& playLevel);

}  // namespace testing_support
