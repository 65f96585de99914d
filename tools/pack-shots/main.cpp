// pack-shots [OUT_DIR]: offscreen screenshots for tuning the pack by eye, drawn by the engine
// itself: every particle effect at a few moments after it starts, on the background its
// screen gives it (OUT_DIR/<effect>-<ms>.png), and every character and hand skeleton posed
// by the runtime at moments of each animation (OUT_DIR/skeletons-<animation>.png). The
// default OUT_DIR is build/pack-shots.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/libs/particledesigner.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/skeleton/skeletonview.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  const char* effect;
  double x, y;           // where its screen puts it, in content units of a 1334 x 750 screen
  engine::Color ground;  // the screen behind it
  std::vector<int> momentsMs;
};

std::unique_ptr<engine::Runtime> offscreen() {
  engine::RuntimeOptions options;
  options.video = engine::Video::Offscreen;
  options.resources = PAWLETTE_SOURCE_DATA_DIR;
  return engine::Runtime::headless(options);
}

std::shared_ptr<engine::skeleton::SkeletonData> readSkeleton(const fs::path& json) {
  auto text = engine::Files::readFile(json);
  fs::path atlasPath = json;
  auto atlasText = engine::Files::readFile(atlasPath.replace_extension(".atlas"));
  if (!text || !atlasText) return nullptr;
  auto atlas = engine::skeleton::Atlas::parse(
      *atlasText, [&](const std::string& page) { return engine::Texture::load(json.parent_path() / page); });
  if (!atlas.atlas) return nullptr;
  return engine::skeleton::readSkeletonJson(*text, std::shared_ptr<const engine::skeleton::Atlas>(std::move(atlas.atlas))).data;
}

// Every skeleton of a folder in a row, each posed at the moment of the animation.
int skeletonLineup(const fs::path& out, const std::string& animation, float seconds) {
  auto runtime = offscreen();
  auto ground = engine::RectShape::create(&runtime->stage(), 1334, 750);
  ground->anchorX = ground->anchorY = 0;
  ground->fill = {0.89, 0.96, 0.99, 1};
  const fs::path data = PAWLETTE_SOURCE_DATA_DIR;
  std::vector<fs::path> files;
  for (const char* folder : {"resource/common/characters", "resource/common/instructions"})
    for (const auto& e : fs::directory_iterator(data / folder))
      if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int column = 0;
  for (const auto& file : files) {
    auto skeletonData = readSkeleton(file);
    if (!skeletonData) {
      std::fprintf(stderr, "pack-shots: %s does not load\n", file.string().c_str());
      continue;
    }
    auto skeleton = std::make_shared<engine::skeleton::Skeleton>(skeletonData);
    auto state = engine::skeleton::AnimationState(std::make_shared<engine::skeleton::AnimationStateData>());
    const bool hand = file.parent_path().filename() == "instructions";
    if (const auto* anim = skeletonData->findAnimation(animation == "play" && hand ? (file.stem() == "tapeffect" ? "tap" : "animation") : animation)) {
      state.setAnimation(0, *anim, true);
      state.update(seconds);
      state.apply(*skeleton);
    }
    skeleton->updateWorldTransform();
    auto view = engine::SkeletonView::create(&runtime->stage(), skeleton);
    // Characters stand on a line, hands point at theirs; y up in the skeleton is down on screen.
    const double scale = hand ? 0.8 : (file.stem() == "Dubbin_03" ? 0.3 : file.stem() == "Noskel_03" ? 0.6 : 0.42);
    view->xScale = scale;
    view->yScale = -scale;
    view->x = 80 + (column % 7) * 180;
    view->y = hand ? 560 : 300;
    if (hand) column = column < 7 ? 7 : column;
    ++column;
  }
  runtime->advance(1);
  const fs::path png = out / ("skeletons-" + animation + ".png");
  return runtime->capture(png) ? 1 : 0;
}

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
    auto runtime = offscreen();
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
  for (const auto& [animation, seconds] : std::vector<std::pair<std::string, float>>{
           {"setup", 0}, {"idle", 1.5f}, {"ok", 0.38f}, {"wrong", 0.3f}, {"enter", 0.22f}, {"play", 0.5f}})
    written += skeletonLineup(out, animation, seconds);
  std::printf("pack-shots: %d screenshots in %s\n", written, out.string().c_str());
  return written > 0 ? 0 : 1;
}
