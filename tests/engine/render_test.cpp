#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

engine::RuntimeOptions offscreen(int w, int h) {
  engine::RuntimeOptions o;
  o.screen = {w, h};
  o.video = engine::Video::Offscreen;
  return o;
}

TEST(Render, OffscreenFrameHasTheContentSizeAndDrawsShapes) {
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

}  // namespace
