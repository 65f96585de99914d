#pragma once
// One display object and its scene item from one `item` element, outside any scene layer:
// no language filters, no actions, no named tweens, no item list. Left and right distances
// from the device edge count from the screen's edges, not from the inner edges of the side
// bars. Skeletons it makes go into the skeleton registry, so the next scene change removes
// them if nothing else has.
#include <string>

#include "core/booksystem/sceneitems/sceneitem.h"
#include "engine/display/display.h"
#include "engine/files/files.h"

namespace pawlette {

// Keep the item for as long as the object is shown: the object holds it only weakly, so an
// elastic button whose item was let go still swallows touches but no longer answers them.
struct ObjectFromXML {
  engine::DisplayObjectPtr object;  // null when nothing was built or its build gave nothing
  SceneItemPtr item;                // null when the type is unknown
};

// Items resolve their files from resourcePath (a resource-folder path ending in "/", or ""
// for the resource root) unless they or their parent say otherwise.
ObjectFromXML newObjectFromXML(const XmlNode& element, const SceneItemPtr& parentItem = nullptr,
                               engine::Group* parentGroup = nullptr, const std::string& resourcePath = "",
                               engine::BaseDir basePath = engine::BaseDir::Resource);

}  // namespace pawlette
