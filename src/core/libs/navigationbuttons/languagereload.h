#pragma once
// The language reload, scene "core.libs.navigationbuttons.languagereload": passed through at
// once after a language change. It throws away every screen held in memory, so the next one
// is made anew in the new language, lets every instruction voice play again, and goes on to
// its target (the scene parameter `scene`, else the main menu) without entering the back
// history. The back button is hidden.
#include <string>

#include "engine/scene/scene.h"

namespace pawlette {

class LanguageReloadScene : public engine::Scene {
 public:
  static constexpr const char* kName = "core.libs.navigationbuttons.languagereload";

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;

  std::string pTarget = "scenes.mainmenu";
};

void registerLanguageReloadScene();

}  // namespace pawlette
