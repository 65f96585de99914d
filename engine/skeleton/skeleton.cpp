#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {

constexpr float kDegRad = static_cast<float>(M_PI / 180.0);

}  // namespace

const AttachmentFrame* Slot::frame() const {
  if (!attachment || attachment->frames.empty()) return nullptr;
  const int last = static_cast<int>(attachment->frames.size()) - 1;
  const int i = sequenceIndex < 0 ? attachment->setupFrame : std::min(sequenceIndex, last);
  return &attachment->frames[static_cast<size_t>(i)];
}

float Bone::worldRotationX() const { return std::atan2(c, a) / kDegRad; }
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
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
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].pose = setupBones_[i];
}

void Skeleton::setSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    drawOrder_[i] = static_cast<int>(i);
    Slot& s = slots_[i];
    s.color = s.data.color;
    s.attachment = s.data.attachmentName.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data.attachmentName);
    s.sequenceIndex = -1;
  }
}

void Skeleton::updateWorldTransform() {
  for (Bone& bone : bones_) {
    const BonePose& p = bone.pose;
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
    float pa = parent.a, pb = parent.b, pc = parent.c, pd = parent.d;
    // The position always follows the whole parent transform; the inheritance only decides
    // what of the parent's rotation, scale and reflection the bone's axes take.
    bone.worldX = pa * p.x + pb * p.y + parent.worldX;
    bone.worldY = pc * p.x + pd * p.y + parent.worldY;
    switch (bone.data.inherit) {
      case Inherit::Normal: break;
      case Inherit::OnlyTranslation: pa = 1, pb = 0, pc = 0, pd = 1; break;
      case Inherit::NoRotationOrReflection: {
        // Turn the parent's axes back by its rotation; keep its scale and shear, drop a mirror.
        const float r = std::atan2(pc, pa), cs = std::cos(r), sn = std::sin(r);
        const float na = cs * pa + sn * pc, nb = cs * pb + sn * pd, nd = -sn * pb + cs * pd;
        pa = na, pb = nb, pc = 0, pd = std::abs(nd);
        break;
      }
      case Inherit::NoScale:
      case Inherit::NoScaleOrReflection: {
        // Only the parent's rotation (and, for NoScale, its mirroring).
        const float r = std::atan2(pc, pa), cs = std::cos(r), sn = std::sin(r);
        const bool mirrored = bone.data.inherit == Inherit::NoScale && (parent.a * parent.d - parent.b * parent.c) < 0;
        const float m = mirrored ? -1.0f : 1.0f;
        pa = cs, pb = -sn * m, pc = sn, pd = cs * m;
        break;
      }
    }
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
  }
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
  if (next == skin_) return true;
  if (next) {
    if (skin_) {
      for (Slot& s : slots_) {
        if (!s.attachment) {
          // A setup attachment that only the new skin has shows now.
          if (!s.data.attachmentName.empty())
            if (const Attachment* a = next->find(s.data.index, s.data.attachmentName)) s.setAttachment(a);
          continue;
        }
        if (!skin_->find(s.data.index, s.attachment->name)) continue;
        if (const Attachment* a = next->find(s.data.index, s.attachment->name)) s.setAttachment(a);
      }
    } else {
      for (Slot& s : slots_) {
        if (s.data.attachmentName.empty()) continue;
        if (const Attachment* a = next->find(s.data.index, s.data.attachmentName)) s.setAttachment(a);
      }
    }
  }
  skin_ = next;
  return true;
}

void Skeleton::worldVertices(const Slot& slot, std::vector<float>& out) const {
  out.clear();
  const Attachment* a = slot.attachment;
  if (!a) return;
  if (a->type == AttachmentType::Region) {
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
  if (!a->weighted) {
    for (int i = 0; i < a->vertexCount; ++i) {
      const Point p = slot.bone.localToWorld(a->vertices[i * 2], a->vertices[i * 2 + 1]);
      out[i * 2] = static_cast<float>(p.x);
      out[i * 2 + 1] = static_cast<float>(p.y);
    }
    return;
  }
  // Weighted: each vertex is the weighted sum of where each of its bones puts it.
  size_t k = 0;
  for (int i = 0; i < a->vertexCount; ++i) {
    const int count = static_cast<int>(a->vertices[k++]);
    double wx = 0, wy = 0;
    for (int j = 0; j < count; ++j) {
      const Bone& b = bones_[static_cast<size_t>(a->vertices[k])];
      const Point p = b.localToWorld(a->vertices[k + 1], a->vertices[k + 2]);
      const float w = a->vertices[k + 3];
      wx += p.x * w;
      wy += p.y * w;
      k += 4;
    }
    out[i * 2] = static_cast<float>(wx);
    out[i * 2 + 1] = static_cast<float>(wy);
  }
}

Bounds Skeleton::attachmentBounds() const {
  Bounds box;
  std::vector<float> v;
  for (const Slot& s : slots_) {
    worldVertices(s, v);
    for (size_t i = 0; i + 1 < v.size(); i += 2) box.add(Point{v[i], v[i + 1]});
  }
  return box;
}

}  // namespace engine::skeleton
