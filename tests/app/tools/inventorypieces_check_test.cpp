// The inventory pieces check on small packs: a file the inventory can build every character
// from passes, and each way a character would come out wrong is reported.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "packcheck/checks.h"
#include "packcheck/inventorypieces.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;

namespace {

// Writes a blank picture of the given size, making the folders above it. checkPack relies on that,
// as it later opens the XML file in the same folder and an ofstream makes no folders.
void putPng(const fs::path& file, int w, int h) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  // IMG_SavePNG returns 0 on success. An EXPECT lets the function run on, so the surface is freed
  // even when saving fails.
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
}

// The size matches the 20 x 10 picture checkPack writes. `left` is text rather than a number so
// that a case can pass "4px"; the top of -7.5 shows that negative and broken values are accepted.
std::string element(const std::string& tag, const std::string& file, const std::string& left = "4") {
  return "<" + tag + " width=\"20\" height=\"10\" left=\"" + left + "\" top=\"-7.5\">" + file + "</" + tag + ">";
}

// Five floors of ten pieces, all one 20 x 10 picture; edit changes the text before it is written.
Report checkPack(const std::function<void(std::string&)>& edit = {}) {
  testing_support::TempDir dir;
  const fs::path inv = dir / "resource/inventory";
  putPng(inv / "p.png", 20, 10);
  std::string xml = "<floors>\n";
  for (int floor = 1; floor <= 5; ++floor) {
    xml += "<floor>" + element("back", "p.png") + "<pieces>";
    for (int i = 1; i <= 10; ++i) xml += element("item", "p.png");
    xml += "</pieces></floor>\n";
  }
  xml += "</floors>\n";
  if (edit) edit(xml);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the check reads it.
  std::ofstream(inv / "inventorypieces.xml", std::ios::binary) << xml;
  Report r;
  checkInventoryPieces(dir.path(), r);
  return r;
}

// Changing only the first match puts the fault in floor 1, and for the items in piece 1, which the
// expected messages name.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(InventoryPiecesCheck, AFileEveryCharacterBuildsFromPasses) {
  const Report r = checkPack();
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
  // The pack holds one picture and the XML file, so a count above 50 means that uses are counted:
  // 5 floors of 1 back and 10 pieces give 55.
  EXPECT_GT(r.filesChecked(), 50);
}

TEST(InventoryPiecesCheck, EachFaultIsReportedWithWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    const char* expected;
  };
  // Cases that rename an element change its opening and closing tags alike, so the file stays well
  // formed and only the count is wrong. "<floor>" with its bracket does not match "<floors>". The
  // name ../inventory/p.png leads back to the picture that exists, so it is refused for leaving
  // the folder and not for being missing.
  const Case cases[] = {
      {"a floor too few", [](std::string& x) { replaceFirst(x, "<floor>", "<flor>"); replaceFirst(x, "</floor>", "</flor>"); },
       "has 4 floors"},
      {"a piece too few", [](std::string& x) { replaceFirst(x, element("item", "p.png"), ""); }, "floor 1: has 9 pieces"},
      {"no pieces", [](std::string& x) { replaceFirst(x, "<pieces>", "<pics>"); replaceFirst(x, "</pieces>", "</pics>"); },
       "floor 1: has no pieces"},
      {"a missing picture", [](std::string& x) { replaceFirst(x, element("item", "p.png"), element("item", "q.png")); },
       "floor 1 piece 1: names resource/inventory/q.png, which is missing"},
      {"a wrong size", [](std::string& x) { replaceFirst(x, "<back width=\"20\"", "<back width=\"30\""); },
       "floor 1 back: resource/inventory/p.png is 20 x 10 pixels; the file draws it at 30 x 10"},
      {"a place that is not a number", [](std::string& x) { replaceFirst(x, element("item", "p.png"), element("item", "p.png", "4px")); },
       "floor 1 piece 1: its left is missing or not a number"},
      {"a name outside the folder",
       [](std::string& x) { replaceFirst(x, element("item", "p.png"), element("item", "../inventory/p.png")); },
       "floor 1 piece 1: names ../inventory/p.png, which is outside"},
      {"no floors element", [](std::string& x) { x = "<building/>"; }, "has no floors element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Report r = checkPack(c.edit);
    EXPECT_TRUE(r.mentions(c.expected)) << (r.ok() ? "no problem found" : r.problems().front().message);
    // Problems are filed under the XML file that holds the bad entry, even when the fault is a
    // missing picture.
    for (const auto& p : r.problems()) EXPECT_EQ(p.file, "resource/inventory/inventorypieces.xml");
  }
}

TEST(InventoryPiecesCheck, AMissingFileIsReported) {
  testing_support::TempDir dir;
  Report r;
  checkInventoryPieces(dir.path(), r);
  EXPECT_TRUE(r.mentions("missing"));
}

TEST(InventoryPiecesCheck, ThePackPasses) {
  Report r;
  // Runs on the source data itself, not on a pack built here.
  checkInventoryPieces(PAWLETTE_SOURCE_DATA_DIR, r);
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

}  // namespace
