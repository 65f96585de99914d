// The cost of one frame (physics, update and draw, offscreen) of floor 3's busiest mazes in
// play, on the shipped pack: the rotating maze's door 3 level 3 (a turning disk of some 480
// wall shapes), the tilt maze's round door 8 level 2 (some 290 walls, each a body of its own)
// with the ball rolling, and the dark finger maze of door 4 level 3, whose spotlight is a
// masked group drawn through a render target every frame, with the ball pulled about.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/runtime/runtime.h"
#include "games/mazes/fingerfollowmaze.h"
#include "games/mazes/gravitymaze.h"
#include "games/mazes/roundmaze.h"
#include "scenes/scenes.h"

namespace {

struct MazeApp {
  std::unique_ptr<engine::Runtime> runtime;
  MazeApp(const char* scene, int door) {
    engine::RuntimeOptions o;
    o.screen = {1334, 750};
    o.video = engine::Video::Offscreen;
    o.resources = PAWLETTE_SOURCE_DATA_DIR;
    o.documents = std::filesystem::temp_directory_path() / "pawlette-bench";
    std::filesystem::create_directories(o.documents);
    runtime = engine::Runtime::headless(o);
    if (!runtime->renderer()) return;
    pawlette::registerAppScenes();
    pawlette::coreInit({7});
    pawlette::appInit(pawlette::BuildOptions::thisBuild());
    pawlette::SceneParams params;
    params.doorId = door;
    pawlette::gotoScene(scene, params, 0);
    runtime->advance(500);
    // The level straight from the popup's place, as its choice would build it.
    runtime->scenes().hideOverlay();
    runtime->advance(100);
  }
  ~MazeApp() {
    if (runtime && runtime->renderer()) pawlette::appShutdown();
  }
  template <class T>
  T* scene() {
    return dynamic_cast<T*>(runtime->scenes().current());
  }
};

void report(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RotatingMazeFrame(benchmark::State& state) {
  MazeApp app("games.mazes.roundmaze", 3);
  auto* maze = app.scene<pawlette::RoundMaze>();
  if (!maze) return state.SkipWithError("no offscreen video");
  maze->startPuzzle(3);
  maze->pLevel->setSpeed(2);
  app.runtime->advance(500);
  for (auto _ : state) app.runtime->frame();
  report(state);
}
BENCHMARK(RotatingMazeFrame)->Unit(benchmark::kMillisecond);

void TiltMazeFrame(benchmark::State& state) {
  MazeApp app("games.mazes.gravitymaze", 8);
  auto* maze = app.scene<pawlette::GravityMaze>();
  if (!maze) return state.SkipWithError("no offscreen video");
  maze->startPuzzle(2);
  double t = 0;
  for (auto _ : state) {
    // Rocked round and round, so the ball keeps rolling into walls.
    t += 0.05;
    app.runtime->tilt(0.8 * std::sin(t), 0.8 * std::cos(t));
    app.runtime->frame();
  }
  report(state);
}
BENCHMARK(TiltMazeFrame)->Unit(benchmark::kMillisecond);

void DarkMazeFrame(benchmark::State& state) {
  MazeApp app("games.mazes.fingerfollowmaze", 4);
  auto* maze = app.scene<pawlette::FingerFollowMaze>();
  if (!maze) return state.SkipWithError("no offscreen video");
  maze->startPuzzle(3);
  auto ball = maze->pLevel->pBall;
  app.runtime->touch(engine::TouchPhase::Began, ball->x, ball->y);
  double t = 0;
  for (auto _ : state) {
    t += 0.05;
    app.runtime->touch(engine::TouchPhase::Moved, ball->x + 80 * std::cos(t), ball->y + 80 * std::sin(t));
    app.runtime->frame();
  }
  report(state);
}
BENCHMARK(DarkMazeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
