// Offscreen frames of the promotion's screens on three device shapes: the banner popup, the
// more-apps popup and the main menu's more-apps button, with a few pixels checked on each.
// With PAWLETTE_KEEP_SHOTS set to a folder, every frame is kept there for a look.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ads/crosspromotion.h"
#include "core/libs/crossselling/moreappspopup.h"
#include "core/libs/crossselling/singlebannerpopup.h"
#include "engine/render/texture.h"
#include "scenes/mainmenu.h"
#include "scenes/screenlayer.h"
#include "tests/app/core/ads/promotionfixture.h"

namespace {

namespace fs = std::filesystem;
using promotion_test::appList;
using promotion_test::flagsFor;

// One device to draw for; the name ends up both in the kept frame's file name and in the test's
// name.
struct Shape {
  engine::ScreenSize screen;
  const char* name;
};
// Two landscape screens and one tall portrait one, so the 1332 by 960 design canvas is tried
// against quite different proportions.
const Shape kShapes[] = {{{1024, 768}, "4x3"}, {{1334, 750}, "16x9"}, {{1125, 2436}, "19.5x9"}};

// A picture of one colour, as PNG bytes.
std::string solidPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b, const fs::path& scratch) {
  // SDL_image writes only to a file here, so the picture goes through the scratch file and is read
  // back as bytes. Once the bytes are returned the scratch file is free for the next call, which
  // is why the callers below can reuse one name.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  IMG_SavePNG(s, scratch.c_str());
  SDL_FreeSurface(s);
  return testing_support::readText(scratch);
}

// Runs each test once per shape. shoot() fills the frame that near() samples, so a pixel check
// reads the picture as it was at the last shoot(), while onScreen() asks the live display objects.
struct PromotionShots : promotion_test::PromotionTest, ::testing::WithParamInterface<Shape> {
  std::shared_ptr<engine::Texture> frame;

  // Stands in for the base SetUp rather than extending it, because the video mode has to be chosen
  // before start() and the screen comes from the shape. The renderer check stops the test early
  // when there is nothing to capture from.
  void SetUp() override {
    video = engine::Video::Offscreen;
    ASSERT_TRUE(server.running());
    start("android", GetParam().screen);
    ASSERT_NE(rt->renderer(), nullptr);
  }
  void shoot(const std::string& what) {
    const auto file = app->documents / (what + "-" + GetParam().name + ".png");
    ASSERT_TRUE(rt->capture(file));
    frame = engine::Texture::load(file);
    ASSERT_TRUE(frame);
    // The folder must already exist, since copy_file makes no directories and throws on failure. A
    // frame of the same name from an earlier run is replaced.
    if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
      fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
  }
  // A point of the design canvas in the frame's content units.
  engine::Point onCanvas(double x, double y) const {
    // The canvas is centred in the visible area, so each axis shifts by half the difference in
    // size. With a visible area of 1332 by 750, x stays as it is and y moves by (750 - 960) / 2 =
    // -105, taking (660, 480) to (660, 375).
    const auto& c = rt->content();
    return {x + (c.visibleWidth - 1332) / 2, y + (c.visibleHeight - 960) / 2};
  }
  // Compares each channel on its own and strictly, leaving alpha out: with the default slack a
  // wanted 40 accepts 1 to 79. Fractions of the point are cut off.
  bool near(engine::Point p, int r, int g, int b, int slack = 40) const {
    const SDL_Color c = frame->pixel(int(p.x), int(p.y));
    return std::abs(c.r - r) < slack && std::abs(c.g - g) < slack && std::abs(c.b - b) < slack;
  }
  // The whole object has to fit, though touching an edge is allowed. The visible area is measured
  // from its own origin, which need not be zero.
  bool onScreen(const engine::DisplayObject& object) const {
    const auto b = object.contentBounds();
    const auto& c = rt->content();
    return b.xMin >= c.originX() && b.yMin >= c.originY() && b.xMax <= c.originX() + c.visibleWidth &&
           b.yMax <= c.originY() + c.visibleHeight;
  }
};

TEST_P(PromotionShots, TheBannerPopup) {
  // The picture is put in place under the very name given as url below, so the popup has it on
  // opening. Its size is the banner's own, 952 by 598.
  testing_support::writeText(cached("bannershot.jpg"), solidPicture(952, 598, 40, 120, 220, app->documents / "s.png"));
  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  rt->advance(500);
  engine::SceneOptions options;
  options.params = pawlette::BannerPopupParams{.id = "bannershot", .url = "bannershot.jpg", .link = "https://x"};
  rt->scenes().showOverlay(pawlette::SingleBannerPopupScene::kName, std::move(options));
  rt->advance(500);
  shoot("bannerpopup");
  EXPECT_TRUE(near(onCanvas(660, 480), 40, 120, 220)) << "the banner in the middle";
  // Half of 952 by 598 is 476 by 299, so the banner's top-left corner is at (184, 181). The point
  // two units inside it, (186, 183), would be blue if the mask did not cut it away.
  EXPECT_FALSE(near(onCanvas(660 - 476 + 2, 480 - 299 + 2), 40, 120, 220)) << "its corner rounded off by the mask";
  auto* popup = dynamic_cast<pawlette::SingleBannerPopupScene*>(rt->scenes().overlay());
  ASSERT_TRUE(popup);
  EXPECT_TRUE(onScreen(*pawlette::layerItem(popup->pSceneLayer.get(), "closebutton")));
}

TEST_P(PromotionShots, TheMoreAppsPopupAndButton) {
  // All the answers are on the server before init() is called, so its first requests already find
  // them.
  server.put("/quillbeam/app_flags.json", flagsFor("google", "true"));
  std::vector<promotion_test::ListApp> apps;
  for (int i = 0; i < 5; ++i) {
    const std::string id = "app" + std::to_string(i);
    // Green is 80, 110, 140, 170 and 200 from the first icon to the last; the checks below look
    // for the first one's 250, 80, 40.
    server.put("/icons/" + id + ".png", solidPicture(119, 119, 250, 80 + 30 * i, 40, app->documents / "s.png"));
    apps.push_back({.id = id, .bundle = "com.other." + id, .icon = server.url("/icons/" + id + ".png"),
                    .title = "Another Cat Game " + std::to_string(i + 1)});
  }
  server.put("/quillbeam/moreapps/moreappspopup.xml", appList(apps));
  server.put("/quillbeam/moreapps/moreappsbutton.xml",
             "<moreapps><app id=\"app0\" imagesrc=\"" + server.url("/icons/app0.png") + "\"/></moreapps>");
  pawlette::crosspromotion::init([](const pawlette::AdEvent&) {});
  ASSERT_TRUE(settleAll());
  pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 0);
  auto* menu = dynamic_cast<pawlette::MainMenuScene*>(rt->scenes().current());
  ASSERT_TRUE(menu && menu->pMoreAppsButton);
  // The button exists before its icon does, so the test waits for the icon; the bounds check below
  // dereferences it.
  ASSERT_TRUE(settleAll([&] { return menu->pMoreAppsButton->pIcon != nullptr; }));
  rt->advance(1200);
  shoot("moreappsbutton");
  EXPECT_TRUE(onScreen(*menu->pMoreAppsButton->pIcon));
  const auto& button = *menu->pMoreAppsButton->pDisplayGroup;
  // The group's position is already in content units, so it is sampled without onCanvas().
  EXPECT_TRUE(near({button.x, button.y}, 250, 80, 40)) << "the icon in the frame";

  rt->scenes().showOverlay(pawlette::MoreAppsPopupScene::kName);
  rt->frame();
  auto* popup = dynamic_cast<pawlette::MoreAppsPopupScene*>(rt->scenes().overlay());
  ASSERT_TRUE(popup);
  ASSERT_TRUE(settleAll());
  rt->advance(300);
  shoot("moreappspopup");
  // The point sampled next works out at (287, 276) on the canvas.
  ASSERT_EQ(popup->pEntries.size(), 5u);
  // The first entry's icon, at (-145, 0) of an entry at (232, 80) of the list at (200, 181).
  EXPECT_TRUE(near(onCanvas(200 + 232 - 145, 181 + 15 + 80), 250, 80, 40));
  EXPECT_TRUE(onScreen(*pawlette::layerItem(popup->pSceneLayer.get(), "closebutton")));
}

// GoogleTest allows only letters, digits and underscores in these names, so the dot of 19.5x9 is
// spelled as an underscore; the others just get a prefix, as in screen4x3.
INSTANTIATE_TEST_SUITE_P(Shapes, PromotionShots, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name == std::string("19.5x9") ? "screen19_5x9" : std::string("screen") + info.param.name); });

}  // namespace
