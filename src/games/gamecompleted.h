#pragma once
// The game-completed overlay, "games.gamecompleted", which every game opens 1000 ms after a
// won level. It is the one place that records a completed level (completeGame, before
// anything shows), then celebrates: "WELL DONE!" drops in, a burst rises from below, the
// jingle plays (also with music off) and the floor's character comes in and cheers. Then it
// leaves by one of two ways: after the first completion of a door's level 3 to the floor
// screen with nextDoor = door + 1, which plays the door's reward; otherwise back to the level
// popup, told whether the level was a new best. The hardware back key leaves it alone.
//
// Parameters (SceneParams): floorId, doorId, level, callback (the game's level builder,
// handed on to the popup).
//
// Timeline from show "did" (floor 3 one step 500 ms longer, for its slower character):
// 0 title drops; 500 burst, character enters; 1000 (1500) character cheers; 2500 (3000) both
// leave and, once the character is out, the way out is taken. Without a character skeleton
// the timeline runs all the same and the way out follows 200 ms after the leave point.
#include <functional>
#include <memory>
#include <optional>

#include "core/factories/spineobject.h"
#include "engine/display/text.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class GameCompleted : public engine::Scene {
 public:
  static constexpr double kLeaveMs = 200;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  // The character of a floor: one per floor 1..4, any of the four (drawn at random) else.
  static std::string characterFor(int floor);

  std::optional<int> pFloorId, pDoorId, pLevel;
  std::function<void(int level)> pCallback;
  bool pIsBest = false;

  std::shared_ptr<engine::RectShape> pBlocker;
  engine::EmitterPtr pEmitter;
  engine::TextPtr pTitle;
  SpineObjectPtr pCharacter;  // null when its skeleton could not be loaded
  engine::TimerId pTimer = 0;

 private:
  void after(double ms, std::function<void()> step);
  void enter();
  void cheer();
  void leave();
  // Exit A (floor screen with nextDoor) after a door's first level 3, else exit B (popup).
  void exit();
};

// Registers "games.gamecompleted".
void registerGameCompleted();

}  // namespace pawlette
