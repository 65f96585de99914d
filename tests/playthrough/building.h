#pragma once
// The whole building played as a child plays it, headless on the virtual clock: the splash,
// the title, the first-run tutorial, the main menu, a floor's corridor, each door as the
// corridor offers it, its three levels won by the game's own test player, the door's reward,
// the inventory and the end of the app, each reached by touches on the screen alone.
//
// A run is one device: a language (the device's own, so a first run starts in it) and a
// screen shape. It plays on the shipped pack less the other languages' voices, so a voice
// of another language cannot play and is logged; voiceFailures() lists those lines.
//
// Every step returns an assertion result that names what was showing when it failed.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/games/doorplay.h"
#include "tests/support/player.h"
#include "tests/support/testing.h"

namespace playthrough {

struct Shape {
  std::string name;  // used in test names: "4x3", "16x9", "19x9"
  engine::ScreenSize screen;
};
// 4:3, 16:9 and 19.5:9, in device pixels.
const std::vector<Shape>& shapes();
// The build's languages.
const std::vector<std::string>& languages();

// The level player of a game scene, or null when there is none for it.
const testing_support::LevelPlayer* levelPlayerFor(const std::string& scene);
// Every game scene a floor's doors lead to, in door order (empty names where none does).
std::vector<std::string> gameScenes(int floor);
// Whether every door of the floor leads to a game that a player wins (a test checks that the
// players are those of the games the app has).
bool playable(int floor);

// Floor -> door -> best level, as "progress.json" records it.
using Progress = std::map<int, std::map<int, int>>;
// How many doors of the floor, from door 1 on, are done (at level 3) without a gap.
int doorsDone(const Progress& progress, int floor);
// Every door of the floors given at level 3.
Progress complete(const std::vector<int>& floors);
std::vector<testing_support::DoorProgress> asDoors(const Progress& progress);

struct RunOptions {
  std::string language = "en";
  Shape shape{"16x9", {1334, 750}};
  // The progress the documents folder holds at start ("progress.json", when any); a first
  // run has no options file, a later one an options file in the language.
  Progress progress;
  bool firstRun = true;
};

class BuildingRun {
 public:
  explicit BuildingRun(const RunOptions& options);
  ~BuildingRun();

  testing_support::Player& player() { return *player_; }

  // From the maker's splash over the title to the main menu, ready for a floor tap; on a
  // first run through the tutorial and the menu's last tutorial voices.
  ::testing::AssertionResult start();
  // Taps the floor on the building and waits for its corridor, unlocked.
  ::testing::AssertionResult enterFloor(int floor);
  // On the corridor: taps the door, wins its three levels, takes its reward by tapping the
  // key, and waits for the corridor to unlock again (or for the end of the app after the
  // building's last door).
  ::testing::AssertionResult playDoor(int floor, int door);
  // From the corridor: the inventory, each floor's character looked at through its floor
  // button, each expected with its doors done (pieces shown) as the progress says; back to
  // the corridor.
  ::testing::AssertionResult checkInventory(const Progress& progress);
  // The back button, from the corridor to the main menu.
  ::testing::AssertionResult backToMainMenu();
  // After the building's last reward: the end-of-app screen, and the main menu it returns to.
  ::testing::AssertionResult endOfApp();

  // "progress.json" as it stands on disk now, or nothing when it cannot be read.
  std::optional<Progress> savedProgress() const;
  // Log lines of voices or sounds that could not play.
  std::vector<std::string> voiceFailures() const;

 private:
  ::testing::AssertionResult fail(const std::string& what) const;
  ::testing::AssertionResult tapOn(const engine::DisplayObject& object, const std::string& what);
  ::testing::AssertionResult takeReward(int floor, int door);
  ::testing::AssertionResult wellDone(int level) const;

  RunOptions options_;
  testing_support::ScopedEnv locale_;
  std::unique_ptr<testing_support::Player> player_;
};

}  // namespace playthrough
