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

// The audio fixtures, played by SDL_mixer on the dummy device.
engine::RuntimeOptions mixerOptions() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::RuntimeOptions options;
  options.resources = testing_support::fixtures() / "audio";
  options.simulatedAudio = false;
  return options;
}

TEST(MixerAudio, PlaysOnItsChannelAndCompletesOnTheMainThread) {
  testing_support::HeadlessApp app(mixerOptions());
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

// Streamed sounds play and end on their channel like the others, take its volume and pause;
// a second one played while the first streams plays beside it.
TEST(MixerAudio, StreamedSoundsPlayLikeWholeOnes) {
  testing_support::HeadlessApp app(mixerOptions());
  engine::Audio& audio = app->audio();
  ASSERT_EQ(audio.backendName(), "mixer");
  constexpr auto streamed = engine::Audio::Load::Streamed;

  EXPECT_EQ(audio.load("nosuchsound.mp3", engine::BaseDir::Resource, streamed), 0u);
  EXPECT_EQ(audio.load("notasound.wav", engine::BaseDir::Resource, streamed), 0u);
  std::vector<engine::AudioCompletion> ends;
  const auto onEnd = [&](const engine::AudioCompletion& c) { ends.push_back(c); };
  for (const char* file : {"tone500.mp3", "tone500.ogg", "tone250.wav"}) {
    SCOPED_TRACE(file);
    ends.clear();
    const auto sound = audio.load(file, engine::BaseDir::Resource, streamed);
    ASSERT_NE(sound, 0u);
    EXPECT_EQ(audio.play(sound, 6, 1, onEnd), 6);
    ASSERT_TRUE(runFramesUntil(*app, [&] { return !ends.empty(); }));
    EXPECT_TRUE(ends[0].completed);
    EXPECT_EQ(ends[0].sound, sound);
    EXPECT_FALSE(audio.isActive(6));
    audio.release(sound);
  }

  ends.clear();
  const auto tune = audio.load("tone1000.wav", engine::BaseDir::Resource, streamed);
  const auto other = audio.load("tone500.mp3", engine::BaseDir::Resource, streamed);
  audio.play(tune, 2, engine::Audio::kForever, onEnd);
  audio.setVolume(2, 0.5);
  EXPECT_TRUE(audio.pause(2));
  EXPECT_TRUE(audio.isPaused(2));
  EXPECT_TRUE(audio.resume(2));
  EXPECT_EQ(audio.play(other, 3, 0, onEnd), 3);
  EXPECT_TRUE(audio.isPlaying(2));
  ASSERT_TRUE(runFramesUntil(*app, [&] { return !ends.empty(); }));
  EXPECT_EQ(ends[0].channel, 3);
  EXPECT_TRUE(ends[0].completed);
  EXPECT_TRUE(audio.isPlaying(2)) << "the first streams on";
  // Stopped, and released while it plays; the music is free for the next.
  EXPECT_TRUE(audio.stop(2));
  audio.play(other, 4, engine::Audio::kForever, onEnd);
  audio.release(other);
  EXPECT_FALSE(audio.isActive(4));
  EXPECT_EQ(audio.play(tune, 5, 0, onEnd), 5);
  ASSERT_TRUE(runFramesUntil(*app, [&] { return ends.size() == 4; }));
  EXPECT_EQ(ends[1].channel, 2);
  EXPECT_FALSE(ends[1].completed);
  EXPECT_EQ(ends[2].channel, 4);
  EXPECT_FALSE(ends[2].completed);
  EXPECT_EQ(ends[3].channel, 5);
  EXPECT_TRUE(ends[3].completed);
}

}  // namespace
