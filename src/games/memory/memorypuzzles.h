#pragma once
// The memory game's level file, "games/memory/resource/puzzles.xml": a root "puzzles" holding
// one "puzzle" per door in door order (one puzzle serves the door's three levels), with the
// attribute random (1: objects in a random order), holding "object" elements, each a pair of
// cards made from one "item" (both cards alike) or two (one card each). An item's text is a
// picture file in the game's folder; its attributes: width, height, text (a word card: the
// upper-cased text is its translation key), color, speechfile, audiofile. Every list is read
// as a list of one or more elements.
//
// The grid grows with the door and the level: rows x columns cards, two cards a pair.
#include <optional>
#include <string>
#include <vector>

namespace pawlette {
class XmlNode;
}

namespace pawlette::memory {

inline constexpr const char* kPuzzleFile = "games/memory/resource/puzzles.xml";

struct Item {
  std::string picture;  // the element's text
  std::optional<double> width, height;
  std::optional<std::string> text, color, speechfile, audiofile;
  bool isWord() const { return text.has_value(); }
};

struct Object {
  std::vector<Item> items;  // one or two
};

struct Puzzle {
  bool random = false;
  std::vector<Object> objects;
};

struct Grid {
  int rows = 0, columns = 0;
  int pairs() const { return rows * columns / 2; }
};

// The grid of a door 1..10 and level 1..3 (a level outside gives level 1's, a door outside
// door 10's).
Grid gridFor(int door, int level);

// The door's puzzle in the parsed file; nothing when the door has none. Objects with no item
// are left out.
std::optional<Puzzle> readPuzzle(const XmlNode& document, int door);

// A translation key upper-cased with ASCII rules (the pack's keys are ASCII).
std::string translationKey(const std::string& text);

// The language of a pair's first word card: English, except Latin-American Spanish for an
// English app and Spanish for a Ukrainian one. The second card is in the app's language.
std::string firstCardLanguage(const std::string& appLanguage);

}  // namespace pawlette::memory
