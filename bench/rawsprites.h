#pragma once
// The yardstick of the frame benchmarks: a busy synthetic screen of 500 images, 100 texts and
// 200 running tweens, and the same sprites drawn with raw SDL_Renderer calls into the same
// offscreen target, so the engine's overhead over SDL shows as a ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/text.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace bench {

inline const std::filesystem::path kSprite = std::filesystem::path(PAWLETTE_SOURCE_DATA_DIR).parent_path() /
                                             "tests/fixtures/engine/sprite.png";

struct SpriteScreen {
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<engine::TextPtr> texts;
  SpriteScreen() {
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

inline void fpsCounter(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The sprites and texts of the synthetic screen drawn with raw SDL calls, one frame per iteration.
inline void RawSdlFrame(benchmark::State& state) {
  SpriteScreen screen;  // the same window, renderer, sprite and texts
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
  fpsCounter(state);
}

}  // namespace bench
