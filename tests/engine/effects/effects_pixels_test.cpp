// Masks, quad corners, colour filters, captures and emitters as real pixels, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/display.h"
#include "engine/display/mask.h"
#include "engine/particles/emitter.h"
#include "engine/render/renderer.h"
#include "tests/engine/effects/pixels.h"
#include "tests/support/testing.h"

using namespace effects_test;
using engine::Mask;
using testing_support::HeadlessApp;

namespace {

class EffectsPixels : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    engine::RuntimeOptions options;
    options.video = engine::Video::Offscreen;
    app = std::make_unique<HeadlessApp>(options);
    if (!(*app)->renderer()) GTEST_SKIP() << "no offscreen video here";
    layer = engine::Group::create(&(*app)->scenesLayer());
    engine::setGpuMasking(GetParam());
  }
  void TearDown() override { engine::setGpuMasking(true); }
  engine::Runtime& rt() { return **app; }
  std::shared_ptr<engine::Texture> frame() { return rt().captureFrame(); }

  // A picture of w x h whose left half is white and right half black.
  static std::shared_ptr<Mask> leftHalfMask(int w, int h) {
    auto picture = solid(w, h, kBlack);
    fill(*picture, 0, 0, w / 2, h, kWhite);
    return Mask::fromTexture(*picture);
  }

  std::unique_ptr<HeadlessApp> app;
  engine::GroupPtr layer;
};

TEST_P(EffectsPixels, AMaskedImageShowsOnlyItsOpenPartUntilTheMaskIsRemoved) {
  auto image = engine::Image::fromTexture(layer.get(), solid(200, 100, kRed));
  image->x = 300;
  image->y = 200;  // covers 200..400 x 150..250
  image->mask = leftHalfMask(200, 100);
  auto f = frame();
  EXPECT_TRUE(same(f->pixel(250, 200), kRed));
  EXPECT_TRUE(same(f->pixel(350, 200), kBlack));
  image->mask = nullptr;
  f = frame();
  EXPECT_TRUE(same(f->pixel(350, 200), kRed));
}

TEST_P(EffectsPixels, AGroupMaskWithOffsetAndScaleFollowsMovingContent) {
  auto group = engine::Group::create(layer.get());
  group->x = 400;
  group->y = 300;
  auto block = engine::RectShape::create(group.get(), 600, 400);  // -300..300 x -200..200
  block->fill = {0, 1, 0, 1};
  // 20 x 20 mask, left half open, scaled 10 x 5 and moved 50 left: it covers -150..50 of x
  // and -50..50 of y, and opens -150..-50.
  group->mask = leftHalfMask(20, 20);
  group->maskX = -50;
  group->maskScaleX = 10;
  group->maskScaleY = 5;
  auto f = frame();
  EXPECT_TRUE(same(f->pixel(400 - 100, 300), kGreen));
  EXPECT_TRUE(same(f->pixel(400 + 0, 300), kBlack));
  EXPECT_TRUE(same(f->pixel(400 - 100, 300 - 80), kBlack));
  EXPECT_TRUE(same(f->pixel(400 - 250, 300), kBlack));

  block->x = 1000;  // the content moves away under the mask: the open part is empty now
  f = frame();
  EXPECT_TRUE(same(f->pixel(400 - 100, 300), kBlack));
  block->x = 0;
  group->alpha = 0.5;  // the group's alpha still applies to the masked result
  f = frame();
  EXPECT_NEAR(f->pixel(400 - 100, 300).g, 128, 3);
  group->mask = nullptr;
  f = frame();
  EXPECT_TRUE(same(f->pixel(400 + 200, 300), {0, 128, 0, 255}, 3));

  // A mask stretched far beyond the screen still shows its open part on screen.
  group->alpha = 1;
  group->mask = leftHalfMask(20, 20);
  group->maskScaleX = group->maskScaleY = 1000;  // 20 000 units each way, open left of x 2500
  group->maskX = 2500;
  f = frame();
  EXPECT_TRUE(same(f->pixel(400 - 100, 300), kGreen));
  EXPECT_TRUE(same(f->pixel(400 + 250, 300), kGreen));
}

TEST_P(EffectsPixels, QuadCornersMoveTheDrawnCorners) {
  auto image = engine::Image::fromTexture(layer.get(), solid(100, 100, kWhite));
  image->anchorX = image->anchorY = 0;
  image->x = 100;
  image->y = 100;
  EXPECT_TRUE(same(frame()->pixel(103, 103), kWhite));
  image->corners[0] = 40;   // top-left corner 40 right
  image->corners[5] = 50;   // bottom-right corner 50 down
  auto f = frame();
  EXPECT_TRUE(same(f->pixel(103, 103), kBlack));
  EXPECT_TRUE(same(f->pixel(145, 103), kWhite));
  EXPECT_TRUE(same(f->pixel(150, 215), kWhite));  // below the old bottom edge, above the new one
  EXPECT_TRUE(same(f->pixel(150, 235), kBlack));
  for (double& c : image->corners) c = 0;
  EXPECT_TRUE(same(frame()->pixel(103, 103), kWhite));
}

TEST_P(EffectsPixels, InvertAndGreyscaleFilters) {
  auto picture = solid(50, 50, {255, 0, 0, 255});
  auto inverted = engine::Image::fromTexture(layer.get(), picture);
  inverted->x = inverted->y = 100;
  inverted->filter = engine::Filter::Invert;
  auto grey = engine::Image::fromTexture(layer.get(), picture);
  grey->x = 200;
  grey->y = 100;
  grey->filter = engine::Filter::Greyscale;
  auto plain = engine::Image::fromTexture(layer.get(), picture);
  plain->x = 300;
  plain->y = 100;
  auto f = frame();
  EXPECT_TRUE(same(f->pixel(100, 100), {0, 255, 255, 255}));
  EXPECT_TRUE(same(f->pixel(200, 100), {77, 77, 77, 255}, 3));
  EXPECT_TRUE(same(f->pixel(300, 100), kRed));  // the shared picture itself is untouched
  inverted->filter = engine::Filter::None;
  EXPECT_TRUE(same(frame()->pixel(100, 100), kRed));
}

TEST_P(EffectsPixels, CaptureOfAGroupPartlyOffScreen) {
  auto group = engine::Group::create(layer.get());
  group->x = -60;  // 100 wide from -60: 60 units lie left of the screen
  group->y = 40;
  auto left = engine::RectShape::create(group.get(), 50, 20);
  left->fill = {1, 0, 0, 1};
  left->anchorX = left->anchorY = 0;
  auto right = engine::RectShape::create(group.get(), 50, 20);
  right->fill = {0, 0, 1, 1};
  right->anchorX = right->anchorY = 0;
  right->x = 50;
  const engine::Bounds box = group->contentBounds();
  auto shot = rt().renderer()->capture(*group, box);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 100);
  EXPECT_EQ(shot->height(), 20);
  EXPECT_TRUE(same(shot->pixel(5, 10), kRed));  // off screen, drawn all the same
  EXPECT_TRUE(same(shot->pixel(95, 10), kBlue));
  // A rectangle of the content: the whole stage inside it.
  auto region = rt().renderer()->capture(rt().stage(), engine::Bounds::box(-60, 40, 40, 60));
  EXPECT_TRUE(same(region->pixel(30, 10), kRed));
}

TEST_P(EffectsPixels, ScreenshotOfAMaskedGroupADistortedDoorAndARunningEmitter) {
  // The door: a picture with perspective corners, over a masked group of bars.
  auto door = engine::Image::fromTexture(layer.get(), solid(150, 320, {200, 120, 40, 255}), 150, 320);
  door->x = 250;
  door->y = 375;
  const double open[8] = {32, -45, 32, 60, -5, -10, -5, 10};
  std::copy(std::begin(open), std::end(open), door->corners);
  auto bars = engine::Group::create(layer.get());
  bars->x = 600;
  bars->y = 375;
  for (int i = 0; i < 3; ++i) {
    auto bar = engine::RectShape::create(bars.get(), 40, 200);
    bar->x = -50 + 50 * i;
    bar->fill = {0.2f, 0.6f, 1, 1};
  }
  auto round = solid(64, 64, kBlack);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 30 * 30) fill(*round, x, y, x + 1, y + 1, kWhite);
  bars->mask = Mask::fromTexture(*round);
  bars->maskScaleX = bars->maskScaleY = 2.5;

  engine::EmitterDefinition sparkle;
  sparkle.maxParticles = 300;
  sparkle.particleLifespan = 1;
  sparkle.speed = 120;
  sparkle.angleVariance = 180;
  sparkle.startParticleSize = 16;
  sparkle.finishParticleSize = 2;
  sparkle.startColor = {1, 0.9f, 0.3f, 1};
  sparkle.finishColor = {1, 1, 1, 0};
  sparkle.blendFuncDestination = 1;
  auto emitter = engine::Emitter::create(layer.get(), sparkle, nullptr);
  emitter->x = 1000;
  emitter->y = 375;
  rt().advance(700);

  auto f = frame();
  EXPECT_TRUE(same(f->pixel(250, 375), {200, 120, 40, 255}));
  EXPECT_TRUE(same(f->pixel(180, 215), kBlack));  // the top-left corner moved in and down
  EXPECT_TRUE(same(f->pixel(600, 375), {51, 153, 255, 255}, 3));
  EXPECT_TRUE(same(f->pixel(600, 375 - 95), kBlack));  // a bar's end, outside the round mask
  int lit = 0;
  for (int y = 275; y < 475; y += 4)
    for (int x = 900; x < 1100; x += 4) lit += f->pixel(x, y).r > 40;
  EXPECT_GT(lit, 50);
  if (const char* dir = std::getenv("PAWLETTE_SCREENSHOTS")) {
    EXPECT_TRUE(engine::Renderer::savePng(*f, std::filesystem::path(dir) / (GetParam() ? "effects-gpu.png" : "effects-cpu.png")));
  }
}

// Masked groups drawn both ways: blended on the video card, and masked on the CPU.
INSTANTIATE_TEST_SUITE_P(MaskPath, EffectsPixels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gpu" : "Cpu"; });

}  // namespace
