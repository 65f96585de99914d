#include "core/libs/navigationbuttons/devicenavigationmanager.h"

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/runtime/runtime.h"
#include "engine/system/device.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

bool has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

void log(const std::string& line) { engine::log::write("[NAVIGATION] - " + line); }

}  // namespace

bool DeviceNavigationManager::hasBackKey(std::string_view platform) {
  return platform == "android" || platform == "linux" || platform == "windows" || platform == "macos";
}

DeviceNavigationManager::DeviceNavigationManager() {
  auto& events = engine::rt().events();
  if (hasBackKey(engine::system::platformName())) {
    // The system bars stay hidden for the whole run (the core initialisation hides them).
    log(std::string("System UI visibility: ") + (engine::system::statusBarHidden() ? "immersive" : "default"));
    pEventCallback =
        events.addEventListener("key", [this](const engine::Event& e) { return onKeyEvent(e); }, alive_);
  }
  events.addEventListener(
      "resize",
      [this](const engine::Event& e) {
        onResize(e);
        return false;
      },
      alive_);
}

DeviceNavigationManager::~DeviceNavigationManager() { destroy(); }

bool DeviceNavigationManager::onKeyEvent(const engine::Event& event) {
  const std::string key = event.text("keyName");
  const std::string platform = engine::system::platformName();
  log("Key: " + key + " on " + platform);
  if (key != "back" || !hasBackKey(platform) || event.text("phase") != "up") return false;
  navigationActions();
  return true;
}

void DeviceNavigationManager::navigationActions() {
  auto& rt = engine::rt();
  if (gConfig && gConfig->pBackButtonExits) {
    rt.requestExit();
    return;
  }
  auto& scenes = rt.scenes();
  // While a scene change fades, the scene named current is not yet the one the child sees,
  // and a few quick presses would run on through the screens and out of the app: the key is
  // ignored then, as touches are.
  if (scenes.transitioning()) {
    log("Back key during a scene change: ignored");
    return;
  }
  const std::string overlay = scenes.overlayName();
  if (!overlay.empty()) {
    // The game-completed overlay records the win and leaves by itself within seconds; leaving
    // it early would skip the door's reward, so the key does nothing there.
    if (has(overlay, "gamecompleted")) return;
    scenes.hideOverlay(engine::Effect::None);
    return;
  }
  const std::string scene = scenes.currentName();
  if (has(scene, "licensesplash")) {
    rt.requestExit();
  } else if (has(scene, "mainmenu")) {
    gotoScene("scenes.licensesplash", SceneParams{}, BackButton::kFadeMs);
  } else if (has(scene, "bookscene")) {
    // No screen of this program opens a book page.
    log("Back key in a book scene: nothing to do");
  } else if (gBackButton) {
    gBackButton->doAction();
  }
}

void DeviceNavigationManager::onResize(const engine::Event& event) {
  const auto& content = engine::rt().content();
  log("Resize: " + event.name + ", visible " + std::to_string(content.visibleWidth) + " x " +
      std::to_string(content.visibleHeight));
}

void DeviceNavigationManager::testingKeys(const engine::Event& event) {
  if (event.flag("isShake")) navigationActions();
}

void DeviceNavigationManager::destroy() {
  // Ending the owner silences both listeners; their ids may belong to a runtime that is gone.
  alive_.reset();
  pEventCallback = 0;
}

}  // namespace pawlette
