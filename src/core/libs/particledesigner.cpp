/*
 * Reads a definition file, lays the caller's overrides over it and builds an emitter with its
 * texture. newEmitter checks the file and then hands over to emitterFromDefinition, which can also
 * be called directly with decoded data. A bad definition ends in a log line and an inert emitter,
 * while a missing texture costs only the picture.
 */
#include "core/libs/particledesigner.h"

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette::ParticleDesigner {
namespace {

void report(const std::string& what, const std::string& problem) {
  engine::log::write("[PARTICLE DESIGNER] - " + problem + ": " + what);
}

}  // namespace

std::shared_ptr<engine::Emitter> emitterFromDefinition(const nlohmann::json& definition, const std::string& texturePath,
                                                       const std::string& what) {
  std::string error;
  auto def = engine::EmitterDefinition::fromJson(definition, &error);
  if (!def) {
    report(what, "Malformed definition (" + error + ")");
    return engine::Emitter::createInert(nullptr);
  }
  std::shared_ptr<engine::Texture> texture;
  // The resource folder refuses names that would leave it, so a definition cannot point the
  // loader at files outside the app's resources.
  if (auto path = engine::rt().files().pathFor(texturePath)) texture = engine::Texture::load(*path);
  if (!texture) report(texturePath, "Particle texture not found, drawing plain squares");
  return engine::Emitter::create(nullptr, *def, std::move(texture));
}

std::shared_ptr<engine::Emitter> newEmitter(const std::string& file, const nlohmann::json& overrides) {
  const auto text = engine::rt().files().read(file);
  if (!text) {
    report(file, "File not found");
    return engine::Emitter::createInert(nullptr);
  }
  // The last argument turns exceptions off: bad text gives a discarded value, which the next line
  // tests.
  nlohmann::json definition = nlohmann::json::parse(*text, nullptr, false);
  if (definition.is_discarded() || !definition.is_object()) {
    report(file, "Not a JSON object");
    return engine::Emitter::createInert(nullptr);
  }
  // Replaces whole top-level values and does not merge nested ones. Anything but an object is
  // ignored.
  if (overrides.is_object())
    for (const auto& [key, value] : overrides.items()) definition[key] = value;
  // Looked up after the overrides, so an override can supply a texture name the file lacks.
  const auto name = definition.find("textureFileName");
  if (name == definition.end() || !name->is_string() || name->get<std::string>().empty()) {
    report(file, "No textureFileName");
    return engine::Emitter::createInert(nullptr);
  }
  return emitterFromDefinition(definition, std::string(kTextureFolder) + name->get<std::string>(), file);
}

}  // namespace pawlette::ParticleDesigner
