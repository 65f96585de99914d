#include <gtest/gtest.h>

#include "engine/skeleton/skeletonview.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/skeleton/skeletonfixture.h"
#include "tests/support/recordingcontext.h"

namespace sk = engine::skeleton;

namespace {

using testing_support::RecordingContext;

TEST(SkeletonView, BatchesByPageAndBlendInDrawOrderWithTintAndAlpha) {
  auto data = skeleton_fixture::chainData();
  auto view = engine::SkeletonView::create(nullptr, std::make_shared<sk::Skeleton>(data));
  RecordingContext ctx;
  engine::DrawState state;
  state.world = engine::Matrix::translate(200, 200) * engine::Matrix::scale(1, -1);
  state.tint = {1, 0.5f, 1, 1};
  state.alpha = 0.5f;
  view->draw(ctx, state);
  // Box and tip, then the additive glow alone, then the mesh: one page, three batches.
  ASSERT_EQ(ctx.calls.size(), 3u);
  EXPECT_EQ(ctx.calls[0].blend, engine::Blend::Normal);
  EXPECT_EQ(ctx.calls[0].indices.size(), 12u);
  EXPECT_EQ(ctx.calls[1].blend, engine::Blend::Additive);
  EXPECT_EQ(ctx.calls[2].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(ctx.calls[0].texture, data->atlas->pages()[0].texture.get());
  // The box's top-left corner (0, 10) in the skeleton lands at (200, 190).
  const engine::Vertex& v = ctx.calls[0].vertices[0];
  EXPECT_FLOAT_EQ(v.x, 200);
  EXPECT_FLOAT_EQ(v.y, 190);
  EXPECT_FLOAT_EQ(v.color.g, 0.5f);
  EXPECT_FLOAT_EQ(v.color.a, 0.5f);
  EXPECT_NEAR(ctx.calls[1].vertices[0].color.a, 0.5 * 128 / 255.0, 1e-6);  // the slot's alpha too

  // A slot moved to the front by the draw order draws last; a hidden slot draws nothing.
  view->skeleton()->drawOrder() = {1, 2, 3, 0};
  view->skeleton()->findSlot("glow")->attachment = nullptr;
  ctx.calls.clear();
  view->draw(ctx, state);
  ASSERT_EQ(ctx.calls.size(), 1u);
  EXPECT_EQ(ctx.calls[0].vertices.size(), 12u);
  EXPECT_FLOAT_EQ(ctx.calls[0].vertices[8].x, 200);  // the box, last

  EXPECT_EQ(view->contentBox().width(), 0);
  const engine::Bounds extent = view->extent();
  EXPECT_NEAR(extent.xMin, 0, 1e-4);
  EXPECT_NEAR(extent.xMax, 150, 1e-4);
  EXPECT_NEAR(extent.yMax, 10, 1e-4);
}

TEST(SkeletonView, IsTouchedWhereItsAttachmentsShow) {
  testing_support::HeadlessApp app;
  auto view = engine::SkeletonView::create(&app->scenesLayer(), std::make_shared<sk::Skeleton>(skeleton_fixture::chainData()));
  view->x = view->y = 200;
  view->yScale = -1;
  view->skeleton()->updateWorldTransform();
  int taps = 0;
  view->addEventListener("tap", [&](const engine::Event&) { return ++taps, true; });
  struct Probe {
    const char* what;
    double x, y;
    int taps;
  };
  for (const Probe& p : {Probe{"the box's edge", 260, 192, 1}, Probe{"the tip", 340, 203, 1}, Probe{"beyond the tip", 370, 200, 0},
                         Probe{"above the box", 260, 220, 0}}) {
    SCOPED_TRACE(p.what);
    taps = 0;
    app->tap(p.x, p.y);
    EXPECT_EQ(taps, p.taps);
  }
  // A slot faded out completely is no target.
  view->skeleton()->findSlot("upperSlot")->color.a = 0;
  taps = 0;
  app->tap(260, 192);
  EXPECT_EQ(taps, 0);
}

}  // namespace
