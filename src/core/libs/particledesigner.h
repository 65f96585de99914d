#pragma once
// Turns a particle-emitter definition file into a running engine emitter: the star bursts of
// every win, the door key's sparkle, the pipes' water and the main menu's leaves. The emitter
// emits from its creation on; the caller inserts it, places it, and stops or removes it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/particles/emitter.h"

namespace pawlette::ParticleDesigner {

// The folder every particle texture of the loader lies in, whatever folder the definition
// file itself lies in.
inline constexpr const char* kTextureFolder = "resource/particles/";

// file: resource-folder path of the definition; overrides: keys copied over the file's values
// before the texture rule applies. A missing or unreadable file, a definition that is not a
// JSON object or that names no texture is logged and gives an inert emitter (a valid object
// that never emits), so the caller's start, stop, move and remove stay safe.
std::shared_ptr<engine::Emitter> newEmitter(const std::string& file,
                                            const nlohmann::json& overrides = nlohmann::json::object());

// Makes the emitter of an already decoded definition whose texture is the resource-folder path
// texturePath (the emitter scene item has a texture rule of its own). what names the
// definition in log lines. Gives an inert emitter on a malformed definition.
std::shared_ptr<engine::Emitter> emitterFromDefinition(const nlohmann::json& definition, const std::string& texturePath,
                                                       const std::string& what);

}  // namespace pawlette::ParticleDesigner
