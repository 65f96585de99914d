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
#include "engine/display/text.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "scenes/scenes.h"

namespace {

const std::filesystem::path kSprite = std::filesystem::path(PAWLETTE_SOURCE_DATA_DIR).parent_path() /
                                      "tests/fixtures/engine/sprite.png";

struct Screen {
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<engine::TextPtr> texts;
  Screen() {
    engine::RuntimeOptions o;
    o.screen = {1334, 750};
    o.video = engine::Video::Offscreen;
    o.documents = std::filesystem::temp_directory_path();
    runtime = engine::Runtime::headless(o);
    auto& layer = runtime->scenesLayer();
    for (int i = 0; i < 500; ++i) {
      auto img = engine::Image::create(&layer, kSprite.string(), 48, 48);
      img->x = (i * 37) % 1334;
      img->y = (i * 53) % 750;
      img->rotation = i % 360;
      if (i < 200) {
        engine::TweenSpec spin;
        spin.rotation(img->rotation + 360).ms(2000);
        spin.iterations = 0;
        runtime->tweens().to(img, spin);
      }
    }
    for (int i = 0; i < 100; ++i) {
      auto t = engine::Text::create(&layer, {.text = "Door " + std::to_string(i), .fontSize = 24});
      t->x = (i * 131) % 1334;
      t->y = (i * 71) % 750;
      texts.push_back(t);
    }
  }
};

void EngineFrame(benchmark::State& state) {
  Screen screen;
  if (!screen.runtime->renderer()) {
    state.SkipWithError("no offscreen video");
    return;
  }
  for (auto _ : state) screen.runtime->frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);

void RawSdlFrame(benchmark::State& state) {
  Screen screen;  // the same window, renderer, sprite and texts
  auto* r = screen.runtime->renderer();
  if (!r) {
    state.SkipWithError("no offscreen video");
    return;
  }
  auto tex = engine::Texture::load(kSprite);
  SDL_Texture* sdlTex = tex->sdlTexture(r->sdl());
  SDL_Texture* target = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1334, 750);
  // The engine finishes each offscreen frame on the video card; so does this loop, so both
  // times count the drawing itself and not only handing it over.
  auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  // The same texts as the engine draws, from the engine's own text textures.
  struct Label {
    SDL_Texture* texture;
    SDL_FRect at;
  };
  std::vector<Label> labels;
  for (const auto& t : screen.texts)
    if (t->texture()) {
      const auto w = static_cast<float>(t->contentWidth()), h = static_cast<float>(t->contentHeight());
      labels.push_back({t->texture()->sdlTexture(r->sdl()),
                        {static_cast<float>(t->x) - w / 2, static_cast<float>(t->y) - h / 2, w, h}});
    }
  double angle = 0;
  for (auto _ : state) {
    SDL_SetRenderTarget(r->sdl(), target);
    SDL_RenderClear(r->sdl());
    angle += 6;
    for (int i = 0; i < 500; ++i) {
      SDL_FRect dst{static_cast<float>((i * 37) % 1334 - 24), static_cast<float>((i * 53) % 750 - 24), 48, 48};
      SDL_RenderCopyExF(r->sdl(), sdlTex, nullptr, &dst, i < 200 ? angle : i % 360, nullptr, SDL_FLIP_NONE);
    }
    for (const auto& label : labels) SDL_RenderCopyF(r->sdl(), label.texture, nullptr, &label.at);
    SDL_SetRenderTarget(r->sdl(), nullptr);
    SDL_RenderFlush(r->sdl());
    if (glFinish) glFinish();
  }
  SDL_DestroyTexture(target);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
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
    Screen probe;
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
