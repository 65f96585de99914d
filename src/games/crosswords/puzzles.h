#pragma once
// The word search's level file, "games/crosswords/resource/puzzles.xml": a root "puzzles"
// holding one "puzzle" per door in door order, each holding one "level" per level in level
// order, with the attributes numitems, numwords, verticalallowed (0: across only; absent or
// anything else: across and down), rows and columns, and an "items" element listing each
// picture file (in the game's folder) as the text of an "item". Every list is read as a list
// of one or more elements.
#include <optional>
#include <string>
#include <vector>

#include "games/crosswords/wordgrid.h"

namespace pawlette {
class XmlNode;
}

namespace pawlette::crosswords {

inline constexpr const char* kPuzzleFile = "games/crosswords/resource/puzzles.xml";

// What the screen has room for: the board beside the balloon, the list inside it.
inline constexpr int kMaxRows = 5, kMaxColumns = 6, kMaxWords = 4, kMaxPicturesPerWord = 4;

struct PuzzleLevel {
  LevelSpec spec;
  std::vector<std::string> items;  // picture files by item index - 1
};

// The level element of the door and level in the parsed file, or null.
const XmlNode* levelElement(const XmlNode& document, int door, int level);

// The level's numbers and pictures; nothing when a number is missing or not a whole number.
std::optional<PuzzleLevel> readLevel(const XmlNode& level);

}  // namespace pawlette::crosswords
