/*
 * Moves the button on two levels that do not disturb each other: show and hide slide the whole
 * group between two heights, while the floating loop moves the picture button inside that group.
 * The loop is a pair of methods, startFloating and endFloating, that start one another when their
 * tween ends. A press passes the floor on to the inventory scene.
 */
#include "scenes/inventorybutton.h"

#include <string>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/factories/elasticbutton.h"
#include "core/factories/resourcepicture.h"
#include "core/sceneparams.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
InventoryButton::InventoryButton(engine::Group& parent, int floorId) : pFloorId(floorId) {
  const auto& content = engine::rt().content();
  // With a content height of 960 the group waits at 1140 and is shown at 850.
  pHiddenPosition = content.height + 180;
  pShowingPosition = content.height - 110;
  pDisplayGroup = engine::Group::create(&parent);
  pDisplayGroup->x = content.width - 100 - gWideScreenCorrection;
  pDisplayGroup->y = pHiddenPosition;
  pShadow = newResourcePicture(pDisplayGroup.get(), "resource/inventory/inventorybuttonshadow.png", 224, 32,
                               "INVENTORY BUTTON");
  if (pShadow) pShadow->y = 90;
  pElasticButton = newElasticButton(pDisplayGroup.get(), "resource/inventory/inventorybutton.png", 165, 169,
                                    [this] { openInventary(); });
}

InventoryButton::~InventoryButton() { destroy(); }

void InventoryButton::show() {
  if (!pDisplayGroup) return;
  engine::TweenSpec rise;
  rise.y(pShowingPosition).ms(300).ease(engine::easing::outQuad);
  engine::rt().tweens().to(pDisplayGroup, std::move(rise));
  // Sinking does not stop the loop and pFloating stays true, so a later show only raises the
  // group; starting again would run two loops on one button.
  if (!pFloating) startFloating();
}

void InventoryButton::hide() {
  if (!pDisplayGroup) return;
  engine::TweenSpec sink;
  sink.y(pHiddenPosition).ms(300).ease(engine::easing::inQuad);
  engine::rt().tweens().to(pDisplayGroup, std::move(sink));
}

void InventoryButton::startFloating() {
  if (!pElasticButton || pElasticButton->isRemoved()) return;
  pFloating = true;
  auto& tweens = engine::rt().tweens();
  engine::TweenSpec up;
  // One round lasts 3 seconds: 1.5 up to -5, then 1.5 back to 0 in endFloating. The offset is
  // within the group, so it holds at either height.
  up.y(-5).ms(1500).ease(engine::easing::inOutQuad).then([this] { endFloating(); });
  floatTween_ = tweens.to(pElasticButton, std::move(up));
  if (pShadow) tweens.to(pShadow, engine::TweenSpec{}.xScale(0.9).yScale(0.9).ease(engine::easing::inQuad));
}

void InventoryButton::endFloating() {
  // A button that has been removed ends the loop here, as no further tween is started.
  if (!pElasticButton || pElasticButton->isRemoved()) return;
  auto& tweens = engine::rt().tweens();
  engine::TweenSpec down;
  down.y(0).ms(1500).ease(engine::easing::inOutQuad).then([this] { startFloating(); });
  floatTween_ = tweens.to(pElasticButton, std::move(down));
  if (pShadow) tweens.to(pShadow, engine::TweenSpec{}.xScale(1).yScale(1).ease(engine::easing::inQuad));
}

void InventoryButton::openInventary() {
  if (!pEnabled) {
    engine::log::write("Button Disabled");
    return;
  }
  SceneParams params;
  // InventoryScene::create reads this floor and shows it first.
  params.floorId = pFloorId;
  gotoScene("scenes.inventory", params, 300);
}

void InventoryButton::destroy() {
  if (!pDisplayGroup) return;
  if (!pDisplayGroup->isRemoved()) {
    auto& tweens = engine::rt().tweens();
    // The floating tweens call back into this object, so they are cancelled before it lets go of
    // its pictures.
    tweens.cancel(pDisplayGroup.get());
    if (pElasticButton) tweens.cancel(pElasticButton.get());
    if (pShadow) tweens.cancel(pShadow.get());
  }
  if (pElasticButton) pElasticButton->removeSelf();
  pDisplayGroup->removeSelf();
  // The null group marks the button as destroyed: show, hide and a second destroy, such as the
  // destructor's, then return at once.
  pDisplayGroup.reset();
  pElasticButton.reset();
  pShadow.reset();
}

}  // namespace pawlette
