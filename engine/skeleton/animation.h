#pragma once
// Animations: timelines of keys over time, each changing one property of a bone, a slot
// (colour, attachment, sequence frame, mesh deform) or a constraint's mixes, or the draw
// order, or firing events. Between keys a value moves linearly, holds (stepped)
// or follows a cubic bezier whose handles are given in the key's own time and value units.
#include <optional>
#include <string>
#include <vector>

#include "engine/display/geometry.h"

namespace engine::skeleton {

class Skeleton;
struct BonePose;
struct PoseBase;
struct Attachment;

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;  // never absent: empty by default
};

// One firing of an event: the definition and the key's own values.
struct EventKey {
  float time = 0;
  const EventData* data = nullptr;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Curve {
  enum class Type { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;  // handles: time, value, time, value
};

// The value of a curve segment from (t0, v0) to (t1, v1) at time t.
float curveValue(const Curve& curve, float t0, float v0, float t1, float v1, float t);

// How a sequence key plays the frames of a sequence attachment from its index on.
enum class SequenceMode { Hold, Once, Loop, PingPong, OnceReverse, LoopReverse, PingPongReverse };

struct SequenceKey {
  SequenceMode mode = SequenceMode::Hold;
  int index = 0;    // the frame at the key
  float delay = 0;  // seconds a frame shows (0: the key's frame holds)
};

// The frame (0..count-1) a sequence key shows `elapsed` seconds after its time.
int sequenceFrame(const SequenceKey& key, float elapsed, int count);

// The switches of an IK key (its mix and softness blend as values).
struct IkKeyFlags {
  int bendDirection = 1;
  bool compress = false, stretch = false;
};

struct Timeline {
  enum class Kind {
    Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY,  // bones
    RGBA, RGB, Alpha, Attachment, Sequence, Deform,                                          // slots
    Ik, Transform,                                                                           // constraints
    DrawOrder, Event
  };
  Kind kind = Kind::Rotate;
  int target = 0;    // bone, slot or constraint index
  int channels = 1;  // values per key (Ik: mix, softness; Transform: its six mixes)
  std::vector<float> times;
  std::vector<float> values;  // channels per key
  std::vector<Curve> curves;  // channels per key: the curve from that key to the next
  std::vector<std::optional<std::string>> attachmentNames;      // Attachment
  std::vector<std::optional<std::vector<int>>> drawOrders;      // DrawOrder: slot indices, back to front
  std::vector<EventKey> events;                                 // Event
  std::vector<SequenceKey> sequenceKeys;                        // Sequence
  std::vector<IkKeyFlags> ikFlags;                              // Ik
  std::vector<std::vector<float>> deforms;                      // Deform: offsets, deformSize each
  const Attachment* attachment = nullptr;                       // Sequence, Deform: the attachment keyed

  bool isBoneTimeline() const { return kind <= Kind::ShearY; }
  bool isColorTimeline() const { return kind >= Kind::RGBA && kind <= Kind::Alpha; }
  // Timelines whose values blend, and those with keys that switch (IK keys do both).
  bool blends() const { return kind <= Kind::Alpha || (kind >= Kind::Deform && kind <= Kind::Transform); }
  bool switches() const { return (kind >= Kind::Attachment && kind <= Kind::Sequence) || kind == Kind::Ik || kind == Kind::DrawOrder; }
  // The index of the last key at or before time, or -1 before the first key.
  int keyAt(float time) const;
  // The values at time (channels of them); false before the first key.
  bool sample(float time, float* out) const;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;

  // Poses the skeleton at time over its setup pose (the time wraps when looping), with the
  // weight blending from the setup pose (1: the animation's own pose). Fires no events.
  void apply(Skeleton& skeleton, float time, bool loop, float weight = 1) const;

  // The event keys with from < time <= to (from itself included when inclusiveFrom), in order.
  void eventsBetween(float from, float to, bool inclusiveFrom, std::vector<const EventKey*>& out) const;
  bool hasEvents() const { return eventTimeline_ >= 0; }
  void indexTimelines();  // called once after loading

 private:
  int eventTimeline_ = -1;
};

// Posing helpers shared by Animation::apply and the animation state. A timeline's
// properties are first reset to the base pose, then each contributing animation adds its
// weighted difference from that base, so weights that sum to 1 give an exact blend. The
// base is the setup pose on the lowest track and the pose below on the tracks above, where
// rotations blend the short way round. Deform keys touch a slot only while it shows the
// attachment they key.
void resetTimeline(const Timeline& timeline, Skeleton& skeleton, const PoseBase& base);
void blendTimeline(const Timeline& timeline, Skeleton& skeleton, float time, float weight, const PoseBase& base,
                   bool shortRotation);
// Attachment, sequence and draw-order keys, and the switches of IK keys, never blend. Before
// the first key the setup value applies when setupBeforeFirst, else nothing changes.
void applyDiscreteTimeline(const Timeline& timeline, Skeleton& skeleton, float time, bool setupBeforeFirst);
// Puts what a timeline changes back to the setup pose (for an animation that has ended).
void setupTimeline(const Timeline& timeline, Skeleton& skeleton);

}  // namespace engine::skeleton
