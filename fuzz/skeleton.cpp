// The skeletal-animation readers and runtime on arbitrary input: atlas text, a line
// "=====", then skeleton JSON (input without the line is JSON read against the seed
// atlas). Either may be refused, never crash; whatever loads is played on three tracks,
// posed and drawn for a few frames.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/skeleton/skeletonview.h"
#include "engine/system/log.h"

namespace sk = engine::skeleton;

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
constexpr std::string_view kSeedAtlas = "p.png\nsize: 64, 64\nbox\nbounds: 0, 0, 32, 32\ntip\nbounds: 32, 0, 16, 16\n";

class NullContext : public engine::RenderContext {
 public:
  void drawTriangles(engine::Texture*, std::span<const engine::Vertex> v, std::span<const int> i, engine::Blend) override {
    for (int index : i)
      if (index < 0 || static_cast<size_t>(index) >= v.size()) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find(kSeparator);
  const std::string_view atlasText = cut == std::string_view::npos ? kSeedAtlas : input.substr(0, cut);
  const std::string_view json = cut == std::string_view::npos ? input : input.substr(cut + kSeparator.size());

  auto atlas = sk::Atlas::parse(atlasText, [](const std::string&) { return engine::Texture::blank(8, 8); });
  auto read = sk::readSkeletonJson(json, std::move(atlas.atlas));
  if (!read.data) return 0;
  auto skeleton = std::make_shared<sk::Skeleton>(read.data);
  sk::AnimationState state(std::make_shared<sk::AnimationStateData>());
  int track = 0;
  for (const auto& animation : read.data->animations) {
    state.addAnimation(track % 3, *animation, track % 2 == 0, 0.1f, 0.2f);
    ++track;
  }
  auto view = engine::SkeletonView::create(nullptr, skeleton);
  NullContext ctx;
  for (int frame = 0; frame < 8; ++frame) {
    state.update(0.25f);
    state.apply(*skeleton);
    skeleton->updateWorldTransform();
    view->draw(ctx, {});
  }
  (void)view->extent();
  return 0;
}
