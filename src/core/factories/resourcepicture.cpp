/*
 * Resolves a resource path, loads the texture and wraps it in an image under parent; an unresolved
 * path and a failed load both end in a log line and null, with parent untouched.
 */
#include "core/factories/resourcepicture.h"

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

engine::ImagePtr newResourcePicture(engine::Group* parent, const std::string& file, double width, double height,
                                    std::string_view logTag) {
  const auto path = engine::rt().files().pathFor(file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    engine::log::write("[" + std::string(logTag) + "] - Missing picture " + file);
    return nullptr;
  }
  return engine::Image::fromTexture(parent, std::move(texture), width, height);
}

}  // namespace pawlette
