/*
 * Creates the hand once, in the constructor, and afterwards only changes how it is seen. The
 * methods share pDisplayGroup, which is null after a failed load or after destroy, and each of
 * them then does nothing. A call to show does not reveal a hand that was never started, because
 * its alpha stays 0 until startAnimation.
 */
#include "core/libs/instructions/tapinstructions.h"

#include <string>

#include "core/libs/instructions/hintparent.h"

namespace pawlette {

TapInstructions::TapInstructions(const Options& options) {
  const std::string folder = "resource/common/instructions/";
  const engine::Point centre = hints::contentCentre();
  SpineObjectOptions spine;
  spine.skeletonFile = folder + "hand" + std::to_string(options.floorId.value_or(1)) + ".json";
  spine.imagesPath = folder;
  spine.x = options.x.value_or(centre.x);
  spine.y = options.y.value_or(centre.y);
  spine.parent = &hints::parentOr(options.parent);
  pDisplayGroup = newSpineObject(spine);
  if (!pDisplayGroup) return;
  // Skeletons are drawn y-up; the flip stands the hand upright on screen.
  pDisplayGroup->yScale = -1;
  pDisplayGroup->alpha = 0;
  pDisplayGroup->visible = false;
  pDisplayGroup->setAnimation(0, "animation", true);
}

TapInstructions::~TapInstructions() { destroy(); }

void TapInstructions::startAnimation() {
  if (!pDisplayGroup) return;
  pDisplayGroup->alpha = 1;
  pDisplayGroup->visible = true;
  pDisplayGroup->toFront();
}

void TapInstructions::setPosition(double x, double y) {
  if (!pDisplayGroup) return;
  pDisplayGroup->x = x;
  pDisplayGroup->y = y;
}

void TapInstructions::hide() {
  if (pDisplayGroup) pDisplayGroup->visible = false;
}

void TapInstructions::show() {
  if (pDisplayGroup) pDisplayGroup->visible = true;
}

// Resetting the pointer lets destroy run twice: the destructor's call after an explicit one
// returns at once.
void TapInstructions::destroy() {
  if (!pDisplayGroup) return;
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
