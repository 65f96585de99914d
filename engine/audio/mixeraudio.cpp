// The SDL_mixer backend. The app's channel n is the mixer's channel n (channel 0 is left
// unused). SDL_mixer tells of a channel's end from its own thread, or from inside
// Mix_HaltChannel, and names only the channel: the play on each channel and whether its
// halt was ours are kept under a lock, and the end is queued for the main thread.
//
// A streamed sound is SDL_mixer's music, of which there is one: it is played for the channel
// it was started on, takes that channel's volume, and tells of its end (by itself, or inside
// Mix_HaltMusic) like a channel does. A streamed sound played while another streams is
// decoded whole then (once) and played on its channel like any other.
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
    Mix_HookMusicFinished(nullptr);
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
    Mix_HookMusicFinished(&MixerAudio::musicFinished);
    opened_ = true;
    return true;
  }

  std::string_view backendName() const override { return "mixer"; }

 protected:
  bool openSound(SoundHandle sound, const std::filesystem::path& path, Load how) override {
    if (how == Load::Streamed) {
      Mix_Music* music = Mix_LoadMUS(path.string().c_str());
      if (!music) {
        log::write(std::string("[AUDIO] - ") + Mix_GetError());
        return false;
      }
      musics_[sound] = {music, path.string()};
      return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
      log::write(std::string("[AUDIO] - ") + Mix_GetError());
      return false;
    }
    chunks_[sound] = chunk;
    return true;
  }

  void closeSound(SoundHandle sound) override {
    if (auto it = chunks_.find(sound); it != chunks_.end()) {
      Mix_FreeChunk(it->second);
      chunks_.erase(it);
    }
    if (auto it = musics_.find(sound); it != musics_.end()) {
      Mix_FreeMusic(it->second.music);
      musics_.erase(it);
    }
  }

  bool startChannel(int channel, PlayId play, SoundHandle sound, int loops) override {
    streams_[channel] = false;
    if (auto music = musics_.find(sound); music != musics_.end()) {
      if (!streaming()) return startStream(channel, play, music->second.music, loops);
      if (!chunks_.count(sound) && !decodeWhole(sound, music->second.path)) return false;
    }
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
    if (streams_[channel]) {
      streams_[channel] = false;
      {
        std::lock_guard lock(mutex_);
        streamOurs_ = true;
      }
      Mix_HaltMusic();  // reports the end through musicFinished() unless it had ended already
      return;
    }
    {
      std::lock_guard lock(mutex_);
      ours_[channel] = true;
    }
    // Reports the end through finished() before it returns, unless the sound had already
    // ended by itself (then that end is queued already).
    Mix_HaltChannel(channel);
  }

  void pauseChannel(int channel) override { streams_[channel] ? Mix_PauseMusic() : Mix_Pause(channel); }
  void resumeChannel(int channel) override { streams_[channel] ? Mix_ResumeMusic() : Mix_Resume(channel); }

  void applyVolume(int channel, double volume) override {
    volumes_[channel] = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    Mix_Volume(channel, volumes_[channel]);
    if (streams_[channel]) Mix_VolumeMusic(volumes_[channel]);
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

  bool streaming() {
    std::lock_guard lock(mutex_);
    return streamPlay_ != 0;
  }

  bool decodeWhole(SoundHandle sound, const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log::write(std::string("[AUDIO] - ") + Mix_GetError());
      return false;
    }
    chunks_[sound] = chunk;
    return true;
  }

  // The music is free: nothing streams.
  bool startStream(int channel, PlayId play, Mix_Music* music, int loops) {
    {
      std::lock_guard lock(mutex_);
      streamPlay_ = play;
      streamOurs_ = false;
    }
    Mix_VolumeMusic(volumes_[channel]);
    // The music's count is of plays (0 and 1 both play once), a channel's of repeats.
    if (Mix_PlayMusic(music, loops <= 0 ? loops : loops + 1) == -1) {
      std::lock_guard lock(mutex_);
      streamPlay_ = 0;
      return false;
    }
    streams_.fill(false);  // one that ended by itself on another channel is over
    streams_[channel] = true;
    return true;
  }

  // Runs on the mixer's thread, or inside Mix_HaltMusic; never calls into SDL_mixer.
  static void musicFinished() {
    MixerAudio* self = gMixer.load();
    if (!self) return;
    PlayId play;
    bool completed;
    {
      std::lock_guard lock(self->mutex_);
      play = self->streamPlay_;
      completed = !self->streamOurs_;
      self->streamPlay_ = 0;
      self->streamOurs_ = false;
    }
    if (play != 0) self->reportEnd(play, completed);
  }

  bool opened_ = false;
  std::map<SoundHandle, Mix_Chunk*> chunks_;
  struct Music {
    Mix_Music* music;
    std::string path;  // to decode it whole when it must play beside another
  };
  std::map<SoundHandle, Music> musics_;
  std::array<bool, kChannels + 1> streams_{};  // main thread: the channel plays the music
  std::array<int, kChannels + 1> volumes_ = [] {
    std::array<int, kChannels + 1> v{};
    v.fill(MIX_MAX_VOLUME);
    return v;
  }();
  PlayId streamPlay_ = 0;  // under mutex_
  bool streamOurs_ = false;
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
