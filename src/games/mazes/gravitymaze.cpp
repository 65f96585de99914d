/*
 * Turns device tilt into the gravity of the physics world. Readings come from the accelerometer
 * listener or, in the simulator, from dragging the disc, and both end in onAccelerometer, which
 * also adds up movement to decide when the hint goes. The world, listener and hint are made once
 * in create and serve every level, while startPuzzle replaces only the level. Gravity is therefore
 * already up to date when a level is built.
 */
#include "games/mazes/gravitymaze.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/system/device.h"
#include "engine/system/log.h"

namespace pawlette {

GravityMaze::GravityMaze()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void GravityMaze::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  // Made now: readings and the popup's choice may come before the scene has shown.
  pWorld = std::make_unique<engine::PhysicsWorld>(engine::rt());
  pWorld->setGravity({0, kStartGravity});
  accelerometer_ = engine::rt().events().addEventListener(
      "accelerometer",
      [this](const engine::Event& e) {
        onAccelerometer({e.number("xGravity"), e.number("yGravity"), e.number("xInstant"), e.number("yInstant")});
        return false;
      },
      viewGroup());
  // The hint, and the disc in the simulator, are placed from the frame's centre, so the frame must
  // be created first.
  const engine::Point c = pFrame.centre();
  if (engine::system::runsInSimulator()) {
    pDiscHome = {c.x + kDiscX, c.y};
    pDisc = engine::Circle::create(&view(), kDiscRadius);
    pDisc->fill = {1, 0, 0, 1};
    pDisc->x = pDiscHome.x;
    pDisc->y = pDiscHome.y;
    pDisc->name = "tiltdisc";
    pDisc->addEventListener("touch", [this](const engine::Event& e) { return fakeAccelerometer(e); });
  }
  pHint = std::make_unique<AccelerometerInstructions>(
      AccelerometerInstructionsOptions{.x = c.x, .y = c.y + 200, .parent = &view(), .animationtype = "ROTATION"});
}

void GravityMaze::show(const engine::SceneEvent& event) {
  pFrame.show(event);
  if (event.phase == engine::ScenePhase::Did && pWorld) pWorld->start();
}

void GravityMaze::hide(const engine::SceneEvent& event) {
  pFrame.hide(event);
  // The listener and the hint go as the scene starts to leave; the later phase has nothing more to
  // do.
  if (event.phase != engine::ScenePhase::Will) return;
  removeAccelerometer();
  pHint.reset();
}

void GravityMaze::destroy() {
  pFrame.destroy();
  // Repeated from hide for a scene destroyed without being hidden. After a hide, the zeroed id and
  // the null hint make both steps do nothing.
  removeAccelerometer();
  pHint.reset();
  // The level is built on the world, so it goes before it.
  pLevel.reset();
  pWorld.reset();
}

void GravityMaze::removeAccelerometer() {
  // The runtime is asked for only while one exists, as this also runs on destruction.
  if (accelerometer_ && engine::Runtime::hasCurrent()) engine::rt().events().removeEventListener(accelerometer_);
  accelerometer_ = 0;
}

void GravityMaze::startPuzzle(int level) {
  pLevel.reset();
  engine::Group& board = pFrame.beginLevel(level);
  const TiltDoor* door = tiltDoor(pFrame.door());
  if (!door || !pWorld) {
    engine::log::write("[MAZES] - The tilt maze has no door " + std::to_string(pFrame.door()));
    return;
  }
  pLevel = std::make_unique<TiltMazeLevel>(board, *pWorld, *door, level);
  pLevel->onWin = [this](engine::Point goal) {
    pFrame.right(goal);
    pFrame.win();
  };
  // The disc and the hint are older than the level just built, so each start raises them again.
  if (pDisc) pDisc->toFront();
  if (pHint && pHint->pDisplayGroup) {
    // Started once: a later start would bring back a hint the child has tilted away.
    if (!pHintStarted && !pHintHidden) pHint->startAnimation();
    pHintStarted = true;
    pHint->pDisplayGroup->toFront();
  }
}

void GravityMaze::onAccelerometer(const TiltReading& reading) {
  if (pHint && !pHintHidden) {
    // Sizes are added, not signed values, so tilting back and forth does not cancel out. The sum
    // carries over from level to level. The disc adds 0.1 + 0.1 a move: 200 moves make 40, and the
    // 201st hides the hint.
    pTiltSum += std::abs(reading.ix) + std::abs(reading.iy);
    // Over 40, not at it: sums of tenths come out a hair above their value.
    if (pTiltSum > kHintTilt + 1e-9) {
      pHint->hide();
      pHintHidden = true;
    }
  }
  if (pWorld) pWorld->setGravity(tiltGravity(reading.rx, reading.ry));
}

bool GravityMaze::fakeAccelerometer(const engine::Event& touch) {
  const std::string phase = touch.text("phase");
  const int id = static_cast<int>(touch.number("id"));
  const engine::Point at{touch.number("x"), touch.number("y")};
  auto& input = engine::rt().input();
  const bool focused = input.focus(id).get() == pDisc.get();
  if (phase == "began") {
    input.setFocus(pDisc, id);
    // Remembers where on the disc the finger landed, so the disc does not jump to centre itself
    // under it.
    pDiscOffset = {at.x - pDisc->x, at.y - pDisc->y};
  } else if (phase == "moved" && focused) {
    // Each axis is held within 150 of home, which keeps the gravity readings below within -1..1.
    pDisc->x = std::clamp(at.x - pDiscOffset.x, pDiscHome.x - kDiscReach, pDiscHome.x + kDiscReach);
    pDisc->y = std::clamp(at.y - pDiscOffset.y, pDiscHome.y - kDiscReach, pDiscHome.y + kDiscReach);
    // The device's axes are those of portrait, so the disc's vertical offset feeds the x reading
    // and its horizontal one the y reading, both with the sign turned. A disc 75 to the right of
    // home gives (0, -0.5); one 150 below gives (-1, 0).
    onAccelerometer({(pDiscHome.y - pDisc->y) / kDiscReach, (pDiscHome.x - pDisc->x) / kDiscReach, kDiscInstant,
                     kDiscInstant});
  } else if ((phase == "ended" || phase == "cancelled") && focused) {
    // The disc stays where it was left, and so does the gravity.
    input.setFocus(nullptr, id);
  }
  return true;
}

void registerGravityMaze() {
  engine::rt().scenes().registerScene(GravityMaze::kName, [] { return std::make_unique<GravityMaze>(); });
}

}  // namespace pawlette
