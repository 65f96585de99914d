#pragma once
// A screen built from one `layer` element of layer XML: every `item` child, in document
// order, becomes a scene item of the type its `type` names (sceneitems/itemtypes.h), placed
// on the 1332 x 960 design canvas, whose group the layer centres on the screen. Screens then
// look items up by id to attach callbacks, animations and visibility.
//
// The layer owns its items and destroys them, last built first. It keeps a pointer to the
// element it was built from: the caller keeps that document alive for as long as the layer
// (buildFromFile keeps its own).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/sceneitem.h"
#include "core/libs/xmlparser.h"
#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace pawlette {

// What the book player's actions manager takes from a layer: every item it places, and the
// action rules of those that have `actions`.
class ActionsManagerHooks {
 public:
  virtual ~ActionsManagerHooks() = default;
  virtual void addItem(const SceneItemPtr& item) = 0;
  virtual void addActions(const SceneItemPtr& item, const std::string& actions) = 0;
};

// The book scene's tilt parallax offsets, in canvas units per unit of `deep`.
struct TiltOffsets {
  double xOffset = 0, yOffset = 0;
};

class SceneLayer {
 public:
  static constexpr double kCanvasWidth = 1332;
  static constexpr double kCanvasHeight = 960;

  struct ParsedItem {
    engine::DisplayObjectPtr object;  // null: not built, or its build gave nothing to show
    SceneItemPtr item;                // null whenever object is
  };

  explicit SceneLayer(engine::Scene* parentScene = nullptr);
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  engine::GroupPtr build(const XmlNode& layer, const std::string& sceneId = "", ActionsManagerHooks* actions = nullptr,
                         const std::string& resourcesPath = "", engine::BaseDir basePath = engine::BaseDir::Resource);
  // Reads the file from the resource folder and builds its `layer` element; null (logged by
  // the reader, or here when the file has no `layer`) when there is nothing to build.
  engine::GroupPtr buildFromFile(const std::string& fileName, const std::string& resourcesPath,
                                 const std::string& sceneId = "currentlayer");

  ParsedItem parseItem(const XmlNode& element, const SceneItemPtr& parentItem = nullptr);
  // The tween of a `transition` element: only the attributes it has.
  static engine::TweenSpec createTransition(const XmlNode& transition);

  // The first item of pItems with that id (a group before its children), and where it is.
  SceneItemPtr getItemById(const std::string& id, size_t* position = nullptr) const;
  template <class T>
  std::shared_ptr<T> getItemAs(const std::string& id) const {
    return std::dynamic_pointer_cast<T>(getItemById(id));
  }
  void destroyItemById(const std::string& id);
  // A copy of the item under newId, built again from a copy of its element and put above
  // everything at (x, y), by default where the source stands now.
  SceneItemPtr clone(const std::string& id, const std::string& newId, std::optional<double> x = std::nullopt,
                     std::optional<double> y = std::nullopt);

  // Parallax step of the book scene: nothing when the layer has no `deep`.
  void move(double distance, int axis, const TiltOffsets& offsets);
  void dispatchOnLoadEvent();
  void pause();
  const engine::GroupPtr& getDisplayGroup() const { return pDisplayGroup; }
  // Destroys every item, last first, then removes the layer group. Nothing may be called after.
  void destroy();

  engine::GroupPtr pDisplayGroup;
  std::vector<SceneItemPtr> pItems;
  std::string pId;
  std::string pSceneId;
  std::optional<double> pDeep;
  double pRealXPosition = 0, pRealYPosition = 0;
  ActionsManagerHooks* pActionsManager = nullptr;
  std::string pResourcesPath;
  engine::BaseDir pResourcesBasePath = engine::BaseDir::Resource;
  engine::Scene* pParentScene = nullptr;
  const std::string pType = "layer";
  const XmlNode* pItemXML = nullptr;

 private:
  SceneItemPtr makeItem(const XmlNode& element, const std::string& type);

  int nesting_ = 0;                                    // groups open around the item parsed now
  std::unique_ptr<XmlNode> document_;                  // kept by buildFromFile
  std::vector<std::unique_ptr<XmlNode>> clonedItems_;  // the elements clone built from
};

// The tween engine's curve for one of the sixteen easing names; linear for any other name.
engine::easing::Fn easingByName(std::string_view name);

}  // namespace pawlette
