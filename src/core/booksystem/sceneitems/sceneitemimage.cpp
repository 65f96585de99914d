/*
 * Shows one picture inside the item's group, loading it through the base class and releasing it
 * before the group.
 */
#include "core/booksystem/sceneitems/sceneitemimage.h"

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"

namespace pawlette {

engine::DisplayObjectPtr SceneItemImage::build(const std::string& id, const XmlNode& element,
                                               const std::string& resourcePath, engine::BaseDir basePath,
                                               const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  pMainImage = addPicture(itemFileName(element), numberAttr(element, "width", 0), numberAttr(element, "height", 0));
  // The picture is null when loading failed, and then the group holds just the placeholder box,
  // which needs no blend mode.
  if (pMainImage) pMainImage->blend = blendByName(element.attr("blend").value_or("normal"));
  return pDisplayGroup;
}

void SceneItemImage::destroy() {
  if (pMainImage) pMainImage->removeSelf();
  pMainImage.reset();
  baseClassDestroy();
}

}  // namespace pawlette
