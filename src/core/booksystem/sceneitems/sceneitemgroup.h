#pragma once
// Type "group": a container whose nested items the layer builds into its display group.
// With both `width` and `height` an invisible box of that size, centred on the group's
// origin, fixes the group's size, so its anchors refer to the box and not to whatever the
// children happen to cover.
#include <vector>

#include "core/booksystem/sceneitems/sceneitemabstract.h"

namespace pawlette {

class SceneItemGroup : public SceneItemAbstract {
 public:
  // How deep groups may nest, a top-level item counting as depth 1: far beyond any screen,
  // and shallow enough for the recursive walks of the display tree. Items deeper down are
  // left out with a log line.
  static constexpr int kMaxNesting = 64;

  SceneItemGroup() { pType = "group"; }
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  // The layer destroys the children separately, before the group (they follow it in its list).
  void destroy() override { baseClassDestroy(); }

  std::vector<SceneItemPtr> pChildren;  // document order, filled by the layer
};

}  // namespace pawlette
