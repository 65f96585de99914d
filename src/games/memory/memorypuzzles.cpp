/*
 * Turns the memory game's parsed level file into plain structs and supplies the lookups that go
 * with them: the grid size, a translation key and the first card's language. readPuzzle walks from
 * the root through one door's objects down to their items. The functions keep no state between
 * calls, so they can be used in any order.
 */
#include "games/memory/memorypuzzles.h"

#include <algorithm>
#include <cstdlib>

#include "core/libs/xmlparser.h"

namespace pawlette::memory {
namespace {

std::optional<double> number(const XmlNode& node, const char* name) {
  const auto text = node.attr(name);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text->c_str(), &end);
  // Text after the number fails the whole value: "12px" leaves end at the p. Writing the test as
  // !(v > 0) also turns away NaN, for which v <= 0 would be false.
  if (*end != '\0' || !(v > 0) || v > 10000) return std::nullopt;
  return v;
}

}  // namespace

Grid gridFor(int door, int level) {
  // Doors 1-2, 3-5, 6-7 and 8-10; levels 1 to 3.
  static constexpr Grid kGrids[4][3] = {
      {{2, 3}, {2, 4}, {2, 5}},
      {{2, 4}, {2, 5}, {3, 4}},
      {{2, 5}, {3, 4}, {4, 4}},
      {{3, 4}, {4, 4}, {4, 5}},
  };
  // Door 4 falls in group 1, so level 2 gives 2 x 5: ten cards, five pairs. Each grid in the table
  // has an even number of cards, which pairs() relies on.
  const int group = door <= 2 ? 0 : door <= 5 ? 1 : door <= 7 ? 2 : 3;
  const int l = level >= 1 && level <= 3 ? level : 1;
  return kGrids[group][l - 1];
}

std::optional<Puzzle> readPuzzle(const XmlNode& document, int door) {
  const XmlNode* puzzles = document.child("puzzles");
  if (!puzzles) return std::nullopt;
  const auto doors = puzzles->children("puzzle");
  if (door < 1 || door > static_cast<int>(doors.size())) return std::nullopt;
  const XmlNode& node = *doors[static_cast<size_t>(door - 1)];
  Puzzle puzzle;
  // Only the exact text "1" counts; a missing attribute leaves the file's order.
  puzzle.random = node.attr("random") == "1";
  for (const XmlNode* object : node.children("object")) {
    Object o;
    for (const XmlNode* element : object->children("item")) {
      if (o.items.size() == 2) break;  // a pair is two cards
      Item item;
      item.picture = element->text();
      item.width = number(*element, "width");
      item.height = number(*element, "height");
      item.text = element->attr("text");
      item.color = element->attr("color");
      item.speechfile = element->attr("speechfile");
      item.audiofile = element->attr("audiofile");
      o.items.push_back(std::move(item));
    }
    if (!o.items.empty()) puzzle.objects.push_back(std::move(o));
  }
  return puzzle;
}

std::string translationKey(const std::string& text) {
  std::string key = text;
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return key;
}

// The default alone would give an English app two English cards, hence its own case.
std::string firstCardLanguage(const std::string& appLanguage) {
  if (appLanguage == "en") return "la";
  if (appLanguage == "uk") return "es";
  return "en";
}

}  // namespace pawlette::memory
