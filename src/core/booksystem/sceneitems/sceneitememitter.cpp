/*
 * Loads a particle definition from a JSON file and puts the resulting emitter into the item's
 * group. The path runs from the item's file name through the resolved folder to the parsed
 * definition, whose texture name is then resolved against the definition's own location. When
 * loading fails the group stays and pEmitter is null, which the control methods check for.
 */
#include "core/booksystem/sceneitems/sceneitememitter.h"

#include <nlohmann/json.hpp>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/particledesigner.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

std::string SceneItemEmitter::texturePath(const std::string& definitionPath, const std::string& textureFileName) {
  // For a definition "fx/snow.json", "flake.png" becomes "fx/flake.png", while "shared/flake.png"
  // is returned unchanged.
  if (textureFileName.find('/') != std::string::npos) return textureFileName;
  const size_t slash = definitionPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : definitionPath.substr(0, slash + 1);
  return folder + textureFileName;
}

engine::DisplayObjectPtr SceneItemEmitter::build(const std::string& id, const XmlNode& element,
                                                 const std::string& resourcePath, engine::BaseDir basePath,
                                                 const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  // The item names the file without its extension; "snow.json" would look for "snow.json.json".
  const std::string file = filePath(itemFileName(element)) + ".json";
  const auto text = engine::rt().files().read(file, pBasePath);
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
  // value is not an object, so it leaves through the same check as a valid array or number.
  const nlohmann::json definition =
      text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!text || !definition.is_object()) {
    engine::log::write("[SCENE ITEM] - " + std::string(text ? "Not a JSON object" : "File not found") + ": " + file);
    return pDisplayGroup;
  }
  const auto name = definition.find("textureFileName");
  // The type is tested first because get<std::string> throws on a value that is not a string.
  const std::string texture = name != definition.end() && name->is_string() ? name->get<std::string>() : "";
  pEmitter = ParticleDesigner::emitterFromDefinition(definition, texturePath(file, texture), file);
  // A handle to grab the emitter by in the layout editor, under the particles.
  if (engine::rt().scenes().currentName().find("editorscene") != std::string::npos) {
    auto handle = engine::RectShape::create(pDisplayGroup.get(), 30, 30);
    handle->fill = {0.5f, 0.8f, 0.5f, 1};
  }
  pDisplayGroup->insert(pEmitter);
  return pDisplayGroup;
}

void SceneItemEmitter::start() {
  if (pEmitter) pEmitter->start();
}

void SceneItemEmitter::stop() {
  if (pEmitter) pEmitter->stop();
}

void SceneItemEmitter::pause() {
  if (pEmitter) pEmitter->pause();
}

void SceneItemEmitter::destroy() {
  if (pEmitter) pEmitter->removeSelf();
  pEmitter.reset();
  baseClassDestroy();
}

}  // namespace pawlette
