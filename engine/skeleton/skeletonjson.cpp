/*
 * Builds a SkeletonData from the JSON text of a skeleton file, accepting both current and older
 * layouts. readSkeletonJson parses the text and hands the root to a Reader, which fills one
 * SkeletonData section by section; names in later sections are resolved to indices or pointers
 * into earlier ones, so the order of the calls matters. Broken structure throws ReadError and ends
 * the read with an error text, while lesser problems cost just the part concerned or fall back to
 * a default. Attachments also get their corners and page coordinates here, from the atlas regions
 * they name.
 */
#include "engine/skeleton/skeletonjson.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/skeleton/atlas.h"
#include "engine/system/log.h"

namespace engine::skeleton {

namespace {

using json = nlohmann::json;

// Thrown inside Reader to give up on the whole file; readSkeletonJson catches it and passes what
// on as the error text. Problems that cost just one attachment, timeline or constraint do not use
// it.
struct ReadError {
  std::string what;
};

// Returns the fallback when the key is missing, when its value is not a JSON number, or when it is
// not finite as a float, so callers need no checks of their own. A number written as text, such as
// "5", counts as not a number.
float num(const json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  const float v = it->get<float>();
  return std::isfinite(v) ? v : fallback;
}

// Whole numbers from data that may hold anything: out-of-range values are clamped rather
// than converted (which would be undefined).
int wholeNum(const json& j, const char* key, int fallback) {
  const float v = num(j, key, static_cast<float>(fallback));
  return static_cast<int>(std::clamp(v, -1e9f, 1e9f));
}

std::string str(const json& j, const char* key, std::string fallback = {}) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

// Reads two hex digits at position at as 0 to 255: "8F" gives 8 * 16 + 15 = 143. Text that ends
// too early or holds another character gives 255, so a damaged colour channel comes out full
// rather than black.
int hexPair(std::string_view s, size_t at) {
  if (s.size() < at + 2) return 255;
  int v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = s[i];
    v *= 16;
    if (c >= '0' && c <= '9')
      v += c - '0';
    else if (c >= 'a' && c <= 'f')
      v += c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v += c - 'A' + 10;
    else
      return 255;
  }
  return v;
}

// "RRGGBBAA" or "RRGGBB" (alpha 1).
Color hexColor(std::string_view s) {
  return {hexPair(s, 0) / 255.0f, hexPair(s, 2) / 255.0f, hexPair(s, 4) / 255.0f,
          s.size() >= 8 ? hexPair(s, 6) / 255.0f : 1.0f};
}

Inherit inheritFrom(const std::string& s) {
  if (s == "onlyTranslation") return Inherit::OnlyTranslation;
  if (s == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
  if (s == "noScale") return Inherit::NoScale;
  if (s == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
  return Inherit::Normal;
}

SlotBlend blendFrom(const std::string& s) {
  if (s == "additive") return SlotBlend::Additive;
  if (s == "multiply") return SlotBlend::Multiply;
  if (s == "screen") return SlotBlend::Screen;
  return SlotBlend::Normal;
}

// Holds the state of one read. The data is moved out at the end, and pendingLinks_ and leftOut_
// are never cleared, so a Reader serves for one call of read.
class Reader {
 public:
  Reader(std::shared_ptr<const Atlas> atlas) : atlas_(std::move(atlas)) {}

  std::shared_ptr<SkeletonData> read(const json& root) {
    if (!root.is_object()) throw ReadError{"not a skeleton"};
    data_ = std::make_shared<SkeletonData>();
    data_->atlas = atlas_;
    if (const auto it = root.find("skeleton"); it != root.end() && it->is_object()) data_->version = str(*it, "spine");
    // rfind with position 0 tests for a prefix. The flag selects how readCurve reads its handles,
    // so it must be set before readAnimations; a file without a version is read as a current one.
    legacyCurves_ = data_->version.rfind("3.", 0) == 0 || data_->version.rfind("2.", 0) == 0;
    // Each step leans on the ones before it: slots and constraints look up bones, skins look up
    // slots and check bone numbers against the bone list, linked meshes need every skin, and
    // animations refer to skins, events and constraints. Moving a step ahead of what it looks up
    // would make valid names seem unknown.
    readBones(root);
    readSlots(root);
    readIkConstraints(root);
    readTransformConstraints(root);
    noteConstraints(root);
    readSkins(root);
    linkMeshes();
    readEvents(root);
    readAnimations(root);
    reportLeftOut();
    return std::move(data_);
  }

 private:
  // ---- What this runtime leaves out -------------------------------------------------------

  // Remembers a feature the skeleton uses that is not drawn or applied, with the names of
  // what uses it, for the one line that tells the artist why the skeleton looks wrong.
  void leaveOut(const std::string& feature, const std::string& name) {
    auto& names = leftOut_[feature];
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }

  void noteConstraints(const json& root) {
    static const std::pair<const char*, const char*> kinds[] = {{"path", "path constraints"},
                                                                {"physics", "physics constraints"}};
    for (const auto& [key, feature] : kinds) {
      const auto it = root.find(key);
      if (it == root.end() || !it->is_array()) continue;
      for (const json& c : *it)
        if (c.is_object()) leaveOut(feature, str(c, "name", "?"));
    }
  }

  void reportLeftOut() const {
    if (leftOut_.empty()) return;
    constexpr size_t kNamesShown = 4;
    std::string line = "[SPINE] - This skeleton uses what the runtime leaves out, so it may look wrong:";
    bool first = true;
    for (const auto& [feature, names] : leftOut_) {
      line += first ? " " : "; ";
      first = false;
      line += feature + " (";
      for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) line += (i ? ", " : "") + names[i];
      if (names.size() > kNamesShown) line += " and " + std::to_string(names.size() - kNamesShown) + " more";
      line += ")";
    }
    log::write(line);
  }

  // ---- Structure ------------------------------------------------------------------------

  void readBones(const json& root) {
    // The one section that must exist and hold something. A bad entry ends the read, since a later
    // bone, slot or weight may refer to it; weighted vertices do so by number, so skipping an
    // entry would shift the ones after it.
    const auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) throw ReadError{"no bones"};
    for (const json& b : *it) {
      if (!b.is_object()) throw ReadError{"bad bone"};
      BoneData bd;
      bd.name = str(b, "name");
      if (bd.name.empty()) throw ReadError{"bone without a name"};
      bd.index = static_cast<int>(data_->bones.size());
      const std::string parent = str(b, "parent");
      if (!parent.empty()) {
        // Searches just the bones already stored, so a parent listed after its child, or a bone
        // naming itself, is unknown and ends the read. This enforces that parents come first and
        // rules out cycles.
        bd.parent = data_->findBone(parent);
        if (bd.parent < 0) throw ReadError{"unknown parent bone " + parent};
      }
      bd.length = num(b, "length", 0);
      bd.x = num(b, "x", 0), bd.y = num(b, "y", 0), bd.rotation = num(b, "rotation", 0);
      bd.scaleX = num(b, "scaleX", 1), bd.scaleY = num(b, "scaleY", 1);
      bd.shearX = num(b, "shearX", 0), bd.shearY = num(b, "shearY", 0);
      bd.inherit = inheritFrom(str(b, "inherit", str(b, "transform", "normal")));
      data_->bones.push_back(std::move(bd));
    }
  }

  void readSlots(const json& root) {
    const auto it = root.find("slots");
    if (it == root.end()) return;
    if (!it->is_array()) throw ReadError{"bad slots"};
    for (const json& s : *it) {
      if (!s.is_object()) throw ReadError{"bad slot"};
      SlotData sd;
      sd.name = str(s, "name");
      // Slots are numbered in file order, which is also the setup draw order that drawOrderFrom
      // moves them from.
      sd.index = static_cast<int>(data_->slots.size());
      const std::string bone = str(s, "bone");
      sd.bone = data_->findBone(bone);
      if (sd.name.empty() || sd.bone < 0) throw ReadError{"slot " + sd.name + " on unknown bone " + bone};
      sd.color = hexColor(str(s, "color", "FFFFFFFF"));
      sd.attachmentName = str(s, "attachment");
      sd.blend = blendFrom(str(s, "blend", "normal"));
      if (s.contains("dark")) leaveOut("two-colour tint", sd.name);
      data_->slots.push_back(std::move(sd));
    }
  }

  // Bone names to indices; false when one is unknown.
  bool boneList(const json& c, const char* key, std::vector<int>& out) const {
    // On false, out may already hold the bones before the bad one; both callers drop the
    // constraint in that case. An empty list counts as a failure, so a constraint that is kept has
    // at least one bone.
    const auto it = c.find(key);
    if (it == c.end() || !it->is_array() || it->empty()) return false;
    for (const json& b : *it) {
      const int bone = b.is_string() ? data_->findBone(b.get<std::string>()) : -1;
      if (bone < 0) return false;
      out.push_back(bone);
    }
    return true;
  }

  void readIkConstraints(const json& root) {
    const auto it = root.find("ik");
    if (it == root.end() || !it->is_array()) return;
    for (const json& c : *it) {
      if (!c.is_object()) continue;
      IkConstraintData ik;
      ik.name = str(c, "name", "?");
      ik.target = data_->findBone(str(c, "target"));
      // Two bones are a parent and its own child; more the format does not have.
      const bool chain = boneList(c, "bones", ik.bones) && ik.bones.size() <= 2 &&
                         (ik.bones.size() == 1 || data_->bones[static_cast<size_t>(ik.bones[1])].parent == ik.bones[0]);
      // The test above relies on its order: boneList fills ik.bones, and the size checks guard the
      // look at bones[1]. With bones 3 and 4, the chain holds if bone 4 has parent 3. A dropped
      // constraint shifts the indices of those after it, which is harmless to animations because
      // they find constraints by name.
      if (!chain || ik.target < 0) {
        log::write("[SPINE] - IK constraint " + ik.name + " is left out: its bones or target are not a chain of this skeleton");
        continue;
      }
      ik.order = wholeNum(c, "order", 0);
      ik.skinRequired = boolean(c, "skin", false);
      ik.mix = num(c, "mix", 1);
      ik.softness = num(c, "softness", 0);
      ik.bendDirection = boolean(c, "bendPositive", true) ? 1 : -1;
      ik.compress = boolean(c, "compress", false);
      ik.stretch = boolean(c, "stretch", false);
      ik.uniform = boolean(c, "uniform", false);
      data_->ikConstraints.push_back(std::move(ik));
    }
  }

  void readTransformConstraints(const json& root) {
    const auto it = root.find("transform");
    if (it == root.end() || !it->is_array()) return;
    for (const json& c : *it) {
      if (!c.is_object()) continue;
      TransformConstraintData t;
      t.name = str(c, "name", "?");
      t.target = data_->findBone(str(c, "target"));
      if (!boneList(c, "bones", t.bones) || t.target < 0) {
        log::write("[SPINE] - Transform constraint " + t.name + " is left out: it names an unknown bone");
        continue;
      }
      t.order = wholeNum(c, "order", 0);
      t.skinRequired = boolean(c, "skin", false);
      t.local = boolean(c, "local", false);
      t.relative = boolean(c, "relative", false);
      t.offsetRotation = num(c, "rotation", 0);
      t.offsetX = num(c, "x", 0), t.offsetY = num(c, "y", 0);
      t.offsetScaleX = num(c, "scaleX", 0), t.offsetScaleY = num(c, "scaleY", 0);
      t.offsetShearY = num(c, "shearY", 0);
      // Writes through the address of mixRotate into the six mix fields, which
      // TransformConstraintData declares in a row in the order transformMixes fills them.
      // Reordering those fields would put mixes in the wrong place.
      transformMixes(c, &t.mixRotate);
      data_->transformConstraints.push_back(std::move(t));
    }
  }

  // The six mixes of a transform constraint or key: rotate, x, y, scale x, scale y, shear y.
  // Current files name each (y defaulting to x, scale y to scale x); older ones have one
  // mix for translation and one for scale.
  static void transformMixes(const json& j, float* out) {
    // out[1] must be set before out[2], and out[3] before out[4], as they serve as defaults. With
    // just translateMix 0.3, x and y both become 0.3; with mixX 0.5 and mixY 0.2, each keeps its
    // own. A mix given under neither name is 1. The order is also the channel order of Transform
    // timelines.
    out[0] = num(j, "mixRotate", num(j, "rotateMix", 1));
    out[1] = num(j, "mixX", num(j, "translateMix", 1));
    out[2] = num(j, "mixY", out[1]);
    out[3] = num(j, "mixScaleX", num(j, "scaleMix", 1));
    out[4] = num(j, "mixScaleY", out[3]);
    out[5] = num(j, "mixShearY", num(j, "shearMix", 1));
  }

  void readSkins(const json& root) {
    const auto it = root.find("skins");
    if (it == root.end()) return;
    if (it->is_array()) {  // version 4: a list of named skins
      for (const json& s : *it) {
        if (!s.is_object()) continue;
        // readSkin adds nothing for a skin without a name or with attachments that are not an
        // object. The name test after it then skips the constraint lists, which would otherwise be
        // added to the skin read before.
        readSkin(str(s, "name"), s.contains("attachments") ? s["attachments"] : json::object());
        // The constraints that apply only while this skin is on.
        if (data_->skins.empty() || data_->skins.back()->name != str(s, "name")) continue;
        for (const char* kind : {"ik", "transform", "path", "physics"})
          if (const auto list = s.find(kind); list != s.end() && list->is_array())
            for (const json& n : *list)
              if (n.is_string()) data_->skins.back()->constraints.push_back(n.get<std::string>());
      }
    } else if (it->is_object()) {  // version 3: skins keyed by name
      for (const auto& [name, s] : it->items()) readSkin(name, s);
    }
    // The default skin goes first: lookups fall back to it.
    std::stable_partition(data_->skins.begin(), data_->skins.end(),
                          [](const std::unique_ptr<Skin>& s) { return s->name == "default"; });
  }

  void readSkin(const std::string& name, const json& slots) {
    if (name.empty() || !slots.is_object()) return;
    auto skin = std::make_unique<Skin>();
    skin->name = name;
    for (const auto& [slotName, attachments] : slots.items()) {
      const int slot = data_->findSlot(slotName);
      if (slot < 0 || !attachments.is_object()) {
        log::write("[SPINE] - Skin " + name + " names an unknown slot: " + slotName);
        continue;
      }
      for (const auto& [attachmentName, a] : attachments.items())
        if (auto att = readAttachment(slot, attachmentName, a)) skin->add(slot, std::move(att));
    }
    data_->skins.push_back(std::move(skin));
  }

  // Makes one attachment, or returns null when it is to be left out of the skin, as for an unknown
  // type or an image the atlas lacks. Faulty mesh numbers throw instead and end the whole read.
  // The slot is needed just for linked meshes, whose parent is sought in the same slot.
  std::unique_ptr<Attachment> readAttachment(int slot, const std::string& name, const json& a) {
    if (!a.is_object()) return nullptr;
    const std::string type = str(a, "type", "region");
    // Clipping is handled first because it has no image; the region lookup below would drop it.
    if (type == "clipping") return readClipping(name, a);
    if (type != "region" && type != "mesh" && type != "linkedmesh") return nullptr;  // nothing to draw
    auto att = std::make_unique<Attachment>();
    att->name = name;
    // The name, which is the key in the skin, is what Skin::find goes by; the path is what the
    // atlas is asked for. With neither a path nor a name field the two are equal.
    att->path = str(a, "path", str(a, "name", name));
    att->color = hexColor(str(a, "color", "FFFFFFFF"));
    const auto sequence = a.find("sequence");
    if (!(sequence != a.end() && sequence->is_object() ? findFrames(*att, *sequence) : findRegion(*att))) return nullptr;
    if (type == "region") {
      att->x = num(a, "x", 0), att->y = num(a, "y", 0), att->rotation = num(a, "rotation", 0);
      att->scaleX = num(a, "scaleX", 1), att->scaleY = num(a, "scaleY", 1);
      // Width and height default to the size of the untrimmed image. For a sequence that is the
      // first frame found, so findFrames must have set the region by now.
      att->width = num(a, "width", static_cast<float>(att->region->originalWidth));
      att->height = num(a, "height", static_cast<float>(att->region->originalHeight));
      placeImages(*att);
      return att;
    }
    // Set before readMesh or linkMeshes places the images: placeImages goes by the type, and the
    // default is Region.
    att->type = AttachmentType::Mesh;
    if (type == "linkedmesh") {
      // The geometry comes from the parent mesh once every skin is read. Older files name
      // the switch for following the parent's keys "deform".
      const bool followsKeys = boolean(a, "timelines", boolean(a, "deform", true));
      // The raw pointer stays valid when the attachment is moved into its skin, because moving a
      // unique_ptr leaves the object where it is. Until linkMeshes runs, the mesh has no vertices.
      pendingLinks_.push_back({att.get(), str(a, "skin", "default"), slot, str(a, "parent"), followsKeys});
      return att;
    }
    readMesh(*att, a);
    return att;
  }

  std::unique_ptr<Attachment> readClipping(const std::string& name, const json& a) {
    auto att = std::make_unique<Attachment>();
    att->name = name;
    att->type = AttachmentType::Clipping;
    const std::string end = str(a, "end");
    att->clipEnd = end.empty() ? -1 : data_->findSlot(end);
    if (!end.empty() && att->clipEnd < 0) log::write("[SPINE] - Clipping " + name + " ends at an unknown slot: " + end);
    const int count = std::clamp(wholeNum(a, "vertexCount", 0), 0, 100000);
    readVertices(*att, floats(a, "vertices"), count);
    return att;
  }

  static bool boolean(const json& j, const char* key, bool fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
  }

  const AtlasPage* pageOf(const AtlasRegion* r) const {
    return r ? &atlas_->pages()[static_cast<size_t>(r->page)] : nullptr;
  }

  bool findRegion(Attachment& att) {
    // Without an atlas no region is found, so regions and meshes are dropped and just clipping
    // attachments remain.
    att.region = atlas_ ? atlas_->findRegion(att.path) : nullptr;
    if (!att.region) {
      log::write("[SPINE] - Region not found in atlas: " + att.path);
      return false;
    }
    att.page = pageOf(att.region);
    return true;
  }

  // A sequence's frames are the regions named by the path followed by the frame number
  // (from `start`, padded with zeros to `digits`), or, in atlases that keep the number
  // apart, the path's regions by their index. The attachment's own region is the first
  // frame found, until the images are placed.
  bool findFrames(Attachment& att, const json& sequence) {
    constexpr int kMaxFrames = 10000;
    const int count = std::clamp(wholeNum(sequence, "count", 0), 0, kMaxFrames);
    if (count == 0) return findRegion(att);
    const int start = wholeNum(sequence, "start", 1);
    const int digits = std::clamp(wholeNum(sequence, "digits", 0), 0, 12);
    // Clamped to the last frame, so placeImages can index the frames with it unchecked: with count
    // 8, a setup of 12 becomes 7.
    att.setupFrame = std::clamp(wholeNum(sequence, "setup", 0), 0, count - 1);
    att.frames.resize(static_cast<size_t>(count));
    std::vector<std::string> missing;
    for (int i = 0; i < count; ++i) {
      // Path run, start 1 and digits 4 give run0001, run0002 and so on; a number with more digits
      // than that is not cut.
      std::string number = std::to_string(start + i);
      if (number.size() < static_cast<size_t>(digits)) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
      const std::string frameName = att.path + number;
      const AtlasRegion* r = atlas_ ? atlas_->findRegion(frameName) : nullptr;
      if (!r && atlas_) r = atlas_->findRegion(att.path, start + i);
      if (!r) missing.push_back(frameName);
      att.frames[static_cast<size_t>(i)].region = r;
      att.frames[static_cast<size_t>(i)].page = pageOf(r);
      // The first frame found supplies the default size of a region attachment and shows that at
      // least one frame exists. Missing frames stay in the list with a null region, so the frames
      // after them keep their numbers.
      if (r && !att.region) att.region = r, att.page = pageOf(r);
    }
    if (!missing.empty())
      log::write("[SPINE] - Region not found in atlas: " + missing[0] +
                 (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more frames of " + att.path : ""));
    if (!att.region) att.frames.clear();
    return att.region != nullptr;
  }

  // Places every image of the attachment (each frame of a sequence) and makes the fields of
  // the attachment itself those of the image the setup pose shows.
  static void placeImages(Attachment& att) {
    auto place = [&att](const AtlasRegion& r, const AtlasPage& p, float* offsets, std::vector<float>& uvs) {
      if (att.type == AttachmentType::Region)
        placeRegion(att, r, p, offsets, uvs);
      else
        meshPageUVs(att, r, p, uvs);
    };
    if (att.frames.empty()) {
      place(*att.region, *att.page, att.offsets, att.uvs);
      return;
    }
    for (AttachmentFrame& f : att.frames)
      if (f.region) place(*f.region, *f.page, f.offsets, f.uvs);
    // The setup frame may be one whose image is missing. Its null region and page are then taken
    // over, and nothing is left of the first frame found.
    const AttachmentFrame& setup = att.frames[static_cast<size_t>(att.setupFrame)];
    att.region = setup.region;
    att.page = setup.page;
    std::copy(std::begin(setup.offsets), std::end(setup.offsets), att.offsets);
    att.uvs = setup.uvs;
  }

  // The corners of the packed pixels in the bone's frame, and where they are on the page.
  static void placeRegion(const Attachment& att, const AtlasRegion& r, const AtlasPage& page, float* offsets,
                          std::vector<float>& uvs) {
    // The original size is that of the untrimmed image, so sx and sy are units per image pixel.
    // For an image 100 wide, trimmed to 80 with offsetX 10, at width 200 and scale 1: sx is 2,
    // left is (10 - 50) * 2 = -80 and right is -80 + 160 = 80. The maximum with 1 prevents a
    // division by zero.
    const float ow = static_cast<float>(std::max(1, r.originalWidth));
    const float oh = static_cast<float>(std::max(1, r.originalHeight));
    const float sx = att.width / ow * att.scaleX, sy = att.height / oh * att.scaleY;
    const float left = (r.offsetX - ow / 2) * sx, bottom = (r.offsetY - oh / 2) * sy;
    const float right = left + r.width * sx, top = bottom + r.height * sy;
    const float rad = att.rotation * static_cast<float>(M_PI / 180.0);
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Image order: top-left, top-right, bottom-right, bottom-left (the frame has y up).
    const float corners[8] = {left, top, right, top, right, bottom, left, bottom};
    const float st[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    uvs.resize(8);
    for (int i = 0; i < 4; ++i) {
      const float px = corners[i * 2], py = corners[i * 2 + 1];
      // Rotates the scaled corner first and then moves it by the attachment's x and y; the other
      // order would swing that position around the bone as well.
      offsets[i * 2] = att.x + px * cs - py * sn;
      offsets[i * 2 + 1] = att.y + px * sn + py * cs;
      r.pageUV(page, st[i * 2], st[i * 2 + 1], uvs[i * 2], uvs[i * 2 + 1]);
    }
  }

  // Mesh coordinates are over the original image (u right, v down); the packed pixels may
  // be a trimmed part of it.
  static void meshPageUVs(const Attachment& att, const AtlasRegion& r, const AtlasPage& page, std::vector<float>& uvs) {
    const float ow = static_cast<float>(r.originalWidth), oh = static_cast<float>(r.originalHeight);
    const float pw = static_cast<float>(std::max(1, r.width)), ph = static_cast<float>(std::max(1, r.height));
    // offsetY counts from the bottom of the image while v runs down, so the distance trimmed at
    // the top has to be worked out: an image 50 high with offsetY 5 and 30 packed rows leaves 50 -
    // 5 - 30 = 15.
    const float top = oh - static_cast<float>(r.offsetY) - static_cast<float>(r.height);
    uvs.resize(att.regionUVs.size());
    for (size_t i = 0; i + 1 < att.regionUVs.size(); i += 2) {
      // With an image 100 wide, 80 of it packed from offsetX 10, u 0.1 gives (10 - 10) / 80 = 0
      // and u 0.9 gives 1. Points over the trimmed border fall outside 0 to 1 and are not clamped.
      const float s = (att.regionUVs[i] * ow - static_cast<float>(r.offsetX)) / pw;
      const float t = (att.regionUVs[i + 1] * oh - top) / ph;
      r.pageUV(page, s, t, uvs[i], uvs[i + 1]);
    }
  }

  static std::vector<float> floats(const json& a, const char* key) {
    std::vector<float> out;
    const auto it = a.find(key);
    if (it == a.end() || !it->is_array()) return out;
    out.reserve(it->size());
    // A value that is not a number becomes 0 instead of being skipped, so the numbers after it
    // keep their positions.
    for (const json& v : *it) out.push_back(v.is_number() ? v.get<float>() : 0.0f);
    return out;
  }

  void readMesh(Attachment& att, const json& a) {
    // The texture coordinates fix the vertex count, one vertex per u, v pair, so they must be read
    // before the vertices, and the vertices before the triangles, which are checked against
    // vertexCount.
    att.regionUVs = floats(a, "uvs");
    readVertices(att, floats(a, "vertices"), static_cast<int>(att.regionUVs.size() / 2));
    if (const auto it = a.find("triangles"); it != a.end() && it->is_array()) {
      for (const json& t : *it) {
        const int v = t.is_number_integer() ? t.get<int>() : -1;
        if (v < 0 || v >= att.vertexCount) throw ReadError{"mesh " + att.name + " has a bad triangle"};
        att.triangles.push_back(v);
      }
    }
    // Cuts off an incomplete last triangle: 7 indices become 6.
    att.triangles.resize(att.triangles.size() / 3 * 3);
    placeImages(att);
  }

  // Vertices of a mesh or clipping polygon: x, y pairs, or as many numbers of another count
  // are weighted ones.
  void readVertices(Attachment& att, const std::vector<float>& vertices, int count) {
    att.vertexCount = count;
    // The amount of numbers decides the form. Three vertices take 6 numbers as pairs, but 15 when
    // each is weighted to one bone (1 + 4 per vertex), so weighted data with at least one bone per
    // vertex cannot be mistaken for pairs.
    if (vertices.size() == static_cast<size_t>(count) * 2) {
      att.vertices = vertices;
      att.deformSize = count * 2;
    } else {
      // Weighted: per vertex a bone count, then (bone, x, y, weight) for each bone.
      att.weighted = true;
      // k is where the current vertex starts. A vertex with two bones takes 1 + 2 * 4 = 9 numbers
      // and adds 4 to deformSize, an x and a y for each bone.
      size_t k = 0;
      for (int i = 0; i < att.vertexCount; ++i) {
        if (k >= vertices.size()) throw ReadError{"mesh " + att.name + " has too few vertices"};
        // Checked as a float before the conversion to int. The tests refuse negative and
        // fractional counts, and counts that claim more groups of four than remain, so the inner
        // loop stays within the vector.
        const float countF = vertices[k];
        if (!(countF >= 0) || countF != std::floor(countF) || (vertices.size() - k - 1) / 4 < countF)
          throw ReadError{"mesh " + att.name + " has bad weights"};
        const int bones = static_cast<int>(countF);
        for (int j = 0; j < bones; ++j) {
          const float bone = vertices[k + 1 + static_cast<size_t>(j) * 4];
          if (bone < 0 || bone >= static_cast<float>(data_->bones.size()) || bone != std::floor(bone))
            throw ReadError{"mesh " + att.name + " names an unknown bone"};
        }
        k += 1 + static_cast<size_t>(bones) * 4;
        att.deformSize += bones * 2;
      }
      // k now stands after the last vertex; numbers beyond it are dropped.
      att.vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }

  void linkMeshes() {
    for (const auto& link : pendingLinks_) {
      const Skin* skin = data_->findSkin(link.skin);
      const Attachment* parent = skin ? skin->find(link.slot, link.parent) : nullptr;
      if (!parent) {
        // The attachment stays, empty: a drawing with a missing part beats no drawing.
        log::write("[SPINE] - Linked mesh " + link.mesh->name + " has no parent " + link.parent);
        // With vertexCount and deformSize at 0, readDeformKeys ignores deform keys for this mesh.
        link.mesh->vertexCount = 0;
        continue;
      }
      if (parent->type != AttachmentType::Mesh) throw ReadError{"linked mesh " + link.mesh->name + " on a region"};
      // The geometry is copied but the images are not: placeImages uses the linked mesh's own
      // region to work out page coordinates from the parent's regionUVs. So the copies must be
      // made before that call.
      link.mesh->regionUVs = parent->regionUVs;
      link.mesh->vertices = parent->vertices;
      link.mesh->weighted = parent->weighted;
      link.mesh->vertexCount = parent->vertexCount;
      link.mesh->deformSize = parent->deformSize;
      link.mesh->triangles = parent->triangles;
      // Uses keyedAs rather than the parent itself: if the parent already follows another mesh,
      // this one follows that mesh directly, without a chain to walk. When the switch is off,
      // timelineAttachment stays null and the mesh answers to its own keys.
      if (link.followsKeys) link.mesh->timelineAttachment = parent->keyedAs();
      placeImages(*link.mesh);
    }
  }

  void readEvents(const json& root) {
    const auto it = root.find("events");
    if (it == root.end() || !it->is_object()) return;
    for (const auto& [name, e] : it->items()) {
      auto ed = std::make_unique<EventData>();
      ed->name = name;
      if (e.is_object()) {
        ed->intValue = wholeNum(e, "int", 0);
        ed->floatValue = num(e, "float", 0);
        ed->stringValue = str(e, "string");
      }
      data_->events.push_back(std::move(ed));
    }
  }

  // ---- Animations ---------------------------------------------------------------------

  void readAnimations(const json& root) {
    const auto it = root.find("animations");
    if (it == root.end() || !it->is_object()) return;
    for (const auto& [name, a] : it->items()) {
      if (!a.is_object()) continue;
      auto anim = std::make_unique<Animation>();
      anim->name = name;
      readBoneTimelines(*anim, a);
      readSlotTimelines(*anim, a);
      readConstraintTimelines(*anim, a);
      readAttachmentTimelines(*anim, a);
      readOlderDeformTimelines(*anim, a);
      readEventTimeline(*anim, a);
      readDrawOrderTimeline(*anim, a);
      // Every key counts, also those of timelines left out or of unknown bones: the
      // animation lasts as long as the artist made it.
      anim->duration = lastKeyTime(a, 0);
      anim->indexTimelines();
      data_->animations.push_back(std::move(anim));
    }
  }

  // The latest "time" of any key anywhere in the animation.
  static float lastKeyTime(const json& j, int depth) {
    constexpr int kMaxDepth = 10;  // the deepest keys (attachments, skin, slot, ...) are 7 down
    float last = 0;
    if (depth > kMaxDepth) return last;
    if (j.is_object()) {
      // An object without a numeric time counts as 0, and last starts at 0, so the result is never
      // negative.
      last = std::max(last, num(j, "time", 0));
      for (const json& v : j)
        if (v.is_structured()) last = std::max(last, lastKeyTime(v, depth + 1));
    } else if (j.is_array()) {
      for (const json& v : j)
        if (v.is_structured()) last = std::max(last, lastKeyTime(v, depth + 1));
    }
    return last;
  }

  static bool sortedTimes(const json& keys) {
    // Equal times pass, as does a negative one at the start. A key without a time counts as 0, so
    // times 0, 0.5, 0.5 are accepted, but 0.5 followed by a key without a time is refused.
    float last = -INFINITY;
    for (const json& k : keys) {
      const float t = k.is_object() ? num(k, "time", 0) : 0;
      if (t < last) return false;
      last = t;
    }
    return true;
  }

  // Reads the keys of a value timeline: fields name the values of each key, with their
  // default; a colour field (hex text) gives its channels.
  bool readValueKeys(Timeline& tl, const json& keys, std::initializer_list<std::pair<const char*, float>> fields,
                     const char* colorField = nullptr) {
    return readKeys(tl, keys, [&](const json& k, float* v) {
      if (colorField) {
        const Color c = hexColor(str(k, colorField, "FFFFFFFF"));
        // Four channels are written even for an RGB timeline; readKeys copies the first
        // tl.channels of them, so alpha is ignored there.
        v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
      } else {
        for (const auto& [field, fallback] : fields) *v++ = num(k, field, fallback);
      }
    });
  }

  // Reads keys whose values (tl.channels of them) valuesOf gives, with their curves.
  template <typename Values>
  bool readKeys(Timeline& tl, const json& keys, Values valuesOf) {
    // A false result can leave tl partly filled; the callers then drop it whole.
    if (!keys.is_array() || keys.empty() || !sortedTimes(keys)) return false;
    const size_t ch = static_cast<size_t>(tl.channels);
    for (const json& k : keys) {
      if (!k.is_object()) return false;
      tl.times.push_back(num(k, "time", 0));
      // Eight places are the limit for tl.channels and for what valuesOf may write; the widest use
      // here is the six mixes.
      float v[8] = {};
      valuesOf(k, v);
      tl.values.insert(tl.values.end(), v, v + ch);
    }
    // Curves need both ends of their segment, so they are read once every value is known.
    size_t i = 0;
    for (const json& k : keys) {
      // Values and curves share one layout: channel c of key i is at i * ch + c. With two
      // channels, y of key 3 is at 7. The last key has no segment after it and gets a default
      // Curve, so both lists keep the same length.
      for (size_t c = 0; c < ch; ++c) {
        const bool last = i + 1 >= tl.times.size();
        tl.curves.push_back(last ? Curve{}
                                 : readCurve(k, c, tl.times[i], tl.values[i * ch + c], tl.times[i + 1],
                                             tl.values[(i + 1) * ch + c]));
      }
      ++i;
    }
    return true;
  }

  // The curve of channel c from a key at (t0, v0) to the next at (t1, v1).
  Curve readCurve(const json& key, size_t c, float t0, float v0, float t1, float v1) const {
    Curve curve;
    const auto it = key.find("curve");
    if (it == key.end()) return curve;
    // A word applies to every channel at once; one other than stepped leaves the default curve.
    if (it->is_string()) {
      if (it->get<std::string>() == "stepped") curve.type = Curve::Type::Stepped;
      return curve;
    }
    float h[4];
    if (legacyCurves_) {
      // Older files: one curve for every channel, handles as fractions of the segment.
      if (it->is_array() && it->size() >= 4) {
        for (size_t j = 0; j < 4; ++j) h[j] = (*it)[j].is_number() ? (*it)[j].get<float>() : 0;
      } else if (it->is_number()) {
        // In this flat form, curve holds the time of the first handle and c2 to c4 the other three
        // numbers, which default to 0, 1 and 1.
        h[0] = it->get<float>(), h[1] = num(key, "c2", 0), h[2] = num(key, "c3", 1), h[3] = num(key, "c4", 1);
      } else {
        return curve;
      }
      curve.type = Curve::Type::Bezier;
      // With handles 0.25, 0, 0.75, 1 on a segment from time 1, value 10 to time 3, value 20, the
      // points are (1.5, 10) and (2.5, 20).
      curve.cx1 = t0 + h[0] * (t1 - t0), curve.cy1 = v0 + h[1] * (v1 - v0);
      curve.cx2 = t0 + h[2] * (t1 - t0), curve.cy2 = v0 + h[3] * (v1 - v0);
      return curve;
    }
    // Current files: four numbers per channel, handles in the key's time and value units.
    if (!it->is_array() || it->size() < (c + 1) * 4) return curve;
    // Channel c owns numbers c * 4 to c * 4 + 3, so y of a translate key (channel 1) reads 4 to 7
    // and needs at least 8 numbers. The type is set after the loop, so one bad number leaves the
    // default curve.
    for (size_t j = 0; j < 4; ++j) {
      const json& v = (*it)[c * 4 + j];
      if (!v.is_number()) return curve;
      h[j] = v.get<float>();
    }
    curve.type = Curve::Type::Bezier;
    curve.cx1 = h[0], curve.cy1 = h[1], curve.cx2 = h[2], curve.cy2 = h[3];
    return curve;
  }

  void addValueTimeline(Animation& anim, Timeline::Kind kind, int target, int channels, const json& keys,
                        std::initializer_list<std::pair<const char*, float>> fields, const char* colorField = nullptr) {
    Timeline tl;
    tl.kind = kind;
    tl.target = target;
    tl.channels = channels;
    // A timeline with a bad key is dropped whole; the others of the animation stay, and the
    // duration still counts its keys.
    if (readValueKeys(tl, keys, fields, colorField))
      anim.timelines.push_back(std::move(tl));
    else
      log::write("[SPINE] - Bad keys in animation " + anim.name);
  }

  void readBoneTimelines(Animation& anim, const json& a) {
    const auto it = a.find("bones");
    if (it == a.end() || !it->is_object()) return;
    using K = Timeline::Kind;
    for (const auto& [boneName, timelines] : it->items()) {
      const int bone = data_->findBone(boneName);
      if (bone < 0 || !timelines.is_object()) {
        log::write("[SPINE] - Animation " + anim.name + " names an unknown bone: " + boneName);
        continue;
      }
      for (const auto& [type, keys] : timelines.items()) {
        if (type == "rotate") {
          // The first key decides the field name for the whole timeline. The tests before keys[0]
          // matter, because indexing an empty array or a value that is not an array is not allowed
          // on a const json.
          const bool oldName = !keys.empty() && keys.is_array() && keys[0].is_object() && keys[0].contains("angle");
          addValueTimeline(anim, K::Rotate, bone, 1, keys, {{oldName ? "angle" : "value", 0.0f}});
        } else if (type == "translate") {
          addValueTimeline(anim, K::Translate, bone, 2, keys, {{"x", 0.0f}, {"y", 0.0f}});
        } else if (type == "translatex") {
          addValueTimeline(anim, K::TranslateX, bone, 1, keys, {{"value", 0.0f}});
        } else if (type == "translatey") {
          addValueTimeline(anim, K::TranslateY, bone, 1, keys, {{"value", 0.0f}});
        } else if (type == "scale") {
          addValueTimeline(anim, K::Scale, bone, 2, keys, {{"x", 1.0f}, {"y", 1.0f}});
        } else if (type == "scalex") {
          addValueTimeline(anim, K::ScaleX, bone, 1, keys, {{"value", 1.0f}});
        } else if (type == "scaley") {
          addValueTimeline(anim, K::ScaleY, bone, 1, keys, {{"value", 1.0f}});
        } else if (type == "shear") {
          addValueTimeline(anim, K::Shear, bone, 2, keys, {{"x", 0.0f}, {"y", 0.0f}});
        } else if (type == "shearx") {
          addValueTimeline(anim, K::ShearX, bone, 1, keys, {{"value", 0.0f}});
        } else if (type == "sheary") {
          addValueTimeline(anim, K::ShearY, bone, 1, keys, {{"value", 0.0f}});
        } else if (type == "inherit") {
          leaveOut("inheritance keys", anim.name);
        }
      }
    }
  }

  void readSlotTimelines(Animation& anim, const json& a) {
    const auto it = a.find("slots");
    if (it == a.end() || !it->is_object()) return;
    using K = Timeline::Kind;
    for (const auto& [slotName, timelines] : it->items()) {
      const int slot = data_->findSlot(slotName);
      if (slot < 0 || !timelines.is_object()) {
        log::write("[SPINE] - Animation " + anim.name + " names an unknown slot: " + slotName);
        continue;
      }
      for (const auto& [type, keys] : timelines.items()) {
        if (type == "attachment") {
          readAttachmentKeys(anim, slot, keys);
        } else if (type == "rgba" || type == "color") {
          addValueTimeline(anim, K::RGBA, slot, 4, keys, {}, "color");
        } else if (type == "rgb") {
          addValueTimeline(anim, K::RGB, slot, 3, keys, {}, "color");
        } else if (type == "alpha") {
          addValueTimeline(anim, K::Alpha, slot, 1, keys, {{"value", 1.0f}});
        } else if (type == "rgba2" || type == "twoColor") {
          addValueTimeline(anim, K::RGBA, slot, 4, keys, {}, "light");  // the dark colour is not drawn
          leaveOut("two-colour tint", slotName);
        } else if (type == "rgb2") {
          addValueTimeline(anim, K::RGB, slot, 3, keys, {}, "light");
          leaveOut("two-colour tint", slotName);
        }
      }
    }
  }

  void readAttachmentKeys(Animation& anim, int slot, const json& keys) {
    if (!keys.is_array() || keys.empty() || !sortedTimes(keys)) return;
    Timeline tl;
    tl.kind = Timeline::Kind::Attachment;
    tl.target = slot;
    for (const json& k : keys) {
      if (!k.is_object()) return;
      tl.times.push_back(num(k, "time", 0));
      const auto n = k.find("name");
      // A key without a name, or with null, becomes nullopt, which stays distinct from a key that
      // names an attachment. It must still be pushed, since times and attachmentNames match by
      // position.
      tl.attachmentNames.push_back(n != k.end() && n->is_string() ? std::optional(n->get<std::string>()) : std::nullopt);
    }
    anim.timelines.push_back(std::move(tl));
  }

  // Keys of one attachment: by skin, slot and attachment name.
  void readAttachmentTimelines(Animation& anim, const json& a) {
    const auto it = a.find("attachments");
    if (it == a.end() || !it->is_object()) return;
    for (const auto& [skinName, slots] : it->items()) {
      const Skin* skin = data_->findSkin(skinName);
      if (!skin || !slots.is_object()) {
        log::write("[SPINE] - Animation " + anim.name + " names an unknown skin: " + skinName);
        continue;
      }
      for (const auto& [slotName, attachments] : slots.items()) {
        const int slot = data_->findSlot(slotName);
        if (slot < 0 || !attachments.is_object()) {
          log::write("[SPINE] - Animation " + anim.name + " names an unknown slot: " + slotName);
          continue;
        }
        for (const auto& [attachmentName, timelines] : attachments.items()) {
          // Looks in the named skin alone, with no fallback to the default skin. The timelines
          // keep a pointer to the attachment, which its skin goes on owning.
          const Attachment* attachment = skin->find(slot, attachmentName);
          if (!attachment || !timelines.is_object()) continue;  // an attachment left out when read
          for (const auto& [type, keys] : timelines.items()) {
            if (type == "sequence")
              readSequenceKeys(anim, slot, *attachment, keys);
            else if (type == "deform")
              readDeformKeys(anim, slot, *attachment, keys);
          }
        }
      }
    }
  }

  // IK and transform constraint keys, by constraint name.
  void readConstraintTimelines(Animation& anim, const json& a) {
    // Mix and softness become channels with curves; the yes-or-no settings go to ikFlags, one
    // entry per key, in a second pass that runs once readKeys has accepted the keys.
    readConstraintKeys(anim, a, "ik", "IK", &SkeletonData::findIkConstraint, [this](Timeline& tl, const json& keys) {
      tl.kind = Timeline::Kind::Ik;
      tl.channels = 2;
      const bool read = readKeys(tl, keys, [](const json& k, float* v) {
        v[0] = num(k, "mix", 1);
        v[1] = num(k, "softness", 0);
      });
      if (read)
        for (const json& k : keys)
          tl.ikFlags.push_back({boolean(k, "bendPositive", true) ? 1 : -1, boolean(k, "compress", false),
                                boolean(k, "stretch", false)});
      return read;
    });
    readConstraintKeys(anim, a, "transform", "transform", &SkeletonData::findTransformConstraint,
                       [this](Timeline& tl, const json& keys) {
                         tl.kind = Timeline::Kind::Transform;
                         tl.channels = 6;
                         return readKeys(tl, keys, [](const json& k, float* v) { transformMixes(k, v); });
                       });
  }

  // The walk shared by both kinds of constraint: find is the lookup by name, and read fills in the
  // timeline's kind, channels and keys. A constraint that readIkConstraints or
  // readTransformConstraints dropped is reported here as unknown.
  template <typename Read>
  void readConstraintKeys(Animation& anim, const json& a, const char* section, const char* kind,
                          int (SkeletonData::*find)(std::string_view) const, Read read) {
    const auto it = a.find(section);
    if (it == a.end() || !it->is_object()) return;
    for (const auto& [name, keys] : it->items()) {
      Timeline tl;
      tl.target = (data_.get()->*find)(name);
      if (tl.target < 0)
        log::write("[SPINE] - Animation " + anim.name + " names an unknown " + kind + " constraint: " + name);
      else if (read(tl, keys))
        anim.timelines.push_back(std::move(tl));
      else
        log::write("[SPINE] - Bad keys in animation " + anim.name);
    }
  }

  // Older files key deforms apart, by skin, slot and attachment ("ffd" in the oldest).
  void readOlderDeformTimelines(Animation& anim, const json& a) {
    for (const char* section : {"deform", "ffd"}) {
      const auto it = a.find(section);
      if (it == a.end() || !it->is_object()) continue;
      for (const auto& [skinName, slots] : it->items()) {
        const Skin* skin = data_->findSkin(skinName);
        if (!skin || !slots.is_object()) continue;
        for (const auto& [slotName, attachments] : slots.items()) {
          const int slot = data_->findSlot(slotName);
          if (slot < 0 || !attachments.is_object()) continue;
          for (const auto& [attachmentName, keys] : attachments.items())
            if (const Attachment* attachment = skin->find(slot, attachmentName))
              readDeformKeys(anim, slot, *attachment, keys);
        }
      }
    }
  }

  // Each key moves the vertices by offsets from the setup pose: `vertices` from index
  // `offset` on, the rest by nothing.
  void readDeformKeys(Animation& anim, int slot, const Attachment& attachment, const json& keys) {
    // Regions have no vertices to move, and a deformSize of 0 covers empty polygons and linked
    // meshes without a parent.
    if (attachment.type == AttachmentType::Region || attachment.deformSize == 0) return;
    Timeline tl;
    tl.kind = Timeline::Kind::Deform;
    tl.target = slot;
    tl.attachment = &attachment;
    // readKeys supplies the checks, the times and placeholder curves here; the real numbers go to
    // tl.deforms. The placeholder value is 0 for every key, so a curve made from it would span 0
    // to 0, and the loop below replaces the curve of each segment with one spanning 0 to 1.
    if (!readKeys(tl, keys, [](const json&, float* v) { v[0] = 0; })) {
      log::write("[SPINE] - Bad keys in animation " + anim.name);
      return;
    }
    const size_t n = static_cast<size_t>(attachment.deformSize);
    size_t i = 0;
    for (const json& k : keys) {
      std::vector<float> offsets(n, 0.0f);
      const std::vector<float> given = floats(k, "vertices");
      // With deformSize 8, offset 2 and vertices 5, 6 the result is 0, 0, 5, 6, 0, 0, 0, 0.
      // Numbers past the end are ignored, and a key without vertices gives zeros throughout, the
      // setup shape.
      const size_t from = static_cast<size_t>(std::clamp(wholeNum(k, "offset", 0), 0, static_cast<int>(n)));
      for (size_t j = 0; j < given.size() && from + j < n; ++j) offsets[from + j] = given[j];
      tl.deforms.push_back(std::move(offsets));
      // One curve for the whole key: the share of the way to the next key, 0 to 1.
      if (i + 1 < tl.times.size()) tl.curves[i] = readCurve(k, 0, tl.times[i], 0, tl.times[i + 1], 1);
      ++i;
    }
    data_->hasDeformKeys = true;
    anim.timelines.push_back(std::move(tl));
  }

  static SequenceMode sequenceModeFrom(const std::string& s) {
    if (s == "once") return SequenceMode::Once;
    if (s == "loop") return SequenceMode::Loop;
    if (s == "pingpong") return SequenceMode::PingPong;
    if (s == "onceReverse") return SequenceMode::OnceReverse;
    if (s == "loopReverse") return SequenceMode::LoopReverse;
    if (s == "pingpongReverse") return SequenceMode::PingPongReverse;
    return SequenceMode::Hold;
  }

  void readSequenceKeys(Animation& anim, int slot, const Attachment& attachment, const json& keys) {
    if (!keys.is_array() || keys.empty() || !sortedTimes(keys)) {
      log::write("[SPINE] - Bad keys in animation " + anim.name);
      return;
    }
    Timeline tl;
    tl.kind = Timeline::Kind::Sequence;
    tl.target = slot;
    tl.attachment = &attachment;
    for (const json& k : keys) {
      if (!k.is_object()) return;
      tl.times.push_back(num(k, "time", 0));
      tl.sequenceKeys.push_back({sequenceModeFrom(str(k, "mode", "hold")), wholeNum(k, "index", 0), num(k, "delay", 0)});
    }
    anim.timelines.push_back(std::move(tl));
  }

  void readEventTimeline(Animation& anim, const json& a) {
    const auto it = a.find("events");
    if (it == a.end() || !it->is_array() || it->empty()) return;
    Timeline tl;
    tl.kind = Timeline::Kind::Event;
    for (const json& k : *it) {
      if (!k.is_object()) continue;
      const EventData* ed = data_->findEvent(str(k, "name"));
      if (!ed) {
        log::write("[SPINE] - Animation " + anim.name + " fires an unknown event: " + str(k, "name"));
        continue;
      }
      EventKey e;
      e.time = num(k, "time", 0);
      e.data = ed;
      // A key takes from the event's definition whatever it does not set itself: with int 5 in the
      // definition, a key without int carries 5.
      e.intValue = wholeNum(k, "int", ed->intValue);
      e.floatValue = num(k, "float", ed->floatValue);
      e.stringValue = str(k, "string", ed->stringValue);
      tl.events.push_back(std::move(e));
    }
    // Event keys out of order are sorted rather than refused, unlike those of the other timelines.
    // The stable sort keeps file order for events at the same time, and times must be filled
    // afterwards so that it matches events by position.
    std::stable_sort(tl.events.begin(), tl.events.end(),
                     [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    for (const EventKey& e : tl.events) tl.times.push_back(e.time);
    if (!tl.events.empty()) anim.timelines.push_back(std::move(tl));
  }

  void readDrawOrderTimeline(Animation& anim, const json& a) {
    auto it = a.find("drawOrder");
    if (it == a.end()) it = a.find("draworder");
    if (it == a.end() || !it->is_array() || it->empty() || !sortedTimes(*it)) return;
    Timeline tl;
    tl.kind = Timeline::Kind::DrawOrder;
    const int n = static_cast<int>(data_->slots.size());
    for (const json& k : *it) {
      if (!k.is_object()) return;
      tl.times.push_back(num(k, "time", 0));
      const auto offsets = k.find("offsets");
      if (offsets == k.end() || !offsets->is_array()) {
        tl.drawOrders.push_back(std::nullopt);  // back to the setup order
        continue;
      }
      auto order = drawOrderFrom(*offsets, n);
      // One bad key drops the whole timeline, including the keys already read.
      if (!order) {
        log::write("[SPINE] - Bad draw order in animation " + anim.name);
        return;
      }
      tl.drawOrders.push_back(std::move(order));
    }
    anim.timelines.push_back(std::move(tl));
  }

  // Each listed slot moves by its offset from its setup place; the slots not listed keep
  // their order and fill the places left, front to back.
  std::optional<std::vector<int>> drawOrderFrom(const json& offsets, int n) const {
    // order[place] is the slot drawn there, -1 while free. With slots 0 to 3 and slot 0 moved by
    // 2, place 2 takes slot 0, and slots 1, 2 and 3 fill places 0, 1 and 3: the result is 1, 2, 0,
    // 3.
    std::vector<int> order(static_cast<size_t>(n), -1);
    std::vector<bool> moved(static_cast<size_t>(n), false);
    for (const json& o : offsets) {
      if (!o.is_object()) return std::nullopt;
      const int slot = data_->findSlot(str(o, "slot"));
      const int to = slot + wholeNum(o, "offset", 0);
      // Refuses unknown slots, places outside the list, two slots on one place and a slot listed
      // twice. The range tests must come first, as they guard the indexing of order and moved.
      if (slot < 0 || to < 0 || to >= n || order[static_cast<size_t>(to)] >= 0 || moved[static_cast<size_t>(slot)])
        return std::nullopt;
      order[static_cast<size_t>(to)] = slot;
      moved[static_cast<size_t>(slot)] = true;
    }
    // Each accepted entry took one place and marked one slot, so as many unmoved slots remain as
    // free places, and next cannot run past the end.
    int next = 0;
    for (int& place : order) {
      if (place >= 0) continue;
      while (moved[static_cast<size_t>(next)]) ++next;
      place = next++;
    }
    return order;
  }

  // A linked mesh waiting for its parent. The mesh is owned by its skin, not by this entry; skin,
  // slot and parent say where to look.
  struct Link {
    Attachment* mesh;
    std::string skin;
    int slot;
    std::string parent;
    bool followsKeys;
  };

  std::shared_ptr<const Atlas> atlas_;
  std::shared_ptr<SkeletonData> data_;
  bool legacyCurves_ = false;
  std::vector<Link> pendingLinks_;
  std::map<std::string, std::vector<std::string>> leftOut_;  // feature: names of what uses it
};

}  // namespace

// Malformed JSON and ReadError both end up as text in result.error, and result.data is then not
// assigned. Exceptions of other kinds, such as running out of memory, pass through to the caller.
// The atlas may be null, at the cost of the attachments that need an image.
SkeletonReadResult readSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas) {
  SkeletonReadResult result;
  try {
    const json root = json::parse(text);
    result.data = Reader(std::move(atlas)).read(root);
  } catch (const ReadError& e) {
    result.error = e.what;
  } catch (const json::exception& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace engine::skeleton
