/*
 * Runs one scene of a book: it builds pages, layers and action rules from the scene's XML and
 * scrolls the layers sideways by finger, by slide or by tilt. create builds everything and sends
 * the opening events, show attaches the listeners in two phases, and hide takes all of it down.
 * The touch and tilt handlers mostly record into pScroll and pTilt; onEnterFrame reads that state
 * and moves the layers through moveScene. In paged movement a swipe goes through changePage, which
 * sets up a slide that the frame handler carries out.
 */
#include "core/booksystem/scenes/bookscene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookparams.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/scenes/loading.h"
#include "core/config.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// The two roots differ because preload adds "speech/" and the language itself for speech, while
// sounds lie directly in their folder.
constexpr const char* kCommonSounds = "resource/common/";
constexpr const char* kCommonSpeech = "resource/";

BookManager* bookManager() { return gBookServices.bookManager.get(); }
std::string booksFolder() { return bookManager() ? bookManager()->pResourcesPath : ""; }
engine::BaseDir booksBase() { return bookManager() ? bookManager()->pBasePath : engine::BaseDir::Resource; }

}  // namespace

void BookScene::create(const engine::SceneEvent& event) {
  const auto* params = event.param<BookSceneParams>();
  // Made before the parameters are checked, so that hide finds a group to remove even when the
  // scene was opened without XML.
  pDisplayGroup = engine::Group::create(&view());
  if (!params || !params->sceneXML) {
    engine::log::write("[BOOK SCENE] - Opened without a scene");
    return;
  }
  // Held for the life of the scene, because the layers keep pointers to elements inside it.
  sceneXML_ = params->sceneXML;
  pActionsManager = ActionsManager::create(this);
  pId = sceneXML_->attr("id").value_or("");
  // The scene itself acts as an item in the rules. It is made and registered before buildScene,
  // which attaches the scene's own actions to it.
  self_ = std::make_shared<ActionSource>(pId, pDisplayGroup);
  pActionsManager->addItem(self_);
  buildScene(*sceneXML_);
  pActionsManager->addSequences(sceneXML_->child("sequences"));
  pScroll = {};
  pTilt.offsets = {};
  // The scene opens on page 1's own bound, so the first slide starts where the page shows.
  if (const auto bounds = pPagesManager.getCurrentBounds()) moveScene(bounds->left);
  if (params->lastpage) moveScene(pPagesManager.lastPage());
  if (gConfig && gConfig->pEditingMode) addEditButton();
  built_ = true;
  pActionsManager->enableActions();
  // The events go out on groups held here: a rule may end the scene while they are out.
  const auto group = pDisplayGroup;
  group->dispatchEvent(engine::Event("enterScene"));
  if (const auto page = pPagesManager.currentPage()) pPagesManager.dispatchEnterEvent(*page);
  // The conditions are tested again on each round because an onLoad rule may end the scene. The
  // size comes first: hide empties pLayers, so the reset pActionsManager is then not touched.
  for (size_t i = 0; i < pLayers.size() && !pActionsManager->destroyed(); ++i) pLayers[i]->dispatchOnLoadEvent();
}

void BookScene::buildScene(const XmlNode& scene) {
  if (const auto actions = scene.attr("actions")) pActionsManager->addActions(self_, *actions);
  pPagesManager.build(scene.child("pages"), pActionsManager, this);
  pResourcesFolder = pId;
  preload(scene.child("preloading"));
  const bool textOn = !gConfig || gConfig->getTextOn();
  if (const XmlNode* layers = scene.child("layers"))
    for (const XmlNode* element : layers->children("layer")) {
      // Layers are inserted in document order, so later ones cover earlier ones. A text layer is
      // built in full even when text is off; only its group is hidden, and its items and rules
      // exist all the same.
      auto layer = std::make_unique<SceneLayer>(this);
      auto group = layer->build(*element, pId, pActionsManager.get(), booksFolder(), booksBase());
      pDisplayGroup->insert(group);
      if (element->attr("istext") == "1") group->visible = textOn;
      pLayers.push_back(std::move(layer));
    }
  pTilt.enabled = numberAttr(scene, "accelerometer", 0);
  // A margin below 0 would turn the tilt's range inside out.
  pTilt.padding = std::max(0.0, numberAttr(scene, "padding", 0));
  // Shifts the scene to the middle of the tilt's range. With a padding of 40 the group stands at
  // (-20, -10); the offsets run from -20 to 20 across and from 0 to 20 down, so a layer of deep 1
  // swings evenly around its untilted place.
  pDisplayGroup->x = -pTilt.padding / 2;
  pDisplayGroup->y = -pTilt.padding / 4;
}

void BookScene::preload(const XmlNode* preloading) {
  if (!preloading || !gSoundManager) return;
  const std::string language = gConfig ? gConfig->getLanguage() : "en";
  // Only ids that preload accepted are noted, so releasePreloaded does not unload a sound this
  // scene failed to load.
  auto load = [&](const XmlNode& sound, const std::string& path) {
    const std::string id = sound.attr("id").value_or("");
    if (gSoundManager->preload(id, path, engine::BaseDir::Resource)) preloaded_.push_back(id);
  };
  // Paths are joined without adding a separator, so the books folder has to end in one. A common
  // speech entry "a.mp3" in the language "en" becomes resource/speech/en/a.mp3.
  for (const XmlNode* sound : preloading->children("sound")) {
    const bool common = sound->attr("iscommonresource") == "1";
    load(*sound, (common ? std::string(kCommonSounds) : booksFolder()) + trimmedText(*sound));
  }
  for (const XmlNode* speech : preloading->children("speech")) {
    const bool common = speech->attr("iscommonresource") == "1";
    load(*speech, (common ? std::string(kCommonSpeech) : booksFolder()) + "speech/" + language + "/" + trimmedText(*speech));
  }
}

void BookScene::releasePreloaded() {
  if (!gSoundManager) return;
  for (const auto& id : preloaded_) gSoundManager->unload(id);
  preloaded_.clear();
}

void BookScene::addEditButton() {
  // Placed in the scene's view and not in pDisplayGroup, so the padding shift does not move it. If
  // the picture cannot be made, the scene goes on without the button.
  auto button = newResourcePicture(&view(), kEditButton, 38, 32, "[BOOK SCENE]");
  if (!button) return;
  button->x = 46;
  button->y = 700;
  // The handler captures a copy of the id rather than the scene, since it asks the book manager to
  // change scenes and so needs nothing from this object.
  const std::string id = pId;
  button->addEventListener("tap", [id](const engine::Event&) {
    if (auto* book = bookManager()) book->gotoScene(id);
    return true;
  });
}

void BookScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    // built_ is false when create found no XML or when hide has already run; neither phase then
    // attaches a listener to a scene that is not there.
    if (built_ && pTilt.enabled == 1)
      accelerometerListener_ = engine::rt().events().addEventListener(
          "accelerometer", [this](const engine::Event& e) { return onAccelerometer(e), false; }, pDisplayGroup);
    return;
  }
  if (!built_) return;
  frameListener_ = engine::rt().addFrameListener([this](double) { onEnterFrame(); }, pDisplayGroup);
  listenForTouches(true);
}

void BookScene::listenForTouches(bool on) {
  // The old listener goes first, so asking for touches twice still leaves one. The group must
  // exist while a listener is registered, which is why hide stops listening before it resets the
  // group.
  if (touchListener_) pDisplayGroup->removeEventListener(touchListener_);
  touchListener_ = 0;
  if (on) touchListener_ = pDisplayGroup->addEventListener("touch", [this](const engine::Event& e) { return onTouchScene(e); });
}

// The handles are zeroed after removal, so this may run twice, as it does when changePage leaves
// the scene and hide follows.
void BookScene::stopListening() {
  listenForTouches(false);
  if (frameListener_) engine::rt().removeFrameListener(frameListener_);
  frameListener_ = 0;
  if (accelerometerListener_) engine::rt().events().removeEventListener(accelerometerListener_);
  accelerometerListener_ = 0;
}

void BookScene::hide(const engine::SceneEvent& event) {
  // The group doubles as the sign that the scene still stands: a second call finds it null and
  // does nothing.
  if (event.phase != engine::ScenePhase::Will || !pDisplayGroup) return;
  // The order matters. Listeners stop first so that no frame or touch reaches a half-dismantled
  // scene, and rules are disabled before the layers go, since destroying items can set off
  // handlers. The layers hold a plain pointer to the actions manager, so it outlives them, and the
  // XML they point into is released last.
  stopListening();
  if (pActionsManager) pActionsManager->disableActions();
  for (auto it = pLayers.rbegin(); it != pLayers.rend(); ++it) (*it)->destroy();
  pLayers.clear();
  if (pActionsManager) pActionsManager->destroy();
  pActionsManager.reset();
  pPagesManager.destroy();
  releasePreloaded();
  self_.reset();
  pScroll = {};
  pTilt = {};
  pFocused = false;
  built_ = false;
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
  sceneXML_.reset();
}

bool BookScene::onTouchScene(const engine::Event& event) {
  const std::string phase = event.text("phase");
  const double x = event.number("x");
  if (phase == "began") {
    // The scene follows this finger wherever it goes; a tap is still for what it lands on.
    engine::rt().input().setFocus(pDisplayGroup, static_cast<int>(event.number("id")), false);
    pFocused = true;
    // A touch stops any coasting, and both positions start equal so that the first frame sees no
    // movement.
    pScroll.currentSpeed = 0;
    pScroll.speedHistory.clear();
    pScroll.fingerPosition = pScroll.oldFingerPosition = x;
  } else if (phase == "moved" && pFocused) {
    // Only recorded here; onEnterFrame turns it into one step per frame, however many move events
    // arrive in between.
    pScroll.fingerPosition = x;
  } else if ((phase == "ended" || phase == "cancelled") && pFocused) {
    engine::rt().input().setFocus(nullptr, static_cast<int>(event.number("id")));
    pFocused = false;
    const auto& history = pScroll.speedHistory;
    // The mean finger movement per frame: steps of 12, 18 and 30 give 20. In free movement this is
    // the speed the scene coasts on with.
    pScroll.currentSpeed = history.empty() ? 0 : std::accumulate(history.begin(), history.end(), 0.0) / history.size();
    if (!pPagesManager.isFreeMovement() && std::abs(pScroll.currentSpeed) > kSwipeSpeed) {
      // Scales the speed per frame to the speed per second that the slide works with, then raises
      // a slow swipe to the minimum while keeping its direction.
      double v = pScroll.currentSpeed * kVelocityFactor;
      if (std::abs(v) < kMinVelocity) v = std::copysign(kMinVelocity, v);
      // A finger moving left (a falling x) turns to the next page.
      changePage(-v, false);
    }
  }
  return true;
}

// A positive velocity turns to the next page, any other to the previous one. The old bounds and
// page are read first, because nextPage and previousPage change the current page. They return the
// signed distance to it, with 0 taken as no page on that side; then only a caller that passes
// leaveAtEdge goes on to the neighbouring scene, which a swipe does not.
void BookScene::changePage(double velocity, bool leaveAtEdge) {
  const auto bounds = pPagesManager.getCurrentBounds();
  if (!bounds) return;
  const PageRecordPtr oldPage = pPagesManager.currentPage();
  pScroll.x0 = bounds->left;
  pScroll.startSpeed = velocity;
  const double d = velocity > 0 ? pPagesManager.nextPage() : pPagesManager.previousPage();
  if (d == 0) {
    pScroll.acceleration = 0;
    pScroll.currentSpeed = 0;
    if (!leaveAtEdge) return;
    if (auto* book = bookManager()) velocity > 0 ? book->gotoNextScene() : book->gotoPreviousScene();
    stopListening();
    if (pActionsManager) pActionsManager->disableActions();
    return;
  }
  // The events go out on the pages' own groups; a rule may end the scene meanwhile.
  const auto keepOld = oldPage;
  const auto keepNew = pPagesManager.currentPage();
  pPagesManager.dispatchLeaveEvent(*keepOld);
  pPagesManager.dispatchEnterEvent(*keepNew);
  // hide resets the group, so a null here means that a rule fired by the events above ended the
  // scene and there is nothing left to slide.
  if (!pDisplayGroup) return;
  // The constant braking that brings the speed to zero exactly after the distance d. With a speed
  // of 1000 and d = 500 it is -1000, and the slide stops after one second at 1000 - 500 = 500.
  // Going back, both are negative and the result is positive, so velocity and d must share their
  // sign.
  pScroll.acceleration = -(pScroll.startSpeed * pScroll.startSpeed) / (2 * d);
  pScroll.initialTime = engine::rt().nowMs();
  pScroll.x1 = keepNew->leftbound;
  // No touch may start another page change during the slide; onEnterFrame listens again on
  // arrival.
  listenForTouches(false);
}

void BookScene::onEnterFrame() {
  ScrollState& s = pScroll;
  const bool free = pPagesManager.isFreeMovement();
  if (pFocused) {
    // Recorded on frames and not on touch events, so a finger that rests before lifting adds zeros
    // and brings the mean down. Only the latest kSpeedFrames steps count.
    s.speedHistory.push_back(s.fingerPosition - s.oldFingerPosition);
    if (s.speedHistory.size() > kSpeedFrames) s.speedHistory.erase(s.speedHistory.begin());
    // A finger going from 300 to 290 gives +10, which scrolls forward. In paged movement the drag
    // itself moves nothing; only the release may turn the page.
    if (free) moveScene(s.oldFingerPosition - s.fingerPosition);
    s.oldFingerPosition = s.fingerPosition;
  } else if (free) {
    // Brakes towards zero from either side; the max and min stop the speed from crossing zero and
    // running backwards.
    s.currentSpeed = s.currentSpeed > 0 ? std::max(0.0, s.currentSpeed - kFreeDeceleration)
                                        : std::min(0.0, s.currentSpeed + kFreeDeceleration);
    moveScene(-s.currentSpeed);
  } else if (!sliding()) {
    moveScene(0);  // applies the tilt
  } else {
    const double t = (engine::rt().nowMs() - s.initialTime) / 1000;
    // The position at time t under constant braking, counted from x0. Past the turning point the
    // curve runs back: with 1000 and -1000 from 0, x is 499.95 at 0.99 s but 498.75 at 1.05 s.
    // Falling behind the last scroll position is therefore what marks the arrival.
    double x = s.x0 + s.startSpeed * t + s.acceleration * t * t / 2;
    // Past its turning point the slide has arrived: it ends exactly on the new page.
    if ((s.acceleration < 0 && x < s.scroll) || (s.acceleration > 0 && x > s.scroll)) {
      s.acceleration = 0;
      x = s.x1;
      if (pActionsManager) pActionsManager->enableTouchActions();
      listenForTouches(true);
    }
    // x is a position while moveScene takes a step, hence the difference.
    moveScene(x - s.scroll);
  }
}

// Scrolling has to pass through here: scroll is the sum of all steps, and the slide measures
// against it, so a layer moved on its own would drift from the pages. A step of 0 still applies
// the current tilt.
void BookScene::moveScene(double delta) {
  pScroll.scroll += delta;
  for (const auto& layer : pLayers) layer->move(delta, 0, pTilt.offsets);
}

void BookScene::onAccelerometer(const engine::Event& event) {
  const double maxX = pTilt.padding / 2;
  const double maxY = maxX * 0.5;
  pTilt.offsets.xOffset = std::clamp(2 * event.number("yGravity") * maxX, -maxX, maxX);
  pTilt.offsets.yOffset = std::clamp(2 * event.number("xGravity") * maxY, -maxY, maxY) + maxY;
}

// Has to run before a scene is opened under these names. The factory makes a new BookScene on each
// call, so no state carries over between scenes.
void registerBookScenes() {
  engine::rt().scenes().registerScene(BookScene::kName, [] { return std::make_unique<BookScene>(); });
  registerBookLoadingScene();
}

}  // namespace pawlette
