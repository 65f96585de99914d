// The demo book's tracing page, opened through the book manager as a reading screen would:
// for every country the page has a word for (and for one it has none for), the test player
// traces the letters through touches alone until the game reports "gameCompleted"; offscreen
// frames mid-trace and at the end on three device shapes (kept in the folder
// PAWLETTE_KEEP_SHOTS names, when set).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/sceneitems/games/language/traceshapes.h"
#include "core/booksystem/scenes/bookscene.h"
#include "core/appinit.h"
#include "core/libs/xmlparser.h"
#include "engine/display/text.h"
#include "engine/render/texture.h"
#include "tests/app/core/booksystem/gamefixture.h"
#include "tests/support/games/traceplayer.h"

namespace {

// The page's word, letter by letter.
std::string letters(const pawlette::GameTraceShapes& game) {
  std::string out;
  for (const auto* shape : game.pCurrentXMLSequence->children("shape")) out += shape->attr("id")->back();
  return out;
}

TEST(TraceDemoPage, EveryCountrysWordIsTracedToTheEndThroughTouches) {
  struct Case {
    std::string country;  // "": none selected
    std::string word;
  };
  const Case cases[] = {{"japan", "sun"}, {"spain", "sol"}, {"brazil", "lua"}, {"atlantis", "sun"}, {"", "sun"}};
  for (const auto& c : cases) {
    const std::string name = c.country.empty() ? "(none)" : c.country;
    book_test::DemoActivity t(c.country);
    auto* game = t.open<pawlette::GameTraceShapes>("traceshapes", "tracegame");
    ASSERT_TRUE(game) << name << ": " << t.player.describe();
    ASSERT_TRUE(game->pCurrentXMLSequence) << name;
    EXPECT_EQ(letters(*game), c.word) << name;
    EXPECT_TRUE(game->pInstructions) << name << ": the drag hint of the first letter";
    bool wrong = false;
    game->pDisplayGroup->prependEventListener("gameKO", [&](const engine::Event&) { return wrong = true, false; });
    std::string why;
    EXPECT_TRUE(testing_support::trace::playSequence(t.player, *game, &why)) << name << ": " << why;
    EXPECT_FALSE(wrong) << name << ": a straight trace from point to point is never wrong";
    EXPECT_EQ(game->pResultShapes.size(), c.word.size()) << name;
    EXPECT_EQ(t.player.logged("Missing picture"), c.country == "atlantis")
        << name << ": only a country without a flag misses one";
  }
}

struct Shape {
  engine::ScreenSize screen;
  const char* name;
};

class TraceDemoShots : public ::testing::TestWithParam<Shape> {};

TEST_P(TraceDemoShots, MidTraceAndDone) {
  const Shape& shape = GetParam();
  book_test::DemoActivity t("spain", {.screen = shape.screen, .video = engine::Video::Offscreen});
  auto* game = t.open<pawlette::GameTraceShapes>("traceshapes", "tracegame");
  ASSERT_TRUE(game) << t.player.describe();
  auto shoot = [&](const std::string& what) {
    const auto file = t.player.documents() / ("tracepage-" + what + "-" + shape.name + ".png");
    EXPECT_TRUE(t.player.capture(file));
    if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return engine::Texture::load(file);
  };
  t.player.advance(600);
  shoot("start");
  // The first letter done, the second half traced.
  ASSERT_TRUE(testing_support::trace::traceShape(t.player, *game->pCurrentShape));
  t.player.advance(2100);
  auto& second = *game->pCurrentShape;
  std::vector<engine::Point> half;
  for (int p = 1; p <= static_cast<int>(second.pPaths[0].size()) / 2; ++p)
    half.push_back(testing_support::trace::pointOnScreen(second, 1, p));
  t.player.drag(half, {.stepsPerSegment = 10, .release = false});
  shoot("tracing");
  t.player.release(half.back());
  ASSERT_TRUE(testing_support::trace::playSequence(t.player, *game));
  t.player.advance(600);
  auto done = shoot("done");
  ASSERT_TRUE(done);

  // The panel and the result row stand inside the screen, beside and under the letter.
  const auto& content = t.player.runtime().content();
  const auto panel = game->pReferenceBg->contentBounds();
  EXPECT_GE(panel.xMin, pawlette::gWideScreenCorrection - 1);
  EXPECT_GE(panel.yMin, 0);
  EXPECT_LE(game->pCountryName->contentWidth() * game->pCountryName->xScale, pawlette::GameTraceShapes::kNameWidth + 0.5);
  for (const auto& result : game->pResultShapes) {
    const auto box = result->contentBounds();
    EXPECT_GE(box.xMin, 0);
    EXPECT_LE(box.xMax, content.width);
    EXPECT_LE(box.yMax, content.height);
    EXPECT_GT(box.xMin, panel.xMax) << "the row does not run under the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TraceDemoShots,
                         ::testing::Values(Shape{{2048, 1536}, "4x3"}, Shape{{1334, 750}, "16x9"},
                                           Shape{{1125, 2436}, "19.5x9"}),
                         [](const auto& info) {
                           return std::string("screen") + (info.index == 0 ? "4x3" : info.index == 1 ? "16x9" : "19_5x9");
                         });

}  // namespace
