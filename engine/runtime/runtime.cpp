#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  files_.setRoot(BaseDir::Resource, options_.resources);
  files_.setRoot(BaseDir::Documents, options_.documents);
  files_.setRoot(BaseDir::Temporary,
                 options_.temporary.empty() ? Files::privateTemporaryFolder() : options_.temporary);
  previous_ = gCurrent;
  gCurrent = this;
  content_ = system::contentAreaFor(options_.screen.width, options_.screen.height);
  stage_ = Group::create();
  scenesLayer_ = Group::create(stage_.get());
  fadesLayer_ = Group::create(stage_.get());
  overlaysLayer_ = Group::create(stage_.get());
  topLayer_ = Group::create(stage_.get());
  input_ = std::make_unique<Input>(*stage_);
  scenes_ = std::make_unique<SceneManager>(*scenesLayer_, *overlaysLayer_, *fadesLayer_, *input_, tweens_);
  // Sounds end, and their completions run, at the start of each frame.
  audio_ = options_.simulatedAudio ? makeSimulatedAudio(*this) : makeMixerAudio(*this);
  addSystem(Phase::Input, [this](double) {
    if (audio_) audio_->update();
  });
  if (options_.video != Video::None) {
    // A desktop window shows the device at a size that fits the screen, keeping its shape.
    int ww = std::max(options_.screen.width, options_.screen.height);
    int wh = std::min(options_.screen.width, options_.screen.height);
    const double fit = std::min(1.0, std::min(1400.0 / ww, 900.0 / wh));
    renderer_ = Renderer::create(options_.video == Video::Offscreen, content_, static_cast<int>(ww * fit),
                                 static_cast<int>(wh * fit));
    if (renderer_)
      scenes_->setSnapshot([this](DisplayObject& view) { return renderer_->capture(view); });
  }
}

Runtime::~Runtime() {
  // Callbacks may reach the runtime while modules are torn down, so it stays current until
  // its members are gone; then the one made before it is current again.
  timers_.cancelAll();
  scenes_.reset();
  stage_->removeSelf();
  tweens_.cancelAll();
  frameListeners_.clear();
  systems_.clear();
  events_.removeAll();
  input_.reset();
  renderer_.reset();
  audio_.reset();
  gCurrent = previous_;
}

std::unique_ptr<Runtime> Runtime::headless(RuntimeOptions options) {
  options.realClock = false;
  return std::make_unique<Runtime>(std::move(options));
}

Runtime& Runtime::current() {
  assert(gCurrent && "no engine runtime exists");
  return *gCurrent;
}

bool Runtime::hasCurrent() { return gCurrent != nullptr; }

Audio& Runtime::audio() {
  assert(audio_ && "the runtime has no audio");
  return *audio_;
}

void Runtime::setAudio(std::unique_ptr<Audio> audio) { audio_ = std::move(audio); }

FrameListenerId Runtime::addFrameListener(std::function<void(double)> fn, OwnerRef owner) {
  const FrameListenerId id = nextFrameListener_++;
  frameListeners_.push_back({id, std::make_shared<std::function<void(double)>>(std::move(fn)), std::move(owner)});
  return id;
}

void Runtime::removeFrameListener(FrameListenerId id) {
  std::erase_if(frameListeners_, [id](const FrameListener& f) { return f.id == id; });
}

SystemId Runtime::addSystem(Phase phase, std::function<void(double)> fn) {
  const SystemId id = nextSystem_++;
  systems_.push_back({id, phase, std::make_shared<std::function<void(double)>>(std::move(fn))});
  return id;
}

void Runtime::removeSystem(SystemId id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Runtime::runSystems(Phase phase, double dt) {
  // By id, since a system may add or remove systems (its own included) while it runs.
  for (SystemId last = 0;;) {
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const System& s) { return s.id > last && s.phase == phase; });
    if (it == systems_.end()) return;
    last = it->id;
    auto fn = it->fn;
    (*fn)(dt);
  }
}

void Runtime::runFrameListeners(double dt) {
  // In id order, which is the list's own order, found again after each call: a listener may
  // add or remove listeners (itself included). Those added during the walk wait for the next
  // frame. The walk copies nothing, so a steady frame allocates nothing here.
  const FrameListenerId end = nextFrameListener_;
  for (FrameListenerId last = 0;;) {
    auto it = std::upper_bound(frameListeners_.begin(), frameListeners_.end(), last,
                               [](FrameListenerId id, const FrameListener& f) { return id < f.id; });
    if (it == frameListeners_.end() || it->id >= end) return;
    last = it->id;
    if (!it->owner.alive()) {
      frameListeners_.erase(it);
      continue;
    }
    auto fn = it->fn;  // kept while it runs, even if it removes itself
    (*fn)(dt);
  }
}

void Runtime::afterPhase() { scenes_->flush(); }

void Runtime::frame() {
  ++frame_;
  const double previous = now_;
  now_ = static_cast<double>(frame_) * kFrameMs;
  const double dt = now_ - previous;
  timers_.setClock(now_, frame_);
  tweens_.setClock(now_);
  // Scene changes asked for by callbacks wait until the callback has returned.
  scenes_->setDeferring(true);
  if (options_.video == Video::Window) pumpSdlEvents();
  runSystems(Phase::Input, dt);
  afterPhase();
  timers_.update(now_, frame_);
  afterPhase();
  tweens_.update(now_);
  afterPhase();
  runFrameListeners(dt);
  afterPhase();
  runSystems(Phase::Simulation, dt);
  afterPhase();
  scenes_->setDeferring(false);
  runSystems(Phase::Draw, dt);
  if (renderer_) renderer_->drawFrame(*stage_);
}

void Runtime::pumpSdlEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: exitRequested_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        const int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        const Point p = renderer_ ? renderer_->windowToContent(px, py) : Point{double(px), double(py)};
        const TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                 : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                               : TouchPhase::Moved;
        mouseDown_ = e.type != SDL_MOUSEBUTTONUP;
        input_->touch(phase, p.x, p.y, 0);
        afterPhase();
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        std::string name;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) name = "back";
        else if (k == SDLK_LEFT) name = "left";
        else if (k == SDLK_RIGHT) name = "right";
        else if (k == SDLK_UP) name = "up";
        else if (k == SDLK_DOWN) name = "down";
        else name = SDL_GetKeyName(k);
        const bool down = e.type == SDL_KEYDOWN;
        input_->key(name, down ? "down" : "up");
        // On the desktop the arrow keys tilt the device.
        if (name == "left" || name == "right" || name == "up" || name == "down") {
          static double tx = 0, ty = 0;
          const double v = down ? 0.5 : 0;
          if (name == "left") tx = -v;
          if (name == "right") tx = v;
          if (name == "up") ty = -v;
          if (name == "down") ty = v;
          tilt(tx, ty);
        }
        afterPhase();
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          if (renderer_) renderer_->windowResized(e.window.data1, e.window.data2);
          input_->resize();
          afterPhase();
        }
        break;
      default: break;
    }
  }
}

void Runtime::tap(double x, double y) {
  touch(TouchPhase::Began, x, y);
  touch(TouchPhase::Ended, x, y);
}

void Runtime::touch(TouchPhase phase, double x, double y, int id) {
  scenes_->setDeferring(true);
  input_->touch(phase, x, y, id);
  scenes_->setDeferring(false);
  scenes_->flush();
}

bool Runtime::key(const std::string& keyName) {
  scenes_->setDeferring(true);
  // Both halves of the press go out, even when a listener takes the first.
  const bool down = input_->key(keyName, "down");
  const bool up = input_->key(keyName, "up");
  const bool consumed = down || up;
  scenes_->setDeferring(false);
  scenes_->flush();
  return consumed;
}

void Runtime::tilt(double rx, double ry) {
  // Gravity along the device's axes; the screen faces up, so z takes the rest.
  const double z = -std::sqrt(std::max(0.0, 1.0 - rx * rx - ry * ry));
  input_->accelerometer(rx, ry, z);
}

std::shared_ptr<Texture> Runtime::captureFrame() {
  if (!renderer_) return nullptr;
  renderer_->drawFrame(*stage_);
  return renderer_->readFrame();
}

bool Runtime::capture(const std::filesystem::path& png) {
  auto image = captureFrame();
  return image && Renderer::savePng(*image, png);
}

void Runtime::advance(double ms) {
  const double target = now_ + ms;
  do {
    frame();
  } while (now_ + 1e-6 < target);
}

void Runtime::run(uint64_t maxFrames) {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double, std::milli>(kFrameMs));
  uint64_t frames = 0;
  while (!exitRequested_ && (maxFrames == 0 || frames < maxFrames)) {
    frame();
    ++frames;
    // SDL turns Ctrl-C and a termination signal into a quit event once video is up; only
    // the window's frames read events, so an offscreen run looks for that quit here, or it
    // would ignore every request to stop.
    if (options_.video != Video::Window && SDL_WasInit(SDL_INIT_EVENTS) && SDL_QuitRequested()) exitRequested_ = true;
    if (options_.realClock) {
      next += step;
      const auto nowT = clock::now();
      if (next > nowT)
        std::this_thread::sleep_until(next);
      else if (nowT - next > step * 5)
        next = nowT;  // fell far behind (a debugger, a slow machine): do not race to catch up
    }
  }
}

}  // namespace engine
