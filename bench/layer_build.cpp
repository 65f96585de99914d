// Building a screen from layer XML: 300 items (images, texts with shadow and outline, groups
// of images, one skeleton), as a busy floor screen has. Each iteration builds the layer and
// destroys it again; the second case also reads the XML text; the third times a frame of the
// built layer (its CPU time is the main thread's) and counts its allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/booksystem/scenelayer.h"
#include "core/config.h"
#include "core/libs/xmlparser.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

// Allocations through operator new are counted, so the frame case can say how many a steady
// frame of the layer makes in our code (the C libraries below allocate with malloc).
std::atomic<long> gAllocations{0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// The test fixtures' small pack: pictures, a skeleton and fonts enough for layouts.
std::filesystem::path fixturePack() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "layers";
}

std::string layerXml() {
  std::string xml = R"(<layer id="bench">)";
  xml += R"(<item type="spineobject" id="hero" left="600" top="500" skeletonfile="characters/chain.json")"
         R"( atlasfile="characters/chain.atlas" imagespath="characters/"/>)";
  int n = 1;
  auto at = [&] { return " left=\"" + std::to_string(n * 7 % 1332) + "\" top=\"" + std::to_string(n * 13 % 960) + "\""; };
  for (int i = 0; i < 100; ++i, ++n)
    xml += R"(<item type="image" id="img)" + std::to_string(i) + "\"" + at() + R"( width="40" height="40">pic.png</item>)";
  for (int i = 0; i < 100; ++i, ++n)
    xml += R"(<item type="simpletext" id="txt)" + std::to_string(i) + "\"" + at() +
           R"( fontsize="24" width="200" shadow="1" stroke="2"><translation lang="en">Floor )" + std::to_string(i) +
           R"(</translation><translation lang="es">Piso</translation></item>)";
  for (int g = 0; g < 20; ++g, ++n) {
    xml += R"(<item type="group" id="grp)" + std::to_string(g) + "\"" + at() + R"( width="200" height="100">)";
    for (int i = 0; i < 4; ++i)
      xml += R"(<item type="image" id="g)" + std::to_string(g) + "_" + std::to_string(i) + R"(" left=")" +
             std::to_string(i * 20) + R"(" top="0" width="20" height="20" iscommonresource="1">pic.png</item>)";
    xml += "</item>";
  }
  return xml + "</layer>";
}

struct Fixture {
  explicit Fixture(engine::Video video = engine::Video::None) {
    engine::log::setSilenced(true);
    engine::RuntimeOptions o;
    o.video = video;
    o.resources = fixturePack();
    o.documents = std::filesystem::temp_directory_path();
    runtime = engine::Runtime::headless(o);
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    pawlette::gConfig->pLanguage = "en";
    text = layerXml();
    document = pawlette::newParser().ParseXmlText(text);
  }
  ~Fixture() { pawlette::gConfig.reset(); }
  std::unique_ptr<engine::Runtime> runtime;
  std::string text;
  std::unique_ptr<pawlette::XmlNode> document;
};

void BM_BuildLayer(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    pawlette::SceneLayer layer;
    auto group = layer.build(*f.document->child("layer"), "bench", nullptr, "resource/screens/");
    benchmark::DoNotOptimize(group.get());
    layer.destroy();
  }
  state.SetItemsProcessed(state.iterations() * 301);
}
BENCHMARK(BM_BuildLayer)->Unit(benchmark::kMillisecond);

void BM_ReadAndBuildLayer(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    auto document = pawlette::newParser().ParseXmlText(f.text);
    pawlette::SceneLayer layer;
    auto group = layer.build(*document->child("layer"), "bench", nullptr, "resource/screens/");
    benchmark::DoNotOptimize(group.get());
    layer.destroy();
  }
  state.SetItemsProcessed(state.iterations() * 301);
}
BENCHMARK(BM_ReadAndBuildLayer)->Unit(benchmark::kMillisecond);

// A frame of the built layer on the stage, update and draw, offscreen.
void BM_LayerFrame(benchmark::State& state) {
  Fixture f(engine::Video::Offscreen);
  if (!f.runtime->renderer()) {
    state.SkipWithError("no offscreen video");
    return;
  }
  pawlette::SceneLayer layer;
  auto group = layer.build(*f.document->child("layer"), "bench", nullptr, "resource/screens/");
  f.runtime->scenesLayer().insert(group);
  f.runtime->advance(1000);
  const long before = gAllocations.load();
  for (auto _ : state) f.runtime->frame();
  state.counters["allocations_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  layer.destroy();
}
BENCHMARK(BM_LayerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
