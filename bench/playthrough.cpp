// The app's figures as a whole:
// - the whole building played through by touches, in one run on the virtual clock as the
//   tests play it (16:9, no drawing): from an empty documents folder through the tutorial,
//   every floor whose games are built, to the end of the app; its wall time and the
//   process's peak memory;
// - the cold start to the first drawn frame (offscreen): a new runtime, the core and app
//   initialisation and the first scene, as the program starts them, up to the end of the
//   first frame;
// - the raw-sprite frame of the synthetic screen, measured in the same run, as the yardstick.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/rawsprites.h"
#include "core/appinit.h"
#include "core/buildoptions.h"
#include "launch.h"
#include "scenes/floor.h"
#include "scenes/scenes.h"
#include "tests/playthrough/building.h"

namespace {

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The floors not built yet are recorded as done, so the run still ends on the end of the app.
bool playBuilding(std::string& problem) {
  playthrough::Progress start;
  std::vector<int> floors;
  for (int floor = 1; floor <= 5; ++floor)
    if (playthrough::playable(floor))
      floors.push_back(floor);
    else
      start[floor] = playthrough::complete({floor})[floor];
  playthrough::BuildingRun run({.progress = start});
  auto check = [&](const ::testing::AssertionResult& step) {
    if (!step && problem.empty()) problem = step.message();
    return static_cast<bool>(step);
  };
  if (!check(run.start())) return false;
  for (int floor : floors) {
    if (!check(run.enterFloor(floor))) return false;
    for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door)
      if (!check(run.playDoor(floor, door))) return false;
    if (floor != floors.back() && !check(run.backToMainMenu())) return false;
  }
  return check(run.endOfApp());
}

void WholeBuilding(benchmark::State& state) {
  for (auto _ : state) {
    std::string problem;
    if (!playBuilding(problem)) return state.SkipWithError(problem.c_str());
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(WholeBuilding)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void ColdStartToFirstFrame(benchmark::State& state) {
  const auto documents = std::filesystem::temp_directory_path() / "pawlette-bench-cold";
  for (auto _ : state) {
    std::filesystem::remove_all(documents);
    std::filesystem::create_directories(documents);
    engine::RuntimeOptions o;
    o.screen = {1334, 750};
    o.video = engine::Video::Offscreen;
    o.resources = PAWLETTE_SOURCE_DATA_DIR;
    o.documents = documents;
    auto runtime = engine::Runtime::headless(o);
    if (!runtime->renderer()) return state.SkipWithError("no offscreen video");
    pawlette::registerAppScenes();
    pawlette::startApp(pawlette::BuildOptions::thisBuild(), 7);
    runtime->frame();
    state.PauseTiming();
    pawlette::appShutdown();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("RawSdlFrame", bench::RawSdlFrame)->Unit(benchmark::kMillisecond);
  struct Figures : benchmark::ConsoleReporter {
    double raw = 0, building = 0, cold = 0, peak = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const auto& run : runs) {
        if (run.error_occurred) continue;
        const auto name = run.benchmark_name();
        if (name == "RawSdlFrame") raw = run.GetAdjustedRealTime();
        if (name.rfind("ColdStartToFirstFrame", 0) == 0) cold = run.GetAdjustedRealTime();
        if (name.rfind("WholeBuilding", 0) == 0) {
          building = run.GetAdjustedRealTime();
          peak = run.counters.at("peak_MB");
        }
      }
    }
  } figures;
  benchmark::RunSpecifiedBenchmarks(&figures);
  if (figures.building > 0) std::printf("whole play-through: %.1f s, peak memory %.0f MB\n", figures.building, figures.peak);
  if (figures.cold > 0 && figures.raw > 0)
    std::printf("cold start to the first drawn frame: %.0f ms (%.0f raw-sprite frames of %.2f ms)\n", figures.cold,
                figures.cold / figures.raw, figures.raw);
  benchmark::Shutdown();
  return 0;
}
