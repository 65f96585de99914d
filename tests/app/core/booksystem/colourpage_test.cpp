// The demo book's colouring page, opened through the book manager as a reading screen would:
// every country's drawing is won through touches alone, and offscreen frames of the page mid
// play on three device shapes (kept in the folder PAWLETTE_KEEP_SHOTS names, when set).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/appinit.h"
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"
#include "tests/app/core/booksystem/gamefixture.h"
#include "tests/support/games/colourplayer.h"

namespace {

using pawlette::GameColourAsReference;

// The colouring page of the demo book for the country, on a player of those options.
struct ColourPage : book_test::DemoActivity {
  explicit ColourPage(const std::string& country, testing_support::PlayerOptions options = {})
      : DemoActivity(country, options) {}
  GameColourAsReference* open() { return DemoActivity::open<GameColourAsReference>("colourpage", "colourgame"); }
};

TEST(ColourPage, EveryCountrysDrawingIsWonThroughTouches) {
  for (const char* country : {"spain", "brazil", "japan"}) {
    ColourPage page(country);
    auto* game = page.open();
    ASSERT_TRUE(game) << country << ": " << page.player.describe();
    ASSERT_FALSE(game->pAreas.empty()) << country;
    std::string why;
    EXPECT_TRUE(testing_support::colour::playDrawing(page.player, *game, &why)) << country << ": " << why;
    EXPECT_FALSE(page.player.logged("[COLOUR AS REFERENCE]")) << page.player.describe();
    EXPECT_FALSE(page.player.logged("[VECTOR IMPORTER]")) << page.player.describe();
  }
}

struct Shape {
  engine::ScreenSize screen;
  const char* name;
};

class ColourPageShots : public ::testing::TestWithParam<Shape> {};

TEST_P(ColourPageShots, MidPlay) {
  const Shape& shape = GetParam();
  for (const char* country : {"spain", "brazil", "japan"}) {
    ColourPage page(country, {.screen = shape.screen, .video = engine::Video::Offscreen});
    auto* game = page.open();
    ASSERT_TRUE(game) << page.player.describe();
    // Two areas painted, as a child would have by now.
    for (size_t i = 0, painted = 0; i < game->pAreas.size() && painted < 2; ++i) {
      auto& area = game->pAreas[i];
      if (!area.shape->hasListener("tap") || area.pSolutionColorId > static_cast<int>(game->pButtons.size())) continue;
      game->selectColor(area.pSolutionColorId);
      game->paintVectorialBackgroundArea(area);
      ++painted;
    }
    page.player.advance(600);
    const auto file = page.player.documents() / (std::string("colourpage-") + country + "-" + shape.name + ".png");
    EXPECT_TRUE(page.player.capture(file));
    if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    // The palette and the panel stand inside the screen the player sees.
    const auto& content = page.player.runtime().content();
    const auto palette = game->pButtons.back().group->contentBounds();
    EXPECT_LE(palette.xMax, content.width - pawlette::gWideScreenCorrection) << country;
    EXPECT_LE(palette.yMax, content.height) << country;
    const auto panel = game->pReferenceBg->contentBounds();
    EXPECT_GE(panel.xMin, pawlette::gWideScreenCorrection - 1) << country;
    EXPECT_GE(panel.yMin, 0) << country;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColourPageShots,
                         ::testing::Values(Shape{{2048, 1536}, "4x3"}, Shape{{1334, 750}, "16x9"},
                                           Shape{{1125, 2436}, "19.5x9"}),
                         [](const auto& info) { return std::string("screen") + (info.index == 0 ? "4x3" : info.index == 1 ? "16x9" : "19_5x9"); });

}  // namespace
