/*
 * Turns keyed timelines into changes of a skeleton's pose. Timeline::sample finds the key with
 * keyAt and interpolates with curveValue, and blendTimeline adds the weighted result to bones,
 * slot colours, deforms or constraints. As blending only adds, resetTimeline has to put the same
 * property back to the same base first, or the pose would drift from call to call. Values that
 * can't be interpolated go through applyDiscreteTimeline, which falls back on setupTimeline.
 * Animation::apply runs these steps for one animation, while AnimationState::applyTrack calls the
 * same functions to mix several.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

namespace {

float bezierAt(float p0, float p1, float p2, float p3, float s) {
  const float r = 1 - s;
  return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough to land in -180..180. For example, 270 becomes -90, while 180 and -180 stay as they are.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

float curveValue(const Curve& curve, float t0, float v0, float t1, float v1, float t) {
  // Two keys at the same time would divide by zero below; the later key's value is taken instead.
  if (t1 <= t0) return v1;
  switch (curve.type) {
    case Curve::Type::Stepped: return v0;
    case Curve::Type::Linear: return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    case Curve::Type::Bezier: break;
  }
  // Handles outside the segment's time would make time run backwards; keep them inside so
  // the time of the curve grows with its parameter and one parameter gives each time.
  const float h1 = std::clamp(curve.cx1, t0, t1), h2 = std::clamp(curve.cx2, t0, t1);
  // Halves the parameter range 20 times to find where the curve's time equals t, which narrows it
  // to about a millionth. This relies on the time growing with the parameter. The value handles
  // are not clamped, so a curve may overshoot v0 or v1.
  float lo = 0, hi = 1;
  for (int i = 0; i < 20; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (bezierAt(t0, h1, h2, t1, mid) < t)
      lo = mid;
    else
      hi = mid;
  }
  return bezierAt(v0, curve.cy1, curve.cy2, v1, (lo + hi) * 0.5f);
}

int sequenceFrame(const SequenceKey& key, float elapsed, int count) {
  if (count <= 0) return 0;
  int index = key.index;
  if (key.delay > 0 && elapsed > 0 && key.mode != SequenceMode::Hold) {
    // A hair over the step so a frame due exactly at a sampled time is shown then.
    const double steps = std::floor(static_cast<double>(elapsed) / key.delay + 1e-4);
    // Capped before the cast, since converting a double beyond int's range is undefined.
    index += static_cast<int>(std::min(steps, 1e9));
  }
  index = std::max(index, 0);
  // With 4 frames this is 6, and indices 0 to 5 show frames 0, 1, 2, 3, 2, 1. With one frame it is
  // 0, which the cases below must not use as a divisor.
  const int bounce = count * 2 - 2;  // one way and back, the ends shown once each
  switch (key.mode) {
    case SequenceMode::Hold: break;
    case SequenceMode::Once: index = std::min(index, count - 1); break;
    case SequenceMode::Loop: index %= count; break;
    case SequenceMode::PingPong:
      index = bounce > 0 ? index % bounce : 0;
      if (index >= count) index = bounce - index;
      break;
    // The index counts back from the last frame: with 4 frames, 0 shows frame 3, 3 shows frame 0,
    // and anything later stays on 0.
    case SequenceMode::OnceReverse: index = std::max(count - 1 - index, 0); break;
    case SequenceMode::LoopReverse: index = count - 1 - index % count; break;
    // With 4 frames, indices 0 to 6 show 3, 2, 1, 0, 1, 2, 3.
    case SequenceMode::PingPongReverse:
      // The same bounce, starting from the last frame.
      index = bounce > 0 ? (index + count - 1) % bounce : 0;
      if (index >= count) index = bounce - index;
      break;
  }
  return std::clamp(index, 0, count - 1);
}

int Timeline::keyAt(float time) const {
  // The binary search needs times in ascending order. Where keys share a time, the last of them is
  // found; an empty list gives -1.
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(it - times.begin()) - 1;
}

// The caller's array must have room for every channel, and it is left untouched when the result is
// false.
bool Timeline::sample(float time, float* out) const {
  const int i = keyAt(time);
  if (i < 0) return false;
  const size_t k = static_cast<size_t>(i), ch = static_cast<size_t>(channels);
  // From the last key on its values hold; there is no next key to interpolate towards.
  if (k + 1 >= times.size()) {
    for (size_t c = 0; c < ch; ++c) out[c] = values[k * ch + c];
    return true;
  }
  for (size_t c = 0; c < ch; ++c)
    out[c] = curveValue(curves[k * ch + c], times[k], values[k * ch + c], times[k + 1], values[(k + 1) * ch + c], time);
  return true;
}

namespace {

bool showsKeyed(const Slot& slot, const Timeline& tl) {
  return slot.attachment && slot.attachment->keyedAs() == tl.attachment;
}

void resetConstraintOrDeform(const Timeline& tl, Skeleton& skeleton, const PoseBase& base) {
  using K = Timeline::Kind;
  const size_t i = static_cast<size_t>(tl.target);
  if (tl.kind == K::Ik) {
    // The whole pose is copied, bend direction, compress and stretch included, so the IK switches
    // have to be applied after the reset, not before it.
    skeleton.ikConstraints()[i].pose = base.ik[i];
  } else if (tl.kind == K::Transform) {
    skeleton.transformConstraints()[i].mix = base.transforms[i];
  } else if (tl.kind == K::Deform) {
    Slot& slot = skeleton.slots()[i];
    // The deform belongs to whatever the slot shows now; offsets keyed for another attachment must
    // not touch it.
    if (!showsKeyed(slot, tl)) return;
    if (base.deforms)
      slot.deform = base.deforms[i];
    else
      slot.deform.clear();
  }
}

// Deform keys blend as a whole: one curve gives the share of the way to the next key.
void blendDeform(const Timeline& tl, Skeleton& skeleton, float time, float weight, const PoseBase& base) {
  Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
  if (!showsKeyed(slot, tl)) return;
  const int i = tl.keyAt(time);
  if (i < 0) return;
  const size_t k = static_cast<size_t>(i);
  const std::vector<float>& from = tl.deforms[k];
  const size_t n = from.size();
  const std::vector<float>* below = base.deforms ? &base.deforms[tl.target] : nullptr;
  // A base deform of another length can't be matched offset by offset, so the base then counts as
  // all zeros.
  if (below && below->size() != n) below = nullptr;
  // Brings the slot's deform to the keys' length, starting from the base, so that the weighted
  // differences added below have the right starting point.
  if (slot.deform.size() != n) {
    if (below)
      slot.deform = *below;
    else
      slot.deform.assign(n, 0.0f);
  }
  float share = 0;
  // Running the curve from 0 to 1 yields the share itself. On the last key it stays 0, and the
  // next key's offsets are then never looked up.
  if (k + 1 < tl.times.size()) share = curveValue(tl.curves[k], tl.times[k], 0, tl.times[k + 1], 1, time);
  const float* to = share != 0 ? tl.deforms[k + 1].data() : nullptr;
  for (size_t j = 0; j < n; ++j) {
    const float v = to ? from[j] + (to[j] - from[j]) * share : from[j];
    slot.deform[j] += weight * (v - (below ? (*below)[j] : 0.0f));
  }
}

}  // namespace

void resetTimeline(const Timeline& tl, Skeleton& skeleton, const PoseBase& base) {
  using K = Timeline::Kind;
  if (tl.isBoneTimeline()) {
    BonePose& p = skeleton.bones()[static_cast<size_t>(tl.target)].pose;
    const BonePose& b = base.bones[tl.target];
    switch (tl.kind) {
      case K::Rotate: p.rotation = b.rotation; break;
      case K::Translate: p.x = b.x, p.y = b.y; break;
      case K::TranslateX: p.x = b.x; break;
      case K::TranslateY: p.y = b.y; break;
      case K::Scale: p.scaleX = b.scaleX, p.scaleY = b.scaleY; break;
      case K::ScaleX: p.scaleX = b.scaleX; break;
      case K::ScaleY: p.scaleY = b.scaleY; break;
      case K::Shear: p.shearX = b.shearX, p.shearY = b.shearY; break;
      case K::ShearX: p.shearX = b.shearX; break;
      case K::ShearY: p.shearY = b.shearY; break;
      default: break;
    }
  } else if (tl.isColorTimeline()) {
    Color& c = skeleton.slots()[static_cast<size_t>(tl.target)].color;
    const Color& b = base.colors[tl.target];
    // RGB keys leave alpha alone and Alpha keys leave the colour alone, so separate timelines can
    // drive the two on one slot.
    if (tl.kind != K::Alpha) c.r = b.r, c.g = b.g, c.b = b.b;
    if (tl.kind != K::RGB) c.a = b.a;
  } else {
    resetConstraintOrDeform(tl, skeleton, base);
  }
}

namespace {

// Constraint keys hold the values themselves, not offsets from the setup pose.
void blendConstraint(const Timeline& tl, Skeleton& skeleton, float time, float weight, const PoseBase& base) {
  // Room for the largest case, a transform constraint's six mixes; IK fills two.
  float v[6];
  if (!tl.sample(time, v)) return;  // before the first key: the base stands
  if (tl.kind == Timeline::Kind::Ik) {
    IkPose& p = skeleton.ikConstraints()[static_cast<size_t>(tl.target)].pose;
    const IkPose& b = base.ik[tl.target];
    p.mix += weight * (v[0] - b.mix);
    p.softness += weight * (v[1] - b.softness);
    return;
  }
  TransformMix& m = skeleton.transformConstraints()[static_cast<size_t>(tl.target)].mix;
  const TransformMix& b = base.transforms[tl.target];
  m.rotate += weight * (v[0] - b.rotate);
  m.x += weight * (v[1] - b.x);
  m.y += weight * (v[2] - b.y);
  m.scaleX += weight * (v[3] - b.scaleX);
  m.scaleY += weight * (v[4] - b.scaleY);
  m.shearY += weight * (v[5] - b.shearY);
}

}  // namespace

void blendTimeline(const Timeline& tl, Skeleton& skeleton, float time, float weight, const PoseBase& base,
                   bool shortRotation) {
  using K = Timeline::Kind;
  if (weight <= 0) return;
  // Four values cover RGBA, the widest kind sampled here; constraints and deforms are sampled in
  // their own helpers.
  float v[4];
  if (tl.isBoneTimeline()) {  // most timelines are bones'
    if (!tl.sample(time, v)) return;  // before the first key: the base stands
    BonePose& p = skeleton.bones()[static_cast<size_t>(tl.target)].pose;
    const BonePose& b = base.bones[tl.target];
    const BonePose& s = skeleton.setupBones()[static_cast<size_t>(tl.target)];
    // Keys are relative to the setup pose: offsets for rotation, translation and shear,
    // factors for scale.
    switch (tl.kind) {
      case K::Rotate: {
        // With setup 0, a key of 350 and a base of 10, the difference is 340, or -20 the short
        // way. At weight 0.5 the bone then turns from 10 to 0 instead of to 180.
        float d = s.rotation + v[0] - b.rotation;
        if (shortRotation) d = wrapDegrees(d);
        p.rotation += weight * d;
        break;
      }
      case K::Translate:
        p.x += weight * (s.x + v[0] - b.x);
        p.y += weight * (s.y + v[1] - b.y);
        break;
      case K::TranslateX: p.x += weight * (s.x + v[0] - b.x); break;
      case K::TranslateY: p.y += weight * (s.y + v[0] - b.y); break;
      case K::Scale:
        // With a setup scale of 2, a key of 1.5 and a base of 2, the target is 3, so weight 0.5
        // adds 0.5 and gives 2.5.
        p.scaleX += weight * (s.scaleX * v[0] - b.scaleX);
        p.scaleY += weight * (s.scaleY * v[1] - b.scaleY);
        break;
      case K::ScaleX: p.scaleX += weight * (s.scaleX * v[0] - b.scaleX); break;
      case K::ScaleY: p.scaleY += weight * (s.scaleY * v[0] - b.scaleY); break;
      case K::Shear:
        p.shearX += weight * (s.shearX + v[0] - b.shearX);
        p.shearY += weight * (s.shearY + v[1] - b.shearY);
        break;
      case K::ShearX: p.shearX += weight * (s.shearX + v[0] - b.shearX); break;
      case K::ShearY: p.shearY += weight * (s.shearY + v[0] - b.shearY); break;
      default: break;
    }
    return;
  }
  if (tl.isColorTimeline()) {
    if (!tl.sample(time, v)) return;
    Color& c = skeleton.slots()[static_cast<size_t>(tl.target)].color;
    const Color& b = base.colors[tl.target];
    if (tl.kind == K::Alpha) {
      c.a += weight * (v[0] - b.a);
      return;
    }
    c.r += weight * (v[0] - b.r);
    c.g += weight * (v[1] - b.g);
    c.b += weight * (v[2] - b.b);
    if (tl.kind == K::RGBA) c.a += weight * (v[3] - b.a);
    return;
  }
  // Attachment, sequence, draw-order and event timelines match neither branch and pass through
  // without effect.
  if (tl.kind == K::Deform)
    blendDeform(tl, skeleton, time, weight, base);
  else if (tl.kind == K::Ik || tl.kind == K::Transform)
    blendConstraint(tl, skeleton, time, weight, base);
}

void setupTimeline(const Timeline& tl, Skeleton& skeleton) {
  using K = Timeline::Kind;
  if (tl.kind == K::Attachment) {
    Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
    slot.setAttachment(slot.data.attachmentName.empty() ? nullptr
                                                        : skeleton.getAttachment(tl.target, slot.data.attachmentName));
  } else if (tl.kind == K::Sequence) {
    skeleton.slots()[static_cast<size_t>(tl.target)].sequenceIndex = -1;
  } else if (tl.kind == K::DrawOrder) {
    auto& order = skeleton.drawOrder();
    // Each position gets the slot of the same index, which is the setup order.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  } else {
    // Covers the blended kinds; an event timeline falls through the reset without changing
    // anything.
    resetTimeline(tl, skeleton, skeleton.setupBase());
  }
}

void applyDiscreteTimeline(const Timeline& tl, Skeleton& skeleton, float time, bool setupBeforeFirst) {
  using K = Timeline::Kind;
  if (tl.kind == K::Ik) {
    // The switches come from the key at or before the time.
    IkPose& p = skeleton.ikConstraints()[static_cast<size_t>(tl.target)].pose;
    const int i = tl.keyAt(time);
    if (i >= 0) {
      const IkKeyFlags& f = tl.ikFlags[static_cast<size_t>(i)];
      p.bendDirection = f.bendDirection, p.compress = f.compress, p.stretch = f.stretch;
    } else if (setupBeforeFirst) {
      const IkConstraintData& d = skeleton.ikConstraints()[static_cast<size_t>(tl.target)].data;
      p.bendDirection = d.bendDirection, p.compress = d.compress, p.stretch = d.stretch;
    }
    return;
  }
  if (tl.kind != K::Attachment && tl.kind != K::DrawOrder && tl.kind != K::Sequence) return;
  if (tl.kind == K::Sequence) {
    // Keys of one attachment: they play only while the slot shows it.
    const Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
    // Also guards the use of the slot's attachment further down, where its frames are counted.
    if (!slot.attachment || slot.attachment->keyedAs() != tl.attachment) return;
  }
  const int i = tl.keyAt(time);
  if (i < 0) {
    if (setupBeforeFirst) setupTimeline(tl, skeleton);
    return;
  }
  if (tl.kind == K::Sequence) {
    Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
    const size_t k = static_cast<size_t>(i);
    const int count = static_cast<int>(slot.attachment->frames.size());
    // Elapsed time is measured from the key, so each key starts its playback afresh. An attachment
    // without frames is treated as having one, giving frame 0.
    slot.sequenceIndex = sequenceFrame(tl.sequenceKeys[k], time - tl.times[k], std::max(count, 1));
    return;
  }
  if (tl.kind == K::Attachment) {
    Slot& slot = skeleton.slots()[static_cast<size_t>(tl.target)];
    const auto& name = tl.attachmentNames[static_cast<size_t>(i)];
    // A key without a name hides the slot's attachment.
    slot.setAttachment(name ? skeleton.getAttachment(tl.target, *name) : nullptr);
    return;
  }
  const auto& order = tl.drawOrders[static_cast<size_t>(i)];
  // A key without an order stands for the setup order.
  if (!order) {
    setupTimeline(tl, skeleton);
    return;
  }
  skeleton.drawOrder() = *order;
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float weight) const {
  // A looping time equal to the duration wraps to 0, so it shows the start rather than the end.
  // Without looping, times past the end hold the last keys.
  if (loop && duration > 0) time = std::fmod(time, duration);
  const PoseBase base = skeleton.setupBase();
  for (const Timeline& tl : timelines) {
    // Each timeline is reset just before its own keys are applied, so where two change the same
    // property the later one in the list wins.
    resetTimeline(tl, skeleton, base);
    applyDiscreteTimeline(tl, skeleton, time, true);
    blendTimeline(tl, skeleton, time, weight, base, false);
  }
}

void Animation::indexTimelines() {
  // Has to run again if timelines are added or moved, because eventsBetween and hasEvents trust
  // the stored index. With several event timelines the last one is used.
  eventTimeline_ = -1;
  for (size_t i = 0; i < timelines.size(); ++i)
    if (timelines[i].kind == Timeline::Kind::Event) eventTimeline_ = static_cast<int>(i);
}

void Animation::eventsBetween(float from, float to, bool inclusiveFrom, std::vector<const EventKey*>& out) const {
  if (eventTimeline_ < 0) return;
  for (const EventKey& e : timelines[static_cast<size_t>(eventTimeline_)].events) {
    // Stopping here relies on the events being sorted by time.
    if (e.time > to) break;
    // Leaving out the start keeps back-to-back steps from reporting a key twice: a key at 0.5 is
    // reported by the step 0.4 to 0.5, not by 0.5 to 0.6. The results are appended, and they point
    // into the timeline's own events.
    if (e.time > from || (inclusiveFrom && e.time == from)) out.push_back(&e);
  }
}

}  // namespace engine::skeleton
