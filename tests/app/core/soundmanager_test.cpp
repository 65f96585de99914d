#include "core/soundmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "engine/audio/soundlength.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using engine::Runtime;
using pawlette::gConfig;
using pawlette::gSoundManager;
using pawlette::SoundManager;
using testing_support::HeadlessApp;

namespace {

constexpr double kFrame = Runtime::kFrameMs;

struct Heard {
  bool completed;
  double handler;
  int channel;
};

// A headless app on the audio fixtures with the options store and the sound manager of
// start-up: tunes of about two seconds ("splash", "menu", ...), short effects ("tap", ...),
// and the voices resource/speech/en/hello.wav (300 ms) and story.wav (600 ms).
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() : app(options()) {
    gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    gConfig->pLanguage = "en";
    gSoundManager = std::make_unique<SoundManager>();
    gSoundManager->init();
    pawlette::preloadKeptSounds(*gSoundManager);
    sm().preload("hello", "resource/speech/en/hello.wav");
    sm().preload("story", "resource/speech/en/story.wav");
    app->events().addEventListener("soundManager", [this](const engine::Event& e) {
      heard.push_back({e.flag("completed"), e.number("handler"), static_cast<int>(e.number("_channel"))});
      return false;
    });
  }
  ~SoundManagerTest() override {
    gSoundManager.reset();
    gConfig.reset();
  }
  static engine::RuntimeOptions options() {
    engine::RuntimeOptions o;
    o.resources = testing_support::fixtures() / "audio";
    return o;
  }
  SoundManager& sm() { return *gSoundManager; }
  engine::Audio& audio() { return app->audio(); }
  double handle(const std::string& id) { return static_cast<double>(sm().getHandlerById(id)); }

  HeadlessApp app;
  std::vector<Heard> heard;
};

TEST_F(SoundManagerTest, StartUpKeepsTheNineSoundsInOrder) {
  const char* order[] = {"splash", "gamecompleted", "menu", "ingame", "tap", "gameok", "gamewrong", "gamesnap", "flipcard"};
  engine::SoundHandle previous = 0;
  for (const char* id : order) {
    EXPECT_GT(sm().getHandlerById(id), previous) << id;
    previous = sm().getHandlerById(id);
    EXPECT_TRUE(sm().pUnDisposableHandlers[id]) << id;
  }
  EXPECT_EQ(audio().reservedChannels(), 4);
  EXPECT_DOUBLE_EQ(audio().volume(2), 0.8);
  sm().dispose();  // only the two voices go
  EXPECT_EQ(sm().getLoadedSounds().size(), 9u);
  EXPECT_EQ(sm().getHandlerById("hello"), 0u);
}

TEST(SoundManagerStartUp, AMissingFileIsLoggedAndTheRestLoad) {
  testing_support::TempDir resources;
  for (const char* f : {"resource/music/menu.mp3", "resource/common/sound/tap.mp3"}) {
    std::filesystem::create_directories((resources.path() / f).parent_path());
    std::filesystem::copy_file(testing_support::fixtures() / "audio" / f, resources.path() / f);
  }
  engine::RuntimeOptions o;
  o.resources = resources.path();
  HeadlessApp app(o);
  SoundManager manager;
  manager.init();
  engine::log::Capture log;
  pawlette::preloadKeptSounds(manager);
  EXPECT_TRUE(log.contains("Could not load sound: resource/music/splash.mp3"));
  EXPECT_TRUE(log.contains("Could not load sound: resource/common/sound/flipcard.mp3"));
  EXPECT_EQ(manager.getLoadedSounds(), (std::vector<std::string>{"menu", "tap"}));
}

TEST_F(SoundManagerTest, MusicRules) {
  sm().playMusic("menu", engine::Audio::kForever);
  const auto first = audio().soundOn(2);
  EXPECT_EQ(sm().pCurrentMusicId, "menu");
  app->advance(500);
  sm().playMusic("menu", engine::Audio::kForever);  // the same tune goes on
  app->frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(audio().soundOn(2), first);

  sm().stopMusic();
  app->frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].completed);
  EXPECT_EQ(heard[0].channel, 2);
  EXPECT_EQ(heard[0].handler, handle("menu"));
  sm().playMusic("menu");  // after a stop: from the beginning, once
  const double tuneMs = *engine::decodedLengthMs(
      testing_support::readText(testing_support::fixtures() / "audio/resource/music/menu.mp3"));
  app->advance(tuneMs - kFrame);
  EXPECT_EQ(heard.size(), 1u);
  app->advance(2 * kFrame);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[1].completed);

  // Music off: a new tune starts paused, and resumes only once the switch is on.
  gConfig->pMusicOn = false;
  sm().playMusic("ingame", engine::Audio::kForever);
  EXPECT_TRUE(audio().isPaused(2));
  sm().resumeMusic();
  EXPECT_TRUE(audio().isPaused(2));
  gConfig->pMusicOn = true;
  sm().resumeMusic();
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_DOUBLE_EQ(audio().volume(2), 0.8);
}

// The floor plays "menu", the end-of-app screen forces the title tune over it for ever, and
// the main menu then asks for "menu": the title tune must not stay on the main menu.
TEST_F(SoundManagerTest, TheCurrentTuneStartsAgainOverAForcedOne) {
  sm().playMusic("menu", engine::Audio::kForever);
  sm().forceMusic("splash", engine::Audio::kForever);
  app->advance(500);
  sm().playMusic("menu", engine::Audio::kForever);
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_EQ(audio().soundOn(2), sm().getHandlerById("menu"));
  EXPECT_DOUBLE_EQ(audio().volume(2), 0.8);
}

TEST_F(SoundManagerTest, ForceMusicIgnoresTheSwitchAndKeepsTheCurrentTune) {
  sm().playMusic("menu", engine::Audio::kForever);
  gConfig->pMusicOn = false;
  EXPECT_EQ(sm().forceMusic("gamecompleted"), sm().getHandlerById("gamecompleted"));
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_EQ(sm().pCurrentMusicId, "menu");
  app->advance(2500);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].handler, handle("menu"));  // cut by the jingle
  EXPECT_FALSE(heard[0].completed);
  EXPECT_EQ(heard[1].handler, handle("gamecompleted"));
  EXPECT_TRUE(heard[1].completed);
  gConfig->pMusicOn = true;
  sm().playMusic("menu");  // the previous tune starts again
  EXPECT_TRUE(audio().isPlaying(2));
  EXPECT_EQ(audio().soundOn(2), sm().getHandlerById("menu"));
  EXPECT_EQ(sm().forceMusic("nothing"), 0u);
  EXPECT_FALSE(audio().isActive(2));
}

TEST_F(SoundManagerTest, FadeMusicReachesItsTargetUntilTheNextStart) {
  sm().playMusic("menu", engine::Audio::kForever);
  for (double target : {1.0, 0.0, 0.3}) {
    sm().fadeMusic(400, target);
    app->advance(200);
    EXPECT_NE(audio().volume(2), target);
    app->advance(250);
    EXPECT_DOUBLE_EQ(audio().volume(2), target);
  }
  EXPECT_TRUE(audio().isPlaying(2));  // a fade to silence does not stop the music
  sm().stopMusic();
  sm().playMusic("menu");
  EXPECT_DOUBLE_EQ(audio().volume(2), 0.8);
}

TEST_F(SoundManagerTest, EffectsExclusiveAndFree) {
  sm().playFX("tap", 0, true);
  EXPECT_TRUE(audio().isPlaying(4));
  sm().playFX("gameok", 0, true);  // channel 4 busy: dropped
  EXPECT_EQ(audio().soundOn(4), sm().getHandlerById("tap"));
  EXPECT_FALSE(audio().isActive(5));
  sm().playFX("gameok");
  EXPECT_EQ(audio().soundOn(5), sm().getHandlerById("gameok"));
  // Free channels never reach into the reserved ones, even with 1..4 idle.
  sm().stopFX();
  for (int i = 0; i < 30; ++i) sm().playFX("tap", engine::Audio::kForever);
  for (int ch = 1; ch <= 4; ++ch) EXPECT_FALSE(audio().isActive(ch)) << ch;
  for (int ch = 5; ch <= engine::Audio::kChannels; ++ch) EXPECT_DOUBLE_EQ(audio().volume(ch), 1.0);
  app->advance(1000);
  EXPECT_TRUE(heard.empty());  // effects send no event
}

TEST_F(SoundManagerTest, VoiceOffInterruptAndEvents) {
  sm().playVoiceOff("story");
  app->advance(100);
  sm().playVoiceOff("hello");  // narration plays: nothing happens
  EXPECT_EQ(audio().soundOn(3), sm().getHandlerById("story"));
  sm().playVoiceOff("hello", true);
  EXPECT_EQ(audio().soundOn(3), sm().getHandlerById("hello"));
  app->advance(400);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[0].completed);
  EXPECT_EQ(heard[0].handler, handle("story"));
  EXPECT_EQ(heard[0].channel, 3);
  EXPECT_TRUE(heard[1].completed);
  EXPECT_EQ(heard[1].handler, handle("hello"));

  // By file: interrupt omitted cuts the narration, false leaves it.
  heard.clear();
  EXPECT_TRUE(sm().directPlayVoiceOff("story.wav"));
  EXPECT_FALSE(sm().directPlayVoiceOff("hello.wav", "resource/speech/", false));
  app->advance(100);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(sm().directPlayVoiceOff("hello.wav"));
  app->advance(400);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[0].completed);
  EXPECT_TRUE(heard[1].completed);
  EXPECT_EQ(heard[1].channel, 3);
  EXPECT_NE(heard[0].handler, heard[1].handler);
  // The cut narration has been released; the last one stays until the next replaces it.
  EXPECT_FALSE(audio().isLoaded(static_cast<engine::SoundHandle>(heard[0].handler)));
  EXPECT_TRUE(audio().isLoaded(static_cast<engine::SoundHandle>(heard[1].handler)));
  EXPECT_TRUE(sm().directPlayVoiceOff("hello.wav", "resource/speech/", true, "fr"));
  EXPECT_FALSE(audio().isLoaded(static_cast<engine::SoundHandle>(heard[1].handler)));
}

TEST_F(SoundManagerTest, AVoiceThatCannotPlayReturnsFalseAndSendsNothing) {
  engine::log::Capture log;
  EXPECT_FALSE(sm().directPlayVoiceOff("missing.mp3"));
  EXPECT_TRUE(log.contains("Voice not played: resource/speech/en/missing.mp3"));
  EXPECT_FALSE(sm().directPlayVoiceOff("hello.wav", "resource/speech/", true, "../en"));
  EXPECT_FALSE(sm().directPlayVoiceOff("../../music/menu.mp3"));
  gConfig->pLanguage = "en/../fr";
  EXPECT_FALSE(sm().directPlayVoiceOff("hello.wav"));
  app->advance(3000);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(audio().isActive(3));
}

TEST_F(SoundManagerTest, NarrationChainPlaysInOrderWithoutEvents) {
  std::vector<engine::SoundHandle> played;
  app->addFrameListener([&](double) {
    const auto s = audio().soundOn(3);
    if (s && (played.empty() || played.back() != s)) played.push_back(s);
  });
  sm().playVoiceOffSequence({"hello", "story", "hello"});
  app->advance(1500);
  EXPECT_EQ(played, (std::vector<engine::SoundHandle>{sm().getHandlerById("hello"), sm().getHandlerById("story"),
                                                      sm().getHandlerById("hello")}));
  EXPECT_FALSE(audio().isActive(3));
  EXPECT_TRUE(sm().pVoiceOffSequence.ids.empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(SoundManagerTest, NarrationChainEndsOnAStopOrTheVoiceSwitch) {
  sm().playVoiceOffSequence({"story", "hello"});
  app->advance(100);
  sm().stopVoiceOff();
  app->advance(2000);
  EXPECT_FALSE(audio().isActive(3));

  sm().playVoiceOffSequence({"hello", "story"});
  app->advance(100);
  gConfig->pVoiceOn = false;  // the sound playing ends; nothing follows it
  app->advance(2000);
  EXPECT_FALSE(audio().isActive(3));
  EXPECT_TRUE(sm().pVoiceOffSequence.ids.empty());

  // A chain reaching an id with no sound stops there.
  gConfig->pVoiceOn = true;
  sm().playVoiceOffSequence({"nothing", "hello"});
  EXPECT_FALSE(audio().isActive(3));
  EXPECT_TRUE(heard.empty());
}

// A narration that ends in the same frame as another sound whose listener cuts in with a
// voice of its own: the cut chain must not go on over that voice.
TEST_F(SoundManagerTest, AChainCutInTheFrameItsSoundEndsGoesNoFurther) {
  sm().preload("tone", "tone250.wav");
  app->events().addEventListener("soundManager", [this](const engine::Event& e) {
    if (e.number("_channel") == 6) sm().playVoiceOff("story", true);
    return false;
  });
  sm().playVoiceOffSequence({"hello", "hello"});  // 300 ms each
  app->frame();
  sm().forcePlaySound("tone", 6, 0);  // ends at 283 ms, in the frame where "hello" ends
  app->advance(300);
  EXPECT_EQ(audio().soundOn(3), sm().getHandlerById("story"));
  app->advance(700);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].handler, handle("story"));
  EXPECT_TRUE(heard[1].completed);
}

// A listener may end the sound manager itself on the event of a narration it waited for.
TEST_F(SoundManagerTest, AListenerMayDropTheManagerOnANarrationsEnd) {
  app->events().addEventListener("soundManager", [](const engine::Event&) {
    gSoundManager.reset();
    return false;
  });
  EXPECT_TRUE(sm().directPlayVoiceOff("hello.wav"));
  app->advance(400);
  EXPECT_EQ(gSoundManager, nullptr);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SoundManagerTest, PreloadAgainReleasesTheReplacedSound) {
  const auto old = sm().getHandlerById("hello");
  sm().forcePlaySound("hello", 6);
  const auto fresh = sm().preload("hello", "resource/speech/fr/hello.wav");
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(audio().isLoaded(old));
  EXPECT_FALSE(audio().isActive(6));
  app->frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].completed);
  EXPECT_EQ(heard[0].channel, 6);
}

TEST_F(SoundManagerTest, UnloadReleasesOneSoundButNoKeptOne) {
  const auto hello = sm().getHandlerById("hello");
  const auto tap = sm().getHandlerById("tap");
  sm().unload("hello");
  sm().unload("tap");
  sm().unload("nothing here");
  EXPECT_FALSE(audio().isLoaded(hello));
  EXPECT_EQ(sm().getHandlerById("hello"), 0u);
  EXPECT_TRUE(audio().isLoaded(tap));
  EXPECT_NE(sm().getHandlerById("story"), 0u);
}

TEST_F(SoundManagerTest, AmbienceAndPauseAll) {
  sm().playAmbience("splash");
  sm().playMusic("menu");
  sm().playVoiceOff("story");
  sm().playFX("tap", 0, true);
  sm().pauseAll();
  for (int ch = 1; ch <= 4; ++ch) EXPECT_TRUE(audio().isPaused(ch)) << ch;
  sm().resumeAmbience();
  EXPECT_TRUE(audio().isPlaying(1));
  gConfig->pVoiceOn = false;
  sm().resumeVoiceOff();
  EXPECT_TRUE(audio().isPaused(3));
  sm().destroy();
  for (int ch = 1; ch <= 4; ++ch) EXPECT_FALSE(audio().isActive(ch)) << ch;
  EXPECT_TRUE(sm().getLoadedSounds().empty());
}

}  // namespace
