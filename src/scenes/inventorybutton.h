#pragma once
// The floating button at the bottom right of the floor screen that opens the inventory on
// its floor. It waits below the screen until shown, then bobs gently over its breathing
// shadow. It starts disabled: the floor screen enables it once the floor is unlocked, and a
// press while disabled does nothing.
#include "core/factories/elasticbutton.h"
#include "engine/display/display.h"
#include "engine/tween/tween.h"

namespace pawlette {

class InventoryButton {
 public:
  // Builds the button below the bottom edge of the screen, in parent.
  InventoryButton(engine::Group& parent, int floorId);
  // Removes the button with its owner.
  ~InventoryButton();
  InventoryButton(const InventoryButton&) = delete;
  InventoryButton& operator=(const InventoryButton&) = delete;

  // Rises into view in 300 ms and starts floating (once).
  void show();
  // Sinks out of view in 300 ms.
  void hide();
  void startFloating();
  void endFloating();
  void setEnabled(bool enabled) { pEnabled = enabled; }
  // The button's action: the inventory on this floor, unless disabled.
  void openInventary();
  void destroy();

  engine::GroupPtr pDisplayGroup;
  ElasticButtonPtr pElasticButton;
  engine::ImagePtr pShadow;  // null when its picture is missing
  double pHiddenPosition = 0;
  double pShowingPosition = 0;
  bool pFloating = false;
  bool pEnabled = false;
  int pFloorId = 0;

 private:
  engine::TweenId floatTween_ = 0;  // the running half of the floating loop
};

}  // namespace pawlette
