#pragma once
// The hardware back key. It acts on the key's release only, and only on a platform that has
// the key: the mobile one, and the desktop, where Escape and the Back key stand for it. Its
// rules, by what is showing: with the build option backButtonExits the app closes at once;
// an open overlay is closed at once without a transition (except the game-completed one,
// which leaves by itself after recording the win, so the key is swallowed there); the title
// screen closes the app; the main menu returns to the title screen; every other screen
// takes the on-screen back button's rule. While a scene change fades the key does nothing
// (it is still consumed). It also logs resize events.
#include <string>
#include <string_view>

#include "engine/events/events.h"

#include <memory>

#include "engine/events/lifetime.h"

namespace pawlette {

class DeviceNavigationManager {
 public:
  // Listens to key events where the platform has the key, and to resize events everywhere.
  DeviceNavigationManager();
  ~DeviceNavigationManager();
  DeviceNavigationManager(const DeviceNavigationManager&) = delete;
  DeviceNavigationManager& operator=(const DeviceNavigationManager&) = delete;

  // True (consumed) only for the back key's release, after its rules have run.
  bool onKeyEvent(const engine::Event& event);
  void navigationActions();
  void onResize(const engine::Event& event);
  // A developer hook: a shake runs the key's rules. No listener is registered for it.
  void testingKeys(const engine::Event& event);
  void onCloseMoreApps() { pTouches = 0; }
  // Stops listening to key and resize events.
  void destroy();

  // Whether a platform of that name has the hardware back key (the desktop counts).
  static bool hasBackKey(std::string_view platform);

  engine::ListenerId pEventCallback = 0;
  int pTouches = 0;

 private:
  // The listeners run only while this lives, so a manager never acts after its destroy, even
  // when its runtime has already gone.
  std::shared_ptr<engine::Lifetime> alive_ = std::make_shared<engine::Lifetime>();
};

}  // namespace pawlette
