/*
 * Feeds level texts to the parser and checks the size, contents and walls it returns, or the log
 * line it leaves when it returns nothing. Most texts start from levelText() and have one piece
 * swapped by replaced(), so a case shows just what differs from a valid level. The last test goes
 * through real files in a temporary resource folder, which needs a running headless app.
 */
#include "games/flow/flowlevel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/log.h"
#include "tests/app/games/flow/flowfixtures.h"
#include "tests/support/testing.h"

using flowfixtures::levelText;
using pawlette::FlowLevel;
using pawlette::FlowWalls;
using pawlette::parseLevelText;

namespace {

// Swaps the first match only and returns the text unchanged when there is none. The pattern must
// therefore match levelText() output exactly, spaces included, or the case ends up testing the
// plain level.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A digit in the grid is one less than its colour, so '0' is read as 1 and '6' as 7. Contents run
// row by row, and colours() names each colour once although it has two dots.
TEST(FlowLevelFile, ReadsDotsHolesAndFreeCellsRowByRow) {
  // Two rows of three: colour 1 at (1, 1) and (2, 3), colour 7 at (1, 3) and (2, 2), a hole.
  const auto level = parseLevelText(levelText({"0.6", "e60"}));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->columns, 3);
  EXPECT_EQ(level->rows, 2);
  EXPECT_EQ(level->contents, (std::vector<int>{1, 0, 7, pawlette::kFlowHole, 7, 1}));
  EXPECT_EQ(level->colours(), (std::vector<int>{1, 7}));
  // Only the second character of each record counts.
  const auto odd = parseLevelText(replaced(levelText({"0.", ".0"}), "[0|cell][.|cell]", "e0zzzzzzx.xxxxxx"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->contents, (std::vector<int>{1, 0, 0, 1}));
}

// The four flags are left, right, top and bottom, in that order.
TEST(FlowLevelFile, WallsAreMirroredOntoTheNeighbourButNotPastTheEdge) {
  const auto level = parseLevelText(levelText({"0.", ".0"}, {"r+", "b."}));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->wallsAt(1, 1), (FlowWalls{false, true, false, false}));
  // Right and bottom of (1, 2): nothing to its right; the cell below gets a top wall, and
  // the left wall comes from (1, 1).
  EXPECT_EQ(level->wallsAt(1, 2), (FlowWalls{true, true, false, true}));
  // Its top wall is the bottom wall of (1, 2), seen from below.
  EXPECT_EQ(level->wallsAt(2, 2), (FlowWalls{false, false, true, false}));
  // This cell follows (1, 2) in row order, so its left flag also shows that the right wall at the
  // edge of row 1 does not wrap round to the next row.
  EXPECT_EQ(level->wallsAt(2, 1), (FlowWalls{false, false, false, true})) << "the last row mirrors nothing";
}

// The pair is read as a number that must equal 1: "+1" counts, while "11" is eleven and "10" is
// ten. Pairs that are no wall do not make the level malformed.
TEST(FlowLevelFile, AWallIsTwoCharactersThatReadAsOne) {
  struct Case {
    const char* record;
    bool wall;
  };
  for (const Case& c : {Case{"01", true}, Case{"+1", true}, Case{"00", false}, Case{"11", false}, Case{"10", false},
                        Case{"-1", false}, Case{"0x", false}}) {
    std::string text = levelText({"0.0"});
    // The 15 characters are "walls_right: " and the first pair, which belongs to (1, 1). Every
    // record here is two characters, so the wall string keeps the length its three cells need.
    text.replace(text.find("walls_right: 00"), 15, std::string("walls_right: ") + c.record);
    const auto level = parseLevelText(text);
    ASSERT_TRUE(level) << c.record;
    EXPECT_EQ(level->wallsAt(1, 1).right, c.wall) << c.record;
    EXPECT_EQ(level->wallsAt(1, 2).left, c.wall) << c.record;
  }
}

// All cases must come out as the same board: two columns, colour 1 at (1, 1) and (2, 2), and a
// wall to the right of (1, 1).
TEST(FlowLevelFile, ToleratesLineEndsTabsAndLinesOutsideTheGrid) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The right wall at (1, 1) is there so that a case which loses or misreads the walls section is
  // noticed.
  const std::string base = levelText({"0.", ".0"}, {"r.", ".."});
  const Case cases[] = {
      {"CR LF line ends", levelText({"0.", ".0"}, {"r.", ".."}, "\r\n")},
      {"tabs around a number", replaced(base, "  x: 2", "\tx:\t2\t\r")},
      {"spaces inside the cell string", replaced(base, "[0|cell]", "[0 |cell ]")},
      {"a colours section that names sizes", base + "colors:\n  x: 9\n  m: [0|cell]\n"},
      {"a walls line before the cell string is left for the one after it",
       replaced(base, "grid:", "grid:\n  walls_right: 0000")},
      {"a later grid section changes the size",
       replaced(levelText({"0..", "..0"}), "colors:", "grid:\n  x: 2\n  y: 2\n  m: [0|cell][.|cell][.|cell][0|cell]\n"
                                                     "  walls_right: 01000000\n  walls_bottom: 00000000\ncolors:")},
  };
  for (const Case& c : cases) {
    engine::log::Capture log;
    const auto level = parseLevelText(c.text);
    ASSERT_TRUE(level) << c.what << "\n" << c.text;
    EXPECT_EQ(level->columns, 2) << c.what;
    EXPECT_EQ(level->contents, (std::vector<int>{1, 0, 0, 1})) << c.what;
    EXPECT_TRUE(level->wallsAt(1, 1).right) << c.what;
    // Tolerated input must also stay silent, with no warning in the log.
    EXPECT_TRUE(log.lines().empty()) << c.what;
  }
}

// The base is valid, so each refusal comes from what the case changes. Its four cells need eight
// digits in each wall string, and each colour present needs exactly two dots.
TEST(FlowLevelFile, MalformedLevelsAreLoggedAndGiveNoBoard) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A pattern ending in a newline, like "[0|cell]\n", picks the last cell record, because the
  // first is followed by another record.
  const std::string base = levelText({"0.", ".0"});
  const Case cases[] = {
      {"columns 0", replaced(base, "x: 2", "x: 0")},
      {"columns below 0", replaced(base, "x: 2", "x: -2")},
      {"columns a fraction", replaced(base, "x: 2", "x: 2.5")},
      {"rows a word", replaced(base, "y: 2", "y: two")},
      {"rows missing", replaced(base, "y: 2", "")},
      {"more rows than a screen holds", replaced(base, "y: 2", "y: 51")},
      {"a cell record short", replaced(base, "[0|cell]\n", "[0|cel\n")},
      {"cell string missing", replaced(base, "  m: ", "  n: ")},
      {"right walls short", replaced(base, "walls_right: 00000000", "walls_right: 0000000")},
      {"bottom walls missing", replaced(base, "walls_bottom:", "walls_below:")},
      // "walls_bottom:" holds "m:": before the cell string it is taken for one, and the walls
      // section that the real cell string opens has no bottom walls.
      {"right walls only before the cell string",
       replaced(replaced(base, "  walls_right: 00000000\n", ""), "grid:", "grid:\n  walls_right: 00000000")},
      {"bottom walls only before the cell string",
       replaced(replaced(base, "  walls_bottom: 00000000\n", ""), "grid:", "grid:\n  walls_bottom: 00000000")},
      {"colour 8", levelText({"7.", ".7"})},
      {"a colour with one dot", levelText({"0.", ".1"})},
      {"a colour with three dots", levelText({"00", ".0"})},
      {"no dots at all", levelText({"..", ".."})},
      {"no grid section", replaced(base, "grid:", "board:")},
  };
  for (const Case& c : cases) {
    engine::log::Capture log;
    EXPECT_FALSE(parseLevelText(c.text)) << c.what;
    // The text checked is the same for all cases and does not tell which rule refused the level,
    // so a new case should break one thing at a time.
    EXPECT_TRUE(log.contains("[FLOW GAME] File error: malformed level")) << c.what;
  }
}

// The names count three levels to each value of the first argument: (4, 2) gives (4 - 1) * 3 + 2 =
// 11 and (10, 3) gives 30.
TEST(FlowLevelFile, ReadsTheDoorsFileFromTheResourceFolderAndSaysWhyItCannot) {
  EXPECT_EQ(pawlette::flowLevelFileName(1, 1), "games/flow/resource/level1.asset");
  EXPECT_EQ(pawlette::flowLevelFileName(4, 2), "games/flow/resource/level11.asset");
  EXPECT_EQ(pawlette::flowLevelFileName(10, 3), "games/flow/resource/level30.asset");

  testing_support::TempDir resources;
  testing_support::writeText(resources / "games/flow/resource/level2.asset", levelText({"0.0"}));
  // A folder under the level's name exists but cannot be read as a file, which must be reported
  // differently from level 1, never created here.
  std::filesystem::create_directories(resources / "games/flow/resource/level3.asset");
  // Starts with a valid level and adds 2 MiB of '#', so that size is the reason for the refusal.
  testing_support::writeText(resources / "games/flow/resource/level4.asset",
                             levelText({"0.0"}) + std::string(2u << 20, '#'));
  engine::RuntimeOptions options;
  // Set before the app is built from these options; the file names passed below are relative to
  // this folder.
  options.resources = resources.path();
  testing_support::HeadlessApp app(options);
  ASSERT_TRUE(pawlette::parseLevelFile(pawlette::flowLevelFileName(1, 2)));
  struct Case {
    int level;
    const char* reason;
  };
  // The first two reasons are the system's own error texts, so they depend on the platform's
  // wording.
  for (const Case& c : {Case{1, "level1.asset: No such file or directory"}, Case{3, "level3.asset: Is a directory"},
                        Case{4, "level4.asset: larger than"}}) {
    engine::log::Capture log;
    EXPECT_FALSE(pawlette::parseLevelFile(pawlette::flowLevelFileName(1, c.level))) << c.level;
    EXPECT_TRUE(log.contains(std::string("[FLOW GAME] File error: games/flow/resource/") + c.reason)) << c.level;
  }
}

}  // namespace
