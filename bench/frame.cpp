// The cost of one frame (update and draw, offscreen) of a busy synthetic screen: 500
// images, 100 texts and 200 running tweens, beside the same sprites and text textures drawn
// with raw SDL_Renderer calls, so the engine's overhead over SDL shows as a ratio. The app's two
// busiest screens of the building, the main menu and a floor's corridor, are timed the same
// way on the shipped pack.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "scenes/scenes.h"
#include "bench/rawsprites.h"

namespace {

void EngineFrame(benchmark::State& state) {
  bench::SpriteScreen screen;
  if (!screen.runtime->renderer()) {
    state.SkipWithError("no offscreen video");
    return;
  }
  for (auto _ : state) screen.runtime->frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);

using bench::RawSdlFrame;
BENCHMARK(RawSdlFrame)->Unit(benchmark::kMillisecond);

// The app started on the shipped pack, showing one screen once it has settled.
void AppScreenFrame(benchmark::State& state, const char* scene, pawlette::SceneParams params) {
  engine::RuntimeOptions o;
  o.screen = {1334, 750};
  o.video = engine::Video::Offscreen;
  o.resources = PAWLETTE_SOURCE_DATA_DIR;
  o.documents = std::filesystem::temp_directory_path() / "pawlette-bench";
  std::filesystem::create_directories(o.documents);
  auto runtime = engine::Runtime::headless(o);
  if (!runtime->renderer()) {
    state.SkipWithError("no offscreen video");
    return;
  }
  pawlette::registerAppScenes();
  pawlette::coreInit({7});
  pawlette::appInit(pawlette::BuildOptions::thisBuild());
  pawlette::gotoScene(scene, std::move(params), 0);
  runtime->advance(3000);
  for (auto _ : state) runtime->frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  pawlette::appShutdown();
}

void MainMenuFrame(benchmark::State& state) { AppScreenFrame(state, "scenes.mainmenu", {}); }
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMillisecond);

void FloorFrame(benchmark::State& state) {
  pawlette::SceneParams params;
  params.floor = 1;
  params.forceLastFloor = true;
  AppScreenFrame(state, "scenes.floor", params);
}
BENCHMARK(FloorFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Ratio : benchmark::ConsoleReporter {
    double engine = 0, raw = 0, menu = 0, floor = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const auto& run : runs) {
        if (run.benchmark_name() == "EngineFrame") engine = run.GetAdjustedRealTime();
        if (run.benchmark_name() == "RawSdlFrame") raw = run.GetAdjustedRealTime();
        if (run.benchmark_name() == "MainMenuFrame") menu = run.GetAdjustedRealTime();
        if (run.benchmark_name() == "FloorFrame") floor = run.GetAdjustedRealTime();
      }
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  {
    bench::SpriteScreen probe;
    if (probe.runtime->renderer()) std::printf("renderer: %s\n", probe.runtime->renderer()->backendName());
  }
  if (reporter.engine > 0 && reporter.raw > 0)
    std::printf("engine frame / raw SDL frame: %.2f\n", reporter.engine / reporter.raw);
  if (reporter.menu > 0 && reporter.raw > 0)
    std::printf("main menu frame / raw SDL frame: %.2f\n", reporter.menu / reporter.raw);
  if (reporter.floor > 0 && reporter.raw > 0)
    std::printf("floor frame / raw SDL frame: %.2f\n", reporter.floor / reporter.raw);
  benchmark::Shutdown();
  return 0;
}
