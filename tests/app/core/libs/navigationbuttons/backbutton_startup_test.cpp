/*
 * Runs the whole startup on six screen shapes and checks where the back button stands and what it
 * is stacked above and below. Each round needs the runtime first, then coreInit, then appInit, and
 * ends with appShutdown while the runtime still exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

TEST(BackButtonAtStartup, RightEdgeOnTheInnerEdgeOfTheRightBarAboveScenesBelowBars) {
  struct Shape {
    int w, h;
    double rightEdge;
  };
  // Edges are in content units, not pixels. With a picture 144 wide, a right edge of 1280 puts its
  // centre at 1208.
  const Shape shapes[] = {{1536, 2048, 1280}, {640, 960, 1280},   {1200, 1920, 1280},
                          {1080, 1920, 1333}, {1440, 3040, 1458}, {1125, 2436, 1478}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::RuntimeOptions o;
    o.screen = {s.w, s.h};
    HeadlessApp app(o);
    app->scenes().registerScene("scenes.floor", [] { return std::make_unique<engine::Scene>(); });
    pawlette::coreInit({7});
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    pawlette::appInit(build);
    ASSERT_TRUE(pawlette::gBackButton && pawlette::gBackButton->pDisplayGroup);
    auto& picture = *pawlette::gBackButton->pDisplayGroup;
    const auto box = picture.contentBounds();
    EXPECT_DOUBLE_EQ(box.xMax, s.rightEdge);
    EXPECT_DOUBLE_EQ((box.yMin + box.yMax) / 2, 60);
    EXPECT_DOUBLE_EQ(box.width(), 144);
    EXPECT_EQ(picture.parent(), &app->topLayer());

    // A scene change keeps the button in front of everything but the bars.
    pawlette::gotoScene("scenes.floor", pawlette::SceneParams{}, 0);
    // The decoy lands above the button in the same layer, so the second scene change has to bring
    // the button forward again.
    auto decoy = engine::RectShape::create(&app->topLayer(), 10, 10);
    pawlette::gotoScene("scenes.floor", pawlette::SceneParams{}, 0);
    auto& top = app->topLayer();
    const int at = top.indexOf(&picture);
    EXPECT_GT(at, top.indexOf(decoy.get()));
    // Not every shape has side bars. Without them the button must be the last child of the layer.
    if (pawlette::gRect1) {
      EXPECT_LT(at, top.indexOf(pawlette::gRect1.get()));
      EXPECT_LT(at, top.indexOf(pawlette::gRect2.get()));
    } else {
      EXPECT_EQ(at, top.numChildren() - 1);
    }
    pawlette::appShutdown();
  }
}

}  // namespace
