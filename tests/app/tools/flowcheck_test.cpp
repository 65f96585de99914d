// The floor-2 check of the pack validator: every level file reads, and the solution beside
// it connects every colour without crossing holes, walls or other paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "packcheck/flow.h"
#include "tests/app/games/flow/flowfixtures.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

using namespace pawlette::packcheck;

namespace {

// Colour 1 from (1, 1) to (1, 3) round the hole at (1, 2); colour 2 from (3, 1) to (3, 3),
// with a wall below (2, 2).
//   0 # 0
//   . .  .
//   1 . 1   (a wall between (2, 2) and (3, 2))
const std::vector<std::string> kCells{"0e0", "...", "1.1"};
// One character for each cell of kCells: the b in the middle is the wall on the bottom side of (2,
// 2).
const std::vector<std::string> kWalls{"...", ".b.", "..."};
// Cells are [row, column], counted from 1. The paths name colours from 1 while the cells write
// their dots from 0, so path "1" joins the two 0 dots. Its five cells and the three of path "2"
// fill the eight cells that are not the hole.
const char* kSolution = R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3],[1,3]], "2": [[3,1],[3,2],[3,3]]}})";

// The text must be valid JSON, since parse throws otherwise. Broken JSON is tried through a
// solution file in the test of the level files instead.
std::vector<std::string> problems(const std::string& solution) {
  return flowSolutionProblems(flowfixtures::level(kCells, kWalls), nlohmann::json::parse(solution));
}

TEST(FlowCheck, ASolutionMustConnectEveryColourByTheRules) {
  EXPECT_TRUE(problems(kSolution).empty());
  // Drawn from the other dot is as good.
  EXPECT_TRUE(problems(R"({"paths": {"1": [[1,3],[2,3],[2,2],[2,1],[1,1]], "2": [[3,3],[3,2],[3,1]]}})").empty());
  struct Case {
    const char* what;
    const char* solution;
    const char* says;
  };
  // The level stays the same throughout and only the solution changes. In the wall case, for
  // instance, colour 2 goes (3, 1), (2, 1), (2, 2), and its next step down to (3, 2) meets the
  // wall below (2, 2).
  const Case cases[] = {
      {"a colour left out", R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3],[1,3]]}})", "colour 2 has no path"},
      {"through the hole", R"({"paths": {"1": [[1,1],[1,2],[1,3]], "2": [[3,1],[3,2],[3,3]]}})",
       "runs through the hole at (1, 2)"},
      {"through the wall", R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3],[1,3]], "2": [[3,1],[2,1],[2,2],[3,2],[3,3]]}})",
       "passes the wall between (2, 2) and (3, 2)"},
      {"across another path", R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3],[1,3]], "2": [[3,1],[2,1],[3,1]]}})",
       "crosses a path at (2, 1)"},
      {"a jump", R"({"paths": {"1": [[1,1],[2,1],[2,3],[1,3]], "2": [[3,1],[3,2],[3,3]]}})",
       "jumps from (2, 1) to (2, 3)"},
      {"a diagonal", R"({"paths": {"1": [[1,1],[2,2],[1,3]], "2": [[3,1],[3,2],[3,3]]}})", "jumps from (1, 1) to (2, 2)"},
      {"through another dot", R"({"paths": {"1": [[1,1],[2,1],[3,1],[3,2],[2,2],[2,3],[1,3]], "2": [[3,3],[3,2]]}})",
       "runs through colour 2's dot at (3, 1)"},
      {"ending short of the dot", R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3]], "2": [[3,1],[3,2],[3,3]]}})",
       "colour 1 does not run from one of its dots to the other"},
      {"a colour the level does not have", R"({"paths": {"1": [[1,1],[2,1],[2,2],[2,3],[1,3]], "2": [[3,1],[3,2],[3,3]],
       "3": [[2,1],[2,2]]}})", "colour 3 has no dots"},
      {"a cell outside the grid", R"({"paths": {"1": [[1,1],[0,1]], "2": [[3,1],[3,2],[3,3]]}})", "names no cell of the grid: [0,1]"},
      {"a cell that is no pair", R"({"paths": {"1": [[1,1],"2,1"], "2": [[3,1],[3,2],[3,3]]}})", "names no cell of the grid: \"2,1\""},
      {"a path that is no list", R"({"paths": {"1": 5, "2": [[3,1],[3,2],[3,3]]}})", "not a list of two cells"},
      {"no paths at all", R"({"path": {}})", "no \"paths\" object"},
  };
  for (const Case& c : cases) {
    const auto found = problems(c.solution);
    // All the problems are joined because one bad path can break several rules: the path through
    // the wall also enters (2, 1) and (2, 2), which colour 1 uses. The case asks only that the
    // expected fault is among them.
    std::string all;
    for (const auto& p : found) all += p + "; ";
    EXPECT_NE(all.find(c.says), std::string::npos) << c.what << ": " << all;
  }
}

TEST(FlowCheck, EveryLevelFileAndItsSolutionAreChecked) {
  testing_support::TempDir pack;
  const std::string good = flowfixtures::levelText(kCells, kWalls);
  for (int n = 1; n <= kFlowLevelFiles; ++n) {
    packfiles::put(pack / ("games/flow/resource/level" + std::to_string(n) + ".asset"), good);
    packfiles::put(pack / flowSolutionFileName(n), kSolution);
  }
  {
    // The inner block keeps this report of the sound pack apart from the one below, which must
    // count the faults alone.
    Report report;
    checkFlowLevels(pack.path(), report);
    EXPECT_TRUE(report.ok()) << report.problems()[0].file << ": " << report.problems()[0].message;
    // Two files count for each level, the level and its solution.
    EXPECT_EQ(report.filesChecked(), 2 * kFlowLevelFiles);
  }
  // Five faults in five different levels: a missing level, a level that does not read, a missing
  // solution, a solution cut off in the middle, and one that breaks a rule.
  std::filesystem::remove(pack / "games/flow/resource/level4.asset");
  // The last row has lost a dot, so the second colour has only one and cannot be joined.
  packfiles::put(pack / "games/flow/resource/level9.asset", flowfixtures::levelText({"0e0", "...", "1.."}));
  std::filesystem::remove(pack / flowSolutionFileName(17));
  packfiles::put(pack / flowSolutionFileName(22), "{\"paths\": ");
  packfiles::put(pack / flowSolutionFileName(30), R"({"paths": {"1": [[1,1],[1,2],[1,3]], "2": [[3,1],[3,2],[3,3]]}})");
  Report report;
  checkFlowLevels(pack.path(), report);
  // Exactly one problem for each fault, so the missing level 4 draws no second complaint about its
  // solution. An ASSERT, because the lines below index the list.
  ASSERT_EQ(report.problems().size(), 5u);
  EXPECT_EQ(report.problems()[0].file, "games/flow/resource/level4.asset");
  EXPECT_EQ(report.problems()[1].file, "games/flow/resource/level9.asset");
  EXPECT_TRUE(report.mentions("malformed level"));
  // Problems come in the order of the level numbers; sorted by name, level17 would stand before
  // level4.
  EXPECT_EQ(report.problems()[2].file, "games/flow/resource/level17.solution.json");
  EXPECT_EQ(report.problems()[3].file, "games/flow/resource/level22.solution.json");
  EXPECT_EQ(report.problems()[4].file, "games/flow/resource/level30.solution.json");
  EXPECT_TRUE(report.mentions("hole at (1, 2)"));
}

TEST(FlowCheck, AWallBlocksFromEitherOfItsCells) {
  // Walls set on one side only, as no file the game reads gives them: the check does not
  // lean on the reader's mirroring.
  pawlette::FlowLevel level = flowfixtures::level({"0.0", "1.1"});
  const auto rightwards = nlohmann::json::parse(R"({"paths": {"1": [[1,1],[1,2],[1,3]], "2": [[2,1],[2,2],[2,3]]}})");
  const auto leftwards = nlohmann::json::parse(R"({"paths": {"1": [[1,3],[1,2],[1,1]], "2": [[2,3],[2,2],[2,1]]}})");
  // Both directions must pass without walls, or a problem found below could not be put down to the
  // wall.
  ASSERT_TRUE(flowSolutionProblems(level, rightwards).empty());
  ASSERT_TRUE(flowSolutionProblems(level, leftwards).empty());
  // `side` picks which of the cell's four walls to set, and an empty `says` means the wall must
  // not matter. The bottom of (1, 2) and the top of (2, 3) lie between the rows, and both paths
  // stay within their rows.
  struct Case {
    int row, column;
    bool pawlette::FlowWalls::*side;
    const char* says;
  };
  for (const Case& c : {Case{1, 1, &pawlette::FlowWalls::right, "passes the wall"},
                        Case{1, 3, &pawlette::FlowWalls::left, "passes the wall"},
                        Case{1, 2, &pawlette::FlowWalls::bottom, ""}, Case{2, 3, &pawlette::FlowWalls::top, ""},
                        Case{2, 2, &pawlette::FlowWalls::right, "passes the wall"},
                        Case{2, 2, &pawlette::FlowWalls::left, "passes the wall"}}) {
    // A fresh copy for each case, so that walls do not add up from one to the next.
    pawlette::FlowLevel walled = level;
    // The walls lie row by row in a grid three wide, counted from 0: (2, 3) becomes (2 - 1) * 3 +
    // 3 - 1 = 5.
    walled.walls[static_cast<size_t>((c.row - 1) * 3 + c.column - 1)].*c.side = true;
    // Walking both ways makes each wall be met once on leaving its cell and once on entering it.
    for (const auto& solution : {rightwards, leftwards}) {
      std::string all;
      for (const auto& p : flowSolutionProblems(walled, solution)) all += p + "; ";
      if (!*c.says)
        EXPECT_EQ(all, "") << c.row << c.column;
      else
        EXPECT_NE(all.find(c.says), std::string::npos) << c.row << c.column << ": " << all;
    }
  }
  // Up and down, a wall on either cell.
  for (const char* path : {R"({"paths": {"1": [[1,1],[2,1]]}})", R"({"paths": {"1": [[2,1],[1,1]]}})"})
    for (int cell : {0, 1}) {
      pawlette::FlowLevel walled = flowfixtures::level({"0", "0"});
      (cell == 0 ? walled.walls[0].bottom : walled.walls[1].top) = true;
      // The other cell's walls are cleared, so the one wall set above is known from a single side:
      // with cell 0 only walls[0].bottom is left.
      walled.walls[1 - cell] = {};
      const auto found = flowSolutionProblems(walled, nlohmann::json::parse(path));
      ASSERT_EQ(found.size(), 1u) << path << cell;
      EXPECT_NE(found[0].find("passes the wall"), std::string::npos) << path << cell;
    }
}

}  // namespace
