#pragma once
// Type "emitter": a particle emitter from a definition file "<name>.json" in the item's
// folder. A texture named without a folder lies beside the definition; one that names a
// folder is a resource path of its own. For layout the emitter counts as a point.
#include <memory>

#include "core/booksystem/sceneitems/sceneitemabstract.h"
#include "engine/particles/emitter.h"

namespace pawlette {

class SceneItemEmitter : public SceneItemAbstract {
 public:
  SceneItemEmitter() { pType = "emitter"; }
  // A definition that is missing or not a JSON object is logged and leaves the item
  // without an emitter (an empty point in the layer).
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void destroy() override;

  // Each does nothing when there is no emitter.
  void start();
  void stop();
  void pause() override;

  // The resource path of the emitter's texture for a definition at definitionPath.
  static std::string texturePath(const std::string& definitionPath, const std::string& textureFileName);

  std::shared_ptr<engine::Emitter> pEmitter;
};

}  // namespace pawlette
