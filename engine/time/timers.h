#pragma once
// Timers on the runtime's clock. A timer fires at the first frame whose time has reached its
// due time, at most once a frame, so a chain of short timers advances once per frame; a
// timer created during a frame fires at the earliest in the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/lifetime.h"

namespace engine {

using TimerId = uint64_t;

struct TimerEvent {
  TimerId id;
  int count;  // how many times this timer has fired, this time included
};

class Timers {
 public:
  // iterations: how many times it fires; 0 or less fires for ever. With an owner the timer
  // ends, unfired, once the owner has ended.
  TimerId performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1,
                           OwnerRef owner = {});
  TimerId performWithDelay(double delayMs, std::function<void()> fn, OwnerRef owner = {});

  bool cancel(TimerId id);
  bool pause(TimerId id);
  bool resume(TimerId id);
  void cancelAll();
  bool active(TimerId id) const;
  size_t size() const { return timers_.size(); }

  // Fires what is due at nowMs; frameIndex marks the timers created in this frame.
  void update(double nowMs, uint64_t frameIndex);
  void setClock(double nowMs, uint64_t frameIndex) {
    now_ = nowMs;
    frame_ = frameIndex;
  }

 private:
  struct Timer {
    TimerId id;
    double delay;
    double due;
    int iterations;  // <= 0: for ever
    int fired = 0;
    uint64_t createdFrame;
    bool paused = false;
    double remaining = 0;  // time left when paused
    // Shared, so that a firing keeps it alive without copying it (a copy may allocate).
    std::shared_ptr<std::function<void(const TimerEvent&)>> fn;
    OwnerRef owner;
  };
  Timer* find(TimerId id);
  const Timer* find(TimerId id) const;

  std::vector<Timer> timers_;
  TimerId nextId_ = 1;
  std::vector<TimerId> dueInUpdate_;
  double now_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine
