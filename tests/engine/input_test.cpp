/*
 * Drives a headless app with synthetic touches, key presses and tilts and checks which listeners
 * hear them, and in what order. Listeners on squares, on a group or on the app itself record what
 * reaches them, and the record is compared with the exact sequence expected. A listener's return
 * value decides whether an event goes on to the next target, so the true and false returns are
 * part of each scenario. Where a test has several steps, it may clear the record so that a
 * comparison covers the latest step alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "tests/support/testing.h"

using engine::TouchPhase;
using testing_support::HeadlessApp;

namespace {

// The position is the square's centre in its parent: the default size at (100, 100) covers 50 to
// 150 on both axes. Of two overlapping squares in one parent, the one created later is in front.
std::shared_ptr<engine::RectShape> square(engine::Group& parent, double x, double y, double size = 100) {
  auto r = engine::RectShape::create(&parent, size, size);
  r->x = x;
  r->y = y;
  return r;
}

TEST(Input, FrontToBackUntilConsumed) {
  HeadlessApp app;
  auto back = square(app->scenesLayer(), 100, 100);
  auto front = square(app->scenesLayer(), 100, 100);
  std::vector<std::string> seen;
  // Captured by reference, so flipping it later changes what the already registered front listener
  // returns.
  bool frontConsumes = false;
  back->addEventListener("tap", [&](const engine::Event&) { seen.push_back("back"); return true; });
  front->addEventListener("tap", [&](const engine::Event&) { seen.push_back("front"); return frontConsumes; });
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"front", "back"}));
  seen.clear();
  frontConsumes = true;
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"front"}));
  seen.clear();
  front->visible = false;  // invisible objects are not hit
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
  seen.clear();
  // Front is still invisible here. hitTestable alone makes it reachable again, and since it still
  // consumes the tap, back hears nothing.
  front->hitTestable = true;
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"front"}));
}

TEST(Input, AnObjectSquashedFlatCatchesNoTouch) {
  HeadlessApp app;
  auto card = square(app->scenesLayer(), 100, 100);
  int taps = 0;
  card->addEventListener("tap", [&](const engine::Event&) { return ++taps, true; });
  card->xScale = 0;  // turning over
  // A zero scale has no inverse to map a screen point back into the object, so the square might
  // match everywhere or nowhere. One tap far away and one on its centre rule out both kinds of
  // false hit.
  app->tap(900, 600);
  app->tap(100, 100);
  EXPECT_EQ(taps, 0);
  card->xScale = 1;
  app->tap(100, 100);
  EXPECT_EQ(taps, 1);
}

TEST(Input, GroupsReceiveTouchesOfTheirChildrenAfterThem) {
  HeadlessApp app;
  auto group = engine::Group::create(&app->scenesLayer());
  auto child = square(*group, 0, 0);
  std::vector<std::string> seen;
  group->addEventListener("touch", [&](const engine::Event& e) { seen.push_back("group:" + e.text("phase")); return true; });
  // Returning false lets the touch go on to the group; a child that returned true would end it
  // here.
  child->addEventListener("touch", [&](const engine::Event&) { seen.push_back("child"); return false; });
  app->touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(seen, (std::vector<std::string>{"child", "group:began"}));
  seen.clear();
  app->touch(TouchPhase::Began, 500, 500);  // outside every child
  EXPECT_TRUE(seen.empty());
}

TEST(Input, FocusKeepsATouchOnItsObjectUntilItEnds) {
  HeadlessApp app;
  auto a = square(app->scenesLayer(), 100, 100);
  auto b = square(app->scenesLayer(), 400, 100);
  std::vector<std::string> seen;
  a->addEventListener("touch", [&](const engine::Event& e) {
    seen.push_back("a:" + e.text("phase"));
    // Focus is set per touch id, so holding finger 3 leaves finger 4 free to reach b.
    if (e.text("phase") == "began") app->input().setFocus(a, static_cast<int>(e.number("id")));
    return true;
  });
  b->addEventListener("touch", [&](const engine::Event& e) { seen.push_back("b:" + e.text("phase")); return true; });
  app->touch(TouchPhase::Began, 100, 100, 3);
  app->touch(TouchPhase::Moved, 400, 100, 3);   // over b, but focused on a
  app->touch(TouchPhase::Began, 400, 100, 4);   // another finger is free
  app->touch(TouchPhase::Ended, 400, 100, 3);
  app->touch(TouchPhase::Began, 400, 100, 3);   // the focus ended with the touch
  EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "a:moved", "b:began", "a:ended", "b:began"}));
}

// The tap of a touch an object holds the focus of is that object's alone: a release just off
// a button, or a button that removes itself on release, does not tap what lies beside or under.
TEST(Input, TapOfAFocusedTouchGoesToTheFocusAlone) {
  HeadlessApp app;
  auto under = square(app->scenesLayer(), 100, 100, 300);
  auto button = square(app->scenesLayer(), 100, 100);
  std::vector<std::string> taps;
  under->addEventListener("tap", [&](const engine::Event&) { taps.push_back("under"); return true; });
  button->addEventListener("tap", [&](const engine::Event&) { taps.push_back("button"); return true; });
  bool removeOnRelease = false;
  button->addEventListener("touch", [&](const engine::Event& e) {
    const int id = static_cast<int>(e.number("id"));
    if (e.text("phase") == "began") app->input().setFocus(button, id);
    if (e.text("phase") == "ended") {
      // The focus is given up while the ended phase is still being handled, yet the tap that
      // follows must go to the button. The holder therefore has to be settled before this listener
      // runs.
      app->input().setFocus(nullptr, id);
      if (removeOnRelease) button->removeSelf();
    }
    return true;
  });
  // The button covers x from 50 to 150 and the square under it from -50 to 250, so the release at
  // 155 is over the lower one alone. Ten units of travel still count as a tap.
  app->touch(TouchPhase::Began, 145, 100);
  app->touch(TouchPhase::Ended, 155, 100);  // a short slide off the button's right edge
  EXPECT_EQ(taps, (std::vector<std::string>{"button"}));
  taps.clear();
  removeOnRelease = true;
  // The button is gone by the time the tap is due, and the tap is then dropped, not passed to the
  // square below.
  app->tap(100, 100);
  EXPECT_TRUE(taps.empty());
  app->advance(1000);
  app->tap(100, 100);
  EXPECT_EQ(taps, (std::vector<std::string>{"under"})) << "touches without a focus tap what they land on";
}

// A surface that follows a finger to scroll holds its touch wherever the finger goes, but a
// tap is still for whatever the finger landed on.
TEST(Input, AFocusCanLeaveTheTapToWhatTheFingerLandsOn) {
  HeadlessApp app;
  auto surface = square(app->scenesLayer(), 300, 300, 600);
  auto picture = square(app->scenesLayer(), 100, 100);
  std::vector<std::string> seen;
  picture->addEventListener("tap", [&](const engine::Event&) { seen.push_back("picture tap"); return true; });
  surface->addEventListener("tap", [&](const engine::Event&) { seen.push_back("surface tap"); return true; });
  surface->addEventListener("touch", [&](const engine::Event& e) {
    seen.push_back("surface:" + e.text("phase"));
    // The third argument, false, keeps the touch phases with the surface but leaves the tap to
    // normal hit testing.
    if (e.text("phase") == "began") app->input().setFocus(surface, static_cast<int>(e.number("id")), false);
    return true;
  });
  // The picture has no touch listener, so the phases reach the surface behind it. The tap finds
  // the picture first, which consumes it before the surface can hear it.
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"surface:began", "surface:ended", "picture tap"}));
  seen.clear();
  app->touch(TouchPhase::Began, 100, 100);
  app->touch(TouchPhase::Moved, 900, 700);  // off the surface: still its touch
  app->touch(TouchPhase::Ended, 900, 700);
  EXPECT_EQ(seen, (std::vector<std::string>{"surface:began", "surface:moved", "surface:ended"}));
}

TEST(Input, TapNeedsAShortTouchAndCountsDoubleTaps) {
  HeadlessApp app;
  auto a = square(app->scenesLayer(), 100, 100);
  std::vector<int> taps;
  a->addEventListener("tap", [&](const engine::Event& e) { taps.push_back(static_cast<int>(e.number("numTaps"))); return true; });
  // Both ends, 80 and 130, lie inside the square, so it is the 50 units of travel that rule out a
  // tap.
  app->touch(TouchPhase::Began, 80, 100);
  app->touch(TouchPhase::Moved, 130, 100);
  app->touch(TouchPhase::Ended, 130, 100);
  EXPECT_TRUE(taps.empty());  // a drag
  app->tap(100, 100);
  app->advance(100);
  // Close in time and place to the tap before, so numTaps is 2; after the longer wait below, the
  // count starts again at 1.
  app->tap(102, 100);
  app->advance(1000);
  app->tap(100, 100);
  EXPECT_EQ(taps, (std::vector<int>{1, 2, 1}));
}

TEST(Input, KeysAreAppWideEvents) {
  // A key press is a down and an up, both sent whichever of them a listener takes.
  for (const char* taken : {"up", "down", "none"}) {
    SCOPED_TRACE(taken);
    HeadlessApp app;
    std::vector<std::string> phases;
    app->events().addEventListener("key", [&](const engine::Event& e) {
      phases.push_back(e.text("keyName") + ":" + e.text("phase"));
      // True just for the phase under test. With "none" neither phase matches, and key() must then
      // report the press as not taken.
      return e.text("phase") == taken;
    });
    EXPECT_EQ(app->key("back"), std::string(taken) != "none");
    EXPECT_EQ(phases, (std::vector<std::string>{"back:down", "back:up"}));
  }
}

TEST(Input, ReadingsCarryTheirGravityAndItsChangeSinceTheLastOne) {
  HeadlessApp app;
  std::vector<std::vector<double>> seen;
  app->events().addEventListener("accelerometer", [&](const engine::Event& e) {
    seen.push_back({e.number("xGravity"), e.number("yGravity"), e.number("xInstant"), e.number("yInstant")});
    return false;
  });
  app->tilt(0.5, -0.25);
  // The instant values are differences from the previous reading: 0.2 - 0.5 gives -0.3 for x, and
  // the unchanged y gives exactly 0. The first reading is measured from zero, so its instant
  // values equal its gravity.
  app->tilt(0.2, -0.25);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<double>{0.5, -0.25, 0.5, -0.25}));
  EXPECT_NEAR(seen[1][2], -0.3, 1e-12);
  EXPECT_EQ(seen[1][3], 0);
}

}  // namespace
