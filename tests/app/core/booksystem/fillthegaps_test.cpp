// Fill the gaps on the demo book's page: each country of the pack won by dragging its shape
// onto its gap after a miss, drops judged at the snap distance, the waiting picture fitted
// into its box, waiting places from `originalpositions`; and frames of the page on three
// device shapes (kept in the folder PAWLETTE_KEEP_SHOTS names, when set).
#include "core/booksystem/sceneitems/games/sortandclassify/fillthegaps.h"

#include <gtest/gtest.h>

#include "core/libs/xmlparser.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/gamefixture.h"

using pawlette::GameFillTheGaps;

namespace {

// Counts the two events on the game's display group. The comma expression counts first and then
// returns false from the listener. The listeners keep this object's address, so it must not be
// moved while the game can send events.
struct Heard {
  int ko = 0, completed = 0;
  explicit Heard(const pawlette::GameAbstract& g) {
    g.pDisplayGroup->addEventListener("gameKO", [this](const engine::Event&) { return ++ko, false; });
    g.pDisplayGroup->addEventListener("gameCompleted", [this](const engine::Event&) { return ++completed, false; });
  }
};

engine::Point plus(engine::Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// One piece per country, taken through a miss and then a hit. The waits follow the game's own
// timing, so a change to its animation lengths shows up here.
TEST(BookFillTheGaps, EachCountryIsWonByDraggingItsShapeOntoItsGapAfterAMiss) {
  for (const char* country : {"spain", "brazil", "japan"}) {
    book_test::DemoActivity t(country);
    auto* g = t.open<GameFillTheGaps>("fillgaps", "gapsgame");
    ASSERT_TRUE(g) << country;
    Heard heard(*g);
    ASSERT_TRUE(t.play(*g)) << country;
    ASSERT_EQ(g->pPuzzlePieces.size(), 1u);
    auto& piece = g->pPuzzlePieces[0];
    EXPECT_GT(piece.initScale, 1);
    EXPECT_DOUBLE_EQ(piece.group->xScale, piece.initScale) << "waiting at its initscale";
    ASSERT_TRUE(g->pInstructions) << "the drag hint";
    // Noted before the first drag, because the piece must come back to this place and the second
    // drag starts from it.
    const engine::Point start{piece.group->x, piece.group->y};

    // A drop 200 units below the gap is well outside the snap distance, so it counts as one KO.
    t.drag(*g, start, plus(piece.solution, 0, 200));
    EXPECT_EQ(heard.ko, 1) << country;
    t.player.advance(500);
    EXPECT_NEAR(piece.group->x, start.x, 0.5) << "back to wait";
    EXPECT_DOUBLE_EQ(piece.group->xScale, 1) << "at scale 1 after a miss";

    // A drop at (50, -40) from the gap is about 64 units away, since the root of 2500 + 1600 is
    // 64.03, so it snaps.
    t.drag(*g, start, plus(piece.solution, 50, -40));
    EXPECT_TRUE(piece.solved) << country;
    EXPECT_FALSE(g->pInstructions) << "the hint goes once the piece is placed";
    t.player.advance(200);
    EXPECT_NEAR(piece.group->x, piece.solution.x, 0.5);
    // Completion is delayed: 900 ms of waiting after the drop it has not come, and by 1100 ms it
    // has. The log capture opens just before that last wait, so the overlay's line falls inside
    // it.
    t.player.advance(700);
    EXPECT_EQ(heard.completed, 0);
    engine::log::Capture log;
    t.player.advance(200);
    EXPECT_EQ(heard.completed, 1) << country;
    EXPECT_TRUE(log.contains("No overlay scenes.gamecompleted")) << "this app has none";
  }
}

TEST(BookFillTheGaps, ADropSnapsCloserThanOneHundredUnits) {
  // The limit itself does not snap: 99 and -99.5 do, 100 does not. A placed piece stays placed, so
  // each distance gets a fresh activity.
  for (const auto& [dx, snaps] : std::vector<std::pair<double, bool>>{{99, true}, {100, false}, {-99.5, true}}) {
    book_test::DemoActivity t("brazil");
    auto* g = t.open<GameFillTheGaps>("fillgaps", "gapsgame");
    ASSERT_TRUE(g && t.play(*g));
    auto& piece = g->pPuzzlePieces[0];
    t.drag(*g, {piece.group->x, piece.group->y}, plus(piece.solution, dx, 0));
    EXPECT_EQ(piece.solved, snaps) << dx;
  }
}

TEST(BookFillTheGaps, TheWaitingPictureIsFittedIntoItsBox) {
  struct Case {
    double w, h, drawnW, drawnH;
  };
  // The sizes follow from a box of 200 by 180. 300x200 is limited by width, 200/300, giving
  // 200x133.33; 150x400 by height, 180/400 = 0.45, giving 67.5x180; 120x90 already fits and is not
  // enlarged.
  const Case cases[] = {{300, 200, 200, 133.33}, {150, 400, 67.5, 180}, {120, 90, 120, 90}};
  book_test::DemoActivity t("spain");
  auto* g = t.open<GameFillTheGaps>("fillgaps", "gapsgame");
  ASSERT_TRUE(g);
  for (const auto& c : cases) {
    const auto xml = pawlette::newParser().ParseXmlText("<puzzle width=\"" + std::to_string(c.w) + "\" height=\"" +
                                                        std::to_string(c.h) + "\">countries/spain.png</puzzle>");
    const auto shape = pawlette::makeCountryShape(*g, *xml->child("puzzle"));
    EXPECT_NEAR(c.w * shape.fit, c.drawnW, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(c.h * shape.fit, c.drawnH, 0.01) << c.w << "x" << c.h;
    // Taken off the page again, so the shapes of earlier cases do not pile up in the game.
    shape.group->removeSelf();
  }
}

class BookFillTheGapsShots : public ::testing::TestWithParam<book_test::ShotShape> {};

TEST_P(BookFillTheGapsShots, ThePageWithThePieceWaiting) {
  const auto& shape = GetParam();
  book_test::DemoActivity t("brazil", {.screen = shape.screen, .video = engine::Video::Offscreen});
  auto* g = t.open<GameFillTheGaps>("fillgaps", "gapsgame");
  ASSERT_TRUE(g && t.play(*g));
  // The frame is taken 900 ms after play starts, and the piece must be reachable by touch at that
  // same moment.
  t.player.advance(900);
  ASSERT_TRUE(book_test::captureShot(t.player, std::string("fillgaps-") + shape.name));
  EXPECT_TRUE(t.player.landsOn(*g->pPuzzlePieces[0].group)) << "a finger reaches the waiting piece";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BookFillTheGapsShots, book_test::shotShapes(), book_test::shotShapeName);

}  // namespace
