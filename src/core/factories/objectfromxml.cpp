/*
 * Turns an XML element, and for a group its whole subtree, into display objects paired with their
 * scene items. build() makes the item by type, lets it create its object, recurses into a group's
 * children, then places and inserts the object. Children therefore go into their group before the
 * group itself goes into its parent. Spine objects are also entered in the skeleton registry.
 */
#include "core/factories/objectfromxml.h"

#include "core/booksystem/sceneitems/itemplacement.h"
#include "core/booksystem/sceneitems/itemtypes.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/coreinit.h"
#include "core/factories/spineobject.h"
#include "core/libs/xmlparser.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// A "game" element is looked up by its gamemodule attribute, any other by the type itself. An
// unknown name is logged and gives null, which makes build() skip that element and its children.
SceneItemPtr makeItem(const XmlNode& element, const std::string& type) {
  std::string name = type;
  if (type == "game") name = ItemTypes::gameTypeName(element.attr("gamemodule").value_or(""));
  auto item = ItemTypes::make(name);
  if (!item) engine::log::write("[OBJECT FROM XML] - Unknown item type " + name);
  return item;
}

// A skeleton made here is removed at the next scene change unless it has gone by then; its
// own removal takes it out of the registry first.
void registerSkeletonOf(const engine::DisplayObjectPtr& object) {
  auto spine = std::dynamic_pointer_cast<SpineObject>(object);
  if (!spine) return;
  // SpineObject::onRemoved() runs this hook, so the registry entry goes whichever way the object
  // is removed.
  spine->onEnd = [](SpineObject& ended) { unregisterSkeleton(&ended); };
  registerSkeleton(spine);
}

ObjectFromXML build(const XmlNode& element, const SceneItemPtr& parentItem, engine::Group* parentGroup,
                    const std::string& resourcePath, engine::BaseDir basePath, int depth) {
  // The root is level 1, so a chain of nested items may be kMaxNesting long, root included.
  // Checking before anything is made also bounds the recursion.
  if (depth > SceneItemGroup::kMaxNesting) {
    engine::log::write("[OBJECT FROM XML] - The item " + element.attr("id").value_or("") + " sits more than " +
                       std::to_string(SceneItemGroup::kMaxNesting) + " groups deep and is left out");
    return {};
  }
  const std::string type = element.attr("type").value_or("");
  const std::string id = element.attr("id").value_or("id");
  const ItemPlacement placement = readPlacement(element, false);
  auto item = makeItem(element, type);
  if (!item) return {};
  auto object = item->build(id, element, resourcePath, basePath, parentItem);
  if (type == "group") {
    // The group item keeps its children's items, which their display objects' listeners need.
    auto* group = dynamic_cast<SceneItemGroup*>(item.get());
    // The children go into pDisplayGroup, so the group's own build must have run before this loop.
    // A child that gave no object is not kept.
    for (const XmlNode* child : element.children("item")) {
      auto built = build(*child, item, item->pDisplayGroup.get(), resourcePath, basePath, depth + 1);
      if (group && built.object) group->pChildren.push_back(built.item);
    }
  }
  // The item is still handed back, so a caller can tell a build that gave nothing from an unknown
  // type.
  if (!object) return {nullptr, item};
  applyPlacement(*object, placement);
  if (parentGroup) parentGroup->insert(object);
  if (type == "spineobject") registerSkeletonOf(object);
  return {object, item};
}

}  // namespace

ObjectFromXML newObjectFromXML(const XmlNode& element, const SceneItemPtr& parentItem, engine::Group* parentGroup,
                               const std::string& resourcePath, engine::BaseDir basePath) {
  return build(element, parentItem, parentGroup, resourcePath, basePath, 1);
}

}  // namespace pawlette
