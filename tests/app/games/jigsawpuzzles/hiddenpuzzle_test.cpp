// The hidden number puzzle: every level won by touches, the drop judgement, what each level
// type puts on the pieces and cells, the way back to the tray, the win once, and the levels
// it will not build.
#include "games/jigsawpuzzles/hiddenpuzzle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/display/text.h"
#include "tests/app/games/jigsawpuzzles/jigsawfixture.h"

namespace {

namespace tj = testing_support::jigsaw;
using jigsaw_test::centre;
using jigsaw_test::Game;
using pawlette::HiddenPuzzleScene;
using testing_support::Player;

// Added to a wait that ends exactly with a fade or a glide, so that the frame which finishes it
// and runs what follows is included.
constexpr double kFrame = engine::Runtime::kFrameMs;

engine::Point onScreen(HiddenPuzzleScene& game, engine::Point boardPoint) {
  return game.board()->localToContent(boardPoint);
}

// Ids count from 1 and the list from 0, so piece 5 is pPieces[4]. An id of 0 must not be passed.
HiddenPuzzleScene::Piece& piece(HiddenPuzzleScene& game, int id) { return *game.pPieces[static_cast<size_t>(id - 1)]; }

// What a mark group shows: its number's text, and whether it has dots under it.
struct Mark {
  // Stays empty when the group holds no text, so a mark with dots alone can be told apart.
  std::string number;
  bool dots = false;
};
// Looks at direct children that are groups with a name starting with "mark", and returns them in
// child order. The operations test relies on that order: the first mark is the left operand, the
// second the right one.
std::vector<Mark> marksIn(const engine::Group& group) {
  std::vector<Mark> out;
  for (const auto& child : group.children()) {
    auto* mark = dynamic_cast<engine::Group*>(child.get());
    if (!mark || mark->name.rfind("mark", 0) != 0) continue;
    Mark m;
    for (const auto& inside : mark->children()) {
      if (auto* text = dynamic_cast<engine::Text*>(inside.get())) m.number = text->text();
      if (dynamic_cast<engine::Image*>(inside.get())) m.dots = true;
    }
    out.push_back(m);
  }
  return out;
}
// Takes direct children alone, so numbers inside mark groups are left out. That is why a cell
// showing a sum yields just its "+".
std::vector<std::string> textsIn(const engine::Group& group) {
  std::vector<std::string> out;
  for (const auto& child : group.children())
    if (auto* text = dynamic_cast<engine::Text*>(child.get())) out.push_back(text->text());
  return out;
}
// Like textsIn, this does not descend: dots inside a mark group are not counted, while dots placed
// straight on a cell are.
int imagesIn(const engine::Group& group) {
  int n = 0;
  for (const auto& child : group.children()) n += dynamic_cast<engine::Image*>(child.get()) != nullptr;
  return n;
}

TEST(HiddenPuzzle, EveryLevelIsWonByTouchesAlone) {
  Game g;
  auto& p = *g.player;
  pawlette::SceneParams params;
  params.doorId = 8;
  p.open(HiddenPuzzleScene::kName, params, 300);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(p.chooseLevel(level)) << p.describe();
    // The scene is looked up again for each level, after the choice has been made, rather than
    // kept from the round before.
    auto* game = p.sceneAs<HiddenPuzzleScene>();
    ASSERT_NE(game, nullptr);
    std::string why;
    ASSERT_TRUE(tj::playHidden(p, *game, &why)) << why << "\n" << p.describe();
    ASSERT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
  }
  ASSERT_TRUE(p.waitForScene("scenes.floor", 20000)) << p.describe();
  // Winning the third level of door 8 leads back to the floor with the following door as the next
  // one.
  EXPECT_EQ(g.floor->params.nextDoor, 9);
}

TEST(HiddenPuzzle, ADropIsRightOnlyWithin100UnitsOfItsOwnCell) {
  struct Row {
    const char* what;
    double dx, dy;  // from its own cell, board units
    int otherCell;  // dropped relative to this cell instead (0: its own)
    bool right;
  };
  const Row rows[] = {
      {"on its cell", 0, 0, 0, true},
      {"99 away", 99, 0, 0, true},
      {"100 away", 0, 100, 0, false},
      {"on another cell", 0, 0, 5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game g;
    auto* game = g.hidden(1);
    ASSERT_TRUE(game);
    auto& p = *g.player;
    auto& tray = *game->tray();
    // The tray hands out its items as their base type; in this game they are Piece objects, which
    // the cast relies on. The first in sorted order is taken, whatever its number.
    auto& moving = static_cast<HiddenPuzzleScene::Piece&>(*tray.getSortedScrollItems().front());
    // The row asks for a cell other than the piece's own. A piece 3 is dropped on cell 5, but if
    // the front piece happens to be 5 itself, cell 1 is used, or the drop would be right.
    const int cell = row.otherCell ? (moving.pId == row.otherCell ? 1 : row.otherCell) : moving.pId;
    const engine::Point base = piece(*game, cell).pSolution;
    ASSERT_TRUE(tj::carryPiece(p, tray, moving, onScreen(*game, {base.x + row.dx, base.y + row.dy})));
    // The drop is judged at the release: the flag and the character's animation are already set
    // before any time passes. The row at exactly 100 shows that the limit is a miss.
    EXPECT_EQ(moving.pPlaced, row.right);
    EXPECT_EQ(game->pFrame.pCharacters[0]->getCurrentAnimation(0), row.right ? "ok" : "wrong");
    p.advance(350);
    if (row.right) {
      EXPECT_FALSE(moving.object->visible);
      EXPECT_DOUBLE_EQ(game->pCells[static_cast<size_t>(moving.pId - 1)].group->alpha, 0) << "its cell faded";
    } else {
      // Back in the tray, taken in at the height its return point has there.
      EXPECT_TRUE(moving.pInScroll);
      EXPECT_EQ(moving.object->parent(), &tray.content());
      // The cell dropped on keeps covering the picture. In the row 100 away that is the piece's
      // own cell.
      EXPECT_DOUBLE_EQ(game->pCells[static_cast<size_t>(cell - 1)].group->alpha, 1);
    }
  }
}

TEST(HiddenPuzzle, AFailedDropGoesBackByWayOfItsReturnPointAndIsCaughtOnTheWay) {
  Game g({.progress = {{4, 8, 1}}});
  auto* game = g.hidden(2);
  ASSERT_TRUE(game);
  auto& p = *g.player;
  auto& tray = *game->tray();
  auto& moving = static_cast<HiddenPuzzleScene::Piece&>(*tray.getSortedScrollItems().front());
  const engine::Point far = onScreen(*game, {400, 60});  // above the picture, far from every cell
  ASSERT_TRUE(tj::carryPiece(p, tray, moving, far));
  EXPECT_FALSE(moving.pInScroll);
  p.advance(100);
  // Caught mid-glide: the glide ends and the piece stays in the finger.
  const engine::Point caught = centre(moving);
  p.press(caught);
  // Longer than the rest of the glide, so a glide still running under the finger would have
  // carried the piece off or into the tray by the checks below.
  p.advance(400);
  EXPECT_FALSE(moving.pInScroll);
  EXPECT_NEAR(centre(moving).x, caught.x, 0.01);
  EXPECT_NEAR(centre(moving).y, caught.y, 0.01);
  p.release(caught);
  // Let go where nothing takes it: back to the tray through its return point, re-packed.
  p.advance(300 + kFrame);
  EXPECT_TRUE(moving.pInScroll);
  // The return point is a fixed place outside the tray's coordinates, so it is converted before
  // the comparison.
  const engine::Point entered = tray.toTray(HiddenPuzzleScene::kReturnPoint);
  EXPECT_NEAR(moving.object->y, entered.y, 60) << "near where (1005, 535) lies in the tray";
  p.advance(450);
  const auto sorted = tray.getSortedScrollItems();
  // The whole column is checked, not just the returned piece, since taking it in shifts its
  // neighbours. Slots count from 1, so the item at index 0 belongs in slot 1.
  for (size_t j = 0; j < sorted.size(); ++j) {
    EXPECT_DOUBLE_EQ(sorted[j]->object->y, tray.slot(static_cast<int>(j) + 1).y);
    EXPECT_DOUBLE_EQ(sorted[j]->object->xScale, 0.45);
  }
}

TEST(HiddenPuzzle, OperationsSumToTheirCellAndSpeakItsNumber) {
  // A pack without the voice of five: placing the five says which voice it asked for.
  testing_support::TempDir pack;
  // With this one file left out of the linked pack, asking for it leaves its path in the log,
  // which the last check looks for.
  testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), {"resource/speech/en/number5.mp3"});
  Game g({.resources = pack.path(), .progress = {{4, 8, 2}}, .language = "en"});
  auto* game = g.hidden(3);
  ASSERT_TRUE(game);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const auto& cell = *game->pCells[static_cast<size_t>(i - 1)].group;
    const auto marks = marksIn(cell);
    ASSERT_EQ(marks.size(), 2u);
    const int a = std::stoi(marks[0].number), b = std::stoi(marks[1].number);
    // Cells 1 and 2 have one allowed split each. From 3 on the split may vary: cell 5 may show 1 +
    // 4 or 3 + 2, as long as the left number is at least 1.
    EXPECT_EQ(a + b, i);
    EXPECT_EQ(textsIn(cell), std::vector<std::string>{"+"});
    if (i == 1) {
      EXPECT_EQ(a, 0) << "0 + 1";
    } else if (i == 2) {
      EXPECT_EQ(a, 1) << "1 + 1";
    }
    EXPECT_EQ(marks[0].dots, a > 0) << "a 0 has no dots";
    EXPECT_GE(a, i == 1 ? 0 : 1);
    const auto pieceMarks = marksIn(*piece(*game, i).group);
    ASSERT_EQ(pieceMarks.size(), 1u);
    EXPECT_EQ(pieceMarks[0].number, std::to_string(i));
    // Unlike the other two level types, nothing is shuffled here: piece i carries the number i,
    // which is the sum shown on its cell.
    EXPECT_EQ(piece(*game, i).pValue, i);
  }
  auto& p = *g.player;
  auto& five = piece(*game, 5);
  // The piece may be scrolled out of the tray's window, where a finger could not take it.
  ASSERT_TRUE(tj::bringIntoView(p, *game->tray(), five));
  ASSERT_TRUE(tj::carryPiece(p, *game->tray(), five, onScreen(*game, five.pSolution)));
  EXPECT_TRUE(five.pPlaced);
  EXPECT_TRUE(p.logged("resource/speech/en/number5.mp3"));
}

TEST(HiddenPuzzle, NumbersAndCountsMarkThePiecesAndCellsAlike) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level == 1 ? "numbers" : "count");
    Game g({.progress = {{4, 8, 2}}});
    auto* game = g.hidden(level);
    ASSERT_TRUE(game);
    // Nine pieces go in, so a size of nine at the end proves that no number is used twice.
    std::set<int> values;
    bool shuffled = false;
    for (int i = 1; i <= 9; ++i) {
      const auto& pc = piece(*game, i);
      values.insert(pc.pValue);
      shuffled = shuffled || pc.pValue != i;
      const auto pieceMarks = marksIn(*pc.group);
      ASSERT_EQ(pieceMarks.size(), 1u);
      EXPECT_EQ(pieceMarks[0].number, std::to_string(pc.pValue));
      EXPECT_TRUE(pieceMarks[0].dots);
      const auto& cell = *game->pCells[static_cast<size_t>(i - 1)].group;
      if (level == 1) {
        const auto cellMarks = marksIn(cell);
        ASSERT_EQ(cellMarks.size(), 1u);
        EXPECT_EQ(cellMarks[0].number, pieceMarks[0].number);
      } else {
        // Dots alone, at twice a mark's size.
        EXPECT_TRUE(marksIn(cell).empty());
        EXPECT_EQ(imagesIn(cell), 2);  // the tile and the dots
        // The last child is the dots, as they are put on after the tile and so lie over it.
        const auto& dots = *cell.children().back();
        EXPECT_NEAR(dots.contentWidth(), 188.8, 1e-9);
        // At the mark's place moved 10 down, and for cell 2 also 10 right, for cell 8 10 left.
        const engine::Point mark = HiddenPuzzleScene::kMarks[static_cast<size_t>(i - 1)];
        EXPECT_DOUBLE_EQ(dots.x, mark.x + (i == 2 ? 10 : i == 8 ? -10 : 0));
        EXPECT_DOUBLE_EQ(dots.y, mark.y + 10);
      }
    }
    EXPECT_EQ(values.size(), 9u);
    EXPECT_TRUE(shuffled) << "at least one cell holds another number than its own";
  }
}

TEST(HiddenPuzzle, TheLastCellUncoversThePictureAndTheWinComesOnce) {
  Game g;
  auto* game = g.hidden(1);
  ASSERT_TRUE(game);
  auto& p = *g.player;
  auto& tray = *game->tray();
  while (tray.getSortedScrollItems().size() > 1) {
    auto& next = static_cast<HiddenPuzzleScene::Piece&>(*tray.getSortedScrollItems().front());
    ASSERT_TRUE(tj::bringIntoView(p, tray, next));
    ASSERT_TRUE(tj::carryPiece(p, tray, next, onScreen(*game, next.pSolution)));
    // Lets the cell fade and the tray close up, so that the next front piece is at rest when it is
    // taken.
    p.advance(450);
  }
  auto& last = static_cast<HiddenPuzzleScene::Piece&>(*tray.getSortedScrollItems().front());
  ASSERT_TRUE(tj::bringIntoView(p, tray, last));
  ASSERT_TRUE(tj::carryPiece(p, tray, last, onScreen(*game, last.pSolution)));
  // Placing the piece is not yet the win: the win is taken when the fade of its cell ends, one
  // frame after 200 ms at the latest.
  EXPECT_FALSE(game->won()) << "not before its cell has faded";
  EXPECT_TRUE(game->pOutline->visible);
  p.advance(200 + kFrame);
  EXPECT_TRUE(game->won());
  EXPECT_FALSE(game->pOutline->visible) << "the picture stands clean";
  p.advance(500);
  game->checkComplete();  // another fade ending later changes nothing
  // By now 900 ms have passed since the win, and the popup must follow within the next 200. Had
  // the second checkComplete started the delay anew, only 400 ms of it would be over and the popup
  // would come too late.
  p.advance(400);
  EXPECT_TRUE(p.overlay().empty());
  EXPECT_TRUE(p.waitForOverlay("games.gamecompleted", 200));
}

TEST(HiddenPuzzle, ALevelItCannotReadBuildsNothing) {
  const std::string layout = "games/jigsawpuzzles/resource/hiddenpuzzle/layout3x3.xml";
  const std::string puzzles = "games/jigsawpuzzles/resource/puzzles.xml";
  // file is the path within the pack that gets the changed text, line a part of the message
  // expected in the log, and tray whether a tray still stands although nothing was built.
  struct Row {
    const char* what;
    std::string file, text;
    const char* line;
    bool tray;
  };
  const std::string original = testing_support::readText(std::string(PAWLETTE_SOURCE_DATA_DIR) + "/" + puzzles);
  std::string unknown = original;
  // The 14 characters are the whole of type="numbers". The first one found belongs to the level
  // played below.
  unknown.replace(unknown.find("type=\"numbers\""), 14, "type=\"letters\"");
  std::string eight = testing_support::readText(std::string(PAWLETTE_SOURCE_DATA_DIR) + "/" + layout);
  // Cuts from the last item up to the closing tag of the list, which leaves eight items in a file
  // that is still well formed.
  eight.erase(eight.rfind("<item"), eight.rfind("</pieces>") - eight.rfind("<item"));
  const Row rows[] = {
      {"eight tiles", layout, eight, "has 8 complete items of the nine cells", false},
      {"an unknown type", puzzles, unknown, "the level type \"letters\"", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir pack;
    // The file is left out of the linked tree and written afresh, so the changed text takes its
    // place in this pack alone.
    testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), {row.file});
    testing_support::writeText(pack / row.file, row.text);
    Game g({.resources = pack.path()});
    auto* game = g.hidden(1);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->pPieces.empty());
    EXPECT_TRUE(game->pCells.empty());
    EXPECT_EQ(game->tray() != nullptr, row.tray) << "the picture lies open under an empty tray";
    EXPECT_TRUE(g.player->logged(row.line)) << g.player->describe();
  }
}

TEST(HiddenPuzzle, LeavingWithThePopupOpenBuildsNothing) {
  Game g;
  auto& p = *g.player;
  pawlette::SceneParams params;
  params.doorId = 8;
  p.open(HiddenPuzzleScene::kName, params);
  ASSERT_TRUE(p.waitForOverlay("games.levelpopup"));
  auto* game = p.sceneAs<HiddenPuzzleScene>();
  // A weak pointer, so the test does not keep the character alive itself. After removeHidden the
  // scene may be gone, and game is not used again.
  std::weak_ptr<engine::DisplayObject> character = game->pFrame.pCharacters[0];
  p.open("scenes.floor");
  p.runtime().scenes().removeHidden();
  // Either outcome will do: the character has been freed, or something still holds it but it is
  // off the display.
  EXPECT_TRUE(character.expired() || character.lock()->isRemoved());
  EXPECT_EQ(g.floor->entries, 1);
}

}  // namespace
