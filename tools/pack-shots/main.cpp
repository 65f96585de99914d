// pack-shots [OUT_DIR]: offscreen screenshots of every particle effect of the pack, each at a
// few moments after it starts, on the canvas and background its screen gives it; for tuning
// the look of the definitions. Writes OUT_DIR/<effect>-<ms>.png (default build/pack-shots).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/libs/particledesigner.h"
#include "engine/runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  const char* effect;
  double x, y;           // where its screen puts it, in content units of a 1334 x 750 screen
  engine::Color ground;  // the screen behind it
  std::vector<int> momentsMs;
};

}  // namespace

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(PAWLETTE_SOURCE_DATA_DIR) / "../build/pack-shots";
  fs::create_directories(out);
  const std::vector<Shot> shots = {
      {"stars", 667, 375, {0.79, 0.96, 0.89, 1}, {100, 400, 900}},
      {"gamecompleted", 667, 800, {0.15, 0.1, 0.17, 1}, {500, 1200, 2400}},
      {"doorkey", 667, 375, {0.42, 0.13, 0.35, 1}, {300, 1500}},
      {"water", 500, 200, {1, 0.94, 0.77, 1}, {300, 1500}},
      {"watercan", 500, 200, {1, 0.94, 0.77, 1}, {300, 1500}},
      {"leaves", 667, 250, {0.7, 0.88, 0.98, 1}, {300, 1200, 2400}},
  };
  int written = 0;
  for (const auto& shot : shots) {
    engine::RuntimeOptions options;
    options.video = engine::Video::Offscreen;
    options.resources = PAWLETTE_SOURCE_DATA_DIR;
    auto runtime = engine::Runtime::headless(options);
    auto ground = engine::RectShape::create(&runtime->stage(), 1334, 750);
    ground->anchorX = ground->anchorY = 0;
    ground->fill = shot.ground;
    auto emitter = pawlette::ParticleDesigner::newEmitter(std::string("resource/particles/") + shot.effect + ".json");
    runtime->stage().insert(emitter);
    emitter->x = shot.x;
    emitter->y = shot.y;
    double at = 0;
    for (int ms : shot.momentsMs) {
      runtime->advance(ms - at);
      at = ms;
      const fs::path png = out / (std::string(shot.effect) + "-" + std::to_string(ms) + ".png");
      if (runtime->capture(png)) ++written;
      else std::fprintf(stderr, "pack-shots: could not capture %s\n", png.string().c_str());
    }
  }
  std::printf("pack-shots: %d screenshots in %s\n", written, out.string().c_str());
  return written > 0 ? 0 : 1;
}
