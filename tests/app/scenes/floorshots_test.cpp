#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "scenes/floor.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;

namespace {

std::string shape(engine::ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The corridor drawn on 4:3, 16:9 and 19.5:9: where the wall shows between two doors, the
// screen has the wall picture's own colours (the layer is placed, scrolled and clipped right
// under every letterbox). With PAWLETTE_KEEP_SHOTS set, every floor is kept for review.
TEST(FloorPictures, TheWallShowsBetweenTheDoorsOnEveryShape) {
  const bool everyFloor = std::getenv("PAWLETTE_KEEP_SHOTS") != nullptr;
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    for (int floor = 1; floor <= 5; ++floor) {
      if (!everyFloor && floor != 3) continue;
      SCOPED_TRACE(shape(screen) + " floor " + std::to_string(floor));
      BuildingApp b(screen, engine::Video::Offscreen);
      ASSERT_NE(b.rt.renderer(), nullptr);
      b.complete(floor, 3);
      pawlette::SceneParams params;
      params.floor = floor;
      params.forceLastFloor = true;
      pawlette::gotoScene("scenes.floor", params, 300);
      b.rt.advance(1200);
      auto* s = dynamic_cast<pawlette::FloorScene*>(b.rt.scenes().current());
      ASSERT_NE(s, nullptr);
      auto frame = b.rt.captureFrame();
      auto wall = engine::Texture::load(b.rt.files().pathFor("resource/floors/wall" + std::to_string(floor) + ".png").value());
      ASSERT_TRUE(frame && wall);
      // Left of door 5, high on the wallpaper and low on the floorboards. The wall tiles start
      // at x -666 and repeat every 511 units; their middle is the layer's y 0.
      // A row across the wallpaper's stripes and a column down to the floorboards.
      std::vector<engine::Point> probes;
      for (double x = 1545; x <= 1680; x += 9) probes.push_back({x, -300});
      for (double y = 280; y <= 350; y += 7) probes.push_back({1670, y});
      for (const auto [x, y] : probes) {
        // The layer's origin is the middle of the screen, moved by the corridor's scroll.
        const auto& c = b.rt.content();
        const engine::Point on{c.visibleWidth / 2 - s->offset() + x, c.visibleHeight / 2 + y};
        const double tileX = std::fmod(x + 666, 511);
        const SDL_Color want = wall->pixel(static_cast<int>(tileX), static_cast<int>(y + 480));
        const SDL_Color got = frame->pixel(static_cast<int>(on.x), static_cast<int>(on.y));
        EXPECT_NEAR(got.r, want.r, 8) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 8) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 8) << x << "," << y;
      }
      b.keepShot("floor" + std::to_string(floor) + "-" + shape(screen));
    }
  }
}

// The reward's key lands upright in the middle (its golden bow above its shaft), and the
// piece flies in front of everything; kept for review with PAWLETTE_KEEP_SHOTS.
TEST(FloorPictures, TheRewardsKeyLandsUprightInTheMiddle) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    SCOPED_TRACE(shape(screen));
    BuildingApp b(screen, engine::Video::Offscreen);
    b.complete(2, 4);
    pawlette::SceneParams params;
    params.nextDoor = 5;
    pawlette::gLastFloor = 2;
    pawlette::gotoScene("scenes.floor", params, 300);
    b.rt.advance(1700);  // the key has landed
    auto* s = dynamic_cast<pawlette::FloorScene*>(b.rt.scenes().current());
    ASSERT_NE(s, nullptr);
    std::shared_ptr<pawlette::SpineObject> key;
    for (const auto& o : s->pKeys)
      if (auto k = std::dynamic_pointer_cast<pawlette::SpineObject>(o)) key = k;
    ASSERT_TRUE(key);
    auto frame = b.rt.captureFrame();
    // The bow's golden ring: 70 above the key's middle and 41 to the side on the key's bone,
    // which rocks, in the skeleton's y-up frame.
    auto* bone = key->findBone("key");
    ASSERT_NE(bone, nullptr);
    const engine::Point bow = key->localToContent(bone->localToWorld(41, 70));
    const SDL_Color gold = frame->pixel(static_cast<int>(bow.x), static_cast<int>(bow.y));
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 140);
    b.keepShot("reward-key-" + shape(screen));
    if (!std::getenv("PAWLETTE_KEEP_SHOTS")) continue;  // the flight, for review only
    b.tapOn(*key->parent());
    b.rt.advance(1500);
    b.keepShot("reward-piece-" + shape(screen));
    b.rt.advance(900);
    b.keepShot("reward-character-" + shape(screen));
  }
}

}  // namespace
