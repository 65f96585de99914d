#include "engine/render/imageops.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/display/mask.h"
#include "tests/engine/effects/pixels.h"

using namespace effects_test;
namespace imageops = engine::imageops;

namespace {

TEST(ImageOps, CropKeepsTheRectangleAndLeavesOutsideTransparent) {
  auto src = solid(10, 10, kRed);
  fill(*src, 5, 0, 10, 10, kBlue);
  auto part = imageops::crop(*src, 3, -2, 4, 4);
  ASSERT_EQ(part->width(), 4);
  EXPECT_TRUE(same(part->pixel(0, 2), kRed));
  EXPECT_TRUE(same(part->pixel(3, 2), kBlue));
  EXPECT_EQ(part->pixel(0, 0).a, 0);  // above the source
  EXPECT_TRUE(same(src->pixel(5, 5), kBlue));  // the source is untouched
  // A box of no width or height (a damaged layout) holds none of the source's pixels.
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-3, -3}}) {
    auto none = imageops::crop(*src, 3, 3, w, h);
    ASSERT_TRUE(none);
    for (int x = 0; x < none->width(); ++x)
      for (int y = 0; y < none->height(); ++y) EXPECT_EQ(none->pixel(x, y).a, 0) << w << " x " << h;
  }
}

TEST(ImageOps, ResizedBlendsWithoutDarkFringes) {
  auto src = solid(2, 1, kRed);
  fill(*src, 1, 0, 2, 1, {0, 0, 0, 0});
  auto big = imageops::resized(*src, 8, 1);
  ASSERT_EQ(big->width(), 8);
  EXPECT_TRUE(same(big->pixel(0, 0), kRed));
  EXPECT_EQ(big->pixel(7, 0).a, 0);
  const SDL_Color mid = big->pixel(4, 0);  // half way: half transparent, still fully red
  EXPECT_GT(mid.a, 60);
  EXPECT_LT(mid.a, 200);
  EXPECT_EQ(mid.r, 255);
}

TEST(ImageOps, ComposeBlendsOverAndClipsToTheTarget) {
  auto target = solid(4, 4, kBlue);
  auto top = solid(4, 4, {255, 0, 0, 128});
  imageops::compose(*target, *top, 2, 2);
  EXPECT_TRUE(same(target->pixel(0, 0), kBlue));
  const SDL_Color mixed = target->pixel(3, 3);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.b, 127, 2);
  EXPECT_EQ(mixed.a, 255);
  auto empty = engine::Texture::blank(2, 2);
  imageops::compose(*empty, *top, 0, 0);
  EXPECT_TRUE(same(empty->pixel(0, 0), {255, 0, 0, 128}));
}

TEST(ImageOps, InvertAndGreyscaleKeepAlpha) {
  auto t = solid(1, 1, {200, 100, 0, 90});
  imageops::invert(*t);
  EXPECT_TRUE(same(t->pixel(0, 0), {55, 155, 255, 90}, 0));
  auto g = solid(3, 1, kRed);
  fill(*g, 1, 0, 2, 1, kGreen);
  fill(*g, 2, 0, 3, 1, kWhite);
  imageops::greyscale(*g);
  const SDL_Color r = g->pixel(0, 0), gr = g->pixel(1, 0), w = g->pixel(2, 0);
  EXPECT_TRUE(r.r == r.g && r.g == r.b);
  EXPECT_NEAR(r.r, 77, 1);
  EXPECT_NEAR(gr.r, 150, 1);  // green reads brighter than red
  EXPECT_TRUE(same(w, kWhite, 0));
}

TEST(ImageOps, ApplyMaskFollowsItsCentreAndScale) {
  // A 4 x 4 mask whose left half is white; on a 16 x 8 picture, centred at (8, 4) and scaled
  // 2 x 2 it covers 4..12 x 0..8 and opens 4..8.
  auto maskPicture = solid(4, 4, kBlack);
  fill(*maskPicture, 0, 0, 2, 4, kWhite);
  auto mask = engine::Mask::fromTexture(*maskPicture);
  auto picture = solid(16, 8, kRed);
  imageops::applyMask(*picture, *mask, 8, 4, 2, 2);
  const struct {
    int x;
    bool open;
  } cases[] = {{1, false}, {3, false}, {5, true}, {6, true}, {9, false}, {13, false}};
  for (const auto& c : cases) EXPECT_EQ(picture->pixel(c.x, 4).a, c.open ? 255 : 0) << "x " << c.x;
}

}  // namespace
