/*
 * Parses the layer files of the menu and floor screens and reports what those screens could not
 * use. Both public checks go through readLayer, which files its own finding and leaves the layer
 * null, so a caller skips that file and goes on to the next. The floor check then makes two passes
 * over the layer: the door list in document order, and the numbered things, whose skeleton JSON is
 * opened to learn which sounds they need. Problems that the general layer check reports are passed
 * over silently here, so that they are not listed twice.
 */
#include "packcheck/building.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxDepth = 64;
constexpr int kObjects = 11;  // the floor screen looks for "object1" to "object11"

// The file's layer element, kept with its document; nothing (and a line) when there is none.
struct LayerFile {
  std::unique_ptr<XmlNode> root;
  // Points into the tree that root owns, so it is valid only while this struct, or one it was
  // moved to, is alive.
  const XmlNode* layer = nullptr;
};

LayerFile readLayer(const fs::path& pack, const std::string& file, Report& report) {
  LayerFile out;
  auto text = readWhole(pack / file);
  if (!text) {
    report.fail(file, "is missing");
    return out;
  }
  try {
    out.root = XmlParser().ParseXmlText(*text);
  } catch (const XmlError& e) {
    report.fail(file, std::string("does not parse: ") + e.what());
    return out;
  }
  out.layer = out.root->child("layer");
  if (!out.layer) report.fail(file, "has no layer element");
  return out;
}

// Appends each item before its own children, so out is in document order and itemById returns the
// first of any duplicate ids.
void collectItems(const XmlNode& node, std::vector<const XmlNode*>& out, int depth = 0) {
  if (depth > kMaxDepth) return;  // the layer check reports the nesting
  for (const XmlNode* item : node.children("item")) {
    out.push_back(item);
    collectItems(*item, out, depth + 1);
  }
}

const XmlNode* itemById(const std::vector<const XmlNode*>& items, const std::string& id) {
  for (const XmlNode* item : items)
    if (item->attr("id") == id) return item;
  return nullptr;
}

// The events the thing's "touch" animation fires; nothing (and a line) when it has none.
std::optional<std::set<std::string>> touchEvents(const fs::path& pack, const std::string& layerFile,
                                                 const std::string& skeleton, const std::string& id, Report& report) {
  auto text = readWhole(pack / skeleton);
  if (!text) return std::nullopt;  // the layer check reports the missing file
  // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
  // it ends in the "no touch animation" finding below.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  const auto* animations = doc.is_object() && doc.contains("animations") ? &doc["animations"] : nullptr;
  if (!animations || !animations->is_object() || !animations->contains("touch")) {
    report.fail(layerFile, "the thing \"" + id + "\" has no \"touch\" animation in " + skeleton);
    return std::nullopt;
  }
  // A set, so an event fired at several moments is looked up once. It stays empty for a touch
  // animation without events, which is accepted, unlike the nullopt returned above.
  std::set<std::string> names;
  const auto& touch = (*animations)["touch"];
  if (touch.is_object() && touch.contains("events") && touch["events"].is_array())
    for (const auto& key : touch["events"])
      if (key.is_object() && key.contains("name") && key["name"].is_string()) names.insert(key["name"].get<std::string>());
  return names;
}

}  // namespace

void checkMenuZooms(const fs::path& pack, const std::vector<std::string>& files, Report& report) {
  for (const std::string& name : files) {
    report.checked();
    const LayerFile file = readLayer(pack, name, report);
    if (file.layer && !numberAttr(*file.layer, "zoom")) report.fail(name, "the layer has no number as its zoom");
  }
}

void checkFloorLayers(const fs::path& pack, const std::vector<std::string>& files, int doors, Report& report) {
  for (const std::string& name : files) {
    report.checked();
    const LayerFile file = readLayer(pack, name, report);
    if (!file.layer) continue;
    const XmlNode* list = file.layer->child("doors");
    // Without a doors list this is empty, and the count below reports 0 doors.
    const auto items = list ? list->children("item") : std::vector<const XmlNode*>{};
    if (static_cast<int>(items.size()) != doors)
      report.fail(name, "has " + std::to_string(items.size()) + " doors instead of " + std::to_string(doors));
    // The left of the last door that had both numbers. A door lacking one is skipped, so with
    // lefts 100, none, 90 the third is compared with 100 and reported. Equal lefts are reported
    // too.
    std::optional<double> previous;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto left = numberAttr(*items[i], "left");
      const std::string which = "door " + std::to_string(i + 1);
      if (!left || !numberAttr(*items[i], "top")) {
        report.fail(name, which + " has no number as its left or top");
        continue;
      }
      if (previous && *left <= *previous) report.fail(name, which + " does not stand right of the door before it");
      previous = left;
    }

    std::vector<const XmlNode*> all;
    collectItems(*file.layer, all);
    const std::string folder = fs::path(name).parent_path().generic_string() + "/";
    for (int k = 1; k <= kObjects; ++k) {
      const std::string id = "object" + std::to_string(k);
      const XmlNode* item = itemById(all, id);
      // A floor need not have all the numbered things; an absent one is no finding.
      if (!item) continue;
      if (item->attr("type") != std::optional<std::string>("spineobject")) {
        report.fail(name, "the thing \"" + id + "\" is no spineobject");
        continue;
      }
      const auto skeleton = item->attr("skeletonfile");
      if (!skeleton) continue;  // the layer check reports it
      const auto events = touchEvents(pack, name, folder + *skeleton, id, report);
      if (!events) continue;
      for (const std::string& event : *events) {
        // For a layer file resource/floors/a.xml, an event "bark" needs
        // resource/floors/objects/bark.mp3.
        const std::string sound = folder + "objects/" + event + ".mp3";
        if (!isFile(pack / sound)) report.fail(name, "the thing \"" + id + "\" fires \"" + event + "\", whose sound " + sound + " is missing");
      }
    }
  }
}

}  // namespace pawlette::packcheck
