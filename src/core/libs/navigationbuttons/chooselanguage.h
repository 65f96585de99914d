#pragma once
// The language chooser, overlay "core.libs.navigationbuttons.chooselanguage": a popup with a
// button per language of the build, each language's own name on it. The current language
// closes the popup; another is stored in the options file and, 200 ms later, the language
// reload scene leads to the target screen (the scene parameter `scene`, else the main menu),
// made anew in the new language. The close button closes the popup 100 ms after it fires.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class ChooseLanguageScene : public engine::Scene {
 public:
  static constexpr const char* kName = "core.libs.navigationbuttons.chooselanguage";
  static constexpr double kCloseDelayMs = 100, kChangeDelayMs = 200;
  // Where the i-th language of the build stands, relative to the others.
  static constexpr std::array<engine::Point, 8> kSpots{{{153, -51}, {469, -56}, {781, -45}, {459, 112},
                                                         {117, 120}, {765, 121}, {309, 267}, {592, 264}}};

  // A language's name in its own language; the code itself for one the table lacks.
  static std::string displayName(const std::string& code);

  void create(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  // Applies a tap on the button of that language.
  void changeLanguage(engine::DisplayObject& button, const std::string& code);

  std::string pTarget = "scenes.mainmenu";
  engine::GroupPtr pButtons;  // the language buttons, centred as one cluster
  std::vector<engine::GroupPtr> pLanguageButtons;
  engine::TimerId pCloseTimer = 0;
  bool pChanging = false;  // a change is on its way: further taps wait for it

 private:
  void makeButton(const std::string& code, engine::Point spot);
};

void registerChooseLanguageScene();

}  // namespace pawlette
