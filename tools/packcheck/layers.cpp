// XML checks: every XML file of the pack parses with the app's own reader, and layer files
// keep to the authoring rules the reader relies on (it keeps comments, blanks and line
// breaks as text and reads attributes only as name="value") and name files that exist.
#include <nlohmann/json.hpp>
#include <cctype>
#include <set>

#include "core/booksystem/sceneitems/games/gameabstract.h"
#include "core/booksystem/sceneitems/games/games.h"
#include "core/libs/xmlparser.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

// Deeper nesting than any screen uses is a broken file, and the walks below are recursive.
constexpr int kMaxDepth = 64;

const std::set<std::string> kItemTypes{"image", "group", "button", "elasticbutton", "simpletext", "emitter",
                                       "spineobject", "game"};

struct LayerCheck {
  const fs::path& pack;
  std::string name;     // the layer file, pack-relative
  std::string folder;   // the layer's resource folder, pack-relative, ending in "/"
  Report& report;

  void fileMustExist(const std::string& file, const std::string& what, const std::string& id) {
    if (!isFile(pack / file)) report.fail(name, "the item \"" + id + "\" names the " + what + " " + file + ", which is missing");
  }

  static std::string fileOf(const XmlNode& item) {
    if (const XmlNode* f = item.child("file")) return f->text();
    return item.text();
  }

  void emitter(const std::string& defFile, const std::string& id) {
    auto text = readWhole(pack / defFile);
    if (!text) return fileMustExist(defFile, "particle definition", id);
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("textureFileName") || !doc["textureFileName"].is_string())
      return report.fail(name, "the item \"" + id + "\" names " + defFile + ", which is not a particle definition");
    std::string texture = doc["textureFileName"].get<std::string>();
    // A texture named without a folder lies beside its definition.
    if (texture.find('/') == std::string::npos) texture = defFile.substr(0, defFile.rfind('/') + 1) + texture;
    fileMustExist(texture, "particle texture", id);
  }

  void item(const XmlNode& item, const std::string& inherited, int depth = 1) {
    const std::string id = item.attr("id").value_or("(no id)");
    if (depth > kMaxDepth)
      return report.fail(name, "the item \"" + id + "\" sits more than " + std::to_string(kMaxDepth) + " groups deep");
    const std::string type = item.attr("type").value_or("");
    if (!kItemTypes.count(type)) report.fail(name, "the item \"" + id + "\" has the unknown type \"" + type + "\"");
    const bool hasY = item.hasAttr("top") || item.hasAttr("fromdevicetop") || item.hasAttr("fromdevicebottom");
    const bool hasX = item.hasAttr("left") || item.hasAttr("fromdeviceleft") || item.hasAttr("fromdeviceright");
    if (!hasX || !hasY) report.fail(name, "the item \"" + id + "\" has no position; give it top and left");

    std::string folder = inherited;
    if (auto path = item.attr("path")) folder = *path;
    else if (item.attr("iscommonresource") == std::optional<std::string>("1")) folder = "resource/common/";

    if (type == "image" || type == "elasticbutton") {
      const std::string file = fileOf(item);
      if (file.empty()) report.fail(name, "the item \"" + id + "\" names no picture");
      else fileMustExist(folder + file, "picture", id);
    } else if (type == "emitter") {
      const std::string file = fileOf(item);
      if (file.empty()) report.fail(name, "the item \"" + id + "\" names no particle definition");
      else emitter(folder + file + ".json", id);
    } else if (type == "spineobject") {
      for (const char* attr : {"skeletonfile", "atlasfile"}) {
        auto f = item.attr(attr);
        if (!f || f->empty()) report.fail(name, "the item \"" + id + "\" has no " + attr);
        else fileMustExist(folder + *f, attr, id);
      }
      if (!item.hasAttr("imagespath")) report.fail(name, "the item \"" + id + "\" has no imagespath");
      else if (!isFolder(pack / (folder + *item.attr("imagespath"))))
        report.fail(name, "the item \"" + id + "\" has the imagespath " + folder + *item.attr("imagespath") + ", which is no folder");
    } else if (type == "game") {
      // Only the registered activities are built; each names its own files.
      const std::string module = item.attr("gamemodule").value_or("");
      const BookGame* game = findBookGame(module);
      if (!game) return report.fail(name, "the item \"" + id + "\" names the activity \"" + module + "\", which the book player lacks");
      for (const auto& file : GameAbstract::baseFiles(item, folder)) fileMustExist(file, "file", id);
      for (const auto& file : game->files(item, folder)) fileMustExist(file, "file", id);
    } else if (type == "button") {
      // A push button's pictures come from the layer's folder, whatever the item's own.
      for (const char* child : {"btnimage", "btnimageover"})
        if (const XmlNode* c = item.child(child)) fileMustExist(this->folder + c->text(), child, id);
    }
    if (type == "group")
      for (const XmlNode* child : item.children("item")) this->item(*child, folder, depth + 1);
  }
};

// Texts the reader would carry into the app with a line break in them.
void multiLineTexts(const XmlNode& node, const std::string& name, Report& report, int depth = 0) {
  if (depth > kMaxDepth) return;  // the item walk reports the nesting
  for (const auto& child : node.children()) {
    if (child->value() && child->value()->find('\n') != std::string::npos)
      report.fail(name, "the <" + child->name() + "> element has a text that spans lines (or a comment inside it)");
    multiLineTexts(*child, name, report, depth + 1);
  }
}

// The first tag with a blank before or after an "=" of its markup; "=" inside quoted values
// does not count. A plain scan: a pattern matcher recurses per character and a long tag
// overflows its stack.
std::optional<std::string> tagWithBlankEquals(const std::string& text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    std::string bare;  // the tag with its quoted values emptied
    for (size_t k = open; k <= close; ++k) {
      const char c = text[k];
      bare += c;
      if (c != '"' && c != '\'') continue;
      const size_t end = text.find(c, k + 1);
      if (end == std::string::npos || end > close) continue;  // an unmatched quote is plain text
      bare += c;
      k = end;
    }
    for (size_t k = 0; k < bare.size(); ++k)
      if (bare[k] == '=' && ((k > 0 && blank(bare[k - 1])) || (k + 1 < bare.size() && blank(bare[k + 1]))))
        return text.substr(open, close - open + 1);
    open = close;
  }
  return std::nullopt;
}

// The layer element of a layer file: the root's, or inside a <scene> root.
const XmlNode* layerOf(const XmlNode& root) {
  if (const XmlNode* layer = root.child("layer")) return layer;
  if (const XmlNode* scene = root.child("scene")) return scene->child("layer");
  return nullptr;
}

void collectIds(const XmlNode& parent, std::set<std::string>& ids, int depth = 0) {
  if (depth > kMaxDepth) return;
  for (const XmlNode* item : parent.children("item")) {
    if (auto id = item->attr("id")) ids.insert(*id);
    collectIds(*item, ids, depth + 1);
  }
}

}  // namespace

void checkLayerFile(const fs::path& pack, const fs::path& xml, Report& report, const std::string& itemFolder) {
  const std::string name = relName(pack, xml);
  report.checked();
  auto text = readWhole(xml);
  if (!text) return report.fail(name, "cannot be read");
  if (!isUtf8(*text)) report.fail(name, "is not UTF-8 text");
  std::unique_ptr<XmlNode> root;
  try {
    root = XmlParser().ParseXmlText(*text);
  } catch (const XmlError& e) {
    return report.fail(name, std::string("does not parse: ") + e.what());
  }
  const XmlNode* layer = layerOf(*root);
  if (!layer) return;  // level data and lists: parsing is all they need here

  if (text->find("<!--") != std::string::npos) report.fail(name, "has an XML comment; the reader keeps comments as text");
  if (text->find("&#") != std::string::npos) report.fail(name, "has a character reference; write the UTF-8 character");
  if (auto tag = tagWithBlankEquals(*text))
    report.fail(name, "has a blank around \"=\" in " + tag->substr(0, 60) + "; the reader drops such attributes");
  multiLineTexts(*layer, name, report);

  const std::string folder = itemFolder.empty() ? fs::path(name).parent_path().generic_string() + "/" : itemFolder;
  checkLayerElement(pack, name, *layer, folder, report);
}

void checkLayerElement(const fs::path& pack, const std::string& name, const XmlNode& layer, const std::string& folder,
                       Report& report) {
  LayerCheck check{pack, name, folder, report};
  for (const XmlNode* item : layer.children("item")) check.item(*item, folder);
}

void checkXmlFiles(const fs::path& pack, Report& report, const std::vector<LayerNeed>& needs) {
  if (!isFolder(pack)) return;
  for (const auto& file : filesUnder(pack)) {
    if (file.extension() != ".xml") continue;
    std::string folder;
    for (const auto& need : needs)
      if (need.file == relName(pack, file)) folder = need.folder;
    checkLayerFile(pack, file, report, folder);
  }
}

void checkLayerNeeds(const fs::path& pack, const std::vector<LayerNeed>& needs, Report& report) {
  for (const auto& need : needs) {
    report.checked();
    auto text = readWhole(pack / need.file);
    if (!text) {
      report.fail(need.file, "missing: a screen builds this layer");
      continue;
    }
    std::unique_ptr<XmlNode> root;
    try {
      root = XmlParser().ParseXmlText(*text);
    } catch (const XmlError&) {
      continue;  // the XML check reports it
    }
    const XmlNode* layer = layerOf(*root);
    if (!layer) {
      report.fail(need.file, "has no layer element");
      continue;
    }
    std::set<std::string> ids;
    collectIds(*layer, ids);
    for (const auto& id : need.ids)
      if (!ids.count(id)) report.fail(need.file, "has no item \"" + id + "\", which its screen looks up");
  }
}

}  // namespace pawlette::packcheck
