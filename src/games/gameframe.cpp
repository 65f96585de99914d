/*
 * Builds the surroundings that game scenes share and takes a level from choice to win. forScene()
 * copies a scene's row out of a table, create() draws from that row, and show() opens the level
 * popup if the row asks for it. The popup and the completed overlay both carry levelCallback(),
 * which runs the scene's startPuzzle; that is expected to call beginLevel() first, since it sets
 * the level, lifts the input lock and makes the board. win() sets the lock and starts a timer for
 * the completed overlay, and beginLevel(), hide() and destroy() each cancel that timer.
 */
#include "games/gameframe.h"

#include <map>

#include "core/libs/particledesigner.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

constexpr const char* kCharacterFolder = "resource/common/characters/";

// Fills the fields common to the table's rows. trayBand, opensPopup and cancelsAllTweensOnDestroy
// keep their defaults (false, true, false), so a row that differs changes them on the result.
GameFrameSpec row(int floor, int defaultDoor, const char* background, std::vector<GameCharacter> characters,
                  std::optional<double> panel, HintKind hint, HintWhen when) {
  GameFrameSpec s;
  s.floorId = floor;
  s.defaultDoor = defaultDoor;
  s.background = background;
  s.characters = std::move(characters);
  s.panelOffset = panel;
  s.hint = hint;
  s.hintWhen = when;
  return s;
}

// The lambda runs once, on the first call, and later calls share its map. std::less<> lets find()
// take a string_view without building a std::string.
const std::map<std::string, GameFrameSpec, std::less<>>& sceneTable() {
  static const auto table = [] {
    const char* crosswords = "games/crosswords/resource/background.png";
    const char* flow = "games/flow/resource/background.png";
    const char* mazes = "games/mazes/resource/background.png";
    const char* jigsaw = "games/jigsawpuzzles/resource/background.jpg";
    const char* memory = "games/memory/resource/background.png";
    const GameCharacter noskel{"Noskel_03", 1, -1, 500, 260};
    const GameCharacter dubbin{"Dubbin_03", 0.5, -0.5, 550, 300};
    using K = HintKind;
    using W = HintWhen;
    std::map<std::string, GameFrameSpec, std::less<>> t;
    // Reads as floor 1, door 3 when the scene gets no valid door, and a panel ending 210 right of
    // the centre. The hint needs door 1, so entering through the default door shows none.
    t["games.crosswords.crosswords"] =
        row(1, 3, crosswords, {{"Tarko_04", 0.7, -0.7, 500, 350}}, 210, K::Drag, W::DoorOneLevelOne);
    t["games.flow.flow"] = row(2, 1, flow, {{"Vessa_02", 0.7, -0.7, 510, 300}}, 330, K::Drag, W::DoorOneLevelOne);
    t["games.mazes.fingerfollowmaze"] = row(3, 7, mazes, {noskel}, 320, K::Tap, W::EveryLevel);
    t["games.mazes.gravitymaze"] = row(3, 6, mazes, {noskel}, 320, K::Tilt, W::EveryLevel);
    t["games.mazes.pipes"] = row(3, 3, mazes, {noskel}, 320, K::Tap, W::LevelOne);
    t["games.mazes.roundmaze"] = row(3, 7, mazes, {noskel}, 320, K::Drag, W::EveryLevel);
    // The creator draws the background alone; it opens the popup itself, at show "did", and
    // only when no level came with it.
    auto creator = row(4, 1, jigsaw, {}, std::nullopt, K::None, W::LevelOne);
    creator.opensPopup = false;
    t["games.jigsawpuzzles.puzzlecreator"] = creator;
    // The board is opened by the creator with its level and opens no popup.
    auto board = row(4, 1, jigsaw, {dubbin}, 230, K::Drag, W::DoorOneLevelOne);
    board.trayBand = true;
    board.opensPopup = false;
    board.cancelsAllTweensOnDestroy = true;
    t["games.jigsawpuzzles.puzzle"] = board;
    // Base row of the floor 4 games below: their hint depends on level 1 alone, whatever the door.
    // Capturing by reference is fine because the lambda is called only while the table is being
    // built.
    auto jigsawGame = [&](int door, std::optional<double> panel, HintKind hint) {
      auto s = row(4, door, jigsaw, {dubbin}, panel, hint, W::LevelOne);
      s.cancelsAllTweensOnDestroy = true;
      return s;
    };
    t["games.jigsawpuzzles.rotationpuzzle"] = jigsawGame(2, 400, K::Tap);
    // Fill-the-gaps draws two panels of its own.
    t["games.jigsawpuzzles.fillthegaps"] = jigsawGame(3, std::nullopt, K::Drag);
    t["games.jigsawpuzzles.sortimagebynumbers"] = jigsawGame(4, 300, K::Drag);
    t["games.jigsawpuzzles.bubblepuzzle"] = jigsawGame(5, 280, K::Drag);
    t["games.jigsawpuzzles.onebyonesquarepuzzle"] = jigsawGame(6, 400, K::Drag);
    auto hidden = jigsawGame(8, 230, K::Drag);
    hidden.trayBand = true;
    t["games.jigsawpuzzles.hiddenpuzzle"] = hidden;
    t["games.memory.memory"] = row(5, 10, memory,
                                   {{"Tarko_04", 0.4, -0.4, 430, -130},
                                    {"Vessa_02", -0.4, -0.4, 550, 20},
                                    {"Dubbin_03", 0.3, -0.3, 430, 130},
                                    {"Noskel_01", 0.4, -0.4, 530, 340}},
                                   330, K::Tap, W::DoorOneLevelOne);
    return t;
  }();
  return table;
}

// With both anchors at 0, x is the band's left edge rather than its middle, which is what the
// callers compute.
std::shared_ptr<engine::RectShape> whiteBand(engine::Group& parent, double left, double width, double height) {
  auto band = engine::RectShape::create(&parent, width, height);
  band->anchorX = band->anchorY = 0;
  band->x = left;
  band->alpha = 0.3;
  return band;
}

}  // namespace

// Returns a copy, so a frame's spec can change without touching the shared table.
GameFrameSpec GameFrameSpec::forScene(std::string_view scene) {
  const auto& table = sceneTable();
  if (auto it = table.find(scene); it != table.end()) return it->second;
  engine::log::write("[GAMES] - No frame for the scene " + std::string(scene));
  return {};
}

// pDoor must read pSpec, not the parameter, which has been moved from by then. This relies on
// pSpec being declared before pDoor, as members are initialised in declaration order.
GameFrame::GameFrame(engine::Scene& scene, GameFrameSpec spec, std::function<void(int level)> startPuzzle)
    : scene_(scene),
      pSpec(std::move(spec)),
      builder_(std::make_shared<std::function<void(int)>>(std::move(startPuzzle))),
      pDoor(pSpec.defaultDoor) {}

GameFrame::~GameFrame() { destroy(); }

engine::Point GameFrame::centre() const {
  const auto& c = engine::rt().content();
  return {c.width / 2.0, c.height / 2.0};
}

void GameFrame::create(const engine::SceneEvent& event) {
  const auto* params = event.param<SceneParams>();
  const std::optional<int> door = params ? params->doorId : std::nullopt;
  // A door outside 1..10 counts as absent: in the flow game 7 stays 7, while 0, 12 or no door at
  // all gives the default, 1.
  pDoor = door && *door >= 1 && *door <= 10 ? *door : pSpec.defaultDoor;

  auto& view = scene_.view();
  const engine::Point c = centre();
  const auto& content = engine::rt().content();
  if (!pSpec.background.empty()) {
    pBackground = gamePicture(&view, pSpec.background, 1332, 960);
    if (pBackground) pBackground->x = c.x, pBackground->y = c.y;
  }
  // The offset moves the right edge, so it is added to the width: with the centre at x = 512 and
  // an offset of 210, the band runs from 0 to 722.
  if (pSpec.panelOffset) pPanel = whiteBand(view, 0, c.x + *pSpec.panelOffset, content.height);
  // kTrayBandX is the band's middle, so half its width comes off: 331 - 180.4 / 2 puts the left
  // edge 240.8 right of the centre.
  if (pSpec.trayBand)
    pTrayBand = whiteBand(view, c.x + kTrayBandX - kTrayBandWidth / 2, kTrayBandWidth, content.height);
  for (const auto& who : pSpec.characters) {
    auto character = newSpineObject({.skeletonFile = kCharacterFolder + who.name + ".json",
                                     .imagesPath = kCharacterFolder,
                                     .x = c.x + who.dx,
                                     .y = c.y + who.dy,
                                     .parent = &view});
    // A skeleton that can't be made is left out, so pCharacters holds no null and the loops over
    // it need no check.
    if (!character) continue;
    character->name = who.name;
    character->xScale = who.xScale;
    character->yScale = who.yScale;
    pCharacters.push_back(std::move(character));
  }
}

// Purging comes before the popup opens, and both happen in the Will phase only, so one showing
// doesn't open two popups.
void GameFrame::show(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  engine::rt().scenes().removeHidden();
  if (pSpec.opensPopup) openLevelPopup();
}

void GameFrame::openLevelPopup() {
  SceneParams params;
  params.floorId = pSpec.floorId;
  params.doorId = pDoor;
  params.callback = levelCallback();
  engine::SceneOptions options;
  options.params = std::move(params);
  engine::rt().scenes().showOverlay("games.levelpopup", std::move(options));
}

// The callback owns nothing: once destroy() drops builder_, lock() yields null and the call does
// nothing. While a level is being built, the locked pointer keeps the function alive, even if
// destroy() runs in the middle.
std::function<void(int)> GameFrame::levelCallback() const {
  return [weak = std::weak_ptr<std::function<void(int)>>(builder_)](int level) {
    if (auto build = weak.lock(); build && *build) (*build)(level);
  };
}

// Runs for a first level, a replay and a next level alike, so each step copes with there being
// nothing to remove. The returned group belongs to the frame and is removed by the next call, so
// don't keep the reference across levels.
engine::Group& GameFrame::beginLevel(int level) {
  pLevel = level;
  cancelWinTimer();
  // The hint goes before the board because it usually sits inside it.
  destroyHint();
  if (pBoard) pBoard->removeSelf();
  if (pShield) pShield->removeSelf();
  // win() makes a shield only when pShield is null, so the pointer must be cleared as well as the
  // object removed.
  pShield.reset();
  pInputLocked = false;
  pBoard = engine::Group::create(&scene_.view());
  pBoard->name = "board";
  return *pBoard;
}

void GameFrame::animateCharacters(const std::string& animation, std::optional<double> mix) {
  for (const auto& character : pCharacters) {
    character->setAnimation(0, animation, false, mix);
    // Queued on the same track, idle takes over when the single run ends; without it the character
    // would have no animation to follow.
    character->addAnimation(0, "idle", true, 0, mix);
  }
}

engine::EmitterPtr GameFrame::stars(engine::Group& parent, engine::Point at) {
  auto emitter = ParticleDesigner::newEmitter("resource/particles/stars.json");
  parent.insert(emitter);
  emitter->x = at.x;
  emitter->y = at.y;
  return emitter;
}

void GameFrame::right(std::optional<engine::Point> at) {
  if (gSoundManager) gSoundManager->playFX("gameok");
  animateCharacters("ok");
  // Before the first beginLevel() there is no board, and the burst is skipped while sound and
  // animation still play.
  if (at && pBoard) stars(*pBoard, *at);
}

void GameFrame::wrong() {
  if (gSoundManager) gSoundManager->playFX("gamesnap");
  animateCharacters("wrong");
}

void GameFrame::win() {
  pInputLocked = true;
  if (!pShield) {
    // In front of the board, so nothing on it answers a touch any more.
    pShield = newBlocker(scene_.view(), false);
    pShield->name = "inputshield";
  }
  // A second win() restarts the delay instead of adding a timer, so one win opens one overlay.
  cancelWinTimer();
  pWinTimer = engine::rt().timers().performWithDelay(kWinDelayMs, [this] { openGameCompleted(); },
                                                     scene_.viewGroup());
}

void GameFrame::openGameCompleted() {
  // The timer has fired, so its id is dropped first and winPending() turns false. Input stays
  // locked until beginLevel().
  pWinTimer = 0;
  SceneParams params;
  params.floorId = pSpec.floorId;
  params.doorId = pDoor;
  params.level = pLevel;
  params.callback = levelCallback();
  engine::SceneOptions options;
  options.params = std::move(params);
  engine::rt().scenes().showOverlay("games.gamecompleted", std::move(options));
}

void GameFrame::cancelWinTimer() {
  // The destructor can reach this after the runtime has gone, when engine::rt() must not be used;
  // the id is cleared either way.
  if (pWinTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pWinTimer);
  pWinTimer = 0;
}

bool GameFrame::hintDue() const {
  switch (pSpec.hintWhen) {
    case HintWhen::DoorOneLevelOne: return pSpec.hint != HintKind::None && pDoor == 1 && pLevel == 1;
    case HintWhen::LevelOne: return pSpec.hint != HintKind::None && pLevel == 1;
    case HintWhen::EveryLevel: return pSpec.hint != HintKind::None;
  }
  return false;
}

// Ending the old hint here, before the caller builds the new one, keeps at most one of the three
// pointers set. Without a board the hint goes into the scene's view.
engine::Group* GameFrame::hintParent(engine::Group* given) {
  destroyHint();
  if (given) return given;
  return pBoard ? pBoard.get() : &scene_.view();
}

TapInstructions& GameFrame::newTapHint(TapInstructionsOptions options) {
  options.floorId = pSpec.floorId;
  options.parent = hintParent(options.parent);
  pTapHint = std::make_unique<TapInstructions>(options);
  return *pTapHint;
}

DragInstructions& GameFrame::newDragHint(DragInstructionsOptions options) {
  options.floorId = pSpec.floorId;
  options.parent = hintParent(options.parent);
  pDragHint = std::make_unique<DragInstructions>(options);
  return *pDragHint;
}

AccelerometerInstructions& GameFrame::newTiltHint(AccelerometerInstructionsOptions options) {
  options.parent = hintParent(options.parent);
  pTiltHint = std::make_unique<AccelerometerInstructions>(options);
  return *pTiltHint;
}

// At most one of these is set, and with none the call does nothing, so games may call it without
// checking hasHint().
void GameFrame::startHint() {
  if (pTapHint) pTapHint->startAnimation();
  if (pDragHint) pDragHint->startAnimation();
  if (pTiltHint) pTiltHint->startAnimation();
}

void GameFrame::hideHint() {
  if (pTapHint) pTapHint->hide();
  if (pDragHint) pDragHint->hide();
  if (pTiltHint) pTiltHint->hide();
}

void GameFrame::destroyHint() {
  pTapHint.reset();
  pDragHint.reset();
  pTiltHint.reset();
}

// The id is kept so that destroy() can remove the listener.
void GameFrame::addAppListener(std::string name, engine::Listener listener) {
  appListeners_.push_back(engine::rt().events().addEventListener(std::move(name), std::move(listener),
                                                                 scene_.viewGroup()));
}

void GameFrame::addFrameListener(std::function<void(double)> fn) {
  frameListeners_.push_back(engine::rt().addFrameListener(std::move(fn), scene_.viewGroup()));
}

void GameFrame::hide(const engine::SceneEvent& event) {
  // Leaving within the 1000 ms after a win would otherwise open the completed overlay over
  // whatever scene comes next.
  if (event.phase == engine::ScenePhase::Will) cancelWinTimer();
}

// The scene's destroy step and the destructor both come here, so the flag makes the second call do
// nothing.
void GameFrame::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Dropped before the runtime check, so that callbacks still held by overlays go dead in either
  // case.
  builder_.reset();
  cancelWinTimer();
  if (!engine::Runtime::hasCurrent()) return;
  for (auto& character : pCharacters) character->removeSelf();
  pCharacters.clear();
  destroyHint();
  auto& rt = engine::rt();
  for (auto id : appListeners_) rt.events().removeEventListener(id);
  for (auto id : frameListeners_) rt.removeFrameListener(id);
  appListeners_.clear();
  frameListeners_.clear();
  // This reaches beyond the scene: tweens started elsewhere in the app stop too.
  if (pSpec.cancelsAllTweensOnDestroy) rt.tweens().cancelAll();
}

}  // namespace pawlette
