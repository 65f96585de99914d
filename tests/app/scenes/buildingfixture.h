#pragma once
// The app started on the shipped pack for the tests of the building's screens: the services
// and the back button as start-up makes them, the building's scenes registered, and plain
// scenes under the names they lead to that are not built here (a game, the end of the app),
// so a test can see them entered.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "core/usersmanagement/progressmanager.h"
#include "scenes/floor.h"
#include "scenes/scenes.h"
#include "engine/runtime/runtime.h"
#include "tests/support/testing.h"

namespace building_test {

inline engine::Point centre(const engine::DisplayObject& obj) {
  const auto b = obj.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// A screen that only does what every screen does when it shows: purge the hidden ones, so
// the screen left behind is rebuilt when entered again.
class PlainScreen : public engine::Scene {
 public:
  void show(const engine::SceneEvent& event) override {
    if (event.phase == engine::ScenePhase::Will) engine::rt().scenes().removeHidden();
  }
};

struct BuildingApp {
  explicit BuildingApp(engine::ScreenSize screen = {1334, 750}, engine::Video video = engine::Video::None,
                       std::vector<std::string> plainScenes = {"games.crosswords.crosswords", "games.mazes.pipes",
                                                               "scenes.endapp", "scenes.mainmenu"},
                       std::filesystem::path resources = {})
      : app(options(screen, video, resources)), rt(*app.runtime) {
    pawlette::registerAppScenes();
    // After the app's own, so a test can stand a plain screen in for one of them too.
    for (const auto& name : plainScenes) rt.scenes().registerScene(name, [] { return std::make_unique<PlainScreen>(); });
    pawlette::coreInit({7});
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    pawlette::appInit(build);
    pawlette::gLastFloor.reset();
    pawlette::gFloorScrolls = {};
    pawlette::gSoundInstructions.clear();
  }
  ~BuildingApp() { pawlette::appShutdown(); }

  static engine::RuntimeOptions options(engine::ScreenSize screen, engine::Video video,
                                        const std::filesystem::path& resources) {
    engine::RuntimeOptions o;
    o.screen = screen;
    o.video = video;
    o.resources = resources;
    return o;
  }

  // Doors 1..last of the floor won up to level 3, as the game-completed overlay records it.
  void complete(int floor, int last) {
    for (int door = 1; door <= last; ++door) pawlette::gProgressManager->completeGame(floor, door, 3);
  }
  void tapOn(const engine::DisplayObject& obj) {
    const auto p = centre(obj);
    rt.tap(p.x, p.y);
  }
  // A drag by the finger in steps a frame apart, lifted at the end.
  void drag(double x, double y, double dx, double steps = 10) {
    rt.touch(engine::TouchPhase::Began, x, y);
    for (int i = 1; i <= steps; ++i) {
      rt.advance(engine::Runtime::kFrameMs);
      rt.touch(engine::TouchPhase::Moved, x + dx * i / steps, y);
    }
    rt.touch(engine::TouchPhase::Ended, x + dx, y);
  }
  // Writes a screenshot for review into $PAWLETTE_KEEP_SHOTS, when that is set.
  void keepShot(const std::string& name) {
    const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS");
    if (!keep || !rt.renderer()) return;
    std::filesystem::create_directories(keep);
    rt.capture(std::filesystem::path(keep) / (name + ".png"));
  }

  testing_support::HeadlessApp app;
  engine::Runtime& rt;
};

}  // namespace building_test
