#pragma once
// Type "image": one picture, drawn at `width` x `height` from the item's folder, with the
// blend mode `blend` ("normal" or "add"). The file is the `file` child's text, else the
// element's own text.
#include "core/booksystem/sceneitems/sceneitemabstract.h"

namespace pawlette {

class SceneItemImage : public SceneItemAbstract {
 public:
  SceneItemImage() { pType = "image"; }
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void destroy() override;

  engine::ImagePtr pMainImage;  // null when the file was missing
};

}  // namespace pawlette
