// The polygon shape: what it covers for taps and what it draws.
#include "engine/display/polygonshape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/recordingcontext.h"
#include "tests/support/testing.h"

using engine::Point;
using testing_support::HeadlessApp;

namespace {

// A "U": two posts joined at the bottom, the notch between them open at the top.
const std::vector<Point> kU = {{0, 0}, {30, 0}, {30, 70}, {70, 70}, {70, 0}, {100, 0}, {100, 100}, {0, 100}};
// A small triangle off to the right.
const std::vector<Point> kIsland = {{200, 0}, {240, 0}, {220, 40}};

TEST(PolygonShape, CoversTheInsideOfEachPolygonOnly) {
  auto shape = engine::PolygonShape::create(nullptr, {kU, kIsland});
  struct Case {
    Point p;
    bool hit;
    const char* where;
  };
  const Case cases[] = {
      {{15, 50}, true, "left post"},   {{85, 10}, true, "right post"},   {{50, 90}, true, "bottom bar"},
      {{50, 30}, false, "the notch"},  {{150, 50}, false, "between the two"}, {{220, 10}, true, "the island"},
      {{205, 35}, false, "beside the island's point, inside its box"}, {{-5, 50}, false, "outside"},
      // Its slanted sides cross y = 20 at x = 210 and x = 230.
      {{211, 20}, true, "just inside the island's left side"}, {{209, 20}, false, "just outside it"},
      {{229, 20}, true, "just inside the island's right side"}, {{231, 20}, false, "just outside that"},
  };
  for (const auto& c : cases) EXPECT_EQ(shape->hitTestLocal(c.p), c.hit) << c.where;
  // Either winding covers the same points.
  auto reversed = engine::PolygonShape::create(nullptr, {{kU.rbegin(), kU.rend()}});
  EXPECT_TRUE(reversed->hitTestLocal({15, 50}));
  EXPECT_FALSE(reversed->hitTestLocal({50, 30}));
}

TEST(PolygonShape, TapsReachItThroughItsParentsTransformsInsideItsPolygonsOnly) {
  HeadlessApp app;
  auto group = engine::Group::create(&app->scenesLayer());
  group->x = 400;
  group->y = 200;
  group->xScale = group->yScale = 2;
  auto shape = engine::PolygonShape::create(group.get(), {kU});
  shape->x = -50;  // its own origin moved: the shape does not anchor
  int taps = 0;
  shape->addEventListener("tap", [&](const engine::Event&) { return ++taps, true; });
  app->tap(400 + 2 * (-50 + 15), 200 + 2 * 50);  // the left post
  EXPECT_EQ(taps, 1);
  app->advance(1000);
  app->tap(400 + 2 * (-50 + 50), 200 + 2 * 30);  // the notch
  EXPECT_EQ(taps, 1);
  EXPECT_DOUBLE_EQ(shape->contentBounds().xMin, 400 - 100);
}

double triangleArea(const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST(PolygonShape, DrawsTrianglesCoveringExactlyItsPolygonsInItsColour) {
  HeadlessApp app;
  auto group = engine::Group::create(&app->scenesLayer());
  group->alpha = 0.5;
  group->xScale = 3;
  auto shape = engine::PolygonShape::create(group.get(), {kU, kIsland, {{0, 0}, {5, 5}}});
  shape->fill = {1, 0.5f, 0, 1};
  shape->tint = {0.5f, 1, 1, 1};
  EXPECT_EQ(shape->polygons().size(), 2u);  // two points cover nothing
  const auto drawn = testing_support::drawOnce(*shape);
  ASSERT_EQ(drawn.calls.size(), 1u);
  const auto& call = drawn.calls[0];
  double area = 0;
  for (size_t i = 0; i + 2 < call.indices.size(); i += 3)
    area += triangleArea(call.vertices[call.indices[i]], call.vertices[call.indices[i + 1]],
                         call.vertices[call.indices[i + 2]]);
  const double uArea = 100 * 100 - 40 * 70, islandArea = 40 * 40 / 2.0;
  EXPECT_NEAR(area, 3 * (uArea + islandArea), 1e-3);  // the notch is not filled
  EXPECT_EQ(call.texture, nullptr);
  const engine::Color expected{0.5f, 0.5f, 0, 0.5f};
  EXPECT_EQ(call.vertices[0].color, expected);

  shape->setPolygons({});
  EXPECT_TRUE(testing_support::drawOnce(*shape).calls.empty());
  EXPECT_FALSE(shape->hitTestLocal({15, 50}));
}

}  // namespace
