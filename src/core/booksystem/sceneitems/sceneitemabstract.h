#pragma once
// The common base of the scene item types: makes the content-anchored display group, keeps
// what every item keeps, and resolves the folder the item loads its files from.
#include <memory>
#include <string>

#include "core/booksystem/sceneitems/sceneitem.h"

namespace pawlette {

class SceneItemAbstract : public SceneItem {
 public:
  static constexpr const char* kCommonFolder = "resource/common/";

  // Makes pDisplayGroup (empty, anchored by its content), stores the fields and resolves
  // pResourcePath: the given folder, replaced by the parent item's resolved one, replaced
  // by `path`, else by the common folder when `iscommonresource` is "1". With both `path`
  // and `iscommonresource` "1" two warnings are logged and `path` wins.
  void baseClassBuild(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                      engine::BaseDir basePath, const SceneItemPtr& parentItem);
  // Removes the display group with everything inside and drops it.
  void baseClassDestroy();

  void destroy() override { baseClassDestroy(); }

  // The resource-folder path of one of the item's files.
  std::string filePath(const std::string& fileName) const { return pResourcePath + fileName; }

  std::string pResourcePath;
  engine::BaseDir pBasePath = engine::BaseDir::Resource;
  std::weak_ptr<SceneItem> pParentItem;

 protected:
  // The picture drawn at width x height (its own size along an axis given as 0), centred on
  // the group's origin. A file that cannot be read leaves an invisible box of the given
  // size, so the layout around it stays as designed, and a log line.
  engine::ImagePtr addPicture(const std::string& fileName, double width, double height);
};

}  // namespace pawlette
