/*
 * Turns layer XML into scene items and keeps them flat in pItems, while their display objects hang
 * as a tree under one group. build stores the settings that parseItem reads, then parses the item
 * elements in document order; parseItem calls itself for the children of a group, and clone sends
 * a copied element down the same path. Once built, items are found by scanning pItems for an id,
 * and move shifts the whole group for the parallax. destroy empties the list from its end before
 * it drops the group, so it has to come last.
 */
#include "core/booksystem/scenelayer.h"

#include <sstream>

#include "core/booksystem/sceneitems/itemplacement.h"
#include "core/booksystem/sceneitems/itemtypes.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/config.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// Codes split at every comma, compared exactly: "es, la" lists "es" and " la".
bool listed(const std::string& list, const std::string& code) {
  // getline yields nothing for an empty list and nothing after a final comma, so "en," lists just
  // "en".
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (item == code) return true;
  return false;
}

// Either test is enough to drop the element. With the language "es", excludeinlanguages "en,es"
// drops it and includeinlanguages "en,es" keeps it; an includeinlanguages that is present but
// empty drops it whatever the language.
bool filteredOut(const XmlNode& e) {
  const std::string language = gConfig ? gConfig->getLanguage() : "";
  if (const auto excluded = e.attr("excludeinlanguages"); excluded && listed(*excluded, language)) return true;
  if (const auto included = e.attr("includeinlanguages"); included && !listed(*included, language)) return true;
  return false;
}

// One level deeper for as long as it lives, whatever leaves the level.
struct NestingLevel {
  explicit NestingLevel(int& depth) : depth(depth) { ++depth; }
  ~NestingLevel() { --depth; }
  int& depth;
};

// A copy of an element alone, without its children.
std::unique_ptr<XmlNode> copyNode(const XmlNode& source) {
  auto copy = std::make_unique<XmlNode>(source.name());
  copy->setValue(source.value());
  for (const auto& p : source.properties()) copy->addProperty(p.name, p.value);
  return copy;
}

// A copy of an element and everything in it, made with a list of its own: a layer file may
// nest elements deeper than the call stack would allow.
std::unique_ptr<XmlNode> copyElement(const XmlNode& source) {
  auto root = copyNode(source);
  std::vector<std::pair<const XmlNode*, XmlNode*>> pending{{&source, root.get()}};
  while (!pending.empty()) {
    // The pair is copied out before pop_back, because emplace_back below may overwrite or move the
    // vector's storage. Subtrees are taken last one first, yet siblings keep their order, since
    // one pass of the loop appends all children of a parent.
    const auto [from, to] = pending.back();
    pending.pop_back();
    for (const auto& child : from->children()) pending.emplace_back(child, &to->addChild(copyNode(*child)));
  }
  return root;
}

// The copy with newId in place of its id; the source element is left as it was.
std::unique_ptr<XmlNode> copyWithId(const XmlNode& source, const std::string& newId) {
  // Properties are copied one by one to leave the old id out. Only this element is renamed: items
  // nested in it keep their ids, so after a group is cloned getItemById still finds the source's
  // children first.
  auto copy = std::make_unique<XmlNode>(source.name());
  copy->setValue(source.value());
  for (const auto& p : source.properties())
    if (p.name != "id") copy->addProperty(p.name, p.value);
  copy->addProperty("id", newId);
  for (const auto& child : source.children()) copy->addChild(copyElement(*child));
  return copy;
}

}  // namespace

engine::easing::Fn easingByName(std::string_view name) {
  namespace ez = engine::easing;
  // Built once, at the first call. The keys are views of string literals, which live as long as
  // the program; a view of a temporary string would dangle here.
  static const std::map<std::string_view, ez::Fn> curves = {
      {"easeIn", ez::inQuad},           {"easeOut", ez::outQuad},
      {"easeInOut", ez::inOutQuad},     {"easeOutIn", ez::outInQuad},
      {"easeInBack", ez::inBack},       {"easeOutBack", ez::outBack},
      {"easeInOutBack", ez::inOutBack}, {"easeOutInBack", ez::outInBack},
      {"easeInElastic", ez::inElastic}, {"easeOutElastic", ez::outElastic},
      {"easeInOutElastic", ez::inOutElastic}, {"easeOutInElastic", ez::outInElastic},
      {"easeInBounce", ez::inBounce},   {"easeOutBounce", ez::outBounce},
      {"easeInOutBounce", ez::inOutBounce}, {"easeOutInBounce", ez::outInBounce},
  };
  const auto it = curves.find(name);
  return it == curves.end() ? ez::linear : it->second;
}

SceneLayer::SceneLayer(engine::Scene* parentScene) : pDisplayGroup(engine::Group::create()), pParentScene(parentScene) {}

SceneLayer::~SceneLayer() = default;

engine::GroupPtr SceneLayer::build(const XmlNode& layer, const std::string& sceneId, ActionsManagerHooks* actions,
                                   const std::string& resourcesPath, engine::BaseDir basePath) {
  // All of these are set before the loop below, because parseItem hands the path and base folder
  // to each item and registers items with the actions manager.
  pItemXML = &layer;
  pActionsManager = actions;
  pResourcesPath = resourcesPath;
  pResourcesBasePath = basePath;
  pDeep = numberAttr(layer, "deep");
  pId = layer.attr("id").value_or("");
  pSceneId = sceneId;
  // An item that gives no display object is not inserted, but it may still stand in pItems, as
  // parseItem stores it before checking the object.
  for (const XmlNode* element : layer.children("item"))
    if (auto parsed = parseItem(*element); parsed.object) pDisplayGroup->insert(parsed.object);
  const auto& content = engine::rt().content();
  // Centres the canvas on the visible area. At a visible width of 1600, x is (1600 - 1332) / 2 =
  // 134; at 1200 it is -66, and the canvas overhangs both sides equally.
  pDisplayGroup->x = (content.visibleWidth - kCanvasWidth) / 2;
  pDisplayGroup->y = (content.visibleHeight - kCanvasHeight) / 2;
  // The position without tilt, which move adds its steps to; it has to start from the centred
  // place or the first move would make the layer jump.
  pRealXPosition = pDisplayGroup->x;
  pRealYPosition = pDisplayGroup->y;
  return pDisplayGroup;
}

engine::GroupPtr SceneLayer::buildFromFile(const std::string& fileName, const std::string& resourcesPath,
                                           const std::string& sceneId) {
  // The document is stored in the layer before anything is built from it, because pItemXML points
  // into it. Loading another file into the same layer would free the elements behind that pointer.
  document_ = newParser().loadFile(fileName);
  const XmlNode* layer = document_ ? document_->child("layer") : nullptr;
  if (!layer) {
    if (document_) engine::log::write("[SCENE LAYER] - No layer element in " + fileName);
    return nullptr;
  }
  return build(*layer, sceneId, nullptr, resourcesPath, engine::BaseDir::Resource);
}

SceneItemPtr SceneLayer::makeItem(const XmlNode& element, const std::string& type) {
  std::string typeName = type;
  // A game item is registered under a name made from its module, so "game" alone cannot be looked
  // up and a missing module ends here with its own message.
  if (type == "game") {
    const auto module = element.attr("gamemodule");
    if (!module || module->empty()) {
      engine::log::write("[SCENE LAYER] - A game item without gamemodule: " + element.attr("id").value_or(""));
      return nullptr;
    }
    typeName = ItemTypes::gameTypeName(*module);
  }
  auto item = ItemTypes::make(typeName);
  if (!item) engine::log::write("[SCENE LAYER] - Unknown item type " + typeName + ": " + element.attr("id").value_or(""));
  return item;
}

SceneLayer::ParsedItem SceneLayer::parseItem(const XmlNode& element, const SceneItemPtr& parentItem) {
  // Parsing recurses once per group, and this bound keeps a deeply nested file from exhausting the
  // call stack. Top-level items see a depth of 0, the children of a top-level group 1. An item
  // refused here takes its whole subtree with it.
  if (nesting_ >= SceneItemGroup::kMaxNesting) {
    engine::log::write("[SCENE LAYER] - The item " + element.attr("id").value_or("") + " sits more than " +
                       std::to_string(SceneItemGroup::kMaxNesting) + " groups deep and is left out");
    return {};
  }
  // Leaves before anything is made, so an item filtered out by language is absent from pItems and
  // its children are not read.
  if (filteredOut(element)) return {};
  const std::string type = element.attr("type").value_or("");
  const std::string id = element.attr("id").value_or("");
  const auto actions = element.attr("actions");
  const ItemPlacement placement = readPlacement(element);

  auto item = makeItem(element, type);
  if (!item) return {};
  auto object = item->build(id, element, pResourcesPath, pResourcesBasePath, parentItem);
  // Stored before the children are parsed, which puts a group ahead of its children in pItems;
  // destroying from the end then reaches the children first. It is also stored before the null
  // check below, so an item that shows nothing can still be found by id.
  pItems.push_back(item);

  // The cast alone would also accept types derived from SceneItemGroup; the type test limits the
  // parsing of nested items to plain groups.
  if (auto* group = dynamic_cast<SceneItemGroup*>(item.get()); group && type == "group") {
    const NestingLevel inside(nesting_);
    for (const XmlNode* childElement : element.children("item")) {
      auto child = parseItem(*childElement, item);
      if (!child.object) continue;
      if (group->pDisplayGroup) group->pDisplayGroup->insert(child.object);
      group->pChildren.push_back(child.item);
    }
  }
  if (!object) return {};

  applyPlacement(*object, placement);
  // The children of a group have finished their own parseItem by now, so they are registered
  // before the group. An item without a display object has already returned and is not registered.
  if (pActionsManager) {
    pActionsManager->addItem(item);
    if (actions) pActionsManager->addActions(item, *actions);
  }
  // Transitions are keyed by id: a second one with the same id replaces the first, and one without
  // an id is filed under the empty key.
  if (const XmlNode* transitions = element.child("transitions"))
    for (const XmlNode* transition : transitions->children("transition"))
      item->pTransitions[transition->attr("id").value_or("")] = createTransition(*transition);
  return {object, item};
}

engine::TweenSpec SceneLayer::createTransition(const XmlNode& t) {
  engine::TweenSpec spec;
  // Only properties present in the element enter the spec. For x="200" time="500" the tween gets X
  // = 200 and a time of 500, keeps the default delay and runs linearly.
  const std::pair<const char*, engine::Prop> props[] = {
      {"x", engine::Prop::X},           {"y", engine::Prop::Y},
      {"xscale", engine::Prop::XScale}, {"yscale", engine::Prop::YScale},
      {"rotation", engine::Prop::Rotation}, {"alpha", engine::Prop::Alpha},
  };
  for (const auto& [name, prop] : props)
    if (const auto v = numberAttr(t, name)) spec.set(prop, *v);
  if (const auto time = numberAttr(t, "time")) spec.time = *time;
  if (const auto delay = numberAttr(t, "delay")) spec.delay = *delay;
  spec.easing = easingByName(t.attr("transition").value_or(""));
  return spec;
}

SceneItemPtr SceneLayer::getItemById(const std::string& id, size_t* position) const {
  // The first match wins when ids repeat. When nothing matches, position is left as the caller set
  // it, so the returned pointer has to be checked first.
  for (size_t i = 0; i < pItems.size(); ++i) {
    if (pItems[i]->pId != id) continue;
    if (position) *position = i;
    return pItems[i];
  }
  return nullptr;
}

void SceneLayer::destroyItemById(const std::string& id) {
  // This shared pointer keeps the item alive until its destroy has returned, even if a handler
  // takes it out of pItems meanwhile.
  auto item = getItemById(id);
  if (!item) return;
  item->destroy();
  // What the item's destroy set off (a cancelled tween's handler) may have changed the list,
  // so the item is looked for again rather than taken from where it stood.
  std::erase(pItems, item);
}

SceneItemPtr SceneLayer::clone(const std::string& id, const std::string& newId, std::optional<double> x,
                               std::optional<double> y) {
  auto source = getItemById(id);
  if (!source || !source->pItemXML) return nullptr;
  // Read before the copy is built, so a source that has been moved since loading passes on its
  // present place and not the one in its XML. Without a display object, the copy falls back to its
  // own placement.
  if (source->pDisplayGroup) {
    x = x.value_or(source->pDisplayGroup->x);
    y = y.value_or(source->pDisplayGroup->y);
  }
  // The copy is built from its own element: the source keeps its id, and the new item's
  // pItemXML stays valid for as long as the layer.
  clonedItems_.push_back(copyWithId(*source->pItemXML, newId));
  // Parsed without a parent, so the copy of a group's child becomes a top-level item. Its actions
  // are registered again for the copy when the layer has an actions manager.
  auto parsed = parseItem(*clonedItems_.back());
  if (!parsed.object) return nullptr;
  parsed.object->x = x.value_or(parsed.object->x);
  parsed.object->y = y.value_or(parsed.object->y);
  pDisplayGroup->insert(parsed.object);
  // newId has to be unused in this layer, since the lookup returns the first item that bears it.
  return getItemById(newId);
}

void SceneLayer::move(double distance, int axis, const TiltOffsets& offsets) {
  // Tests for a missing value, not for zero: a layer with a deep of 0 passes but stays at its
  // starting place.
  if (!pDeep) return;
  if (axis == 0)
    pRealXPosition -= distance * *pDeep;
  else
    pRealYPosition -= distance * *pDeep;
  // The tilt is added to the shown position only, so repeated calls do not pile it up. With deep
  // 0.5, a real x of 134 and a distance of 100, the real x becomes 84; an xOffset of 20 then shows
  // the layer at 94. A distance of 0 just applies new offsets.
  pDisplayGroup->x = pRealXPosition + offsets.xOffset * *pDeep;
  pDisplayGroup->y = pRealYPosition + offsets.yOffset * *pDeep;
}

void SceneLayer::dispatchOnLoadEvent() {
  const engine::Event onLoad("onLoad");
  // Listeners may change the list, or destroy an item or the whole layer (which drops the
  // groups): walk a copy, and hold each group until its own dispatch has returned.
  const auto items = pItems;
  if (const auto group = pDisplayGroup) group->dispatchEvent(onLoad);
  for (const auto& item : items)
    if (const auto group = item->pDisplayGroup) group->dispatchEvent(onLoad);
}

void SceneLayer::pause() {
  // Walks the live list, so an item's pause must not add or remove items.
  for (auto it = pItems.rbegin(); it != pItems.rend(); ++it) (*it)->pause();
}

void SceneLayer::destroy() {
  // Each item leaves the list before its destroy runs. Handlers set off by it no longer find the
  // item, and the loop asks for the list's end afresh each time, so it tolerates changes they
  // make.
  while (!pItems.empty()) {
    auto item = std::move(pItems.back());
    pItems.pop_back();
    item->destroy();
  }
  if (pDisplayGroup) pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
