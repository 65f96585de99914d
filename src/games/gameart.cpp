/*
 * Builds the shared pieces of the game screens, pictures logged under the "GAMES" tag and a
 * rectangle that swallows input.
 */
#include "games/gameart.h"

#include "core/factories/resourcepicture.h"
#include "engine/runtime/runtime.h"

namespace pawlette {

engine::ImagePtr gamePicture(engine::Group* parent, const std::string& file, double width, double height) {
  return newResourcePicture(parent, file, width, height, "GAMES");
}

std::shared_ptr<engine::RectShape> newBlocker(engine::Group& parent, bool dimmed) {
  const auto& content = engine::rt().content();
  auto blocker = engine::RectShape::create(&parent, content.width, content.height);
  blocker->anchorX = blocker->anchorY = 0;
  blocker->fill = {0, 0, 0, 1};
  blocker->alpha = 0.7;
  if (!dimmed) {
    blocker->visible = false;
    // A shape that is not visible needs this to go on taking touches.
    blocker->hitTestable = true;
  }
  // Answering true claims the event, so it goes no further.
  blocker->addEventListener("touch", [](const engine::Event&) { return true; });
  blocker->addEventListener("tap", [](const engine::Event&) { return true; });
  return blocker;
}

}  // namespace pawlette
