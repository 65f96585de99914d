/*
 * Builds the menu as a stack of separately scaled picture layers, then runs it from taps, tweens,
 * a frame listener and voice events. The layers must be built first, because the building, trees,
 * clouds and tap effect are all looked up in them. A tap goes from a floor area through
 * onTapMainBuilding to zoomInto, where the end of one layer's tween opens the floor scene. pLocked
 * turns taps away while the tutorial or a zoom into a floor runs, and gLastFloor carries the floor
 * over to the next menu created. The tutorial runs in a circle: a voice ends, soundManagerCallback
 * sets a timer, and tutorialNextStep starts the next voice.
 */
#include "scenes/mainmenu.h"

#include "core/ads/oemmanager.h"
#include "core/appinit.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/particledesigner.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "scenes/floor.h"
#include "scenes/tapeffect.h"

namespace pawlette {
namespace {

constexpr const char* kFolder = "resource/mainmenu/";
constexpr double kCanvasX = 666, kCanvasY = 480;

void log(const std::string& line) { engine::log::write("[MAIN MENU] - " + line); }

engine::Point centre() {
  const auto& c = engine::rt().content();
  return {c.width / 2.0, c.height / 2.0};
}

}  // namespace

// ---- create --------------------------------------------------------------------------

void MainMenuScene::create(const engine::SceneEvent& event) {
  // The language is set before any layer is built, so items that look up their text or pictures
  // while building find the current one.
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  const auto* params = event.param<SceneParams>();
  pContinueTutorial = params && params->continueTutorial.value_or(false);

  const auto& content = engine::rt().content();
  auto backdrop = engine::RectShape::create(&view(), content.width, content.height);
  backdrop->x = content.width / 2.0;
  backdrop->y = content.height / 2.0;

  buildLayers();
  makeFloorAreas();
  startBuilding();
  startTrees();
  collectClouds();
  frameListener_ = engine::rt().addFrameListener([this](double) { enterFrame(); }, engine::OwnerRef(viewGroup()));

  // The effect lives inside the middle layer's group, so it scales and moves with the building
  // during a zoom.
  if (const Layer* middle = layer(3))
    pTapEffect = newTapEffect(middle->layer->pDisplayGroup.get(), {content.width / 2.0, content.height / 2.0});
  pOptionsMenu = std::make_unique<OptionsMenu>(std::vector<OptionsMenuEntry>{{"languagebutton"}, {"musicon"}}, nullptr,
                                               "down");
  view().insert(pOptionsMenu->pDisplayGroup);
  // Only a store build with ads whose cross promotion is on gets one; this build never does.
  pMoreAppsButton = MoreAppsButton::create(view());

  // This must come before the gLastFloor test below: startTutorial sets gLastFloor, and that is
  // what makes the tutorial's menu open with a zoom out.
  if (pContinueTutorial) startTutorial();
  if (gBackButton && gBackButton->pDisplayGroup) gBackButton->pDisplayGroup->visible = false;
  if (gLastFloor) onEnterAnimation();
  if (gSoundManager) {
    gSoundManager->playMusic("menu", engine::Audio::kForever);
    // A floor tap left it low.
    gSoundManager->fadeMusic(2000, 1);
  }
}

const MainMenuScene::Layer* MainMenuScene::layer(int number) const {
  // The search goes by number, not by index: a layer that failed to load leaves a gap, and the
  // vector runs from back to front. The pointer holds only while pLayers is unchanged.
  for (const Layer& l : pLayers)
    if (l.number == number) return &l;
  return nullptr;
}

void MainMenuScene::buildLayers() {
  const engine::Point c = centre();
  // Counting down puts layer6 into the view first and layer0 last, so later layers are drawn over
  // earlier ones and pLayers has the same order.
  for (int number = kLayers - 1; number >= 0; --number) {
    const std::string file = kFolder + std::string("layer") + std::to_string(number) + ".xml";
    auto built = std::make_unique<SceneLayer>(this);
    if (!built->buildFromFile(file, kFolder, "mainmenu")) {
      log("No layer " + file + ": the building goes without it");
      continue;
    }
    const auto zoom = built->pItemXML ? numberAttr(*built->pItemXML, "zoom") : std::nullopt;
    if (!zoom) log("No zoom in " + file + ": that layer keeps its size");
    auto& group = *built->pDisplayGroup;
    // The whole canvas, so the layer's box never depends on where its clouds have drifted;
    // the fixed pivot at the canvas's middle makes that certain.
    auto cover = engine::RectShape::create(&group, SceneLayer::kCanvasWidth, SceneLayer::kCanvasHeight);
    cover->x = kCanvasX;
    cover->y = kCanvasY;
    cover->visible = false;
    group.anchorChildren = true;
    group.setPivot({kCanvasX, kCanvasY});
    group.x = c.x;
    group.y = c.y;
    view().insert(built->pDisplayGroup);
    // Without a zoom the value is 0, which gives a scale of 1 + 10 * 0 = 1: the layer still shifts
    // with the others but does not grow.
    pLayers.push_back({std::move(built), number, zoom.value_or(0)});
  }
}

void MainMenuScene::makeFloorAreas() {
  const engine::Point c = centre();
  // The areas belong to the view, not to a layer, so they stay put while the layers scale and
  // centringShift gives the same answer at any moment.
  auto area = [this](int floor, double x, double y, double w, double h) {
    auto rect = engine::RectShape::create(&view(), w, h);
    rect->x = x;
    rect->y = y;
    rect->alpha = 0;
    // The rectangle is fully transparent, so it has to be marked as hit-testable to go on
    // receiving taps.
    rect->hitTestable = true;
    rect->addEventListener("tap", [this, floor](const engine::Event& e) { return onTapMainBuilding(floor, e); });
    return rect;
  };
  // Stacks the floors upwards from the ground line. Floor 1 is 125 high, so its middle lies 270 -
  // 62.5 = 207.5 below the centre; floor 2 starts at 145 and has its middle at 145 - 52.5 = 92.5
  // below.
  double bottom = c.y + kGround;
  for (int floor = 1; floor <= kFloors; ++floor) {
    const double h = kAreaHeights[static_cast<size_t>(floor - 1)];
    pFloorAreas[static_cast<size_t>(floor - 1)] = area(floor, c.x, bottom - h / 2, kAreaWidth, h);
    bottom -= h;
  }
  for (int floor = 1; floor <= kFloors; ++floor) {
    const engine::Point d = kSmallAreas[static_cast<size_t>(floor - 1)];
    // The small areas are not stored: a tap on one passes the same floor number, and the zoom
    // always aims at the large area's middle.
    area(floor, c.x + d.x, c.y + d.y, kSmallWidth, kSmallHeight);
  }
}

void MainMenuScene::startBuilding() {
  const Layer* middle = layer(3);
  auto item = middle ? middle->layer->getItemById("centralbuilding") : nullptr;
  pBuilding = item ? std::dynamic_pointer_cast<SpineObject>(item->pDisplayGroup) : nullptr;
  if (!pBuilding) {
    log("No centralbuilding in layer3");
    return;
  }
  // Each sign has its own animation track, 1 to 5, with a speed between 1.001 and 1.1. Track 8 is
  // kept for hiding and showing the numbers, and a floor tap reuses track 1.
  auto& random = engine::rt().random();
  // Slightly different speeds, so the five signs drift apart.
  for (int i = 1; i <= kFloors; ++i)
    pBuilding->setAnimation(i, "number" + std::to_string(i), true, 0, 1 + random.range(1, 100) / 1000.0);
}

void MainMenuScene::startTrees() {
  struct Place {
    int layer;
    const char* id;
    double speed;
  };
  for (const Place& place : {Place{1, "tree1", 1.2}, Place{1, "tree2", 0.8}, Place{2, "tree1", 1.1}, Place{2, "tree2", 1}}) {
    const Layer* l = layer(place.layer);
    auto item = l ? l->layer->getItemById(place.id) : nullptr;
    auto tree = item ? std::dynamic_pointer_cast<SpineObject>(item->pDisplayGroup) : nullptr;
    if (!tree) continue;
    tree->setAnimation(0, "idle", true, std::nullopt, place.speed);
    // The listener keeps an index rather than a reference, since pTrees may move its elements as
    // it grows. The index is taken after the missing trees are skipped, so it matches the entry
    // pushed below.
    const size_t index = pTrees.size();
    tree->addEventListener("tap", [this, index](const engine::Event&) {
      shakeTree(index, "shake2");
      return true;
    });
    // The emitter stays stopped until shakeTree starts it, and sits in the tree's own layer so
    // that the leaves zoom with the tree.
    auto leaves = ParticleDesigner::newEmitter("resource/particles/leaves.json");
    leaves->stop();
    l->layer->pDisplayGroup->insert(leaves);
    // Half the tree's height above its foot: the middle of its crown.
    const double height = tree->extent().height() * std::abs(tree->yScale);
    leaves->x = tree->x;
    leaves->y = tree->y - height / 2;
    pTrees.push_back({tree, place.speed, leaves});
  }
}

void MainMenuScene::collectClouds() {
  // Layer 5 is farther back than layer 4, so its clouds drift more slowly, which gives the sky
  // depth.
  for (const auto& [number, speed] : {std::pair{5, 0.08}, std::pair{4, 0.3}}) {
    const Layer* l = layer(number);
    if (!l) continue;
    for (const char* id : {"cloud1", "cloud2", "cloud3"}) {
      auto item = l->layer->getItemById(id);
      if (item && item->pDisplayGroup) pClouds.push_back({item->pDisplayGroup, speed});
    }
  }
}

// ---- show and hide -------------------------------------------------------------------

void MainMenuScene::show(const engine::SceneEvent& event) {
  if (event.phase == engine::ScenePhase::Will) {
    engine::rt().scenes().removeHidden();
    if (gAdsManager) gAdsManager->show("interstitial", "mainmenu");
    return;
  }
  // A tutorial visit starts its own voice and returns, so the usual spoken instruction does not
  // talk over it and the tap hint waits for the tutorial's second step.
  if (pContinueTutorial) {
    tutorialVoice("tutorial4.mp3");
    return;
  }
  if (!gSoundInstructions["mainmenu"] && !(gProgressManager && gProgressManager->isAppCompleted())) {
    if (gSoundManager) gSoundManager->directPlayVoiceOff("mainmenu.mp3");
    gSoundInstructions["mainmenu"] = true;
  }
  if (gConfig && gConfig->pFirstMainMenu) {
    showTapHint();
    gConfig->pFirstMainMenu = false;
  }
}

void MainMenuScene::showTapHint() {
  const engine::Point c = centre();
  pTapHint = std::make_unique<TapInstructions>(TapInstructionsOptions{.x = c.x, .y = c.y, .parent = &view()});
  pTapHint->startAnimation();
}

void MainMenuScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  auto& rt = engine::rt();
  rt.tweens().cancelAll();
  // Voices on the next screen may send the same event, so the listener goes before the timer is
  // cancelled; otherwise a late voice end could set the timer again.
  if (soundListener_) rt.events().removeEventListener(soundListener_);
  soundListener_ = 0;
  // A step of the tutorial still to come would speak over the next screen.
  if (pTutorialTimer) rt.timers().cancel(pTutorialTimer);
  pTutorialTimer = 0;
}

void MainMenuScene::destroy() {
  // Everything that points into the layers is released before the layers themselves, which then go
  // from front to back. Ids are zeroed and pointers reset, so a second call finds nothing left to
  // do.
  pTapHint.reset();
  if (frameListener_) engine::rt().removeFrameListener(frameListener_);
  frameListener_ = 0;
  if (pTapEffect) pTapEffect->removeSelf();
  pTapEffect.reset();
  if (pOptionsMenu) pOptionsMenu->destroy();
  pOptionsMenu.reset();
  pMoreAppsButton.reset();
  pTrees.clear();
  pClouds.clear();
  pBuilding.reset();
  for (auto it = pLayers.rbegin(); it != pLayers.rend(); ++it) it->layer->destroy();
  pLayers.clear();
}

// ---- the tutorial's end --------------------------------------------------------------

void MainMenuScene::startTutorial() {
  pLocked = true;
  // The front layer starts invisible and is faded in by the tutorial's first step.
  if (const Layer* front = layer(0)) front->layer->pDisplayGroup->alpha = 0;
  if (pBuilding) pBuilding->setAnimation(8, "hidenumbers", false);
  pTutorialStep = 0;
  soundListener_ = engine::rt().events().addEventListener(
      "soundManager", [this](const engine::Event& e) { return soundManagerCallback(e); }, engine::OwnerRef(viewGroup()));
  // Makes onEnterAnimation zoom out from floor 3, whose middle is only 12.5 above the screen's
  // centre, so the picture hardly shifts.
  gLastFloor = 3;
}

bool MainMenuScene::soundManagerCallback(const engine::Event& event) {
  if (!event.flag("completed")) return false;
  auto& timers = engine::rt().timers();
  // At most one step is pending: a second voice ending within the gap restarts the wait instead of
  // advancing the tutorial twice.
  if (pTutorialTimer) timers.cancel(pTutorialTimer);
  pTutorialTimer = timers.performWithDelay(kTutorialGapMs, [this] { tutorialNextStep(); }, engine::OwnerRef(viewGroup()));
  return false;
}

void MainMenuScene::tutorialVoice(const std::string& file) {
  if (gSoundManager && gSoundManager->directPlayVoiceOff(file)) return;
  // Nothing will end: go on as if it had, so the building still becomes tappable.
  engine::Event ended("soundManager");
  ended.set("completed", true);
  soundManagerCallback(ended);
}

void MainMenuScene::tutorialNextStep() {
  pTutorialTimer = 0;
  // Step 0 is the voice started by show. The end of the last voice still raises the count to 3,
  // which matches no branch, so the tutorial stops there.
  ++pTutorialStep;
  if (pTutorialStep == 1) {
    tutorialVoice("tutorial5.mp3");
    if (const Layer* front = layer(0)) engine::rt().tweens().to(front->layer->pDisplayGroup, engine::TweenSpec{}.alpha(1).ms(300));
  } else if (pTutorialStep == 2) {
    tutorialVoice("tutorial6.mp3");
    if (pBuilding) pBuilding->setAnimation(8, "shownumbers", false);
    pLocked = false;
    showTapHint();
    if (gConfig) gConfig->pFirstMainMenu = false;
  }
}

// ---- the building --------------------------------------------------------------------

void MainMenuScene::shakeTree(size_t index, const std::string& animation) {
  if (index >= pTrees.size()) return;
  Tree& tree = pTrees[index];
  if (tree.pEmitter) tree.pEmitter->start();
  // With an empty name only the leaves fall. Otherwise "idle" is queued behind the shake at the
  // tree's own speed, so the trees stay out of step with each other.
  if (animation.empty() || !tree.object) return;
  tree.object->setAnimation(0, animation, false, 0.2);
  tree.object->addAnimation(0, "idle", true, 0.2, tree.pSpeed);
}

double MainMenuScene::centringShift(int floor) const {
  const auto& area = pFloorAreas[static_cast<size_t>(floor - 1)];
  return centre().y - area->y;
}

bool MainMenuScene::onTapMainBuilding(int floor, const engine::Event& event) {
  // A locked tap is still reported as handled.
  if (pLocked) return true;
  const int k = engine::rt().random().range(1, 3);
  // Each of the three sounds is fetched on its first use and then kept, so later taps reuse it.
  auto& miaw = miaw_[k - 1];
  if (!miaw) miaw = SharedSound::get("resource/common/sound/miaw" + std::to_string(k) + ".mp3");
  miaw->play();
  if (gSoundManager) gSoundManager->fadeMusic(2000, 0.2);
  pTapHint.reset();
  gLastFloor = floor;
  if (const Layer* middle = layer(3); middle && pTapEffect) {
    // The tap arrives in screen coordinates, but the layer may be scaled if it is still zooming
    // out, so the point is converted to the layer's own space.
    playTapEffect(*pTapEffect, middle->layer->pDisplayGroup->contentToLocal({event.number("x"), event.number("y")}));
  }
  if (pBuilding) pBuilding->setAnimation(1, "floor" + std::to_string(floor), false, 0.1);
  zoomInto(floor);
  return true;
}

void MainMenuScene::zoomInto(int floor) {
  // Set before the tweens start, so a second tap cannot restart the zoom or open another floor.
  pLocked = true;
  const double dy = centringShift(floor);
  const double rest = centre().y;
  auto& tweens = engine::rt().tweens();
  for (size_t i = 0; i < pLayers.size(); ++i) {
    const auto& group = pLayers[i].layer->pDisplayGroup;
    // Tapped while zooming out: from the scales it has got to, towards the rest position's
    // target, so the floor still lands in the middle.
    tweens.cancel(group.get());
    const double s = 1 + 10 * pLayers[i].zoom;
    // For floor 1, dy is -207.5. A layer with zoom 0.1 grows to s = 2, which puts the floor 415
    // below the layer's pivot, and moving the layer up by 415 brings it to the centre.
    engine::TweenSpec zoom;
    zoom.xScale(s).yScale(s).y(rest + dy * s).ms(kZoomMs).ease(engine::easing::inOutQuad);
    // Index 0 is the rearmost layer that loaded, whatever its number. Only one tween carries the
    // callback, so the floor is opened once.
    if (i == 0) {
      // The back layer's end opens the floor.
      zoom.then([floor] {
        SceneParams params;
        params.floor = floor;
        params.forceLastFloor = true;
        gotoScene("scenes.floor", params, kFadeMs);
      });
    }
    tweens.to(group, std::move(zoom));
  }
}

void MainMenuScene::onEnterAnimation() {
  const int floor = gLastFloor.value_or(0);
  // Cleared at once so that one floor visit gives one zoom out. The range check then protects the
  // index into pFloorAreas.
  gLastFloor.reset();
  if (floor < 1 || floor > kFloors) return;
  const double dy = centringShift(floor);
  const double rest = centre().y;
  for (const Layer& l : pLayers) {
    auto& group = *l.layer->pDisplayGroup;
    const double s = 1 + 10 * l.zoom;
    // The layers jump to the exact pose in which zoomInto ends, and the tween then runs the same
    // path backwards to scale 1.
    group.xScale = group.yScale = s;
    group.y = rest + dy * s;
    engine::TweenSpec out;
    out.xScale(1).yScale(1).y(rest).ms(kZoomMs).ease(engine::easing::inOutQuad);
    engine::rt().tweens().to(l.layer->pDisplayGroup, std::move(out));
  }
}

void MainMenuScene::enterFrame() {
  for (Cloud& cloud : pClouds) {
    cloud.object->x += cloud.pSpeed;
    // Both limits are x positions in the layer. The trip is 1492 units, so a cloud at 0.3 a frame
    // takes about 4973 frames and one at 0.08 takes 18650.
    if (cloud.object->x > kCloudEnd) cloud.object->x = kCloudStart;
  }
}

void registerMainMenuScene() {
  engine::rt().scenes().registerScene("scenes.mainmenu", [] { return std::make_unique<MainMenuScene>(); });
}

}  // namespace pawlette
