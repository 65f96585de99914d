/*
 * Turns the floor's layer file and the child's progress into a corridor, then runs its input.
 * create builds the doors and picks the one to reward; show places the corridor and either starts
 * the reward sequence or unlocks the screen. A door tap starts pLaunchTimer, which holds off
 * further door and arrow taps until the game opens, while arrow taps queue scroll steps that play
 * one by one. pLocked, true from the start, silences doors, objects and arrows until unlockScreen.
 * hide stops what still runs, and destroy then frees pictures and sounds.
 */
#include "scenes/floor.h"

#include <algorithm>
#include <cmath>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "scenes/tapeffect.h"

namespace pawlette {
namespace {

constexpr const char* kFloorsFolder = "resource/floors/";
// The floor layer's origin inside the scroll view: the middle of the design canvas.
constexpr double kLayerX = 666, kLayerY = 480;

void log(const std::string& line) { engine::log::write("[FLOOR] - " + line); }

bool listed(std::initializer_list<int> doors, int door) { return std::find(doors.begin(), doors.end(), door) != doors.end(); }

}  // namespace

// Floors 1, 2 and 5 have one game behind all ten doors, floors 3 and 4 choose by door. So (3, 6)
// gives the gravity maze after the default 300 ms with the door number passed on, and (3, 11)
// gives nothing. On an unknown floor the door number is not looked at.
std::optional<DoorRoute> doorRoute(int floor, int door) {
  const bool anyDoor = door >= 1 && door <= FloorScene::kDoors;
  auto every = [anyDoor](const char* scene) { return anyDoor ? std::optional<DoorRoute>(DoorRoute{scene}) : std::nullopt; };
  switch (floor) {
    case 1: return every("games.crosswords.crosswords");
    case 2: return every("games.flow.flow");
    case 5: return every("games.memory.memory");
    case 3:
      if (listed({1, 4, 5, 7}, door)) return DoorRoute{"games.mazes.fingerfollowmaze"};
      if (listed({2, 6, 8, 9, 10}, door)) return DoorRoute{"games.mazes.gravitymaze"};
      if (door == 3) return DoorRoute{"games.mazes.pipes"};
      return std::nullopt;
    case 4:
      if (listed({1, 7, 9, 10}, door)) return DoorRoute{"games.jigsawpuzzles.puzzlecreator"};
      switch (door) {
        case 2: return DoorRoute{"games.jigsawpuzzles.rotationpuzzle"};
        case 3: return DoorRoute{"games.jigsawpuzzles.fillthegaps"};
        case 4: return DoorRoute{"games.jigsawpuzzles.sortimagebynumbers"};
        case 5: return DoorRoute{"games.jigsawpuzzles.bubblepuzzle"};
        case 6: return DoorRoute{"games.jigsawpuzzles.onebyonesquarepuzzle"};
        case 8: return DoorRoute{"games.jigsawpuzzles.hiddenpuzzle"};
        default: return std::nullopt;
      }
    default:
      // A floor the building does not have leads back to the building.
      return DoorRoute{"scenes.mainmenu", 1000, false};
  }
}

// ---- create --------------------------------------------------------------------------

void FloorScene::create(const engine::SceneEvent& event) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  readParameters(event);
  buildCorridor();
  // Made after the corridor, so that the arrows lie over it.
  makeArrows();
  const auto& content = engine::rt().content();
  pTapEffect = newTapEffect(&view(), {content.width / 2.0, content.height / 2.0});
  frameListener_ = engine::rt().addFrameListener([this](double) { onEnterFrame(); }, engine::OwnerRef(viewGroup()));
  if (gBackButton && gBackButton->pDisplayGroup) gBackButton->pDisplayGroup->visible = true;
  if (gSoundManager) gSoundManager->playMusic("menu", engine::Audio::kForever);
}

// The floor comes from the parameters, else from the last floor entered, else it is 1. Its range
// is not checked here, which is why the code that indexes gFloorScrolls tests for 1 to 5 first.
void FloorScene::readParameters(const engine::SceneEvent& event) {
  const auto* params = event.param<SceneParams>();
  pFloor = params && params->floor ? *params->floor : gLastFloor.value_or(1);
  pNextDoor = params ? params->nextDoor : std::nullopt;
  pForceLastFloor = params && params->forceLastFloor.value_or(false);
  gLastFloor = pFloor;
}

engine::Group* FloorScene::layerGroup() const { return pLayer ? pLayer->pDisplayGroup.get() : nullptr; }

// Without a layer the scroll view stays empty, pLayer stays null and doorCount() is 0, so later
// steps must cope with all three. The scroll width is worked out from the last door: at x 5000 it
// is 666 + 5000 + 1326 = 6992, and taking off the 660 of padding and a view twice 666 wide leaves
// 5000, just the scroll that centres this door.
void FloorScene::buildCorridor() {
  const auto& content = engine::rt().content();
  engine::ScrollViewOptions options;
  // Centres the canvas on the visible area: if 40 units narrower than the canvas are visible, left
  // is -20 and each side loses 20.
  options.left = -(SceneLayer::kCanvasWidth - content.visibleWidth) / 2;
  options.top = -(SceneLayer::kCanvasHeight - content.visibleHeight) / 2;
  options.width = SceneLayer::kCanvasWidth;
  options.height = SceneLayer::kCanvasHeight;
  options.verticalScrollDisabled = true;
  options.isLocked = true;
  // The last door can be centred, and no further.
  options.rightPadding = kRightPadding;
  options.listener = [this](const engine::Event& e) { scroolListener(e); };
  pScrollView = engine::ScrollView::create(&view(), options);

  const std::string file = kFloorsFolder + std::string("floor") + std::to_string(pFloor) + ".xml";
  pDocument = newParser().loadFile(file);
  const XmlNode* layer = pDocument ? pDocument->child("layer") : nullptr;
  if (!layer) {
    // Nothing to walk along, but the back button still leads out.
    log("No floor file " + file + ": an empty corridor");
    return;
  }
  pLayer = std::make_unique<SceneLayer>();
  pLayer->build(*layer, "floor", nullptr, kFloorsFolder);
  pLayer->pDisplayGroup->x = kLayerX;
  pLayer->pDisplayGroup->y = kLayerY;
  pScrollView->content().insert(pLayer->pDisplayGroup);
  buildDoors(layer->child("doors"));
  attachObjects();
  // The corridor ends where the last door can be centred, whatever the floor's pictures
  // reach: with the right padding the content's end is 1326 beyond the last door.
  if (const auto last = doorX(doorCount())) pScrollView->setScrollWidth(kLayerX + *last + 1326);
}

// Each door ends up dimmed, opened or closed as built. If door 4 was just completed, pNextDoor and
// pLastDoor are both 5: doors 1 to 4 open where level 3 is won, door 5 becomes pRewardDoor and is
// dimmed for now, and doors 6 to 10 are dimmed with no tap handler. After door 10 pNextDoor is 11,
// and both pLastDoor and pRewardDoor become 11, a door that does not exist but keeps "reward door
// minus one" true. Items past the tenth are ignored.
void FloorScene::buildDoors(const XmlNode* doors) {
  const auto items = doors ? doors->children("item") : std::vector<const XmlNode*>{};
  if (static_cast<int>(items.size()) != kDoors)
    log("Floor " + std::to_string(pFloor) + " has " + std::to_string(items.size()) + " doors instead of " +
        std::to_string(kDoors));
  // With no progress manager only door 1 can be tapped.
  pLastDoor = gProgressManager ? gProgressManager->getLastUnlockedDoor(pFloor) : 1;
  const int count = std::min(static_cast<int>(items.size()), kDoors);
  for (int i = 1; i <= count; ++i) {
    const XmlNode& item = *items[static_cast<size_t>(i - 1)];
    auto door = std::make_unique<DoorItem>();
    door->build(i, pFloor, numberAttr(item, "left", 0), numberAttr(item, "top", 0), layerGroup());
    if (i > pLastDoor) {
      door->disable();
    } else {
      // An empty pNextDoor equals no number, so an ordinary visit never sets a reward door.
      const bool rewardHere = i == pLastDoor && pNextDoor == pLastDoor;
      if (rewardHere || (i == kDoors && pNextDoor == kDoors + 1)) {
        pRewardDoor = i;
        if (pNextDoor == kDoors + 1) {
          pLastDoor = kDoors + 1;  // door 10 stays as built
          pRewardDoor = kDoors + 1;
        } else {
          door->disable();  // the reward brightens it at its end
        }
      } else if (gProgressManager && gProgressManager->getMaxLevelFromGame(pFloor, i) == 3) {
        door->open();
      }
      // Attached after any disable, which clears the door's handlers.
      door->pDisplayGroup->addEventListener("tap", [this, i](const engine::Event& e) { return onTapDoor(i, e); });
    }
    pDoors.push_back(std::move(door));
  }
}

// Hooks up the decoration after the doors are built. Missing ids are skipped, so a floor may have
// gaps in its numbering.
void FloorScene::attachObjects() {
  for (int k = 1; k <= 11; ++k) {
    const std::string id = "object" + std::to_string(k);
    auto item = pLayer->getItemById(id);
    if (!item) continue;
    auto object = std::dynamic_pointer_cast<SpineObject>(item->pDisplayGroup);
    if (!object) {
      log("The object " + id + " has no skeleton and is left out");
      continue;
    }
    objects_[object.get()].retouchable = item->pItemXML && numberAttr(*item->pItemXML, "retouchable") == 1.0;
    std::weak_ptr<SpineObject> weak = object;
    // The handler is stored in the object itself, so a shared pointer here would make the object
    // keep itself alive.
    object->addEventListener("tap", [this, weak](const engine::Event&) {
      auto o = weak.lock();
      return o && onTouchObject(o);
    });
    object->addEventListener("spine", [this](const engine::Event& e) {
      onObjectEvent(e);
      return false;
    });
    // Puts the objects over the doors, in the order of their numbers; that is why their tap
    // handler lets the tap go on to a door underneath.
    object->toFront();
  }
}

void FloorScene::makeArrows() {
  const auto& content = engine::rt().content();
  const std::string n = std::to_string(pFloor);
  pRightArrow = newElasticButton(&view(), kFloorsFolder + std::string("rightarrow") + n + ".png", kArrowSize,
                                 kArrowSize, [this] { onTapArrow(+1); });
  pRightArrow->x = content.visibleWidth - gWideScreenCorrection - 60;
  pRightArrow->y = content.height / 2.0;
  pLeftArrow = newElasticButton(&view(), kFloorsFolder + std::string("leftarrow") + n + ".png", kArrowSize, kArrowSize,
                                [this] { onTapArrow(-1); });
  pLeftArrow->x = gWideScreenCorrection + 60;
  pLeftArrow->y = content.height / 2.0;
  // Zero counts as fully hidden for onEnterFrame, which fades the arrow in once the corridor has
  // moved away from its start.
  pLeftArrow->alpha = 0;
}

// ---- show and hide -------------------------------------------------------------------

void FloorScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    pInventoryButton = std::make_unique<InventoryButton>(view(), pFloor);
    pInventoryButton->show();
    // Done in the Will phase and in no time, so the corridor already stands in place when the
    // screen appears.
    pScrollView->scrollToPosition({.x = firstScroll(), .time = 0});
    return;
  }
  if (pRewardDoor) {
    // pRewardDoor is the door to be unlocked, so the completed one is one less: 5 gives door 4, 11
    // gives door 10. The screen stays locked until the reward ends.
    giveDoorReward(*pRewardDoor - 1);
    return;
  }
  unlockScreen();
  // The file may hold fewer doors than the progress record expects. With no doors this asks for
  // door 0, and showHint does nothing.
  showHint(std::min(pLastDoor, doorCount()));
}

// Gives the starting scroll, and also changes state: a reward closes the completed door, and a
// forced last floor cuts pLastDoor down to the doors there are. Otherwise the corridor returns to
// where this floor was last left.
double FloorScene::firstScroll() {
  if (pRewardDoor) {
    // The door just completed, shown closed: the reward opens it again.
    const int done = pLastDoor - 1;
    if (done >= 1 && done <= doorCount()) pDoors[static_cast<size_t>(done - 1)]->close();
    return -doorX(done).value_or(0);
  }
  if (pForceLastFloor) {
    pLastDoor = std::min(pLastDoor, doorCount());
    // On a finished floor there is no next door to lead to, so the corridor starts again at door
    // 1.
    const bool complete = pLastDoor == kDoors && gProgressManager && gProgressManager->getMaxLevelFromGame(pFloor, kDoors) == 3;
    return -doorX(complete ? 1 : pLastDoor).value_or(0);
  }
  return pFloor >= 1 && pFloor <= 5 ? gFloorScrolls[static_cast<size_t>(pFloor - 1)] : 0;
}

void FloorScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  // Set before anything is stopped: the reward steps and the arrow queue test it, so a late
  // completion starts nothing new.
  leaving_ = true;
  auto& rt = engine::rt();
  if (frameListener_) rt.removeFrameListener(frameListener_);
  frameListener_ = 0;
  rt.tweens().cancelAll();
  if (pFloor >= 1 && pFloor <= 5 && pScrollView)
    gFloorScrolls[static_cast<size_t>(pFloor - 1)] = pScrollView->getContentPosition().x;
  rt.audio().stop(kKeyChannel);
  // A launch still to come would open its game over whatever screen is next.
  if (pLaunchTimer) rt.timers().cancel(pLaunchTimer);
  pLaunchTimer = 0;
}

void FloorScene::destroy() {
  auto& rt = engine::rt();
  // The reward fades this channel out, so full volume is put back for whatever plays on it next.
  rt.audio().setVolume(kKeyChannel, 1);
  if (pInventoryButton) pInventoryButton->destroy();
  pInventoryButton.reset();
  // The hint hangs in the layer's group, so it goes before the layer does.
  pTapHint.reset();
  if (pTapEffect) pTapEffect->removeSelf();
  for (auto& key : pKeys) key->removeSelf();
  pKeys.clear();
  if (pLaunchTimer) rt.timers().cancel(pLaunchTimer);
  pLaunchTimer = 0;
  // The keys are plain pointers to the layer's objects, so they are cleared before those objects
  // go.
  objects_.clear();
  if (pLayer) pLayer->destroy();
  pLayer.reset();
  pDoors.clear();
  sounds_.clear();
}

// ---- state ---------------------------------------------------------------------------

double FloorScene::offset() const { return pScrollView ? -pScrollView->getContentPosition().x : 0; }

// The empty result covers door 0, door 11 and a floor without doors, so callers can pass such
// numbers without a test of their own.
std::optional<double> FloorScene::doorX(int door) const {
  if (door < 1 || door > doorCount()) return std::nullopt;
  return pDoors[static_cast<size_t>(door - 1)]->pDisplayGroup->x;
}

void FloorScene::unlockScreen() {
  pLocked = false;
  if (pInventoryButton) pInventoryButton->setEnabled(true);
  if (pScrollView) pScrollView->setIsLocked(false);
}

void FloorScene::showHint(int door) {
  const auto x = doorX(door);
  if (!x || !layerGroup()) return;
  pTapHint = std::make_unique<TapInstructions>(TapInstructionsOptions{
      .x = *x, .y = pDoors[static_cast<size_t>(door - 1)]->pDisplayGroup->y, .parent = layerGroup(), .floorId = pFloor});
  pTapHint->startAnimation();
}

// Each file is fetched once and held in sounds_ until destroy, so repeated taps reuse it.
void FloorScene::playFile(const std::string& file) {
  auto& sound = sounds_[file];
  if (!sound) sound = SharedSound::get(file);
  sound->play();
}

bool FloorScene::leaveFor(const std::string& scene, const SceneParams& params) {
  return gotoScene(scene, params, kFadeMs);
}

// ---- input ---------------------------------------------------------------------------

bool FloorScene::onTapDoor(int door, const engine::Event& event) {
  // The tap is still reported as handled. Testing pLaunchTimer keeps a second tap during the delay
  // from starting another game.
  if (pLocked || pLaunchTimer) return true;
  if (pTapEffect) playTapEffect(*pTapEffect, {event.number("x"), event.number("y")});
  playFile("resource/common/sound/miaw" + std::to_string(engine::rt().random().range(1, 3)) + ".mp3");
  const auto route = doorRoute(pFloor, door);
  if (!route) return true;
  pLaunchTimer = engine::rt().timers().performWithDelay(
      route->delayMs,
      [this, route = *route, door] {
        // Cleared before leaving: if the scene is not registered the floor stays, and its doors
        // and arrows must answer again.
        pLaunchTimer = 0;
        SceneParams params;
        if (route.passDoor) params.doorId = door;
        leaveFor(route.scene, params);
      },
      engine::OwnerRef(viewGroup()));
  return true;
}

// An object that is not retouchable plays once per visit. A tap while the screen is locked is not
// counted, so it does not use up that one time.
bool FloorScene::onTouchObject(const SpineObjectPtr& object) {
  auto it = objects_.find(object.get());
  if (pLocked || it == objects_.end()) return false;
  FloorObject& state = it->second;
  if (state.touched && !state.retouchable) return false;
  if (!state.retouchable) state.touched = true;
  object->setAnimation(0, "touch", false);
  return false;  // a door beneath hears the tap too
}

// The animation names its own sounds: an event with data "bell" plays objects/bell.mp3 in the
// floors folder.
void FloorScene::onObjectEvent(const engine::Event& event) {
  if (event.text("phase") != "animationEvent") return;
  const std::string name = event.text("data");
  if (!name.empty()) playFile(std::string(kFloorsFolder) + "objects/" + name + ".mp3");
}

// Steps are counted from the last target, not from where the corridor is at the moment. With doors
// at 0, 400 and 800, two quick right taps from 0 queue -400 and then -800, though the first scroll
// has hardly begun.
void FloorScene::onTapArrow(int direction) {
  const ElasticButtonPtr& arrow = direction > 0 ? pRightArrow : pLeftArrow;
  // An alpha other than 1 means the arrow is hidden or fading. The queue test lets four steps wait
  // besides the one playing.
  if (!arrow || arrow->alpha != 1 || pLaunchTimer || pScrollQueue.size() > kMaxQueuedSteps || pDoors.empty()) return;
  const double target = pArrowTarget.value_or(offset());
  // The nearest door beyond the target in the arrow's direction, or the end door.
  int chosen = direction > 0 ? doorCount() : 1;
  if (direction > 0) {
    // Walks inwards from the far end and stops at the first door not beyond the target. This needs
    // the doors' x to rise with their number.
    for (int i = doorCount(); i >= 1 && *doorX(i) > target; --i) chosen = i;
  } else {
    for (int i = 1; i <= doorCount() && *doorX(i) < target; ++i) chosen = i;
  }
  pScrollQueue.push_back(-*doorX(chosen));
  pArrowTarget = *doorX(chosen);
  if (!pQueuePlaying) startAnimationCue();
}

// Plays the front step and calls itself when that scroll completes, until the queue is empty.
// pQueuePlaying keeps onTapArrow from starting a second chain beside it.
void FloorScene::startAnimationCue() {
  if (leaving_) return;
  pQueuePlaying = true;
  if (pScrollQueue.empty()) {
    pQueuePlaying = false;
    return;
  }
  const double x = pScrollQueue.front();
  pScrollQueue.pop_front();
  pScrollView->scrollToPosition({.x = x, .time = kStepScrollMs, .onComplete = [this] { startAnimationCue(); }});
}

void FloorScene::scroolListener(const engine::Event& event) {
  if (event.text("phase") != "began") return;
  // The finger takes over: the next arrow step starts from where the corridor then stands,
  // and steps still waiting are dropped, so the queue never stays marked as playing.
  pArrowTarget.reset();
  pScrollQueue.clear();
  pQueuePlaying = false;
}

void FloorScene::fadeArrow(const ElasticButtonPtr& arrow, bool hide) {
  auto& tweens = engine::rt().tweens();
  // 0.999 and 0.01 mark a fade under way, so each fade starts once.
  arrow->alpha = hide ? 0.999 : 0.01;
  if (!hide) arrow->visible = true;
  // A tween still running on the button would work against the fade, and once cancelled it may
  // leave the scale part-way, so an arrow fading in gets its full size back.
  tweens.cancel(arrow.get());
  if (!hide) arrow->xScale = arrow->yScale = 1;
  engine::TweenSpec fade;
  fade.alpha(hide ? 0 : 1).ms(kArrowFadeMs);
  if (hide) {
    std::weak_ptr<ElasticButton> weak = arrow;
    fade.then([weak] {
      if (auto a = weak.lock()) a->visible = false;
    });
  }
  tweens.to(arrow, std::move(fade));
}

// Uses each arrow's alpha as its state: exactly 1 is shown, exactly 0 is hidden, and anything
// between is a fade that is left to finish.
void FloorScene::onEnterFrame() {
  if (!pRightArrow || !pLeftArrow) return;
  if (pLocked) {
    // Hidden whatever the corridor's place: no fade starts, so a long wait for the key costs
    // nothing a frame.
    auto& tweens = engine::rt().tweens();
    for (const auto& arrow : {pRightArrow, pLeftArrow}) {
      tweens.cancel(arrow.get());
      // From 0 the normal fade in can start, so after unlocking, the arrows that suit the place
      // appear by themselves.
      arrow->alpha = 0;
    }
    return;
  }
  const double p = offset();
  const double lastX = doorX(doorCount()).value_or(0);
  // With the last door at 5000, the right arrow goes once the offset passes 4500 and the left one
  // comes at 500. If the last door is less than 500 along, both tests hold at the start and
  // neither arrow shows.
  const bool nearEnd = p > lastX - kArrowEdge, nearStart = p < kArrowEdge;
  if (nearEnd && pRightArrow->alpha == 1) fadeArrow(pRightArrow, true);
  if (!nearEnd && pRightArrow->alpha == 0) fadeArrow(pRightArrow, false);
  if (nearStart && pLeftArrow->alpha == 1) fadeArrow(pLeftArrow, true);
  if (!nearStart && pLeftArrow->alpha == 0) fadeArrow(pLeftArrow, false);
}

void registerFloorScene() {
  engine::rt().scenes().registerScene("scenes.floor", [] { return std::make_unique<FloorScene>(); });
}

}  // namespace pawlette
