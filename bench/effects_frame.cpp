// Frame cost of the effects: six busy emitters of 300 particles (the game-completed screen
// at its fullest), and cutting a 960 x 679 picture into 48 masked jigsaw pieces on the CPU.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/mask.h"
#include "engine/particles/emitter.h"
#include "engine/render/imageops.h"
#include "engine/render/rendercontext.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace {

// Takes the triangles as a renderer would and only counts them, so the benchmark measures
// the emitters' own work: simulation and vertex building.
class CountingContext : public engine::RenderContext {
 public:
  void drawTriangles(engine::Texture*, std::span<const engine::Vertex> vertices, std::span<const int>,
                     engine::Blend) override {
    vertices_ += vertices.size();
  }
  size_t vertices_ = 0;
};

engine::EmitterDefinition busyDefinition() {
  engine::EmitterDefinition d;
  d.maxParticles = 300;
  d.particleLifespan = 1.0;
  d.particleLifespanVariance = 0.2;
  d.speed = 150;
  d.speedVariance = 40;
  d.angle = 90;
  d.angleVariance = 180;
  d.gravityy = -200;
  d.radialAcceleration = 20;
  d.tangentialAcceleration = 30;
  d.startParticleSize = 20;
  d.finishParticleSize = 4;
  d.rotationEnd = 360;
  d.finishColor = {1, 1, 1, 0};
  return d;
}

void BM_SixEmittersFrame(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.seed = 3;
  auto runtime = engine::Runtime::headless(options);
  auto layer = engine::Group::create(&runtime->scenesLayer());
  for (int i = 0; i < 6; ++i) {
    auto e = engine::Emitter::create(layer.get(), busyDefinition(), nullptr);
    e->x = 150 + 200 * i;
    e->y = 400;
  }
  runtime->advance(1500);  // every emitter at its full 300
  CountingContext ctx;
  for (auto _ : state) {
    runtime->frame();
    engine::Group::drawChild(*layer, ctx, engine::DrawState{});
  }
  state.counters["vertices/frame"] = static_cast<double>(ctx.vertices_) / state.iterations();
}
BENCHMARK(BM_SixEmittersFrame)->Unit(benchmark::kMicrosecond);

// A scene picture as it comes from the pack (a little larger than it is shown), and a piece
// mask with round tabs.
std::shared_ptr<engine::Texture> scenePicture() {
  auto t = engine::Texture::blank(1024, 724);
  auto* s = t->surface();
  for (int y = 0; y < s->h; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      p[x * 4 + 0] = static_cast<uint8_t>(x * 255 / s->w);
      p[x * 4 + 1] = static_cast<uint8_t>(y * 255 / s->h);
      p[x * 4 + 2] = static_cast<uint8_t>((x ^ y) & 0xff);
      p[x * 4 + 3] = 255;
    }
  }
  return t;
}

std::shared_ptr<engine::Mask> pieceMask(int w, int h, int tab) {
  auto t = engine::Texture::blank(w, h);
  auto* s = t->surface();
  for (int y = 0; y < h; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const bool body = x >= tab && x < w - tab && y >= tab && y < h - tab;
      const bool knob = std::hypot(x - w / 2.0, y - tab) < tab || std::hypot(x - (w - tab), y - h / 2.0) < tab;
      const uint8_t v = (body || knob) ? 255 : 0;
      p[x * 4 + 0] = p[x * 4 + 1] = p[x * 4 + 2] = v;
      p[x * 4 + 3] = 255;
    }
  }
  return engine::Mask::fromTexture(*t);
}

void BM_CutPictureInto48MaskedPieces(benchmark::State& state) {
  const int columns = 8, rows = 6, tab = 22;
  const double cellW = 960.0 / columns, cellH = 679.0 / rows;
  const int boxW = static_cast<int>(std::ceil(cellW)) + 2 * tab, boxH = static_cast<int>(std::ceil(cellH)) + 2 * tab;
  auto source = scenePicture();
  auto mask = pieceMask(boxW, boxH, tab);
  for (auto _ : state) {
    auto shown = engine::imageops::resized(*source, 960, 679);
    std::vector<std::shared_ptr<engine::Texture>> pieces;
    pieces.reserve(columns * rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const int x = static_cast<int>(c * cellW) - tab, y = static_cast<int>(r * cellH) - tab;
        auto piece = engine::imageops::crop(*shown, x, y, boxW, boxH);
        engine::imageops::applyMask(*piece, *mask, boxW / 2.0, boxH / 2.0);
        pieces.push_back(std::move(piece));
      }
    benchmark::DoNotOptimize(pieces.data());
  }
}
BENCHMARK(BM_CutPictureInto48MaskedPieces)->Unit(benchmark::kMillisecond);

// The title screen's white stars: a group over the whole canvas, masked by a picture of the
// canvas's size, with 199 small stars moving under it, drawn offscreen every frame.
void BM_FullCanvasGroupMaskFrame(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.video = engine::Video::Offscreen;
  auto runtime = engine::Runtime::headless(options);
  if (!runtime->renderer()) {
    state.SkipWithError("no offscreen video");
    return;
  }
  auto group = engine::Group::create(&runtime->scenesLayer());
  group->x = 666;
  group->y = 480;
  auto rays = engine::Texture::blank(1332, 960);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1332; ++x) {
      auto* p = static_cast<uint8_t*>(rays->surface()->pixels) + y * rays->surface()->pitch + x * 4;
      const uint8_t v = (static_cast<int>(std::atan2(y - 480.0, x - 666.0) * 8) & 1) ? 255 : 0;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  group->mask = engine::Mask::fromTexture(*rays);
  auto star = engine::Texture::blank(15, 15);
  SDL_FillRect(star->surface(), nullptr, 0xFFFFFFFF);
  std::vector<engine::ImagePtr> stars;
  for (int i = 0; i < 199; ++i) {
    auto s = engine::Image::fromTexture(group.get(), star);
    s->x = (i * 37) % 800 - 400;
    s->y = (i * 53) % 700 - 350;
    stars.push_back(s);
  }
  engine::setGpuMasking(state.range(0) != 0);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (auto& s : stars) s->y = std::fmod(s->y + 350 + 3, 700) - 350;
    runtime->renderer()->drawFrame(runtime->stage());
  }
  SDL_RenderFlush(runtime->renderer()->sdl());
  engine::setGpuMasking(true);
}
// 1: blended on the video card; 0: read back and masked on the CPU.
BENCHMARK(BM_FullCanvasGroupMaskFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
