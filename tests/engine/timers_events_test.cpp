/*
 * Checks when timer callbacks run and in what order event listeners are called. The timer tests
 * step a headless app through its frames with advance and count what the callbacks recorded. The
 * event tests need no app: they dispatch by hand on a dispatcher of their own and compare the
 * recorded order of calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/events.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

class Token : public engine::Lifetime {
 public:
  // Makes the inherited end() callable, so a test can end an owner while still holding a pointer
  // to it.
  void finish() { end(); }
};

TEST(Timers, ChainOfShortTimersAdvancesOncePerFrame) {
  HeadlessApp app;
  std::vector<uint64_t> frames;
  // The function captures itself by reference to set the next timer, and stops once three frames
  // are recorded.
  std::function<void()> step = [&] {
    frames.push_back(app->frameIndex());
    if (frames.size() < 3) app->timers().performWithDelay(10, step);
  };
  app->timers().performWithDelay(10, step);
  app->advance(200);
  ASSERT_EQ(frames.size(), 3u);
  // A timer set inside a callback waits for the next frame, so a chain cannot run through within
  // one frame.
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST(Timers, IterationsPauseAndEndlessTimers) {
  HeadlessApp app;
  int three = 0, endless = 0;
  app->timers().performWithDelay(100, [&](const engine::TimerEvent&) { ++three; }, 3);
  const auto forever = app->timers().performWithDelay(100, [&](const engine::TimerEvent&) { ++endless; }, 0);
  app->advance(1000);
  EXPECT_EQ(three, 3);
  // An iteration count of 0 means no end. About ten calls fit into 1000 ms, and the looser bound
  // leaves room for calls that wait for a frame.
  EXPECT_GE(endless, 8);
  app->timers().pause(forever);
  const int before = endless;
  app->advance(1000);
  EXPECT_EQ(endless, before);
  app->timers().resume(forever);
  app->advance(150);
  // Periods missed during the pause are not made up for: 150 ms bring one call, not ten more.
  EXPECT_EQ(endless, before + 1);
}

TEST(Timers, NeverRunForAnEndedOwner) {
  HeadlessApp app;
  auto token = std::make_shared<Token>();
  bool fired = false;
  app->timers().performWithDelay(50, [&] { fired = true; }, token);
  // The test still holds the token here, so it is the ended lifetime that stops the timer, not an
  // expired pointer.
  token->finish();
  app->advance(200);
  EXPECT_FALSE(fired);
  EXPECT_EQ(app->timers().size(), 0u);
}

TEST(Events, ListenersMayRemoveThemselvesAndConsume) {
  engine::EventDispatcher d;
  std::vector<int> calls;
  engine::ListenerId first = 0;
  // The id is known only once the call returns, so the listener captures the variable by
  // reference.
  first = d.addEventListener("tap", [&](const engine::Event&) {
    calls.push_back(1);
    d.removeEventListener(first);
    d.addEventListener("tap", [&](const engine::Event&) { calls.push_back(9); return false; });
    return false;
  });
  d.addEventListener("tap", [&](const engine::Event& e) {
    calls.push_back(static_cast<int>(e.number("n")));
    return true;
  });
  d.addEventListener("tap", [&](const engine::Event&) { calls.push_back(3); return false; });
  EXPECT_TRUE(d.dispatchEvent(engine::Event("tap").set("n", 2)));
  // The second listener consumes the event, so neither 3 nor the 9 added behind it is reached, in
  // this dispatch or the next.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  d.dispatchEvent(engine::Event("tap").set("n", 2));
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Events, APrependedListenerComesFirst) {
  engine::EventDispatcher d;
  std::vector<int> calls;
  d.addEventListener("tap", [&](const engine::Event&) { return calls.push_back(2), true; });
  d.prependEventListener("tap", [&](const engine::Event&) { return calls.push_back(1), false; });
  d.addEventListener("tap", [&](const engine::Event&) { return calls.push_back(3), false; });
  EXPECT_TRUE(d.dispatchEvent(engine::Event("tap")));
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the one that consumes still stops those after it";
}

TEST(Events, FieldsKeepTheirKinds) {
  engine::Event e("x");
  e.set("on", true).set("n", 3).set("s", "text");
  EXPECT_TRUE(e.flag("on"));
  EXPECT_EQ(e.number("on", -1), -1);  // a flag is not a number
  EXPECT_EQ(e.number("n"), 3);
  EXPECT_EQ(e.text("s"), "text");
  EXPECT_FALSE(e.has("missing"));
}

}  // namespace
