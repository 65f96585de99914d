#include "games/gameart.h"

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

engine::ImagePtr gamePicture(engine::Group* parent, const std::string& file, double width, double height) {
  const auto path = engine::rt().files().pathFor(file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    engine::log::write("[GAMES] - Missing picture " + file);
    return nullptr;
  }
  return engine::Image::fromTexture(parent, std::move(texture), width, height);
}

std::shared_ptr<engine::RectShape> newBlocker(engine::Group& parent, bool dimmed) {
  const auto& content = engine::rt().content();
  auto blocker = engine::RectShape::create(&parent, content.width, content.height);
  blocker->anchorX = blocker->anchorY = 0;
  blocker->fill = {0, 0, 0, 1};
  blocker->alpha = 0.7;
  if (!dimmed) {
    blocker->visible = false;
    blocker->hitTestable = true;
  }
  blocker->addEventListener("touch", [](const engine::Event&) { return true; });
  blocker->addEventListener("tap", [](const engine::Event&) { return true; });
  return blocker;
}

}  // namespace pawlette
