/*
 * Builds single door items on a tiny pack of generated pictures and checks how they show progress,
 * opening, disabling and tint. start() writes the pack, creates the app on it and loads a progress
 * manager, which must exist before a door is built because the bars read the levels won from it.
 * Most tests run without video and read the display objects; the colour test renders offscreen and
 * reads pixels. Every door here is door 4 of floor 2, so those are the pictures the pack holds.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "core/usersmanagement/progressmanager.h"
#include "engine/render/texture.h"
#include "scenes/dooritem.h"
#include "tests/support/testing.h"

using pawlette::DoorItem;
using testing_support::HeadlessApp;
using testing_support::TempDir;

namespace {

// A picture of one colour with an optional white square (the "digits").
void writePicture(const std::filesystem::path& path, int w, int h, SDL_Color fill, SDL_Rect square = {0, 0, 0, 0}) {
  std::filesystem::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
  // The default square has zero width and is skipped, which leaves the picture in one colour.
  if (square.w > 0) SDL_FillRect(s, &square, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
}

// A small pack of door pictures: transparent doors and frame, a number with a white square
// over its centre, plain white bars and an open bar mask.
struct DoorTest : ::testing::Test {
  TempDir pack;
  std::unique_ptr<HeadlessApp> app;

  // Called by the tests rather than by SetUp, since they choose the video mode.
  void start(engine::Video video = engine::Video::None) {
    const auto floors = pack.path() / "resource" / "floors";
    const SDL_Color clear{0, 0, 0, 0}, white{255, 255, 255, 255};
    writePicture(floors / "whiteframe.png", 302, 649, clear);
    writePicture(floors / "dooropened2.png", 302, 649, clear);
    writePicture(floors / "doorclosed2.png", 302, 649, clear);
    // The 40 by 40 square starts at (131, 304), so its centre is (151, 324), the middle of the 302
    // by 649 picture to within half a pixel.
    writePicture(floors / "doornumber4.png", 302, 649, clear, {131, 304, 40, 40});
    writePicture(floors / "bar.png", 42, 79, white);
    writePicture(floors / "barmasks.png", 200, 120, white);
    // Drops textures cached by an earlier app, so the pictures are read from the pack just
    // written.
    engine::Texture::clearCache();
    engine::RuntimeOptions o;
    o.resources = pack.path();
    o.video = video;
    app = std::make_unique<HeadlessApp>(o);
    pawlette::gProgressManager = std::make_unique<pawlette::ProgressManager>();
    pawlette::gProgressManager->load();
  }
  void TearDown() override {
    pawlette::gProgressManager.reset();
    app.reset();
    engine::Texture::clearCache();
  }
};

// A won level shows its bar at full height, any other at 0.3. The bars are 79 high, so a full one
// centred at 400 - 211 = 189 ends at 228.5, and a shortened one must end there too. Their centres
// lie 44 apart, at x 463, 507 and 551 for a door at 500.
TEST_F(DoorTest, BarsStandForTheLevelsWonOnTheirCommonBottomLine) {
  start();
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE(level);
    if (level > 0) pawlette::gProgressManager->completeGame(2, 4, level);
    // Built anew for each level, after the win is recorded, so that build() sets the bars from the
    // current progress.
    DoorItem door;
    door.build(4, 2, 500, 400, &(*app)->scenesLayer());
    ASSERT_EQ(door.pBars.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
      const auto& bar = *door.pBars[static_cast<size_t>(i - 1)];
      EXPECT_DOUBLE_EQ(bar.yScale, i <= level ? 1 : 0.3) << "bar " << i;
      const auto box = bar.contentBounds();
      EXPECT_DOUBLE_EQ(box.yMax, 400 - 211 + 39.5);
      EXPECT_DOUBLE_EQ((box.xMin + box.xMax) / 2, 500 + 7 - 44 + 44 * (i - 1));
    }
    EXPECT_EQ(door.pDisplayGroup->pId, 4);
    EXPECT_FALSE(door.pId);
    door.destroy();
  }
}

TEST_F(DoorTest, OpenThenCloseRestoresTheNumberAndTheBars) {
  start();
  pawlette::gProgressManager->completeGame(2, 4, 2);
  DoorItem door;
  door.build(4, 2, 500, 400, &(*app)->scenesLayer());
  door.open();
  EXPECT_TRUE(door.pOpenedDoor->visible);
  EXPECT_FALSE(door.pClosedDoor->visible);
  EXPECT_FALSE(door.pBarsGroup->visible);
  // x then y of the corners top-left, bottom-left, bottom-right, top-right.
  const double opened[8] = {65, -90, 65, 120, -10, -20, -10, 20};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(door.pNumber->corners[i], opened[i]) << "corner value " << i;
  door.close();
  EXPECT_FALSE(door.pOpenedDoor->visible);
  EXPECT_TRUE(door.pClosedDoor->visible);
  EXPECT_TRUE(door.pBarsGroup->visible);
  for (double c : door.pNumber->corners) EXPECT_EQ(c, 0);
  // Closing must bring back the bars for level 2, two full and the third at 0.3, rather than three
  // alike.
  EXPECT_DOUBLE_EQ(door.pBars[1]->yScale, 1);
  EXPECT_DOUBLE_EQ(door.pBars[2]->yScale, 0.3);
}

TEST_F(DoorTest, DisableDimsAndDropsHandlersEnableBrightensWithoutThem) {
  start();
  DoorItem door;
  door.build(4, 2, 500, 400, &(*app)->scenesLayer());
  int taps = 0;
  door.pDisplayGroup->addEventListener("tap", [&](const engine::Event&) { return ++taps, true; });
  door.disable();
  EXPECT_DOUBLE_EQ(door.pOpenedDoor->alpha, 0.7);
  EXPECT_DOUBLE_EQ(door.pClosedDoor->alpha, 0.7);
  EXPECT_DOUBLE_EQ(door.pNumber->alpha, 0.5);
  for (auto& bar : door.pBars) EXPECT_DOUBLE_EQ(bar->alpha, 0.5);
  EXPECT_DOUBLE_EQ(door.pFrame->alpha, 1);
  EXPECT_FALSE(door.pDisplayGroup->hasListener("tap"));
  // Brightening is a fade, unfinished at 100 ms and done by 250 ms. The tap handler that disable()
  // removed does not come back, so whoever enables a door has to add its handler again.
  door.enable();
  (*app)->advance(100);
  EXPECT_LT(door.pNumber->alpha, 1);
  (*app)->advance(150);
  for (const auto& obj : {door.pOpenedDoor, door.pClosedDoor, door.pNumber, door.pBars[0], door.pBars[2]})
    EXPECT_DOUBLE_EQ(obj->alpha, 1);
  EXPECT_FALSE(door.pDisplayGroup->hasListener("tap"));
  EXPECT_EQ(taps, 0);
}

TEST_F(DoorTest, NumberIsPaintedInTheFloorColour) {
  start(engine::Video::Offscreen);
  ASSERT_NE((*app)->renderer(), nullptr);
  DoorItem door;
  door.build(4, 2, 600, 380, &(*app)->scenesLayer());
  auto frame = (*app)->captureFrame();
  ASSERT_TRUE(frame);
  // The white square of the number picture sits over the door's centre: floor 2's "#6b225a".
  const SDL_Color digit = frame->pixel(600, 380);
  EXPECT_NEAR(digit.r, 0x6b, 2);
  EXPECT_NEAR(digit.g, 0x22, 2);
  EXPECT_NEAR(digit.b, 0x5a, 2);
  const SDL_Color beside = frame->pixel(600 - 60, 380);
  EXPECT_LT(beside.r + beside.g + beside.b, 30) << "only the digits are painted";
}

}  // namespace
