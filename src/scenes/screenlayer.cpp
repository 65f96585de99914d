/*
 * Builds a scene's layer from a file and finds items in it, answering failure with null for the
 * caller to test.
 */
#include "scenes/screenlayer.h"

#include "core/coreinit.h"
#include "engine/system/log.h"

namespace pawlette {

std::unique_ptr<SceneLayer> buildScreenLayer(const std::string& file, const std::string& folder,
                                             const std::string& layerName, engine::Scene* scene) {
  auto layer = std::make_unique<SceneLayer>(scene);
  // The file test short-circuits, so a missing file is never parsed; after either failure the
  // unfinished layer is freed on return.
  if (!fileExists(file) || !layer->buildFromFile(file, folder, layerName)) {
    engine::log::write("Error: Login XML file doesn't exist");
    return nullptr;
  }
  return layer;
}

engine::GroupPtr layerItem(const SceneLayer* layer, const std::string& id) {
  if (!layer) return nullptr;
  const auto item = layer->getItemById(id);
  return item ? item->pDisplayGroup : nullptr;
}

}  // namespace pawlette
