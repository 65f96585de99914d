/*
 * Shows a drag hint that glides from pFrom to pTo and back in an endless loop. animationStep1
 * makes the way out, animationStep2 the way back, and each starts the other when its glide ends.
 * The loop runs through callbacks on the icon's tweens, so startAnimation, hide and destroy all
 * cancel those first.
 */
#include "core/libs/instructions/draginstructions.h"

#include <string>

#include "core/factories/resourcepicture.h"
#include "core/libs/instructions/hintparent.h"

namespace pawlette {
namespace {

constexpr double kFadeMs = 300;

// Each coordinate falls back on its own: a point with only x set takes its y from the content
// centre.
engine::Point resolve(const HintPoint& p) {
  const engine::Point centre = hints::contentCentre();
  return {p.x.value_or(centre.x), p.y.value_or(centre.y)};
}

}  // namespace

DragInstructions::DragInstructions(const Options& options)
    : pFrom(resolve(options.from)),
      pTo(options.to ? resolve(*options.to) : pFrom),
      pDuration(options.duration),
      pBackVisible(options.backvisible) {
  const std::string name =
      "resource/common/instructions/dragicon" + std::to_string(options.floorId.value_or(5)) + ".png";
  pDisplayGroup = newResourcePicture(&hints::parentOr(options.parent), name, 109, 110, "INSTRUCTIONS");
  if (!pDisplayGroup) return;
  // With both anchors at 0, the icon's top left corner, not its middle, sits on the given points.
  pDisplayGroup->anchorX = pDisplayGroup->anchorY = 0;
  pDisplayGroup->x = pFrom.x;
  pDisplayGroup->y = pFrom.y;
  pDisplayGroup->alpha = 0;
  pDisplayGroup->visible = false;
}

DragInstructions::~DragInstructions() { destroy(); }

void DragInstructions::startAnimation(double delayMs) {
  if (!pDisplayGroup) return;
  // Ends a loop that is already running, so that two do not pull at the same icon.
  engine::rt().tweens().cancel(pDisplayGroup.get());
  pDisplayGroup->alpha = 0;
  pDisplayGroup->visible = true;
  animationStep1(delayMs);
}

// The loop reads the points at the start of each leg, so a glide under way still ends at its old
// target.
void DragInstructions::changePositions(std::optional<engine::Point> from, std::optional<engine::Point> to) {
  if (from) pFrom = *from;
  if (to) pTo = *to;
}

void DragInstructions::animationStep1(double delayMs) {
  if (!pDisplayGroup || pDisplayGroup->isRemoved()) return;
  pDisplayGroup->x = pFrom.x;
  pDisplayGroup->y = pFrom.y;
  engine::rt().tweens().to(pDisplayGroup, engine::TweenSpec{}.alpha(1).ms(kFadeMs).after(delayMs));
  // The glide waits for the fade-in: with a delay of 1000 ms the icon fades in from 1000 to 1300
  // ms and then moves. The delay applies to the first round only, as later ones pass 0.
  glideTo(pTo, kFadeMs + delayMs, [this] { animationStep2(); });
}

void DragInstructions::animationStep2() {
  if (!pDisplayGroup || pDisplayGroup->isRemoved()) return;
  // The icon fades out during the 300 ms pause before the way back, so it returns unseen; with
  // pBackVisible it rests and glides back in view.
  if (!pBackVisible) engine::rt().tweens().to(pDisplayGroup, engine::TweenSpec{}.alpha(0).ms(kFadeMs));
  glideTo(pFrom, kFadeMs, [this] { animationStep1(0); });
}

void DragInstructions::glideTo(engine::Point target, double delayMs, std::function<void()> next) {
  engine::TweenSpec glide;
  glide.x(target.x).y(target.y).ms(pDuration + kFadeMs).after(delayMs).ease(engine::easing::inOutQuad);
  // The loop lives in these callbacks: cancelling the icon's tweens ends it, and the owner's
  // destroy cancels them before it goes.
  glide.then(std::move(next));
  engine::rt().tweens().to(pDisplayGroup, std::move(glide));
}

void DragInstructions::hide() {
  if (!pDisplayGroup) return;
  auto& tweens = engine::rt().tweens();
  tweens.cancel(pDisplayGroup.get());
  // The weak pointer lets the callback neither keep the icon alive nor depend on this object.
  std::weak_ptr<engine::Image> icon = pDisplayGroup;
  tweens.to(pDisplayGroup, engine::TweenSpec{}.alpha(0).ms(500).then([icon] {
    if (auto i = icon.lock()) i->visible = false;
  }));
}

void DragInstructions::destroy() {
  if (!pDisplayGroup) return;
  if (!pDisplayGroup->isRemoved()) engine::rt().tweens().cancel(pDisplayGroup.get());
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
