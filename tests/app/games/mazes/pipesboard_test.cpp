/*
 * Pours water through small pipe networks on a real board and checks, by the app's own clock, when
 * cells fill and when the result is reported. BoardApp loads the cells, pour() notes the start
 * time, and the end callback stores the outcome with the milliseconds since then. Each step takes
 * 100 ms, so a cell at depth d fills from 100 d to 100 d + 100. The last test pours nothing and
 * checks the layout instead.
 */
#include "games/mazes/pipesboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/testing.h"

using pawlette::PipesBoard;
using pawlette::PipesGrid;
using testing_support::HeadlessApp;

namespace {

// Members are built in this order and destroyed in reverse, so the board goes before the group and
// the app it stands on. The end callback captures this, so an instance must stay where it was
// built.
struct BoardApp {
  HeadlessApp app;
  engine::GroupPtr root = engine::Group::create(&app->scenesLayer());
  PipesBoard board{*root};
  std::optional<bool> reached;
  double checkedAt = -1;
  double pouredAt = 0;

  // Layer 1 made of the cells given (the first is its source), pictures by their joins.
  explicit BoardApp(const std::vector<std::pair<int, int>>& cells) {
    PipesGrid grid;
    for (auto [r, c] : cells) grid.at(r, c).parts[0] = pawlette::PipePart{"maze3straight.png", 0};
    grid.at(3, 3).immortal = true;
    board.load(grid);
    board.onEndCheck = [this](bool r) {
      reached = r;
      checkedAt = app->nowMs() - pouredAt;
    };
  }
  void pour() {
    pouredAt = app->nowMs();
    board.animateWater(1);
  }
  // Cells count from 1 here and from 0 in pMap. Ask only for cells given to the constructor, since
  // the pointers are not checked.
  engine::Image& water(int r, int c) { return *board.pMap[r - 1][c - 1].pMazeParts[0]->pWater; }
  engine::Image& pipe(int r, int c) { return *board.pMap[r - 1][c - 1].pMazeParts[0]->pImg; }
};

TEST(PipesBoard, ALoopIsWalkedOnceAndTheMissIsCheckedASecondAfterTheDeepestStep) {
  // The source, then a square of four cells: a loop.
  BoardApp b({{3, 3}, {4, 3}, {4, 4}, {5, 3}, {5, 4}});
  b.pour();
  // Depths: (3, 3) 0, (4, 3) 1, (4, 4) 2, (5, 4) 3, (5, 3) 4; the deepest step, back into
  // a wet cell, is 5.
  b.app->advance(450);
  EXPECT_EQ(b.water(3, 3).alpha, 0) << "filled from 0 to 100 ms, faded from 200 to 300";
  EXPECT_NEAR(b.water(5, 3).alpha, 0.5, 0.2) << "depth 4 fills from 400 to 500 ms";
  EXPECT_EQ(b.pipe(3, 3).tint, PipesBoard::kWet);
  EXPECT_NE(b.pipe(5, 3).tint, PipesBoard::kWet);
  b.app->advance(400);
  for (auto [r, c] : {std::pair{3, 3}, {4, 3}, {4, 4}, {5, 3}, {5, 4}}) {
    EXPECT_EQ(b.pipe(r, c).tint, PipesBoard::kWet) << r << "," << c;
    EXPECT_EQ(b.water(r, c).alpha, 0) << r << "," << c;
  }
  EXPECT_FALSE(b.reached);
  b.app->advance(800);
  ASSERT_TRUE(b.reached);
  EXPECT_FALSE(*b.reached);
  EXPECT_NEAR(b.checkedAt, 1500, engine::Runtime::kFrameMs);
}

TEST(PipesBoard, ReachingTheFlowerIsCheckedWhenItsWaterHasFilledIn) {
  std::vector<std::pair<int, int>> way;
  for (int r = 3; r <= 14; ++r) way.push_back({r, 3});
  for (int c = 4; c <= 18; ++c) way.push_back({14, c});
  way.push_back({13, 10});  // a branch, still filling after the flower
  // The branch leaves the way at (14, 10), depth 18, so (5, 10) has depth 27 against the flower's
  // 26 and fills from 2700 to 2800 ms.
  for (int r = 12; r >= 5; --r) way.push_back({r, 10});
  BoardApp b(way);
  b.pour();
  EXPECT_TRUE(b.board.pTargetReached) << "the walk runs in full at the pour";
  b.app->advance(4000);
  ASSERT_TRUE(b.reached);
  EXPECT_TRUE(*b.reached);
  // The flower's cell is 26 steps from the source: its water is in at 2700 ms.
  EXPECT_NEAR(b.checkedAt, 2700, engine::Runtime::kFrameMs);
}

TEST(PipesBoard, ASourceWithNoNetworkStillEndsThePourAsAMiss) {
  BoardApp b({{3, 3}});
  b.pour();
  b.app->advance(1200);
  ASSERT_TRUE(b.reached);
  EXPECT_FALSE(*b.reached);
  EXPECT_NEAR(b.checkedAt, 1100, engine::Runtime::kFrameMs);
}

TEST(PipesBoard, TheMapFitsItsBoxWithTheSourcesUnderTheButtons) {
  BoardApp b({{3, 3}});
  b.board.place({667 - 170, 375});
  EXPECT_DOUBLE_EQ(b.board.pMapGroup->xScale, 0.45);
  EXPECT_NEAR(b.board.cellCentre(3, 3).x, 667 - 505, 3) << "button 1 stands over source 1";
  // Four columns span 180, so a column is 45 wide; fifteen of them from 162 give the flower's 837.
  EXPECT_NEAR(b.board.cellCentre(3, 7).x, 667 - 505 + 180, 3);
  EXPECT_NEAR(b.board.cellCentre(14, 18).x, 667 + 170, 3) << "and the flower over its cell";
  EXPECT_FALSE(b.board.deleteMazePart(b.board.pMap[2][2], 1)) << "a source is immortal";
}

}  // namespace
