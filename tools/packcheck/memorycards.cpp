/*
 * Reads the puzzle file and the string table once, then walks doors 1 to 10 and hands each item of
 * a door's objects to a DoorCheck, which takes word items and picture items down separate paths.
 * Faults on any door are filed under the puzzle file with the door's number in front. Without a
 * readable puzzle file the check ends at once, while a missing door skips only that door.
 */
#include "packcheck/memorycards.h"

#include <cmath>
#include <map>
#include <set>

#include "core/libs/xmlparser.h"
#include "games/memory/memorypuzzles.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace mem = memory;
constexpr int kDoors = 10, kLevels = 3;
const std::string kFolder = "games/memory/resource/";

// Works on whole path parts: "a..b.png" and "sub/x.png" pass, "sub/../x.png" does not. The root
// name test catches drive-relative names such as "C:x", which is_absolute() alone lets through on
// Windows.
bool plainName(const std::string& name) {
  const fs::path p(name);
  if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// The cast matters because isxdigit is undefined for a negative char, which a non-ASCII byte may
// be.
bool isColour(const std::string& c) {
  if (c.size() != 7 || c[0] != '#') return false;
  for (size_t i = 1; i < c.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(c[i]))) return false;
  return true;
}

// key -> the languages it has a text in (the source language included).
std::map<std::string, std::set<std::string>> translations(const fs::path& pack) {
  std::map<std::string, std::set<std::string>> out;
  const auto text = readWhole(pack / "resource/strings.lan");
  const auto doc = text ? XmlParser().parse(*text) : nullptr;
  const XmlNode* strings = doc ? doc->child("strings") : nullptr;
  // An empty table makes word() report each word in each language, so unreadable strings do not
  // pass unnoticed.
  if (!strings) return out;
  const std::string source = strings->attr("originallanguage").value_or("en");
  for (const XmlNode* s : strings->children("string")) {
    const XmlNode* original = s->child("original");
    if (!original) continue;
    auto& languages = out[original->text()];
    // The source language counts even without a translation element of its own. A key listed twice
    // gathers the languages of both entries.
    languages.insert(source);
    if (const XmlNode* tr = s->child("translations"))
      for (const XmlNode* t : tr->children("translation"))
        if (!t->text().empty()) languages.insert(t->attr("lang").value_or(""));
  }
  return out;
}

// Holds references only, so it must not outlive the arguments of checkMemoryDoors; a new one is
// made for each door. It is filled by position, so the field order matters there.
struct DoorCheck {
  const fs::path& pack;
  const std::vector<std::string>& languages;
  const std::map<std::string, std::set<std::string>>& strings;
  Report& report;
  std::string where;

  void fail(const std::string& what) { report.fail(mem::kPuzzleFile, where + ": " + what); }

  // A bad name returns before it is joined to the folder, so it gives one fault and no lookup
  // outside the folder.
  void file(const std::string& name, const std::string& what) {
    report.checked();
    if (!plainName(name)) return fail(what + " \"" + name + "\" is no file name in the game's folder");
    if (!isFile(pack / (kFolder + name))) fail(what + " " + kFolder + name + " is missing");
  }

  void picture(const mem::Item& item) {
    file(item.picture, "the picture");
    const auto px = imagePixelSize(pack / (kFolder + item.picture));
    if (!px) return;
    // Width and height are each compared only when given, and less than one pixel of difference
    // passes: 99.5 fits a picture 100 wide, 99 is reported.
    if ((item.width && std::fabs(*item.width - px->width) >= 1) || (item.height && std::fabs(*item.height - px->height) >= 1))
      fail(kFolder + item.picture + " is " + std::to_string(px->width) + " x " + std::to_string(px->height) +
           " pixels, not the size the file gives");
  }

  // Dereferences item.text unchecked, so it is only for items that isWord() accepts.
  void word(const mem::Item& item) {
    const std::string key = mem::translationKey(*item.text);
    const auto found = strings.find(key);
    for (const auto& lang : languages)
      if (found == strings.end() || !found->second.count(lang))
        fail("the word " + key + " has no text in \"" + lang + "\" in resource/strings.lan");
    if (!item.color || !isColour(*item.color)) fail("the word " + key + " has no colour of the form #rrggbb");
    // The return guards the loop below, which dereferences speechfile.
    if (!item.speechfile) return fail("the word " + key + " has no voice");
    for (const auto& lang : languages) {
      report.checked();
      if (!plainName(*item.speechfile) || !isFile(pack / "resource/speech" / lang / *item.speechfile))
        fail("the voice of " + key + " is missing in resource/speech/" + lang);
    }
  }

  void item(const mem::Item& item) {
    if (item.isWord())
      word(item);
    else
      picture(item);
    if (item.audiofile) file(*item.audiofile, "the sound");
    // A word's voice is required and word() has looked at it already; for a picture the voice is
    // optional.
    if (item.speechfile && !item.isWord())
      for (const auto& lang : languages) {
        report.checked();
        if (!plainName(*item.speechfile) || !isFile(pack / "resource/speech" / lang / *item.speechfile))
          fail("the voice " + *item.speechfile + " is missing in resource/speech/" + lang);
      }
  }
};

}  // namespace

void checkMemoryDoors(const fs::path& pack, const std::vector<std::string>& languages, Report& report) {
  report.checked();
  const auto text = readWhole(pack / mem::kPuzzleFile);
  if (!text) return report.fail(mem::kPuzzleFile, "missing: every door of floor 5 deals its cards from it");
  const auto doc = XmlParser().parse(*text);
  if (!doc || !doc->child("puzzles")) return report.fail(mem::kPuzzleFile, "has no puzzles element");
  const auto strings = translations(pack);
  for (int door = 1; door <= kDoors; ++door) {
    DoorCheck check{pack, languages, strings, report, "door " + std::to_string(door)};
    const auto puzzle = mem::readPuzzle(*doc, door);
    if (!puzzle) {
      check.fail("is missing");
      continue;
    }
    // Too few objects is reported but does not stop the door: the cards it does have are still
    // checked.
    const int needs = mem::gridFor(door, kLevels).pairs();
    if (static_cast<int>(puzzle->objects.size()) < needs)
      check.fail("has " + std::to_string(puzzle->objects.size()) + " objects; level 3 deals " + std::to_string(needs) +
                 " pairs");
    for (const auto& object : puzzle->objects)
      for (const auto& item : object.items) check.item(item);
  }
}

}  // namespace pawlette::packcheck
