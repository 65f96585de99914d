/*
 * Holds the steps shared by the item types: setting up the group and folder, loading a picture and
 * taking the group down. A build calls baseClassBuild first, because addPicture needs the group,
 * the base directory and the resolved folder it stores. Nested items take their folder from the
 * parent, so the parent has to be built before them.
 */
#include "core/booksystem/sceneitems/sceneitemabstract.h"

#include "core/libs/xmlparser.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// The folder a parent passes on: only scene items resolve one (the in-page games do not).
std::string inheritedFolder(const SceneItemPtr& parent) {
  // A null parent also fails the cast and yields an empty folder, which leaves the folder given to
  // build in force.
  const auto* item = dynamic_cast<const SceneItemAbstract*>(parent.get());
  return item ? item->pResourcePath : std::string();
}

}  // namespace

void SceneItemAbstract::baseClassBuild(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                       engine::BaseDir basePath, const SceneItemPtr& parentItem) {
  pDisplayGroup = engine::Group::create();
  pDisplayGroup->anchorChildren = true;
  pId = id;
  pItemXML = &element;
  pBasePath = basePath;
  pParentItem = parentItem;

  pResourcePath = resourcePath;
  if (const std::string parentFolder = inheritedFolder(parentItem); !parentFolder.empty()) pResourcePath = parentFolder;
  const bool common = element.attr("iscommonresource") == "1";
  if (const auto path = element.attr("path")) {
    if (common) {
      engine::log::write("[WARNING] - Cannot define a path to a common resource. At item." + id);
      engine::log::write("[WARNING] - Using " + *path + " as resource path");
    }
    // Taken as written, and filePath adds no separator: "pages/one" with "cat.png" gives
    // "pages/onecat.png", so the path needs its closing slash.
    pResourcePath = *path;
  } else if (common) {
    pResourcePath = kCommonFolder;
  }
}

void SceneItemAbstract::baseClassDestroy() {
  // Makes a second call, or a call before any build, do nothing.
  if (!pDisplayGroup) return;
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

engine::ImagePtr SceneItemAbstract::addPicture(const std::string& fileName, double width, double height) {
  const std::string name = filePath(fileName);
  const auto path = engine::rt().files().pathFor(name, pBasePath);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    engine::log::write("[SCENE ITEM] - Missing picture " + name + " at item " + pId);
    auto box = engine::RectShape::create(pDisplayGroup.get(), width, height);
    box->alpha = 0;
    // Callers must check for null before they touch the picture.
    return nullptr;
  }
  return engine::Image::fromTexture(pDisplayGroup.get(), std::move(texture), width, height);
}

}  // namespace pawlette
