#include "core/booksystem/sceneitems/sceneitemspineobject.h"

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "engine/system/log.h"

namespace pawlette {

engine::DisplayObjectPtr SceneItemSpineObject::build(const std::string& id, const XmlNode& element,
                                                     const std::string& resourcePath, engine::BaseDir basePath,
                                                     const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  pDisplayGroup.reset();  // the skeletal-animation object takes the group's place
  const auto skeleton = element.attr("skeletonfile");
  if (!skeleton || skeleton->empty()) {
    engine::log::write("[SCENE ITEM] - No skeletonfile at item " + id);
    return nullptr;
  }
  SpineObjectOptions options;
  options.skeletonFile = filePath(*skeleton);
  // Without an atlas the object looks beside the skeleton; without an images folder the
  // pages lie in the item's folder itself.
  if (const auto atlas = element.attr("atlasfile")) options.atlasFile = filePath(*atlas);
  options.imagesPath = filePath(element.attr("imagespath").value_or(""));
  auto object = newSpineObject(options);
  if (!object) return nullptr;
  pDisplayGroup = object;
  if (const XmlNode* mixes = element.child("mixes"))
    for (const XmlNode* mix : mixes->children("mix")) createMix(*mix);
  return pDisplayGroup;
}

void SceneItemSpineObject::createMix(const XmlNode& mix) {
  if (auto* object = spineObject())
    object->setMix(mix.attr("from").value_or(""), mix.attr("to").value_or(""), numberAttr(mix, "duration", 0));
}

}  // namespace pawlette
