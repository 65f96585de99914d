#include "games/givereward.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/app/games/gamefixture.h"
#include "tests/support/player.h"

using pawlette::GiveReward;
using testing_support::Player;

namespace {

TEST(GiveReward, PopsInAndItsLeaveStepGoesToTheFloorWithTheNextDoor) {
  struct Row {
    std::optional<int> floor, door;
    int wantFloor, wantNext;
  };
  // Door 6 of floor 3 leads to door 7. With neither given, both count as 1, so the next door is 2.
  for (const Row& row : {Row{3, 6, 3, 7}, Row{std::nullopt, std::nullopt, 1, 2}}) {
    SCOPED_TRACE(row.wantNext);
    Player p;
    auto entry = games_test::registerStandInFloor(p);
    pawlette::SceneParams params;
    params.floorId = row.floor;
    params.doorId = row.door;
    engine::SceneOptions options;
    options.params = params;
    p.runtime().scenes().showOverlay("games.givereward", options);
    auto& overlay = *p.overlayAs<GiveReward>();
    EXPECT_DOUBLE_EQ(overlay.pGroup->xScale, 0.3);
    EXPECT_DOUBLE_EQ(overlay.pGroup->alpha, 0);
    p.advance(1100);
    EXPECT_DOUBLE_EQ(overlay.pGroup->xScale, 1);
    EXPECT_DOUBLE_EQ(overlay.pGroup->alpha, 1);
    p.advance(3000);
    EXPECT_EQ(p.overlay(), "games.givereward") << "nothing starts its leave step";
    // The overlay stays up until this call, so the test has to make it before waiting for the
    // floor.
    overlay.leave();
    ASSERT_TRUE(p.waitForScene("scenes.floor")) << p.describe();
    EXPECT_EQ(entry->params.floor, row.wantFloor);
    EXPECT_EQ(entry->params.nextDoor, row.wantNext);
  }
}

}  // namespace
