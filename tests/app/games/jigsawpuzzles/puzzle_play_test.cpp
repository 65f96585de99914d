// Every level of the classic doors, won through touches alone: from the door's popup through
// the creator and the board to the game-completed overlay, and after level 3 to the floor
// with the next door.
#include <gtest/gtest.h>

#include "tests/app/games/jigsawpuzzles/jigsawfixture.h"

namespace {

using jigsaw_test::Game;

class ClassicDoor : public testing::TestWithParam<int> {};

TEST_P(ClassicDoor, EveryLevelIsWonByTouchesAlone) {
  const int door = GetParam();
  Game g;
  auto& p = *g.player;
  pawlette::SceneParams params;
  params.doorId = door;
  p.open(pawlette::PuzzleCreator::kName, params, 300);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
    ASSERT_TRUE(p.waitForScene(pawlette::PuzzleScene::kName)) << p.describe();
    auto* board = p.sceneAs<pawlette::PuzzleScene>();
    std::string why;
    ASSERT_TRUE(testing_support::jigsaw::playBoard(p, *board, &why)) << why << "\n" << p.describe();
    EXPECT_TRUE(board->won());
    ASSERT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
  }
  ASSERT_TRUE(p.waitForScene("scenes.floor", 20000)) << p.describe();
  EXPECT_EQ(g.floor->params.nextDoor, door + 1);
}

INSTANTIATE_TEST_SUITE_P(Doors, ClassicDoor, testing::Values(1, 7, 9, 10));

}  // namespace
