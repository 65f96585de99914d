#pragma once
// Plays the picture word search the way a child does: reads the words off the balloon and the
// pictures off the board, finds each word as a straight run of cells (any of the eight
// directions, as the game accepts), and traces it with one finger.
#include <optional>
#include <string>
#include <vector>

#include "engine/display/geometry.h"
#include "tests/support/player.h"

namespace testing_support::crosswords {

// A word as the child sees it: its pictures, by file name, in reading order.
using PictureWord = std::vector<std::string>;

// The words the balloon lists, top to bottom (rows still at full size).
std::vector<PictureWord> listedWords(const Player& player);

// The board: the picture and the centre of every cell, by row and column.
struct SeenBoard {
  int rows = 0, columns = 0;
  std::vector<std::vector<std::string>> pictures;
  std::vector<std::vector<engine::Point>> centres;
};
std::optional<SeenBoard> seeBoard(const Player& player);

// The centres of a straight run of neighbouring cells that spells the word, or nothing.
std::optional<std::vector<engine::Point>> findRun(const SeenBoard& board, const PictureWord& word);

// Traces every listed word once; false (and a note in why) when a word is nowhere on the board.
bool playLevel(Player& player, std::string* why = nullptr);

}  // namespace testing_support::crosswords
