#pragma once
// A seeded monkey on the whole app: random taps (mostly on things that take them), drags,
// back keys and back-button presses, tilts, waits, language changes through the options
// menu, and now and then a jump straight into any screen or game as its caller opens it, so
// every screen and game sees the same treatment. It runs on the virtual clock, so a seed
// plays the same way every time.
//
// It stops at the first fault it sees:
// - a frame, or an event's handler, that throws;
// - a scene change still fading after kSceneChangeMs;
// - touches blocked outside a scene change, or a game's input shield with no overlay over
//   it, for longer than kBlockedMs;
// - a back key or back-button press that leads nowhere within kBackMs, on a screen that does
//   not lead on by itself (the splash, the tutorial, the end-of-app screen, the transit scenes
//   and the game-completed overlay do, each within its own time, which is checked too).
// Crashes and sanitizer reports end the process; the program prints the seed first.
//
// A back key on the title screen closes the app, as on a device; the monkey then starts it
// again on the same documents folder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace monkey {

inline constexpr double kSceneChangeMs = 5000;
inline constexpr double kBlockedMs = 4000;
inline constexpr double kBackMs = 3000;

struct Options {
  uint32_t seed = 1;
  int events = 1000;
  // Extra scenes the jumps may open (tests plant faults with them), and the scene the app
  // starts on (the program's first one unless told).
  std::map<std::string, engine::SceneManager::Factory> extraScenes;
  std::string firstScene = "scenes.qbmsplash";
  // Kinds of event left out ("back": the key and the button, "jump"), so a test can keep the
  // monkey on the screen it starts on.
  std::set<std::string> without;
};

struct Report {
  std::optional<std::string> failure;  // what went wrong, with the screen and the time
  int events = 0;                      // events sent, the failing one included
  std::vector<std::string> lastEvents;  // the last few events, oldest first
  std::set<std::string> screens;        // every scene and overlay seen
  int restarts = 0;                     // the app closed by the back key and started again
  std::string device;                   // the shape, language and progress the seed chose
};

Report run(const Options& options);

}  // namespace monkey
