#pragma once
// The end-of-app screen, scene "scenes.endapp": the cats' living room put right again, with
// the four floor families home, the closing voice over the title music, and the main menu
// 11 s later. Nothing on it reacts to a tap; the back button is hidden and the back key does
// nothing here.
#include <memory>

#include "core/booksystem/scenelayer.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class EndAppScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scenes.endapp";
  static constexpr double kStayMs = 11000;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void prepareScene();

  std::unique_ptr<SceneLayer> pSceneLayer;  // null when its file is missing
  engine::TimerId pTimer = 0;

 private:
  void cancelTimer();
};

void registerEndAppScene();

}  // namespace pawlette
