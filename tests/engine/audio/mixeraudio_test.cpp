// The SDL_mixer backend on SDL's dummy audio driver: real mixing on the mixer's own thread,
// no sound card. The waits below are bounded loops for that thread, not timings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.h"
#include "tests/support/testing.h"

namespace {

template <class Pred>
bool runFramesUntil(engine::Runtime& rt, Pred done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    rt.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

TEST(MixerAudio, PlaysOnItsChannelAndCompletesOnTheMainThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::RuntimeOptions options;
  options.resources = testing_support::fixtures() / "audio";
  options.simulatedAudio = false;
  testing_support::HeadlessApp app(options);
  engine::Audio& audio = app->audio();
  ASSERT_EQ(audio.backendName(), "mixer");

  const auto tone = audio.load("tone250.wav");
  ASSERT_NE(tone, 0u);
  EXPECT_EQ(audio.load("notasound.wav"), 0u);
  for (const char* other : {"tone500.mp3", "tone500-id3.mp3", "tone500.ogg"}) {
    const auto sound = audio.load(other);
    EXPECT_NE(sound, 0u) << other;
    audio.release(sound);
  }
  std::vector<engine::AudioCompletion> ends;
  std::thread::id completedOn;
  EXPECT_EQ(audio.play(tone, 7, 0, [&](const engine::AudioCompletion& c) {
    ends.push_back(c);
    completedOn = std::this_thread::get_id();
  }), 7);
  EXPECT_TRUE(audio.isPlaying(7));
  ASSERT_TRUE(runFramesUntil(*app, [&] { return !ends.empty(); }));
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  EXPECT_TRUE(ends[0].completed);
  EXPECT_EQ(ends[0].channel, 7);
  EXPECT_EQ(ends[0].sound, tone);
  EXPECT_FALSE(audio.isActive(7));

  // A sound released while it loops is halted first; its completion says it was stopped.
  audio.play(tone, 3, -1, [&](const engine::AudioCompletion& c) { ends.push_back(c); });
  audio.play(tone, 9, -1, [&](const engine::AudioCompletion& c) { ends.push_back(c); });
  audio.release(tone);
  EXPECT_FALSE(audio.isLoaded(tone));
  EXPECT_FALSE(audio.isActive(3));
  ASSERT_TRUE(runFramesUntil(*app, [&] { return ends.size() == 3; }));
  EXPECT_EQ(ends[1].channel, 3);
  EXPECT_FALSE(ends[1].completed);
  EXPECT_EQ(ends[2].channel, 9);
  EXPECT_FALSE(ends[2].completed);
}

}  // namespace
