// The classic jigsaw board: how it is laid out, the tray's decision between scrolling and
// taking a piece, the snap rule, the way back into the tray, a piece under the finger on
// every screen shape, cancelled touches, the arrows, the win and playing again.
#include "games/jigsawpuzzles/puzzle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/render/texture.h"
#include "tests/app/games/jigsawpuzzles/jigsawfixture.h"

namespace {

namespace jg = pawlette::jigsaw;
namespace tj = testing_support::jigsaw;
using jigsaw_test::centre;
using jigsaw_test::Game;
using pawlette::PuzzleScene;
using testing_support::Player;

constexpr double kFrame = engine::Runtime::kFrameMs;

PuzzleScene::Piece& pieceWithId(PuzzleScene& board, int id) { return *board.pPieces[static_cast<size_t>(id - 1)]; }

// The content point of a board point.
engine::Point onScreen(PuzzleScene& board, engine::Point boardPoint) { return board.board()->localToContent(boardPoint); }

// The front tray piece that shows in the tray's window.
PuzzleScene::Piece& firstInTray(PuzzleScene& board) {
  return static_cast<PuzzleScene::Piece&>(*board.tray()->getSortedScrollItems().front());
}

// Takes the piece out of the tray with a press and a sideways move, and leaves the finger
// down; returns where the finger is.
engine::Point takeOut(Player& p, PuzzleScene::Piece& piece) {
  engine::Point finger = centre(piece);
  p.press(finger);
  for (int i = 0; i < 3; ++i) {
    finger.x -= 6;
    p.moveTo(finger);
    p.advance(kFrame);
  }
  return finger;
}

// Moves the finger so that the piece's centre comes to the content point, in steps.
engine::Point carry(Player& p, const PuzzleScene::Piece& piece, engine::Point finger, engine::Point to) {
  const engine::Point now = centre(piece);
  const engine::Point end{finger.x + to.x - now.x, finger.y + to.y - now.y};
  for (int i = 1; i <= 6; ++i) {
    p.moveTo({finger.x + (end.x - finger.x) * i / 6, finger.y + (end.y - finger.y) * i / 6});
    p.advance(kFrame);
  }
  return end;
}

void dropAt(Player& p, PuzzleScene::Piece& piece, engine::Point to) {
  const engine::Point finger = piece.pInScroll ? takeOut(p, piece) : [&] {
    const engine::Point f = centre(piece);
    p.press(f);
    p.advance(kFrame);
    return f;
  }();
  p.release(carry(p, piece, finger, to));
}

bool near(engine::Point a, engine::Point b, double within = 0.01) { return std::hypot(a.x - b.x, a.y - b.y) < within; }

TEST(JigsawBoard, StartsWithThePiecesOutOfOrderInTheTrayBesideTheOutline) {
  Game g;
  auto* board = g.board(1, 3);  // 3 x 3, with the reference
  ASSERT_TRUE(board) << g.player->describe();
  const auto& layout = *board->pLayout;
  ASSERT_EQ(board->pPieces.size(), 9u);
  auto& tray = *board->tray();
  const auto inTray = tray.getSortedScrollItems();
  ASSERT_EQ(inTray.size(), 9u);
  std::vector<int> order;
  for (size_t j = 0; j < inTray.size(); ++j) {
    order.push_back(inTray[j]->pId);
    EXPECT_TRUE(near({inTray[j]->object->x, inTray[j]->object->y}, tray.slot(static_cast<int>(j) + 1)));
    EXPECT_DOUBLE_EQ(inTray[j]->object->xScale, layout.initScale);
  }
  EXPECT_NE(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_DOUBLE_EQ(tray.scrollHeight(), 9 * layout.pieceWidth + layout.pieceWidth / 2);
  // The board group, scaled once built, and the tray where the frame's band is.
  const auto& content = g.player->runtime().content();
  EXPECT_DOUBLE_EQ(board->board()->x, (content.visibleWidth - 1132) / 2);
  EXPECT_DOUBLE_EQ(board->board()->xScale, 0.88);
  const engine::Bounds window = tj::trayWindow(tray);
  EXPECT_NEAR((window.xMin + window.xMax) / 2, content.width / 2.0 + 331, 1);
  // Snap point 1 is the last item's place, 0.6 below its place on the picture.
  const auto& last = layout.items.back();
  EXPECT_TRUE(near(board->snapPoint(1), {last.left - 80, last.top + 205.7}));
  // The outline drawn inverted at half opacity over the reference, which fades in to half.
  ASSERT_TRUE(board->pOutline && board->pOutline->pMainImage);
  EXPECT_EQ(board->pOutline->pMainImage->filter, engine::Filter::Invert);
  EXPECT_DOUBLE_EQ(board->pOutline->pDisplayGroup->alpha, 0.5);
  EXPECT_GT(board->board()->indexOf(board->pOutline->pDisplayGroup.get()), board->board()->indexOf(board->pReference.get()));
  g.player->advance(450);
  EXPECT_DOUBLE_EQ(board->pReference->alpha, 0.5);
  EXPECT_DOUBLE_EQ(board->pReferenceBack->alpha, 1);
}

TEST(JigsawBoard, ALevelWithoutTheReferenceLaysNone) {
  Game g;
  auto* board = g.board(7, 3);  // 4 x 4, no reference
  ASSERT_TRUE(board);
  g.player->advance(500);
  EXPECT_DOUBLE_EQ(board->pReference->alpha, 0);
  EXPECT_EQ(board->pReferenceBack, nullptr);
}

TEST(JigsawBoard, SevenUnitsOfDragTellAScrollFromATakeOut) {
  struct Move {
    double dx, dy;  // board units
  };
  enum Outcome { Nothing, Scrolls, TakesOut };
  struct Row {
    const char* what;
    std::vector<Move> moves;
    Outcome outcome;
  };
  const Row rows[] = {
      {"3 across, 6 down: 6.7 long", {{3, 6}}, Nothing},
      {"then 1 down: 7.6 long, ratio 0.43", {{3, 6}, {0, 1}}, Scrolls},
      {"4 across, 6 down: 7.2 long, ratio 0.67", {{4, 6}}, TakesOut},
      {"straight up counts as down", {{0, -8}}, Scrolls},
      {"straight across", {{-7.5, 0}}, TakesOut},
      {"to and fro adds up: 4 across, 8 down", {{2, 4}, {-2, -4}}, Scrolls},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game g;
    auto* board = g.board(1, 2);
    ASSERT_TRUE(board);
    auto& p = *g.player;
    auto& piece = firstInTray(*board);
    auto& tray = *board->tray();
    const double offsetBefore = tray.offset();
    engine::Point finger = centre(piece);
    p.press(finger);
    for (const Move& m : row.moves) {
      finger.x += m.dx * 0.88;
      finger.y += m.dy * 0.88;
      p.moveTo(finger);
      p.advance(kFrame);
    }
    EXPECT_EQ(piece.pInScroll, row.outcome != TakesOut);
    EXPECT_EQ(tray.view().isDragging(), row.outcome == Scrolls);
    if (row.outcome == Scrolls) {
      // The tray has the touch now: it follows the finger, and the piece hears no more.
      p.moveTo({finger.x, finger.y - 50});
      p.advance(kFrame);
      EXPECT_NEAR(tray.offset(), offsetBefore - 50 / 0.88, 0.5);
      EXPECT_FALSE(piece.touch);
    }
    p.release(finger);
  }
}

// The black side bars of a wide screen lie over every scene: a piece let go over one would
// be lost, so it comes back out where it can be seen and taken again.
TEST(JigsawBoard, APieceLetGoOverASideBarComesBackIntoSight) {
  Game g({.screen = {1125, 2436}});
  auto* board = g.board(10, 3);
  ASSERT_TRUE(board);
  auto& p = *g.player;
  const auto& content = p.runtime().content();
  ASSERT_GT(pawlette::gWideScreenCorrection, 60);
  for (const double x : {pawlette::gWideScreenCorrection / 2, content.width - pawlette::gWideScreenCorrection / 2}) {
    SCOPED_TRACE(x);
    auto& piece = firstInTray(*board);
    const engine::Point finger = takeOut(p, piece);
    p.release(carry(p, piece, finger, {x, 200}));
    p.advance(400);
    ASSERT_FALSE(piece.pInScroll);
    const engine::Point at = centre(piece);
    EXPECT_GE(at.x, pawlette::gWideScreenCorrection + 40 - 1e-6);
    EXPECT_LE(at.x, content.width - pawlette::gWideScreenCorrection - 40 + 1e-6);
    EXPECT_NEAR(at.y, 200, 1e-6) << "only as far as it must";
    EXPECT_TRUE(p.landsOn(*piece.object));
  }
}

TEST(JigsawBoard, APieceStaysUnderTheFingerOnEveryScreenShape) {
  for (const engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750},
                                          engine::ScreenSize{1125, 2436}}) {
    SCOPED_TRACE(screen.width);
    Game g({.screen = screen});
    auto* board = g.board(7, 1);
    ASSERT_TRUE(board);
    auto& p = *g.player;
    auto& piece = firstInTray(*board);
    const engine::Point pressedAt = centre(piece);
    engine::Point finger = pressedAt;
    p.press(finger);
    while (piece.pInScroll && finger.x > pressedAt.x - 30) {
      finger.x -= 4;
      p.moveTo(finger);
      p.advance(kFrame);
    }
    ASSERT_FALSE(piece.pInScroll);
    // Taken out where it stood, at its board size, around the same point.
    EXPECT_TRUE(near(centre(piece), pressedAt, 0.01));
    EXPECT_DOUBLE_EQ(piece.object->xScale, 1);
    const engine::Point grip{centre(piece).x - finger.x, centre(piece).y - finger.y};
    for (int i = 0; i < 10; ++i) {
      finger.x -= 50;
      p.moveTo(finger);
      p.advance(kFrame);
      EXPECT_TRUE(near({centre(piece).x - finger.x, centre(piece).y - finger.y}, grip)) << "after " << (i + 1) * 50;
    }
    p.release(finger);
  }
}

TEST(JigsawBoard, ADropTriesOnlyTheFirstPointInOrderWithinReach) {
  Game g;
  auto* board = g.board(1, 3);  // 3 x 3: points 3 rows of 3, a row 226 apart, reach 182
  ASSERT_TRUE(board);
  auto& p = *g.player;
  // Points 2 and 5 are vertical neighbours; between them both are within reach.
  const engine::Point between = onScreen(*board, {(board->snapPoint(2).x + board->snapPoint(5).x) / 2,
                                                  (board->snapPoint(2).y + board->snapPoint(5).y) / 2});
  auto& stranger = pieceWithId(*board, 9);
  ASSERT_TRUE(tj::bringIntoView(p, *board->tray(), stranger));
  dropAt(p, stranger, between);
  EXPECT_EQ(stranger.pSnapPoint, 2) << "the lower-numbered point";
  EXPECT_FALSE(stranger.pPlaced);
  p.advance(350);
  EXPECT_TRUE(near(centre(stranger), onScreen(*board, board->snapPoint(2)), 0.5)) << "it glided there and stays loose";
  // Point 2 is taken: another piece dropped there does not snap, although 5 is free.
  auto& other = pieceWithId(*board, 8);
  ASSERT_TRUE(tj::bringIntoView(p, *board->tray(), other));
  dropAt(p, other, between);
  p.advance(350);
  EXPECT_EQ(other.pSnapPoint, 0);
  EXPECT_TRUE(near(centre(other), between, 0.01)) << "it lies loose where it fell";
  dropAt(p, other, onScreen(*board, {board->tray()->spec().centre.x, 500}));  // out of the way
  ASSERT_TRUE(other.pInScroll);
  // The right piece on its point stays loose while the stranger blocks it...
  auto& own = pieceWithId(*board, 2);
  ASSERT_TRUE(tj::bringIntoView(p, *board->tray(), own));
  dropAt(p, own, onScreen(*board, board->snapPoint(2)));
  EXPECT_FALSE(own.pPlaced);
  // ... and locks once the stranger is picked up, which frees the point.
  const engine::Point overTray = onScreen(*board, {board->tray()->spec().centre.x, 500});
  dropAt(p, own, overTray);
  const engine::Point grabbed = centre(stranger);
  p.press(grabbed);
  p.advance(kFrame);
  EXPECT_EQ(stranger.pSnapPoint, 0);
  p.release(carry(p, stranger, grabbed, overTray));
  p.advance(450);
  ASSERT_TRUE(tj::bringIntoView(p, *board->tray(), own));
  dropAt(p, own, onScreen(*board, board->snapPoint(2)));
  EXPECT_TRUE(own.pPlaced);
  EXPECT_EQ(own.pSnapPoint, 2);
}

TEST(JigsawBoard, APieceDroppedOverTheTrayTakesItsPlaceByItsHeight) {
  Game g;
  auto* board = g.board(1, 2);  // 6 pieces
  ASSERT_TRUE(board);
  auto& p = *g.player;
  auto& tray = *board->tray();
  auto& piece = firstInTray(*board);
  const engine::Point finger = takeOut(p, piece);
  // Off the tray, the others close up.
  carry(p, piece, finger, onScreen(*board, board->snapPoint(1)));
  p.advance(450);
  auto rest = tray.getSortedScrollItems();
  ASSERT_EQ(rest.size(), 5u);
  // Back over the tray, between the second and the third piece.
  const double y = (tray.toBoard({0, rest[1]->object->y}).y + tray.toBoard({0, rest[2]->object->y}).y) / 2;
  const engine::Point over = onScreen(*board, {tray.spec().centre.x, y});
  p.release(carry(p, piece, centre(piece), over));
  EXPECT_TRUE(piece.pInScroll);
  p.advance(450);
  const auto after = tray.getSortedScrollItems();
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[2], &piece);
  EXPECT_EQ(after[3], rest[2]) << "the pieces below moved down a slot";
  for (size_t j = 0; j < after.size(); ++j)
    EXPECT_TRUE(near({after[j]->object->x, after[j]->object->y}, tray.slot(static_cast<int>(j) + 1)));
}

TEST(JigsawBoard, ACancelledTouchIsTakenAsARelease) {
  Game g;
  auto* board = g.board(1, 1);
  ASSERT_TRUE(board);
  auto& p = *g.player;
  auto& piece = firstInTray(*board);
  const engine::Point finger = takeOut(p, piece);
  p.cancel(carry(p, piece, finger, onScreen(*board, board->snapPoint(piece.pId))));
  EXPECT_TRUE(piece.pPlaced) << "dropped on its own point";
  EXPECT_EQ(p.runtime().input().focus(0), nullptr) << "the focus went with the touch";
  // Cancelled over the tray, a piece goes back in.
  auto& next = firstInTray(*board);
  const engine::Point f2 = takeOut(p, next);
  p.advance(kFrame);
  p.cancel(carry(p, next, f2, onScreen(*board, {board->tray()->spec().centre.x, 400})));
  EXPECT_TRUE(next.pInScroll);
}

TEST(JigsawBoard, HeldArrowsScrollTenUnitsAFrameAndStopAtTheEnds) {
  Game g;
  auto* board = g.board(10, 3);  // 30 pieces
  ASSERT_TRUE(board);
  auto& p = *g.player;
  auto& tray = *board->tray();
  const engine::Point up = Player::centreOf(*tray.topArrow()), down = Player::centreOf(*tray.bottomArrow());
  p.press(up);
  p.advance(10 * kFrame);
  EXPECT_DOUBLE_EQ(tray.offset(), 0) << "at the top the top arrow moves nothing";
  EXPECT_DOUBLE_EQ(tray.topArrow()->xScale, 0.8);
  p.release(up);
  EXPECT_DOUBLE_EQ(tray.topArrow()->xScale, 1);
  p.press(down);
  p.advance(kFrame);
  EXPECT_DOUBLE_EQ(tray.offset(), -10);
  EXPECT_DOUBLE_EQ(tray.bottomArrow()->xScale, -0.8) << "keeps its mirror";
  p.advance(4 * kFrame);
  EXPECT_DOUBLE_EQ(tray.offset(), -50);
  p.advance(1000 * kFrame);
  const double end = -(tray.scrollHeight() - tray.spec().height);
  EXPECT_GE(tray.offset(), end);
  EXPECT_LT(tray.offset(), end + 10) << "as far as a step goes";
  p.release(down);
  EXPECT_EQ(tray.direction(), 0);
}

TEST(JigsawBoard, ATrayScrolledPastItsLastPieceComesBack) {
  Game g;
  auto* board = g.board(1, 2);  // 6 pieces, slots 205 apart at most
  ASSERT_TRUE(board);
  auto& p = *g.player;
  auto& tray = *board->tray();
  // As when the tray held more: taller, scrolled far down.
  tray.view().setScrollHeight(3000);
  tray.view().scrollToPosition({.y = -2000, .time = 0});
  tray.sortScrollView();
  p.advance(500);
  const double lowest = tray.view().limits().yMin;
  EXPECT_DOUBLE_EQ(tray.offset(), lowest) << "back to where the last piece shows";
  EXPECT_GT(lowest, -2000);
}

TEST(JigsawBoard, TheWinComesOnceAfterTheLastGlideAndASecond) {
  Game g;
  auto* board = g.board(1, 1);  // 2 x 2
  ASSERT_TRUE(board);
  auto& p = *g.player;
  while (board->tray()->getSortedScrollItems().size() > 1) {
    auto& piece = firstInTray(*board);
    dropAt(p, piece, onScreen(*board, board->snapPoint(piece.pId)));
    p.advance(450);
  }
  EXPECT_FALSE(board->won());
  auto& last = firstInTray(*board);
  dropAt(p, last, onScreen(*board, board->snapPoint(last.pId)));
  EXPECT_FALSE(board->won()) << "not before its glide ends";
  p.advance(300 + kFrame);
  EXPECT_TRUE(board->won());
  EXPECT_TRUE(board->pFrame.inputLocked());
  p.advance(500);
  board->checkComplete();  // a second glide ending later changes nothing
  p.advance(400);
  EXPECT_TRUE(p.overlay().empty());
  ASSERT_TRUE(p.waitForOverlay("games.gamecompleted", 200));
  // The overlay's callback plays the level again through the creator, in the back history.
  board->restartGame(1);
  ASSERT_TRUE(p.waitForScene(pawlette::PuzzleCreator::kName, 500));
  EXPECT_EQ(pawlette::gBackButton->pHistory.front().scene, pawlette::PuzzleCreator::kName);
  ASSERT_TRUE(p.waitForScene(PuzzleScene::kName)) << "no popup, a new board";
  EXPECT_NE(p.sceneAs<PuzzleScene>(), nullptr);
}

TEST(JigsawBoard, TheDragHintShowsOnDoorOneLevelOneOnly) {
  struct Row {
    int door, level;
    bool hint;
  };
  for (const Row& row : {Row{1, 1, true}, Row{1, 2, false}, Row{7, 1, false}, Row{10, 1, false}}) {
    SCOPED_TRACE(row.door * 10 + row.level);
    Game g;
    auto* board = g.board(row.door, row.level);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->pFrame.hasHint(), row.hint);
    if (!row.hint) continue;
    // From the first tray piece to its own point.
    auto* hint = board->pFrame.dragHint();
    auto& first = firstInTray(*board);
    EXPECT_TRUE(near(hint->pFrom, centre(first), 0.01));
    EXPECT_TRUE(near(hint->pTo, onScreen(*board, board->snapPoint(first.pId)), 0.01));
    g.player->press(centre(first));
    EXPECT_FALSE(board->pFrame.hasHint()) << "the first press ends it";
  }
}

TEST(JigsawBoard, TheBoardHoldsThePieceImagesAndLetsThemGoWithIt) {
  Game g;
  auto* board = g.board(1, 1);
  ASSERT_TRUE(board);
  std::weak_ptr<engine::Texture> image = board->pImages.front();
  g.player->open("scenes.floor");
  g.player->runtime().scenes().removeHidden();
  EXPECT_TRUE(image.expired());
}

TEST(JigsawBoard, WithoutAFullPieceListItShowsNoPiecesAndLetsThemGo) {
  Game g;
  auto& p = *g.player;
  pawlette::SceneParams params;
  params.layout = "layout2x2.xml";
  params.pieces = {engine::Texture::blank(10, 10), engine::Texture::blank(10, 10)};
  std::weak_ptr<engine::Texture> image = params.pieces.front();
  // As the creator opens it: outside the back history, which would keep a copy.
  pawlette::gotoScene(PuzzleScene::kName, std::move(params), 0, false);
  params = {};
  p.advance(100);
  auto* board = p.sceneAs<PuzzleScene>();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->built());
  EXPECT_TRUE(board->pPieces.empty());
  EXPECT_TRUE(board->pFrame.pBackground && board->pFrame.pTrayBand);
  EXPECT_TRUE(p.logged("No board: the layout layout2x2.xml or its 4 pieces are missing"));
  p.open("scenes.floor");
  p.runtime().scenes().removeHidden();
  EXPECT_TRUE(image.expired());
}

}  // namespace
