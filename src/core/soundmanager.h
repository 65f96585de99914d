#pragma once
// The app's sounds by id on four reserved channels: ambience 1, music 2, narration 3 and
// exclusive effects 4; ordinary effects take any free channel above them. It follows the
// music and voice switches of gConfig, keeps a current music so that entering a screen
// again does not restart its tune, chains narration, and sends the app-wide event
// "soundManager" (fields completed, handler, _channel) when a sound started by
// forcePlaySound, forceMusic or directPlayVoiceOff ends or is cut: completed (a bool),
// handler (the sound's engine::SoundHandle, as a number) and _channel. Effects and narration
// chains send none.
//
// Loop counts: 0 plays once, n plays n more times, engine::Audio::kForever without end.
// The one instance is gSoundManager, built at start-up with the nine kept sounds.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace pawlette {

class SoundManager {
 public:
  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Channel volumes (ambience 1, music 0.8, voice 1) and the four reserved channels.
  void init();

  // Loads the sound under id. A sound filed there before is halted and released. keep marks
  // the id as kept through dispose. Returns the sound, or 0 (logged) when it cannot load.
  engine::SoundHandle preload(const std::string& id, const std::string& path,
                              engine::BaseDir base = engine::BaseDir::Resource, bool keep = false,
                              engine::Audio::Load how = engine::Audio::Load::Whole);
  engine::SoundHandle getHandlerById(const std::string& id) const;
  std::vector<std::string> getLoadedSounds() const;

  // Effects play at volume 1. Exclusive effects play on channel 4 only while it is not
  // playing and are dropped otherwise; the others take any free channel.
  void playFX(const std::string& id, int loops = 0, bool exclusive = false);
  void stopFX();
  void pauseFX();

  void playAmbience(const std::string& id);
  void stopAmbience();
  void pauseAmbience();
  void resumeAmbience();

  // Playing the current music again leaves it alone while it plays, and restarts it when it
  // has stopped, been paused, ended or had another sound forced over it.
  void playMusic(const std::string& id, int loops = 0);
  // Plays on the music channel whatever the music switch says, and leaves pCurrentMusicId.
  engine::SoundHandle forceMusic(const std::string& id, int loops = 0);
  void fadeMusic(double ms, double volume);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();  // only when the music switch is on

  // Plays the ids one after another on channel 3 with no events; a sound cut before its
  // end, the voice switch turned off, or an id with no sound ends the chain.
  void playVoiceOffSequence(std::vector<std::string> ids);
  void nextVoiceOff(std::optional<engine::AudioCompletion> completion = std::nullopt);

  // Plays folder + language + "/" + file on channel 3, loaded for this call. Without
  // interrupt it does nothing while a narration plays. False (logged) when nothing played:
  // callers that wait for the narration's end must not wait then.
  bool directPlayVoiceOff(const std::string& file, const std::string& folder = "resource/speech/",
                          bool interrupt = true, std::optional<std::string> language = std::nullopt);
  void playVoiceOff(const std::string& id, bool interrupt = false);
  void stopVoiceOff();
  void pauseVoiceOff();
  void resumeVoiceOff();  // only when the voice switch is on

  // Stops the channel, then plays the id there (no volume: the channel keeps its own) and
  // reports its end as the "soundManager" event. Music or voice started while its switch is
  // off is paused at once. Returns the sound, or 0 for an id with none.
  engine::SoundHandle forcePlaySound(const std::string& id, int channel, int loops = engine::Audio::kForever,
                                     std::optional<double> volume = std::nullopt);
  void onAudioComplete(const engine::AudioCompletion& completion);

  void pauseAll();
  void setMusicVolume(std::optional<double> volume = std::nullopt);  // used at the next music start
  void setVoiceOffVolume(std::optional<double> volume = std::nullopt);

  // Stops every channel and releases every sound.
  void destroy();
  // Releases every sound not kept.
  void dispose();
  // Releases the sound filed under id unless it is kept; nothing for an id with none.
  void unload(const std::string& id);

  int pAmbienceChannel = 1;
  int pMusicChannel = 2;
  int pVoiceOffChannel = 3;
  int pFXChannel = 4;
  double pAmbienceVolume = 1;
  double pMusicVolume = 0.8;
  double pDefaultMusicVolume = 0.8;
  double pVoiceOffVolume = 1;
  std::optional<std::string> pCurrentMusicId;
  std::map<std::string, engine::SoundHandle> pHandlers;
  std::map<std::string, bool> pUnDisposableHandlers;
  struct VoiceOffSequence {
    std::vector<std::string> ids;
    size_t position = 0;  // how many of the ids have started
  };
  VoiceOffSequence pVoiceOffSequence;

 private:
  engine::Audio& audio();
  engine::SoundHandle handler(const std::string& id) const;
  bool musicOn() const;
  bool voiceOn() const;
  engine::AudioCompletionFn managed();
  void narrationEnded(engine::SoundHandle sound);
  void retireNarration();

  // Completions may arrive after this manager is gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint64_t chain_ = 0;  // which narration chain a completion belongs to

  // The narration loaded by directPlayVoiceOff stays loaded until the next one replaces it;
  // a replaced one is released once its channel has let it go.
  engine::SoundHandle narration_ = 0;
  bool narrationPlaying_ = false;
  std::set<engine::SoundHandle> retired_;
};

// The start-up step: the four tunes from "resource/music/" and the five effects from
// "resource/common/sound/", in that order, each "<id>.mp3" and kept for the run; the tunes
// are streamed. A file that cannot be loaded is logged and the rest still
// load.
void preloadKeptSounds(SoundManager& manager);

inline std::unique_ptr<SoundManager> gSoundManager;

}  // namespace pawlette
