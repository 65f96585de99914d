/*
 * Keeps the channel, fade and completion bookkeeping on top of a backend reached through virtual
 * hooks. A play gets its own id, which ties together the channel it runs on, its entry in pending_
 * and the end the backend later reports. Stopping clears the channel at once but leaves the
 * pending entry, so the completion still goes out when update() drains the queue of ends. That
 * queue is the only state here guarded by a mutex; the rest is touched without a lock and belongs
 * to the main thread.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace engine {

Audio::Audio(Runtime& runtime) : runtime_(runtime) {}

// The backend part of the object is already gone when this runs, so closeAll, which needs the
// virtual hooks, has to be called from the derived destructor.
Audio::~Audio() = default;

double Audio::nowMs() const { return runtime_.nowMs(); }

SoundHandle Audio::load(std::string_view name, BaseDir base, Load how) {
  const auto path = runtime_.files().pathFor(name, base);
  if (!path) {
    log::write("[AUDIO] - Refused sound name: " + std::string(name));
    return 0;
  }
  // The number is used up even if opening fails, which leaves a gap but never a reused handle.
  const SoundHandle sound = nextSound_++;
  if (!openSound(sound, *path, how)) {
    log::write("[AUDIO] - Could not load sound: " + std::string(name));
    return 0;
  }
  sounds_.insert(sound);
  return sound;
}

void Audio::release(SoundHandle sound) {
  if (!sounds_.count(sound)) return;
  // The backend's data must outlive every channel that reads it.
  for (int ch = 1; ch <= kChannels; ++ch)
    if (channels_[ch].sound == sound) haltAndForget(ch);
  closeSound(sound);
  sounds_.erase(sound);
}

bool Audio::isLoaded(SoundHandle sound) const { return sounds_.count(sound) > 0; }

int Audio::play(SoundHandle sound, int channel, int loops, AudioCompletionFn onComplete) {
  if (!isLoaded(sound)) return 0;
  if (channel == 0) channel = findFreeChannel();
  if (channel == 0) {
    log::write("[AUDIO] - No free channel");
    return 0;
  }
  if (!valid(channel)) {
    log::write("[AUDIO] - No such channel: " + std::to_string(channel));
    return 0;
  }
  // The replaced play keeps its pending entry, so its own completion is still delivered, as not
  // completed.
  if (isActive(channel)) haltAndForget(channel);
  // Anything below -1 becomes -1, so -5 also loops for ever.
  loops = std::max(loops, kForever);
  const PlayId play = nextPlay_++;
  Channel& c = channels_[channel];
  pending_[play] = {channel, sound, std::move(onComplete)};
  c.play = play;
  c.sound = sound;
  c.paused = false;
  if (!startChannel(channel, play, sound, loops)) {
    // Dropping the entry keeps onComplete from ever being called; an end reported for this id is
    // then ignored by deliverEnds.
    pending_.erase(play);
    c.play = 0;
    c.sound = 0;
    log::write("[AUDIO] - Could not play on channel " + std::to_string(channel));
    return 0;
  }
  return channel;
}

void Audio::haltAndForget(int channel) {
  Channel& c = channels_[channel];
  // A sound stopped while fading out gives the channel its volume back, as the fade would.
  if (c.fade.active && c.fade.stopAtEnd) {
    c.volume = c.fade.restoreVolume;
    applyVolume(channel, c.volume);
  }
  c.fade.active = false;
  haltChannel(channel);
  c.play = 0;
  c.sound = 0;
  c.paused = false;
}

template <class Fn>
bool Audio::forChannels(int channel, Fn fn) {
  if (channel != 0) return valid(channel) && fn(channel);
  bool any = false;
  // fn stands on the left of || so that it still runs on the remaining channels after one has
  // returned true.
  for (int ch = 1; ch <= kChannels; ++ch) any = fn(ch) || any;
  return any;
}

bool Audio::stop(int channel) {
  return forChannels(channel, [this](int ch) {
    if (!isActive(ch)) return false;
    haltAndForget(ch);
    return true;
  });
}

bool Audio::pause(int channel) {
  return forChannels(channel, [this](int ch) {
    if (!isPlaying(ch)) return false;
    pauseChannel(ch);
    channels_[ch].paused = true;
    return true;
  });
}

bool Audio::resume(int channel) {
  return forChannels(channel, [this](int ch) {
    if (!isPaused(ch)) return false;
    resumeChannel(ch);
    channels_[ch].paused = false;
    return true;
  });
}

bool Audio::isPlaying(int channel) const { return isActive(channel) && !channels_[channel].paused; }

bool Audio::isPaused(int channel) const { return isActive(channel) && channels_[channel].paused; }

bool Audio::isActive(int channel) const { return valid(channel) && channels_[channel].play != 0; }

SoundHandle Audio::soundOn(int channel) const { return valid(channel) ? channels_[channel].sound : 0; }

int Audio::findFreeChannel() const {
  // With all 32 channels reserved the loop never runs and the result is 0.
  for (int ch = reserved_ + 1; ch <= kChannels; ++ch)
    if (!isActive(ch)) return ch;
  return 0;
}

void Audio::setVolume(int channel, double volume) {
  volume = std::clamp(volume, 0.0, 1.0);
  forChannels(channel, [&](int ch) {
    // Ending a fade-out this way also cancels its stop, so the sound plays on at the new volume.
    channels_[ch].fade.active = false;
    channels_[ch].volume = volume;
    applyVolume(ch, volume);
    return true;
  });
}

double Audio::volume(int channel) const { return valid(channel) ? channels_[channel].volume : 0; }

void Audio::fade(int channel, double target, double ms) {
  if (!valid(channel)) return;
  if (ms <= 0) {
    setVolume(channel, target);
    return;
  }
  Channel& c = channels_[channel];
  c.fade = {true, c.volume, std::clamp(target, 0.0, 1.0), nowMs(), ms, false, c.volume, 0};
}

void Audio::fadeOutAndStop(int channel, double ms) {
  if (!isActive(channel)) return;
  Channel& c = channels_[channel];
  // A fade-out over a fade-out keeps the volume from before the first one.
  const double restore = c.fade.active && c.fade.stopAtEnd ? c.fade.restoreVolume : c.volume;
  c.fade = {true, c.volume, 0, nowMs(), std::max(ms, 0.0), true, restore, c.play};
  if (ms <= 0) runFades();
}

void Audio::reserveChannels(int count) {
  reserved_ = std::clamp(count, 0, kChannels);
  applyReserve(reserved_);
}

void Audio::update() {
  // Ends are gathered first and delivered last, so one reported while a fade stops its channel
  // goes out in this same update.
  advance();
  runFades();
  deliverEnds();
}

void Audio::runFades() {
  const double now = nowMs();
  for (int ch = 1; ch <= kChannels; ++ch) {
    Channel& c = channels_[ch];
    if (!c.fade.active) continue;
    // A zero duration counts as finished, which avoids dividing by zero. Going from 1 to 0 over
    // 200 ms, 50 ms in gives t = 0.25 and a volume of 0.75.
    const double t = c.fade.durationMs <= 0 ? 1.0 : std::min(1.0, (now - c.fade.startMs) / c.fade.durationMs);
    c.volume = c.fade.from + (c.fade.to - c.fade.from) * t;
    applyVolume(ch, c.volume);
    if (t < 1.0) continue;
    c.fade.active = false;
    if (!c.fade.stopAtEnd) continue;
    // Only the sound that was fading stops; one started since keeps playing.
    if (c.play == c.fade.play) {
      haltChannel(ch);
      c.play = 0;
      c.sound = 0;
      c.paused = false;
    }
    c.volume = c.fade.restoreVolume;
    applyVolume(ch, c.volume);
  }
}

void Audio::reportEnd(PlayId play, bool completed) {
  std::lock_guard lock(endsMutex_);
  ends_.push_back({play, completed});
}

void Audio::deliverEnds() {
  // Only the ends reported so far: what a completion stops or replaces is told next frame,
  // so a completion that restarts its own channel cannot loop within one frame.
  std::vector<End> ends;
  {
    std::lock_guard lock(endsMutex_);
    // Swapping lets the completions run without the lock, which they need: one that stops a
    // channel can lead back into reportEnd, and the mutex is not recursive.
    ends.swap(ends_);
  }
  for (const End& end : ends) {
    auto it = pending_.find(end.play);
    if (it == pending_.end()) continue;
    // Taken out of the map before the call, since the completion may itself play sounds and change
    // pending_.
    Pending p = std::move(it->second);
    pending_.erase(it);
    Channel& c = channels_[p.channel];
    // A play the app stopped or replaced before hearing of its end was cut, as far as the app
    // knows: the mixer may have reported it finished a moment before the stop.
    const bool completed = end.completed && c.play == end.play;
    // The channel is freed before the completion runs, so the completion finds it idle and can
    // start another sound on it.
    if (c.play == end.play) {
      c.play = 0;
      c.sound = 0;
      c.paused = false;
    }
    if (p.onComplete) p.onComplete({p.channel, p.sound, completed});
  }
}

void Audio::closeAll() {
  for (int ch = 1; ch <= kChannels; ++ch)
    if (isActive(ch)) haltChannel(ch);
  for (SoundHandle s : sounds_) closeSound(s);
  sounds_.clear();
  // Completions still waiting are dropped here without being called.
  pending_.clear();
  channels_ = {};
  // Locked only after the halts above, because haltChannel may report an end and take the same
  // mutex; those reports are then discarded.
  std::lock_guard lock(endsMutex_);
  ends_.clear();
}

}  // namespace engine
