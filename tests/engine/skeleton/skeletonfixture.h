#pragma once
// The hand-made two-bone chain skeleton of the fixtures, loaded with blank page images so
// the pure runtime tests need no image files or video.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "tests/support/testing.h"

namespace skeleton_fixture {

inline std::shared_ptr<const engine::skeleton::Atlas> chainAtlas() {
  const std::string text = testing_support::readText(testing_support::fixtures() / "skeleton/characters/chain.atlas");
  auto result = engine::skeleton::Atlas::parse(text, [](const std::string&) { return engine::Texture::blank(64, 32); });
  return std::move(result.atlas);
}

inline std::shared_ptr<engine::skeleton::SkeletonData> chainData() {
  const std::string text = testing_support::readText(testing_support::fixtures() / "skeleton/characters/chain.json");
  return engine::skeleton::readSkeletonJson(text, chainAtlas()).data;
}

}  // namespace skeleton_fixture
