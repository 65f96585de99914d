/*
 * Checks the path from a wall file on disk to the corners of a wall. Single records are judged by
 * wallsFromJson, which drops bad ones and keeps the rest, while readWallFile finds the file for a
 * door and level and gives nothing when it is absent or broken. The last test needs no file and
 * works out corners from a record alone.
 */
#include "games/mazes/wallfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::WallRecord;
using testing_support::HeadlessApp;
using testing_support::TempDir;

namespace {

struct RecordCase {
  const char* what;
  const char* record;
  bool kept;
};

TEST(WallFile, EachMalformedRecordIsSkippedWithALineAndTheRestKept) {
  const RecordCase cases[] = {
      {"all five numbers", R"({"x": 1, "y": -2, "width": 30, "height": 10, "rotation": 45})", true},
      {"fractions and extra keys", R"({"x": 0.5, "y": 0, "width": 0.25, "height": 0.1, "rotation": -90, "id": 3})", true},
      {"x missing", R"({"y": 0, "width": 30, "height": 10, "rotation": 0})", false},
      {"y a text", R"({"x": 0, "y": "4", "width": 30, "height": 10, "rotation": 0})", false},
      {"rotation null", R"({"x": 0, "y": 0, "width": 30, "height": 10, "rotation": null})", false},
      {"width a flag", R"({"x": 0, "y": 0, "width": true, "height": 10, "rotation": 0})", false},
      {"width 0", R"({"x": 0, "y": 0, "width": 0, "height": 10, "rotation": 0})", false},
      {"height below 0", R"({"x": 0, "y": 0, "width": 30, "height": -10, "rotation": 0})", false},
      {"a list, not a record", R"([0, 0, 30, 10, 0])", false},
      {"a number, not a record", R"(7)", false},
  };
  for (const RecordCase& c : cases) {
    // The good wall of nines comes after the record under test, so finding it last in the result
    // shows that reading went on past a bad record.
    const auto file = nlohmann::json::parse(std::string("[") + c.record +
                                            R"(, {"x": 9, "y": 9, "width": 9, "height": 9, "rotation": 9}])");
    engine::log::Capture log;
    const auto walls = pawlette::wallsFromJson(file, "maze1_1.json");
    ASSERT_TRUE(walls) << c.what;
    // Two walls if the record was kept, otherwise only the wall of nines, which is last either
    // way.
    ASSERT_EQ(walls->size(), c.kept ? 2u : 1u) << c.what;
    EXPECT_DOUBLE_EQ(walls->back().rotation, 9) << c.what;
    EXPECT_EQ(log.contains("Wall 1 of maze1_1.json skipped"), !c.kept) << c.what;
  }
}

TEST(WallFile, AFileThatIsNotAListCountsAsMissing) {
  for (const char* text : {R"({"x": 0})", "3", R"("walls")", "null"}) {
    engine::log::Capture log;
    EXPECT_FALSE(pawlette::wallsFromJson(nlohmann::json::parse(text), "maze2_1.json")) << text;
    EXPECT_TRUE(log.contains("not a list of walls")) << text;
  }
  // An empty list is a valid file with no walls, unlike the texts above, which give no value at
  // all.
  EXPECT_TRUE(pawlette::wallsFromJson(nlohmann::json::array(), "maze2_1.json")->empty());
}

TEST(WallFile, ReadsTheDoorAndLevelFromTheResourceFolder) {
  TempDir resources;
  testing_support::writeText(resources / "games/mazes/resource/maze4_2.json",
                             R"([{"x": 1, "y": 2, "width": 3, "height": 4, "rotation": 5}])");
  testing_support::writeText(resources / "games/mazes/resource/maze4_3.json", "[{");
  engine::RuntimeOptions options;
  // The folder must be set before the app is built from these options; door 4, level 2 then leads
  // to maze4_2.json.
  options.resources = resources.path();
  HeadlessApp app(options);
  const auto walls = pawlette::readWallFile(4, 2);
  ASSERT_TRUE(walls);
  ASSERT_EQ(walls->size(), 1u);
  EXPECT_DOUBLE_EQ((*walls)[0].height, 4);
  engine::log::Capture log;
  // No maze4_1.json was written, while maze4_3.json exists but stops in the middle of a record;
  // both give no value.
  EXPECT_FALSE(pawlette::readWallFile(4, 1));
  EXPECT_FALSE(pawlette::readWallFile(4, 3)) << "a file cut short is no wall file";
  EXPECT_TRUE(log.contains("maze4_1.json"));
}

struct CornerCase {
  double rotation;
  // Four corners as x, y pairs, in the order the table below names.
  double expected[8];
};

TEST(WallFile, RectWorldCoordinatesTurnTheWallAboutTheMiddleOfItsStartEdge) {
  // At 37 degrees sine and cosine differ and neither is 0 or 1, so a swapped function or a wrong
  // sign shows up, which 0 and 90 could partly hide.
  const double c37 = std::cos(37 * M_PI / 180), s37 = std::sin(37 * M_PI / 180);
  // A wall anchored at (10, 20), 100 long and 10 thick.
  const CornerCase cases[] = {
      // Top-left, top-right, bottom-right, bottom-left.
      {0, {10, 15, 110, 15, 110, 25, 10, 25}},
      // Pointing down: A is to the right of the anchor, the wall runs downwards.
      {90, {15, 20, 15, 120, 5, 120, 5, 20}},
      {37,
       {10 + 5 * s37, 20 - 5 * c37, 10 + 5 * s37 + 100 * c37, 20 - 5 * c37 + 100 * s37, 10 - 5 * s37 + 100 * c37,
        20 + 5 * c37 + 100 * s37, 10 - 5 * s37, 20 + 5 * c37}},
  };
  for (const CornerCase& c : cases) {
    // Half the thickness, 5, goes to each side of the anchor and the full 100 along the wall. At
    // 90 degrees the top-left corner is (10 + 5, 20) and the top-right lies 100 further down, at
    // (15, 120).
    const auto corners = pawlette::rectWorldCoordinates(WallRecord{10, 20, 100, 10, c.rotation});
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], c.expected[i], 1e-9) << c.rotation << " corner number " << i;
  }
}

}  // namespace
