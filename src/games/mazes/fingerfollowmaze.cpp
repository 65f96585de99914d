/*
 * Ties three parts together: the game frame, which gets the scene events and hands a chosen level
 * to startPuzzle, the physics world, which outlives the levels, and the level object built into
 * the frame's board. The frame's tick reaches the level through onEnterFrame. A press or a win
 * travels back through the level's callbacks to the frame.
 */
#include "games/mazes/fingerfollowmaze.h"

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

FingerFollowMaze::FingerFollowMaze()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void FingerFollowMaze::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  // Made now: the popup's choice may come before the scene has shown.
  pWorld = std::make_unique<engine::PhysicsWorld>(engine::rt());
  pWorld->setGravity({0, 0});
  pFrame.addFrameListener([this](double) { onEnterFrame(); });
}

void FingerFollowMaze::show(const engine::SceneEvent& event) {
  pFrame.show(event);
  if (event.phase == engine::ScenePhase::Did && pWorld) pWorld->start();
}

void FingerFollowMaze::hide(const engine::SceneEvent& event) { pFrame.hide(event); }

void FingerFollowMaze::destroy() {
  pFrame.destroy();
  // The level keeps a reference to the world, so it goes first.
  pLevel.reset();
  pWorld.reset();
}

void FingerFollowMaze::startPuzzle(int level) {
  // Dropped before the board is asked for, so a door with no row leaves pLevel null, which
  // onEnterFrame checks.
  pLevel.reset();
  engine::Group& board = pFrame.beginLevel(level);
  const FingerDoor* door = fingerDoor(pFrame.door());
  if (!door || !pWorld) {
    engine::log::write("[MAZES] - The finger maze has no door " + std::to_string(pFrame.door()));
    return;
  }
  pLevel = std::make_unique<FingerMazeLevel>(board, *pWorld, *door, level);
  // With no ball there is nothing to press for or win, so the callbacks and the hint are skipped.
  if (!pLevel->playable()) return;
  pLevel->onPress = [this] { pFrame.destroyHint(); };
  pLevel->onWin = [this](engine::Point goal) {
    pFrame.right(goal);
    pFrame.win();
  };
  if (pFrame.hintDue()) {
    const engine::Point at = pLevel->hintPoint();
    pFrame.newTapHint({.x = at.x, .y = at.y});
    pFrame.startHint();
  }
}

void FingerFollowMaze::onEnterFrame() {
  if (pLevel) pLevel->onEnterFrame();
}

void registerFingerFollowMaze() {
  engine::rt().scenes().registerScene(FingerFollowMaze::kName, [] { return std::make_unique<FingerFollowMaze>(); });
}

}  // namespace pawlette
