/*
 * Builds the container's display group and, when the XML gives a full size, a box that holds that
 * size.
 */
#include "core/booksystem/sceneitems/sceneitemgroup.h"

#include "core/booksystem/sceneitems/itemvalues.h"

namespace pawlette {

engine::DisplayObjectPtr SceneItemGroup::build(const std::string& id, const XmlNode& element,
                                               const std::string& resourcePath, engine::BaseDir basePath,
                                               const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  const auto width = numberAttr(element, "width");
  const auto height = numberAttr(element, "height");
  // One dimension alone is ignored. The box goes in during build, before the layer adds children,
  // and alpha 0 keeps it unseen.
  if (width && height) {
    auto box = engine::RectShape::create(pDisplayGroup.get(), *width, *height);
    box->alpha = 0;
  }
  return pDisplayGroup;
}

}  // namespace pawlette
