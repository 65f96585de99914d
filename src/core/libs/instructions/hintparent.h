#pragma once
// Where a hint goes when its caller names no group: the current scene's view (already the
// new scene while it is being created), so the hint leaves with its screen; the scenes
// layer when no scene is showing yet.
#include "engine/runtime/runtime.h"

namespace pawlette::hints {

inline engine::Group& parentOr(engine::Group* parent) {
  if (parent) return *parent;
  auto& rt = engine::rt();
  if (auto* scene = rt.scenes().current()) return scene->view();
  return rt.scenesLayer();
}

inline engine::Point contentCentre() {
  const auto& c = engine::rt().content();
  return {c.width / 2.0, c.height / 2.0};
}

}  // namespace pawlette::hints
