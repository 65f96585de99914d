/*
 * Makes the tap animation once and replays it: newTapEffect leaves it on "idle", and playTapEffect
 * moves that same object and starts "tap".
 */
#include "scenes/tapeffect.h"

#include <string>

namespace pawlette {

SpineObjectPtr newTapEffect(engine::Group* parent, engine::Point at) {
  const std::string folder = "resource/common/instructions/";
  auto effect = newSpineObject({.skeletonFile = folder + "tapeffect.json",
                                .atlasFile = folder + "tapeffect.atlas",
                                .imagesPath = folder,
                                .parent = parent});
  if (!effect) return nullptr;
  effect->setAnimation(0, "idle", false);
  effect->x = at.x;
  effect->y = at.y;
  effect->yScale = -1;  // skeletons are drawn y-up
  return effect;
}

void playTapEffect(SpineObject& effect, engine::Point at) {
  // Uses track 0, as "idle" does, so a new tap replaces what is still playing.
  effect.setAnimation(0, "tap", false);
  effect.x = at.x;
  effect.y = at.y;
  effect.toFront();
}

}  // namespace pawlette
