/*
 * Runs the knob-turned maze scene: create builds the physics world, the track and the knob, and
 * startPuzzle, handed to the frame as its level callback, builds each level into the frame's
 * board. A drag on the knob becomes a turning speed for the current level, and the frame listener
 * then lets that level move its goal. pLevel may be empty, so the touch and frame paths test it
 * first.
 */
#include "games/mazes/roundmaze.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

RoundMaze::RoundMaze()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void RoundMaze::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  pWorld = std::make_unique<engine::PhysicsWorld>(engine::rt());
  pWorld->setGravity({0, kGravity});
  const engine::Point c = pFrame.centre();
  const engine::Point at{c.x + 160, c.y + 310};
  pTrack = mazeFolderPicture(view(), "joystickbg.png", 297, 94, at);
  pKnob = engine::Circle::create(&view(), kKnobRadius);
  pKnob->x = at.x;
  pKnob->y = at.y;
  pKnob->name = "knob";
  pKnob->strokeWidth = 5;
  pKnob->stroke = {0.23f, 0.13f, 0.26f, 1};
  pKnobHome = at.x;
  pKnob->addEventListener("touch", [this](const engine::Event& e) { return turnDisk(e); });
  pFrame.addFrameListener([this](double) { onEnterFrame(); });
}

void RoundMaze::show(const engine::SceneEvent& event) {
  pFrame.show(event);
  if (event.phase == engine::ScenePhase::Did && pWorld) pWorld->start();
}

void RoundMaze::hide(const engine::SceneEvent& event) { pFrame.hide(event); }

void RoundMaze::destroy() {
  pFrame.destroy();
  // The level goes before the world its bodies were made in.
  pLevel.reset();
  pWorld.reset();
}

void RoundMaze::startPuzzle(int level) {
  pLevel.reset();
  engine::Group& board = pFrame.beginLevel(level);
  // With no door or no world pLevel stays empty: the knob still slides, but nothing turns.
  const RoundDoor* door = roundDoor(pFrame.door());
  if (!door || !pWorld) {
    engine::log::write("[MAZES] - The rotating maze has no door " + std::to_string(pFrame.door()));
    return;
  }
  pLevel = std::make_unique<RoundMazeLevel>(board, *pWorld, *door, level);
  if (pTrack) pTrack->toFront();
  // Raised after the track, so the knob is drawn over it.
  pKnob->toFront();
  // A level without a ball can't be won, so it gets neither a win handler nor a hint.
  if (!pLevel->playable()) return;
  pLevel->onWin = [this](engine::Point goal) {
    pFrame.right(goal);
    pFrame.win();
  };
  if (pFrame.hintDue()) {
    pFrame.newDragHint({.from = {pKnob->x, pKnob->y}, .to = HintPoint{pKnob->x + kHintReach, pKnob->y},
                        .duration = kHintMs});
    pFrame.startHint();
  }
}

bool RoundMaze::turnDisk(const engine::Event& touch) {
  const std::string phase = touch.text("phase");
  const int id = static_cast<int>(touch.number("id"));
  const double x = touch.number("x");
  auto& input = engine::rt().input();
  // Only the finger that began on the knob holds its focus; moves of other fingers change nothing.
  const bool focused = input.focus(id).get() == pKnob.get();
  if (phase == "began") {
    input.setFocus(pKnob, id);
    // Keeps the knob from jumping to the finger: gripped 10 right of its middle, it stays 10 left
    // of the finger.
    pKnobOffset = x - pKnob->x;
  } else if (phase == "moved" && focused) {
    pKnob->x = std::clamp(x - pKnobOffset, pKnobHome - kKnobReach, pKnobHome + kKnobReach);
    pFrame.destroyHint();
    // Left of home turns the disk clockwise; no disk, no turning.
    if (pLevel) pLevel->setSpeed(kMaxSpeed * (pKnobHome - pKnob->x) / kKnobReach);
  } else if ((phase == "ended" || phase == "cancelled") && focused) {
    // The knob stays where it was left, and the disk keeps its speed.
    input.setFocus(nullptr, id);
  }
  return true;
}

void RoundMaze::onEnterFrame() {
  if (pLevel) pLevel->onEnterFrame();
}

void registerRoundMaze() {
  engine::rt().scenes().registerScene(RoundMaze::kName, [] { return std::make_unique<RoundMaze>(); });
}

}  // namespace pawlette
