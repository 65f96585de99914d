#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.h"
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
}

Runtime::~Runtime() {
  // Callbacks may reach the runtime while modules are torn down, so it stays current until
  // its members are gone; then the one made before it is current again.
  timers_.cancelAll();
  frameListeners_.clear();
  systems_.clear();
  events_.removeAll();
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

void Runtime::addSystem(Phase phase, std::function<void(double)> fn) { systems_.emplace_back(phase, std::move(fn)); }

void Runtime::runSystems(Phase phase, double dt) {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second(dt);
}

void Runtime::runFrameListeners(double dt) {
  std::vector<FrameListenerId> ids;
  ids.reserve(frameListeners_.size());
  for (const auto& f : frameListeners_) ids.push_back(f.id);
  for (FrameListenerId id : ids) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const FrameListener& f) { return f.id == id; });
    if (it == frameListeners_.end()) continue;
    if (!it->owner.alive()) {
      frameListeners_.erase(it);
      continue;
    }
    auto fn = it->fn;
    (*fn)(dt);
  }
}

void Runtime::frame() {
  ++frame_;
  const double previous = now_;
  now_ = static_cast<double>(frame_) * kFrameMs;
  const double dt = now_ - previous;
  timers_.setClock(now_, frame_);
  runSystems(Phase::Input, dt);
  timers_.update(now_, frame_);
  runFrameListeners(dt);
  runSystems(Phase::Simulation, dt);
  runSystems(Phase::Draw, dt);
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
