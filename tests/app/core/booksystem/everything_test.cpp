// A layer file with every item type: built, drawn offscreen, touched and destroyed.
#include <gtest/gtest.h>

#include "core/booksystem/sceneitems/sceneitembutton.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/libs/localize.h"
#include "engine/render/texture.h"
#include "tests/app/core/booksystem/layerfixture.h"

using namespace pawlette;

namespace {

// Each channel may be off by at most 7, so 248 passes for 255 and 247 does not. Alpha is not
// compared.
bool near(SDL_Color c, int r, int g, int b) {
  return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

// On 1334 x 750 the canvas sits at (1, -105) on the screen.
engine::Point screen(double x, double y) { return {x + 1, y - 105}; }

TEST(EverythingLayer, BuildsDrawsAnswersAndDestroysCleanly) {
  layers_test::LayerApp t(1334, 750, "en", engine::Video::Offscreen);
  // Without a renderer there are no frames to read, so the test is skipped and not failed.
  if (!t.app->renderer()) GTEST_SKIP() << "no offscreen video here";
  _ = std::make_unique<Localize>("en");
  t.layer = std::make_unique<SceneLayer>();
  auto group = t.layer->buildFromFile("resource/screens/everything.xml", "resource/screens/");
  ASSERT_TRUE(group);
  // The built group is put on the scenes layer by the test itself; destroy() must later take it
  // off again, which the child count of 0 shows.
  t.app->scenesLayer().insert(group);

  for (const char* id : {"background", "panel", "icon", "title", "close", "push", "sparkles", "hero"})
    EXPECT_TRUE(t.layer->getItemById(id) && t.layer->getItemById(id)->pDisplayGroup) << id;
  EXPECT_EQ(t.layer->getItemAs<SceneItemSimpleText>("title")->getText(), "Hello");
  EXPECT_TRUE(t.layer->getItemAs<SceneItemEmitter>("sparkles")->pEmitter);
  EXPECT_EQ(t.layer->getItemAs<SceneItemButton>("push")->pMainObj->getLabel(), "Play");

  t.app->advance(100);
  auto frame = t.app->captureFrame();
  ASSERT_TRUE(frame);
  // Takes canvas coordinates: (100, 700) reads pixel (101, 595). `frame` is captured by reference,
  // so after each new captureFrame() the same lambda reads the new picture.
  const auto at = [&](double x, double y) {
    const engine::Point p = screen(x, y);
    return frame->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(near(at(100, 700), 0, 255, 0));     // the background picture
  EXPECT_TRUE(near(at(466, 300), 255, 0, 0));     // the common icon inside the panel
  EXPECT_TRUE(near(at(1200, 200), 255, 255, 0));  // the elastic button
  EXPECT_TRUE(near(at(556, 700), 255, 255, 0));   // the push button's default picture

  int closes = 0;
  t.layer->getItemAs<SceneItemElasticButton>("close")->setCallback([&] { ++closes; });
  const engine::Point close = screen(1200, 200);
  t.app->touch(engine::TouchPhase::Began, close.x, close.y);
  t.app->touch(engine::TouchPhase::Ended, close.x, close.y);
  // The count is read 400 ms after the release, which leaves time for the button's animation and
  // would also show a second call.
  t.app->advance(400);
  EXPECT_EQ(closes, 1);

  const engine::Point push = screen(556, 700);
  // The finger stays down while the frame is taken, since the pressed picture is what is being
  // checked; the release comes after.
  t.app->touch(engine::TouchPhase::Began, push.x, push.y);
  t.app->advance(200);
  frame = t.app->captureFrame();
  EXPECT_TRUE(near(at(556, 700), 255, 0, 255));  // the pressed picture
  t.app->touch(engine::TouchPhase::Ended, push.x, push.y);

  // Held here so that both objects can still be asked isRemoved() once the layer is destroyed.
  auto hero = t.layer->getItemById("hero")->pDisplayGroup;
  auto sparkles = t.layer->getItemAs<SceneItemEmitter>("sparkles")->pEmitter;
  t.layer->destroy();
  EXPECT_EQ(t.app->scenesLayer().numChildren(), 0);
  EXPECT_TRUE(hero->isRemoved());
  EXPECT_TRUE(sparkles->isRemoved());
  // Runs on for 1500 ms with the items gone, so late work of a destroyed item would surface; the
  // background's place must then be plain black.
  t.app->advance(1500);
  frame = t.app->captureFrame();
  EXPECT_TRUE(near(at(100, 700), 0, 0, 0));
  _.reset();
}

}  // namespace
