// The cost of one frame (update and draw, offscreen, 1334 x 750) of every screen and game of
// the app on the shipped pack, each reached as the child reaches it and timed once it has
// settled, beside the raw-sprite frame of the synthetic screen measured in the same run. The
// table at the end gives each as a ratio of the raw frame and names the heaviest.
//
// Each screen runs a fixed 90 frames (three seconds of the app's time), so a screen that
// leads on by itself is timed while it still shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/rawsprites.h"
#include "core/sceneparams.h"
#include "scenes/floor.h"
#include "tests/support/player.h"

namespace {

using testing_support::Player;

constexpr int kFrames = 90;

// Every door done, so every level of every game can be chosen.
std::vector<testing_support::DoorProgress> everyDoor() {
  std::vector<testing_support::DoorProgress> all;
  for (int floor = 1; floor <= 5; ++floor)
    for (int door = 1; door <= 10; ++door) all.push_back({floor, door, 3});
  return all;
}

std::unique_ptr<Player> startPlayer() {
  return std::make_unique<Player>(testing_support::PlayerOptions{.video = engine::Video::Offscreen,
                                                                 .progress = everyDoor(), .language = "en"});
}

void timeFrames(benchmark::State& state, Player& p) {
  if (!p.runtime().renderer()) return state.SkipWithError("no offscreen video");
  for (auto _ : state) p.runtime().frame();
  bench::fpsCounter(state);
}

// A screen opened as its caller opens it, settled for settleMs.
void ScreenFrame(benchmark::State& state, std::string scene, pawlette::SceneParams params, double settleMs) {
  auto p = startPlayer();
  p->open(scene, std::move(params), 300);
  p->advance(settleMs);
  timeFrames(state, *p);
}

// A game at its level 3, chosen in its popup, with the board built.
void GameFrame(benchmark::State& state, std::string scene, int door) {
  auto p = startPlayer();
  p->open(scene, {.doorId = door}, 300);
  if (!p->chooseLevel(3)) return state.SkipWithError(("no level popup: " + p->describe()).c_str());
  p->advance(500);
  timeFrames(state, *p);
}

// An overlay over the screen it stands on.
void OverlayFrame(benchmark::State& state, std::string scene, pawlette::SceneParams params, std::string overlay,
                  pawlette::SceneParams overlayParams) {
  auto p = startPlayer();
  p->open(scene, std::move(params), 0);
  p->advance(1000);
  engine::SceneOptions options;
  options.params = std::move(overlayParams);
  p->runtime().scenes().showOverlay(overlay, std::move(options));
  p->advance(600);
  timeFrames(state, *p);
}

void registerAll() {
  auto screen = [](const std::string& name, const std::string& scene, pawlette::SceneParams params, double settle) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) { ScreenFrame(s, scene, params, settle); })
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond);
  };
  screen("Splash", "scenes.qbmsplash", {}, 500);
  screen("Title", "scenes.licensesplash", {}, 3000);
  screen("Tutorial", "scenes.tutorial", {}, 4000);
  screen("MainMenu", "scenes.mainmenu", {}, 3000);
  for (int floor = 1; floor <= 5; ++floor)
    screen("Floor" + std::to_string(floor), "scenes.floor", {.floor = floor, .forceLastFloor = true}, 3000);
  screen("Inventory", "scenes.inventory", {.floorId = 3}, 1500);
  screen("EndOfApp", "scenes.endapp", {}, 3000);

  // Each game of the corridors at the first door that leads to it, and the rotating maze.
  std::vector<std::pair<std::string, int>> games;
  Player probe;
  for (int floor = 1; floor <= 5; ++floor)
    for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door) {
      const auto route = pawlette::doorRoute(floor, door);
      if (!route || !probe.runtime().scenes().hasScene(route->scene)) continue;
      if (std::none_of(games.begin(), games.end(), [&](const auto& g) { return g.first == route->scene; }))
        games.push_back({route->scene, door});
    }
  if (probe.runtime().scenes().hasScene("games.mazes.roundmaze")) games.push_back({"games.mazes.roundmaze", 3});
  for (const auto& [scene, door] : games)
    benchmark::RegisterBenchmark(scene.c_str(), [scene = scene, door = door](benchmark::State& s) { GameFrame(s, scene, door); })
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond);

  auto overlay = [](const std::string& name, const std::string& scene, pawlette::SceneParams params,
                    const std::string& over, pawlette::SceneParams overParams) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& s) { OverlayFrame(s, scene, params, over, overParams); })
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond);
  };
  overlay("LevelPopup", "games.crosswords.crosswords", {.doorId = 1}, "games.levelpopup", {.floorId = 1, .doorId = 1});
  overlay("GameCompleted", "games.crosswords.crosswords", {.doorId = 1}, "games.gamecompleted",
          {.floorId = 1, .doorId = 1, .level = 1});
  overlay("LanguageChooser", "scenes.licensesplash", {}, "core.libs.navigationbuttons.chooselanguage", {});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("RawSdlFrame", bench::RawSdlFrame)->Unit(benchmark::kMillisecond);
  registerAll();
  struct Table : benchmark::ConsoleReporter {
    double raw = 0;
    std::vector<std::pair<std::string, double>> screens;
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const auto& run : runs) {
        if (run.error_occurred) continue;
        if (run.benchmark_name() == "RawSdlFrame")
          raw = run.GetAdjustedRealTime();
        else
          screens.push_back({run.benchmark_name().substr(0, run.benchmark_name().find('/')), run.GetAdjustedRealTime()});
      }
    }
  } table;
  benchmark::RunSpecifiedBenchmarks(&table);
  if (table.raw > 0 && !table.screens.empty()) {
    std::sort(table.screens.begin(), table.screens.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("\nframe of each screen (ms), and as a ratio of the raw-sprite frame (%.2f ms):\n", table.raw);
    for (const auto& [name, ms] : table.screens) std::printf("  %-40s %7.2f  %5.2f\n", name.c_str(), ms, ms / table.raw);
    std::printf("heaviest: %s\n", table.screens.front().first.c_str());
  }
  benchmark::Shutdown();
  return 0;
}
