/*
 * Turns the local poses of bones into world transforms, lets constraints adjust them, and gives
 * the vertices of the attachments shown in the skeleton's frame. The constructor copies the setup
 * values out of the shared data and works out the constraint steps once; resets then read those
 * copies. updateWorldTransform poses the bones from their local pose, then runs the active
 * constraints, which call back into updateWorld and updateAppliedFromWorld. worldVertices and
 * attachmentBounds read the world transforms as they stand, so a changed pose shows only after
 * updateWorldTransform. The passes over the bones rely on a parent standing before its children.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/constraints.h"

namespace engine::skeleton {

namespace {

constexpr float kDegRad = static_cast<float>(M_PI / 180.0);

}  // namespace

// The world x axis is (a, c): with a = 0 and c = 2 the bone points at 90 degrees and has an x
// scale of 2.
float Bone::worldRotationX() const { return std::atan2(c, a) / kDegRad; }
// Both scales are lengths, so a mirrored bone still reports positive ones.
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // The slots made below keep references to these bones, so bones_ must not reallocate once they
  // exist. The bones in turn refer into the skeleton data, which data_ keeps alive.
  bones_.reserve(data_->bones.size());
  for (const auto& bd : data_->bones) {
    bones_.emplace_back(bd);
    setupBones_.push_back({bd.x, bd.y, bd.rotation, bd.scaleX, bd.scaleY, bd.shearX, bd.shearY});
  }
  slots_.reserve(data_->slots.size());
  for (const auto& sd : data_->slots) {
    slots_.emplace_back(sd, bones_[static_cast<size_t>(sd.bone)]);
    setupColors_.push_back(sd.color);
  }
  for (const IkConstraintData& c : data_->ikConstraints) {
    setupIk_.push_back({c.mix, c.softness, c.bendDirection, c.compress, c.stretch});
    // The constraint stores a reference to c, so c has to be the element in the shared data, not a
    // loop copy.
    ik_.push_back({c, setupIk_.back()});
  }
  for (const TransformConstraintData& c : data_->transformConstraints) {
    setupTransforms_.push_back({c.mixRotate, c.mixX, c.mixY, c.mixScaleX, c.mixScaleY, c.mixShearY});
    transforms_.push_back({c, setupTransforms_.back()});
  }
  // The steps are appended to steps_, so this may run only once. No skin is set yet, so the next
  // call turns off the constraints that require one.
  orderConstraints();
  updateActiveConstraints();
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  // Only the local pose is reset here; the applied pose and the world transform keep their old
  // values until updateWorldTransform.
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].pose = setupBones_[i];
  for (size_t i = 0; i < ik_.size(); ++i) ik_[i].pose = setupIk_[i];
  for (size_t i = 0; i < transforms_.size(); ++i) transforms_[i].mix = setupTransforms_[i];
}

void Skeleton::setSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    drawOrder_[i] = static_cast<int>(i);
    Slot& s = slots_[i];
    s.color = s.data.color;
    // The lookup goes through the current skin, so the same setup name can give another attachment
    // after setSkin. The fields are written directly because Slot::setAttachment returns early for
    // an unchanged attachment and would then keep its deform and sequence frame.
    s.attachment = s.data.attachmentName.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data.attachmentName);
    s.sequenceIndex = -1;
    s.deform.clear();
  }
}

namespace {

// The parent's axes as the bone takes them: the inheritance decides what of the parent's
// rotation, scale and reflection they keep.
void inheritedAxes(const Bone& bone, const Bone& parent, float& pa, float& pb, float& pc, float& pd) {
  pa = parent.a, pb = parent.b, pc = parent.c, pd = parent.d;
  switch (bone.data.inherit) {
    case Inherit::Normal: break;
    case Inherit::OnlyTranslation: pa = 1, pb = 0, pc = 0, pd = 1; break;
    case Inherit::NoRotationOrReflection: {
      // Turn the parent's axes back by its rotation; keep its scale and shear, drop a mirror.
      const float r = std::atan2(pc, pa), cs = std::cos(r), sn = std::sin(r);
      // For a parent turned by 90 degrees with scale 2 (axes 0, -2, 2, 0), cs is 0 and sn is 1,
      // which gives na = 2, nb = 0 and nd = 2: the scale without the turn.
      const float na = cs * pa + sn * pc, nb = cs * pb + sn * pd, nd = -sn * pb + cs * pd;
      pa = na, pb = nb, pc = 0, pd = std::abs(nd);
      break;
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
      // Only the parent's rotation (and, for NoScale, its mirroring).
      const float r = std::atan2(pc, pa), cs = std::cos(r), sn = std::sin(r);
      // A negative determinant means the parent's axes are mirrored; for NoScale the y axis is
      // then flipped to match.
      const bool mirrored = bone.data.inherit == Inherit::NoScale && (parent.a * parent.d - parent.b * parent.c) < 0;
      const float m = mirrored ? -1.0f : 1.0f;
      // The axes come out with length 1: a parent at 90 degrees and scale 3 gives 0, -1, 1, 0, or
      // 0, 1, 1, 0 when mirrored.
      pa = cs, pb = -sn * m, pc = sn, pd = cs * m;
      break;
    }
  }
}

}  // namespace

void Skeleton::updateWorldTransform() {
  poseBones(0, bones_.size(), false);
  if (steps_.empty()) return;
  // Constraints add to the applied pose, so it must start from the local pose on each update, or
  // last frame's result would be fed in again. Every bone is copied, since bones below a moved one
  // are remade from it too.
  for (Bone& bone : bones_) bone.applied = bone.pose;
  for (const ConstraintStep& step : steps_) {
    if (step.ik) {
      const IkConstraint& c = ik_[static_cast<size_t>(step.index)];
      if (!c.active) continue;
      applyIk(*this, c);
    } else {
      const TransformConstraint& c = transforms_[static_cast<size_t>(step.index)];
      if (!c.active) continue;
      applyTransform(*this, c);
    }
    // The list is in rising bone order, so a parent is remade before its children read it.
    for (int i : step.below) updateWorld(bones_[static_cast<size_t>(i)]);
  }
}

void Skeleton::updateWorld(Bone& bone) {
  // The index comes from the address, so the bone must be an element of bones_, never a copy.
  const size_t i = static_cast<size_t>(&bone - bones_.data());
  poseBones(i, i + 1, true);
}

// The one place world transforms are made from local poses (kept in one loop, as it runs
// for every bone of every skeleton each frame).
void Skeleton::poseBones(size_t first, size_t last, bool applied) {
  for (size_t i = first; i < last; ++i) {
    Bone& bone = bones_[i];
    const BonePose& p = applied ? bone.applied : bone.pose;
    // Each axis has its own angle: with rotation 30 and shearY 10 the x axis lies at 30 degrees
    // and the y axis at 130. Without shear they stay 90 degrees apart.
    const float rx = (p.rotation + p.shearX) * kDegRad;
    const float ry = (p.rotation + 90 + p.shearY) * kDegRad;
    const float la = std::cos(rx) * p.scaleX, lc = std::sin(rx) * p.scaleX;
    const float lb = std::cos(ry) * p.scaleY, ld = std::sin(ry) * p.scaleY;
    if (bone.data.parent < 0) {
      bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
      bone.worldX = p.x, bone.worldY = p.y;
      continue;
    }
    const Bone& parent = bones_[static_cast<size_t>(bone.data.parent)];
    // The position always follows the whole parent transform.
    bone.worldX = parent.a * p.x + parent.b * p.y + parent.worldX;
    bone.worldY = parent.c * p.x + parent.d * p.y + parent.worldY;
    float pa = parent.a, pb = parent.b, pc = parent.c, pd = parent.d;
    if (bone.data.inherit != Inherit::Normal) inheritedAxes(bone, parent, pa, pb, pc, pd);
    // The world axes are the inherited parent axes times the local ones; la, lc is the local x
    // axis and lb, ld the local y axis.
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
  }
}

void Skeleton::parentAxes(const Bone& bone, float& pa, float& pb, float& pc, float& pd) const {
  if (bone.data.parent < 0) {
    pa = 1, pb = 0, pc = 0, pd = 1;
    return;
  }
  inheritedAxes(bone, bones_[static_cast<size_t>(bone.data.parent)], pa, pb, pc, pd);
}

// The reverse of poseBones for one bone. It needs up-to-date parent transforms, and leaves the
// applied pose as it was when the parent's axes cannot be inverted.
void Skeleton::updateAppliedFromWorld(Bone& bone) {
  float pa, pb, pc, pd;
  parentAxes(bone, pa, pb, pc, pd);
  const float det = pa * pd - pb * pc;
  if (std::abs(det) < 1e-9f) return;  // a parent scaled to nothing: no local pose gives this
  BonePose& p = bone.applied;
  if (bone.data.parent < 0) {
    p.x = bone.worldX, p.y = bone.worldY;
  } else {
    const Bone& parent = bones_[static_cast<size_t>(bone.data.parent)];
    // The position is undone with the whole parent and not the inherited axes, because poseBones
    // places it that way. The two can differ: under OnlyTranslation and a parent of scale 2, det
    // is 1 and fdet is 4.
    const float fdet = parent.a * parent.d - parent.b * parent.c;
    if (std::abs(fdet) < 1e-9f) return;
    const float dx = bone.worldX - parent.worldX, dy = bone.worldY - parent.worldY;
    p.x = (parent.d * dx - parent.b * dy) / fdet;
    p.y = (parent.a * dy - parent.c * dx) / fdet;
  }
  // The local axes: the parent's (as inherited) undone from the world ones.
  const float la = (pd * bone.a - pb * bone.c) / det, lc = (pa * bone.c - pc * bone.a) / det;
  const float lb = (pd * bone.b - pb * bone.d) / det, ld = (pa * bone.d - pc * bone.b) / det;
  // The x axis alone sets the rotation, so any x shear is folded into it and shearX becomes 0.
  // Scales come back as lengths, so a mirror turns into y shear: local axes (1, 0) and (0, -1)
  // give rotation 0, both scales 1 and shearY -180.
  p.rotation = std::atan2(lc, la) / kDegRad;
  p.scaleX = std::sqrt(la * la + lc * lc);
  p.scaleY = std::sqrt(lb * lb + ld * ld);
  p.shearX = 0;
  float shearY = std::atan2(ld, lb) / kDegRad - p.rotation - 90;
  // Both angles come from atan2, so their difference can be whole turns off: a y axis at -170 with
  // rotation 150 gives -410, which becomes -50.
  shearY = std::fmod(shearY, 360.0f);
  if (shearY > 180) shearY -= 360;
  if (shearY < -180) shearY += 360;
  p.shearY = shearY;
}

// Constraints apply by their order (IK before transform on a tie, as listed). After each,
// the bones below the ones it moved are remade: parents come before children, so a bone is
// below when its parent was moved or is itself below.
void Skeleton::orderConstraints() {
  for (size_t i = 0; i < ik_.size(); ++i) steps_.push_back({true, static_cast<int>(i), {}});
  for (size_t i = 0; i < transforms_.size(); ++i) steps_.push_back({false, static_cast<int>(i), {}});
  auto orderOf = [this](const ConstraintStep& s) {
    return s.ik ? ik_[static_cast<size_t>(s.index)].data.order : transforms_[static_cast<size_t>(s.index)].data.order;
  };
  std::stable_sort(steps_.begin(), steps_.end(),
                   [&](const ConstraintStep& x, const ConstraintStep& y) { return orderOf(x) < orderOf(y); });
  for (ConstraintStep& step : steps_) {
    const std::vector<int>& moved = step.ik ? ik_[static_cast<size_t>(step.index)].data.bones
                                            : transforms_[static_cast<size_t>(step.index)].data.bones;
    // A moved bone is left out of the list even when it sits under another moved one, as the
    // constraint poses it itself. In a chain 0, 1, 2, 3 with bone 1 moved, the list is 2 and 3.
    std::vector<bool> isMoved(bones_.size(), false), isBelow(bones_.size(), false);
    for (int b : moved) isMoved[static_cast<size_t>(b)] = true;
    for (size_t i = 0; i < bones_.size(); ++i) {
      const int parent = bones_[i].data.parent;
      if (isMoved[i] || parent < 0) continue;
      const size_t pi = static_cast<size_t>(parent);
      if (isMoved[pi] || isBelow[pi]) {
        isBelow[i] = true;
        step.below.push_back(static_cast<int>(i));
      }
    }
  }
}

void Skeleton::updateActiveConstraints() {
  auto listed = [this](const std::string& name) {
    // Without a skin nothing is listed, so constraints that require one are off.
    return skin_ && std::find(skin_->constraints.begin(), skin_->constraints.end(), name) != skin_->constraints.end();
  };
  for (IkConstraint& c : ik_) c.active = !c.data.skinRequired || listed(c.data.name);
  for (TransformConstraint& c : transforms_) c.active = !c.data.skinRequired || listed(c.data.name);
}

IkConstraint* Skeleton::findIkConstraint(std::string_view name) {
  const int i = data_->findIkConstraint(name);
  // ik_ was filled in the order of the data's list, so an index found there fits here too; the
  // same goes for the other find methods.
  return i < 0 ? nullptr : &ik_[static_cast<size_t>(i)];
}

TransformConstraint* Skeleton::findTransformConstraint(std::string_view name) {
  const int i = data_->findTransformConstraint(name);
  return i < 0 ? nullptr : &transforms_[static_cast<size_t>(i)];
}

PoseBase Skeleton::setupBase() const {
  // The pointers lead into this skeleton's own setup copies, so the result must not outlive it.
  return {setupBones_.data(), setupColors_.data(), setupIk_.data(), setupTransforms_.data(), nullptr};
}

Bone* Skeleton::findBone(std::string_view name) {
  const int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

const Attachment* Skeleton::getAttachment(int slot, std::string_view attachmentName) const {
  if (skin_)
    if (const Attachment* a = skin_->find(slot, attachmentName)) return a;
  const Skin* def = data_->defaultSkin();
  return def ? def->find(slot, attachmentName) : nullptr;
}

const Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view attachmentName) const {
  const int slot = data_->findSlot(slotName);
  return slot < 0 ? nullptr : getAttachment(slot, attachmentName);
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  Slot* slot = findSlot(slotName);
  if (!slot) return false;
  if (attachmentName.empty()) {
    slot->setAttachment(nullptr);
    return true;
  }
  const Attachment* a = getAttachment(slot->data.index, attachmentName);
  if (!a) return false;
  slot->setAttachment(a);
  return true;
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* next = nullptr;
  if (!name.empty()) {
    next = data_->findSkin(name);
    if (!next) return false;
  }
  // Choosing the current skin again leaves the slots alone, even where their attachments were
  // changed since.
  if (next == skin_) return true;
  // Going to no skin changes no slot: each keeps showing its attachment until something else sets
  // it.
  if (next) {
    if (skin_) {
      for (Slot& s : slots_) {
        if (!s.attachment) {
          // A setup attachment that only the new skin has shows now.
          if (!s.data.attachmentName.empty())
            if (const Attachment* a = next->find(s.data.index, s.data.attachmentName)) s.setAttachment(a);
          continue;
        }
        // The match is by slot and name. A slot showing a name the old skin lacks is left alone,
        // and so is one whose name the new skin lacks.
        if (!skin_->find(s.data.index, s.attachment->name)) continue;
        if (const Attachment* a = next->find(s.data.index, s.attachment->name)) s.setAttachment(a);
      }
    } else {
      // With no skin before, slots go by their setup name, so a slot that was given another
      // attachment also returns to its setup one if the new skin has it.
      for (Slot& s : slots_) {
        if (s.data.attachmentName.empty()) continue;
        if (const Attachment* a = next->find(s.data.index, s.data.attachmentName)) s.setAttachment(a);
      }
    }
  }
  skin_ = next;
  // This reads skin_, so it has to follow the assignment.
  updateActiveConstraints();
  return true;
}

void Skeleton::worldVertices(const Slot& slot, std::vector<float>& out) const {
  // Every number of out is written below: resizing a buffer reused from the last slot (of
  // the same size, mostly) then costs nothing.
  const Attachment* a = slot.attachment;
  if (!a) {
    out.clear();
    return;
  }
  if (a->type == AttachmentType::Region) {
    // Each frame of a sequence has its own corner offsets; other regions use the attachment's.
    const AttachmentFrame* frame = slot.frame();
    const float* offsets = frame ? frame->offsets : a->offsets;
    out.resize(8);
    for (int i = 0; i < 4; ++i) {
      const Point p = slot.bone.localToWorld(offsets[i * 2], offsets[i * 2 + 1]);
      out[i * 2] = static_cast<float>(p.x);
      out[i * 2 + 1] = static_cast<float>(p.y);
    }
    return;
  }
  out.resize(static_cast<size_t>(a->vertexCount) * 2);
  // Deform keys move each vertex (each of a weighted vertex's bone positions) by an offset.
  const float* deform = slot.deform.size() == static_cast<size_t>(a->deformSize) && !slot.deform.empty()
                            ? slot.deform.data() : nullptr;
  // Deform offsets are used only when their count equals deformSize; otherwise the setup vertices
  // are drawn, and the indexing below never runs on offsets of another length.
  if (!a->weighted) {
    for (int i = 0; i < a->vertexCount; ++i) {
      float x = a->vertices[i * 2], y = a->vertices[i * 2 + 1];
      if (deform) x += deform[i * 2], y += deform[i * 2 + 1];
      const Point p = slot.bone.localToWorld(x, y);
      out[i * 2] = static_cast<float>(p.x);
      out[i * 2 + 1] = static_cast<float>(p.y);
    }
    return;
  }
  // Weighted: each vertex is the weighted sum of where each of its bones puts it.
  size_t k = 0, f = 0;
  // The numbers for a vertex are a bone count, then bone index, x, y and weight for each bone.
  // With two bones, k moves on by 9 and f by 4, so both must advance together even without a
  // deform.
  for (int i = 0; i < a->vertexCount; ++i) {
    const int count = static_cast<int>(a->vertices[k++]);
    double wx = 0, wy = 0;
    for (int j = 0; j < count; ++j) {
      const Bone& b = bones_[static_cast<size_t>(a->vertices[k])];
      float x = a->vertices[k + 1], y = a->vertices[k + 2];
      if (deform) x += deform[f], y += deform[f + 1];
      const Point p = b.localToWorld(x, y);
      const float w = a->vertices[k + 3];
      // The weights are used as given and not normalised here, so they need to add up to 1 for the
      // vertex to follow its bones exactly.
      wx += p.x * w;
      wy += p.y * w;
      k += 4;
      f += 2;
    }
    out[i * 2] = static_cast<float>(wx);
    out[i * 2 + 1] = static_cast<float>(wy);
  }
}

Bounds Skeleton::attachmentBounds() const {
  Bounds box;
  std::vector<float> v;
  for (const Slot& s : slots_) {
    if (s.attachment && s.attachment->type == AttachmentType::Clipping) continue;  // draws nothing itself
    worldVertices(s, v);
    // A slot without an attachment leaves v empty and so adds nothing to the box.
    for (size_t i = 0; i + 1 < v.size(); i += 2) box.add(Point{v[i], v[i + 1]});
  }
  return box;
}

}  // namespace engine::skeleton
