#pragma once
// What a scene layer relies on for every item type, built-in or plugged in (the in-page
// games keep their own fields and implement only this): a fresh item is built once from its
// XML element, hands back the display object the layer places, and is destroyed by its
// layer, last built first.
#include <map>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/tween/tween.h"

namespace pawlette {

class XmlNode;
class SceneItem;
using SceneItemPtr = std::shared_ptr<SceneItem>;

class SceneItem : public std::enable_shared_from_this<SceneItem> {
 public:
  virtual ~SceneItem() = default;

  // Makes the item's display content and returns the object to place (as a rule
  // pDisplayGroup), or null when there is nothing to show. element must outlive the item:
  // the layer keeps its document, and screens read further attributes through pItemXML.
  virtual engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element,
                                         const std::string& resourcePath, engine::BaseDir basePath,
                                         const SceneItemPtr& parentItem) = 0;
  // Releases the item's content; some types leave part of it to the removal of the layer.
  virtual void destroy() = 0;
  // Only the types that run something over time pause it.
  virtual void pause() {}

  std::string pId;
  std::string pType;
  const XmlNode* pItemXML = nullptr;
  engine::GroupPtr pDisplayGroup;
  // Named tweens of the item's display group (the layer fills it from `transitions`).
  std::map<std::string, engine::TweenSpec> pTransitions;
};

}  // namespace pawlette
