/*
 * Reads the word list and the board from the display objects on screen, then traces each word as a
 * drag over cell centres. Pictures are compared by object name, so a listed word and a run of
 * cells match when their names agree in order. The board and the list are both taken before the
 * first drag, so changes made by a found word do not affect the search for the next.
 */
#include "tests/support/games/crosswordsplayer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace testing_support::crosswords {
namespace {

bool isPicture(const engine::DisplayObject& o) { return o.name.rfind("items/", 0) == 0; }

// The distinct values, rounded, in order: the rows' y or the columns' x.
std::vector<long> lines(const std::vector<engine::Point>& points, bool byY) {
  std::vector<long> out;
  // Rounding lets cells of one row or column share a value despite tiny differences: 99.8 and
  // 100.2 both become 100 and are merged below.
  for (const auto& p : points) out.push_back(std::lround(byY ? p.y : p.x));
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

std::vector<PictureWord> listedWords(const Player& player) {
  // The order in which objects are found is not relied on: rows are sorted by y here, and the
  // pictures within a row by x, which gives reading order.
  auto rows = player.findAll("word");
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return Player::centreOf(*a).y < Player::centreOf(*b).y;
  });
  std::vector<PictureWord> out;
  for (const auto& row : rows) {
    if (!Player::shown(*row) || row->xScale < 0.99) continue;
    auto pictures = player.findAll([](const engine::DisplayObject& o) { return isPicture(o); }, row.get());
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
      return Player::centreOf(*a).x < Player::centreOf(*b).x;
    });
    PictureWord word;
    for (const auto& p : pictures) word.push_back(p->name);
    out.push_back(word);
  }
  return out;
}

std::optional<SeenBoard> seeBoard(const Player& player) {
  const auto cells = player.findAll("cell");
  if (cells.empty()) return std::nullopt;
  std::vector<engine::Point> centres;
  for (const auto& c : cells) centres.push_back(Player::centreOf(*c));
  // The grid is deduced from positions alone: the number of distinct y values is the number of
  // rows, and of distinct x values the number of columns.
  const auto ys = lines(centres, true), xs = lines(centres, false);
  SeenBoard board;
  board.rows = static_cast<int>(ys.size());
  board.columns = static_cast<int>(xs.size());
  board.pictures.assign(ys.size(), std::vector<std::string>(xs.size()));
  board.centres.assign(ys.size(), std::vector<engine::Point>(xs.size()));
  for (size_t i = 0; i < cells.size(); ++i) {
    // The centre is rounded in the same way as in lines(), so the search finds its value and the
    // index is in range. Changing the rounding in one place only would break this.
    const auto r = static_cast<size_t>(std::find(ys.begin(), ys.end(), std::lround(centres[i].y)) - ys.begin());
    const auto c = static_cast<size_t>(std::find(xs.begin(), xs.end(), std::lround(centres[i].x)) - xs.begin());
    const auto pictures = player.findAll([](const engine::DisplayObject& o) { return isPicture(o); }, cells[i].get());
    // One cell without a picture makes the whole board unreadable, so a returned board has a name
    // for each cell that was found.
    if (pictures.empty()) return std::nullopt;
    board.pictures[r][c] = pictures.front()->name;
    board.centres[r][c] = centres[i];
  }
  return board;
}

std::optional<std::vector<engine::Point>> findRun(const SeenBoard& board, const PictureWord& word) {
  if (word.empty()) return std::nullopt;
  const int n = static_cast<int>(word.size());
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.columns; ++c)
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          // A zero step would stay on one cell and could match a word of repeated pictures, so it
          // is allowed only for a word of a single picture.
          if ((dr == 0 && dc == 0) && n > 1) continue;
          std::vector<engine::Point> run;
          for (int k = 0; k < n; ++k) {
            // From row 2, column 3 with dr = -1 and dc = 1, a word of three visits (2,3), (1,4)
            // and (0,5). Leaving the board or meeting a wrong picture ends the run early, and the
            // length check below then rejects it.
            const int rr = r + dr * k, cc = c + dc * k;
            if (rr < 0 || rr >= board.rows || cc < 0 || cc >= board.columns) break;
            if (board.pictures[static_cast<size_t>(rr)][static_cast<size_t>(cc)] != word[static_cast<size_t>(k)]) break;
            run.push_back(board.centres[static_cast<size_t>(rr)][static_cast<size_t>(cc)]);
          }
          if (static_cast<int>(run.size()) == n) return run;
        }
  return std::nullopt;
}

bool playLevel(Player& player, std::string* why) {
  const auto board = seeBoard(player);
  if (!board) {
    if (why) *why = "no board";
    return false;
  }
  for (const auto& word : listedWords(player)) {
    const auto run = findRun(*board, word);
    if (!run) {
      if (why) *why = "a word is nowhere on the board";
      return false;
    }
    // The effect of the drag is not checked here: true from playLevel means that each word was
    // found and traced, not that the level was won.
    player.drag(*run);
    player.advance(100);
  }
  return true;
}

}  // namespace testing_support::crosswords
