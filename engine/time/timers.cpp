#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

TimerId Timers::performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations,
                                 OwnerRef owner) {
  const TimerId id = nextId_++;
  delayMs = std::max(0.0, delayMs);
  timers_.push_back({id, delayMs, now_ + delayMs, iterations, 0, frame_, false, 0,
                     std::make_shared<std::function<void(const TimerEvent&)>>(std::move(fn)), std::move(owner)});
  return id;
}

TimerId Timers::performWithDelay(double delayMs, std::function<void()> fn, OwnerRef owner) {
  return performWithDelay(
      delayMs, [f = std::move(fn)](const TimerEvent&) { f(); }, 1, std::move(owner));
}

Timers::Timer* Timers::find(TimerId id) {
  return const_cast<Timer*>(static_cast<const Timers*>(this)->find(id));
}

const Timers::Timer* Timers::find(TimerId id) const {
  // The list is in id order: timers are added at its end with ever larger ids.
  auto it = std::lower_bound(timers_.begin(), timers_.end(), id, [](const Timer& t, TimerId i) { return t.id < i; });
  return it == timers_.end() || it->id != id ? nullptr : &*it;
}

bool Timers::cancel(TimerId id) {
  return std::erase_if(timers_, [id](const Timer& t) { return t.id == id; }) > 0;
}

bool Timers::pause(TimerId id) {
  Timer* t = find(id);
  if (!t || t->paused) return false;
  t->paused = true;
  t->remaining = std::max(0.0, t->due - now_);
  return true;
}

bool Timers::resume(TimerId id) {
  Timer* t = find(id);
  if (!t || !t->paused) return false;
  t->paused = false;
  t->due = now_ + t->remaining;
  return true;
}

void Timers::cancelAll() { timers_.clear(); }

bool Timers::active(TimerId id) const { return find(id) != nullptr; }

void Timers::update(double nowMs, uint64_t frameIndex) {
  setClock(nowMs, frameIndex);
  // Timers of ended owners go now, paused ones too, so no callback outlives its owner.
  std::erase_if(timers_, [](const Timer& t) { return !t.owner.alive(); });
  // Snapshot the ids due now: callbacks may create or cancel timers. The list is kept from
  // frame to frame so that a steady frame allocates nothing.
  std::vector<TimerId> due = std::move(dueInUpdate_);
  due.clear();
  for (const Timer& t : timers_)
    if (!t.paused && t.createdFrame < frameIndex && t.due <= nowMs + 1e-6) due.push_back(t.id);
  for (TimerId id : due) {
    Timer* t = find(id);
    if (!t || t->paused) continue;
    if (!t->owner.alive()) {
      cancel(id);
      continue;
    }
    t->fired++;
    const TimerEvent ev{id, t->fired};
    const bool last = t->iterations > 0 && t->fired >= t->iterations;
    auto fn = t->fn;
    if (last)
      cancel(id);
    else
      t->due = nowMs + t->delay;
    (*fn)(ev);
  }
  dueInUpdate_ = std::move(due);
}

}  // namespace engine
