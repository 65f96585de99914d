#pragma once
// Audio on numbered channels 1..32 (channel 0 means "any free channel" when playing and
// "every channel" elsewhere). Sounds are loaded into handles, played on a given channel or on
// the lowest free channel above the reserved ones, with a loop count (0 once, n that many
// more times, -1 for ever) and a completion that says whether the sound played to its end.
//
// Two backends share this bookkeeping: SDL_mixer for the program, and a simulated one that
// plays each sound for its decoded length on the runtime's clock, for tests. Completions
// always arrive on the main thread at the start of a frame (update), in the order the
// sounds ended; a stop ends a sound at once for the queries, and its completion follows at
// the next update, like the mixer's own reports.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "engine/files/files.h"

namespace engine {

class Runtime;

// A loaded sound; 0 is no sound. Handles are never reused within one Audio.
using SoundHandle = uint64_t;

struct AudioCompletion {
  int channel = 0;
  SoundHandle sound = 0;
  // false: stopped, replaced on its channel, or released, also when the stop came after the
  // sound reached its end but before that end was delivered
  bool completed = false;
};

using AudioCompletionFn = std::function<void(const AudioCompletion&)>;

class Audio {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kForever = -1;

  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // "mixer" or "simulated".
  virtual std::string_view backendName() const = 0;

  // How a sound is held: decoded whole when it is loaded, or streamed, read from its file
  // while it plays (long music: nothing to wait for at load, nothing decoded held). Either
  // plays, loops, pauses and ends alike.
  enum class Load { Whole, Streamed };

  // Loads a sound; 0 and a log line when the file is missing or unreadable.
  SoundHandle load(std::string_view name, BaseDir base = BaseDir::Resource, Load how = Load::Whole);
  // Halts every channel playing the sound (their completions say stopped), then frees it.
  void release(SoundHandle sound);
  bool isLoaded(SoundHandle sound) const;

  // Plays on channel (1..32), replacing what plays there, or with channel 0 on the lowest
  // free channel that is not reserved. Returns the channel, or 0 when nothing played (no
  // such sound, no free channel); then onComplete is never called.
  int play(SoundHandle sound, int channel = 0, int loops = 0, AudioCompletionFn onComplete = {});

  // Each returns whether it changed anything; channel 0 acts on every channel.
  bool stop(int channel);
  bool pause(int channel);
  bool resume(int channel);

  bool isPlaying(int channel) const;  // active and not paused
  bool isPaused(int channel) const;
  bool isActive(int channel) const;   // playing or paused
  SoundHandle soundOn(int channel) const;
  int findFreeChannel() const;  // 0 when every unreserved channel is busy

  // Channel volumes 0..1 stay with the channel from one sound to the next. Setting a
  // volume ends a fade running on the channel.
  void setVolume(int channel, double volume);
  double volume(int channel) const;
  // Moves the channel's volume to target over ms, frame by frame.
  void fade(int channel, double target, double ms);
  // Fades the sound to silence over ms, then stops it and gives the channel its volume back.
  void fadeOutAndStop(int channel, double ms);

  // Channels 1..count are left out of the search for a free channel.
  void reserveChannels(int count);
  int reservedChannels() const { return reserved_; }

  // Start of each frame, on the main thread: advances the backend, the fades, and delivers
  // the completions reported since the last update.
  void update();

 protected:
  using PlayId = uint64_t;

  explicit Audio(Runtime& runtime);
  Runtime& runtime() { return runtime_; }
  double nowMs() const;

  // Backend hooks. A play's end must be reported exactly once through reportEnd: when it
  // ends by itself, or when haltChannel halts it (completed false).
  virtual bool openSound(SoundHandle sound, const std::filesystem::path& path, Load how) = 0;
  virtual void closeSound(SoundHandle sound) = 0;
  virtual bool startChannel(int channel, PlayId play, SoundHandle sound, int loops) = 0;
  virtual void haltChannel(int channel) = 0;
  virtual void pauseChannel(int channel) = 0;
  virtual void resumeChannel(int channel) = 0;
  virtual void applyVolume(int channel, double volume) = 0;
  virtual void applyReserve(int count) {}
  // Reports the ends that happened up to the runtime's current time.
  virtual void advance() {}

  // Safe from any thread.
  void reportEnd(PlayId play, bool completed);
  // Backends call this from their destructor so no report arrives while they are torn down.
  void closeAll();

 private:
  struct Fade {
    bool active = false;
    double from = 0, to = 0, startMs = 0, durationMs = 0;
    bool stopAtEnd = false;
    double restoreVolume = 1;
    PlayId play = 0;
  };
  struct Channel {
    PlayId play = 0;
    SoundHandle sound = 0;
    bool paused = false;
    double volume = 1;
    Fade fade;
  };
  struct Pending {
    int channel;
    SoundHandle sound;
    AudioCompletionFn onComplete;
  };
  struct End {
    PlayId play;
    bool completed;
  };

  static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
  template <class Fn>
  bool forChannels(int channel, Fn fn);
  void haltAndForget(int channel);
  void runFades();
  void deliverEnds();

  Runtime& runtime_;
  std::array<Channel, kChannels + 1> channels_{};
  std::set<SoundHandle> sounds_;
  std::map<PlayId, Pending> pending_;
  SoundHandle nextSound_ = 1;
  PlayId nextPlay_ = 1;
  int reserved_ = 0;

  std::mutex endsMutex_;
  std::vector<End> ends_;
};

// The simulated backend on the runtime's clock: silent and deterministic.
std::unique_ptr<Audio> makeSimulatedAudio(Runtime& runtime);
// The SDL_mixer backend; when the audio device cannot be opened it logs why and gives the
// simulated backend, so the program still runs (silent) and sounds still end on time.
std::unique_ptr<Audio> makeMixerAudio(Runtime& runtime);

}  // namespace engine
