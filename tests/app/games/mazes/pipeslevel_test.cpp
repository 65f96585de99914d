/*
 * Checks how maze files become a PipesGrid and how the grid's cells connect. Two table tests cover
 * the choice of a pipe picture from its neighbours and of a water picture from the pipe's name.
 * The reading tests separate two kinds of failure: a bad record costs only itself and a log line,
 * while a file of the wrong shape gives no level at all. The last test builds a grid by hand and
 * follows its layers.
 */
#include "games/mazes/pipeslevel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/system/log.h"

using pawlette::PipeCellRef;
using pawlette::PipesGrid;

namespace {

// The table holds all 16 combinations of the four flags. Rotations run clockwise: the end piece
// opens south at 0, west at 90, north at 180 and east at 270, and the T is closed on the south at
// 0 and on the west at 90.
TEST(PipesLevel, EachNeighbourSetPicksThePipeThatDrawsIt) {
  struct Case {
    bool w, e, s, n;
    const char* picture;
    double rotation;
  };
  const Case cases[] = {
      {false, false, false, false, "maze3straight.png", 0},
      {false, false, false, true, "maze3end.png", 180},
      {false, false, true, false, "maze3end.png", 0},
      {false, true, false, false, "maze3end.png", 270},
      {true, false, false, false, "maze3end.png", 90},
      {false, false, true, true, "maze3straight.png", 0},
      {true, true, false, false, "maze3straight.png", 90},
      {false, true, false, true, "maze3curve.png", 0},
      {false, true, true, false, "maze3curve.png", 90},
      {true, false, true, false, "maze3curve.png", 180},
      {true, false, false, true, "maze3curve.png", 270},
      {true, true, false, true, "maze3t.png", 0},
      {false, true, true, true, "maze3t.png", 90},
      {true, true, true, false, "maze3t.png", 180},
      {true, false, true, true, "maze3t.png", 270},
      {true, true, true, true, "maze3cross.png", 0},
  };
  for (const Case& c : cases) {
    const auto pick = pawlette::pipeForNeighbours(c.w, c.e, c.s, c.n);
    EXPECT_EQ(pick.picture, c.picture) << c.w << c.e << c.s << c.n;
    EXPECT_EQ(pick.rotation, c.rotation) << c.w << c.e << c.s << c.n;
  }
}

TEST(PipesLevel, WaterPicturesFollowThePipeNamesFirstMatchFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"maze3curve.png", "maze3watercurve.png"}, {"maze3cross.png", "maze3watercross.png"},
      {"maze3end.png", "maze3waterend.png"},     {"maze3init.png", "maze3waterinit.png"},
      {"maze3t.png", "maze3watert.png"},         {"maze3straight.png", "maze3waterstraight.png"},
      {"maze3curvedend.png", "maze3watercurve.png"},
  };
  // "maze3curvedend.png" contains both "curve" and "end"; it must get the curve's water, so the
  // order in which names are tried matters.
  for (const auto& [pipe, water] : cases) EXPECT_EQ(pawlette::waterPictureFor(pipe), water) << pipe;
}

// One row of records; the grid places each by its own pRow and pColumn.
nlohmann::json oneRow(nlohmann::json records) { return nlohmann::json::array({std::move(records)}); }

TEST(PipesLevel, RecordsGoWhereTheySayAndBadOnesAreSkippedWithALine) {
  const auto file = oneRow(nlohmann::json::parse(R"([
    {"pRow": 3, "pColumn": 3, "pInmortal": true, "pFileNames": ["maze3init.png"], "pRotations": [0]},
    {"pRow": 4, "pColumn": 3, "pFileNames": {"1": "maze3end.png", "3": "maze3cross.png"}, "pRotations": {"1": 180}},
    {"pRow": 0, "pColumn": 3, "pFileNames": ["maze3end.png"]},
    {"pRow": 5, "pColumn": 21, "pFileNames": ["maze3end.png"]},
    {"pRow": 5.5, "pColumn": 2},
    {"pRow": 6, "pColumn": 2, "pFileNames": ["maze3pipe.png"]},
    {"pRow": 6, "pColumn": 3, "pFileNames": [42]},
    {"pRow": 6, "pColumn": 4, "pFileNames": "maze3end.png"},
    {"pRow": 6, "pColumn": 5, "pFileNames": [null, null, null, "maze3end.png"]},
    {"pRow": 6, "pColumn": 6, "pFileNames": ["maze3end.png"], "pRotations": ["ninety"]},
    "a cell",
    {"pRow": 7, "pColumn": 7}
  ])"));
  engine::log::Capture log;
  const auto level = pawlette::pipesLevelFromJson(file, "maze3_1_1.json");
  ASSERT_TRUE(level);
  // The nine are row 0, column 21, row 5.5, the unknown picture, the number as a name, the names
  // given as plain text, a fourth layer, the rotation in words and the bare string. The last
  // record, with no pictures, is valid and not counted.
  EXPECT_EQ(level->skipped, 9);
  // The line gives the record's place in the file, counted from 1: this third record has pRow 0.
  EXPECT_TRUE(log.contains("maze3_1_1.json row 1 column 3 skipped"));
  const PipesGrid& g = level->grid;
  ASSERT_TRUE(g.part(3, 3, 1));
  EXPECT_EQ(g.part(3, 3, 1)->picture, "maze3init.png");
  EXPECT_TRUE(g.at(3, 3).immortal);
  // With an object in place of a list, the keys are layer numbers from 1, so a layer can be left
  // out, as 2 is here.
  ASSERT_TRUE(g.part(4, 3, 1) && g.part(4, 3, 3));
  EXPECT_EQ(g.part(4, 3, 1)->rotation, 180);
  EXPECT_EQ(g.part(4, 3, 3)->rotation, 0) << "no rotation given: 0";
  EXPECT_FALSE(g.part(4, 3, 2));
  EXPECT_FALSE(g.at(4, 3).immortal);
  // A faulty record leaves nothing behind: the one at column 6 has a good picture, yet its bad
  // rotation drops the whole record.
  for (int c = 2; c <= 6; ++c) EXPECT_FALSE(g.part(6, c, 1)) << c;
}

TEST(PipesLevel, AFileThatIsNoGridReadsAsNothing) {
  for (const char* text : {"{}", "[]", "[1, 2]", R"({"pRow": 1})"}) {
    engine::log::Capture log;
    EXPECT_FALSE(pawlette::pipesLevelFromJson(nlohmann::json::parse(text), "x.json")) << text;
    EXPECT_TRUE(log.contains("not a list of rows")) << text;
  }
  // Rows shorter than the first are read as far as they go.
  const auto ragged = nlohmann::json::parse(R"([[{"pRow": 1, "pColumn": 1}, {"pRow": 1, "pColumn": 2}],
                                               [{"pRow": 2, "pColumn": 1}]])");
  // The first row sets a width of 2, so the second cell that row 2 lacks is the one skip.
  EXPECT_EQ(pawlette::pipesLevelFromJson(ragged, "x.json")->skipped, 1);
}

TEST(PipesLevel, LayersJoinOnlyTheirOwnNeighbours) {
  PipesGrid g;
  // Layers count from 1 and parts from 0.
  auto put = [&](int r, int c, int layer) { g.at(r, c).parts[layer - 1] = pawlette::PipePart{"maze3straight.png", 0}; };
  for (int r = 3; r <= 14; ++r) put(r, 3, 1);
  for (int c = 4; c <= 18; ++c) put(14, c, 2);  // along the bottom, but in layer 2
  // (14, 3) and (14, 4) touch but lie in different layers, so the way breaks there.
  EXPECT_FALSE(g.joins(1, {3, 3}, {14, 18}));
  EXPECT_TRUE(g.joins(2, {14, 4}, {14, 18}));
  put(14, 4, 1);
  // Layer 1 now reaches (14, 4) but ends there; a cell with parts in both layers does not lead
  // from one to the other.
  EXPECT_FALSE(g.joins(1, {3, 3}, {14, 18}));
  for (int c = 5; c <= 18; ++c) put(14, c, 1);
  EXPECT_TRUE(g.joins(1, {3, 3}, {14, 18}));
  put(15, 4, 1);
  put(13, 4, 1);
  const auto around = g.neighbours({14, 4}, 1);
  // The two cells just added complete the four sides. The order checked below, west, east, south,
  // north, is also the argument order of pipeForNeighbours.
  ASSERT_EQ(around.size(), 4u);
  EXPECT_EQ(around[0].first, "west");
  EXPECT_EQ(around[1].first, "east");
  EXPECT_EQ(around[2].first, "south");
  EXPECT_EQ(around[3].first, "north");
  EXPECT_EQ(around[3].second, (PipeCellRef{13, 4}));
}

}  // namespace
