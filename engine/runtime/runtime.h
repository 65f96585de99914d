#pragma once
// The app object: owns every engine module, runs the frame loop at a fixed 30 frames a
// second and owns the clock. The program runs it on the real clock with a window or
// offscreen; tests make one with Runtime::headless and drive it on a virtual clock.
//
// A frame runs, in order: input events (and completions queued by other threads), timers
// due, tweens, frame listeners, simulation (physics, skeletons, emitters), drawing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/files/files.h"
#include "engine/input/input.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene.h"
#include "engine/system/device.h"
#include "engine/time/timers.h"
#include "engine/tween/tween.h"

namespace engine {

class Audio;
class Renderer;
class Texture;

enum class Video { None, Offscreen, Window };

struct ScreenSize {
  int width = 1334;
  int height = 750;
};

struct RuntimeOptions {
  ScreenSize screen{1334, 750};  // device pixels, either orientation
  Video video = Video::None;
  uint32_t seed = 1;
  std::filesystem::path resources;
  std::filesystem::path documents;
  std::filesystem::path temporary;  // empty: a private folder of this user
  bool realClock = false;
  bool simulatedAudio = true;
};

// The places in a frame where engine modules hook their per-frame work.
enum class Phase { Input, Simulation, Draw };

using FrameListenerId = uint64_t;
using SystemId = uint64_t;

class Runtime {
 public:
  static constexpr double kFrameMs = 1000.0 / 30.0;

  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // A runtime on the virtual clock, made current. Video::None by default.
  static std::unique_ptr<Runtime> headless(RuntimeOptions options);

  // The runtime made last and still alive. Modules of the app reach the engine through it.
  static Runtime& current();
  static bool hasCurrent();

  const RuntimeOptions& options() const { return options_; }
  Timers& timers() { return timers_; }
  Random& random() { return random_; }
  EventDispatcher& events() { return events_; }  // app-wide events
  Files& files() { return files_; }
  Tweens& tweens() { return tweens_; }
  Input& input() { return *input_; }
  SceneManager& scenes() { return *scenes_; }
  Renderer* renderer() { return renderer_.get(); }  // null without video
  Audio& audio();
  void setAudio(std::unique_ptr<Audio> audio);

  // The stage, back to front: scenes, the fade layer, overlays, and a persistent top layer
  // (nothing a scene or overlay draws covers it).
  Group& stage() { return *stage_; }
  Group& scenesLayer() { return *scenesLayer_; }
  Group& overlaysLayer() { return *overlaysLayer_; }
  Group& topLayer() { return *topLayer_; }
  const system::ContentArea& content() const { return content_; }

  // Milliseconds since start on the runtime's clock, as of the current frame.
  double nowMs() const { return now_; }
  uint64_t frameIndex() const { return frame_; }

  // Frame listeners run once a frame after the tweens, with the frame's time step in ms.
  FrameListenerId addFrameListener(std::function<void(double dtMs)> fn, OwnerRef owner = {});
  void removeFrameListener(FrameListenerId id);

  // Engine modules' own per-frame work, at a fixed place in the frame, in the order added.
  // A system removed while systems run is not called again.
  SystemId addSystem(Phase phase, std::function<void(double dtMs)> fn);
  void removeSystem(SystemId id);

  // Runs one frame: on the virtual clock it advances the time by one frame first.
  void frame();
  // Runs whole frames until ms of virtual time have passed (at least one frame when ms > 0).
  void advance(double ms);

  // Test drivers (content coordinates). Each runs at once, as input arriving between frames.
  void tap(double x, double y);
  void touch(TouchPhase phase, double x, double y, int id = 0);
  bool key(const std::string& keyName);  // a press and release; true when consumed
  // Tilts the device: rx, ry are gravity along the device's x and y axes (-1..1).
  void tilt(double rx, double ry);
  // Draws a frame now and writes it as PNG; false without video.
  bool capture(const std::filesystem::path& png);
  std::shared_ptr<Texture> captureFrame();

  // The real-clock loop of the program; ends on quit, or after maxFrames when above 0.
  void run(uint64_t maxFrames = 0);
  void requestExit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

 private:
  void runSystems(Phase phase, double dt);
  void pumpSdlEvents();
  void afterPhase();
  void runFrameListeners(double dt);

  RuntimeOptions options_;
  Timers timers_;
  Random random_;
  EventDispatcher events_;
  Files files_;
  Tweens tweens_;
  system::ContentArea content_;
  GroupPtr stage_, scenesLayer_, fadesLayer_, overlaysLayer_, topLayer_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Audio> audio_;
  bool mouseDown_ = false;

  struct FrameListener {
    FrameListenerId id;
    std::shared_ptr<std::function<void(double)>> fn;
    OwnerRef owner;
  };
  std::vector<FrameListener> frameListeners_;
  FrameListenerId nextFrameListener_ = 1;
  struct System {
    SystemId id;
    Phase phase;
    std::shared_ptr<std::function<void(double)>> fn;
  };
  std::vector<System> systems_;
  SystemId nextSystem_ = 1;

  double now_ = 0;
  uint64_t frame_ = 0;
  bool exitRequested_ = false;
  Runtime* previous_ = nullptr;
};

// Shorthand for Runtime::current().
inline Runtime& rt() { return Runtime::current(); }

}  // namespace engine
