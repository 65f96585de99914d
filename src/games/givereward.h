#pragma once
// The reward overlay, "games.givereward": a dimmed screen whose empty group pops in. Nothing
// in the app opens it or starts its leave step; the back button knows its name and leaves the
// game from it. Its leave step goes to the floor screen with the door after the rewarded one.
//
// Parameters (SceneParams): floorId (default 1), doorId (default 1).
#include <memory>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class GiveReward : public engine::Scene {
 public:
  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  // The group flies up and away, then a 300 ms fade to "scenes.floor" with floor and
  // nextDoor = door + 1.
  void leave();

  int pFloor = 1, pDoor = 1;
  std::shared_ptr<engine::RectShape> pBlocker;
  engine::GroupPtr pGroup;
  engine::TimerId pTimer = 0;  // never started
};

// Registers "games.givereward".
void registerGiveReward();

}  // namespace pawlette
