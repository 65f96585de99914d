/*
 * Plays the celebration as a chain of delayed steps. create records the result and builds
 * everything hidden or off screen, and show starts the title's tween and the first timer. After
 * that enter, cheer and leave each set up the next step, until exit picks the next screen.
 * pIsBest, set once in create, decides that choice. hide stops whatever is still pending, because
 * the callbacks hold this object.
 */
#include "games/gamecompleted.h"

#include <string>

#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/particledesigner.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

constexpr const char* kCharacters[4] = {"Tarko_04", "Vessa_04", "Noskel_01", "Dubbin_02"};
constexpr const char* kCharacterFolder = "resource/common/characters/";

engine::Point centre() {
  const auto& c = engine::rt().content();
  return {c.width / 2.0, c.height / 2.0};
}

}  // namespace

std::string GameCompleted::characterFor(int floor) {
  // Floors 1..4 map to entries 0..3. create passes 0 when no floor was given, which leads to the
  // random pick.
  if (floor >= 1 && floor <= 4) return kCharacters[floor - 1];
  return kCharacters[engine::rt().random().range(0, 3)];
}

void GameCompleted::create(const engine::SceneEvent& event) {
  // Without parameters the ids stay empty, and the code below copes with that.
  const auto* params = event.param<SceneParams>();
  if (params) {
    pFloorId = params->floorId;
    pDoorId = params->doorId;
    pLevel = params->level;
    pCallback = params->callback;
  }
  // The record is written before anything shows.
  pIsBest = gProgressManager && gProgressManager->completeGame(pFloorId, pDoorId, pLevel);

  const auto& content = engine::rt().content();
  const engine::Point c = centre();
  pBlocker = newBlocker(view());

  pEmitter = ParticleDesigner::newEmitter("resource/particles/gamecompleted.json");
  view().insert(pEmitter);
  pEmitter->x = c.x;
  pEmitter->y = content.height + 50;
  // Kept silent, just below the bottom edge, until enter starts it.
  pEmitter->stop();

  engine::TextOptions title;
  // Without a localizer the English text is shown as it is.
  title.text = _ ? _->t("WELL DONE!") : "WELL DONE!";
  title.font = "ChelseaMarket-Regular";
  title.fontSize = 100;
  pTitle = _ ? _->newText(&view(), title) : engine::Text::create(&view(), title);
  pTitle->name = "welldone";
  pTitle->x = c.x;
  // Above the top edge, so that the tween in show can drop it in.
  pTitle->y = -100;

  const std::string name = characterFor(pFloorId.value_or(0));
  pCharacter = newSpineObject({.skeletonFile = kCharacterFolder + name + ".json",
                               .imagesPath = kCharacterFolder,
                               .x = c.x,
                               .y = c.y + 300,
                               .parent = &view()});
  // The character may be null, so each later use tests it first.
  if (pCharacter) {
    pCharacter->name = "character";
    pCharacter->yScale = -1;
    // Track 0 carries the single moves and track 1 the looping idle.
    pCharacter->setAnimation(0, "beforeenter", false);
    pCharacter->setAnimation(1, "idle", true);
    pCharacter->visible = false;
  }
  if (gSoundManager) gSoundManager->stopMusic();
}

void GameCompleted::show(const engine::SceneEvent& event) {
  if (pCharacter) pCharacter->visible = false;
  // The timeline must start once, so the other phase stops here.
  if (event.phase != engine::ScenePhase::Did) return;
  if (gSoundManager) gSoundManager->forceMusic("gamecompleted", 0);
  const double cy = centre().y;
  // Waits 300 ms and moves for 700, so the title settles 1000 ms after the start, while the first
  // step already comes at 500.
  engine::rt().tweens().to(pTitle, engine::TweenSpec{}.y(cy - 250).ms(700).after(300).ease(engine::easing::outElastic));
  after(500, [this] { enter(); });
}

void GameCompleted::after(double ms, std::function<void()> step) {
  // One pending step at a time; it ends with the overlay.
  pTimer = engine::rt().timers().performWithDelay(ms, std::move(step), viewGroup());
}

void GameCompleted::enter() {
  pEmitter->start();
  if (pCharacter) {
    pCharacter->setAnimation(1, "idle", true, 0.2);
    pCharacter->setAnimation(0, "enter", false);
    pCharacter->visible = true;
  }
  // An empty floor id does not equal 3 and takes the short wait. With the 500 before and the 1500
  // after, leaving starts at 2500 ms, or at 3000 on floor 3.
  after(pFloorId == 3 ? 1000 : 500, [this] { cheer(); });
}

void GameCompleted::cheer() {
  if (pCharacter) {
    pCharacter->setAnimation(0, "ok", false, 0.1);
    // Queued behind "ok", so the character falls back to idling once the cheer has played.
    pCharacter->addAnimation(0, "idle", true, 0, 0.1);
  }
  after(1500, [this] { leave(); });
}

void GameCompleted::leave() {
  auto& tweens = engine::rt().tweens();
  const double cy = centre().y;
  if (pCharacter) {
    // Only one of the two branches calls exit, so the way out is taken once; the title's tween has
    // no callback.
    tweens.to(pCharacter, engine::TweenSpec{}.y(cy + 700).ms(kLeaveMs).ease(engine::easing::inQuad).then([this] {
      exit();
    }));
  } else {
    // No character to wait for: the way out still comes when it would have left the screen.
    after(kLeaveMs, [this] { exit(); });
  }
  tweens.to(pTitle, engine::TweenSpec{}.y(-200).ms(kLeaveMs).ease(engine::easing::inQuad));
}

void GameCompleted::exit() {
  SceneParams params;
  params.floorId = pFloorId;
  params.doorId = pDoorId;
  // Both must hold: a level 3 that was no new best goes to the popup like any other level. An
  // empty level never equals 3.
  if (pLevel == 3 && pIsBest) {
    params.nextDoor = pDoorId.value_or(0) + 1;
    gotoScene("scenes.floor", std::move(params), 0);
    // The parameters have been moved away by now, so the popup code below must not run.
    return;
  }
  params.callback = pCallback;
  params.isBestScore = pIsBest;
  engine::SceneOptions options;
  options.params = std::move(params);
  engine::rt().scenes().showOverlay("games.levelpopup", std::move(options));
}

void GameCompleted::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  auto& rt = engine::rt();
  // The end of the character's tween would call exit, so tweens and timer are stopped before the
  // character is removed.
  rt.tweens().cancelAll();
  rt.timers().cancel(pTimer);
  pTimer = 0;
  if (pCharacter) pCharacter->removeSelf();
  // With the pointer and the timer id cleared, a second hide finds nothing left to release.
  pCharacter.reset();
}

void registerGameCompleted() {
  // Has to run before anything opens the overlay by this name.
  engine::rt().scenes().registerScene("games.gamecompleted", [] { return std::make_unique<GameCompleted>(); });
}

}  // namespace pawlette
