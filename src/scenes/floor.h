#pragma once
// The floor screen, scene "scenes.floor": one floor of the building as a corridor of doors
// that scrolls sideways, with two arrow buttons that step it door by door, touchable
// decoration objects, the inventory button, and the routing from a tapped door to its game.
// Doors open one after another as the child completes level 3 of each; after such a first
// completion the screen plays the door reward (floorreward.cpp) before the child may go on.
//
// The floor layer file "resource/floors/floor<N>.xml" is a layer file whose `layer` element
// also has a `doors` child (one `item` per door, in door order, with the door's centre as
// `left` and `top` relative to the layer's origin) and optional skeletal items "object1" to
// "object11" (the decoration; `retouchable` 1 lets one be touched again). The layer's origin
// stands in the middle of the screen while the corridor is at its start; scrolling to minus
// a door's x centres that door.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/scenelayer.h"
#include "core/factories/elasticbutton.h"
#include "core/factories/sharedsound.h"
#include "core/factories/spineobject.h"
#include "core/libs/instructions/tapinstructions.h"
#include "core/libs/xmlparser.h"
#include "core/sceneparams.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"
#include "engine/widgets/scrollview.h"
#include "scenes/dooritem.h"
#include "scenes/inventorybutton.h"
#include "scenes/inventoryhelper.h"

namespace pawlette {

// The floor last entered (1..5), or nothing: set by every floor screen, read and cleared by
// the main menu for its zoom out.
inline std::optional<int> gLastFloor;
// The corridor's scroll position of each floor (index 0 for floor 1), kept for the run only.
inline std::array<double, 5> gFloorScrolls{};

// Where a door leads: the scene and how long after the tap it opens. Nothing for a door
// outside the table, which starts nothing.
struct DoorRoute {
  std::string scene;
  double delayMs = 300;
  bool passDoor = true;  // the game gets doorId; the fallback to the main menu gets nothing
};
std::optional<DoorRoute> doorRoute(int floor, int door);

// The piece of the reward that flies onto the character: its glow, its sparkle and its picture.
class PieceGroup : public engine::Group {
 public:
  engine::ImagePtr pGlow;
  engine::EmitterPtr pEmitter;
  engine::ImagePtr pObject;
};
using PieceGroupPtr = std::shared_ptr<PieceGroup>;

class FloorScene : public engine::Scene {
 public:
  static constexpr int kDoors = 10;
  static constexpr double kFadeMs = 300;
  static constexpr double kStepScrollMs = 400;  // an arrow step, and the reward's last scroll
  static constexpr double kArrowSize = 110;
  static constexpr double kArrowEdge = 500;     // arrows fade out this close to a corridor end
  static constexpr double kArrowFadeMs = 200;
  static constexpr size_t kMaxQueuedSteps = 3;  // a step is ignored when more than this wait
  static constexpr double kRightPadding = -660;
  static constexpr int kKeyChannel = 17;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  // Input handlers.
  bool onTouchObject(const SpineObjectPtr& object);
  void onObjectEvent(const engine::Event& event);
  bool onTapDoor(int door, const engine::Event& event);
  void onTapArrow(int direction);
  void startAnimationCue();
  void scroolListener(const engine::Event& event);
  void onEnterFrame();

  // The door reward (floorreward.cpp): the key, the door opening, the piece flying into the
  // character and the inventory, then the next door or the end of the floor.
  void giveDoorReward(int d);
  void giveDoorReward2(int d, const engine::GroupPtr& key, const engine::EmitterPtr& sparkle);
  void giveDoorReward3(int d);
  void giveDoorReward4(int d, const PieceGroupPtr& piece, const std::shared_ptr<CharacterGroup>& character);
  void giveDoorReward5(int d, const PieceGroupPtr& piece, const std::shared_ptr<CharacterGroup>& character);
  void unlockDoor(std::optional<int> door);

  // The corridor's offset: minus its scroll position (a door's x when that door is centred).
  double offset() const;
  // The x of the door (1-based) in the floor layer, or nothing when the floor has no such door.
  std::optional<double> doorX(int door) const;
  int doorCount() const { return static_cast<int>(pDoors.size()); }

  int pFloor = 1;
  std::optional<int> pNextDoor;
  bool pForceLastFloor = false;
  std::vector<std::unique_ptr<DoorItem>> pDoors;  // index 0 is door 1
  int pLastDoor = 1;                              // L
  std::optional<int> pRewardDoor;                 // R
  bool pLocked = true;
  engine::TimerId pLaunchTimer = 0;
  std::optional<double> pArrowTarget;
  std::deque<double> pScrollQueue;
  bool pQueuePlaying = false;

  std::unique_ptr<XmlNode> pDocument;
  std::unique_ptr<SceneLayer> pLayer;
  engine::ScrollViewPtr pScrollView;
  ElasticButtonPtr pRightArrow, pLeftArrow;
  SpineObjectPtr pTapEffect;
  std::unique_ptr<TapInstructions> pTapHint;
  std::unique_ptr<InventoryButton> pInventoryButton;
  std::vector<engine::DisplayObjectPtr> pKeys;  // what the reward made, removed on destroy

 private:
  struct FloorObject {
    bool retouchable = false;
    bool touched = false;
  };

  void readParameters(const engine::SceneEvent& event);
  void buildCorridor();
  void buildDoors(const XmlNode* doors);
  void attachObjects();
  void makeArrows();
  double firstScroll();
  void unlockScreen();
  void showHint(int door);
  void fadeArrow(const ElasticButtonPtr& arrow, bool hide);
  void playFile(const std::string& file);
  // Opens a scene with the floor's fade; false (and the floor stays) when it is not registered.
  bool leaveFor(const std::string& scene, const SceneParams& params);
  engine::Group* layerGroup() const;

  std::map<const engine::DisplayObject*, FloorObject> objects_;
  std::map<std::string, std::shared_ptr<SharedSound>> sounds_;
  engine::FrameListenerId frameListener_ = 0;
  bool leaving_ = false;  // hidden: nothing of the screen's sequences runs any more
};

void registerFloorScene();

}  // namespace pawlette
