/*
 * Reads one level out of an already parsed puzzle document: levelElement walks to its element by
 * position, and readLevel turns the attributes and item texts into a PuzzleLevel. Only the form of
 * the numbers is checked here; whether they make a buildable board is judged by refusal in
 * wordgrid.cpp.
 */
#include "games/crosswords/puzzles.h"

#include "core/libs/xmlparser.h"

namespace pawlette::crosswords {
namespace {

std::optional<int> number(const XmlNode& node, const char* name) {
  const auto text = node.attr(name);
  if (!text) return std::nullopt;
  try {
    size_t used = 0;
    const int value = std::stoi(*text, &used);
    // std::stoi stops at the first character it cannot use, so "5x" leaves used at 1 against a
    // size of 2 and is turned down. Empty or out-of-range text throws and ends as nothing too.
    if (used != text->size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

const XmlNode* levelElement(const XmlNode& document, int door, int level) {
  const XmlNode* puzzles = document.child("puzzles");
  if (!puzzles) return nullptr;
  const auto doors = puzzles->children("puzzle");
  if (door < 1 || door > static_cast<int>(doors.size())) return nullptr;
  const auto levels = doors[static_cast<size_t>(door - 1)]->children("level");
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<size_t>(level - 1)];
}

std::optional<PuzzleLevel> readLevel(const XmlNode& level) {
  const auto numitems = number(level, "numitems"), numwords = number(level, "numwords");
  const auto rows = number(level, "rows"), columns = number(level, "columns");
  if (!numitems || !numwords || !rows || !columns) return std::nullopt;
  PuzzleLevel out;
  out.spec.numitems = *numitems;
  out.spec.numwords = *numwords;
  out.spec.rows = *rows;
  out.spec.columns = *columns;
  // A malformed value falls back to 1 like an absent one, so this attribute cannot reject the
  // level as the four above can.
  out.spec.vertical = number(level, "verticalallowed").value_or(1) != 0;
  if (const XmlNode* items = level.child("items"))
    for (const XmlNode* item : items->children("item")) out.items.push_back(item->text());
  out.spec.items = static_cast<int>(out.items.size());
  return out;
}

}  // namespace pawlette::crosswords
