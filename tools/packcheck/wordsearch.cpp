/*
 * Checks the word search's puzzle file: each door's levels must be present, buildable and supplied
 * with pictures of the right size. checkWordSearchLevels parses the file once and passes each
 * level element it finds to checkLevel, which applies the game's own reading and building rules.
 * An unusable file ends the check, while a bad level leaves the others to be checked.
 */
#include "packcheck/wordsearch.h"

#include <string>

#include "core/libs/xmlparser.h"
#include "games/crosswords/puzzles.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace cw = crosswords;
constexpr int kDoors = 10, kLevels = 3, kCell = 120;
const std::string kFolder = "games/crosswords/resource/";

void checkLevel(const fs::path& pack, const XmlNode& element, const std::string& where, Report& report) {
  const auto fail = [&](const std::string& what) { report.fail(cw::kPuzzleFile, where + ": " + what); };
  const auto level = cw::readLevel(element);
  if (!level) return fail("numitems, numwords, rows or columns is missing or not a whole number");
  const cw::LevelSpec& s = level->spec;
  // Stops here, so the limits and the placement test below only see a spec that the game accepts.
  if (auto why = cw::refusal(s)) return fail("cannot be built: " + *why);
  if (s.rows > cw::kMaxRows || s.columns > cw::kMaxColumns) fail("the board is larger than 5 x 6, beyond the screen");
  if (s.numwords > cw::kMaxWords || s.numitems > cw::kMaxPicturesPerWord)
    fail("the word list is larger than the balloon holds (4 words of 4 pictures)");
  // A spec can pass refusal and still fail here, since this asks whether every order of placement
  // leaves room. The pictures are checked either way.
  if (!cw::neverStuck(s)) fail("cannot always be built: words placed earlier can leave no room for the next");
  for (const auto& item : level->items) {
    report.checked();
    const fs::path file = pack / (kFolder + item);
    // An empty name would point at the folder itself, and two dots in a row could lead out of it.
    if (item.empty() || item.find("..") != std::string::npos) {
      fail("names the picture \"" + item + "\", which is no file name in the game's folder");
    } else if (!isFile(file)) {
      fail("names " + kFolder + item + ", which is missing");
    } else if (auto px = imagePixelSize(file); !px || px->width != kCell || px->height != kCell) {
      // The size must match exactly in both directions; a 120 x 119 picture fails, as does one
      // whose size can't be read.
      fail(kFolder + item + " is not a 120 x 120 picture");
    }
  }
}

}  // namespace

void checkWordSearchLevels(const fs::path& pack, Report& report) {
  report.checked();
  const auto text = readWhole(pack / cw::kPuzzleFile);
  if (!text) return report.fail(cw::kPuzzleFile, "missing: every door of floor 1 reads its levels from it");
  const auto doc = XmlParser().parse(*text);
  if (!doc || !doc->child("puzzles")) return report.fail(cw::kPuzzleFile, "has no puzzles element");
  for (int door = 1; door <= kDoors; ++door)
    for (int level = 1; level <= kLevels; ++level) {
      const std::string where = "door " + std::to_string(door) + " level " + std::to_string(level);
      if (const XmlNode* element = cw::levelElement(*doc, door, level))
        checkLevel(pack, *element, where, report);
      else
        report.fail(cw::kPuzzleFile, where + " is missing");
    }
}

}  // namespace pawlette::packcheck
