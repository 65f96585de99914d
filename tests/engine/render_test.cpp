/*
 * Renders real frames through an offscreen renderer and checks single pixels of the result.
 * offscreen() supplies the runtime options, captureFrame() draws the stage into a picture, and
 * Renderer::capture() does the same for one object or region. The last tests follow the life of a
 * texture's pixels in memory: they may be dropped once drawn and read again from the file, unless
 * the picture was made or changed in memory. Objects are positioned by their centre unless a test
 * sets the anchors to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/filters.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;
using testing_support::TempDir;

namespace {

// With a 1334 x 750 screen, content units and pixels coincide, so the tests can sample at the
// coordinates they place things at.
engine::RuntimeOptions offscreen(int w, int h) {
  engine::RuntimeOptions o;
  o.screen = {w, h};
  o.video = engine::Video::Offscreen;
  return o;
}

TEST(Render, OffscreenFrameHasTheContentSizeAndDrawsShapes) {
  // The screen is given upright but the content lies on its side, with its height fixed at 750:
  // the width is 2436 * 750 / 1125 = 1624.
  HeadlessApp app(offscreen(1125, 2436));
  ASSERT_NE(app->renderer(), nullptr);
  auto rect = engine::RectShape::create(&app->scenesLayer(), 100, 50);
  rect->anchorX = rect->anchorY = 0;
  rect->x = 10;
  rect->y = 20;
  rect->fill = {1, 0, 0, 1};
  auto frame = app->captureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 1624);
  EXPECT_EQ(frame->height(), 750);
  const SDL_Color inside = frame->pixel(50, 40), outside = frame->pixel(200, 200);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(outside.r, 0);
}

TEST(Render, TintAlphaAndAdditiveBlendReachThePixels) {
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  auto group = engine::Group::create(&app->scenesLayer());
  // Half alpha on the group reaches the child: full green over black becomes about 128.
  group->alpha = 0.5;
  auto a = engine::RectShape::create(group.get(), 40, 40);
  a->anchorX = a->anchorY = 0;
  a->tint = {0, 1, 0, 1};
  auto b = engine::RectShape::create(&app->scenesLayer(), 40, 40);
  b->anchorX = b->anchorY = 0;
  b->x = 100;
  b->fill = {0.5, 0, 0, 1};
  auto c = engine::RectShape::create(&app->scenesLayer(), 40, 40);
  c->anchorX = c->anchorY = 0;
  c->x = 100;
  c->fill = {0.25, 0, 0, 1};
  // Drawn after b at the same place, so the reds add up: 0.5 + 0.25 = 0.75, and 0.75 * 255 is
  // about 191. Normal blending would leave 0.25, about 64.
  c->blend = engine::Blend::Additive;
  auto frame = app->captureFrame();
  const SDL_Color half = frame->pixel(20, 20), added = frame->pixel(120, 20);
  EXPECT_NEAR(half.g, 128, 2);
  EXPECT_EQ(half.r, 0);
  EXPECT_NEAR(added.r, 191, 3);
}

TEST(Render, ClippedGroupsDrawOnlyInsideTheirWindow) {
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  auto window = engine::Group::create(&app->scenesLayer());
  window->x = 100;
  window->y = 100;
  // The clip is in the group's own coordinates, so on screen it covers 100 to 150 both ways. The
  // samples at 170 lie outside it but inside the 200 x 200 content.
  window->setClip(engine::Bounds::box(0, 0, 50, 50));
  auto content = engine::RectShape::create(window.get(), 200, 200);
  content->anchorX = content->anchorY = 0;
  content->fill = {1, 1, 1, 1};
  auto frame = app->captureFrame();
  EXPECT_EQ(frame->pixel(120, 120).r, 255);
  EXPECT_EQ(frame->pixel(170, 120).r, 0);
  EXPECT_EQ(frame->pixel(120, 170).r, 0);
  window->clearClip();
  frame = app->captureFrame();
  EXPECT_EQ(frame->pixel(170, 170).r, 255);
}

TEST(Render, APictureWiderThanTheVideoCardTakesIsDrawnShrunkNotAsABox) {
  // A very long line of text makes such a picture; drawn untextured it was a white box.
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(app->renderer()->sdl(), &info), 0);
  // SDL reports 0 when a renderer sets no limit, and then no picture is too wide to test with.
  if (info.max_texture_width <= 0) GTEST_SKIP() << "this renderer takes pictures of any size";
  auto picture = engine::Texture::blank(info.max_texture_width + 64, 4);
  SDL_FillRect(picture->surface(), nullptr, SDL_MapRGBA(picture->surface()->format, 255, 0, 0, 255));
  // The surface was written to directly, so the texture has to be told that its pixels are new.
  picture->changed();
  auto image = engine::Image::fromTexture(&app->scenesLayer(), picture, 400, 40);
  image->x = 300;
  image->y = 200;
  auto frame = app->captureFrame();
  // The image spans x 100 to 500, so these points lie near both ends and in the middle, which
  // shows the picture was shrunk and not cut off. Green must be 0 because a white box would have
  // full red as well.
  for (int x : {110, 300, 490}) {
    const SDL_Color c = frame->pixel(x, 200);
    EXPECT_EQ(c.r, 255) << "x " << x;
    EXPECT_EQ(c.g, 0) << "x " << x;
  }
  EXPECT_EQ(frame->pixel(300, 230).r, 0);
}

TEST(Render, ACaptureOfSeeThroughContentKeepsItsColour) {
  // A capture starts from a clear target, where blending leaves colours multiplied by their
  // alpha; the picture handed back must hold the colour itself, or a half-clear white
  // (a soft shadow's edge) comes back grey and draws darker than the original.
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  auto rect = engine::RectShape::create(&app->scenesLayer(), 40, 40);
  rect->anchorX = rect->anchorY = 0;
  rect->fill = {1, 0.5f, 1, 1};
  rect->alpha = 0.5;
  auto shot = app->renderer()->capture(*rect, rect->contentBounds());
  ASSERT_TRUE(shot);
  // Colours left multiplied by the alpha would read about 128, 64, 128. Dividing by the alpha of
  // one half gives the 255, 128, 255 expected here.
  const SDL_Color c = shot->pixel(20, 20);
  EXPECT_NEAR(c.a, 128, 2);
  EXPECT_NEAR(c.r, 255, 2);
  EXPECT_NEAR(c.g, 128, 2);
  EXPECT_NEAR(c.b, 255, 2);
}

TEST(Render, ACaptureOfARegionBeyondAnyTargetGivesNothing) {
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  // Sizes like 1e10 do not fit an int, and converting such a double is undefined in C++, so the
  // size has to be checked before it becomes a pixel count.
  const double huge[][2] = {{1e10, 10}, {10, 1e12}, {INFINITY, 10}};
  for (const auto& size : huge)
    EXPECT_EQ(app->renderer()->capture(app->stage(), engine::Bounds::box(0, 0, size[0], size[1])), nullptr)
        << size[0] << " x " << size[1];
  // An empty region still gives a blank picture of one pixel, which callers can hold.
  auto blank = app->renderer()->capture(app->stage(), engine::Bounds::box(5, 5, 5, 5));
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->width(), 1);
}

// A file of w x h pixels, red on its left half and blue on its right.
std::filesystem::path twoColourPicture(const TempDir& dir, const std::string& name, int w = 8, int h = 4) {
  auto picture = engine::Texture::blank(w, h);
  SDL_Surface* s = picture->surface();
  // The right part takes w - w / 2 columns, so an odd width is still fully covered: 5 splits into
  // 2 and 3.
  SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const auto path = dir / name;
  EXPECT_TRUE(engine::Renderer::savePng(*picture, path));
  return path;
}

// The picture is stretched to 80 x 40 around (x, 100). At x = 100 it spans 60 to 140, so a sample
// at 80 falls in its left half and one at 120 in its right. The layer keeps the image alive, so
// callers may drop the result.
std::shared_ptr<engine::Image> drawnAt(engine::Runtime& app, std::shared_ptr<engine::Texture> picture, double x) {
  auto image = engine::Image::fromTexture(&app.scenesLayer(), std::move(picture), 80, 40);
  image->x = x;
  image->y = 100;
  return image;
}

TEST(Render, ALoadedPictureIsHeldOnceDrawnAndReadAgainWhenItsPixelsAreAsked) {
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  // The folder has to last as long as the test, since the picture is read from its file a second
  // time below.
  TempDir dir;
  auto loaded = engine::Texture::load(twoColourPicture(dir, "loaded.png"));
  auto made = engine::Texture::blank(8, 4);
  ASSERT_TRUE(loaded && made);
  auto image = drawnAt(*app, loaded, 100);
  drawnAt(*app, made, 300);
  EXPECT_TRUE(loaded->holdsPixels());

  auto frame = app->captureFrame();
  EXPECT_EQ(frame->pixel(80, 100).r, 255);
  EXPECT_EQ(frame->pixel(120, 100).b, 255);
  // Only the pixels are dropped. The size must stay known without them, as the next checks show.
  EXPECT_FALSE(loaded->holdsPixels()) << "the renderer's copy is the only one";
  EXPECT_EQ(loaded->width(), 8);
  EXPECT_EQ(loaded->height(), 4);
  EXPECT_TRUE(made->holdsPixels()) << "a picture made in memory has no file to come back from";

  // A filter needs the pixels: they come back from the file and stay.
  image->filter = engine::Filter::Invert;
  frame = app->captureFrame();
  const SDL_Color inverted = frame->pixel(80, 100);
  EXPECT_EQ(inverted.r, 0);
  EXPECT_EQ(inverted.g, 255);
  EXPECT_EQ(inverted.b, 255);
  EXPECT_TRUE(loaded->holdsPixels());
  // One more frame with the pixels back in memory: drawing must not drop them again, or a filtered
  // picture would have to be reread from the file.
  app->captureFrame();
  EXPECT_TRUE(loaded->holdsPixels());
  EXPECT_EQ(loaded->pixel(6, 1).b, 255);
}

TEST(Render, APictureChangedInPlaceKeepsItsNewPixels) {
  HeadlessApp app(offscreen(1334, 750));
  ASSERT_NE(app->renderer(), nullptr);
  TempDir dir;
  auto picture = engine::Texture::load(twoColourPicture(dir, "changed.png"));
  ASSERT_TRUE(picture);
  drawnAt(*app, picture, 100);
  app->captureFrame();
  ASSERT_FALSE(picture->holdsPixels());
  // The pixels were dropped after the first frame, so asking for the surface has to bring them
  // back from the file before they can be painted over.
  SDL_Surface* s = picture->surface();
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  picture->changed();
  // Redrawn from the changed pixels, which must not be dropped for the file's.
  for (int i = 0; i < 2; ++i) {
    auto frame = app->captureFrame();
    EXPECT_EQ(frame->pixel(80, 100).g, 255) << "frame " << i;
    EXPECT_EQ(frame->pixel(80, 100).r, 0) << "frame " << i;
  }
  EXPECT_TRUE(picture->holdsPixels());
  // This point was red in the file, so green shows that the changed pixels were kept and not read
  // again.
  EXPECT_EQ(picture->pixel(1, 1).g, 255);
}

}  // namespace
