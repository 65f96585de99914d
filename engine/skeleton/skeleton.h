#pragma once
// A posed skeleton: bones with their local pose and world transform, slots with colour,
// attachment and deform, the constraints with their mixes, the draw order and the skin. The skeleton's frame has y pointing up; the
// display object that draws it maps that frame straight onto its own (owners flip it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/skeleton/skeletondata.h"

namespace engine::skeleton {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

class Bone {
 public:
  const BoneData& data;
  BonePose pose;  // local, relative to the parent
  // The local pose the world transform was made from: the pose, as constraints changed it.
  // Kept only while constraints apply (skeletons without them leave it unused).
  BonePose applied;
  // World transform in the skeleton's frame: a point (lx, ly) of the bone is at
  // (a lx + b ly + worldX, c lx + d ly + worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  explicit Bone(const BoneData& d) : data(d) {}
  const std::string& name() const { return data.name; }
  Point localToWorld(float lx, float ly) const { return {a * lx + b * ly + worldX, c * lx + d * ly + worldY}; }
  float worldRotationX() const;  // degrees
  float worldScaleX() const;
  float worldScaleY() const;
};

class Slot {
 public:
  const SlotData& data;
  Bone& bone;
  Color color;
  const Attachment* attachment = nullptr;
  int sequenceIndex = -1;  // the frame a sequence shows; -1: the attachment's setup frame
  // Deform keys' offsets of the attachment's vertices (Attachment::deformSize numbers);
  // empty: the vertices as set up.
  std::vector<float> deform;

  Slot(const SlotData& d, Bone& b) : data(d), bone(b), color(d.color) {}
  const std::string& name() const { return data.name; }
  // Shows another attachment, from its setup frame; the deform stays only when the new
  // attachment follows the same keys.
  void setAttachment(const Attachment* a) {
    if (a == attachment) return;
    if (!a || !attachment || a->keyedAs() != attachment->keyedAs()) deform.clear();
    attachment = a;
    sequenceIndex = -1;
  }
  // The sequence frame shown, or null when the attachment is not a sequence.
  const AttachmentFrame* frame() const {
    if (!attachment || attachment->frames.empty()) return nullptr;
    const int last = static_cast<int>(attachment->frames.size()) - 1;
    const int i = sequenceIndex < 0 ? attachment->setupFrame : (sequenceIndex < last ? sequenceIndex : last);
    return &attachment->frames[static_cast<size_t>(i)];
  }
};

// The animated values of a constraint (the rest stays as set up).
struct IkPose {
  float mix = 1, softness = 0;
  int bendDirection = 1;
  bool compress = false, stretch = false;
};

struct TransformMix {
  float rotate = 1, x = 1, y = 1, scaleX = 1, scaleY = 1, shearY = 1;
};

struct IkConstraint {
  const IkConstraintData& data;
  IkPose pose;
  bool active = true;  // off while a constraint that needs a skin lacks it
};

struct TransformConstraint {
  const TransformConstraintData& data;
  TransformMix mix;
  bool active = true;
};

// The values animations blend from: the setup pose on the lowest track, the pose of the
// tracks below on the others. Deforms: per slot, or null for none (the setup vertices).
struct PoseBase {
  const BonePose* bones = nullptr;
  const Color* colors = nullptr;
  const IkPose* ik = nullptr;
  const TransformMix* transforms = nullptr;
  const std::vector<float>* deforms = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Slot indices from back to front.
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }
  Color color;  // multiplies every slot

  void setToSetupPose();
  void setBonesToSetupPose();  // and the constraints' mixes
  void setSlotsToSetupPose();  // colours, setup attachments, deforms and the draw order
  // World transforms from the local poses, then the constraints in their order, each
  // followed by the bones under the ones it moved.
  void updateWorldTransform();

  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  // The skin's attachment, else the default skin's; null when neither has it.
  const Attachment* getAttachment(int slot, std::string_view attachmentName) const;
  const Attachment* getAttachment(std::string_view slotName, std::string_view attachmentName) const;
  // Shows the named attachment in the slot; an empty name clears it. False when the slot
  // or the attachment is unknown (nothing changes then).
  bool setAttachment(std::string_view slotName, std::string_view attachmentName);

  std::vector<IkConstraint>& ikConstraints() { return ik_; }
  std::vector<TransformConstraint>& transformConstraints() { return transforms_; }
  IkConstraint* findIkConstraint(std::string_view name);
  TransformConstraint* findTransformConstraint(std::string_view name);

  const Skin* skin() const { return skin_; }
  // Switches to the named skin (empty: none); slots that show an attachment of the old skin
  // take the new skin's attachment of the same name, and empty slots (every slot, with no
  // skin before) take their setup attachment from the new one when it has it. False when
  // there is no such skin.
  bool setSkin(std::string_view name);

  // The setup pose of every bone, and setup colours, as animations blend from them.
  const std::vector<BonePose>& setupBones() const { return setupBones_; }
  const std::vector<Color>& setupColors() const { return setupColors_; }
  PoseBase setupBase() const;
  bool hasConstraints() const { return !ik_.empty() || !transforms_.empty(); }

  // For constraints: the axes a bone takes from its parent (the parent's, less what the
  // bone does not inherit; none for the root), the world transform remade from the applied
  // pose, and the applied pose read back from a world transform a constraint changed.
  void parentAxes(const Bone& bone, float& pa, float& pb, float& pc, float& pd) const;
  void updateWorld(Bone& bone);
  void updateAppliedFromWorld(Bone& bone);

  // The skeleton-frame box of every attachment shown (empty when nothing shows).
  Bounds attachmentBounds() const;
  // The vertices of a slot's attachment in the skeleton's frame, x, y pairs.
  void worldVertices(const Slot& slot, std::vector<float>& out) const;

 private:
  // One constraint in the order they apply, with the bones to remake after it: those below
  // the bones it moves.
  struct ConstraintStep {
    bool ik;
    int index;
    std::vector<int> below;
  };
  void poseBones(size_t first, size_t last, bool applied);  // world transforms of bones first..last-1
  void orderConstraints();
  void updateActiveConstraints();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  std::vector<BonePose> setupBones_;
  std::vector<Color> setupColors_;
  std::vector<IkConstraint> ik_;
  std::vector<TransformConstraint> transforms_;
  std::vector<IkPose> setupIk_;
  std::vector<TransformMix> setupTransforms_;
  std::vector<ConstraintStep> steps_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine::skeleton
