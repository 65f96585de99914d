// The memory doors check on small packs: doors whose cards can all be made and heard in every
// language pass; each missing or short thing is reported with its door; the shipped doors pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/memorycards.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;
using packfiles::put;
using packfiles::putPng;
using packfiles::replaceNth;

namespace {

// These languages drive both the voice files checkPack writes and the check itself. The strings
// table it writes holds texts for exactly these two, so a language added here needs a translation
// there as well.
const std::vector<std::string> kLanguages{"en", "de"};
// The size must agree with the 128 x 128 picture checkPack writes. The fault rows search for parts
// of this text, such as the width, so a change here has to be made there too.
const std::string kPicture = "<item width=\"128\" height=\"128\" audiofile=\"sounds/s.mp3\">pictures/p.png</item>";
// The word is written in lower case, but the strings table and the expected messages have it as
// BLUE.
const std::string kWord = "<item text=\"blue\" color=\"#2f7fd8\" speechfile=\"memory_blue.mp3\"/>";

// Ten doors of ten pairs each (half pictures, half words); edit changes the file first.
Report checkPack(const std::function<void(std::string&)>& edit = {}) {
  testing_support::TempDir dir;
  putPng(dir / "games/memory/resource/pictures/p.png", 128, 128);
  put(dir / "games/memory/resource/sounds/s.mp3", "ID3");
  for (const auto& lang : kLanguages) put(dir / "resource/speech" / lang / "memory_blue.mp3", "ID3");
  put(dir / "resource/strings.lan",
      "<strings originallanguage=\"en\"><string><original>BLUE</original><translations>"
      "<translation lang=\"en\">BLUE</translation><translation lang=\"de\">BLAU</translation>"
      "</translations></string></strings>");
  std::string xml = "<puzzles>\n";
  for (int door = 1; door <= 10; ++door) {
    xml += "<puzzle random=\"1\">";
    // Five turns of a picture and a word give each door ten objects, and each searched text five
    // occurrences per door.
    for (int i = 0; i < 5; ++i) xml += "<object>" + kPicture + "</object><object>" + kWord + "</object>";
    xml += "</puzzle>\n";
  }
  xml += "</puzzles>\n";
  // The edit touches the level text alone. The picture, sound, voices and strings stay as written,
  // so a changed name points at a file or text that is not there.
  if (edit) edit(xml);
  put(dir / "games/memory/resource/puzzles.xml", xml);
  Report r;
  checkMemoryDoors(dir.path(), kLanguages, r);
  return r;
}

TEST(MemoryCheck, DoorsWhoseCardsCanAllBeMadePass) {
  const Report r = checkPack();
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

TEST(MemoryCheck, EachFaultIsReportedWithItsDoor) {
  struct Row {
    const char* what;
    std::string from, to;
    int nth;  // which occurrence (5 per door)
    std::string expected;
  };
  // Doors hold five occurrences each and nth counts from 0, so nth / 5 + 1 is the door: 15 gives
  // door 4.
  const Row rows[] = {
      {"a missing picture", "pictures/p.png", "pictures/q.png", 0, "door 1: the picture games/memory/resource/pictures/q.png is missing"},
      {"a picture of another size", "width=\"128\"", "width=\"100\"", 5, "door 2: games/memory/resource/pictures/p.png is 128 x 128"},
      {"a missing sound", "sounds/s.mp3", "sounds/t.mp3", 10, "door 3: the sound games/memory/resource/sounds/t.mp3 is missing"},
      {"an untranslated word", "text=\"blue\"", "text=\"red\"", 15, "door 4: the word RED has no text in \"en\""},
      {"a word without its voice", "memory_blue.mp3", "memory_red.mp3", 20, "door 5: the voice of BLUE is missing in resource/speech/en"},
      {"a bad colour", "#2f7fd8", "blue", 25, "door 6: the word BLUE has no colour"},
      {"a name outside the folder", "pictures/p.png", "../p.png", 30, "door 7: the picture \"../p.png\" is no file name"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Report r = checkPack([&](std::string& xml) { replaceNth(xml, row.from, row.to, row.nth); });
    // This can fail on an empty report, where front() would have no element to return, so ok() is
    // asked first.
    EXPECT_TRUE(r.mentions(row.expected)) << (r.ok() ? "no problem found" : r.problems().front().message);
  }
  // Door 8 with eight pairs: its level 3 deals ten.
  const Report shortDoor = checkPack([](std::string& xml) {
    const std::string pair = "<object>" + kPicture + "</object><object>" + kWord + "</object>";
    // Pair 35 is the first of door 8 (7 doors x 5 pairs). Taking out its picture and its word
    // leaves 10 - 2 = 8 objects.
    replaceNth(xml, pair, "", 35);
  });
  EXPECT_TRUE(shortDoor.mentions("door 8: has 8 objects; level 3 deals 10 pairs"));
}

TEST(MemoryCheck, TheShippedDoorsPassInEveryLanguage) {
  Report r;
  checkMemoryDoors(PAWLETTE_SOURCE_DATA_DIR, {"en", "es", "la", "de", "fr", "it", "pt", "ru"}, r);
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

}  // namespace
