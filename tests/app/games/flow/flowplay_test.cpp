// Every level of the pack is won by touches alone: for each door, levels 1, 2 and 3 are
// chosen in the popup one after another in the same scene, and each is drawn colour by
// colour along the solution stored beside it.
#include <gtest/gtest.h>

#include "games/flow/flow.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/flowplayer.h"
#include "tests/support/player.h"

namespace {

TEST(FlowPlay, EveryLevelOfEveryDoorIsWonFromItsStoredSolution) {
  for (int door = 1; door <= 10; ++door) {
    testing_support::Player p;
    auto floor = games_test::registerStandInFloor(p);
    EXPECT_TRUE(testing_support::playDoor(p, pawlette::FlowGame::kName, door, testing_support::flow::playLevel));
    EXPECT_EQ(floor->params.nextDoor, door + 1);
  }
}

}  // namespace
