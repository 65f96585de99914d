/*
 * Keeps a table from string ids to loaded sound handles and plays those sounds on fixed channels
 * for ambience, music, voice and effects. Preloading fills the table; the play calls look an id up
 * and play nothing when it is missing. Ambience, music and single voices go through
 * forcePlaySound, which also applies the music and voice switches, and their completions go out as
 * a "soundManager" event. Voice sequences advance on their own completions, while narrations
 * loaded straight from a file stay outside the table and are released separately. Completion
 * callbacks check alive_ before they touch the manager.
 */
#include "core/soundmanager.h"

#include "core/config.h"
#include "engine/events/events.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

SoundManager::SoundManager() = default;

// Sounds stay with the audio module, which frees them when the runtime ends; completions
// still on their way find alive_ gone.
SoundManager::~SoundManager() = default;

engine::Audio& SoundManager::audio() { return engine::rt().audio(); }

// Returns 0 for an unknown id, which the callers treat as "no sound".
engine::SoundHandle SoundManager::handler(const std::string& id) const {
  auto it = pHandlers.find(id);
  return it == pHandlers.end() ? 0 : it->second;
}

// With no configuration loaded yet, the switch counts as on; voiceOn follows the same rule.
bool SoundManager::musicOn() const { return !gConfig || gConfig->pMusicOn; }

bool SoundManager::voiceOn() const { return !gConfig || gConfig->pVoiceOn; }

void SoundManager::init() {
  audio().setVolume(pAmbienceChannel, pAmbienceVolume);
  audio().setVolume(pMusicChannel, pMusicVolume);
  audio().setVolume(pVoiceOffChannel, pVoiceOffVolume);
  audio().reserveChannels(4);
}

engine::SoundHandle SoundManager::preload(const std::string& id, const std::string& path, engine::BaseDir base,
                                          bool keep, engine::Audio::Load how) {
  const engine::SoundHandle sound = audio().load(path, base, how);
  // A sound replaced under its id would otherwise stay loaded for the rest of the run.
  if (const engine::SoundHandle old = handler(id)) audio().release(old);
  // The old handle has just been released, so a failed load must also drop the id, or later plays
  // would use a dead handle.
  if (sound)
    pHandlers[id] = sound;
  else
    pHandlers.erase(id);
  // The mark belongs to the id, not to the handle: a later preload of the same id without keep
  // does not take it back.
  if (keep) pUnDisposableHandlers[id] = true;
  return sound;
}

engine::SoundHandle SoundManager::getHandlerById(const std::string& id) const { return handler(id); }

std::vector<std::string> SoundManager::getLoadedSounds() const {
  std::vector<std::string> ids;
  for (const auto& [id, sound] : pHandlers) ids.push_back(id);
  return ids;
}

// An exclusive effect is dropped while the effects channel is busy; any other takes a free channel
// and is dropped when there is none.
void SoundManager::playFX(const std::string& id, int loops, bool exclusive) {
  const engine::SoundHandle sound = handler(id);
  if (!sound) return;
  int channel = pFXChannel;
  if (exclusive) {
    if (audio().isPlaying(pFXChannel)) return;
  } else {
    channel = audio().findFreeChannel();
    if (channel == 0) return;
  }
  audio().setVolume(channel, 1);
  audio().play(sound, channel, loops);
}

// Reaches the effects channel alone: an effect that playFX put on another free channel plays on.
void SoundManager::stopFX() { audio().stop(pFXChannel); }

void SoundManager::pauseFX() { audio().pause(pFXChannel); }

void SoundManager::playAmbience(const std::string& id) {
  audio().stop(pAmbienceChannel);
  forcePlaySound(id, pAmbienceChannel, engine::Audio::kForever, pAmbienceVolume);
}

void SoundManager::stopAmbience() { audio().stop(pAmbienceChannel); }

void SoundManager::pauseAmbience() { audio().pause(pAmbienceChannel); }

void SoundManager::resumeAmbience() { audio().resume(pAmbienceChannel); }

// Asking for the current tune again does not restart it. If "menu" is current and forceMusic has
// put "gamecompleted" on the channel, playMusic("menu") finds a different handle there and starts
// "menu" from the beginning.
void SoundManager::playMusic(const std::string& id, int loops) {
  if (pCurrentMusicId == id) {
    // The tune goes on only while it is the one playing: a tune forced over it (the end-of-app
    // screen's) gives way to it again.
    const bool playing = audio().isPlaying(pMusicChannel) && audio().soundOn(pMusicChannel) == handler(id);
    if (!playing) forcePlaySound(id, pMusicChannel, loops, pMusicVolume);
    return;
  }
  audio().stop(pMusicChannel);
  forcePlaySound(id, pMusicChannel, loops, pMusicVolume);
  pCurrentMusicId = id;
}

// Leaves pCurrentMusicId alone, which is how playMusic can later tell that the current tune was
// displaced.
engine::SoundHandle SoundManager::forceMusic(const std::string& id, int loops) {
  audio().stop(pMusicChannel);
  const engine::SoundHandle sound = handler(id);
  if (!sound) return 0;
  audio().setVolume(pMusicChannel, pMusicVolume);
  audio().play(sound, pMusicChannel, loops, managed());
  return sound;
}

// The fade does not change pMusicVolume, so the next tune started is back at that volume.
void SoundManager::fadeMusic(double ms, double volume) { audio().fade(pMusicChannel, volume, ms); }

void SoundManager::stopMusic() { audio().stop(pMusicChannel); }

void SoundManager::pauseMusic() { audio().pause(pMusicChannel); }

void SoundManager::resumeMusic() {
  if (musicOn()) audio().resume(pMusicChannel);
}

void SoundManager::playVoiceOffSequence(std::vector<std::string> ids) {
  audio().stop(pVoiceOffChannel);
  pVoiceOffSequence = {std::move(ids), 0};
  ++chain_;
  nextVoiceOff();
}

// Called without a completion to start the chain, and with one to move it on; a sound that did not
// play to its end stops the chain there.
void SoundManager::nextVoiceOff(std::optional<engine::AudioCompletion> completion) {
  VoiceOffSequence& chain = pVoiceOffSequence;
  if (chain.ids.empty()) return;
  if (completion && !completion->completed) return;
  ++chain.position;
  // The position counts from 1. With two ids it goes 1, 2, then 3, which is past the end and gives
  // 0, so the chain is cleared. An id that is not loaded ends the chain in the same way instead of
  // being skipped.
  const engine::SoundHandle sound = chain.position <= chain.ids.size() ? handler(chain.ids[chain.position - 1]) : 0;
  if (!sound || !voiceOn()) {
    pVoiceOffSequence = {};
    return;
  }
  // Only this chain's own sounds move it on: a completion of an earlier chain that arrives
  // after a new one has started is ignored.
  audio().play(sound, pVoiceOffChannel, 0,
               [alive = std::weak_ptr<bool>(alive_), this, chain = chain_](const engine::AudioCompletion& c) {
                 if (alive.expired() || chain != chain_) return;
                 nextVoiceOff(c);
               });
}

bool SoundManager::directPlayVoiceOff(const std::string& file, const std::string& folder, bool interrupt,
                                      std::optional<std::string> language) {
  if (!interrupt && audio().isPlaying(pVoiceOffChannel)) return false;
  // The code becomes part of a path: only a plain code, as the options store keeps it.
  const std::string code = language ? *language : gConfig ? gConfig->pLanguage : std::string();
  if (!Config::isPlainLanguageCode(code)) {
    engine::log::write("[SOUND MANAGER] - No voice for language \"" + code + "\"");
    return false;
  }
  audio().stop(pVoiceOffChannel);
  // The folder must bring its own trailing slash: "voice/", "en" and "a.mp3" give
  // "voice/en/a.mp3".
  const std::string path = folder + code + "/" + file;
  const engine::SoundHandle sound = audio().load(path);
  if (!sound) {
    engine::log::write("[SOUND MANAGER] - Voice not played: " + path);
    return false;
  }
  const int channel = audio().play(sound, pVoiceOffChannel, 0,
                                   [alive = std::weak_ptr<bool>(alive_), this](const engine::AudioCompletion& c) {
                                     if (alive.expired()) return;
                                     onAudioComplete(c);
                                     // A listener of the event may have ended this manager.
                                     if (!alive.expired()) narrationEnded(c.sound);
                                   });
  if (channel == 0) {
    audio().release(sound);
    engine::log::write("[SOUND MANAGER] - Voice not played: " + path);
    return false;
  }
  // Must run before narration_ is overwritten, as it disposes of the previous handle. If the stop
  // above has already delivered that sound's completion, it is released at once; otherwise it
  // waits in retired_.
  retireNarration();
  narration_ = sound;
  narrationPlaying_ = true;
  return true;
}

void SoundManager::retireNarration() {
  if (!narration_) return;
  if (narrationPlaying_)
    retired_.insert(narration_);  // released when its completion comes
  else
    audio().release(narration_);
  narration_ = 0;
}

// The current narration is only marked as finished and stays loaded until the next one replaces it
// or destroy runs. A handle found in neither place is ignored.
void SoundManager::narrationEnded(engine::SoundHandle sound) {
  if (sound == narration_) {
    narrationPlaying_ = false;
    return;
  }
  if (retired_.erase(sound)) audio().release(sound);
}

void SoundManager::playVoiceOff(const std::string& id, bool interrupt) {
  if (!interrupt && audio().isPlaying(pVoiceOffChannel)) return;
  audio().stop(pVoiceOffChannel);
  forcePlaySound(id, pVoiceOffChannel, 0, pVoiceOffVolume);
}

void SoundManager::stopVoiceOff() { audio().stop(pVoiceOffChannel); }

void SoundManager::pauseVoiceOff() { audio().pause(pVoiceOffChannel); }

void SoundManager::resumeVoiceOff() {
  if (voiceOn()) audio().resume(pVoiceOffChannel);
}

engine::AudioCompletionFn SoundManager::managed() {
  return [alive = std::weak_ptr<bool>(alive_), this](const engine::AudioCompletion& c) {
    if (!alive.expired()) onAudioComplete(c);
  };
}

engine::SoundHandle SoundManager::forcePlaySound(const std::string& id, int channel, int loops,
                                                 std::optional<double> volume) {
  if (channel > 0) audio().stop(channel);  // channel 0 would stop them all
  const engine::SoundHandle sound = handler(id);
  if (!sound) return 0;
  if (volume) audio().setVolume(channel, *volume);
  audio().play(sound, channel, loops, managed());
  // Started while its switch is off: paused at once, ready to resume when it comes back on.
  if (!musicOn()) audio().pause(pMusicChannel);
  // Both switches are applied whichever channel was started, so starting ambience with music off
  // pauses the music channel too.
  if (!voiceOn()) audio().pause(pVoiceOffChannel);
  return sound;
}

void SoundManager::onAudioComplete(const engine::AudioCompletion& completion) {
  engine::Event event("soundManager");
  event.set("completed", engine::EventValue(completion.completed));  // a bool, not the int overload
  event.set("handler", static_cast<double>(completion.sound));
  event.set("_channel", completion.channel);
  // A listener may end this manager, so no member may be used after the dispatch.
  engine::rt().events().dispatchEvent(event);
}

void SoundManager::pauseAll() {
  pauseMusic();
  pauseAmbience();
  pauseVoiceOff();
  pauseFX();
}

// Only stored: a tune already playing keeps its volume until the next start, whereas
// setVoiceOffVolume acts on its channel immediately.
void SoundManager::setMusicVolume(std::optional<double> volume) { pMusicVolume = volume.value_or(pDefaultMusicVolume); }

void SoundManager::setVoiceOffVolume(std::optional<double> volume) {
  pVoiceOffVolume = volume.value_or(1.0);
  audio().setVolume(pVoiceOffChannel, pVoiceOffVolume);
}

// Releases kept sounds as well. Clearing the narration state and the sequence means that a
// completion arriving later finds nothing to release twice or to move on.
void SoundManager::destroy() {
  audio().stop(0);
  for (const auto& [id, sound] : pHandlers) audio().release(sound);
  pHandlers.clear();
  if (narration_) audio().release(narration_);
  for (engine::SoundHandle sound : retired_) audio().release(sound);
  narration_ = 0;
  narrationPlaying_ = false;
  retired_.clear();
  pVoiceOffSequence = {};
}

// Releases the sounds not marked as kept; narrations are not in this table and are left alone.
void SoundManager::dispose() {
  for (auto it = pHandlers.begin(); it != pHandlers.end();) {
    if (pUnDisposableHandlers.count(it->first)) {
      ++it;
      continue;
    }
    audio().release(it->second);
    it = pHandlers.erase(it);
  }
}

void SoundManager::unload(const std::string& id) {
  const auto it = pHandlers.find(id);
  if (it == pHandlers.end() || pUnDisposableHandlers.count(id)) return;
  audio().release(it->second);
  pHandlers.erase(it);
}

// Each id is also the file's base name, so "menu" loads resource/music/menu.mp3. All are marked as
// kept, so dispose and unload pass them over.
void preloadKeptSounds(SoundManager& manager) {
  // The tunes are long: decoded whole they would be most of the start and most of the sound
  // memory, and only one plays at a time, so they are streamed (the effects last a moment).
  for (const char* id : {"splash", "gamecompleted", "menu", "ingame"})
    manager.preload(id, std::string("resource/music/") + id + ".mp3", engine::BaseDir::Resource, true,
                    engine::Audio::Load::Streamed);
  for (const char* id : {"tap", "gameok", "gamewrong", "gamesnap", "flipcard"})
    manager.preload(id, std::string("resource/common/sound/") + id + ".mp3", engine::BaseDir::Resource, true);
}

}  // namespace pawlette
