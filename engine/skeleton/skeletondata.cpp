/*
 * Looks up the parts of a loaded skeleton by name and stores attachments in skins. The searches
 * over bones, slots, skins, events, animations and constraints walk a vector from the front, so
 * the first of two equal names wins and the cost grows with the list. What the returned pointers
 * refer to stays owned by the skeleton or skin.
 */
#include "engine/skeleton/skeletondata.h"

namespace engine::skeleton {

const Attachment* Skin::find(int slot, std::string_view attachmentName) const {
  const auto slotIt = attachments_.find(slot);
  if (slotIt == attachments_.end()) return nullptr;
  const auto it = slotIt->second.find(attachmentName);
  return it == slotIt->second.end() ? nullptr : it->second.get();
}

void Skin::add(int slot, std::unique_ptr<Attachment> attachment) {
  // The name is copied first because the attachment is moved away in the next statement. Adding
  // the same slot and name again replaces and destroys the earlier attachment, and with it what
  // earlier results of find point to.
  std::string key = attachment->name;
  attachments_[slot][std::move(key)] = std::move(attachment);
}

const Skin* SkeletonData::defaultSkin() const { return findSkin("default"); }

const Skin* SkeletonData::findSkin(std::string_view name) const {
  for (const auto& s : skins)
    if (s->name == name) return s.get();
  return nullptr;
}

int SkeletonData::findBone(std::string_view name) const {
  for (const auto& b : bones)
    if (b.name == name) return b.index;
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (const auto& s : slots)
    if (s.name == name) return s.index;
  return -1;
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
  for (const auto& e : events)
    if (e->name == name) return e.get();
  return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a->name == name) return a.get();
  return nullptr;
}

int SkeletonData::findIkConstraint(std::string_view name) const {
  for (size_t i = 0; i < ikConstraints.size(); ++i)
    if (ikConstraints[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findTransformConstraint(std::string_view name) const {
  for (size_t i = 0; i < transformConstraints.size(); ++i)
    if (transformConstraints[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::skeleton
