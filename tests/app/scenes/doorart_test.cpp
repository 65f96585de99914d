// The pack's door pictures as the door item draws them: each floor's door closed and opened,
// its number tinted. The number picture is bent by the item when the door opens, so these
// tests look at where the digits land on the real art, not only at the files.
//
// Set PAWLETTE_KEEP_SHOTS to a folder to keep the captured frames for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/coreinit.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/render/texture.h"
#include "scenes/dooritem.h"
#include "tests/support/testing.h"

using pawlette::DoorItem;
using testing_support::HeadlessApp;

namespace {

struct DoorArtTest : ::testing::Test {
  std::unique_ptr<HeadlessApp> app;

  void SetUp() override {
    engine::Texture::clearCache();
    engine::RuntimeOptions o;
    o.video = engine::Video::Offscreen;
    app = std::make_unique<HeadlessApp>(o);
    pawlette::gProgressManager = std::make_unique<pawlette::ProgressManager>();
    pawlette::gProgressManager->load();
  }
  void TearDown() override {
    pawlette::gProgressManager.reset();
    app.reset();
    engine::Texture::clearCache();
  }
  void keep(const std::string& name) {
    if (const char* dir = std::getenv("PAWLETTE_KEEP_SHOTS")) {
      std::filesystem::create_directories(dir);
      (*app)->capture(std::filesystem::path(dir) / name);
    }
  }
};

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Pixels of the plaque the digits are painted on: the cream face or, at its rim, the ink.
bool onPlaque(SDL_Color c) {
  const bool cream = c.r > 225 && c.g > 210 && c.b > 180;
  const bool ink = c.r < 120 && c.g < 90 && c.b < 120;
  return cream || ink;
}

struct Footprint {
  int pixels = 0, onPlaque = 0;
};

// Where the number changes the frame, and how much of that lies on the plaque beneath it.
Footprint numberFootprint(engine::Runtime& rt, DoorItem& door, double left, double top) {
  door.pNumber->visible = false;
  auto bare = rt.captureFrame();
  door.pNumber->visible = true;
  auto numbered = rt.captureFrame();
  Footprint fp;
  if (!bare || !numbered) return fp;
  for (int y = static_cast<int>(top - 330); y < top + 420; ++y)
    for (int x = static_cast<int>(left - 160); x < left + 160; ++x) {
      if (same(bare->pixel(x, y), numbered->pixel(x, y))) continue;
      ++fp.pixels;
      if (onPlaque(bare->pixel(x, y))) ++fp.onPlaque;
    }
  return fp;
}

// Door number n is drawn on floor n / 2 + 1's door, so every number and every floor show.
TEST_F(DoorArtTest, EveryFloorsNumberSitsOnItsPlaqueClosedAndOpened) {
  ASSERT_NE((*app)->renderer(), nullptr);
  for (int floor = 1; floor <= 5; ++floor) {
    for (int n : {2 * floor - 1, 2 * floor}) {
      SCOPED_TRACE("floor " + std::to_string(floor) + " door " + std::to_string(n));
      auto wall = engine::RectShape::create(&(*app)->scenesLayer(), 1332, 960);
      wall->x = 666;
      wall->y = 360;
      wall->fill = pawlette::hex2rgb(DoorItem().pColors[static_cast<size_t>(floor - 1)]);
      DoorItem closed, opened;
      closed.build(n, floor, 400, 360, &(*app)->scenesLayer());
      opened.build(n, floor, 900, 360, &(*app)->scenesLayer());
      ASSERT_TRUE(closed.pFrame && closed.pClosedDoor && closed.pOpenedDoor && closed.pNumber);
      ASSERT_EQ(closed.pBars.size(), 3u);
      opened.open();

      for (auto [door, left] : {std::pair{&closed, 400.0}, std::pair{&opened, 900.0}}) {
        const Footprint fp = numberFootprint(**app, *door, left, 360);
        EXPECT_GT(fp.pixels, 800) << "the digits show at x " << left;
        EXPECT_GE(fp.onPlaque, fp.pixels * 97 / 100) << "the digits stay on the plaque at x " << left;
      }
      // The digits' face takes the floor's colour from the item's tint.
      auto frame = (*app)->captureFrame();
      ASSERT_TRUE(frame);
      const engine::Color want = wall->fill;
      int tinted = 0;
      for (int y = 360 - 110; y < 360; ++y)
        for (int x = 400 - 70; x < 400 + 70; ++x) {
          const SDL_Color c = frame->pixel(x, y);
          if (std::abs(c.r - want.r * 255) < 4 && std::abs(c.g - want.g * 255) < 4 && std::abs(c.b - want.b * 255) < 4)
            ++tinted;
        }
      EXPECT_GT(tinted, 400) << "the digits are painted in the floor's colour";
      keep("door-floor" + std::to_string(floor) + "-" + std::to_string(n) + ".png");
      closed.destroy();
      opened.destroy();
      wall->removeSelf();
    }
  }
}

}  // namespace
