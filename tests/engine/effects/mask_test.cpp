// Masks without video: the mask's own sampling, hit-testing through masks, and the baked
// picture a masked image draws with.
#include "engine/display/mask.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/input/input.h"
#include "tests/engine/effects/pixels.h"
#include "tests/support/recordingcontext.h"
#include "tests/support/testing.h"

using namespace effects_test;
using namespace testing_support;
using engine::Mask;
using engine::Point;
using testing_support::HeadlessApp;

namespace {

// A mask of w x h that is white in the columns [x0, x1) and black elsewhere.
std::shared_ptr<Mask> columnMask(int w, int h, int x0, int x1) {
  auto picture = solid(w, h, kBlack);
  fill(*picture, x0, 0, x1, h, kWhite);
  return Mask::fromTexture(*picture);
}

engine::DisplayObject* frontHit(HeadlessApp& app, Point content) {
  const auto hits = app->input().hitList(content);
  return hits.empty() ? nullptr : hits.front();
}

TEST(Mask, ReadsLuminanceTimesAlphaAndHidesOutside) {
  auto picture = solid(4, 1, kWhite);
  fill(*picture, 1, 0, 2, 1, {128, 128, 128, 255});
  fill(*picture, 2, 0, 3, 1, {255, 255, 255, 0});
  fill(*picture, 3, 0, 4, 1, kRed);
  auto mask = Mask::fromTexture(*picture);
  EXPECT_EQ(mask->at(0, 0), 255);
  EXPECT_NEAR(mask->at(1, 0), 128, 1);
  EXPECT_EQ(mask->at(2, 0), 0);     // transparent hides
  EXPECT_NEAR(mask->at(3, 0), 77, 1);
  EXPECT_FLOAT_EQ(mask->coverage(0.5, 0.5), 1.0f);
  EXPECT_EQ(mask->coverage(-0.1, 0.5), 0.0f);
  EXPECT_EQ(mask->coverage(0.5, 1.0), 0.0f);
}

TEST(Mask, LoadsFromAFileAndSharesIt) {
  const auto path = testing_support::fixtures() / "effects" / "halfmask.png";
  auto a = Mask::load(path);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, Mask::load(path));
  EXPECT_EQ(a->at(1, 5), 255);
  EXPECT_EQ(a->at(18, 5), 0);
  EXPECT_EQ(Mask::load(testing_support::fixtures() / "effects" / "missing.png"), nullptr);
}

TEST(MaskHitTest, StackedFullSizePicturesEachCatchOnlyTheirOwnPiece) {
  HeadlessApp app;
  auto board = engine::Group::create(&app->scenesLayer());
  board->x = 400;
  board->y = 300;
  board->rotation = 90;
  board->xScale = board->yScale = 1.5;
  std::vector<engine::ImagePtr> pieces;
  for (int i = 0; i < 3; ++i) {
    auto piece = engine::Image::fromTexture(board.get(), solid(300, 100, kRed));
    piece->mask = columnMask(300, 100, i * 100, i * 100 + 100);
    pieces.push_back(piece);
  }
  for (int i = 0; i < 3; ++i)
    for (double along : {10.0, 50.0, 90.0}) {
      // A point in the i-th third of the picture, in the pictures' own units.
      const Point content = pieces[i]->localToContent({i * 100 + along, 50});
      EXPECT_EQ(frontHit(app, content), pieces[i].get()) << "piece " << i << " at " << along;
    }
  pieces[2]->mask = nullptr;  // removed at run time: the front picture catches everything again
  EXPECT_EQ(frontHit(app, pieces[0]->localToContent({50, 50})), pieces[2].get());
}

TEST(MaskHitTest, AGroupMaskLimitsItsChildrenWithOffsetAndScale) {
  HeadlessApp app;
  auto group = engine::Group::create(&app->scenesLayer());
  group->x = 200;
  group->y = 200;
  auto cover = engine::RectShape::create(group.get(), 400, 400);  // -200..200 around the origin
  // A 10 x 10 mask opening its left half, stretched 20 x 10 and moved 50 right: it opens
  // x 50 - 100 .. 50 and y -50 .. 50 of the group.
  group->mask = columnMask(10, 10, 0, 5);
  group->maskX = 50;
  group->maskScaleX = 20;
  group->maskScaleY = 10;
  const struct {
    Point local;
    bool hit;
  } cases[] = {{{-25, 0}, true}, {{40, 40}, true}, {{75, 0}, false}, {{-75, 0}, false}, {{0, 70}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(frontHit(app, group->localToContent(c.local)) == cover.get(), c.hit)
        << c.local.x << ", " << c.local.y;
  EXPECT_FALSE(engine::masksAllow(*cover, group->localToContent({75, 0})));
  EXPECT_TRUE(engine::masksAllow(*cover, group->localToContent({-25, 0})));
}

TEST(MaskHitTest, AMaskedGroupSquashedFlatLetsNothingThrough) {
  // A card turning over passes through a zero scale; its open mask centre is no opening
  // for the whole screen then.
  HeadlessApp app;
  auto group = engine::Group::create(&app->scenesLayer());
  group->x = 200;
  group->y = 200;
  auto cover = engine::RectShape::create(group.get(), 100, 100);
  group->mask = columnMask(100, 100, 0, 100);
  EXPECT_TRUE(engine::masksAllow(*cover, {210, 210}));
  for (auto squash : {&engine::DisplayObject::xScale, &engine::DisplayObject::yScale}) {
    group->xScale = group->yScale = 1;
    group.get()->*squash = 0;
    EXPECT_FALSE(engine::masksAllow(*cover, {900, 600}));
    EXPECT_FALSE(engine::masksAllow(*cover, {200, 200}));
  }
}

TEST(MaskDrawing, AMaskedImageDrawsOnlyTheBakedPartUnderTheMask) {
  HeadlessApp app;
  auto root = engine::Group::create();
  auto picture = solid(200, 200, kRed);  // two picture pixels a unit
  auto image = engine::Image::fromTexture(root.get(), picture, 100, 100);
  image->x = image->y = 0;
  image->anchorX = image->anchorY = 0;
  image->mask = columnMask(50, 50, 0, 50);  // fully open, 50 x 50 units
  image->maskX = 25;                        // centred at (75, 50): covers 50..100 x 25..75
  auto calls = drawOnce(*image).calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].texture, picture.get());
  engine::Bounds drawn;
  for (const auto& v : calls[0].vertices) drawn.add(Point{v.x, v.y});
  EXPECT_NEAR(drawn.xMin, 50, 1e-6);
  EXPECT_NEAR(drawn.xMax, 100, 1e-6);
  EXPECT_NEAR(drawn.yMin, 25, 1e-6);
  EXPECT_NEAR(drawn.yMax, 75, 1e-6);
  auto* baked = calls[0].texture;
  EXPECT_EQ(baked->width(), 100);
  EXPECT_EQ(drawOnce(*image).calls[0].texture, baked);  // baked once, not every frame

  image->maskScaleX = 0;  // a zero scale hides it
  EXPECT_TRUE(drawOnce(*image).calls.empty());
  image->mask = nullptr;  // removal restores the picture
  calls = drawOnce(*image).calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].texture, picture.get());
}

}  // namespace
