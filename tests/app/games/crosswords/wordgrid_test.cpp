#include "games/crosswords/wordgrid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace pawlette::crosswords;

namespace {

// A board of rows x columns, words of numitems pictures, from items pictures.
LevelSpec level(int rows, int columns, int numitems, int numwords, bool vertical, int items) {
  return {numitems, numwords, rows, columns, vertical, items};
}

std::string name(const LevelSpec& s) {
  return std::to_string(s.rows) + "x" + std::to_string(s.columns) + " " + std::to_string(s.numwords) + " words of " +
         std::to_string(s.numitems) + (s.vertical ? " across and down" : " across") + ", " + std::to_string(s.items) +
         " pictures";
}

TEST(WordGrid, DrawnWordsArePlacedWhereTheyMayRunAndTheRestIsFilled) {
  const LevelSpec specs[] = {
      level(3, 4, 2, 2, false, 4), level(4, 5, 3, 3, true, 6), level(5, 6, 4, 4, true, 8),
      level(5, 6, 4, 4, false, 9),
      level(4, 2, 2, 4, false, 2),  // all four words two pictures can make: every one is needed
  };
  for (const LevelSpec& spec : specs) {
    SCOPED_TRACE(name(spec));
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      engine::Random random(seed);
      const auto words = createWords(spec, random);
      ASSERT_EQ(static_cast<int>(words.size()), spec.numwords);
      std::set<Word> distinct(words.begin(), words.end());
      EXPECT_EQ(distinct.size(), words.size());
      for (const Word& w : words) {
        ASSERT_EQ(static_cast<int>(w.size()), spec.numitems);
        for (int i : w) ASSERT_TRUE(i >= 1 && i <= spec.items);
      }
      Board board(spec.rows, spec.columns);
      const auto placed = buildBoard(board, words, spec, random);
      ASSERT_TRUE(placed) << "seed " << seed;
      std::set<std::pair<int, int>> used;
      for (size_t k = 0; k < words.size(); ++k) {
        const Placement& p = (*placed)[k];
        EXPECT_TRUE(p.step == kRight || (spec.vertical && p.step == kDown));
        for (int j = 0; j < spec.numitems; ++j) {
          const Cell c{p.start.row + p.step.dr * j, p.start.column + p.step.dc * j};
          ASSERT_TRUE(board.inside(c));
          EXPECT_EQ(board.item(c), words[k][static_cast<size_t>(j)]) << "the board spells the listed word";
          EXPECT_TRUE(used.insert({c.row, c.column}).second) << "words share no cell";
        }
      }
      for (int r = 1; r <= spec.rows; ++r)
        for (int c = 1; c <= spec.columns; ++c) EXPECT_GE(board.item({r, c}), 1);
    }
  }
}

TEST(WordGrid, EachStartCellSwapsTheDirectionsSoTheFirstTriesAcross) {
  // A one-picture word fits either way at any free cell. The first word's first cell is free
  // and tries across first; a later word whose first cell is taken goes on to a cell that
  // tries down first.
  int down = 0;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    engine::Random random(seed);
    Board board(2, 2);
    const auto placed = placeWords(board, {{1}, {2}, {3}, {4}}, true, random);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->front().step, kRight);
    for (const auto& p : *placed) down += p.step == kDown;
  }
  EXPECT_GT(down, 0);
}

TEST(WordGrid, LevelsThatCannotBeBuiltAreRefusedUpFront) {
  struct Row {
    LevelSpec spec;
    bool refused;
  };
  const Row rows[] = {
      {level(3, 3, 1, 3, true, 2), true},    // two pictures make two one-picture words
      {level(3, 3, 1, 2, true, 2), false},
      {level(4, 2, 2, 4, false, 2), false},  // exactly the four words there are
      {level(5, 2, 2, 5, false, 2), true},
      {level(4, 4, 5, 1, false, 6), true},   // five across on four columns
      {level(5, 4, 5, 1, true, 6), false},   // ... but down five rows
      {level(4, 4, 5, 1, true, 6), true},
      {level(3, 3, 2, 1, true, 1), true},    // one picture
      {level(3, 3, 0, 1, true, 4), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(name(row.spec));
    EXPECT_EQ(refusal(row.spec).has_value(), row.refused);
  }
}

TEST(WordGrid, PlacementGivesUpWhenTheWordsCannotFit) {
  // A 1 x 3 board holds one word of two, never two.
  const LevelSpec spec = level(1, 3, 2, 2, false, 4);
  ASSERT_FALSE(refusal(spec));
  engine::Random random(3);
  Board board(1, 3);
  EXPECT_FALSE(buildBoard(board, {{1, 2}, {2, 1}}, spec, random));
  EXPECT_FALSE(neverStuck(spec));
}

TEST(WordGrid, NeverStuckHoldsOnlyWhenNoEarlierPlacementCanBlockTheRest) {
  struct Row {
    LevelSpec spec;
    bool holds;
  };
  const Row rows[] = {
      {level(2, 3, 2, 3, false, 4), false},  // a word in the middle blocks its row
      {level(2, 4, 2, 2, false, 4), true},
      {level(2, 4, 2, 3, false, 4), false},
      {level(3, 3, 3, 3, true, 4), true},    // three across, or three down: never mixed
      {level(3, 3, 2, 5, true, 4), false},   // five dominoes never fit nine cells
      {level(5, 6, 4, 4, true, 8), true},
      {level(5, 6, 4, 4, false, 8), true},
      {level(4, 6, 4, 5, false, 8), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(name(row.spec));
    EXPECT_EQ(neverStuck(row.spec), row.holds);
  }
}

TEST(WordGrid, ATraceMustMatchIndexForIndex) {
  EXPECT_TRUE(areSolutionsEqual({1, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(areSolutionsEqual({1, 2, 3}, {3, 2, 1}));
  EXPECT_FALSE(areSolutionsEqual({1, 2, 3}, {1, 2}));
  EXPECT_FALSE(areSolutionsEqual({1, 2}, {1, 2, 3}));
}

}  // namespace
