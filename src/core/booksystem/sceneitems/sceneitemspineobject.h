#pragma once
// Type "spineobject": a skeletal-animation object from `skeletonfile`, `atlasfile` and the
// page images in `imagespath`, all inside the item's folder, with the blends of `mixes`.
// The object itself is the item's display group: a plain group, so its anchors do not
// move it, and screens drive its animations and listen to its "spine" events through it.
#include "core/booksystem/sceneitems/sceneitemabstract.h"
#include "core/factories/spineobject.h"

namespace pawlette {

class SceneItemSpineObject : public SceneItemAbstract {
 public:
  SceneItemSpineObject() { pType = "spineobject"; }
  // Null when the object cannot be made (a missing file, logged by newSpineObject, or no
  // `skeletonfile` at all); the layer then keeps the item without a display object.
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void createMix(const XmlNode& mix);
  // Removing the object ends its frame driver and its sounds with it.
  void destroy() override { baseClassDestroy(); }

  SpineObject* spineObject() const { return dynamic_cast<SpineObject*>(pDisplayGroup.get()); }
};

}  // namespace pawlette
