#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/libs/instructions/accelerometerinstructions.h"
#include "core/libs/instructions/draginstructions.h"
#include "core/libs/instructions/tapinstructions.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::AccelerometerInstructions;
using pawlette::DragInstructions;
using pawlette::TapInstructions;
using testing_support::HeadlessApp;
using testing_support::TempDir;

namespace {

DragInstructions::Options dragFromTo(double x0, double y0, double x1, double y1, engine::Group* parent) {
  DragInstructions::Options o;
  o.from = {x0, y0};
  o.to = pawlette::HintPoint{x1, y1};
  o.parent = parent;
  return o;
}

// Runs the clock up to an absolute time since the hint started.
struct Clock {
  engine::Runtime& rt;
  double start;
  void at(double ms) { rt.advance(start + ms - rt.nowMs()); }
};

// Sample times keep two frames away from the ends of steps: each step starts on the frame
// after the one before ends, so the loop may run up to a frame late per step.
TEST(DragInstructions, TimelineWithAFirstDelayThenEndlessCycles) {
  HeadlessApp app;
  DragInstructions hint(dragFromTo(100, 200, 500, 200, &app->scenesLayer()));
  auto& icon = *hint.pDisplayGroup;
  EXPECT_FALSE(icon.visible);
  EXPECT_DOUBLE_EQ(icon.alpha, 0);
  // The end points are where the icon's top-left corner goes.
  const auto box = icon.contentBounds();
  EXPECT_DOUBLE_EQ(box.xMin, 100);
  EXPECT_DOUBLE_EQ(box.yMin, 200);
  EXPECT_DOUBLE_EQ(box.xMax, 100 + 109);
  EXPECT_DOUBLE_EQ(box.yMax, 200 + 110);
  hint.startAnimation(1000);
  Clock clock{*app, app->nowMs()};
  clock.at(930);
  EXPECT_TRUE(icon.visible);
  EXPECT_NEAR(icon.alpha, 0, 1e-9) << "nothing shows during the delay";
  clock.at(1150);
  EXPECT_GT(icon.alpha, 0.2);
  EXPECT_LT(icon.alpha, 0.8);
  EXPECT_DOUBLE_EQ(icon.x, 100);
  clock.at(1230);
  EXPECT_DOUBLE_EQ(icon.x, 100) << "the glide starts at 1300 ms";
  clock.at(1700);
  EXPECT_DOUBLE_EQ(icon.alpha, 1);
  EXPECT_GT(icon.x, 150);
  EXPECT_LT(icon.x, 450);
  clock.at(2250);
  EXPECT_DOUBLE_EQ(icon.x, 500);
  EXPECT_GT(icon.alpha, 0.1) << "fading out at the far end";
  EXPECT_LT(icon.alpha, 0.9);
  clock.at(2600);
  EXPECT_NEAR(icon.alpha, 0, 1e-9) << "unseen on the way back";
  EXPECT_LT(icon.x, 500);
  EXPECT_GT(icon.x, 300);
  // The next cycle has no delay: in again at once, gliding 300 ms later.
  clock.at(3350);
  EXPECT_DOUBLE_EQ(icon.x, 100);
  EXPECT_GT(icon.alpha, 0.1);
  clock.at(3800);
  EXPECT_GT(icon.x, 100);
  clock.at(3350 + 2200);
  EXPECT_DOUBLE_EQ(icon.x, 100) << "one cycle lasts 2200 ms";
  EXPECT_GT(icon.alpha, 0.1);
  EXPECT_LT(icon.alpha, 1);
}

TEST(DragInstructions, BackVisibleKeepsTheIconOnItsWayBack) {
  HeadlessApp app;
  auto o = dragFromTo(100, 200, 500, 200, &app->scenesLayer());
  o.backvisible = true;
  DragInstructions hint(o);
  hint.startAnimation();
  app->advance(1100 + 600);
  EXPECT_DOUBLE_EQ(hint.pDisplayGroup->alpha, 1);
  EXPECT_LT(hint.pDisplayGroup->x, 500);
}

TEST(DragInstructions, RestartRunsOneLoopFromTheStart) {
  HeadlessApp app;
  DragInstructions hint(dragFromTo(100, 200, 500, 200, &app->scenesLayer()));
  auto& icon = *hint.pDisplayGroup;
  hint.startAnimation();
  app->advance(700);
  EXPECT_EQ(app->tweens().size(), 1u) << "gliding";
  hint.startAnimation();
  EXPECT_DOUBLE_EQ(icon.x, 100);
  EXPECT_DOUBLE_EQ(icon.alpha, 0);
  EXPECT_EQ(app->tweens().size(), 2u) << "fade-in and glide of one loop";
  Clock clock{*app, app->nowMs()};
  clock.at(700);
  EXPECT_EQ(app->tweens().size(), 1u);
  clock.at(1250);
  EXPECT_DOUBLE_EQ(icon.x, 500);
  clock.at(1250 + 2200);
  EXPECT_DOUBLE_EQ(icon.x, 500);
  EXPECT_LE(app->tweens().size(), 2u);
}

TEST(DragInstructions, HideFadesOutEndsTheLoopAndALaterStartRunsAgain) {
  HeadlessApp app;
  DragInstructions hint(dragFromTo(100, 200, 500, 200, &app->scenesLayer()));
  auto& icon = *hint.pDisplayGroup;
  hint.startAnimation();
  app->advance(800);
  const double x = icon.x;
  hint.hide();
  app->advance(400);
  EXPECT_NEAR(icon.alpha, 0.2, 0.07) << "a 500 ms fade, four fifths through";
  EXPECT_TRUE(icon.visible);
  app->advance(150);
  EXPECT_FALSE(icon.visible);
  app->advance(3000);
  EXPECT_DOUBLE_EQ(icon.x, x) << "the loop ended";
  EXPECT_EQ(app->tweens().size(), 0u);
  hint.changePositions(engine::Point{50, 60});
  hint.startAnimation();
  EXPECT_TRUE(icon.visible);
  EXPECT_DOUBLE_EQ(icon.x, 50);
  EXPECT_DOUBLE_EQ(icon.y, 60);
  app->advance(700);
  EXPECT_DOUBLE_EQ(icon.alpha, 1);
  app->advance(550);
  EXPECT_DOUBLE_EQ(icon.x, 500);
}

TEST(DragInstructions, MissingCoordinatesOfFromAreTheContentCentre) {
  HeadlessApp app;
  DragInstructions::Options o;
  o.from.y = 80;
  o.parent = &app->scenesLayer();
  DragInstructions hint(o);
  EXPECT_DOUBLE_EQ(hint.pFrom.x, 667);
  EXPECT_DOUBLE_EQ(hint.pFrom.y, 80);
  // From and to equal: the icon fades in and out in place.
  hint.startAnimation();
  app->advance(2000);
  EXPECT_DOUBLE_EQ(hint.pDisplayGroup->x, 667);
}

TEST(Instructions, EachFloorHasItsOwnHandAndDragIcon) {
  // An empty pack: the log names the file each hint looks for.
  TempDir emptyPack;
  engine::RuntimeOptions o;
  o.resources = emptyPack.path();
  HeadlessApp app(o);
  struct Row {
    std::optional<int> floor;
    std::string hand, icon;
  };
  const Row rows[] = {{3, "hand3.json", "dragicon3.png"}, {2, "hand2.json", "dragicon2.png"},
                      {std::nullopt, "hand1.json", "dragicon5.png"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hand);
    engine::log::Capture log;
    TapInstructions tap({.floorId = r.floor});
    DragInstructions::Options d;
    d.floorId = r.floor;
    DragInstructions drag(d);
    EXPECT_TRUE(log.contains("resource/common/instructions/" + r.hand)) << "hand";
    EXPECT_TRUE(log.contains("resource/common/instructions/" + r.icon)) << "icon";
    EXPECT_FALSE(tap.pDisplayGroup);
    tap.startAnimation();  // a hint without its picture does nothing
    drag.startAnimation();
  }
}

TEST(TapInstructions, MadeHiddenFlippedAndLoopingShownByStart) {
  HeadlessApp app;
  auto back = engine::Group::create(&app->scenesLayer());
  TapInstructions hint({.x = 300, .y = 400, .parent = back.get(), .floorId = 4});
  ASSERT_TRUE(hint.pDisplayGroup);
  auto& hand = *hint.pDisplayGroup;
  engine::Group::create(back.get());  // a sibling made later lies in front of it
  EXPECT_FALSE(hand.visible);
  EXPECT_DOUBLE_EQ(hand.alpha, 0);
  EXPECT_DOUBLE_EQ(hand.yScale, -1);
  EXPECT_EQ(hand.getCurrentAnimation(0), "animation");
  hint.startAnimation();
  EXPECT_TRUE(hand.visible);
  EXPECT_DOUBLE_EQ(hand.alpha, 1);
  EXPECT_EQ(back->indexOf(&hand), back->numChildren() - 1);
  hint.setPosition(10, 20);
  EXPECT_DOUBLE_EQ(hand.x, 10);
  const auto kept = hint.pDisplayGroup;
  hint.destroy();
  EXPECT_TRUE(kept->isRemoved());
  EXPECT_FALSE(hint.pDisplayGroup);
  app->advance(100);
}

TEST(AccelerometerInstructions, RotationSwingsForEverAndGoesOnUnseenAfterHide) {
  HeadlessApp app;
  AccelerometerInstructions hint({.parent = &app->scenesLayer(), .animationtype = "ROTATION"});
  auto& picture = *hint.pDisplayGroup;
  EXPECT_FALSE(picture.visible);
  EXPECT_DOUBLE_EQ(picture.x, 667);
  hint.startAnimation();
  // Each swing eases in, so a frame past its end it has barely left its turning point.
  app->advance(510);
  EXPECT_NEAR(picture.rotation, 30, 1);
  app->advance(1000);
  EXPECT_NEAR(picture.rotation, -30, 1);
  hint.hide();
  app->advance(520);
  EXPECT_DOUBLE_EQ(picture.alpha, 0);
  const double before = picture.rotation;
  app->advance(700);
  EXPECT_NE(picture.rotation, before) << "still swinging, unseen";
  hint.destroy();
  EXPECT_EQ(app->tweens().size(), 0u);
  app->advance(3000);
}

TEST(AccelerometerInstructions, WobbleRunsItsEightStepsAndARestartDoesNotStack) {
  HeadlessApp app;
  AccelerometerInstructions hint({.parent = &app->scenesLayer()});
  auto& picture = *hint.pDisplayGroup;
  hint.startAnimation();
  hint.startAnimation();
  EXPECT_EQ(app->tweens().size(), 1u);
  // The corners of each step, in order, twice: each is held exactly on the frame its step
  // ends, before the next step moves on.
  using Corners = std::array<double, 8>;
  const Corners steps[8] = {
      {30, 30, 0, 0, 0, 0, -30, 30},    {0, 0, 0, 0, 0, 0, 0, 0},     {-30, 0, 0, 0, 0, 0, 30, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},         {30, 30, 30, -30, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, -30, -30, -30, 30}, {0, 0, 0, 0, 0, 0, 0, 0},
  };
  int reached = 0;
  double lastReachedAt = app->nowMs();
  for (int frame = 0; frame < 2 * 8 * 16 + 10 && reached < 16; ++frame) {
    app->advance(1);
    Corners now;
    std::copy(std::begin(picture.corners), std::end(picture.corners), now.begin());
    if (now == steps[reached % 8]) {
      // Each step takes 500 ms, and starts at most a frame after the one before it ends.
      const double took = app->nowMs() - lastReachedAt;
      EXPECT_GE(took, 500 - 1e-6) << "step " << reached % 8 + 1;
      EXPECT_LE(took, 500 + engine::Runtime::kFrameMs + 1e-6) << "step " << reached % 8 + 1;
      lastReachedAt = app->nowMs();
      ++reached;
    }
    EXPECT_LE(app->tweens().size(), 1u);
  }
  EXPECT_EQ(reached, 16);
  // Restarting after hide brings the hint back into view.
  hint.hide();
  app->advance(600);
  EXPECT_DOUBLE_EQ(picture.alpha, 0);
  hint.startAnimation();
  EXPECT_DOUBLE_EQ(picture.alpha, 1);
}

TEST(Instructions, RemovingTheParentEndsEveryLoop) {
  HeadlessApp app;
  auto scene = engine::Group::create(&app->scenesLayer());
  DragInstructions drag(dragFromTo(0, 0, 100, 100, scene.get()));
  AccelerometerInstructions tilt({.parent = scene.get()});
  drag.startAnimation();
  tilt.startAnimation();
  app->advance(300);
  scene->removeSelf();
  app->advance(3000);
  EXPECT_EQ(app->tweens().size(), 0u);
}

}  // namespace
