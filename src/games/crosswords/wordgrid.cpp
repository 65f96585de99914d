/*
 * Generates the words and board of a picture word search and compares traces with words. A level
 * goes through refusal, then createWords, then buildBoard, which runs placeWords and
 * fillEmptySquares on one Board. Item 0 marks a free cell throughout, so filling has to wait until
 * every word is placed. neverStuck stands apart from this path: it draws nothing at random and
 * searches the possible placements exhaustively, with runs held as bit masks.
 */
#include "games/crosswords/wordgrid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/libs/tablehelper.h"

namespace pawlette::crosswords {
namespace {

constexpr int kRedraws = 50;

// items ^ numitems, or a large number once it passes the cap (no overflow).
long long wordCount(int items, int numitems, long long cap) {
  long long n = 1;
  // The cap is tested before each multiplication, so the product stays near it. With 3 items, 4
  // pictures and a cap of 4, n goes 1, 3, 9 and stops there instead of reaching 81.
  for (int i = 0; i < numitems && n <= cap; ++i) n *= items;
  return n;
}

// The word after w, counting words as numbers in base items (digits 1..items).
Word nextWord(Word w, int items) {
  // Adds one from the last position with carry: with 3 items, {1,3} becomes {2,1}. {3,3} wraps
  // round to {1,1}, so repeated calls pass through every word whatever the start.
  for (size_t i = w.size(); i-- > 0;) {
    if (w[i] < items) {
      ++w[i];
      return w;
    }
    w[i] = 1;
  }
  return w;
}

bool fits(const Board& board, Cell start, Step step, size_t length) {
  for (size_t k = 0; k < length; ++k) {
    const Cell c{start.row + step.dr * static_cast<int>(k), start.column + step.dc * static_cast<int>(k)};
    // The inside test must come first, because Board::item indexes its vector without a bounds
    // check.
    if (!board.inside(c) || board.item(c) != 0) return false;
  }
  return true;
}

// Every run of `length` cells as a bit set over the board's cells.
std::vector<uint64_t> runs(const LevelSpec& spec) {
  std::vector<uint64_t> out;
  // Cells are numbered row by row from 0: on a board 4 columns wide, row 2 column 1 is bit 4. The
  // shift needs a number below 64, which neverStuck ensures before calling.
  auto bit = [&](int r, int c) { return uint64_t{1} << ((r - 1) * spec.columns + (c - 1)); };
  std::vector<Step> steps{kRight};
  if (spec.vertical) steps.push_back(kDown);
  for (Step s : steps)
    for (int r = 1; r <= spec.rows; ++r)
      for (int c = 1; c <= spec.columns; ++c) {
        const int lastR = r + s.dr * (spec.numitems - 1), lastC = c + s.dc * (spec.numitems - 1);
        if (lastR > spec.rows || lastC > spec.columns) continue;
        uint64_t run = 0;
        for (int k = 0; k < spec.numitems; ++k) run |= bit(r + s.dr * k, c + s.dc * k);
        out.push_back(run);
      }
  return out;
}

}  // namespace

std::optional<std::string> refusal(const LevelSpec& spec) {
  if (spec.rows < 1 || spec.columns < 1) return "the board has no cells";
  if (spec.numitems < 1 || spec.numwords < 1) return "the words have no pictures";
  if (spec.items < 2) return "fewer than two pictures";
  const int longest = spec.vertical ? std::max(spec.rows, spec.columns) : spec.columns;
  if (spec.numitems > longest) return "words longer than the board allows";
  // The count may be cut short at the cap, but then it is already above numwords, so the
  // comparison still decides correctly.
  if (wordCount(spec.items, spec.numitems, spec.numwords) < spec.numwords) return "too few pictures for different words";
  return std::nullopt;
}

std::vector<Word> createWords(const LevelSpec& spec, engine::Random& random) {
  std::vector<Word> words;
  auto taken = [&](const Word& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  while (static_cast<int>(words.size()) < spec.numwords) {
    Word w(static_cast<size_t>(spec.numitems));
    for (int tries = 0; tries < kRedraws; ++tries) {
      for (int& i : w) i = random.range(1, spec.items);
      if (!taken(w)) break;
    }
    // Still a repeat: the next word not taken, which exists since enough words do.
    while (taken(w)) w = nextWord(w, spec.items);
    words.push_back(std::move(w));
  }
  return words;
}

std::optional<std::vector<Placement>> placeWords(Board& board, const std::vector<Word>& words, bool vertical,
                                                 engine::Random& random) {
  std::vector<Cell> positions;
  for (int r = 1; r <= board.rows(); ++r)
    for (int c = 1; c <= board.columns(); ++c) positions.push_back({r, c});
  std::vector<Placement> placed;
  for (const Word& word : words) {
    positions = tablehelper::unsortTable(positions, false, random);
    std::vector<Step> directions = vertical ? std::vector<Step>{kDown, kRight} : std::vector<Step>{kRight};
    std::optional<Placement> found;
    for (Cell start : positions) {
      directions = tablehelper::unsortTable(directions, false, random);
      for (Step step : directions)
        if (fits(board, start, step, word.size())) {
          found = Placement{start, step};
          break;
        }
      if (found) break;
    }
    // Words placed before the failure stay on the board; buildBoard clears it before each new
    // attempt.
    if (!found) return std::nullopt;
    for (size_t k = 0; k < word.size(); ++k)
      board.set({found->start.row + found->step.dr * static_cast<int>(k),
                 found->start.column + found->step.dc * static_cast<int>(k)},
                word[k]);
    // Placements are kept in word order, so entry i tells where words[i] lies.
    placed.push_back(*found);
  }
  return placed;
}

void fillEmptySquares(Board& board, int items, engine::Random& random) {
  for (int r = 1; r <= board.rows(); ++r)
    for (int c = 1; c <= board.columns(); ++c)
      if (board.item({r, c}) == 0) board.set({r, c}, random.range(1, items));
}

std::optional<std::vector<Placement>> buildBoard(Board& board, const std::vector<Word>& words, const LevelSpec& spec,
                                                 engine::Random& random, int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    board.clear();
    if (auto placed = placeWords(board, words, spec.vertical, random)) {
      fillEmptySquares(board, spec.items, random);
      return placed;
    }
  }
  return std::nullopt;
}

bool neverStuck(const LevelSpec& spec) {
  // Above 64 cells a board does not fit the bit mask. False then means that nothing was proved,
  // not that a word can get stuck.
  if (refusal(spec) || spec.rows * spec.columns > 64) return false;
  const std::vector<uint64_t> all = runs(spec);
  // Every set of runs sharing no cell, taken in index order so each set is met once.
  std::function<bool(int, uint64_t, size_t)> holds = [&](int placed, uint64_t used, size_t from) {
    if (placed == spec.numwords) return true;
    // All runs are examined here, not just those from `from` on, since a later word may lie
    // anywhere. One row of 4 cells with two words of 2 fails at this test: a first word on cells 2
    // and 3 leaves 1 and 4 apart.
    if (std::none_of(all.begin(), all.end(), [used](uint64_t run) { return (run & used) == 0; })) return false;
    for (size_t i = from; i < all.size(); ++i)
      if ((all[i] & used) == 0 && !holds(placed + 1, used | all[i], i + 1)) return false;
    return true;
  };
  return holds(0, 0, 0);
}

// Order counts: a trace {2,1} does not spell the word {1,2}.
bool areSolutionsEqual(const Word& word, const Word& trace) { return word == trace; }

}  // namespace pawlette::crosswords
