#pragma once
// Plays animations on a skeleton on numbered tracks. Each track has a current entry, the
// entries still blending out from under it, and a queue. Tracks apply in order, so higher
// tracks play over lower ones; track 0 poses over the setup pose.
//
// Callbacks, in the order they happen: "start" when an entry becomes current (inside
// setAnimation, or when a queued entry's time comes); "complete" each time an entry reaches
// the end of its animation (every loop); "event" for each event key passed; "end" when an
// entry is finished with: replaced (once the blend from it is over, so after the new
// entry's "start") or its track cleared. Callbacks are queued while the state changes and
// delivered after, so a callback may set or queue animations itself.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

// Blend times between pairs of animations, for entries given no blend time of their own.
class AnimationStateData {
 public:
  void setMix(const std::string& from, const std::string& to, float duration) { mixes_[{from, to}] = duration; }
  float mix(const Animation* from, const Animation* to) const;
  float defaultMix = 0;

 private:
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

class TrackEntry {
 public:
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float mixDuration = 0;  // seconds of blending from the entry before (0: the change is immediate)
  float timeScale = 1;
  // Times add up over many frames, so they are kept in double: in float, thirty steps of a
  // thirtieth of a second fall short of one second.
  double trackTime = 0;  // seconds of this entry's own (scaled) time since it became current
  double mixTime = 0;    // real seconds the blend from the entry before has gone (not time-scaled)

  const std::string& animationName() const { return animation->name; }
  // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
  float animationTime() const;
  // How far the blend in has gone, 0..1.
  float mixWeight() const;
  bool started() const { return started_; }
  bool ended() const { return ended_; }

 private:
  friend class AnimationState;
  double startAt_ = 0;  // queued: the previous entry's time at which this one becomes current
  bool started_ = false, ended_ = false, firstStep_ = true, completed_ = false;
  std::shared_ptr<TrackEntry> from_;  // the entry blending out under this one
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  enum class EventType { Start, End, Complete, Event };
  using Listener = std::function<void(EventType, const TrackEntry&, const EventKey*)>;

  explicit AnimationState(std::shared_ptr<AnimationStateData> data);

  void setListener(Listener listener) { listener_ = std::move(listener); }
  AnimationStateData& data() { return *data_; }

  // Replaces what plays on the track (queued entries are dropped). The blend time is the
  // given one, else the mix table's. Null for a bad track number.
  TrackEntryPtr setAnimation(int track, const Animation& animation, bool loop, std::optional<float> mixDuration = {});
  // Queues after the track's last entry, or sets at once on an empty track. A delay above 0
  // counts from the start of the previous entry; 0 or less from the end of its animation
  // (for a looping one, the end of the loop in progress when queued), plus the delay.
  TrackEntryPtr addAnimation(int track, const Animation& animation, bool loop, float delay,
                             std::optional<float> mixDuration = {});
  void clearTrack(int track);
  void clearTracks();

  TrackEntryPtr current(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by dt seconds (times the entries' time scales) and delivers the
  // callbacks of what happened. A step that ends within a microsecond of an animation's end
  // or of a queued entry's start ends there, so rounding never costs a frame.
  void update(double dt);
  // Poses the skeleton for the tracks' current times (the world transform is the caller's).
  void apply(Skeleton& skeleton);

 private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
    std::vector<const Animation*> pendingReset;  // ended since the last apply
  };
  struct Pending {
    EventType type;
    TrackEntryPtr entry;
    const EventKey* event;
  };

  Track* track(int index, bool create);
  void becomeCurrent(Track& t, const TrackEntryPtr& entry);
  void endChain(Track& t, TrackEntryPtr entry);
  void updateTrack(Track& t, double dt);
  void queueTimeEvents(const TrackEntryPtr& e, double from, double to, bool inclusiveFrom);
  void settleBlends(Track& t);
  void applyTrack(Track& t, int index, Skeleton& skeleton);
  PoseBase snapshotBase(Skeleton& skeleton);
  void deliver();

  std::shared_ptr<AnimationStateData> data_;
  std::vector<Track> tracks_;
  std::vector<Pending> pending_;
  bool delivering_ = false;
  Listener listener_;
  std::vector<const EventKey*> scratchEvents_;
  std::vector<BonePose> baseBones_;
  std::vector<Color> baseColors_;
  std::vector<IkPose> baseIk_;
  std::vector<TransformMix> baseTransforms_;
  std::vector<std::vector<float>> baseDeforms_;
  std::vector<std::pair<const TrackEntry*, float>> chain_;
};

}  // namespace engine::skeleton
