#include "engine/tween/tween.h"

#include <algorithm>

namespace engine {

double Tweens::get(const DisplayObject& o, Prop p) {
  switch (p) {
    case Prop::X: return o.x;
    case Prop::Y: return o.y;
    case Prop::XScale: return o.xScale;
    case Prop::YScale: return o.yScale;
    case Prop::Rotation: return o.rotation;
    case Prop::Alpha: return o.alpha;
    default: {
      if (auto* img = dynamic_cast<const Image*>(&o)) return img->corners[static_cast<int>(p) - static_cast<int>(Prop::CornerX1)];
      return 0;
    }
  }
}

void Tweens::put(DisplayObject& o, Prop p, double v) {
  switch (p) {
    case Prop::X: o.x = v; break;
    case Prop::Y: o.y = v; break;
    case Prop::XScale: o.xScale = v; break;
    case Prop::YScale: o.yScale = v; break;
    case Prop::Rotation: o.rotation = v; break;
    case Prop::Alpha: o.alpha = v; break;
    default:
      if (auto* img = dynamic_cast<Image*>(&o)) img->corners[static_cast<int>(p) - static_cast<int>(Prop::CornerX1)] = v;
  }
}

TweenId Tweens::to(const DisplayObjectPtr& target, TweenSpec spec) {
  if (!target || target->isRemoved()) return 0;
  const TweenId id = nextId_++;
  const DisplayObject* raw = target.get();
  Tween added;
  added.id = id;
  added.target = target;
  added.raw = raw;
  added.spec = std::move(spec);
  added.created = now_;
  tweens_.push_back(std::move(added));
  // A zero-length tween without delay applies at once; its completion comes with the next
  // tween update, like every other completion.
  Tween& t = tweens_.back();
  if (t.spec.time.value_or(500) <= 0 && t.spec.delay <= 0) start(t);
  return id;
}

Tweens::Tween* Tweens::find(TweenId id) {
  // The list is in id order: tweens are added at its end with ever larger ids.
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id, [](const Tween& t, TweenId i) { return t.id < i; });
  return it == tweens_.end() || it->id != id ? nullptr : &*it;
}

void Tweens::start(Tween& t) {
  if (!t.started) {
    t.started = true;
    if (t.spec.onStart) {
      const TweenId id = t.id;
      auto fn = t.spec.onStart;
      fn();
      // onStart may have cancelled the tween or added tweens (moving the vector).
      Tween* again = find(id);
      if (!again) return;
      start(*again);
      return;
    }
  }
  auto obj = t.target.lock();
  if (!obj) return;
  t.from.clear();
  for (const auto& [p, v] : t.spec.to) t.from.push_back(get(*obj, p));
  t.iterationStart = t.created + t.spec.delay;
  if (t.spec.time.value_or(500) <= 0)
    for (size_t i = 0; i < t.spec.to.size(); ++i)
      put(*obj, t.spec.to[i].first, t.spec.delta ? t.from[i] + t.spec.to[i].second : t.spec.to[i].second);
}

bool Tweens::step(Tween& t) {
  auto obj = t.target.lock();
  if (!obj || obj->isRemoved()) return true;
  const double duration = t.spec.time.value_or(500);
  const double elapsed = now_ - t.iterationStart;
  const double progress = duration <= 0 ? 1.0 : std::clamp(elapsed / duration, 0.0, 1.0);
  const double eased = t.spec.easing ? t.spec.easing(progress) : progress;
  for (size_t i = 0; i < t.spec.to.size() && i < t.from.size(); ++i) {
    const double target = t.spec.delta ? t.from[i] + t.spec.to[i].second : t.spec.to[i].second;
    // At the end the value is the end value itself: from + (target - from) can miss it by a
    // rounding step, and a fade that stops a sliver above alpha 0 still catches taps.
    put(*obj, t.spec.to[i].first, eased == 1.0 ? target : t.from[i] + (target - t.from[i]) * eased);
  }
  if (progress < 1.0) return false;
  ++t.iteration;
  if (t.spec.iterations > 0 && t.iteration >= t.spec.iterations) return true;
  // Another round from the same start values.
  t.iterationStart += std::max(duration, 1.0);
  return false;
}

void Tweens::update(double nowMs) {
  now_ = nowMs;
  // The ids of this frame's tweens, in a list kept from frame to frame so that a steady
  // frame allocates nothing (taken out while in use, should an update ever run inside one).
  std::vector<TweenId> ids = std::move(idsInUpdate_);
  ids.clear();
  for (const Tween& t : tweens_) ids.push_back(t.id);
  for (TweenId id : ids) {
    Tween* t = find(id);
    if (!t) continue;
    auto obj = t->target.lock();
    // A paused tween of a removed object ends too: kept, it would hold its callbacks for ever
    // and count as animating any object that later takes the same address.
    if (!obj || obj->isRemoved()) {
      finish(id, false);
      continue;
    }
    if (t->pausedAt >= 0) continue;
    if (!t->started) {
      if (now_ < t->created + t->spec.delay) continue;
      start(*t);
      t = find(id);
      if (!t) continue;
    }
    if (step(*t)) finish(id, obj && !obj->isRemoved());
  }
  idsInUpdate_ = std::move(ids);
}

void Tweens::finish(TweenId id, bool completed) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  auto done = std::move(it->spec.onComplete);
  tweens_.erase(it);
  if (completed && done) done();
}

bool Tweens::cancel(TweenId id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return false;
  auto onCancel = std::move(it->spec.onCancel);
  tweens_.erase(it);
  if (onCancel) onCancel();
  return true;
}

void Tweens::cancelWhere(const std::function<bool(const Tween&)>& pred) {
  std::vector<std::function<void()>> cancelled;
  std::erase_if(tweens_, [&](Tween& t) {
    if (!pred(t)) return false;
    if (t.spec.onCancel) cancelled.push_back(std::move(t.spec.onCancel));
    return true;
  });
  for (auto& fn : cancelled) fn();
}

void Tweens::cancel(const DisplayObject* target) {
  cancelWhere([target](const Tween& t) { return t.raw == target; });
}
void Tweens::cancelTag(const std::string& tag) {
  cancelWhere([&tag](const Tween& t) { return t.spec.tag == tag; });
}
void Tweens::cancelAll() {
  cancelWhere([](const Tween& t) { return !t.spec.engineOwned; });
}

void Tweens::pause(TweenId id) {
  if (Tween* t = find(id); t && t->pausedAt < 0) t->pausedAt = now_;
}

void Tweens::resume(TweenId id) {
  Tween* t = find(id);
  if (!t || t->pausedAt < 0) return;
  const double pausedFor = now_ - t->pausedAt;
  t->created += pausedFor;
  t->iterationStart += pausedFor;
  t->pausedAt = -1;
}

void Tweens::pauseAll() {
  for (auto& t : tweens_)
    if (!t.spec.engineOwned) pause(t.id);
}
void Tweens::resumeAll() {
  for (auto& t : tweens_) resume(t.id);
}
void Tweens::pauseTag(const std::string& tag) {
  for (auto& t : tweens_)
    if (t.spec.tag == tag) pause(t.id);
}
void Tweens::resumeTag(const std::string& tag) {
  for (auto& t : tweens_)
    if (t.spec.tag == tag) resume(t.id);
}

bool Tweens::active(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

bool Tweens::animating(const DisplayObject* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const Tween& t) { return t.raw == target; });
}

}  // namespace engine
