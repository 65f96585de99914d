// The whole building played by touches alone, in every language and on every screen shape.
//
// One test a floor, so the floors play side by side: the first floor's test starts from an
// empty documents folder (the tutorial included), and each later floor's test starts from
// the progress the floors before it leave, which each test checks it leaves exactly. The
// building's last floor ends on the end-of-app screen. A floor whose games are not all built
// yet is recorded as done for the floor that ends the building, and has no test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/soundmanager.h"
#include "scenes/floor.h"
#include "tests/playthrough/building.h"

namespace playthrough {
namespace {

struct Case {
  std::string language;
  Shape shape;
  int floor;
};

std::vector<int> playableFloors() {
  std::vector<int> floors;
  for (int floor = 1; floor <= 5; ++floor)
    if (playable(floor)) floors.push_back(floor);
  return floors;
}

// What the floor's test starts from: the floors below it done, and for the floor that ends
// the building also the floors above it that cannot be played yet; nothing at all for the
// building's first floor.
Progress startOf(int floor) {
  const auto floors = playableFloors();
  if (floor == 1) return {};
  std::vector<int> done;
  for (int f = 1; f <= 5; ++f)
    if (f < floor || (floor == floors.back() && f > floor)) done.push_back(f);
  return complete(done);
}

// Every language on every shape on every floor; under the sanitizers, where a floor's run
// takes several times as long, a spread of one run a language that still plays every floor
// and every shape.
std::vector<Case> cases() {
  std::vector<Case> all;
  const auto floors = playableFloors();
#if defined(__SANITIZE_ADDRESS__)
  for (size_t i = 0; i < languages().size(); ++i)
    all.push_back({languages()[i], shapes()[i % shapes().size()], floors[i % floors.size()]});
#else
  for (const auto& language : languages())
    for (const auto& shape : shapes())
      for (int floor : floors) all.push_back({language, shape, floor});
#endif
  return all;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.language << " " << c.shape.name << " floor " << c.floor; }

class PlayThrough : public ::testing::TestWithParam<Case> {};

TEST_P(PlayThrough, EveryDoorOfTheFloorWonByTouchesWithItsReward) {
  const Case& c = GetParam();
  const auto start = startOf(c.floor);
  BuildingRun run({.language = c.language, .shape = c.shape, .progress = start, .firstRun = c.floor == 1});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.enterFloor(c.floor));
  for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door) ASSERT_TRUE(run.playDoor(c.floor, door));

  Progress expected = start;
  expected[c.floor] = complete({c.floor})[c.floor];
  bool building = true;
  for (int f = 1; f <= 5; ++f) building = building && doorsDone(expected, f) == 10;
  if (building) {
    ASSERT_TRUE(run.endOfApp());
    ASSERT_TRUE(run.enterFloor(c.floor));
  }
  ASSERT_TRUE(run.checkInventory(expected));
  ASSERT_TRUE(run.backToMainMenu());
  EXPECT_EQ(run.savedProgress(), expected);
  EXPECT_THAT(run.voiceFailures(), ::testing::IsEmpty());
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.language + "_" + info.param.shape.name + "_floor" + std::to_string(info.param.floor);
}

INSTANTIATE_TEST_SUITE_P(Building, PlayThrough, ::testing::ValuesIn(cases()), caseName);

// Every game the corridors lead to that the app has is played, and every player plays a
// game the app has: a floor whose games land is played from then on.
TEST(PlayThroughFloors, EveryBuiltGameOnTheCorridorsHasItsPlayer) {
  testing_support::Player p;
  for (int floor = 1; floor <= 5; ++floor)
    for (const auto& scene : gameScenes(floor)) {
      if (scene.empty()) continue;
      EXPECT_EQ(p.runtime().scenes().hasScene(scene), levelPlayerFor(scene) != nullptr) << scene;
    }
}

// The runs' packs hold no voice of another language, so one played by mistake is caught.
TEST(PlayThroughFloors, AVoiceOfAnotherLanguageCannotPlayInARun) {
  BuildingRun run({.language = "de"});
  EXPECT_TRUE(pawlette::gSoundManager->directPlayVoiceOff("intro.mp3"));
  EXPECT_FALSE(pawlette::gSoundManager->directPlayVoiceOff("intro.mp3", "resource/speech/", true, "fr"));
  EXPECT_TRUE(pawlette::gSoundManager->directPlayVoiceOff("memory_cat.mp3", "resource/speech/", true, "fr"));
  EXPECT_THAT(run.voiceFailures(), ::testing::AllOf(::testing::Not(::testing::IsEmpty()),
                                                  ::testing::Each(::testing::HasSubstr("speech/fr/intro.mp3"))));
}

}  // namespace
}  // namespace playthrough
