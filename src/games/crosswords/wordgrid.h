#pragma once
// The picture word search's board logic, apart from any display: drawing the words, placing
// them on the board, filling the rest, and judging a trace. A word is a list of item indices
// (1-based positions in the level's item list); the board is rows x columns cells, each
// holding an item index (0: none yet).
//
// Generation is bounded: a level whose words cannot exist or cannot fit is refused before
// anything is drawn, and placement gives up after a fixed number of attempts. neverStuck()
// proves a level's board can always take its words whatever was placed before, which the
// pack validator checks for every shipped level.
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/random.h"

namespace pawlette::crosswords {

struct LevelSpec {
  int numitems = 0;  // pictures per word
  int numwords = 0;
  int rows = 0, columns = 0;
  bool vertical = true;  // words may run down as well as across
  int items = 0;         // pictures the level has
};

using Word = std::vector<int>;

struct Step {
  int dr = 0, dc = 0;
  bool operator==(const Step&) const = default;
};
inline constexpr Step kDown{1, 0}, kRight{0, 1};

struct Cell {
  int row = 0, column = 0;  // 1-based
  bool operator==(const Cell&) const = default;
};

class Board {
 public:
  Board(int rows, int columns) : rows_(rows), columns_(columns), items_(static_cast<size_t>(rows * columns), 0) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool inside(Cell c) const { return c.row >= 1 && c.row <= rows_ && c.column >= 1 && c.column <= columns_; }
  int item(Cell c) const { return items_[index(c)]; }
  void set(Cell c, int item) { items_[index(c)] = item; }
  void clear() { std::fill(items_.begin(), items_.end(), 0); }

 private:
  size_t index(Cell c) const { return static_cast<size_t>((c.row - 1) * columns_ + (c.column - 1)); }
  int rows_, columns_;
  std::vector<int> items_;
};

// Why the level cannot be built (for the log line), or nothing when it can be tried: too few
// pictures for numwords different words, words longer than every direction allows, a board
// or a word of no size.
std::optional<std::string> refusal(const LevelSpec& spec);

// numwords pairwise different words of numitems indices in 1..items, each index drawn
// uniformly. A word that repeats an earlier one is drawn again a bounded number of times,
// then replaced by the next word not yet taken (counting words as numbers in base items), so
// the drawing always ends. Requires refusal(spec) to be nothing.
std::vector<Word> createWords(const LevelSpec& spec, engine::Random& random);

// Where a placed word lies: its first cell and its step.
struct Placement {
  Cell start;
  Step step;
};

// Places the words in order on an emptied board as the game does: one shuffled list of every
// cell (row by row, reshuffled before each word), and at each start cell the directions
// (down and right, or right alone) reshuffled; the first run of free cells wins, and words
// never share cells. Nothing when a word finds no room.
std::optional<std::vector<Placement>> placeWords(Board& board, const std::vector<Word>& words, bool vertical,
                                                 engine::Random& random);

// Every empty cell gets an index drawn from 1..items.
void fillEmptySquares(Board& board, int items, engine::Random& random);

// Repeats placement on an emptied board up to `attempts` times, then fills the rest.
inline constexpr int kPlacementAttempts = 20;
std::optional<std::vector<Placement>> buildBoard(Board& board, const std::vector<Word>& words, const LevelSpec& spec,
                                                 engine::Random& random, int attempts = kPlacementAttempts);

// True when, whatever runs the earlier words took, every further word of the level still
// finds a free run: the placement can never fail. Counts every set of fewer than numwords
// runs that share no cell.
bool neverStuck(const LevelSpec& spec);

// A trace spells the word: the same length and the same index at every position.
bool areSolutionsEqual(const Word& word, const Word& trace);

}  // namespace pawlette::crosswords
