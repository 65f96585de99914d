#pragma once
// Skeleton data: the stateless description read from a skeleton file (bones, slots, skins
// with their attachments, event definitions, animations). Any number of posed skeletons
// share one of these.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/skeleton/animation.h"

namespace engine::skeleton {

class Atlas;
struct AtlasPage;
struct AtlasRegion;

// How a bone takes its parent's transform.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // parents always come before their children
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  Inherit inherit = Inherit::Normal;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color;
  std::string attachmentName;  // the setup attachment; empty: none
  SlotBlend blend = SlotBlend::Normal;
};

// Clipping attachments draw nothing: the slots after theirs in the draw order, up to and
// including their end slot, are drawn only inside their polygon.
enum class AttachmentType { Region, Mesh, Clipping };

// One image of an attachment that shows a sequence of images, frame by frame.
struct AttachmentFrame {
  const AtlasRegion* region = nullptr;  // null when the atlas lacks the image: the frame shows nothing
  const AtlasPage* page = nullptr;
  float offsets[8] = {};  // regions: as Attachment::offsets
  std::vector<float> uvs;
};

// What a slot shows. Vertices are made in the skeleton's own frame from the bones' world
// transforms; texture coordinates are on the region's page.
struct Attachment {
  std::string name;
  std::string path;  // region name in the atlas
  AttachmentType type = AttachmentType::Region;
  Color color;
  const AtlasRegion* region = nullptr;
  const AtlasPage* page = nullptr;

  // Region: the four corners (x, y pairs) in the bone's frame, and their texture coordinates.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  float offsets[8] = {};

  // Mesh and clipping: unweighted vertices are x, y pairs in the bone's frame; weighted ones
  // are, per vertex, a bone count followed by (bone index, x, y, weight) for each of its bones.
  std::vector<float> vertices;
  bool weighted = false;
  int vertexCount = 0;
  std::vector<int> triangles;
  // How many numbers a deform key moves: an x, y offset per vertex, or for weighted
  // vertices per (vertex, bone) pair.
  int deformSize = 0;
  int clipEnd = -1;  // clipping: the last slot clipped (-1: every slot after this one)

  std::vector<float> uvs;        // page texture coordinates per vertex (4 for regions)
  std::vector<float> regionUVs;  // meshes: coordinates over the original image, as read

  // A sequence: every frame in order, and the one the setup pose shows (region, page,
  // offsets and uvs above are that frame's). Empty for an attachment of one image.
  std::vector<AttachmentFrame> frames;
  int setupFrame = 0;
  // The attachment whose deform and sequence keys drive this one: itself, or for a linked
  // mesh that follows its parent's keys, the parent.
  const Attachment* timelineAttachment = nullptr;  // null: itself

  const Attachment* keyedAs() const { return timelineAttachment ? timelineAttachment : this; }
};

class Skin {
 public:
  std::string name;
  // Attachments by slot index and attachment name.
  const Attachment* find(int slot, std::string_view attachmentName) const;
  void add(int slot, std::unique_ptr<Attachment> attachment);
  // Attachments by slot index, then by name.
  using SlotAttachments = std::map<std::string, std::unique_ptr<Attachment>, std::less<>>;
  const std::map<int, SlotAttachments>& all() const { return attachments_; }
  // The constraints that apply only while this skin is on (those marked as needing a skin).
  std::vector<std::string> constraints;

 private:
  std::map<int, SlotAttachments> attachments_;
};

// Turns one or two bones so the tip of the last reaches for the target bone. Two bones are
// a parent and its child, like a thigh and a shin.
struct IkConstraintData {
  std::string name;
  int order = 0;              // constraints of every kind apply by this, lowest first
  bool skinRequired = false;  // applies only while the skin lists it
  std::vector<int> bones;     // one, or a parent and its child
  int target = 0;
  float mix = 1;       // 0: the bones keep their own rotation, 1: they reach for the target
  float softness = 0;  // two bones: how far before full reach the chain starts to slow
  int bendDirection = 1;  // two bones: the way the joint bends, 1 (positive rotation) or -1
  bool compress = false;  // one bone: scaled down to a target closer than its length
  bool stretch = false;   // scaled up (the parent, for two) to reach a target out of reach
  bool uniform = false;   // compress and stretch scale both axes
};

// Moves bones toward the target bone's transform (plus offsets), each property by its mix.
// World constraints work on the bones' world transforms; local ones on their local pose.
// Relative ones add the target's transform instead of taking it.
struct TransformConstraintData {
  std::string name;
  int order = 0;
  bool skinRequired = false;
  std::vector<int> bones;
  int target = 0;
  bool local = false, relative = false;
  float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
  float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
};

struct SkeletonData {
  std::string version;
  std::shared_ptr<const Atlas> atlas;  // what the attachments' regions and pages live in
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;  // the default skin first when there is one
  std::vector<std::unique_ptr<EventData>> events;
  std::vector<std::unique_ptr<Animation>> animations;
  std::vector<IkConstraintData> ikConstraints;
  std::vector<TransformConstraintData> transformConstraints;
  bool hasDeformKeys = false;  // some animation keys deforms

  const Skin* defaultSkin() const;
  const Skin* findSkin(std::string_view name) const;
  int findBone(std::string_view name) const;  // -1 when absent
  int findSlot(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  int findIkConstraint(std::string_view name) const;  // -1 when absent
  int findTransformConstraint(std::string_view name) const;
};

}  // namespace engine::skeleton
