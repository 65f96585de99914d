/*
 * Runs one pour per built board and decides what follows it. startPuzzle rebuilds the flower, can,
 * buttons and board, and a tap leads through solveGame to the board's flood, whose result comes
 * back through onEndCheck to checkEndGame. A miss sets a timer that calls startPuzzle again for
 * the same level, while a win hands over to the frame. pBusy closes the input from the tap until
 * the next build, and pending timers are cancelled before the state they use is replaced.
 */
#include "games/mazes/pipes.h"

#include <nlohmann/json.hpp>

#include "core/libs/particledesigner.h"
#include "core/libs/tablehelper.h"
#include "core/soundmanager.h"
#include "engine/files/tablestore.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/mazes/physicsmaze.h"

namespace pawlette {
namespace {

constexpr int kDoor = 3;

void logLine(const std::string& line) { engine::log::write("[PIPES] - " + line); }

engine::EmitterPtr emitter(engine::Group& parent, const char* file, engine::Point at) {
  auto e = ParticleDesigner::newEmitter(file);
  parent.insert(e);
  e->x = at.x;
  e->y = at.y;
  // Stopped at once, so nothing is emitted until the pour or the win starts it.
  e->stop();
  return e;
}

}  // namespace

PipesGame::PipesGame() : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void PipesGame::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  pVariants = tablehelper::unsortedTable(kVariants, false, engine::rt().random());
  // Loaded once for the scene's life, and let go at destroy.
  pWaterSound = engine::rt().audio().load(std::string(kMazeFolder) + "watersound.mp3");
}

void PipesGame::show(const engine::SceneEvent& event) { pFrame.show(event); }

void PipesGame::hide(const engine::SceneEvent& event) {
  pFrame.hide(event);
  if (event.phase != engine::ScenePhase::Will) return;
  auto& audio = engine::rt().audio();
  // The water may still be playing or fading when the scene leaves, so the channel is stopped and
  // its volume put back to 1.
  audio.stop(kWaterChannel);
  audio.setVolume(kWaterChannel, 1);
}

void PipesGame::destroy() {
  // Both timers call back into this scene, so they are cancelled before anything they use is taken
  // down.
  cancelNext();
  if (pBoard) pBoard->cancelEndCheck();
  pFrame.destroy();
  if (pFlower) pFlower->removeSelf();
  if (engine::Runtime::hasCurrent() && pWaterSound) engine::rt().audio().release(pWaterSound);
  pWaterSound = 0;
}

void PipesGame::cancelNext() {
  if (pNext && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pNext);
  pNext = 0;
}

int PipesGame::nextVariant() {
  // The position runs 1 to 5 and wraps: from 0 it becomes 1, and from 5 it is 5 % 5 + 1 = 1 again.
  // The order itself is not reshuffled.
  pPosition = pPosition % kVariants + 1;
  return pVariants[static_cast<size_t>(pPosition - 1)];
}

void PipesGame::startPuzzle(int level) {
  cancelNext();
  // The board's timer callback holds a bare pointer to the board, so it must be cancelled before
  // the reset.
  if (pBoard) pBoard->cancelEndCheck();
  pBoard.reset();
  pLevel = level;
  engine::Group& board = pFrame.beginLevel(level);
  const engine::Point c = pFrame.centre();
  pWaterEmitter = emitter(board, "resource/particles/water.json", {c.x + 167, c.y + 260});
  pFlower = newSpineObject({.skeletonFile = std::string(kMazeFolder) + "flower.json",
                            .atlasFile = std::string(kMazeFolder) + "flower.atlas",
                            .imagesPath = kMazeFolder,
                            .x = c.x + 170,
                            .y = c.y + 360,
                            .parent = &board});
  if (pFlower) pFlower->yScale = -1, pFlower->name = "flower";
  // The can waits off the left edge; its sprinkle hangs from the spout, under the can.
  pCan = engine::Group::create(&board);
  pCan->x = c.x - 750;
  pCan->y = c.y - 300;
  pCan->name = "wateringcan";
  // The position is relative to the can, so the sprinkle slides and turns with it.
  pCanEmitter = emitter(*pCan, "resource/particles/watercan.json", {52, -33});
  pCanEmitter->rotation = -50;
  pCanImg = mazeFolderPicture(*pCan, "maze3watercan.png", 113, 91, {0, 0});
  for (int i = 1; i <= 3; ++i) {
    auto& button = pButtons[static_cast<size_t>(i - 1)];
    // The buttons stand 90 apart, at 505, 415 and 325 left of the centre. That is two columns of
    // the map at its scale of 0.45, the distance between neighbouring sources.
    button = mazeFolderPicture(board, "maze3button" + std::to_string(i) + ".png", 109.8, 143.1,
                               {c.x - 505 + (i - 1) * 90, c.y - 310});
    // A button whose picture cannot be read is left out, and the others still work.
    if (!button) continue;
    button->name = "pipesbutton" + std::to_string(i);
    button->addEventListener("tap", [this, i](const engine::Event&) {
      solveGame(i);
      return true;
    });
  }
  pBoard = std::make_unique<PipesBoard>(board);
  pBoard->onEndCheck = [this](bool reached) { checkEndGame(reached); };
  load();
  // The map must be filled before it is placed, because place measures its contents to find the
  // scale.
  pBoard->place({c.x - 170, c.y});
  // The map was created after the flower and would otherwise be drawn over it.
  if (pFlower) pFlower->toFront();
  pBusy = false;
  if (pFrame.hintDue() && pButtons[0]) {
    pFrame.newTapHint({.x = pButtons[0]->x, .y = pButtons[0]->y});
    pFrame.startHint();
  }
}

void PipesGame::load() {
  const std::string name = pipesLevelFileName(kDoor, pLevel, nextVariant());
  const auto file = engine::TableStore(engine::rt().files()).load(name, engine::BaseDir::Resource);
  // A file that cannot be loaded and one that is not a list of rows end the same way, with the
  // sources alone.
  const auto level = file ? pipesLevelFromJson(*file, name) : std::nullopt;
  if (!level) {
    // The editor's first map; play writes no file of its own.
    logLine("First Time Map (no level file " + name + ")");
    pBoard->loadSources();
    return;
  }
  pBoard->load(level->grid);
}

void PipesGame::solveGame(int button) {
  // pBusy is cleared only by startPuzzle, so a second tap during the pour or after its result is
  // ignored.
  if (pBusy || pFrame.inputLocked() || !pBoard) return;
  pFrame.destroyHint();
  pBusy = true;
  if (gSoundManager) gSoundManager->playFX("tap");
  for (auto& b : pButtons)
    if (b) b->visible = false;
  const engine::Point c = pFrame.centre();
  auto& tweens = engine::rt().tweens();
  // The can stops 60 left of the tapped button: for button 2 at 475 left of the centre, with the
  // button at 415.
  tweens.to(pCan, engine::TweenSpec{}.x(c.x - 565 + (button - 1) * 90).ms(kGlideMs).ease(engine::easing::outQuad));
  // The turn waits out the 400 ms glide and takes 300 ms, so water, sprinkle and sound start
  // together 700 ms after the tap.
  tweens.to(pCan, engine::TweenSpec{}.rotation(50).ms(kTurnMs).after(kGlideMs).ease(engine::easing::inOutQuad).then(
                      [this, button] {
                        if (pCanEmitter) pCanEmitter->start();
                        animateWater(button);
                        auto& audio = engine::rt().audio();
                        // The last pour ended in a fade on this channel, so the volume is set to
                        // full before playing.
                        audio.setVolume(kWaterChannel, 1);
                        if (pWaterSound) audio.play(pWaterSound, kWaterChannel);
                      }));
}

void PipesGame::animateWater(int button) {
  if (pBoard) pBoard->animateWater(button);
}

void PipesGame::checkEndGame(bool reached) {
  engine::rt().audio().fadeOutAndStop(kWaterChannel, kFadeMs);
  if (reached) {
    if (pWaterEmitter) pWaterEmitter->start();
    if (pFlower) pFlower->setAnimation(0, "grow", false);
    pFrame.right();
    pFrame.win();
    return;
  }
  if (gSoundManager) gSoundManager->playFX("gamewrong");
  pFrame.animateCharacters("wrong");
  cancelNext();
  pNext = engine::rt().timers().performWithDelay(kNextMs, [this] {
    // Cleared first, so that the cancelNext inside startPuzzle does not cancel the timer that is
    // now running.
    pNext = 0;
    startPuzzle(pLevel);
  }, viewGroup());
}

void registerPipesGame() {
  engine::rt().scenes().registerScene(PipesGame::kName, [] { return std::make_unique<PipesGame>(); });
}

}  // namespace pawlette
