#pragma once
// The loading transit scene, "core.libs.navigationbuttons.loading": a full-screen loading
// picture for one frame while the screens before it are thrown away, then on to the scene
// parameter `scene` with the whole parameter record handed on. The change to the target
// enters the back history; this scene never does (its name contains "loading"). No screen
// of this build goes to it.
#include <optional>

#include "core/sceneparams.h"
#include "engine/scene/scene.h"

namespace pawlette {

class LoadingScene : public engine::Scene {
 public:
  static constexpr const char* kName = "core.libs.navigationbuttons.loading";

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  // On to the target; nothing without parameters or without `scene`.
  void loadScene();

  std::optional<SceneParams> pParams;
};

void registerLoadingScene();

}  // namespace pawlette
