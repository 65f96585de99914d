#include "scenes/inventoryhelper.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/libs/xmlparser.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kFolder = "resource/inventory/";
constexpr const char* kPiecesFile = "resource/inventory/inventorypieces.xml";

void log(const std::string& line) { engine::log::write("[INVENTORY] - " + line); }

// The pieces file of the resource folder it was read from: a program has one folder, tests
// give each runtime their own.
struct PiecesFile {
  std::filesystem::path root;
  std::unique_ptr<XmlNode> doc;
  std::vector<const XmlNode*> floors;
  std::set<std::pair<int, int>> reported;  // missing pieces already logged
};

PiecesFile& pieces() {
  static PiecesFile file;
  const auto& root = engine::rt().files().root(engine::BaseDir::Resource);
  if (file.doc && file.root == root) return file;
  file = PiecesFile{};
  file.root = root;
  file.doc = newParser().loadFile(kPiecesFile);
  if (!file.doc) {
    log(std::string("No pieces file ") + kPiecesFile);
    file.doc = newNode();
    return file;
  }
  if (const XmlNode* floors = file.doc->child("floors")) file.floors = floors->children("floor");
  if (file.floors.empty()) log(std::string("No floors in ") + kPiecesFile);
  return file;
}

const XmlNode* floorNode(int floor) {
  auto& file = pieces();
  if (floor < 1 || floor > static_cast<int>(file.floors.size())) return nullptr;
  return file.floors[static_cast<size_t>(floor - 1)];
}

// A number attribute; nothing when absent or not a number. "nan" and "inf" read as numbers
// but are none: one of them would spoil the bounds, and so the place, of the whole character.
std::optional<double> number(const XmlNode& node, std::string_view name) {
  const auto text = node.attr(name);
  if (!text) return std::nullopt;
  double value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Every character of a floor is built from the same file, so each fault is logged once.
void logOnce(int floor, int slot, const std::string& line) {
  if (pieces().reported.insert({floor, slot}).second) log(line);
}

// The element's picture at its centre, or nothing (logged once) when it cannot be made.
// slot: 0 the back, 1..10 the pieces, 11 the front.
engine::ImagePtr pictureOf(const XmlNode* node, engine::Group& parent, int floor, int slot) {
  const std::string what = "floor " + std::to_string(floor) + ", " +
                           (slot == 0 ? std::string("back") : slot > 10 ? "front" : "piece " + std::to_string(slot));
  if (!node) {
    logOnce(floor, slot, "No " + what);
    return nullptr;
  }
  const std::string name = kFolder + node->text();
  const auto w = number(*node, "width"), h = number(*node, "height");
  const auto left = number(*node, "left"), top = number(*node, "top");
  if (!w || !h || !left || !top) {
    logOnce(floor, slot, "No size or place for " + what + ": " + name);
    return nullptr;
  }
  auto path = engine::rt().files().pathFor(name);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    logOnce(floor, slot, "Missing picture for " + what + ": " + name);
    return nullptr;
  }
  auto image = engine::Image::fromTexture(&parent, std::move(texture), *w, *h);
  image->x = *left;
  image->y = *top;
  return image;
}

}  // namespace

const XmlNode* InventoryHelper::getPieceXML(int floor, int i) {
  const XmlNode* node = floorNode(floor);
  const XmlNode* list = node ? node->child("pieces") : nullptr;
  if (!list || i < 1) return nullptr;
  const auto items = list->children("item");
  return i <= static_cast<int>(items.size()) ? items[static_cast<size_t>(i - 1)] : nullptr;
}

std::optional<std::pair<double, double>> InventoryHelper::getPiecePosition(int floor, int i) {
  const XmlNode* item = getPieceXML(floor, i);
  if (!item) return std::nullopt;
  const auto left = number(*item, "left"), top = number(*item, "top");
  if (!left || !top) return std::nullopt;
  return std::make_pair(*left, *top);
}

std::shared_ptr<CharacterGroup> InventoryHelper::createCharacter(int floor, std::optional<int> shown) {
  auto character = std::make_shared<CharacterGroup>();
  character->anchorChildren = true;
  const int visible = shown ? *shown : (gProgressManager ? gProgressManager->getLastCompletedDoor(floor) : 0);
  const XmlNode* node = floorNode(floor);
  if (!node) {
    log("No character for floor " + std::to_string(floor));
    return character;
  }
  if (const XmlNode* back = node->child("back")) pictureOf(back, *character, floor, 0);
  for (int i = 1; i <= kPieces; ++i)
    if (auto piece = pictureOf(getPieceXML(floor, i), *character, floor, i)) piece->visible = i <= visible;
  if (const XmlNode* front = node->child("front")) character->pFront = pictureOf(front, *character, floor, 11);
  return character;
}

}  // namespace pawlette
