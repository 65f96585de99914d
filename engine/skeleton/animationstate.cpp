#include "engine/skeleton/animationstate.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {

constexpr int kMaxTracks = 1000;
// A looping animation of tiny duration stepped by a long frame would otherwise report an
// unbounded number of loops in one step.
constexpr int kMaxLoopsPerStep = 100;
// Seconds within which a step's end counts as reaching an animation's end or a queued start.
constexpr double kTimeTolerance = 1e-6;

// The step's end moved onto the boundary it falls just short of or just past: the end of the
// animation (of the loop for a looping one) or the start of the entry queued next.
double snapToBoundary(const TrackEntry& e, double to, const TrackEntry* next, double nextAt) {
  const double d = e.animation->duration;
  if (d > 0) {
    const double end = e.loop ? d * std::round(to / d) : d;
    if (std::abs(to - end) <= kTimeTolerance) to = end;
  }
  if (next && std::abs(to - nextAt) <= kTimeTolerance) to = nextAt;
  return to;
}

}  // namespace

float AnimationStateData::mix(const Animation* from, const Animation* to) const {
  if (!from || !to) return defaultMix;
  const auto it = mixes_.find({from->name, to->name});
  return it == mixes_.end() ? defaultMix : it->second;
}

float TrackEntry::animationTime() const {
  const double d = animation->duration;
  if (d <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(trackTime, d));
  return static_cast<float>(std::min(trackTime, d));
}

float TrackEntry::mixWeight() const {
  if (mixDuration <= 0 || mixTime >= mixDuration - kTimeTolerance) return 1;
  return static_cast<float>(std::clamp(mixTime / mixDuration, 0.0, 1.0));
}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}

AnimationState::Track* AnimationState::track(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) return nullptr;
  if (static_cast<size_t>(index) >= tracks_.size()) {
    if (!create) return nullptr;
    tracks_.resize(static_cast<size_t>(index) + 1);
  }
  return &tracks_[static_cast<size_t>(index)];
}

TrackEntryPtr AnimationState::current(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(index)].current;
}

TrackEntryPtr AnimationState::setAnimation(int index, const Animation& animation, bool loop,
                                           std::optional<float> mixDuration) {
  Track* t = track(index, true);
  if (!t) return nullptr;
  t->queue.clear();  // never started, so they report nothing
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = &animation;
  entry->trackIndex = index;
  entry->loop = loop;
  entry->mixDuration = mixDuration ? *mixDuration : data_->mix(t->current ? t->current->animation : nullptr, &animation);
  becomeCurrent(*t, entry);
  deliver();
  return entry;
}

TrackEntryPtr AnimationState::addAnimation(int index, const Animation& animation, bool loop, float delay,
                                           std::optional<float> mixDuration) {
  Track* t = track(index, true);
  if (!t) return nullptr;
  if (!t->current) return setAnimation(index, animation, loop, mixDuration);
  const TrackEntryPtr& last = t->queue.empty() ? t->current : t->queue.back();
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = &animation;
  entry->trackIndex = index;
  entry->loop = loop;
  entry->mixDuration = mixDuration ? *mixDuration : data_->mix(last->animation, &animation);
  if (delay > 0) {
    entry->startAt_ = delay;
  } else {
    const double d = last->animation->duration;
    double end = d;
    if (last->loop) end = d > 0 ? d * (std::floor(last->trackTime / d) + 1) : last->trackTime;
    entry->startAt_ = std::max(0.0, end + delay);
  }
  t->queue.push_back(entry);
  return entry;
}

void AnimationState::becomeCurrent(Track& t, const TrackEntryPtr& entry) {
  TrackEntryPtr old = t.current;
  t.current = entry;
  entry->started_ = true;
  pending_.push_back({EventType::Start, entry, nullptr});
  if (!old) return;
  if (entry->mixDuration > 0)
    entry->from_ = old;  // blends out under the new entry and ends when the blend is over
  else
    endChain(t, old);
}

// Ends an entry and every entry still blending out under it.
void AnimationState::endChain(Track& t, TrackEntryPtr entry) {
  while (entry) {
    entry->ended_ = true;
    pending_.push_back({EventType::End, entry, nullptr});
    t.pendingReset.push_back(entry->animation);
    TrackEntryPtr next = std::move(entry->from_);
    entry = std::move(next);
  }
}

void AnimationState::clearTrack(int index) {
  Track* t = track(index, false);
  if (!t) return;
  t->queue.clear();
  if (t->current) endChain(*t, std::move(t->current));
  t->current = nullptr;
  deliver();
}

void AnimationState::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    t.queue.clear();
    if (t.current) endChain(t, std::move(t.current));
    t.current = nullptr;
  }
  deliver();
}

void AnimationState::update(double dt) {
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  for (Track& t : tracks_) updateTrack(t, dt);
  deliver();
}

void AnimationState::updateTrack(Track& t, double dt) {
  if (!t.current) return;
  // The entries blending out keep moving while they fade. Blends run in real seconds: an
  // entry's time scale speeds its animation, not the blend into it.
  for (TrackEntry* f = t.current->from_.get(); f; f = f->from_.get()) {
    f->trackTime += dt * f->timeScale;
    f->mixTime += dt;
  }
  double remaining = dt;  // real seconds left of the step for the current entry
  TrackEntryPtr e = t.current;
  while (e) {
    const double from = e->trackTime;
    const TrackEntryPtr next = t.queue.empty() ? nullptr : t.queue.front();
    const double to = snapToBoundary(*e, from + remaining * e->timeScale, next.get(), next ? next->startAt_ : 0);
    const bool due = next && to >= next->startAt_;
    const double end = due ? std::max(from, next->startAt_) : to;
    queueTimeEvents(e, from, end, e->firstStep_);
    e->firstStep_ = false;
    e->trackTime = end;
    if (!due) {
      e->mixTime += remaining;
      break;
    }
    const double left = e->timeScale > 0 ? std::max(0.0, to - end) / e->timeScale : 0;
    e->mixTime += remaining - left;
    remaining = left;
    t.queue.pop_front();
    becomeCurrent(t, next);
    // The entry left behind goes on moving for the rest of the step while it blends out.
    if (!e->ended_) e->trackTime += remaining * e->timeScale, e->mixTime += remaining;
    e = next;
  }
  settleBlends(t);
}

// Events and completions of an entry whose time goes from `from` to `to`.
void AnimationState::queueTimeEvents(const TrackEntryPtr& e, double from, double to, bool inclusiveFrom) {
  const Animation& anim = *e->animation;
  const double d = anim.duration;
  scratchEvents_.clear();
  if (!e->loop || d <= 0) {
    anim.eventsBetween(static_cast<float>(from), static_cast<float>(to), inclusiveFrom, scratchEvents_);
    for (const EventKey* k : scratchEvents_) pending_.push_back({EventType::Event, e, k});
    if (!e->completed_ && to >= d) {
      e->completed_ = true;
      pending_.push_back({EventType::Complete, e, nullptr});
    }
    return;
  }
  // Looping: each time the end is reached, the events up to it, "complete", then the next
  // loop's events from its start.
  double a = from;
  bool inclusive = inclusiveFrom;
  for (int loops = 0; loops <= kMaxLoopsPerStep; ++loops) {
    const double cycle = std::floor(a / d);
    const double cycleStart = cycle * d, cycleEnd = cycleStart + d;
    if (to < cycleEnd) {
      anim.eventsBetween(static_cast<float>(a - cycleStart), static_cast<float>(to - cycleStart), inclusive,
                         scratchEvents_);
      break;
    }
    anim.eventsBetween(static_cast<float>(a - cycleStart), static_cast<float>(d), inclusive, scratchEvents_);
    for (const EventKey* k : scratchEvents_) pending_.push_back({EventType::Event, e, k});
    scratchEvents_.clear();
    pending_.push_back({EventType::Complete, e, nullptr});
    a = cycleEnd;
    inclusive = true;
  }
  for (const EventKey* k : scratchEvents_) pending_.push_back({EventType::Event, e, k});
}

// Once an entry has fully blended in, the entries under it are finished.
void AnimationState::settleBlends(Track& t) {
  for (TrackEntry* e = t.current.get(); e && e->from_; e = e->from_.get()) {
    if (e->mixWeight() >= 1) {
      endChain(t, std::move(e->from_));
      e->from_ = nullptr;
      break;
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  for (size_t i = 0; i < tracks_.size(); ++i) applyTrack(tracks_[i], static_cast<int>(i), skeleton);
}

void AnimationState::applyTrack(Track& t, int index, Skeleton& skeleton) {
  if (!t.current && t.pendingReset.empty()) return;
  // The lowest track blends over the setup pose, the others over the pose below them.
  PoseBase base = skeleton.setupBase();
  if (index > 0) base = snapshotBase(skeleton);
  // Weights: the current entry takes its blend-in share, each entry under it a share of
  // what is left; anything still left stays with the base.
  chain_.clear();
  float left = 1;
  for (const TrackEntry* e = t.current.get(); e; e = e->from_.get()) {
    const float m = e->mixWeight();
    chain_.emplace_back(e, left * m);
    left *= 1 - m;
  }

  auto resetAnimation = [&](const Animation& a) {
    for (const Timeline& tl : a.timelines) {
      if (tl.blends())
        resetTimeline(tl, skeleton, base);
      else if (index == 0)
        setupTimeline(tl, skeleton);  // attachments and draw order of what no longer plays
    }
  };
  for (const Animation* a : t.pendingReset) resetAnimation(*a);
  t.pendingReset.clear();
  // Oldest first, so the current entry's switches win.
  for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) resetAnimation(*it->first->animation);

  // Switches first, so deform keys find the attachments they key already shown.
  if (t.current) {
    const float time = t.current->animationTime();
    for (const Timeline& tl : t.current->animation->timelines)
      if (tl.switches()) applyDiscreteTimeline(tl, skeleton, time, index == 0);
  }
  const bool shortRotation = index > 0;
  for (const auto& [e, w] : chain_) {
    const float time = e->animationTime();
    for (const Timeline& tl : e->animation->timelines) blendTimeline(tl, skeleton, time, w, base, shortRotation);
  }
}

// The pose the tracks below left, for a track above to blend over.
PoseBase AnimationState::snapshotBase(Skeleton& skeleton) {
  baseBones_.resize(skeleton.bones().size());
  for (size_t i = 0; i < baseBones_.size(); ++i) baseBones_[i] = skeleton.bones()[i].pose;
  baseColors_.resize(skeleton.slots().size());
  for (size_t i = 0; i < baseColors_.size(); ++i) baseColors_[i] = skeleton.slots()[i].color;
  PoseBase base{baseBones_.data(), baseColors_.data(), nullptr, nullptr, nullptr};
  if (skeleton.hasConstraints()) {
    baseIk_.resize(skeleton.ikConstraints().size());
    for (size_t i = 0; i < baseIk_.size(); ++i) baseIk_[i] = skeleton.ikConstraints()[i].pose;
    baseTransforms_.resize(skeleton.transformConstraints().size());
    for (size_t i = 0; i < baseTransforms_.size(); ++i) baseTransforms_[i] = skeleton.transformConstraints()[i].mix;
    base.ik = baseIk_.data();
    base.transforms = baseTransforms_.data();
  }
  if (skeleton.data().hasDeformKeys) {
    baseDeforms_.resize(skeleton.slots().size());
    for (size_t i = 0; i < baseDeforms_.size(); ++i) baseDeforms_[i] = skeleton.slots()[i].deform;
    base.deforms = baseDeforms_.data();
  }
  return base;
}

void AnimationState::deliver() {
  if (delivering_) return;  // the outer delivery goes on with what this call queued
  delivering_ = true;
  // Front to back; callbacks may queue more behind. Cleared once drained, the queue keeps
  // its room, so steady frames allocate nothing for their callbacks.
  for (size_t next = 0; next < pending_.size();) {
    Pending p = std::move(pending_[next++]);
    if (listener_) listener_(p.type, *p.entry, p.event);
  }
  pending_.clear();
  delivering_ = false;
}

}  // namespace engine::skeleton
