// The checks of the building's layer files on small packs: what the main menu and the floor
// screen read beyond the scene layer and its ids is there, and each way it can be missing is
// reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/building.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;

namespace {

// Returns nothing because a fatal ASSERT may only stand in a void function. A failed one leaves
// this helper alone, so the caller goes on with the text unedited.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  ASSERT_NE(text.find(from), std::string::npos) << from;
  // The search resumes behind the text just put in, so a replacement that contains what it
  // replaces is not found again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A floor of three doors with one thing whose touch fires "boing".
Report checkFloor(const std::function<void(std::string& layer, std::string& skeleton)>& edit = {}) {
  testing_support::TempDir dir;
  std::string layer =
      "<layer id=\"floor1\">\n"
      "\t<item type=\"spineobject\" id=\"object1\" left=\"230\" top=\"300\" skeletonfile=\"objects/ball.json\" "
      "atlasfile=\"objects/ball.atlas\" imagespath=\"objects/\"/>\n"
      "\t<doors>\n\t\t<item left=\"0\" top=\"-10\"/>\n\t\t<item left=\"460\" top=\"-10\"/>\n"
      "\t\t<item left=\"920\" top=\"-10\"/>\n\t</doors>\n</layer>\n";
  std::string skeleton = R"({"animations": {"touch": {"events": [{"time": 0, "name": "boing"}]}}})";
  // The edit works on both texts before either is written. Without an argument the function object
  // is empty, tests false, and the sound floor is checked.
  if (edit) edit(layer, skeleton);
  packfiles::put(dir / "resource/floors/floor1.xml", layer);
  packfiles::put(dir / "resource/floors/objects/ball.json", skeleton);
  // The sound keeps this name whatever the edit does. Renaming the event to "crash" therefore asks
  // for objects/crash.mp3, which nobody wrote.
  packfiles::put(dir / "resource/floors/objects/boing.mp3", "ID3");
  Report r;
  // The 3 is the number of doors the check expects, matching the three door items of the unedited
  // layer.
  checkFloorLayers(dir.path(), {"resource/floors/floor1.xml"}, 3, r);
  return r;
}

TEST(BuildingCheck, FloorLayers) {
  // The part after << runs only when the expectation fails, so front() is not called on the empty
  // list of a passing report.
  EXPECT_TRUE(checkFloor().ok()) << checkFloor().problems().front().message;
  struct Case {
    const char* what;
    std::function<void(std::string&, std::string&)> edit;
    const char* says;
  };
  // The doors stand at 0, 460 and 920, so moving the third to 100 puts it left of the second.
  // Replacing "doors>" changes the opening and the closing tag alike, which keeps the file well
  // formed.
  const Case cases[] = {
      {"a door short", [](std::string& l, std::string&) { replaceAll(l, "\t\t<item left=\"920\" top=\"-10\"/>\n", ""); },
       "has 2 doors instead of 3"},
      {"no doors at all", [](std::string& l, std::string&) { replaceAll(l, "doors>", "rooms>"); }, "has 0 doors"},
      {"doors out of order", [](std::string& l, std::string&) { replaceAll(l, "left=\"920\"", "left=\"100\""); },
       "door 3 does not stand right"},
      {"a door without a place", [](std::string& l, std::string&) { replaceAll(l, "left=\"460\" top=\"-10\"", "left=\"460\""); },
       "door 2 has no number"},
      {"a thing that is a picture", [](std::string& l, std::string&) { replaceAll(l, "type=\"spineobject\"", "type=\"image\""); },
       "is no spineobject"},
      {"a thing without touch", [](std::string&, std::string& s) { replaceAll(s, "\"touch\"", "\"idle\""); },
       "has no \"touch\" animation"},
      {"an event without its sound", [](std::string&, std::string& s) { replaceAll(s, "boing", "crash"); },
       "objects/crash.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Report r = checkFloor(c.edit);
    EXPECT_TRUE(r.mentions(c.says)) << (r.ok() ? "passed" : r.problems().front().message);
  }
}

TEST(BuildingCheck, MenuZooms) {
  testing_support::TempDir dir;
  packfiles::put(dir / "menu/layer3.xml", "<layer zoom=\"0.55\">\n</layer>\n");
  packfiles::put(dir / "menu/layer4.xml", "<layer zoom=\"far\">\n</layer>\n");
  packfiles::put(dir / "menu/layer5.xml", "<layer>\n</layer>\n");
  Report r;
  // layer6.xml is listed but was not written, so a missing file is tried beside a zoom that is no
  // number and a layer without one.
  checkMenuZooms(dir.path(), {"menu/layer3.xml", "menu/layer4.xml", "menu/layer5.xml", "menu/layer6.xml"}, r);
  EXPECT_FALSE(r.mentions("layer3.xml"));
  EXPECT_TRUE(r.mentions("layer4.xml"));
  EXPECT_TRUE(r.mentions("layer5.xml"));
  EXPECT_TRUE(r.mentions("layer6.xml"));
  // Three problems for three faulty layers: none is reported twice, and 0.55 draws no complaint.
  EXPECT_EQ(r.problems().size(), 3u);
}

}  // namespace
