#pragma once
// The scene parameters of the book's scenes: what the book manager hands the loading scene,
// and the loading scene the scene it opens.
#include <memory>
#include <string>

#include "core/libs/xmlparser.h"

namespace pawlette {

struct BookSceneParams {
  // The book's `scene` element; it keeps the whole book document alive while a scene
  // holds it, whatever the book manager loads meanwhile.
  std::shared_ptr<const XmlNode> sceneXML;
  bool forceNotEdition = false;
  std::string effect;     // asked for by the book manager; every book scene fades in alike
  bool lastpage = false;  // start on the last page
};

}  // namespace pawlette
