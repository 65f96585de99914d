/*
 * Turns a press on the picture into navigation in two stages: the release starts a spring-back
 * tween, and doAction is chained to the end of that tween. Cancelling the picture's tweens
 * therefore also drops the pending navigation, which both a new press and destroy rely on.
 * doAction decides from parts of the current scene and overlay names, not from the history that
 * addHistory collects.
 */
#include "core/libs/navigationbuttons/backbutton.h"

#include <string_view>

#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

constexpr const char* kPicture = "resource/common/backbutton.png";

bool has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// Overlays that belong to a game: the button leaves the game with them rather than closing them.
bool isGameOverlay(std::string_view overlay) {
  return has(overlay, "gamecompleted") || has(overlay, "givereward") || has(overlay, "levelpopup");
}

}  // namespace

BackButton::BackButton(double x, double y, engine::Group* parent) {
  pDisplayGroup = newResourcePicture(parent ? parent : &engine::rt().topLayer(), kPicture, 144, 101, "BACK BUTTON");
  if (!pDisplayGroup) return;
  pDisplayGroup->name = "backbutton";
  pDisplayGroup->anchorX = 1;
  pDisplayGroup->anchorY = 0.5;
  pDisplayGroup->x = x;
  pDisplayGroup->y = y;
  pDisplayGroup->addEventListener("touch", [this](const engine::Event& e) { return onMainButtonTouch(e); });
  // Taps end on the picture too; nothing under it may take them.
  pDisplayGroup->addEventListener("tap", [](const engine::Event&) { return true; });
}

BackButton::~BackButton() { destroy(); }

bool BackButton::onMainButtonTouch(const engine::Event& event) {
  if (!pDisplayGroup) return true;
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  auto& rt = engine::rt();
  if (phase == "began") {
    rt.input().setFocus(pDisplayGroup, touchId);
    // A release counts only after a press that began here, so a finger sliding in from elsewhere
    // triggers nothing.
    focused_ = true;
    // A press while springing back drops the pending action: only the last press acts.
    rt.tweens().cancel(pDisplayGroup.get());
    // Must follow the cancel, because cancelling a spring-back sets the scale to 1 and would undo
    // the squash.
    pressfeel::squash(*pDisplayGroup);
  } else if ((phase == "ended" || phase == "cancelled") && focused_) {
    rt.input().setFocus(nullptr, touchId);
    focused_ = false;
    if (gSoundManager) gSoundManager->playFX("tap");
    springBack();
  }
  return true;
}

void BackButton::springBack() {
  engine::TweenSpec spec = pressfeel::springBack(kSpringBackMs);
  spec.then([this] { doAction(); });
  // Cancelled from outside (a screen cancelling every tween): the action is dropped, and the
  // button must not stay squashed.
  std::weak_ptr<engine::Image> picture = pDisplayGroup;
  // The weak pointer keeps this callback from holding the picture alive; once the picture is gone
  // there is nothing to restore.
  spec.onCancel = [picture] {
    if (auto p = picture.lock()) p->xScale = p->yScale = 1;
  };
  engine::rt().tweens().to(pDisplayGroup, std::move(spec));
}

void BackButton::doAction() {
  auto& scenes = engine::rt().scenes();
  const std::string overlay = scenes.overlayName();
  // A game overlay falls through to the scene rules: with a "levelpopup" overlay over a "games"
  // scene, the button goes to the floor.
  if (!overlay.empty() && !isGameOverlay(overlay)) {
    scenes.hideOverlay(engine::Effect::Fade, kFadeMs);
    return;
  }
  const std::string scene = scenes.currentName();
  // The tests run in order, so a name containing both "floor" and "games" leads to the main menu.
  // A name matching none of them does nothing.
  if (has(scene, "floor")) {
    gotoScene("scenes.mainmenu", SceneParams{}, kFadeMs);
  } else if (has(scene, "inventory")) {
    gotoScene("scenes.floor", SceneParams{}, kFadeMs);
  } else if (has(scene, "games")) {
    if (!overlay.empty()) engine::log::write("Change params");
    gotoScene("scenes.floor", SceneParams{}, kFadeMs);
  }
}

void BackButton::addHistory(const std::string& sceneName, const engine::SceneOptions& params) {
  if (has(sceneName, "loading")) return;
  // Only the newest entry is compared, so going A, B, A records three entries.
  if (!pHistory.empty() && pHistory.front().scene == sceneName) return;
  pHistory.push_front({sceneName, params});
  if (pHistory.size() > kHistorySize) pHistory.pop_back();
}

void setBackButtonVisible(bool visible) {
  if (gBackButton && gBackButton->pDisplayGroup) gBackButton->pDisplayGroup->visible = visible;
}

void BackButton::destroy() {
  if (!pDisplayGroup) return;
  // The button may be destroyed when no runtime exists any more, so rt() is asked for only after
  // the check. The cancel comes before the removal so that no chained doAction can reach a
  // destroyed button.
  if (engine::Runtime::hasCurrent()) engine::rt().tweens().cancel(pDisplayGroup.get());
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
