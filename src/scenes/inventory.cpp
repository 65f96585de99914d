/*
 * Keeps five characters and up to five backgrounds in one view and shows a floor by setting the
 * opacity of its pair to 1 and that of the others to 0. The characters are all made in create,
 * while a background is made the first time its floor is asked for. Both the first display and the
 * button taps go through setCharacter: create calls it without animation once the characters
 * exist, and a tap calls it with a cross-fade.
 */
#include "scenes/inventory.h"

#include <string>

#include "core/appinit.h"
#include "core/config.h"
#include "core/factories/elasticbutton.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/localize.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

// Each floor's character stands on the background of that floor's games.
constexpr const char* kBackgrounds[InventoryScene::kFloors] = {
    "games/crosswords/resource/background.png", "games/flow/resource/background.png",
    "games/mazes/resource/background.png", "games/jigsawpuzzles/resource/background.jpg",
    "games/memory/resource/background.png"};

}  // namespace

void InventoryScene::create(const engine::SceneEvent& event) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  const auto* params = event.param<SceneParams>();
  // A visit without parameters, or with parameters that carry no floor, opens on floor 3.
  pFirstFloor = params && params->floorId ? *params->floorId : kDefaultFloor;

  const auto& content = engine::rt().content();
  const double cx = content.width / 2.0, cy = content.height / 2.0;
  for (int i = 0; i < kFloors; ++i) {
    pCharacters[i] = InventoryHelper::createCharacter(i + 1);
    view().insert(pCharacters[i]);
    pCharacters[i]->x = cx + 100;
    pCharacters[i]->y = cy;
  }
  buildFloorChooser(cx, cy);
  setCharacter(pFirstFloor, false);
}

void InventoryScene::buildFloorChooser(double cx, double cy) {
  pFloorChooser = engine::Group::create(&view());
  pFloorChooser->anchorChildren = true;
  auto panel = engine::RectShape::create(pFloorChooser.get(), 180, 700);
  panel->alpha = 0.5;
  for (int i = 1; i <= kFloors; ++i) {
    const std::string file = "resource/inventory/floorbutton" + std::to_string(i) + ".png";
    auto button = newElasticButton(pFloorChooser.get(), file, 91, 109, [this, i] { onTapFloorButton(i); });
    // The column is centred on the panel: floor 1 sits at -280, floor 3 at 0 and floor 5 at 280.
    button->y = -280 + 140 * (i - 1);
  }
  pFloorChooser->x = cx - 500;
  pFloorChooser->y = cy;
}

void InventoryScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    return;
  }
  // The introduction plays once a run, and again after a language change clears the flags.
  if (!gSoundInstructions["inventory"]) {
    if (gSoundManager) gSoundManager->directPlayVoiceOff("inventoryintro.mp3");
    gSoundInstructions["inventory"] = true;
  }
}

void InventoryScene::hide(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) engine::rt().tweens().cancelAll();
}

void InventoryScene::loadBackground(int n) {
  const int i = n - 1;
  // Floors count from 1 and the arrays from 0. The flag is set before the picture is read, so a
  // missing one is tried once and not again at the next tap.
  if (i < 0 || i >= kFloors || backgroundTried_[i]) return;
  backgroundTried_[i] = true;
  // Backgrounds stand under everything else, in floor order, so a cross-fade looks the same
  // whichever were read before it.
  int below = 0;
  // Only backgrounds that exist are counted. With floors 1 and 4 already made, floor 3 finds one
  // below it and goes in at position 2, between them.
  for (int j = 0; j < i; ++j) below += pBackgrounds[j] != nullptr;
  pBackgrounds[i] = newResourcePicture(&view(), kBackgrounds[i], 1332, 960, "INVENTORY");
  if (!pBackgrounds[i]) return;
  view().insert(below + 1, pBackgrounds[i]);
  const auto& content = engine::rt().content();
  pBackgrounds[i]->x = content.width / 2.0;
  pBackgrounds[i]->y = content.height / 2.0;
  // Starts clear, so that setCharacter can fade it in from nothing like a background made earlier.
  pBackgrounds[i]->alpha = 0;
}

void InventoryScene::setCharacter(int n, bool animate) {
  loadBackground(n);
  const double ms = animate ? kCrossFadeMs : 0;
  auto& tweens = engine::rt().tweens();
  for (int i = 0; i < kFloors; ++i) {
    // For n = 3 the pair at index 2 gets 1 and the other four get 0.
    const double alpha = i + 1 == n ? 1 : 0;
    const engine::DisplayObjectPtr pair[] = {pBackgrounds[i], pCharacters[i]};
    for (const auto& obj : pair) {
      // A background not yet made, or without a picture, is null here; the floor's character still
      // changes.
      if (!obj) continue;
      // A quick second switch starts from wherever the first one had got to.
      tweens.cancel(obj.get());
      if (animate)
        tweens.to(obj, engine::TweenSpec{}.alpha(alpha).ms(ms));
      else
        obj->alpha = alpha;
    }
  }
}

void registerInventoryScene() {
  engine::rt().scenes().registerScene("scenes.inventory", [] { return std::make_unique<InventoryScene>(); });
}

}  // namespace pawlette
