#pragma once
// The test player: the whole app, headless on the virtual clock, played like a child's finger.
//
// A Player makes a fresh headless runtime over the real resource pack (or the one given),
// starts the app's services as the program does (options, localisation, sounds, progress,
// the null ad manager, the back button and side bars), registers the app's scenes and then
// any scene the test adds, and keeps every log line (nothing reaches stderr). It reaches the
// app only as the child does: scenes are opened as the screens open them, and everything
// after that is touches, tilts and keys on the screen, with time passing frame by frame.
//
// Contract:
// - Points are content coordinates. An object's point is the centre of its content bounds.
// - Touches happen at once, between frames, as input arriving between two frames does. Only
//   the waits and advance() move the clock, always by whole frames.
// - Every wait returns false when its time limit passes (nothing is thrown); describe() tells
//   what was showing then, for assertion messages.
// - Lookups see every live object on the stage (scenes, overlays and the top layer), hidden
//   ones too; shown() says whether an object can be seen.
// - The destructor ends the app's services, then the runtime.
//
// Usage:
//
//   Player p({.progress = {{1, 3, 2}}});               // floor 1, door 3 won up to level 2
//   p.open("games.crosswords.crosswords", {.doorId = 3});
//   ASSERT_TRUE(p.chooseLevel(3)) << p.describe();     // waits for the popup, taps level 3
//   auto cells = p.findAll([](const engine::DisplayObject& o) { return o.name == "cell"; });
//   p.drag({p.centreOf(*cells[0]), p.centreOf(*cells[2])});
//   ASSERT_TRUE(p.waitForOverlay("games.gamecompleted")) << p.describe();
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sceneparams.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace testing_support {

// One door's best level in the progress record the run starts from.
struct DoorProgress {
  int floor, door, level;
};

struct PlayerOptions {
  engine::ScreenSize screen{1334, 750};
  engine::Video video = engine::Video::None;  // Offscreen for capture()
  uint32_t seed = 7;
  std::filesystem::path resources;       // empty: the source tree's pack
  std::filesystem::path documents;       // empty: a fresh folder of the player's own
  std::vector<DoorProgress> progress;    // written to "progress.json" before start-up
  std::optional<std::string> language;   // the user's language in "options.cfg"
};

using Predicate = std::function<bool(const engine::DisplayObject&)>;

struct DragOptions {
  int touchId = 0;
  int stepsPerSegment = 4;  // moves from one path point to the next, one frame apart
  bool release = true;      // false: the finger stays down at the last point
};

class Player {
 public:
  static constexpr double kWaitMs = 10000;

  explicit Player(PlayerOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  engine::Runtime& runtime() { return *app_.runtime; }
  const std::filesystem::path& documents() const { return app_.runtime->files().root(engine::BaseDir::Documents); }

  // Scenes. registerScene adds (or replaces) a scene for this run only.
  void registerScene(const std::string& name, engine::SceneManager::Factory factory);
  // Changes scene through the app's scene change, with a fade of fadeMs (0: none).
  void open(const std::string& scene, pawlette::SceneParams params = {}, double fadeMs = 0);
  std::string scene() const;
  std::string overlay() const;
  template <class T>
  T* sceneAs() const {
    return dynamic_cast<T*>(app_.runtime->scenes().current());
  }
  template <class T>
  T* overlayAs() const {
    return dynamic_cast<T*>(app_.runtime->scenes().overlay());
  }

  // Time. advance runs whole frames; advanceUntil runs frames until the condition holds
  // (checked before the first frame too) or limitMs have passed.
  void advance(double ms);
  bool advanceUntil(const std::function<bool()>& condition, double limitMs = kWaitMs);
  bool waitForScene(const std::string& name, double limitMs = kWaitMs);
  bool waitForOverlay(const std::string& name, double limitMs = kWaitMs);
  bool waitForNoOverlay(double limitMs = kWaitMs);

  // The level popup: waits until it shows and takes choices and the level's button can be
  // reached, taps it, and waits until the popup has handed the level over and faded out.
  // False when a step times out (a locked level is never reached: the blocker takes it).
  bool chooseLevel(int level, double limitMs = kWaitMs);
  // Whether the popup's buttons take a choice now.
  bool levelPopupReady() const;

  // Lookups. find gives the front-most live object of that name; findAll every match in
  // drawing order (back to front). A root limits the search to that object's tree.
  engine::DisplayObjectPtr find(const std::string& name, const engine::DisplayObject* root = nullptr) const;
  std::vector<engine::DisplayObjectPtr> findAll(const Predicate& match, const engine::DisplayObject* root = nullptr) const;
  std::vector<engine::DisplayObjectPtr> findAll(const std::string& name, const engine::DisplayObject* root = nullptr) const;
  // Live, visible with all its parents, and not fully transparent.
  static bool shown(const engine::DisplayObject& object);
  static engine::Point centreOf(const engine::DisplayObject& object);
  // The front-most object a finger at p would touch first.
  engine::DisplayObject* topAt(engine::Point p) const;
  // Whether a finger on the object's centre reaches it (or something inside it, or a group
  // holding it) before anything in front takes the touch.
  bool landsOn(const engine::DisplayObject& object) const;

  // Touches. tap(object) taps its centre and tells whether the finger landed on it (or on
  // something inside it) rather than on something in front of it.
  void tap(engine::Point p, int touchId = 0);
  bool tap(const engine::DisplayObject& object, int touchId = 0);
  void press(engine::Point p, int touchId = 0);
  void moveTo(engine::Point p, int touchId = 0);
  void release(engine::Point p, int touchId = 0);
  void cancel(engine::Point p, int touchId = 0);
  // Presses at the first point, moves through the others in steps, one frame a step, and
  // releases at the last (unless told not to).
  void drag(const std::vector<engine::Point>& path, DragOptions options = {});

  // The device: gravity along its x and y axes (-1..1), and keys ("back").
  void tilt(double rx, double ry);
  bool key(const std::string& name);

  // What was logged since the start (or the last clearLog).
  bool logged(std::string_view fragment) const { return log_.contains(fragment); }
  const std::vector<std::string>& logLines() const { return log_.lines(); }
  void clearLog() { log_.clear(); }

  // Writes the current frame as PNG (Offscreen video only).
  bool capture(const std::filesystem::path& png);

  // "scene S, overlay O, at T ms" and the last log lines.
  std::string describe() const;

 private:
  engine::log::Capture log_;
  HeadlessApp app_;
};

}  // namespace testing_support
