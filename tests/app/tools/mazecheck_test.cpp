// The floor-3 checks of the pack validator: the maze proof on small hand-made mazes, and
// the pipes levels' one network to the flower.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/mazes/pipeslevel.h"
#include "packcheck/mazes.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

using namespace pawlette::packcheck;
using pawlette::MazeLayout;
using pawlette::WallRecord;

namespace {

// A box 400 x 200 (walls 10 thick along its edges) split by a wall down the middle from the
// top, leaving a gap of `gap` above the bottom wall's inner face. The ball starts on the
// left, the goal is on the right.
std::vector<WallRecord> splitBox(double gap) {
  return {
      {-200, -95, 400, 10, 0},  {-200, 95, 400, 10, 0},  // top, bottom
      {-195, -100, 200, 10, 90}, {195, -100, 200, 10, 90},  // left, right
      {0, -100, 190 - gap, 10, 90},                       // the middle, down from the top
  };
}

MazeLayout boxLayout(double ball) { return {"test", 1, 1, 400, 200, ball, {-100, 0}, {100, 0}}; }

TEST(MazeProof, TheBallPassesAGapOnlyWhenItFits) {
  struct Case {
    double gap, ball;
    bool solved;
  };
  // A gap of 30 between the middle wall's end and the bottom wall's face; a ball that would
  // only scrape through is no proof (28 leaves less than a cell's slack each side).
  for (const Case& c : {Case{30, 20, true}, Case{30, 27, true}, Case{30, 28, false}, Case{30, 31, false}, Case{12, 20, false}}) {
    const MazeSolution s = solveMaze(splitBox(c.gap), boxLayout(c.ball));
    EXPECT_EQ(s.solved, c.solved) << "gap " << c.gap << " ball " << c.ball << ": " << s.problem;
  }
}

TEST(MazeProof, ThePathRunsStraightThroughTheGapToTheGoal) {
  const MazeLayout layout = boxLayout(20);
  const MazeSolution s = solveMaze(splitBox(60), layout);
  ASSERT_TRUE(s.solved) << s.problem;
  ASSERT_GE(s.path.size(), 3u) << "round the middle wall, not through it";
  EXPECT_DOUBLE_EQ(s.path.front().x, layout.start.x);
  // Every turn lies below the middle wall's end, in the gap.
  for (size_t i = 1; i + 1 < s.path.size(); ++i) EXPECT_GT(s.path[i].y, 30) << i;
  const engine::Point end = s.path.back();
  EXPECT_LE(std::max(0.0, std::abs(end.x - 100) - 10), 10);
}

TEST(MazeProof, AStartInAWallOrAnOpenMazeIsNoProof) {
  MazeLayout inWall = boxLayout(20);
  inWall.start = {0, -50};
  EXPECT_EQ(solveMaze(splitBox(60), inWall).problem, "the ball starts inside a wall or outside the maze");
  auto open = splitBox(60);
  open.pop_back();
  open.erase(open.begin() + 3);  // no right wall: the ball rolls out past the goal
  EXPECT_EQ(solveMaze(open, boxLayout(20)).problem, "the ball can roll out of the maze");
  EXPECT_EQ(solveMaze({}, boxLayout(20)).problem, "the ball can roll out of the maze");
}

TEST(MazeProof, ATurnedWallBlocksWhereItIsTurnedTo) {
  // The box with no middle wall, then a wall turned 90 degrees about its anchor above the
  // start: pointing down it closes the way, pointing right it lies along the top.
  auto walls = splitBox(0);
  walls.pop_back();
  walls.push_back({0, -100, 200, 12, 90});
  EXPECT_FALSE(solveMaze(walls, boxLayout(20)).solved);
  walls.back().rotation = 0;
  EXPECT_TRUE(solveMaze(walls, boxLayout(20)).solved);
}

TEST(MazeCheck, ReportsAMissingFileSkippedWallsAndAnUnsolvableMaze) {
  testing_support::TempDir pack;
  auto wallsJson = [](const std::vector<WallRecord>& walls) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& w : walls)
      out.push_back({{"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height}, {"rotation", w.rotation}});
    return out;
  };
  auto solvable = wallsJson(splitBox(60));
  packfiles::put(pack / "games/mazes/resource/maze1_1.json", solvable.dump());
  packfiles::put(pack / "games/mazes/resource/maze1_2.json", wallsJson(splitBox(5)).dump());
  solvable.push_back({{"x", 1}});
  packfiles::put(pack / "games/mazes/resource/maze1_3.json", solvable.dump());
  std::vector<MazeLayout> layouts;
  for (int level = 1; level <= 4; ++level) {
    MazeLayout l = boxLayout(20);
    l.level = level;
    layouts.push_back(l);
  }
  Report report;
  checkMazes(pack.path(), layouts, report);
  ASSERT_EQ(report.problems().size(), 3u);
  EXPECT_EQ(report.problems()[0].file, "games/mazes/resource/maze1_2.json");
  EXPECT_TRUE(report.mentions("cannot reach the goal"));
  EXPECT_EQ(report.problems()[1].file, "games/mazes/resource/maze1_3.json");
  EXPECT_TRUE(report.mentions("walls the game skips"));
  EXPECT_EQ(report.problems()[2].file, "games/mazes/resource/maze1_4.json");
}

// A pipes level file: for each layer the cells of its network (the source included), the
// pictures chosen by their joins.
nlohmann::json pipesFile(const std::vector<std::vector<pawlette::PipeCellRef>>& layers) {
  pawlette::PipesGrid grid;
  for (size_t l = 0; l < layers.size(); ++l)
    for (const auto& c : layers[l]) grid.at(c.row, c.column).parts[l] = pawlette::PipePart{"maze3straight.png", 0};
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 1; r <= pawlette::kPipeRows; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (int c = 1; c <= pawlette::kPipeColumns; ++c) {
      nlohmann::json rec{{"pRow", r}, {"pColumn", c}, {"pInmortal", false}};
      for (int layer = 1; layer <= 3; ++layer) {
        if (!grid.part(r, c, layer)) continue;
        bool w = false, e = false, s = false, n = false;
        for (const auto& [dir, cell] : grid.neighbours({r, c}, layer))
          (dir == "west" ? w : dir == "east" ? e : dir == "south" ? s : n) = true;
        auto pick = pawlette::pipeForNeighbours(w, e, s, n);
        if (pawlette::PipeCellRef{r, c} == pawlette::pipeSource(layer)) {
          pick = {"maze3init.png", 0};
          rec["pInmortal"] = true;
        }
        rec["pFileNames"][std::to_string(layer)] = pick.picture;
        rec["pRotations"][std::to_string(layer)] = pick.rotation;
      }
      row.push_back(rec);
    }
    rows.push_back(row);
  }
  return rows;
}

// Straight down from the source of the layer to row `to`, then right to column `right`.
std::vector<pawlette::PipeCellRef> run(int layer, int to, int right) {
  const auto src = pawlette::pipeSource(layer);
  std::vector<pawlette::PipeCellRef> out;
  for (int r = src.row; r <= to; ++r) out.push_back({r, src.column});
  for (int c = src.column + 1; c <= right; ++c) out.push_back({to, c});
  return out;
}

struct PipesPack {
  testing_support::TempDir dir;
  void put(int level, int variant, const nlohmann::json& file) {
    packfiles::put(dir / pawlette::pipesLevelFileName(3, level, variant), file.dump());
  }
  // Every level and variant a sound one, but the one given.
  Report check(int level, int variant, const nlohmann::json& file) {
    const auto good = pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 10, 12)});
    for (int l = 1; l <= 3; ++l)
      for (int v = 1; v <= 5; ++v) put(l, v, l == level && v == variant ? file : good);
    Report r;
    checkPipesLevels(dir.path(), r);
    return r;
  }
};

TEST(PipesCheck, ExactlyOneNetworkMustReachTheFlower) {
  PipesPack pack;
  EXPECT_TRUE(pack.check(0, 0, {}).ok());
  struct Case {
    const char* what;
    nlohmann::json file;
    const char* says;
  };
  const Case cases[] = {
      {"none reaches", pipesFile({run(1, 14, 17), run(2, 6, 9), run(3, 10, 12)}), "0 networks reach"},
      {"two reach", pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 14, 18)}), "2 networks reach"},
      // Layer 3's run ends beside the flower's cell, which layer 1 fills: other layers do not join.
      {"a neighbour in another layer", pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 14, 17)}), ""},
  };
  for (const Case& c : cases) {
    const Report r = pack.check(2, 4, c.file);
    if (!*c.says) {
      EXPECT_TRUE(r.ok()) << c.what << ": " << (r.ok() ? "" : r.problems()[0].message);
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.problems()[0].file, "games/mazes/resource/maze3_2_4.json") << c.what;
    EXPECT_TRUE(r.mentions(c.says)) << c.what;
  }
}

TEST(PipesCheck, PicturesMustDrawTheJoinsAndSourcesMustLeadSouth) {
  PipesPack pack;
  auto file = pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 10, 12)});
  file[5][4]["pRotations"]["2"] = 90;  // layer 2's straight down at (6, 5), turned across
  EXPECT_TRUE(pack.check(1, 1, file).mentions("row 6 column 5 layer 2 does not draw its joins"));
  auto sideways = pipesFile({run(1, 14, 18), {{3, 5}, {3, 6}, {4, 6}}, run(3, 10, 12)});
  EXPECT_TRUE(pack.check(1, 1, sideways).mentions("layer 2's source must lead south alone"));
  auto noSource = pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 10, 12)});
  noSource[2][6]["pInmortal"] = false;
  EXPECT_TRUE(pack.check(1, 1, noSource).mentions("layer 3 has no immortal source"));
  auto skipped = pipesFile({run(1, 14, 18), run(2, 6, 9), run(3, 10, 12)});
  skipped[0][0]["pRow"] = 16;
  EXPECT_TRUE(pack.check(1, 1, skipped).mentions("1 cell records the game skips"));
}

}  // namespace
