// Skeleton JSON and text atlas checks. Skeletons are kept to what the app's runtime reads:
// bones, slots, region attachments in skins, events, and bone rotate / translate / scale and
// slot attachment / rgba timelines; anything else is reported so it is not shipped unread.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

using nlohmann::json;

// A small reading of the atlas kept beside the runtime's own, so that faults can be told page by
// page and region by region.
struct Atlas {
  struct Page {
    std::string image;
    // Stay 0 until a size line is read, so a page without one is reported as 0 x 0 against its
    // image.
    int width = 0, height = 0;
  };
  std::vector<Page> pages;
  // The first number is an index into pages. A region name that comes twice keeps only the later
  // entry.
  std::map<std::string, std::pair<size_t, std::vector<int>>> regions;  // name -> page, bounds
};

// Dropping "\r" lets files with Windows line ends read the same; getline has already taken the
// "\n".
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<int> numbers(const std::string& s) {
  std::vector<int> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    try {
      out.push_back(std::stoi(trim(part)));
    } catch (...) {
      // A part that is no number still takes its place in the list, so the count stays right and
      // checkAtlas refuses the value: "4, x, 10, 10" becomes 4, -1, 10, 10, which lies outside any
      // page.
      out.push_back(-1);
    }
  }
  return out;
}

// Pages are separated by blank lines; a page starts with its image name and its own
// key: value lines; every later line without a colon names a region.
Atlas readAtlas(const std::string& text) {
  // For example "a.png", "size: 64, 32", "star", "bounds: 2, 4, 10, 12" gives page 0 of 64 x 32
  // and the region star on page 0 with those four bounds.
  Atlas atlas;
  std::stringstream in(text);
  std::string raw, region;
  // Starts true so that the first name is a page. This also means a page exists before any region,
  // so pages.size() - 1 below cannot wrap.
  bool newPage = true;
  while (std::getline(in, raw)) {
    const std::string line = trim(raw);
    if (line.empty()) {
      newPage = true;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      if (newPage) {
        atlas.pages.push_back({line});
        newPage = false;
        // Without this, the size line of a second page would be taken as belonging to the last
        // region of the page before.
        region.clear();
      } else {
        region = line;
        // The bounds start empty, so a region that never gets a bounds line is caught in
        // checkAtlas by its count.
        atlas.regions[region] = {atlas.pages.size() - 1, {}};
      }
      continue;
    }
    const std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    if (region.empty() && !atlas.pages.empty() && key == "size") {
      auto n = numbers(value);
      if (n.size() == 2) atlas.pages.back().width = n[0], atlas.pages.back().height = n[1];
    } else if (!region.empty() && key == "bounds") {
      atlas.regions[region].second = numbers(value);
    }
  }
  return atlas;
}

void checkAtlas(const fs::path& pack, const fs::path& atlasPath, const Atlas& atlas, Report& report) {
  const std::string name = relName(pack, atlasPath);
  if (atlas.pages.size() != 1)
    report.fail(name, "has " + std::to_string(atlas.pages.size()) + " pages; a skeleton's atlas has exactly one");
  for (const auto& page : atlas.pages) {
    // The page image is looked for in the atlas's own folder.
    const fs::path image = atlasPath.parent_path() / page.image;
    auto px = imagePixelSize(image);
    if (!px) {
      report.fail(name, "its page image " + page.image + " is missing or unreadable");
      continue;
    }
    if (px->width != page.width || px->height != page.height)
      report.fail(name, "says its page is " + std::to_string(page.width) + " x " + std::to_string(page.height) +
                            " but " + page.image + " is " + std::to_string(px->width) + " x " + std::to_string(px->height));
  }
  for (const auto& [region, where] : atlas.regions) {
    const auto& b = where.second;
    if (b.size() != 4) {
      report.fail(name, "the region " + region + " has no bounds");
      continue;
    }
    const auto& page = atlas.pages[where.first];
    // The bounds are read as left, top, width, height. A region may end exactly on the edge: 54 +
    // 10 fits a page 64 wide. Adding 0LL makes the sum 64 bits wide, so huge values are reported
    // instead of overflowing an int.
    if (b[0] < 0 || b[1] < 0 || b[2] <= 0 || b[3] <= 0 || b[0] + 0LL + b[2] > page.width || b[1] + 0LL + b[3] > page.height)
      report.fail(name, "the region " + region + " lies outside its page");
  }
}

// Reads the files with the app's own runtime, the final word on whether a skeleton loads.
void readWithRuntime(const std::string& name, const std::string& jsonText, const std::string& atlasText,
                     const fs::path& folder, Report& report) {
  auto atlas = engine::skeleton::Atlas::parse(
      atlasText, [&](const std::string& page) {
        // Only plain files: opening a pipe named like the page would wait for good.
        return isFile(folder / page) ? engine::Texture::load(folder / page) : nullptr;
      });
  // A page that could not be loaded is named; otherwise the runtime's own error text is shown.
  if (!atlas.atlas)
    return report.fail(name, "its atlas does not load in the runtime: " +
                                 (atlas.missingPage.empty() ? atlas.error : "page " + atlas.missingPage + " unreadable"));
  auto data = engine::skeleton::readSkeletonJson(jsonText, std::shared_ptr<const engine::skeleton::Atlas>(std::move(atlas.atlas)));
  if (!data.data) report.fail(name, "does not load in the runtime: " + data.error);
}

// The time of an animation's last key: its length.
double lastKeyTime(const json& animation) {
  // A key without a time counts as 0, so an animation with no keys, or only keys at 0, gives 0.
  // Bone and slot timelines nest alike, by name and then by type, so one scan serves both; events
  // are a flat list.
  double last = 0;
  auto scan = [&](const json& timelines) {
    for (auto& [_, byType] : timelines.items())
      for (auto& [__, keys] : byType.items())
        for (const auto& k : keys) last = std::max(last, k.value("time", 0.0));
  };
  scan(animation.value("bones", json::object()));
  scan(animation.value("slots", json::object()));
  for (const auto& k : animation.value("events", json::array())) last = std::max(last, k.value("time", 0.0));
  return last;
}

// Equal times are in order: 0, 0.5, 0.5 passes and 0.5, 0.2 does not. A key without a time counts
// as 0 and so fails after any later one.
bool timesInOrder(const json& keys) {
  double last = -1;
  for (const auto& k : keys) {
    const double t = k.value("time", 0.0);
    if (t < last) return false;
    last = t;
  }
  return true;
}

// Declared ahead because checkSkeletonFile calls it; the body follows in the second unnamed
// namespace, which is the same one within a source file.
void checkSkeletonDocument(const fs::path& pack, const fs::path& jsonPath, const json& doc, Report& report);

}  // namespace

void checkSkeletonFile(const fs::path& pack, const fs::path& jsonPath, Report& report) {
  const std::string name = relName(pack, jsonPath);
  report.checked();
  // With exceptions turned off, bad JSON comes back as a discarded value. A file that cannot be
  // read is parsed as empty text and ends the same way.
  auto doc = json::parse(readWhole(jsonPath).value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bones") || !doc["bones"].is_array())
    return report.fail(name, "not a skeleton JSON (no bones)");
  // The first value of a wrong kind ends the check of this skeleton; faults found before it stay
  // in the report.
  try {
    checkSkeletonDocument(pack, jsonPath, doc, report);
  } catch (const json::exception& e) {
    // A value of the wrong kind (a name that is a number, a key time that is text).
    report.fail(name, std::string("has a value of the wrong kind: ") + e.what());
  }
}

namespace {

// Needs a document that is an object with a bones array, as checkSkeletonFile ensures: operator[]
// on a const json must not be given a missing key. Names are gathered first (bones, attachments,
// slots, events), because the animation checks look them up.
void checkSkeletonDocument(const fs::path& pack, const fs::path& jsonPath, const json& doc, Report& report) {
  const std::string name = relName(pack, jsonPath);
  std::set<std::string> bones;
  for (const auto& b : doc["bones"]) {
    const std::string bone = b.value("name", "");
    if (bone.empty()) report.fail(name, "a bone has no name");
    // The set holds only the bones read so far, so a parent listed later, or a bone that names
    // itself, is reported.
    if (b.contains("parent") && !bones.count(b.value("parent", "")))
      report.fail(name, "the bone " + bone + " names a parent that is not defined before it");
    if (!b.contains("parent") && !bones.empty()) report.fail(name, "the bone " + bone + " has no parent; only the first bone may be a root");
    bones.insert(bone);
  }

  std::map<std::string, std::set<std::string>> attachments;  // slot -> attachment names over every skin
  std::set<std::string> regionsUsed;
  bool hasDefault = false;
  for (const auto& skin : doc.value("skins", json::array())) {
    hasDefault = hasDefault || skin.value("name", "") == "default";
    // A named copy is needed: items() only refers to its json, and before C++23 a temporary
    // returned by value() would be gone before the loop body ran. The same holds for the copies of
    // events, animations and timelines below.
    const json skinAttachments = skin.value("attachments", json::object());
    for (auto& [slot, atts] : skinAttachments.items())
      for (auto& [att, a] : atts.items()) {
        attachments[slot].insert(att);
        const std::string type = a.value("type", "region");
        if (type != "region") report.fail(name, "the attachment " + att + " is a " + type + "; only region attachments are read");
        if (!a.contains("width") || !a.contains("height")) report.fail(name, "the attachment " + att + " has no width and height");
        // An attachment takes its atlas region from "path" when it has one, otherwise from its own
        // name. The set is compared with the atlas at the end.
        regionsUsed.insert(a.value("path", att));
      }
  }
  if (!hasDefault) report.fail(name, "has no \"default\" skin");

  std::set<std::string> slots;
  for (const auto& s : doc.value("slots", json::array())) {
    const std::string slot = s.value("name", "");
    slots.insert(slot);
    if (!bones.count(s.value("bone", ""))) report.fail(name, "the slot " + slot + " sits on an unknown bone");
    // For a slot that no skin mentions, operator[] adds an empty set, so the lookup finds nothing
    // and the attachment is reported. A null attachment is accepted.
    if (s.contains("attachment") && s["attachment"].is_string() && !attachments[slot].count(s["attachment"].get<std::string>()))
      report.fail(name, "the slot " + slot + " starts with an attachment no skin has");
  }

  std::set<std::string> events;
  const json eventDefs = doc.value("events", json::object());
  for (auto& [e, _] : eventDefs.items()) events.insert(e);

  const json animations = doc.value("animations", json::object());
  for (auto& [anim, a] : animations.items()) {
    const std::string where = "the animation \"" + anim + "\" ";
    for (auto& [key, _] : a.items())
      if (key != "bones" && key != "slots" && key != "events") report.fail(name, where + "has " + key + " timelines, which are not read");
    const json boneTimelines = a.value("bones", json::object()), slotTimelines = a.value("slots", json::object());
    for (auto& [bone, tls] : boneTimelines.items()) {
      if (!bones.count(bone)) report.fail(name, where + "moves the unknown bone " + bone);
      for (auto& [type, keys] : tls.items()) {
        if (type != "rotate" && type != "translate" && type != "scale")
          report.fail(name, where + "has a " + type + " timeline on " + bone + ", which is not read");
        if (!timesInOrder(keys)) report.fail(name, where + "has keys out of time order on " + bone);
      }
    }
    for (auto& [slot, tls] : slotTimelines.items()) {
      if (!slots.count(slot)) report.fail(name, where + "changes the unknown slot " + slot);
      for (auto& [type, keys] : tls.items()) {
        if (type != "attachment" && type != "rgba")
          report.fail(name, where + "has a " + type + " timeline on " + slot + ", which is not read");
        // A key whose name is null or absent names no attachment, so there is nothing to look up.
        if (type == "attachment")
          for (const auto& k : keys)
            if (k.contains("name") && k["name"].is_string() && !attachments[slot].count(k["name"].get<std::string>()))
              report.fail(name, where + "shows " + k["name"].get<std::string>() + " in " + slot + ", which no skin has");
        if (!timesInOrder(keys)) report.fail(name, where + "has keys out of time order on " + slot);
      }
    }
    for (const auto& k : a.value("events", json::array()))
      if (!events.count(k.value("name", ""))) report.fail(name, where + "fires the undefined event " + k.value("name", ""));
    // A loop of no length would complete on every frame; even a still pose gets a length.
    if (lastKeyTime(a) <= 0) report.fail(name, where + "lasts no time; give its last key a time above 0");
  }

  // The app's default atlas is the skeleton's name with ".atlas" for ".json".
  fs::path atlasPath = jsonPath;
  atlasPath.replace_extension(".atlas");
  auto atlasText = readWhole(atlasPath);
  // The remaining checks all need the atlas text, so they end here without it.
  if (!atlasText) return report.fail(name, "has no atlas " + relName(pack, atlasPath));
  const Atlas atlas = readAtlas(*atlasText);
  checkAtlas(pack, atlasPath, atlas, report);
  // The runtime parses the text itself, so the file is read again as text. This runs even when the
  // checks above found faults.
  readWithRuntime(name, readWhole(jsonPath).value_or(""), *atlasText, atlasPath.parent_path(), report);
  for (const auto& region : regionsUsed)
    if (!atlas.regions.count(region)) report.fail(name, "uses the region " + region + ", which its atlas lacks");
}

}  // namespace

// Goes two ways: each .json file with a bones member is checked whether a screen uses it or not,
// then each needed skeleton must exist and have the animations asked of it.
void checkSkeletons(const fs::path& pack, const std::vector<SkeletonNeed>& needs, Report& report) {
  for (const auto& file : filesUnder(pack)) {
    if (file.extension() != ".json") continue;
    auto doc = json::parse(readWhole(file).value_or(""), nullptr, false);
    // Other JSON files are passed over quietly. Bones of the wrong kind still go on to
    // checkSkeletonFile, which reports them.
    if (!doc.is_discarded() && doc.is_object() && doc.contains("bones")) checkSkeletonFile(pack, file, report);
  }
  // A skeleton several screens use is listed once per screen; its faults are told once.
  std::vector<std::pair<std::string, std::vector<std::string>>> merged;
  // Keeps the order in which skeletons are first named: needs A {idle}, B {run}, A {idle, wave}
  // become A {idle, wave}, B {run}.
  for (const auto& need : needs) {
    auto it = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.first == need.skeleton; });
    // insert may move the whole vector, so the iterator is taken from its result.
    if (it == merged.end()) it = merged.insert(merged.end(), {need.skeleton, {}});
    for (const auto& anim : need.animations)
      if (std::find(it->second.begin(), it->second.end(), anim) == it->second.end()) it->second.push_back(anim);
  }
  for (const auto& [skeleton, animations] : merged) {
    if (!isFile(pack / skeleton)) {
      report.fail(skeleton, "missing skeleton");
      continue;
    }
    auto doc = json::parse(readWhole(pack / skeleton).value_or(""), nullptr, false);
    const auto anims = doc.is_object() ? doc.find("animations") : doc.end();
    // The order of the tests matters: anims is dereferenced last, once it is known to point at a
    // member.
    if (doc.is_discarded() || !doc.is_object() || anims == doc.end() || !anims->is_object()) {
      report.fail(skeleton, "is not a skeleton JSON with animations, which the app plays");
      continue;
    }
    for (const auto& anim : animations)
      if (!anims->contains(anim)) report.fail(skeleton, "has no animation \"" + anim + "\", which the app plays");
  }
}

}  // namespace pawlette::packcheck
