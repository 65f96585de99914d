#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using engine::AudioCompletion;
using testing_support::HeadlessApp;

namespace {

// A headless runtime whose resources are the audio fixtures; 1000/30 ms frames.
struct AudioApp {
  AudioApp() : app(options()) {}
  static engine::RuntimeOptions options() {
    engine::RuntimeOptions o;
    o.resources = testing_support::fixtures() / "audio";
    return o;
  }
  engine::Audio& audio() { return app->audio(); }
  // A completion that records what ended and at which frame.
  engine::AudioCompletionFn record() {
    return [this](const AudioCompletion& c) {
      ends.push_back(c);
      frames.push_back(app->frameIndex());
    };
  }
  HeadlessApp app;
  std::vector<AudioCompletion> ends;
  std::vector<uint64_t> frames;
};

TEST(SimulatedAudio, ASoundEndsAfterItsLengthOnTheClock) {
  AudioApp a;
  EXPECT_EQ(a.audio().backendName(), "simulated");
  const auto tone = a.audio().load("tone250.wav");
  ASSERT_NE(tone, 0u);
  EXPECT_EQ(a.audio().play(tone, 5, 0, a.record()), 5);
  EXPECT_TRUE(a.audio().isPlaying(5));
  EXPECT_EQ(a.audio().soundOn(5), tone);
  a.app->advance(7 * engine::Runtime::kFrameMs);  // 233 ms
  EXPECT_TRUE(a.ends.empty());
  a.app->frame();  // 267 ms
  ASSERT_EQ(a.ends.size(), 1u);
  EXPECT_EQ(a.frames[0], 8u);
  EXPECT_TRUE(a.ends[0].completed);
  EXPECT_EQ(a.ends[0].channel, 5);
  EXPECT_EQ(a.ends[0].sound, tone);
  EXPECT_FALSE(a.audio().isActive(5));
}

TEST(SimulatedAudio, LoopCounts) {
  struct Case {
    int loops;
    int endFrame;  // 0: still playing after ten seconds
  };
  // 250 ms a pass: 0 plays once, n plays n more times, -1 for ever.
  for (const Case c : {Case{0, 8}, Case{1, 15}, Case{2, 23}, Case{-1, 0}}) {
    AudioApp a;
    a.audio().play(a.audio().load("tone250.wav"), 6, c.loops, a.record());
    a.app->advance(10000);
    if (c.endFrame == 0) {
      EXPECT_TRUE(a.ends.empty()) << c.loops;
      EXPECT_TRUE(a.audio().isPlaying(6));
      continue;
    }
    ASSERT_EQ(a.ends.size(), 1u) << c.loops;
    EXPECT_EQ(a.frames[0], static_cast<uint64_t>(c.endFrame)) << c.loops;
    EXPECT_TRUE(a.ends[0].completed);
  }
}

TEST(SimulatedAudio, StopReplaceAndReleaseTellTheSoundWasCut) {
  AudioApp a;
  const auto tone = a.audio().load("tone1000.wav");
  const auto other = a.audio().load("tone250.wav");
  a.audio().play(tone, 5, 0, a.record());
  a.audio().play(tone, 6, -1, a.record());
  a.app->frame();
  EXPECT_TRUE(a.audio().stop(5));
  EXPECT_FALSE(a.audio().isActive(5));  // at once for the queries
  EXPECT_FALSE(a.audio().stop(5));
  a.audio().play(other, 6, 0, a.record());  // replaces the endless one
  EXPECT_TRUE(a.ends.empty());              // completions come at the next frame
  a.app->frame();
  ASSERT_EQ(a.ends.size(), 2u);
  EXPECT_EQ(a.ends[0].channel, 5);
  EXPECT_FALSE(a.ends[0].completed);
  EXPECT_EQ(a.ends[1].channel, 6);
  EXPECT_EQ(a.ends[1].sound, tone);
  EXPECT_FALSE(a.ends[1].completed);
  EXPECT_EQ(a.audio().soundOn(6), other);

  // Releasing a sound halts every channel it plays on before it is freed.
  a.audio().play(tone, 7, -1, a.record());
  a.audio().play(tone, 8, -1, a.record());
  a.audio().release(tone);
  EXPECT_FALSE(a.audio().isLoaded(tone));
  EXPECT_FALSE(a.audio().isActive(7));
  EXPECT_FALSE(a.audio().isActive(8));
  EXPECT_TRUE(a.audio().isPlaying(6));
  EXPECT_EQ(a.audio().play(tone, 9), 0);
  a.app->frame();
  ASSERT_EQ(a.ends.size(), 4u);
  EXPECT_FALSE(a.ends[2].completed);
  EXPECT_FALSE(a.ends[3].completed);
}

// The mixer thread reports an end at any moment of a frame; a stop that comes after it but
// before the frame delivers it must still read as a stop. Two ends in one frame, the first
// of whose completions stops the second, is that case on the virtual clock.
TEST(SimulatedAudio, ASoundStoppedBeforeItsEndIsDeliveredIsToldItWasCut) {
  AudioApp a;
  const auto tone = a.audio().load("tone250.wav");
  a.audio().play(tone, 5, 0, [&](const AudioCompletion& c) {
    a.ends.push_back(c);
    EXPECT_TRUE(a.audio().stop(6));
  });
  a.audio().play(tone, 6, 0, a.record());
  a.app->advance(300);
  ASSERT_EQ(a.ends.size(), 2u);
  EXPECT_TRUE(a.ends[0].completed);
  EXPECT_EQ(a.ends[1].channel, 6);
  EXPECT_FALSE(a.ends[1].completed);
}

TEST(SimulatedAudio, FreeChannelsSkipTheReservedOnes) {
  AudioApp a;
  a.audio().reserveChannels(4);
  const auto tone = a.audio().load("tone1000.wav");
  for (int expected = 5; expected <= engine::Audio::kChannels; ++expected) EXPECT_EQ(a.audio().play(tone), expected);
  engine::log::Capture log;
  EXPECT_EQ(a.audio().play(tone), 0);
  EXPECT_TRUE(log.contains("No free channel"));
  for (int ch = 1; ch <= 4; ++ch) EXPECT_FALSE(a.audio().isActive(ch));
  // A reserved channel is still played when named.
  EXPECT_EQ(a.audio().play(tone, 2), 2);
  a.audio().stop(9);
  EXPECT_EQ(a.audio().findFreeChannel(), 9);
}

TEST(SimulatedAudio, PausedTimeDoesNotCount) {
  AudioApp a;
  a.audio().play(a.audio().load("tone250.wav"), 5, 0, a.record());
  a.app->advance(100);  // 3 frames: 100 ms played
  EXPECT_TRUE(a.audio().pause(5));
  EXPECT_TRUE(a.audio().isPaused(5));
  EXPECT_TRUE(a.audio().isActive(5));
  EXPECT_FALSE(a.audio().isPlaying(5));
  a.app->advance(5000);
  EXPECT_TRUE(a.ends.empty());
  EXPECT_TRUE(a.audio().resume(5));
  a.app->advance(4 * engine::Runtime::kFrameMs);  // 133 of the 150 ms left
  EXPECT_TRUE(a.ends.empty());
  a.app->frame();
  ASSERT_EQ(a.ends.size(), 1u);
  EXPECT_TRUE(a.ends[0].completed);
}

TEST(SimulatedAudio, EndsOfOneFrameComeInTheOrderTheyHappened) {
  AudioApp a;
  const auto longTone = a.audio().load("tone1000.wav");
  const auto shortTone = a.audio().load("tone250.wav");
  a.audio().play(longTone, 6, 0, a.record());   // ends at 1000 ms
  a.app->advance(22 * engine::Runtime::kFrameMs);
  a.audio().play(shortTone, 9, 0, a.record());  // 733 + 250: ends at 983 ms, same frame
  a.app->advance(8 * engine::Runtime::kFrameMs);
  ASSERT_EQ(a.ends.size(), 2u);
  EXPECT_EQ(a.frames[0], a.frames[1]);
  EXPECT_EQ(a.ends[0].channel, 9);
  EXPECT_EQ(a.ends[1].channel, 6);
}

TEST(SimulatedAudio, VolumesAndFades) {
  AudioApp a;
  const auto tone = a.audio().load("tone1000.wav");
  a.audio().setVolume(2, 0.8);
  a.audio().setVolume(3, 7);
  EXPECT_DOUBLE_EQ(a.audio().volume(3), 1.0);
  a.audio().play(tone, 2, -1);
  a.audio().fade(2, 0.2, 300);
  a.app->advance(150);  // 5 frames: 167 ms of 300
  EXPECT_NEAR(a.audio().volume(2), 0.8 - 0.6 * (5 * engine::Runtime::kFrameMs) / 300, 1e-9);
  a.app->advance(300);
  EXPECT_DOUBLE_EQ(a.audio().volume(2), 0.2);
  a.audio().fade(2, 1.0, 100);
  a.app->advance(200);
  EXPECT_DOUBLE_EQ(a.audio().volume(2), 1.0);
  EXPECT_TRUE(a.audio().isPlaying(2));
  // Setting a volume ends a running fade.
  a.audio().fade(2, 0, 1000);
  a.audio().setVolume(2, 0.5);
  a.app->advance(500);
  EXPECT_DOUBLE_EQ(a.audio().volume(2), 0.5);

  // Fading out stops the sound and gives the channel its volume back for the next one.
  a.audio().play(tone, 4, -1, a.record());
  a.audio().setVolume(4, 0.6);
  a.audio().fadeOutAndStop(4, 200);
  a.app->advance(100);
  EXPECT_TRUE(a.audio().isPlaying(4));
  EXPECT_LT(a.audio().volume(4), 0.6);
  a.app->advance(200);
  EXPECT_FALSE(a.audio().isActive(4));
  EXPECT_DOUBLE_EQ(a.audio().volume(4), 0.6);
  ASSERT_EQ(a.ends.size(), 1u);
  EXPECT_FALSE(a.ends[0].completed);
}

TEST(SimulatedAudio, UnloadableSoundsAreLoggedAndPlayNothing) {
  AudioApp a;
  engine::log::Capture log;
  EXPECT_EQ(a.audio().load("missing.wav"), 0u);
  EXPECT_EQ(a.audio().load("notasound.wav"), 0u);
  EXPECT_EQ(a.audio().load("../audio/tone250.wav"), 0u);
  EXPECT_TRUE(log.contains("Could not load sound: missing.wav"));
  EXPECT_TRUE(log.contains("Could not load sound: notasound.wav"));
  EXPECT_TRUE(log.contains("Refused sound name: ../audio/tone250.wav"));
  EXPECT_EQ(a.audio().play(0, 5), 0);
  EXPECT_FALSE(a.audio().isActive(5));
}

}  // namespace
