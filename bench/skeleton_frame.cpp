// The per-frame cost of 40 live skeletons of 20 bones and 15 slots each (more than the
// busiest screen shows): advancing their animation states, posing, and building their
// triangles, with an idle of bezier keys on every bone and a blend running on half of them.
// The same skeletons run again with constraints (a two-bone IK chain and a transform
// constraint) and a clipping polygon over four of their slots. A last case runs the 40 as
// app objects through an offscreen frame of the runtime.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/factories/spineobject.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/skeleton/skeletonview.h"

namespace sk = engine::skeleton;

namespace {

constexpr int kSkeletons = 40, kBones = 20, kSlots = 15;

std::string keys(int bone, bool translate) {
  char buf[512];
  if (translate)
    std::snprintf(buf, sizeof buf,
                  R"([{"x": 0, "y": 0, "curve": [0.3, 0, 0.6, %d, 0.3, 0, 0.6, 3]}, {"time": 0.9, "x": %d, "y": 3}, {"time": 1.8, "x": 0, "y": 0}])",
                  bone % 5, bone % 5);
  else
    std::snprintf(buf, sizeof buf,
                  R"([{"value": 0, "curve": [0.3, 0, 0.6, %d]}, {"time": 0.9, "value": %d}, {"time": 1.8, "value": 0}])",
                  5 + bone, 5 + bone);
  return buf;
}

std::string skeletonJson(bool constrained = false) {
  std::string j = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "b0"})";
  for (int b = 1; b < kBones; ++b)
    j += R"(, {"name": "b)" + std::to_string(b) + R"(", "parent": "b)" + std::to_string((b - 1) / 2) +
         R"(", "x": 20, "rotation": 10, "length": 20})";
  if (constrained) {
    // b1 and its child b3 reach for the aim; b4 takes half of b2's rotation.
    j += R"(, {"name": "aim", "parent": "b0", "x": 30, "y": 25}],
        "ik": [{"name": "reach", "bones": ["b1", "b3"], "target": "aim", "softness": 5}],
        "transform": [{"name": "copy", "order": 1, "bones": ["b4"], "target": "b2", "mixRotate": 0.5, "mixX": 0,
                       "mixScaleX": 0, "mixShearY": 0}], "slots": [{"name": "mask", "bone": "b0", "attachment": "mask"}, )";
  } else {
    j += R"(], "slots": [)";
  }
  for (int s = 0; s < kSlots; ++s)
    j += std::string(s ? ", " : "") + R"({"name": "s)" + std::to_string(s) + R"(", "bone": "b)" + std::to_string(s + 5) +
         R"(", "attachment": "r)" + std::to_string(s) + R"("})";
  j += R"(], "skins": [{"name": "default", "attachments": {)";
  if (constrained)
    j += R"("mask": {"mask": {"type": "clipping", "end": "s3", "vertexCount": 5,
            "vertices": [0, -10, 60, -20, 80, 30, 30, 70, -10, 40]}}, )";
  for (int s = 0; s < kSlots; ++s)
    j += std::string(s ? ", " : "") + R"("s)" + std::to_string(s) + R"(": {"r)" + std::to_string(s) +
         R"(": {"x": 10, "width": 30, "height": 20}})";
  j += R"(}}], "animations": {"idle": {"bones": {)";
  for (int b = 0; b < kBones; ++b)
    j += std::string(b ? ", " : "") + R"("b)" + std::to_string(b) + R"(": {"rotate": )" + keys(b, false) +
         (b % 3 == 0 ? R"(, "translate": )" + keys(b, true) : std::string()) + "}";
  j += R"(}}, "wave": {"bones": {"b1": {"rotate": [{"value": 0}, {"time": 0.5, "value": 40}]}}}}})";
  return j;
}

std::string atlasText() {
  std::string a = "page.png\nsize: 256, 256\nfilter: Linear, Linear\n";
  for (int s = 0; s < kSlots; ++s)
    a += "r" + std::to_string(s) + "\nbounds: " + std::to_string((s % 8) * 32) + ", " + std::to_string((s / 8) * 32) +
         ", 30, 20\n";
  return a;
}

class CountingContext : public engine::RenderContext {
 public:
  void drawTriangles(engine::Texture*, std::span<const engine::Vertex> v, std::span<const int> i, engine::Blend) override {
    vertices += v.size();
    indices += i.size();
  }
  size_t vertices = 0, indices = 0;
};

void skeletonsUpdateAndDraw(benchmark::State& st, bool constrained) {
  auto atlas = sk::Atlas::parse(atlasText(), [](const std::string&) { return engine::Texture::blank(256, 256); });
  auto data = sk::readSkeletonJson(skeletonJson(constrained), std::move(atlas.atlas)).data;
  if (!data) {
    st.SkipWithError("fixture skeleton did not load");
    return;
  }
  std::vector<std::shared_ptr<engine::SkeletonView>> views;
  std::vector<std::unique_ptr<sk::AnimationState>> states;
  for (int i = 0; i < kSkeletons; ++i) {
    views.push_back(engine::SkeletonView::create(nullptr, std::make_shared<sk::Skeleton>(data)));
    states.push_back(std::make_unique<sk::AnimationState>(std::make_shared<sk::AnimationStateData>()));
    states.back()->setAnimation(0, *data->findAnimation("idle"), true);
    if (i % 2) states.back()->setAnimation(1, *data->findAnimation("wave"), true, 1000.0f);  // a long blend
  }
  CountingContext ctx;
  engine::DrawState ds;
  ds.world = engine::Matrix::scale(1, -1);
  for (auto _ : st) {
    for (int i = 0; i < kSkeletons; ++i) {
      states[static_cast<size_t>(i)]->update(1 / 30.0f);
      states[static_cast<size_t>(i)]->apply(*views[static_cast<size_t>(i)]->skeleton());
      views[static_cast<size_t>(i)]->skeleton()->updateWorldTransform();
      views[static_cast<size_t>(i)]->draw(ctx, ds);
    }
  }
  benchmark::DoNotOptimize(ctx.vertices);
  st.counters["triangles/frame"] = static_cast<double>(ctx.indices) / 3.0 / static_cast<double>(st.iterations());
}

void BM_SkeletonsUpdateAndDraw(benchmark::State& st) { skeletonsUpdateAndDraw(st, false); }
BENCHMARK(BM_SkeletonsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_ConstrainedSkeletonsUpdateAndDraw(benchmark::State& st) { skeletonsUpdateAndDraw(st, true); }
BENCHMARK(BM_ConstrainedSkeletonsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The same count as app objects (with their frame drivers) in a whole offscreen frame,
// using a character of the resource pack.
void BM_SpineObjectsOffscreenFrame(benchmark::State& st) {
  engine::RuntimeOptions o;
  o.video = engine::Video::Offscreen;
  o.resources = PAWLETTE_SOURCE_DATA_DIR;
  o.documents = std::filesystem::temp_directory_path();
  auto runtime = engine::Runtime::headless(o);
  std::vector<pawlette::SpineObjectPtr> objects;
  for (int i = 0; i < kSkeletons; ++i) {
    pawlette::SpineObjectOptions s;
    s.skeletonFile = "resource/common/characters/Noskel_01.json";
    s.imagesPath = "resource/common/characters/";
    s.parent = &runtime->scenesLayer();
    s.x = 60 + (i % 10) * 125;
    s.y = 200 + (i / 10) * 170;
    auto obj = pawlette::newSpineObject(s);
    if (!obj) {
      st.SkipWithError("resource pack character missing");
      return;
    }
    obj->xScale = 0.3, obj->yScale = -0.3;
    objects.push_back(obj);
  }
  for (auto _ : st) runtime->frame();
}
BENCHMARK(BM_SpineObjectsOffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
