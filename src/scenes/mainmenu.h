#pragma once
// The main menu, scene "scenes.mainmenu": the five-floor building seen from outside, drawn as
// seven layers ("resource/mainmenu/layer0.xml" in front to "layer6.xml" at the back), each
// scaling about the screen's centre by its own `zoom`, with drifting clouds, trees that shake
// when tapped and a building whose floor numbers swing. Tapping a floor zooms the whole
// picture into it over 1500 ms and opens that floor's corridor; coming back from a floor, the
// menu opens zoomed into it and zooms out. After the first-run tutorial the menu plays its
// last three voices before the building can be tapped.
//
// A layer scaled by s and moved down by dy s keeps the point dy above the screen's centre on
// that centre: with dy the distance from the tapped floor's middle to the centre, every layer
// brings that floor, as drawn at scale 1, to the middle, the nearer layers growing faster.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/scenelayer.h"
#include "core/factories/sharedsound.h"
#include "core/factories/spineobject.h"
#include "core/libs/crossselling/moreappsbutton.h"
#include "core/libs/instructions/tapinstructions.h"
#include "core/libs/navigationbuttons/optionsmenu.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class MainMenuScene : public engine::Scene {
 public:
  static constexpr int kLayers = 7;
  static constexpr int kFloors = 5;
  static constexpr double kZoomMs = 1500;
  static constexpr double kFadeMs = 300;
  static constexpr double kTutorialGapMs = 500;
  // The floors' tap areas: 300 wide about the centre, stacked up from 270 below it.
  static constexpr double kAreaWidth = 300, kGround = 270;
  static constexpr std::array<double, kFloors> kAreaHeights{125, 105, 105, 100, 200};
  // The small areas by the floor numbers, 80 x 100, by their centres' offsets from the centre.
  static constexpr double kSmallWidth = 80, kSmallHeight = 100;
  static constexpr std::array<engine::Point, kFloors> kSmallAreas{
      engine::Point{187, 125}, engine::Point{-190, 25}, engine::Point{203, -70}, engine::Point{-208, -185},
      engine::Point{195, -285}};
  static constexpr double kCloudEnd = 1412, kCloudStart = -80;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void tutorialNextStep();
  bool soundManagerCallback(const engine::Event& event);
  // Restarts the tree's leaves and, with an animation, plays it and eases back into "idle".
  void shakeTree(size_t index, const std::string& animation);
  bool onTapMainBuilding(int floor, const engine::Event& event);
  void onEnterAnimation();
  void enterFrame();

  struct Layer {
    std::unique_ptr<SceneLayer> layer;
    int number = 0;  // 0 in front .. 6 at the back
    double zoom = 0;
  };
  struct Tree {
    SpineObjectPtr object;
    double pSpeed = 1;
    engine::EmitterPtr pEmitter;
  };
  struct Cloud {
    engine::DisplayObjectPtr object;
    double pSpeed = 0;  // units a frame
  };

  // Back to front: layer6 first, layer0 last; a layer whose file is missing is left out.
  std::vector<Layer> pLayers;
  std::array<std::shared_ptr<engine::RectShape>, kFloors> pFloorAreas;  // the large ones, by floor
  std::vector<Tree> pTrees;
  std::vector<Cloud> pClouds;
  SpineObjectPtr pBuilding;
  SpineObjectPtr pTapEffect;
  std::unique_ptr<TapInstructions> pTapHint;
  std::unique_ptr<OptionsMenu> pOptionsMenu;
  std::unique_ptr<MoreAppsButton> pMoreAppsButton;  // none in this build
  bool pLocked = false;
  bool pContinueTutorial = false;
  int pTutorialStep = 0;
  engine::TimerId pTutorialTimer = 0;

  // The layer of that number (0..6), or null.
  const Layer* layer(int number) const;
  // The vertical shift that brings the floor's large area to the screen's centre.
  double centringShift(int floor) const;

 private:
  void buildLayers();
  void makeFloorAreas();
  void startBuilding();
  void startTrees();
  void collectClouds();
  void startTutorial();
  void showTapHint();
  void zoomInto(int floor);
  // Plays a voice of the tutorial; when it cannot play, the next step comes as if it had ended.
  void tutorialVoice(const std::string& file);

  engine::ListenerId soundListener_ = 0;
  engine::FrameListenerId frameListener_ = 0;
  std::shared_ptr<SharedSound> miaw_[3];
};

void registerMainMenuScene();

}  // namespace pawlette
