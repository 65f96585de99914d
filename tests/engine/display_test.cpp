// The display tree's own rules, with no video.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/display/display.h"
#include "tests/support/recordingcontext.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

TEST(DisplayTree, AGroupInsertedIntoItsOwnContentStaysWhereItIs) {
  HeadlessApp app;
  auto outer = engine::Group::create(&app->scenesLayer());
  auto middle = engine::Group::create(outer.get());
  auto inner = engine::Group::create(middle.get());
  outer->x = 100;
  inner->insert(outer);
  middle->insert(1, outer);
  EXPECT_EQ(outer->parent(), &app->scenesLayer());
  EXPECT_EQ(middle->parent(), outer.get());
  EXPECT_EQ(inner->parent(), middle.get());
  EXPECT_DOUBLE_EQ(inner->localToContent({0, 0}).x, 100);  // the walk up the tree ends
}

// A box that counts how often it is asked for its size.
class CountedBox : public engine::DisplayObject {
 public:
  engine::Bounds contentBox() const override {
    ++asked;
    return engine::Bounds::box(0, 0, 10, 10);
  }
  mutable long asked = 0;
};

TEST(DisplayTree, EveryWalkAsksEachContentBoxAFewTimesHoweverDeepTheNesting) {
  // Content-anchored groups inside each other, as nested scene items are: work that doubled
  // per level would ask the innermost box 2^16 times.
  constexpr int kDepth = 16;
  HeadlessApp app;
  engine::Group* parent = &app->scenesLayer();
  engine::GroupPtr outermost;
  for (int level = 0; level < kDepth; ++level) {
    auto g = engine::Group::create(parent);
    g->anchorChildren = true;
    g->x = 1;
    if (!outermost) outermost = g;
    parent = g.get();
  }
  auto box = std::make_shared<CountedBox>();
  parent->insert(box);

  const std::pair<const char*, std::function<void()>> walks[] = {
      {"the outer group's box", [&] { outermost->contentBox(); }},
      {"the outer group's width", [&] { outermost->contentWidth(); }},
      {"the box's place on screen", [&] { box->contentBounds(); }},
      {"a point of the box in content coordinates", [&] { box->localToContent({0, 0}); }},
      {"a hit test",
       [&] {
         const auto hits = app->input().hitList({1, 0});
         EXPECT_TRUE(!hits.empty() && hits.front() == box.get());
       }},
      {"drawing the tree", [&] { testing_support::drawOnce(*outermost); }},
  };
  for (const auto& [walk, run] : walks) {
    box->asked = 0;
    run();
    EXPECT_LE(box->asked, 2) << walk;
  }
  // Each group centres its content one unit right of its parent's origin, so the box stays put.
  EXPECT_DOUBLE_EQ(box->contentBounds().xMin, -4);
}

TEST(DisplayTree, ABoxResizedBetweenWalksIsSeenAtItsNewSize) {
  HeadlessApp app;
  auto g = engine::Group::create(&app->scenesLayer());
  g->anchorChildren = true;
  auto r = engine::RectShape::create(g.get(), 100, 40);
  EXPECT_DOUBLE_EQ(r->contentBounds().xMin, -50);
  r->width = 60;
  EXPECT_DOUBLE_EQ(r->contentBounds().xMin, -30);
  app->input().hitList({0, 0});
  r->width = 20;
  EXPECT_DOUBLE_EQ(g->contentWidth(), 20);
  EXPECT_DOUBLE_EQ(r->contentBounds().xMin, -10);
}

}  // namespace
