// The simulated backend: each sound lasts its decoded length on the runtime's clock, and
// nothing is heard. Ends are worked out at the start of each frame and reported in the
// order they happened (by time, then by channel), so tests see the same order every run.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/soundlength.h"

namespace engine {
namespace {

// A sound shorter than this still takes a moment per loop, so an endless loop of an empty
// sound cannot spin within one frame.
constexpr double kShortestMs = 1.0;

class SimulatedAudio final : public Audio {
 public:
  explicit SimulatedAudio(Runtime& runtime) : Audio(runtime) {}
  ~SimulatedAudio() override { closeAll(); }

  std::string_view backendName() const override { return "simulated"; }

 protected:
  // A streamed sound lasts as long as a whole one.
  bool openSound(SoundHandle sound, const std::filesystem::path& path, Load) override {
    const auto bytes = Files::readFile(path);
    if (!bytes) return false;
    const auto ms = decodedLengthMs(*bytes);
    if (!ms) return false;
    lengths_[sound] = std::max(*ms, kShortestMs);
    return true;
  }

  void closeSound(SoundHandle sound) override { lengths_.erase(sound); }

  bool startChannel(int channel, PlayId play, SoundHandle sound, int loops) override {
    auto it = lengths_.find(sound);
    if (it == lengths_.end()) return false;
    voices_[channel] = {play, it->second, 0, loops, false, nowMs()};
    return true;
  }

  void haltChannel(int channel) override {
    Voice& v = voices_[channel];
    if (v.play == 0) return;
    reportEnd(v.play, false);
    v = {};
  }

  void pauseChannel(int channel) override {
    Voice& v = voices_[channel];
    if (v.play == 0 || v.paused) return;
    v.elapsed += nowMs() - v.sinceMs;
    v.paused = true;
  }

  void resumeChannel(int channel) override {
    Voice& v = voices_[channel];
    if (v.play == 0 || !v.paused) return;
    v.paused = false;
    v.sinceMs = nowMs();
  }

  void applyVolume(int, double) override {}

  void advance() override {
    const double now = nowMs();
    struct Ended {
      double atMs;
      int channel;
      PlayId play;
    };
    std::vector<Ended> ended;
    for (int ch = 1; ch <= kChannels; ++ch) {
      Voice& v = voices_[ch];
      if (v.play == 0 || v.paused) continue;
      v.elapsed += now - v.sinceMs;
      v.sinceMs = now;
      while (v.elapsed + 1e-6 >= v.lengthMs) {
        if (v.loopsLeft == 0) {
          ended.push_back({now - (v.elapsed - v.lengthMs), ch, v.play});
          v = {};
          break;
        }
        if (v.loopsLeft > 0) --v.loopsLeft;
        v.elapsed -= v.lengthMs;
      }
    }
    std::stable_sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.atMs < b.atMs; });
    for (const Ended& e : ended) reportEnd(e.play, true);
  }

 private:
  struct Voice {
    PlayId play = 0;
    double lengthMs = 0;
    double elapsed = 0;  // within the current loop, up to sinceMs
    int loopsLeft = 0;   // -1: for ever
    bool paused = false;
    double sinceMs = 0;
  };
  std::map<SoundHandle, double> lengths_;
  std::array<Voice, kChannels + 1> voices_{};
};

}  // namespace

std::unique_ptr<Audio> makeSimulatedAudio(Runtime& runtime) { return std::make_unique<SimulatedAudio>(runtime); }

}  // namespace engine
