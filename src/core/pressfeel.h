#pragma once
// The press feel every pressable picture of the app shares: squashed to 0.8 x 0.7 while it
// is held, sprung back to 1 x 1 with an elastic ease-out when it is let go. Controls differ
// only in how long the spring takes and when their action runs.
#include "engine/display/display.h"
#include "engine/tween/tween.h"

namespace pawlette::pressfeel {

inline void squash(engine::DisplayObject& obj) {
  obj.xScale = 0.8;
  obj.yScale = 0.7;
}

inline engine::TweenSpec springBack(double ms) {
  engine::TweenSpec spec;
  spec.xScale(1).yScale(1).ms(ms).ease(engine::easing::outElastic);
  return spec;
}

}  // namespace pawlette::pressfeel
