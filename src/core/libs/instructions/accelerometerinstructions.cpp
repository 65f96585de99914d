/*
 * Animates the tilting-device picture by chaining tweens: the end of each one starts the next, so
 * the motion has no timer of its own. "ROTATION" alternates between two swing steps, while any
 * other type, an empty one included, walks the wobble table. The callbacks hold this, so destroy
 * cancels the picture's tweens before letting it go. A picture that failed to load, or was removed
 * from outside, turns the steps into no-ops.
 */
#include "core/libs/instructions/accelerometerinstructions.h"

#include <array>

#include "core/factories/resourcepicture.h"
#include "core/libs/instructions/hintparent.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

constexpr const char* kPicture = "resource/common/instructions/accelerometericon.png";

// One wobble step: the corner offsets it reaches; corners it does not name keep theirs.
struct WobbleStep {
  std::vector<std::pair<engine::Prop, double>> to;
};

using P = engine::Prop;
// Odd entries, counted from 1, bend the corners and the even ones after them bring the same
// corners back to 0. A new pose must keep this pairing, or its bend leaks into the next one. Eight
// steps of 500 ms make a round of 4 seconds.
const std::array<WobbleStep, 8>& wobble() {
  static const std::array<WobbleStep, 8> steps{{
      {{{P::CornerX1, 30}, {P::CornerY1, 30}, {P::CornerX4, -30}, {P::CornerY4, 30}}},  // tipped away
      {{{P::CornerX1, 0}, {P::CornerY1, 0}, {P::CornerX4, 0}, {P::CornerY4, 0}}},
      {{{P::CornerX1, -30}, {P::CornerY1, 0}, {P::CornerX4, 30}, {P::CornerY4, 0}}},  // towards the child
      {{{P::CornerX1, 0}, {P::CornerY1, 0}, {P::CornerX4, 0}, {P::CornerY4, 0}}},
      {{{P::CornerX1, 30}, {P::CornerY1, 30}, {P::CornerX2, 30}, {P::CornerY2, -30}, {P::CornerX4, 0}}},  // left
      {{{P::CornerX1, 0}, {P::CornerY1, 0}, {P::CornerX2, 0}, {P::CornerY2, 0}, {P::CornerX4, 0}}},
      {{{P::CornerX3, -30}, {P::CornerY3, -30}, {P::CornerX4, -30}, {P::CornerY4, 30}}},  // right
      {{{P::CornerX3, 0}, {P::CornerY3, 0}, {P::CornerX4, 0}, {P::CornerY4, 0}}},
  }};
  return steps;
}

}  // namespace

AccelerometerInstructions::AccelerometerInstructions(const Options& options)
    : pAnimationType(options.animationtype.value_or("")) {
  pDisplayGroup = newResourcePicture(&hints::parentOr(options.parent), kPicture, 274.5, 171, "INSTRUCTIONS");
  if (!pDisplayGroup) return;
  const engine::Point centre = hints::contentCentre();
  pDisplayGroup->x = options.x.value_or(centre.x);
  pDisplayGroup->y = options.y.value_or(centre.y);
  // The picture stays hidden until startAnimation shows it.
  pDisplayGroup->visible = false;
}

AccelerometerInstructions::~AccelerometerInstructions() { destroy(); }

void AccelerometerInstructions::startAnimation() {
  if (!alive()) return;
  // A second start must not run a second endless motion beside the first, and it brings a
  // hidden hint back into view.
  auto& tweens = engine::rt().tweens();
  tweens.cancel(pDisplayGroup.get());
  pDisplayGroup->alpha = 1;
  pDisplayGroup->visible = true;
  pDisplayGroup->rotation = 0;
  // A cancelled wobble can stop halfway, and the next steps set only the corners they name, so all
  // the offsets are cleared first.
  for (double& c : pDisplayGroup->corners) c = 0;
  if (pAnimationType == "ROTATION") {
    engine::TweenSpec first;
    // The first swing covers half the way, 0 to 30 degrees, in half the time; the later ones cover
    // 60 degrees in 1000 ms.
    first.rotation(30).ms(500).ease(engine::easing::outQuad);
    first.then([this] { rotationStep1(); });
    tweens.to(pDisplayGroup, std::move(first));
  } else {
    animationStep(1);
  }
}

void AccelerometerInstructions::rotationStep1() {
  if (!alive()) return;
  engine::TweenSpec spec;
  spec.rotation(-30).ms(1000).ease(engine::easing::inOutQuad);
  spec.then([this] { rotationStep2(); });
  engine::rt().tweens().to(pDisplayGroup, std::move(spec));
}

void AccelerometerInstructions::rotationStep2() {
  if (!alive()) return;
  engine::TweenSpec spec;
  spec.rotation(30).ms(1000).ease(engine::easing::inOutQuad);
  spec.then([this] { rotationStep1(); });
  engine::rt().tweens().to(pDisplayGroup, std::move(spec));
}

void AccelerometerInstructions::animationStep(int step) {
  if (!alive()) return;
  // Steps count from 1, so step must be at least 1. Step 8 uses index 7 and then asks for step 9,
  // which wraps to index 0; the number therefore never grows beyond 9.
  const int index = (step - 1) % 8;
  engine::TweenSpec spec;
  spec.to = wobble()[static_cast<size_t>(index)].to;
  spec.ms(500).ease(engine::easing::outQuad);
  spec.then([this, index] { animationStep(index + 2); });
  engine::rt().tweens().to(pDisplayGroup, std::move(spec));
}

void AccelerometerInstructions::hide() {
  if (!alive()) return;
  // The running motion is not cancelled, so the fade plays beside it and the picture keeps moving
  // while it vanishes.
  engine::rt().tweens().to(pDisplayGroup, engine::TweenSpec{}.alpha(0).ms(500));
}

void AccelerometerInstructions::destroy() {
  if (!pDisplayGroup) return;
  if (!pDisplayGroup->isRemoved()) engine::rt().tweens().cancel(pDisplayGroup.get());
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
