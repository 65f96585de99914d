// The SDL_mixer backend. The app's channel n is the mixer's channel n (channel 0 is left
// unused). SDL_mixer tells of a channel's end from its own thread, or from inside
// Mix_HaltChannel, and names only the channel: the play on each channel and whether its
// halt was ours are kept under a lock, and the end is queued for the main thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/audio/audio.h"
#include "engine/system/log.h"

namespace engine {
namespace {

class MixerAudio;
std::atomic<MixerAudio*> gMixer{nullptr};

class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(Runtime& runtime) : Audio(runtime) {}

  ~MixerAudio() override {
    if (!opened_) return;
    closeAll();
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixer = nullptr;
  }

  // Opens the device; false (logged) when there is none to open.
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::write(std::string("[AUDIO] - No audio device: ") + SDL_GetError());
      return false;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted)
      log::write(std::string("[AUDIO] - Some formats are missing: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      log::write(std::string("[AUDIO] - Could not open the audio device: ") + Mix_GetError());
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels + 1);
    Mix_ReserveChannels(1);  // channel 0 is never the app's
    gMixer = this;
    Mix_ChannelFinished(&MixerAudio::finished);
    opened_ = true;
    return true;
  }

  std::string_view backendName() const override { return "mixer"; }

 protected:
  bool openSound(SoundHandle sound, const std::filesystem::path& path) override {
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
      log::write(std::string("[AUDIO] - ") + Mix_GetError());
      return false;
    }
    chunks_[sound] = chunk;
    return true;
  }

  void closeSound(SoundHandle sound) override {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
  }

  bool startChannel(int channel, PlayId play, SoundHandle sound, int loops) override {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return false;
    {
      std::lock_guard lock(mutex_);
      live_[channel] = play;
      ours_[channel] = false;
    }
    if (Mix_PlayChannel(channel, it->second, loops) == -1) {
      std::lock_guard lock(mutex_);
      live_[channel] = 0;
      return false;
    }
    return true;
  }

  void haltChannel(int channel) override {
    {
      std::lock_guard lock(mutex_);
      ours_[channel] = true;
    }
    // Reports the end through finished() before it returns, unless the sound had already
    // ended by itself (then that end is queued already).
    Mix_HaltChannel(channel);
  }

  void pauseChannel(int channel) override { Mix_Pause(channel); }
  void resumeChannel(int channel) override { Mix_Resume(channel); }

  void applyVolume(int channel, double volume) override {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  }

  void applyReserve(int count) override { Mix_ReserveChannels(count + 1); }

 private:
  // Runs on the mixer's thread, or inside Mix_HaltChannel; never calls into SDL_mixer.
  static void finished(int channel) {
    MixerAudio* self = gMixer.load();
    if (!self || channel < 1 || channel > kChannels) return;
    PlayId play;
    bool completed;
    {
      std::lock_guard lock(self->mutex_);
      play = self->live_[channel];
      completed = !self->ours_[channel];
      self->live_[channel] = 0;
      self->ours_[channel] = false;
    }
    if (play != 0) self->reportEnd(play, completed);
  }

  bool opened_ = false;
  std::map<SoundHandle, Mix_Chunk*> chunks_;
  std::mutex mutex_;
  std::array<PlayId, kChannels + 1> live_{};
  std::array<bool, kChannels + 1> ours_{};
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(Runtime& runtime) {
  if (gMixer.load()) {
    log::write("[AUDIO] - The audio device is in use by another runtime; this one stays silent");
    return makeSimulatedAudio(runtime);
  }
  auto mixer = std::make_unique<MixerAudio>(runtime);
  if (!mixer->open()) {
    log::write("[AUDIO] - Playing silently");
    return makeSimulatedAudio(runtime);
  }
  return mixer;
}

}  // namespace engine
