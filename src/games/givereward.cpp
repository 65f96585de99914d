/*
 * Shows a group that pops in over a blocker and can fly off to the floor screen. create() sets the
 * group small and transparent, and show() animates it from that state once the scene is on screen.
 * leave() uses the floor and door read in create() and changes scene only after its own tween
 * ends.
 */
#include "games/givereward.h"

#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {

void GiveReward::create(const engine::SceneEvent& event) {
  const auto* params = event.param<SceneParams>();
  pFloor = params && params->floorId ? *params->floorId : 1;
  pDoor = params && params->doorId ? *params->doorId : 1;
  const auto& content = engine::rt().content();
  // Made before the group, so that the group is drawn in front of it.
  pBlocker = newBlocker(view());
  pGroup = engine::Group::create(&view());
  pGroup->anchorChildren = true;
  pGroup->x = content.width / 2.0;
  pGroup->y = content.height / 2.0;
  // Start values for show(): the uneven scales, 0.3 and 0.6, make the group stretch as it grows to
  // 1.
  pGroup->xScale = 0.3;
  pGroup->yScale = 0.6;
  pGroup->alpha = 0;
}

void GiveReward::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Did) return;
  auto& tweens = engine::rt().tweens();
  // Two tweens, as the times differ: the group is opaque after 200 ms while the elastic scaling
  // runs for 1000 ms.
  tweens.to(pGroup, engine::TweenSpec{}.alpha(1).ms(200));
  tweens.to(pGroup, engine::TweenSpec{}.xScale(1).yScale(1).ms(1000).ease(engine::easing::outElastic));
}

// The scene change sits in the tween's completion step, so the group is gone before the fade
// begins. After door 3 on floor 2 it passes floor 2 and nextDoor 4.
void GiveReward::leave() {
  const double cy = engine::rt().content().height / 2.0;
  engine::rt().tweens().to(pGroup, engine::TweenSpec{}.y(cy - 700).ms(300).ease(engine::easing::inBack).then([this] {
    SceneParams params;
    params.floor = pFloor;
    params.nextDoor = pDoor + 1;
    gotoScene("scenes.floor", std::move(params), 300);
  }));
}

void GiveReward::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void registerGiveReward() {
  engine::rt().scenes().registerScene("games.givereward", [] { return std::make_unique<GiveReward>(); });
}

}  // namespace pawlette
