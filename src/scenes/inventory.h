#pragma once
// The inventory screen, scene "scenes.inventory": one floor's character over that floor's
// game background, and five floor buttons to switch between floors with a cross-fade. The
// floor shown first is the scene parameter floorId (3 when absent). The introduction voice
// plays on the first visit of the run. The back button leads back to the floor screen.
#include <array>
#include <memory>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "scenes/inventoryhelper.h"

namespace pawlette {

class InventoryScene : public engine::Scene {
 public:
  static constexpr int kFloors = 5;
  static constexpr int kDefaultFloor = 3;
  static constexpr double kCrossFadeMs = 500;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  // Shows floor n's background and character, over 500 ms or at once.
  void setCharacter(int n, bool animate = true);
  void onTapFloorButton(int floor) { setCharacter(floor, true); }

  int pFirstFloor = kDefaultFloor;
  // By floor, index 0 for floor 1. A background is read when its floor is first shown (each
  // is a whole screen of pixels, and most visits show one floor); null until then, or when
  // its picture is missing.
  std::array<engine::ImagePtr, kFloors> pBackgrounds;
  std::array<std::shared_ptr<CharacterGroup>, kFloors> pCharacters;
  engine::GroupPtr pFloorChooser;

 private:
  void buildFloorChooser(double cx, double cy);
  // Makes floor n's background (once), between the backgrounds of the floors around it.
  void loadBackground(int n);

  std::array<bool, kFloors> backgroundTried_{};
};

// Registers "scenes.inventory" with the runtime's scene manager.
void registerInventoryScene();

}  // namespace pawlette
