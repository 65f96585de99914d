#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/texture.h"
#include "scenes/mainmenu.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;

namespace {

std::string shape(engine::ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The building drawn on 4:3, 16:9 and 19.5:9 where its tap areas are; with PAWLETTE_KEEP_SHOTS
// set, it and the zoom into floor 3 (mid-way and at its end) are kept for review.
TEST(MainMenuPictures, EachFloorIsPaintedWhereItsTapAreaIsOnEveryShape) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    SCOPED_TRACE(shape(screen));
    BuildingApp b(screen, engine::Video::Offscreen, {"scenes.floor"});
    pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 300);
    b.rt.advance(600);
    b.keepShot("building-" + shape(screen));
    auto* menu = dynamic_cast<pawlette::MainMenuScene*>(b.rt.scenes().current());
    ASSERT_NE(menu, nullptr);
    // Each floor is painted where its tap area is: its wall shows in its floor's colour just
    // inside the building's left edge, level with the middle of the floor's band.
    auto frame = b.rt.captureFrame();
    ASSERT_TRUE(frame);
    const auto& c = b.rt.content();
    const double bandMiddles[5] = {62.5, 177.5, 282.5, 385, 485};  // above the ground, 270 below the centre
    const SDL_Color walls[5] = {{0x00, 0xc8, 0x88, 255}, {0xe8, 0x90, 0xcd, 255}, {0xff, 0xc4, 0x33, 255},
                                {0xff, 0x52, 0x8c, 255}, {0xfd, 0x5d, 0x28, 255}};
    for (int floor = 0; floor < 5; ++floor) {
      SCOPED_TRACE(floor + 1);
      const SDL_Color got = frame->pixel(static_cast<int>(c.width / 2.0 - 135),
                                         static_cast<int>(c.height / 2.0 + 270 - bandMiddles[floor] + 4));
      EXPECT_NEAR(got.r, walls[floor].r, 10);
      EXPECT_NEAR(got.g, walls[floor].g, 10);
      EXPECT_NEAR(got.b, walls[floor].b, 10);
    }
    if (!std::getenv("PAWLETTE_KEEP_SHOTS")) continue;  // the zoom, for review only
    b.tapOn(*menu->pFloorAreas[2]);
    b.rt.advance(750);
    b.keepShot("zoom-" + shape(screen));
    b.rt.advance(700);
    b.keepShot("zoomend-" + shape(screen));
  }
}

}  // namespace
