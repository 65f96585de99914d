/*
 * Drives a headless runtime on its virtual clock and checks what has happened after a given number
 * of frames. A frame lasts a thirtieth of a second, so advance(1000) runs 30 of them, and
 * something due between two frames lands in the later one. The tests register tweens, timers and
 * listeners, many of them tied to a display object, then move the clock and read the object's
 * fields directly. Each test builds its own app, so clock and frame count start afresh.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "tests/support/allocations.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

// The systems are registered in the reverse of the order expected, so the result can only come
// from their phases. Timers run before tweens, and both before the frame listeners, between input
// and simulation.
TEST(Frame, PhasesRunInOrder) {
  HeadlessApp app;
  std::vector<std::string> order;
  auto obj = engine::Group::create(&app->scenesLayer());
  app->addSystem(engine::Phase::Draw, [&](double) { order.push_back("draw"); });
  app->addSystem(engine::Phase::Simulation, [&](double) { order.push_back("simulation"); });
  app->addSystem(engine::Phase::Input, [&](double) { order.push_back("input"); });
  app->addFrameListener([&](double) { order.push_back("frame"); });
  // The tween's completion and the timer both land in the second frame.
  app->timers().performWithDelay(40, [&] { order.push_back("timer"); });
  app->tweens().to(obj, engine::TweenSpec{}.x(5).ms(40).then([&] { order.push_back("tween"); }));
  app->frame();
  // The first frame ends at about 33 ms, before the 40 ms timer and tween are due. Its entries are
  // dropped so that only the second frame, ending at about 67 ms, is compared.
  order.clear();
  app->frame();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "tween", "frame", "simulation", "draw"}));
}

// A screen that only moves: pictures spinning, texts with their outline copies in anchored
// groups, a frame listener and a repeating timer. Once it runs, a frame asks for no memory.
TEST(Frame, ASteadyFrameAllocatesNothing) {
  if (!testing_support::AllocationCounter::available()) GTEST_SKIP() << "no allocation counting in this build";
  engine::RuntimeOptions options;
  options.video = engine::Video::Offscreen;
  HeadlessApp app(options);
  auto screen = engine::Group::create(&app->scenesLayer());
  const auto sprite = (testing_support::fixtures() / "engine" / "sprite.png").string();
  for (int i = 0; i < 60; ++i) {
    auto img = engine::Image::create(screen.get(), sprite, 48, 48);
    img->x = i * 20;
    engine::TweenSpec spin;
    spin.rotation(360).ms(2000);
    // Zero iterations means repeat without end, so the pictures are still turning while
    // allocations are counted.
    spin.iterations = 0;
    app->tweens().to(img, spin);
  }
  for (int i = 0; i < 20; ++i) {
    auto label = engine::Group::create(screen.get());
    label->anchorChildren = true;
    for (int copy = 0; copy < 9; ++copy) {
      auto t = engine::Text::create(label.get(), {.text = "Door " + std::to_string(i), .fontSize = 24, .width = 200});
      t->x = copy % 3;
    }
  }
  int listened = 0, timed = 0;
  app->addFrameListener([&](double) { ++listened; });
  app->timers().performWithDelay(50, [&](const engine::TimerEvent&) { ++timed; }, 0);
  // Half a second of warm-up lets first-time work, such as filling caches and growing buffers,
  // happen before the counter exists. Moving the counter above this line would count that work
  // too.
  app->advance(500);

  testing_support::AllocationCounter counter;
  app->advance(1000);
  EXPECT_EQ(counter.count(), 0u);
  // These two guard against an empty success: a run in which nothing moved would allocate nothing
  // either. The 1500 ms in total make 45 frames, so the listener passes 40.
  EXPECT_GT(listened, 40);
  EXPECT_GT(timed, 20);
}

TEST(Frame, VirtualClockAdvancesWholeFrames) {
  HeadlessApp app;
  app->advance(1000);
  EXPECT_EQ(app->frameIndex(), 30u);
  EXPECT_NEAR(app->nowMs(), 1000, 1e-6);
  app->advance(10);  // less than a frame still runs one
  EXPECT_EQ(app->frameIndex(), 31u);
}

TEST(Frame, AnOffscreenRunStopsOnATerminationSignal) {
  engine::RuntimeOptions options;
  options.video = engine::Video::Offscreen;
  HeadlessApp app(options);
  if (!app->renderer()) GTEST_SKIP() << "no offscreen video here";
  // The video layer catches the signal; without its handler the signal would end the tests.
  struct sigaction current {};
  // With a null new action, sigaction only reports the current handler and changes nothing. The
  // test must know that a handler is in place before it raises SIGTERM in its own process.
  sigaction(SIGTERM, nullptr, &current);
  if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) GTEST_SKIP() << "no signal handler";
  app->addFrameListener([&](double) {
    if (app->frameIndex() == 3) std::raise(SIGTERM);
  });
  // The argument leaves room for more than three frames, so stopping at frame 3 shows that the
  // signal ended the run, and that the frame which raised it was still completed.
  app->run(300);
  EXPECT_EQ(app->frameIndex(), 3u);
  EXPECT_TRUE(app->exitRequested());
  SDL_FlushEvent(SDL_QUIT);  // the quit is this run's alone
}

TEST(Tweens, StartValuesAreTakenWhenTheDelayEnds) {
  HeadlessApp app;
  auto obj = engine::Group::create(&app->scenesLayer());
  engine::TweenSpec spec;
  spec.x(100).ms(200).after(300);
  spec.onStart = [&] { obj->x = 50; };
  app->tweens().to(obj, spec);
  app->advance(200);
  obj->x = 10;  // moved by someone else during the delay
  EXPECT_DOUBLE_EQ(obj->x, 10);
  app->advance(200);  // 100 ms into the tween, from the start value onStart set
  // At 400 ms the tween is 100 ms into its 200, so x is 50 + 50 * 100 / 200 = 75. A start value
  // taken at creation (0) would give 50, and one taken before onStart ran (10) would give 55.
  EXPECT_NEAR(obj->x, 50 + 50 * (app->nowMs() - 300) / 200, 1e-6);
  app->advance(300);
  EXPECT_DOUBLE_EQ(obj->x, 100);
}

TEST(Tweens, DefaultTimeZeroTimeAndLaterTweenWins) {
  HeadlessApp app;
  auto obj = engine::Group::create(&app->scenesLayer());
  app->tweens().to(obj, engine::TweenSpec{}.alpha(0));  // no time: 500 ms
  app->advance(400);
  EXPECT_GT(obj->alpha, 0);
  app->advance(100);
  EXPECT_DOUBLE_EQ(obj->alpha, 0);

  app->tweens().to(obj, engine::TweenSpec{}.y(7).ms(0));
  EXPECT_DOUBLE_EQ(obj->y, 7);  // at once

  app->tweens().to(obj, engine::TweenSpec{}.x(100).ms(300));
  // Both tweens drive x over the same time. The later one takes the property over, so x ends at
  // -100 whatever the first was heading for.
  app->tweens().to(obj, engine::TweenSpec{}.x(-100).ms(300));
  app->advance(300);
  EXPECT_DOUBLE_EQ(obj->x, -100);
}

TEST(Tweens, IterationsPauseAndCancelByTag) {
  HeadlessApp app;
  auto obj = engine::Group::create(&app->scenesLayer());
  int done = 0;
  app->tweens().to(obj, engine::TweenSpec{}.xScale(2).ms(100).withTag("pulse").then([&] { ++done; }));
  app->tweens().pauseTag("pulse");
  // The pause lasts five times the tween's length, yet xScale stays at 1. Paused time is not made
  // up on resuming: the tween continues from where it stood and completes once.
  app->advance(500);
  EXPECT_DOUBLE_EQ(obj->xScale, 1);
  app->tweens().resumeTag("pulse");
  app->advance(200);
  EXPECT_EQ(done, 1);

  engine::TweenSpec loop;
  loop.yScale(0.5).ms(100).withTag("loop");
  loop.iterations = 0;
  loop.easing = engine::easing::continuousLoop;
  app->tweens().to(obj, loop);
  app->advance(1000);
  // Ten rounds have passed and the endless tween is still held, while the finished "pulse" tween
  // no longer counts. Only cancelling brings the size to 0.
  EXPECT_EQ(app->tweens().size(), 1u);
  app->tweens().cancelTag("loop");
  EXPECT_EQ(app->tweens().size(), 0u);
}

TEST(Tweens, EveryEasingStartsAndEndsOnItsValues) {
  const char* names[] = {"linear",      "inQuad",       "outQuad",        "inOutQuad",    "outInQuad",   "inCubic",
                         "outCubic",    "inOutCubic",   "outInCubic",     "inBack",       "outBack",     "inOutBack",
                         "outInBack",   "inElastic",    "outElastic",     "inOutElastic", "outInElastic", "inBounce",
                         "outBounce",   "inOutBounce",  "outInBounce",    "outExpo",      "continuousLoop"};
  HeadlessApp app;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto fn = engine::easing::byName(name);
    ASSERT_TRUE(fn);
    // This easing goes out and comes back, giving 0 at both ends, so its tween must finish on the
    // start values, 0.7 and 1, instead of the targets.
    const bool loop = std::string(name) == "continuousLoop";
    EXPECT_EQ((*fn)(0), 0);
    EXPECT_EQ((*fn)(1), loop ? 0 : 1);
    // Exactly on the end values, not a rounding step off: a faded-out picture at alpha 0
    // catches no taps, one at 2e-16 does.
    auto obj = engine::Group::create(&app->scenesLayer());
    // In doubles 0.7 + (0.1 - 0.7) gives about 0.09999999999999998, not 0.1. With this pair, an
    // end value reached by adding the difference to the start would fail the exact comparison
    // below.
    obj->x = 0.7;
    app->tweens().to(obj, engine::TweenSpec{}.x(0.1).alpha(0).ms(200).ease(*fn));
    app->advance(300);
    EXPECT_EQ(obj->x, loop ? 0.7 : 0.1);
    EXPECT_EQ(obj->alpha, loop ? 1 : 0);
  }
}

TEST(Tweens, RoundsWithoutPropertiesKeepTheirTime) {
  // A tween of no property is a timed wait with a completion; its rounds last their time,
  // not one frame each.
  HeadlessApp app;
  auto obj = engine::Group::create(&app->scenesLayer());
  engine::TweenSpec wait;
  wait.ms(300).then([&] { obj->x = 1; });
  wait.iterations = 3;
  app->tweens().to(obj, wait);
  // Three rounds of 300 ms end at 900 ms, so the completion must not have run at 800 and must have
  // run at 1000. It belongs to the whole tween, not to each round.
  app->advance(800);
  EXPECT_EQ(obj->x, 0);
  app->advance(200);
  EXPECT_EQ(obj->x, 1);
}

TEST(Lifetimes, RemovedGroupStopsItsTweensTimersAndListeners) {
  HeadlessApp app;
  auto parent = engine::Group::create(&app->scenesLayer());
  auto child = engine::RectShape::create(parent.get(), 10, 10);
  bool tweenDone = false, timerFired = false, frameRan = false;
  app->tweens().to(child, engine::TweenSpec{}.x(50).ms(100).then([&] { tweenDone = true; }));
  app->timers().performWithDelay(100, [&] { timerFired = true; }, child);
  app->addFrameListener([&](double) { frameRan = true; }, child);
  child->addEventListener("touch", [](const engine::Event&) { return true; });
  // Only the parent is removed; the tween, timer and listener belong to the child, so the removal
  // has to reach down the tree. The test's own pointers keep both objects readable afterwards.
  parent->removeSelf();
  app->advance(300);
  EXPECT_FALSE(tweenDone);
  EXPECT_FALSE(timerFired);
  EXPECT_FALSE(frameRan);
  EXPECT_TRUE(child->isRemoved());
  EXPECT_FALSE(child->hasListener("touch"));
  EXPECT_DOUBLE_EQ(child->x, 0);

  // An object put into the removed group afterwards ends with it.
  auto late = engine::RectShape::create(parent.get(), 10, 10);
  bool lateTweenDone = false;
  app->tweens().to(late, engine::TweenSpec{}.x(50).ms(100).then([&] { lateTweenDone = true; }));
  app->advance(300);
  EXPECT_TRUE(late->isRemoved());
  EXPECT_FALSE(lateTweenDone);
  EXPECT_EQ(parent->numChildren(), 1);  // only the child it had when it went
}

TEST(Lifetimes, PausedTweensAndTimersEndWithTheirObject) {
  HeadlessApp app;
  auto obj = engine::Group::create(&app->scenesLayer());
  const auto tween = app->tweens().to(obj, engine::TweenSpec{}.x(100).ms(300));
  const auto timer = app->timers().performWithDelay(100, [] {}, obj);
  app->advance(100);
  // A paused entry never reaches its own end, so it can go only because its owner went. Without
  // that it would stay listed for good, and its handle would still read as active.
  app->tweens().pause(tween);
  app->timers().pause(timer);
  obj->removeSelf();
  app->advance(100);
  EXPECT_FALSE(app->tweens().active(tween));
  EXPECT_FALSE(app->tweens().animating(obj.get()));
  EXPECT_FALSE(app->timers().active(timer));
}

TEST(Bounds, ContentAnchoredGroupsAndFixedPivots) {
  HeadlessApp app;
  auto g = engine::Group::create(&app->scenesLayer());
  auto r = engine::RectShape::create(g.get(), 100, 40);  // centred on the group's origin
  auto b = g->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, -50);
  EXPECT_DOUBLE_EQ(b.yMax, 20);

  g->anchorChildren = true;
  g->anchorX = 0;
  g->anchorY = 0;
  g->x = 200;
  g->y = 100;
  // With anchorChildren set, the group's anchor picks a point of its children's box. Anchor 0, 0
  // puts the box's top left corner at the group's position, so the rectangle starts at 200, 100
  // instead of 150, 80.
  b = r->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 200);
  EXPECT_DOUBLE_EQ(b.yMin, 100);

  // Hidden and transparent children still count.
  auto hidden = engine::RectShape::create(g.get(), 10, 10);
  hidden->x = 100;
  hidden->visible = false;
  // The box is in the group's own units, so the group's x of 200 does not enter: the hidden child
  // is centred at 100 and 10 wide, reaching 105.
  EXPECT_DOUBLE_EQ(g->contentBox().xMax, 105);

  // A fixed pivot replaces the one derived from the children's box. The group's origin now sits at
  // x 200, and the rectangle's left edge lies 50 before it, at 150.
  g->setPivot({0, 0});
  EXPECT_DOUBLE_EQ(r->contentBounds().xMin, 150);
}

TEST(Bounds, ContentCoordinatesRoundTrip) {
  HeadlessApp app;
  auto g = engine::Group::create(&app->scenesLayer());
  g->x = 100;
  g->rotation = 90;
  g->xScale = 2;
  // Scale applies before rotation: (10, 0) becomes (20, 0), turns to (0, 20), then moves by 100 to
  // (100, 20). Rotating first would leave y at 10, since only x is scaled.
  const engine::Point p = g->localToContent({10, 0});
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 20, 1e-9);
  const engine::Point back = g->contentToLocal(p);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

}  // namespace
