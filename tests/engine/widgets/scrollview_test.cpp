/*
 * Drives a scroll view with scripted touches and frames and checks where its content stands, what
 * its listener heard and whether the content was tapped. Most tests go through a helper that owns
 * the app, the view and a wide or tall strip, and turns a drag into a touch, evenly spaced moves
 * and an optional lift. Positions are offsets of the content: 0 is its start, and scrolling
 * onwards makes them negative. Glides and timed scrolls progress only as the app is advanced, so
 * the tests advance well past the expected end before checking the resting place.
 */
#include "engine/widgets/scrollview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/support/testing.h"

using engine::ScrollView;
using engine::ScrollViewOptions;
using engine::TouchPhase;
using testing_support::HeadlessApp;

namespace {

// A 600 x 400 window at (100, 100) onto a strip of content 2000 wide (or high), with a
// tappable square near the content's start.
struct Strip {
  explicit Strip(ScrollViewOptions o = horizontal(), engine::RuntimeOptions runtime = {}) : app(runtime) {
    // The listener and the button's handler capture this, so a Strip has to stay where it was
    // built.
    o.listener = [this](const engine::Event& e) { phases.push_back(e.text("phase")); };
    view = ScrollView::create(&app->scenesLayer(), o);
    // The strip is long only along the axis that scrolls; across it, it is exactly as large as the
    // window.
    const bool across = !o.horizontalScrollDisabled;
    auto strip = engine::RectShape::create(&view->content(), across ? 2000 : 600, across ? 400 : 2000);
    strip->anchorX = strip->anchorY = 0;
    button = engine::RectShape::create(&view->content(), 100, 100);
    button->x = button->y = 100;
    button->addEventListener("tap", [this](const engine::Event&) { return ++taps, true; });
  }
  static ScrollViewOptions horizontal() {
    ScrollViewOptions o;
    o.left = o.top = 100;
    o.width = 600;
    o.height = 400;
    o.verticalScrollDisabled = true;
    return o;
  }
  static ScrollViewOptions vertical() {
    ScrollViewOptions o = horizontal();
    o.verticalScrollDisabled = false;
    o.horizontalScrollDisabled = true;
    return o;
  }
  // A finger from (x, y) moved by (dx, dy) in steps, one frame apart, then lifted.
  void drag(double x, double y, double dx, double dy, int steps = 1, bool lift = true) {
    app->touch(TouchPhase::Began, x, y);
    for (int i = 1; i <= steps; ++i) {
      // A frame passes before each move, so the finger has a speed that a later glide can go on
      // with.
      app->advance(engine::Runtime::kFrameMs);
      // Multiplying before dividing makes the last step land exactly on the full distance, where
      // the finger is then lifted.
      app->touch(TouchPhase::Moved, x + dx * i / steps, y + dy * i / steps);
    }
    if (lift) app->touch(TouchPhase::Ended, x + dx, y + dy);
  }
  engine::Point at() const { return view->getContentPosition(); }

  // Declared first, so it exists before the view is put on its layer and outlives the pointers to
  // the view and the button.
  HeadlessApp app;
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<engine::RectShape> button;
  int taps = 0;
  std::vector<std::string> phases;
};

TEST(ScrollView, ATouchWithinTheThresholdIsATapAndABiggerOneADrag) {
  struct Case {
    const char* what;
    bool vertical, locked;
    double dx, dy;
    int taps;
    engine::Point at;
  };
  const Case cases[] = {
      {"a small wobble", false, false, -5, 0, 1, {0, 0}},
      {"just within the threshold", false, false, -10, 0, 1, {0, 0}},
      {"just beyond it: a drag", false, false, -12, 0, 0, {-12, 0}},
      {"across the axis it does not scroll", false, false, 0, -12, 1, {0, 0}},
      {"a long drag across the axis", false, false, 0, -40, 0, {0, 0}},
      {"a vertical view", true, false, 0, -12, 0, {0, -12}},
      {"locked: no drag", false, true, -40, 0, 0, {0, 0}},
      {"locked: taps still reach the content", false, true, -5, 0, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto options = c.vertical ? Strip::vertical() : Strip::horizontal();
    options.isLocked = c.locked;
    Strip s(options);
    s.drag(250, 250, c.dx, c.dy);
    EXPECT_EQ(s.taps, c.taps);
    // Past the threshold the content moves by the whole distance, so -12 gives -12 and not just
    // the 2 beyond 10. Across the axis, 12 still counts as a tap and 40 does not, and neither
    // moves the content.
    EXPECT_DOUBLE_EQ(s.at().x, c.at.x);
    EXPECT_DOUBLE_EQ(s.at().y, c.at.y);
    // The first phase is read only for views that can scroll, since front() on an empty list is
    // undefined.
    if (!c.locked) {
      EXPECT_EQ(s.phases.front(), "began");
    }
  }
}

TEST(ScrollView, TheContentFollowsTheFingerAndTellsTheListener) {
  Strip s;
  // Three steps of -50 with the finger left down, which gives the listener three moves before the
  // end.
  s.drag(400, 250, -150, 0, 3, false);
  EXPECT_DOUBLE_EQ(s.at().x, -150) << "what lay under the finger stays under it";
  EXPECT_TRUE(s.view->isDragging());
  s.app->touch(TouchPhase::Ended, 250, 250);
  EXPECT_EQ(s.phases, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
  EXPECT_EQ(s.taps, 0);
}

TEST(ScrollView, LimitsAreTheContentEdgePlusPaddingLessTheWindow) {
  struct Case {
    const char* what;
    bool vertical;
    double startPadding, endPadding;
    double contentSize;  // 0: the strip's own 2000
    // The lower limit is window - content - end padding, the upper one the start padding. For the
    // vertical tray that is 400 - 1000 - 20 = -620 and 20. Content of 300 in a window of 600 would
    // give +300, so the lower limit is held at 0 and nothing scrolls.
    double min, max;
  };
  const Case cases[] = {
      {"no padding", false, 0, 0, 0, 600 - 2000, 0},
      {"a negative end padding stops short of the content's end", false, 0, -200, 0, 600 - 2000 + 200, 0},
      {"padding at both ends", false, 50, 100, 0, 600 - 2000 - 100, 50},
      {"a scroll width set smaller than the window", false, 0, 0, 300, 0, 0},
      {"a vertical tray with margins", true, 20, 20, 1000, 400 - 1000 - 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = c.vertical ? Strip::vertical() : Strip::horizontal();
    (c.vertical ? o.topPadding : o.leftPadding) = c.startPadding;
    (c.vertical ? o.bottomPadding : o.rightPadding) = c.endPadding;
    Strip s(o);
    if (c.contentSize > 0) c.vertical ? s.view->setScrollHeight(c.contentSize) : s.view->setScrollWidth(c.contentSize);
    const engine::Bounds l = s.view->limits();
    EXPECT_DOUBLE_EQ(c.vertical ? l.yMin : l.xMin, c.min);
    EXPECT_DOUBLE_EQ(c.vertical ? l.yMax : l.xMax, c.max);
    // Dragged far beyond either end (its first step still inside the window, where the view
    // hears it), the content stops at the limit.
    const double far = 5000;
    // 5000 in 50 steps is 100 a step, so the first move goes from 300 to 200, or to 400 on the way
    // back.
    s.drag(300, 300, c.vertical ? 0 : -far, c.vertical ? -far : 0, 50);
    // Enough time for a glide to run out, so the resting place is checked and not a passing one.
    s.app->advance(2000);
    EXPECT_DOUBLE_EQ(c.vertical ? s.at().y : s.at().x, c.min);
    s.drag(300, 300, c.vertical ? 0 : far, c.vertical ? far : 0, 50);
    s.app->advance(2000);
    EXPECT_DOUBLE_EQ(c.vertical ? s.at().y : s.at().x, c.max);
  }
}

TEST(ScrollView, PressedAgainstALimitTheContentComesBackWithTheFingerAtOnce) {
  Strip s;
  s.drag(300, 250, 200, 0, 2, false);  // towards the start, where it already stands
  EXPECT_DOUBLE_EQ(s.at().x, 0);
  // The finger went on to 500 while the content stayed at 0. Moving back 50 shows at once as -50;
  // if the 200 pushed against the limit were kept, nothing would move until the finger had passed
  // 300 again.
  s.app->touch(TouchPhase::Moved, 450, 250);
  EXPECT_DOUBLE_EQ(s.at().x, -50);
}

TEST(ScrollView, AFlickGlidesOnAndComesToRestInsideTheLimits) {
  {
    Strip s;
    s.drag(600, 250, -300, 0, 6);  // 50 units a frame
    const double released = s.at().x;
    EXPECT_DOUBLE_EQ(released, -300);
    EXPECT_TRUE(s.view->isMoving());
    s.app->advance(3000);
    EXPECT_FALSE(s.view->isMoving());
    const double rest = s.at().x;
    EXPECT_LT(rest, released - 100) << "it glides on after the finger lifts";
    EXPECT_GT(rest, s.view->limits().xMin);
    // More time changes nothing, so the view has really come to rest and is not just slow.
    s.app->advance(500);
    EXPECT_DOUBLE_EQ(s.at().x, rest);
    EXPECT_EQ(s.taps, 0);
  }
  {
    Strip s;
    // The drag ends at -1300, only 100 short of the limit of 600 - 2000 = -1400, so the glide has
    // to be cut off there.
    s.drag(600, 250, -1300, 0, 5);  // close to the end, and fast
    s.app->advance(3000);
    EXPECT_DOUBLE_EQ(s.at().x, s.view->limits().xMin) << "stops at the limit, no bounce";
    EXPECT_FALSE(s.view->isMoving());
  }
  {
    Strip s;
    s.drag(600, 250, -300, 0, 6, false);
    // The speed of the earlier moves no longer counts after the pause, so lifting the finger
    // starts no glide.
    s.app->advance(300);  // held still before lifting
    s.app->touch(TouchPhase::Ended, 300, 250);
    EXPECT_FALSE(s.view->isMoving());
    EXPECT_DOUBLE_EQ(s.at().x, -300);
  }
  {
    Strip s;
    s.drag(600, 250, -300, 0, 6);
    s.app->advance(100);
    // Read while the content is still gliding; the touch that follows has to hold it at exactly
    // this place.
    const double gliding = s.at().x;
    s.app->touch(TouchPhase::Began, 300, 250);  // a finger stops the glide where it is
    s.app->advance(500);
    EXPECT_DOUBLE_EQ(s.at().x, gliding);
    EXPECT_EQ(s.taps, 0);
  }
}

TEST(ScrollView, AProgrammaticScrollAlwaysCompletesOnce) {
  Strip s;
  int done = 0;
  s.view->scrollToPosition({.x = -800, .time = 400, .onComplete = [&] { ++done; }});
  s.app->tweens().cancelAll();  // the widget's own motion
  s.app->advance(200);
  // After half of the 400 ms a steady motion would stand near -400. The content is already
  // further, so the scroll covers more of its way early on.
  EXPECT_LT(s.at().x, -400);
  EXPECT_GT(s.at().x, -800);
  EXPECT_EQ(done, 0);
  // 200 + 220 ms goes a little past the 400 ms, so the last frame of the scroll is included.
  s.app->advance(220);
  EXPECT_DOUBLE_EQ(s.at().x, -800);
  EXPECT_EQ(done, 1);
  s.app->advance(500);
  EXPECT_EQ(done, 1);

  // Beyond the limits: clamped. At once: done at once.
  s.view->scrollToPosition({.x = -9000, .time = 0, .onComplete = [&] { ++done; }});
  // With a time of 0 the completion runs inside the call itself, before any frame is advanced.
  EXPECT_EQ(done, 2);
  EXPECT_DOUBLE_EQ(s.at().x, -1400);

  // Interrupted by a finger: done at once, and the content stays where it got to. The
  // listener hears of the touch first, so what it drops is not started again by the completion.
  s.view->scrollToPosition({.x = 0, .time = 400, .onComplete = [&] { ++done, s.phases.push_back("complete"); }});
  s.app->advance(100);
  const double reached = s.at().x;
  s.phases.clear();
  s.app->touch(TouchPhase::Began, 300, 250);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(s.phases, (std::vector<std::string>{"began", "complete"}));
  s.app->touch(TouchPhase::Ended, 300, 250);
  s.app->advance(500);
  // The finger was lifted without moving, so no glide starts, and the interrupted scroll does not
  // resume.
  EXPECT_DOUBLE_EQ(s.at().x, reached);
  EXPECT_EQ(done, 3);

  // Interrupted by another scroll: the first completes, the second runs to its end.
  int second = 0;
  s.view->scrollToPosition({.x = -200, .time = 400, .onComplete = [&] { ++done; }});
  s.app->advance(100);
  s.view->scrollToPosition({.x = -600, .time = 400, .onComplete = [&] { ++second; }});
  // Checked before any frame is advanced: the second call itself completes the first scroll.
  EXPECT_EQ(done, 4);
  s.app->advance(450);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(s.at().x, -600);
}

TEST(ScrollView, TakesOverAChildsTouchWithoutAJump) {
  Strip s;
  // A piece that holds its touches and hands a long drag to the view.
  auto piece = engine::RectShape::create(&s.view->content(), 100, 100);
  piece->x = 400;
  piece->y = 200;
  std::vector<std::string> pieceSaw;
  int pieceTaps = 0;
  piece->addEventListener("tap", [&](const engine::Event&) { return ++pieceTaps, true; });
  piece->addEventListener("touch", [&](const engine::Event& e) {
    const std::string phase = e.text("phase");
    pieceSaw.push_back(phase);
    // With the focus on the piece, the moves go to it and the view does not start a drag of its
    // own.
    if (phase == "began") s.app->input().setFocus(piece, static_cast<int>(e.number("id")));
    // Hands over once the finger is more than 20 to the left of its start: 490 is 10 away and
    // stays with the piece, 470 is 30 away and goes to the view.
    if (phase == "moved" && e.number("xStart") - e.number("x") > 20) s.view->takeFocus(e);
    // The takeover reaches the piece as a cancelled touch, and there it gives up its focus.
    if (phase == "cancelled") s.app->input().setFocus(nullptr, static_cast<int>(e.number("id")));
    return true;
  });
  s.app->touch(TouchPhase::Began, 500, 300);
  s.app->touch(TouchPhase::Moved, 490, 300);
  EXPECT_DOUBLE_EQ(s.at().x, 0);
  s.app->touch(TouchPhase::Moved, 470, 300);  // the piece hands the touch over here
  EXPECT_EQ(pieceSaw, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
  EXPECT_DOUBLE_EQ(s.at().x, 0) << "no jump at the takeover";
  EXPECT_TRUE(s.view->isDragging());
  s.app->touch(TouchPhase::Moved, 420, 300);
  // The drag counts from the takeover at 470, so 420 gives -50; the 30 moved before it are left
  // out.
  EXPECT_DOUBLE_EQ(s.at().x, -50);
  s.app->touch(TouchPhase::Ended, 420, 300);
  EXPECT_EQ(pieceSaw.size(), 4u) << "the piece hears nothing more of that touch";
  EXPECT_EQ(pieceTaps, 0);
  EXPECT_EQ(s.phases.front(), "began");
}

TEST(ScrollView, UnderAScaledParentWhatLayUnderTheFingerStaysUnderIt) {
  HeadlessApp app;
  auto parent = engine::Group::create(&app->scenesLayer());
  parent->x = parent->y = 100;
  parent->xScale = parent->yScale = 0.5;
  // In the half-size parent the 600 x 400 window covers (150, 150) to (450, 350) on screen, so the
  // whole drag from y = 300 to 200 stays inside it.
  auto view = ScrollView::create(parent.get(), Strip::vertical());
  auto strip = engine::RectShape::create(&view->content(), 600, 2000);
  strip->anchorX = strip->anchorY = 0;
  // The grabbed point is kept in the content's own coordinates, so it can be mapped back to the
  // screen after the drag.
  const engine::Point grabbed = view->content().contentToLocal({300, 300});
  app->touch(TouchPhase::Began, 300, 300);
  for (int i = 1; i <= 4; ++i) {
    app->advance(engine::Runtime::kFrameMs);
    app->touch(TouchPhase::Moved, 300, 300 - 25 * i);
  }
  EXPECT_NEAR(view->content().localToContent(grabbed).y, 200, 1e-9) << "as far on screen as the finger";
  // 100 on screen divided by the scale of 0.5 is 200 in the view's units.
  EXPECT_DOUBLE_EQ(view->getContentPosition().y, -200) << "twice as far in the view's own units";
  app->touch(TouchPhase::Ended, 300, 200);
}

TEST(ScrollView, ClipsItsContentUnderAScaledParent) {
  engine::RuntimeOptions runtime;
  // The test reads pixels back, so it needs a renderer, which the offscreen video provides.
  runtime.video = engine::Video::Offscreen;
  HeadlessApp app(runtime);
  ASSERT_NE(app->renderer(), nullptr);
  auto parent = engine::Group::create(&app->scenesLayer());
  parent->x = parent->y = 100;
  parent->xScale = parent->yScale = 0.5;
  ScrollViewOptions o;
  o.width = o.height = 400;  // 200 x 200 on screen, from (100, 100)
  auto view = ScrollView::create(parent.get(), o);
  auto red = engine::RectShape::create(&view->content(), 3000, 3000);
  red->anchorX = red->anchorY = 0;
  // The square reaches from -1000 to 2000 around a window of 0 to 400, so it would show on every
  // side if it were not clipped.
  red->x = red->y = -1000;
  red->fill = {1, 0, 0, 1};
  int taps = 0;
  red->addEventListener("tap", [&](const engine::Event&) { return ++taps, true; });
  auto frame = app->captureFrame();
  ASSERT_TRUE(frame);
  struct Probe {
    int x, y;
    bool red;
  };
  // The probes lie 5 units inside two opposite corners and 5 units outside each edge, so a clip
  // that ignored the parent's scale or position would be caught.
  for (const Probe& p : {Probe{105, 105, true}, Probe{295, 295, true}, Probe{200, 200, true}, Probe{95, 200, false},
                         Probe{305, 200, false}, Probe{200, 95, false}, Probe{200, 305, false}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(frame->pixel(p.x, p.y).r > 200, p.red);
  }
  // x = 320 is (320 - 100) / 0.5 = 440 in the view: still on the red square, but beyond the
  // window's width of 400.
  app->tap(320, 200);
  EXPECT_EQ(taps, 0) << "what the window hides is not hit";
  app->tap(200, 200);
  EXPECT_EQ(taps, 1);
}

}  // namespace
