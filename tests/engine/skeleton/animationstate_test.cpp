#include <gtest/gtest.h>

#include "engine/skeleton/animationstate.h"
#include "tests/engine/skeleton/skeletonfixture.h"

namespace sk = engine::skeleton;
using Type = sk::AnimationState::EventType;

namespace {

class State : public ::testing::Test {
 protected:
  void SetUp() override {
    data = skeleton_fixture::chainData();
    ASSERT_TRUE(data);
    skel = std::make_unique<sk::Skeleton>(data);
    state = std::make_unique<sk::AnimationState>(std::make_shared<sk::AnimationStateData>());
    state->setListener([this](Type type, const sk::TrackEntry& e, const sk::EventKey* key) {
      static const char* names[] = {"start", "end", "complete", "event"};
      std::string line = std::string(names[static_cast<int>(type)]) + " " + e.animationName();
      if (key) line += " " + key->data->name + "=" + key->stringValue;
      log.push_back(line);
      times.push_back(now);
    });
  }
  const sk::Animation& anim(const char* name) { return *data->findAnimation(name); }
  // Steps of 0.05 s until t, posing after each as the object's frame driver does.
  void runTo(float t) {
    while (now + 1e-4f < t) {
      now += 0.05f;
      state->update(0.05f);
      state->apply(*skel);
      skel->updateWorldTransform();
    }
  }
  float upperRotation() { return skel->findBone("upper")->pose.rotation; }
  float timeOf(const std::string& line) {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == line) return times[i];
    return -1;
  }

  std::shared_ptr<sk::SkeletonData> data;
  std::unique_ptr<sk::Skeleton> skel;
  std::unique_ptr<sk::AnimationState> state;
  std::vector<std::string> log;
  std::vector<float> times;
  float now = 0;
};

TEST_F(State, OneShotThenQueuedLoopBlendsAndReportsInOrder) {
  state->setAnimation(0, anim("ok"), false);
  state->addAnimation(0, anim("idle"), true, 0, 0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"start ok"}));
  runTo(0.65f);
  // 0.15 s into the 0.3 s blend: half of ok's 90 and half of idle's 3 degrees.
  EXPECT_NEAR(upperRotation(), 46.5, 0.05);
  runTo(1.2f);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"start ok", "complete ok", "start idle", "end ok"}));
  EXPECT_NEAR(timeOf("complete ok"), 0.5, 1e-3);
  EXPECT_NEAR(timeOf("start idle"), 0.5, 1e-3);
  EXPECT_NEAR(timeOf("end ok"), 0.8, 0.051);
  EXPECT_EQ(state->current(0)->animationName(), "idle");
  runTo(1.5f);  // idle alone again, 1.0 s into it: back at its start after one loop
  EXPECT_NEAR(upperRotation(), 0, 0.05);
  EXPECT_NEAR(timeOf("complete idle"), 1.5, 1e-3);
}

TEST_F(State, QueuedDelays) {
  struct Case {
    const char* first;
    bool firstLoops;
    float queuedAt, delay, startsAt;
  };
  const Case cases[] = {
      {"ok", false, 0, 0.2f, 0.2f},   // above 0: from the start of the previous entry
      {"ok", false, 0, 0, 0.5f},      // 0: when ok (0.5 s) ends
      {"ok", false, 0, -0.1f, 0.4f},  // below 0: that much before the end
      {"idle", true, 0.3f, 0, 1.0f},  // looping: the end of the loop in progress
      {"idle", true, 1.2f, 0, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.queuedAt) + " " + std::to_string(c.delay));
    SetUp();
    now = 0;
    log.clear();
    times.clear();
    state->setAnimation(0, anim(c.first), c.firstLoops);
    runTo(c.queuedAt);
    state->addAnimation(0, anim("talk"), false, c.delay);
    runTo(c.startsAt + 0.3f);
    EXPECT_NEAR(timeOf("start talk"), c.startsAt, 0.051);  // within one step
  }
}

TEST_F(State, WithoutABlendTheChangeIsImmediateAndUnkeyedBonesReturnToSetup) {
  state->data().setMix("ok", "looks", 0.5f);
  state->setAnimation(0, anim("ok"), true);
  runTo(0.1f);
  EXPECT_NEAR(upperRotation(), 90, 1e-4);
  state->setAnimation(0, anim("looks"), false, 0.0f);  // an explicit 0 wins over the table
  EXPECT_EQ(log, (std::vector<std::string>{"start ok", "start looks", "end ok"}));
  runTo(0.15f);
  EXPECT_NEAR(upperRotation(), 0, 1e-4);  // looks keys no bone: ok's rotation is undone

  state->setAnimation(0, anim("ok"), true);  // no blend time given: the table's (none for this pair)
  state->setAnimation(0, anim("looks"), true);
  EXPECT_FLOAT_EQ(state->current(0)->mixDuration, 0.5f);
}

TEST_F(State, TracksPlayTogetherAndHigherTracksWin) {
  state->setAnimation(0, anim("idle"), true);
  state->setAnimation(1, anim("looks"), false);
  runTo(0.25f);
  EXPECT_NEAR(upperRotation(), 5, 0.01);                                   // track 0's idle
  EXPECT_NEAR(skel->findSlot("upperSlot")->color.r, 0.75, 0.01);           // track 1's colour
  state->setAnimation(2, anim("ok"), true);
  runTo(0.3f);
  EXPECT_NEAR(upperRotation(), 90, 1e-3);  // track 2 over track 0
  state->clearTrack(2);
  EXPECT_EQ(log.back(), "end ok");
  EXPECT_EQ(state->current(2), nullptr);
  EXPECT_EQ(state->current(1)->animationName(), "looks");
}

TEST_F(State, TimeScaleSpeedsAnEntry) {
  auto e = state->setAnimation(0, anim("idle"), true);
  e->timeScale = 2;
  runTo(0.25f);
  EXPECT_NEAR(upperRotation(), 10, 0.01);  // 0.5 s of idle in 0.25 s
  runTo(0.5f);
  EXPECT_NEAR(timeOf("complete idle"), 0.5, 1e-3);
}

TEST_F(State, ABlendLastsItsSecondsWhateverTheArrivingEntrysTimeScale) {
  state->setAnimation(0, anim("ok"), true);
  runTo(0.1f);
  auto e = state->setAnimation(0, anim("looks"), false, 0.4f);
  e->timeScale = 2;
  runTo(0.3f);
  // 0.2 s into the 0.4 s blend: ok still holds half of upper's 90 degrees.
  EXPECT_NEAR(upperRotation(), 45, 0.05);
  runTo(0.6f);
  EXPECT_NEAR(timeOf("end ok"), 0.5, 1e-3);
}

TEST_F(State, TimelineEventsFireOncePerLoopWithTheirValues) {
  state->setAnimation(0, anim("talk"), true);
  runTo(2.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"start talk", "event talk step=hello", "event talk playFX=tap",
                                           "complete talk", "event talk step=hello", "event talk playFX=tap",
                                           "complete talk"}));
  EXPECT_NEAR(timeOf("event talk step=hello"), 0.25, 1e-3);
  // One long step still reports each loop's events, in order.
  state->setAnimation(0, anim("talk"), true);
  log.clear();
  state->update(2.5f);
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[0], "event talk step=hello");
  EXPECT_EQ(log[2], "complete talk");
  EXPECT_EQ(log[5], "complete talk");
  EXPECT_EQ(log[7], "event talk playFX=tap");
}

TEST_F(State, ACallbackMaySetTheNextAnimation) {
  state->setListener([this](Type type, const sk::TrackEntry& e, const sk::EventKey*) {
    log.push_back(e.animationName());
    if (type == Type::Complete && e.animationName() == "ok") state->setAnimation(0, anim("idle"), true);
  });
  state->setAnimation(0, anim("ok"), false);
  runTo(0.6f);
  EXPECT_EQ(state->current(0)->animationName(), "idle");
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "ok", "idle", "ok"}));  // start, complete, start, end
}

}  // namespace

namespace {

// Steps of a frame driver at 30 frames a second: from the clock's whole frames of 1000/30 ms,
// given to the state in float as the app object gives them.
float clockStep(int frame) {
  const double ms = 1000.0 / 30;
  return static_cast<float>(frame * ms / 1000 - (frame - 1) * ms / 1000);
}

TEST_F(State, AnEntryCompletesAndItsQueuedFollowerStartsOnTheFrameItsTimeRunsOut) {
  struct Case {
    const char* animation;
    float (*step)(int frame);
    int completes;  // steps until the animation's time is up
    float delay;    // of the queued entry
    int starts;     // steps until the queued entry's time comes
  };
  const Case cases[] = {
      {"pose", [](int) { return 1 / 30.0f; }, 60, 0, 60},  // 2 s
      {"pose", clockStep, 60, 0, 60},
      {"ok", clockStep, 15, 0, 15},                        // 0.5 s
      {"ok", [](int) { return 0.01f; }, 50, 0, 50},        // each step a hair short of a hundredth
      {"ok", [](int) { return 0.01f; }, 50, 0.3f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " in " + std::to_string(c.completes) + " frames, then delay " +
                 std::to_string(c.delay));
    SetUp();
    log.clear();
    times.clear();
    now = 0;
    state->setAnimation(0, anim(c.animation), false);
    state->addAnimation(0, anim("idle"), true, c.delay);
    for (int frame = 1; frame <= c.completes + 2; ++frame) {
      now = static_cast<float>(frame);
      state->update(c.step(frame));
    }
    EXPECT_EQ(timeOf(std::string("complete ") + c.animation), c.delay > 0 ? -1 : c.completes);
    EXPECT_EQ(timeOf("start idle"), c.starts);
  }
}

}  // namespace
