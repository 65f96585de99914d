#pragma once
// The book page scene, "core.booksystem.scenes.bookscene": one scene of a book, a stack of
// layers wider than the screen, scrolled sideways from page to page. A swipe starts a slide
// that slows evenly and stops exactly on the next or previous page; each layer moves by its
// own `deep` (parallax) and, with `accelerometer` 1, shifts with the tilt of the device. The
// scene's actions manager binds the rules of the scene, its pages and its items and runs its
// sequences; the sounds and voices the scene names are loaded while it shows.
//
// Parameters: BookSceneParams (core/booksystem/bookparams.h), its sceneXML required.
#include <memory>
#include <string>
#include <vector>

#include "core/booksystem/actionsmanager.h"
#include "core/booksystem/pagesmanager.h"
#include "core/booksystem/scenelayer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace pawlette {

class BookScene : public engine::Scene {
 public:
  static constexpr const char* kName = "core.booksystem.scenes.bookscene";
  static constexpr const char* kEditButton = "resource/editor/editbutton.png";
  // A release turns the page when the finger moved more than this many canvas units a frame,
  // on average over the last kSpeedFrames frames; the slide then starts at 20 times that
  // speed a second, and never slower than kMinVelocity.
  static constexpr double kSwipeSpeed = 10;
  static constexpr size_t kSpeedFrames = 10;
  static constexpr double kVelocityFactor = 20;
  static constexpr double kMinVelocity = 1400;
  // With free movement, the speed a flung scroll loses each frame.
  static constexpr double kFreeDeceleration = 2;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;

  void buildScene(const XmlNode& scene);
  const std::shared_ptr<ActionsManager>& getActionsManager() const { return pActionsManager; }
  PagesManager& getPagesManager() { return pPagesManager; }
  const std::vector<std::unique_ptr<SceneLayer>>& layers() const { return pLayers; }

  bool onTouchScene(const engine::Event& event);
  void onEnterFrame();
  void onAccelerometer(const engine::Event& event);
  // Starts a slide towards the next page (velocity above 0) or the previous one. With
  // leaveAtEdge, a move past the first or last page asks the book for the scene that way.
  void changePage(double velocity, bool leaveAtEdge);
  void moveScene(double delta);

  struct ScrollState {
    double scroll = 0;
    double acceleration = 0;  // of the running slide; 0: none
    double x0 = 0, x1 = 0;
    double startSpeed = 0;   // canvas units per second
    double initialTime = 0;  // ms
    double currentSpeed = 0;
    std::vector<double> speedHistory;
    double fingerPosition = 0, oldFingerPosition = 0;
  };
  struct TiltState {
    double enabled = 0;
    double padding = 0;
    TiltOffsets offsets;
  };

  engine::GroupPtr pDisplayGroup;  // the scene group: every layer's group
  std::string pId;
  std::string pResourcesFolder;
  ScrollState pScroll;
  TiltState pTilt;
  bool pFocused = false;  // a finger is down on the scene
  bool sliding() const { return pScroll.acceleration != 0; }

 private:
  void listenForTouches(bool on);
  void stopListening();
  void preload(const XmlNode* preloading);
  void releasePreloaded();
  void addEditButton();

  std::shared_ptr<const XmlNode> sceneXML_;
  std::shared_ptr<ActionsManager> pActionsManager;
  std::shared_ptr<ActionSource> self_;  // the scene as an item of its actions manager
  PagesManager pPagesManager;
  std::vector<std::unique_ptr<SceneLayer>> pLayers;
  std::vector<std::string> preloaded_;
  engine::ListenerId touchListener_ = 0;
  engine::FrameListenerId frameListener_ = 0;
  engine::ListenerId accelerometerListener_ = 0;
  bool built_ = false;
};

void registerBookScenes();

}  // namespace pawlette
