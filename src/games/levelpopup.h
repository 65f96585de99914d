#pragma once
// The level popup, overlay "games.levelpopup": the door's three levels over the dimmed game.
// Levels up to one past the best completed one are open; completed ones carry a check mark.
// After a new best (parameter isBestScore) the check of the level just won flies in, the
// progress bar grows by a third and the next level comes alive before any choice is taken.
// A choice asks the ad manager for an interstitial at "startgame" and hands the level to the
// parameter callback from that request's completion, once per choice. It never writes
// progress.
//
// Parameters (SceneParams): floorId (1..5, default 4: colours and pictures), doorId,
// callback, isBestScore.
#include <array>
#include <functional>
#include <memory>

#include "engine/display/display.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"

namespace pawlette {

class LevelPopup : public engine::Scene {
 public:
  static constexpr int kLevels = 3;
  static constexpr int kDefaultFloor = 4;
  static constexpr double kBarWidth = 230, kBarHeight = 130;
  static constexpr double kBarThird = 0.33;
  static constexpr double kLeaveMs = 300, kHideFadeMs = 300;
  // Tweens of the unlock animation, cancelled when the popup hides.
  static constexpr const char* kTag = "popup";

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  // The gate: level buttons answer only while it is open.
  bool gateOpen() const { return pGate; }

  int pFloorId = kDefaultFloor;
  int pMax = 0;  // the door's best completed level, 0..3
  bool pIsBestScore = false;
  std::function<void(int level)> pCallback;
  bool pGate = false;

  engine::GroupPtr pGroup;  // everything but the blocker; its origin is the content centre
  std::shared_ptr<engine::RectShape> pBlocker, pLightBar, pDarkBar;
  engine::ImagePtr pPicture;
  struct LevelButton {
    engine::GroupPtr group;  // named "levelbutton<i>"; keeps its level number
    engine::ImagePtr picture, check;
    bool answers = false;  // has a touch handler
    bool held = false;     // pressed and not yet let go
  };
  std::array<LevelButton, kLevels> pButtons;
  // The level just marked and the level just opened by a new best (0: none), with their
  // emitters, stopped until the unlock starts them.
  int pMarkedLevel = 0, pOpenedLevel = 0;
  engine::EmitterPtr pStars, pDoorKey;

 private:
  void buildButton(int level);
  void intro();
  void unlock();
  void unlockNextLevel();
  bool onButtonTouch(int level, const engine::Event& event);
  void leave(int level);
};

// Registers "games.levelpopup".
void registerLevelPopup();

}  // namespace pawlette
