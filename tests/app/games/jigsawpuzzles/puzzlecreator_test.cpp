// The jigsaw creator: from the popup or a given level to the board, with the pieces cut from
// one of the door's pictures; nothing when the data cannot be used or the child leaves.
#include "games/jigsawpuzzles/puzzlecreator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/libs/navigationbuttons/backbutton.h"
#include "core/sceneparams.h"
#include "engine/render/texture.h"
#include "games/jigsawpuzzles/puzzlecutter.h"
#include "games/jigsawpuzzles/puzzledata.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/player.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
namespace jg = pawlette::jigsaw;
using testing_support::Player;
using testing_support::PlayerOptions;

namespace {

struct Creator {
  std::unique_ptr<Player> player;
  std::shared_ptr<games_test::FloorEntry> board, floor;

  explicit Creator(PlayerOptions options = {}) {
    player = std::make_unique<Player>(options);
    board = games_test::registerStandIn(*player, pawlette::PuzzleCreator::kBoard);
    floor = games_test::registerStandInFloor(*player);
  }
  void open(int door, std::optional<int> level = std::nullopt, double fadeMs = 0) {
    pawlette::SceneParams params;
    params.doorId = door;
    params.level = level;
    player->open(pawlette::PuzzleCreator::kName, params, fadeMs);
  }
  bool waitForBoard() { return player->waitForScene(pawlette::PuzzleCreator::kBoard); }
};

// The box of the layout's item that piece i is cut from, in whole pixels.
jg::PixelBox boxOfPiece(const std::string& layout, int i) {
  const auto l = jg::readJigsawLayout(layout);
  // A layout that cannot be read gives a default box, so the caller's comparison decides the test
  // and no empty layout is dereferenced.
  return l ? jg::pixelBox(l->itemOfPiece(i)) : jg::PixelBox{};
}

TEST(PuzzleCreator, OpensThePopupOnceOnScreenAndLeavesForTheBoardWithTheCutPieces) {
  Creator c;
  auto& p = *c.player;
  // The 300 ms fade makes a stretch of time in which the creator is open but not yet fully shown,
  // which the popup check below looks at.
  c.open(1, std::nullopt, 300);
  EXPECT_TRUE(p.overlay().empty()) << "the popup waits until the creator is on screen";
  ASSERT_TRUE(p.chooseLevel(1)) << p.describe();
  ASSERT_TRUE(c.waitForBoard()) << p.describe();
  const auto& params = c.board->params;
  EXPECT_EQ(params.layout, "layout2x2.xml");
  EXPECT_EQ(params.doorId, 1);
  EXPECT_EQ(params.level, 1);
  EXPECT_EQ(params.showReference, true);
  ASSERT_TRUE(params.puzzleId);
  // The id is held to a range because the test does not fix which of the door's pictures is taken.
  EXPECT_GE(*params.puzzleId, 1);
  EXPECT_LE(*params.puzzleId, 6);
  ASSERT_EQ(params.pieces.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    const auto box = boxOfPiece("layout2x2.xml", i);
    // Pieces are numbered from 1 and the vector from 0, so piece i sits at index i - 1.
    ASSERT_TRUE(params.pieces[i - 1]);
    EXPECT_EQ(params.pieces[i - 1]->width(), box.width);
    EXPECT_EQ(params.pieces[i - 1]->height(), box.height);
  }
  // The board holds the pieces: the back history keeps no copy of them.
  for (const auto& entry : pawlette::gBackButton->pHistory) EXPECT_NE(entry.scene, pawlette::PuzzleCreator::kBoard);
}

TEST(PuzzleCreator, ALevelThatCameWithItIsPlayedAbout300MsLaterWithoutThePopup) {
  Creator c;
  auto& p = *c.player;
  c.open(7, 2);
  // The wait is bracketed, not hit exactly: at 250 ms the creator must still be the scene, and at
  // 250 + 150 = 400 ms the board must have replaced it.
  p.advance(250);
  EXPECT_TRUE(p.overlay().empty()) << "no popup";
  EXPECT_EQ(p.scene(), pawlette::PuzzleCreator::kName);
  p.advance(150);
  EXPECT_EQ(p.scene(), pawlette::PuzzleCreator::kBoard);
  const auto& params = c.board->params;
  EXPECT_EQ(params.layout, "layout4x3.xml") << "door 7 level 2: 4 columns, 3 rows";
  ASSERT_EQ(params.pieces.size(), 12u);
  // Piece 1 is cut from the twelfth item, piece 12 from the first.
  EXPECT_EQ(params.pieces[0]->width(), boxOfPiece("layout4x3.xml", 1).width);
  const auto layout = jg::readJigsawLayout("layout4x3.xml");
  EXPECT_EQ(jg::pixelBox(layout->items.back()), boxOfPiece("layout4x3.xml", 1));
  EXPECT_EQ(jg::pixelBox(layout->items.front()), boxOfPiece("layout4x3.xml", 12));
}

TEST(PuzzleCreator, LeavingDuringTheWaitCutsNothingAndChangesNothing) {
  Creator c;
  auto& p = *c.player;
  c.open(9, 1);
  // 100 ms is well inside the wait of about 300 ms, so the cut is still pending when the floor
  // opens. The 600 ms that follow run past the moment it would have come, and the board must still
  // count no entry.
  p.advance(100);
  p.open("scenes.floor");
  p.advance(600);
  EXPECT_EQ(p.scene(), "scenes.floor");
  EXPECT_EQ(c.board->entries, 0);
}

TEST(PuzzleCreator, UnusableDataLeavesItOnItsBackgroundWithALine) {
  // Used twice: as the path of the file each row replaces, and as the text the log must hold when
  // that file is missing. The first row keeps a pointer into this string, so it has to outlive the
  // table.
  const std::string puzzles = "games/jigsawpuzzles/resource/puzzles.xml";
  // A level file whose door 1 is the given puzzle element (and no other door).
  auto withDoor1 = [](const std::string& puzzle) { return "<puzzles>" + puzzle + "</puzzles>"; };
  struct Row {
    const char* what;
    std::optional<std::string> levelFile;  // none: no level file at all
    std::vector<fs::path> leftOut;
    const char* line;
  };
  const Row rows[] = {
      {"no level file", std::nullopt, {}, puzzles.c_str()},
      {"no entry for the door", "<puzzles/>", {}, "No puzzle for door 1"},
      {"no picture count", withDoor1(R"(<puzzle><levels><level rows="2" columns="2"/></levels></puzzle>)"), {},
       "No pictures (numscenes) for door 1 level 1"},
      {"a zero picture count",
       withDoor1(R"(<puzzle numscenes="0"><levels><level rows="2" columns="2"/></levels></puzzle>)"), {},
       "No pictures (numscenes)"},
      {"no columns", withDoor1(R"(<puzzle numscenes="1"><levels><level rows="2"/></levels></puzzle>)"), {},
       "No grid (rows, columns) for door 1 level 1"},
      {"no layout for the grid",
       withDoor1(R"(<puzzle numscenes="1"><levels><level rows="7" columns="7"/></levels></puzzle>)"), {},
       "layout7x7.xml"},
      {"no picture", withDoor1(R"(<puzzle numscenes="1"><levels><level rows="2" columns="2"/></levels></puzzle>)"),
       {"games/jigsawpuzzles/jigsawspackage/scene1.jpg"}, "Missing picture games/jigsawpuzzles/jigsawspackage/scene1.jpg"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir pack;
    std::vector<fs::path> leftOut = row.leftOut;
    // The level file is left out of the linked tree in every row, since a row either writes its
    // own or is about having none.
    leftOut.emplace_back(puzzles);
    testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), leftOut);
    if (row.levelFile) testing_support::writeText(pack / puzzles, *row.levelFile);
    // The player is given the pack's path, so the pack is complete before the creator is built.
    Creator c({.resources = pack.path()});
    c.open(1, 1);
    // 800 ms is far beyond the 300 ms wait, so a board that was going to open would have done so
    // by now.
    c.player->advance(800);
    EXPECT_EQ(c.player->scene(), pawlette::PuzzleCreator::kName);
    EXPECT_EQ(c.board->entries, 0);
    EXPECT_TRUE(c.player->logged(row.line)) << c.player->describe();
  }
}

}  // namespace
