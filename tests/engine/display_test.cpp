// The display tree's own rules, with no video.
#include <gtest/gtest.h>

#include "engine/display/display.h"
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

}  // namespace
