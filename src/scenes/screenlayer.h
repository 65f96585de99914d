#pragma once
// What the screens built on one layer file share: the layer built from its file (or nothing,
// with the line each of them logs when the file is missing), item lookups that are safe when
// the layer or the item is missing. The back button they all hide comes with it.
#include <memory>
#include <string>

#include "core/booksystem/scenelayer.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/display/display.h"
#include "engine/scene/scene.h"

namespace pawlette {

// The layer of the file, its items read from folder; null when the file cannot be read or
// holds no layer.
std::unique_ptr<SceneLayer> buildScreenLayer(const std::string& file, const std::string& folder,
                                             const std::string& layerName, engine::Scene* scene);

// The display group of the item with that id, or null (no layer, no such item, or an item
// that built nothing).
engine::GroupPtr layerItem(const SceneLayer* layer, const std::string& id);

}  // namespace pawlette
