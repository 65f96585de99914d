/*
 * Checks how a character is put together from a back, up to ten numbered pieces and, on some
 * floors, a front, as laid out in inventorypieces.xml. How many pieces show comes from the caller
 * or, without a count, from the run of finished doors in the global progress manager, which the
 * fixture creates for each test. The fault tests point the app at other resource folders, with
 * pieces missing, numbers unusable or no file at all, and expect a log line and a character made
 * of whatever is left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/libs/xmlparser.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "scenes/inventoryhelper.h"
#include "tests/support/testing.h"

using pawlette::CharacterGroup;
using pawlette::InventoryHelper;
using testing_support::HeadlessApp;

namespace {

// Which pictures of a character show, back to front.
std::vector<bool> shownOf(const CharacterGroup& c) {
  std::vector<bool> out;
  for (const auto& child : c.children()) out.push_back(child->visible);
  return out;
}

struct InventoryHelperTest : ::testing::Test {
  HeadlessApp app;
  void SetUp() override {
    pawlette::gProgressManager = std::make_unique<pawlette::ProgressManager>();
    pawlette::gProgressManager->load();
  }
  void TearDown() override { pawlette::gProgressManager.reset(); }
  // Level 3 is what counts as finished; a door at level 2 earns no piece.
  void completeDoors(int floor, std::vector<int> doors) {
    for (int d : doors) pawlette::gProgressManager->completeGame(floor, d, 3);
  }
};

TEST_F(InventoryHelperTest, ProgressShowsThePiecesOfTheLeadingCompletedDoors) {
  completeDoors(2, {1, 2, 3, 5});
  // This breaks the run after door 3, so door 5 adds nothing and floor 2 shows three pieces.
  pawlette::gProgressManager->completeGame(2, 4, 2);  // door 4 not finished
  completeDoors(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  struct Row {
    int floor;
    int pieces;
    bool front;
  };
  for (const Row& r : {Row{2, 3, true}, Row{3, 0, false}, Row{5, 10, false}, Row{1, 0, true}}) {
    SCOPED_TRACE(r.floor);
    auto c = InventoryHelper::createCharacter(r.floor);
    // Filled in child order. For floor 2 that is the back, three shown pieces, seven hidden ones
    // and the front, 12 entries in all; hidden pieces are still children.
    std::vector<bool> want{true};  // the back
    for (int i = 1; i <= 10; ++i) want.push_back(i <= r.pieces);
    if (r.front) want.push_back(true);
    EXPECT_EQ(shownOf(*c), want);
    EXPECT_EQ(c->pFront != nullptr, r.front);
    EXPECT_TRUE(c->anchorChildren);
  }
}

TEST_F(InventoryHelperTest, ShownCountsGivenOrDefaultedAreKeptApart) {
  completeDoors(4, {1, 2, 3, 4, 5, 6});
  // A given 0 must mean no pieces at all. If it were taken for "not given", progress would make it
  // 6.
  auto none = InventoryHelper::createCharacter(4, 0);
  auto defaulted = InventoryHelper::createCharacter(4);
  auto two = InventoryHelper::createCharacter(4, 2);
  auto count = [](const CharacterGroup& c) {
    int n = 0;
    for (bool b : shownOf(c)) n += b;
    return n - 2;  // back and front always show
  };
  EXPECT_EQ(count(*none), 0);
  EXPECT_EQ(count(*defaulted), 6);
  EXPECT_EQ(count(*two), 2);
}

TEST_F(InventoryHelperTest, PiecesLieWhereTheFileSaysAndAssembleTheCharacter) {
  const auto* third = InventoryHelper::getPieceXML(3, 3);
  ASSERT_NE(third, nullptr);
  const auto at = InventoryHelper::getPiecePosition(3, 3);
  ASSERT_TRUE(at);
  auto c = InventoryHelper::createCharacter(3, 10);
  // A child's index equals its piece number only while no earlier piece has been left out, as the
  // back takes index 0.
  const auto& piece = *c->child(3);  // back, pieces 1, 2, then 3
  EXPECT_DOUBLE_EQ(piece.x, at->first);
  EXPECT_DOUBLE_EQ(piece.y, at->second);
  EXPECT_EQ(piece.contentWidth(), std::stod(*third->attr("width")));
  // Piece 11, floor 6 and floor 0 lie just outside the file's range and give an empty answer.
  EXPECT_FALSE(InventoryHelper::getPieceXML(3, 11));
  EXPECT_FALSE(InventoryHelper::getPieceXML(6, 1));
  EXPECT_FALSE(InventoryHelper::getPiecePosition(0, 1));
  // The group's position is the centre of its pictures.
  c->x = 700;
  c->y = 480;
  const auto box = c->contentBounds();
  EXPECT_NEAR((box.xMin + box.xMax) / 2, 700, 1e-6);
  EXPECT_NEAR((box.yMin + box.yMax) / 2, 480, 1e-6);
}

TEST_F(InventoryHelperTest, ThePackHoldsFiveFloorsOfTenPiecesDrawnAtTheirSizes) {
  int withoutFront = 0;
  for (int floor = 1; floor <= 5; ++floor) {
    SCOPED_TRACE(floor);
    engine::log::Capture log;
    auto c = InventoryHelper::createCharacter(floor, 10);
    // The message is evaluated only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    withoutFront += c->pFront == nullptr;
    EXPECT_EQ(c->numChildren(), 1 + 10 + (c->pFront ? 1 : 0));
    for (const auto& child : c->children()) {
      auto image = std::dynamic_pointer_cast<engine::Image>(child);
      // ASSERT stops the test here, since the lines below use the image and its texture.
      ASSERT_TRUE(image && image->texture());
      EXPECT_NEAR(image->texture()->width(), image->width, 1);
      EXPECT_NEAR(image->texture()->height(), image->height, 1);
    }
  }
  // Keeps at least one floor without a front in the pack, so that both forms of a character are
  // met above.
  EXPECT_GE(withoutFront, 1);
}

TEST(InventoryHelperFaults, MissingPiecesAreLoggedOnceAndTheRestStillBuilds) {
  engine::RuntimeOptions o;
  o.resources = testing_support::fixtures() / "navigation";
  HeadlessApp app(o);
  engine::log::Capture log;
  auto first = InventoryHelper::createCharacter(1, 10);
  // Built a second time so that the counts of 1 below show that a missing piece is not logged
  // again.
  auto again = InventoryHelper::createCharacter(1, 10);
  EXPECT_EQ(first->numChildren(), 11) << "back, nine pieces, front";
  auto second = InventoryHelper::createCharacter(2, 10);
  // This floor has neither back nor front, so the eight children are piece 1 and the seven pieces
  // 3 to 9.
  EXPECT_EQ(second->numChildren(), 8) << "pieces 1 and 3..9";
  auto lines = [&](const std::string& part) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
    return n;
  };
  EXPECT_EQ(lines("floor 1, piece 4"), 1);
  EXPECT_EQ(lines("floor 2, piece 2"), 1);
  EXPECT_EQ(lines("floor 2, piece 10"), 1);
  // A floor the file does not have: an empty character and a log line, no crash.
  auto third = InventoryHelper::createCharacter(3);
  EXPECT_EQ(third->numChildren(), 0);
  EXPECT_TRUE(log.contains("floor 3"));
}

TEST(InventoryHelperFaults, NumbersThatAreNotFiniteLeaveOutTheirPieceOnly) {
  // Declared before the app, so it is destroyed after it and the folder is there for as long as
  // the app runs.
  testing_support::TempDir pack;
  const auto folder = pack.path() / "resource" / "inventory";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(testing_support::fixtures() / "navigation" / "resource" / "inventory" / "dot.png",
                             folder / "dot.png");
  // "nan" and "inf" can both be read as floating-point numbers, so checking only that the text
  // parses would let pieces 2 and 3 through.
  testing_support::writeText(folder / "inventorypieces.xml",
                             "<floors><floor><back width=\"20\" height=\"20\" left=\"0\" top=\"0\">dot.png</back>"
                             "<pieces><item width=\"20\" height=\"20\" left=\"40\" top=\"0\">dot.png</item>"
                             "<item width=\"nan\" height=\"20\" left=\"80\" top=\"0\">dot.png</item>"
                             "<item width=\"20\" height=\"20\" left=\"inf\" top=\"0\">dot.png</item>"
                             "</pieces></floor></floors>");
  engine::RuntimeOptions o;
  o.resources = pack.path();
  HeadlessApp app(o);
  engine::log::Capture log;
  auto c = InventoryHelper::createCharacter(1, 10);
  EXPECT_EQ(c->numChildren(), 2) << "the back and piece 1";
  EXPECT_TRUE(log.contains("floor 1, piece 2"));
  EXPECT_TRUE(log.contains("floor 1, piece 3"));
  EXPECT_FALSE(InventoryHelper::getPiecePosition(1, 3));
  c->x = 100;
  c->y = 100;
  app->scenesLayer().insert(c);
  const auto box = c->contentBounds();
  // The back spans -10 to 10 and piece 1 spans 30 to 50, so the whole is 60 wide and, centred on
  // 100, runs from 70 to 130. An infinite or nan piece would spoil these bounds.
  EXPECT_DOUBLE_EQ(box.xMin, 100 - 30);
  EXPECT_DOUBLE_EQ(box.xMax, 100 + 30);
}

TEST(InventoryHelperFaults, NoPiecesFileGivesEmptyCharacters) {
  testing_support::TempDir empty;
  engine::RuntimeOptions o;
  o.resources = empty.path();
  HeadlessApp app(o);
  engine::log::Capture log;
  // Even without the file the result is a group and not null, so callers can go on using it.
  auto c = InventoryHelper::createCharacter(1, 3);
  EXPECT_EQ(c->numChildren(), 0);
  EXPECT_TRUE(log.contains("inventorypieces.xml"));
}

}  // namespace
