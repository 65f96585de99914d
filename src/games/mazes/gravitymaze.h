#pragma once
// The tilt maze, scene "games.mazes.gravitymaze" (floor 3, doors 2, 6, 8, 9 and 10): a ball
// rolls through a maze under a gravity that follows the tilt of the device, until it
// touches the unseen goal. A tilt hint swings until the child has tilted enough. In the
// desktop simulator a red disc stands in for the accelerometer: pushed off its home, it
// tilts the device that way (the arrow keys tilt it too). The wall editor of the maze files
// is switched off in this build and not built.
#include <memory>

#include "core/libs/instructions/accelerometerinstructions.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/mazes/tiltmazelevel.h"

namespace pawlette {

// A reading: the gravity along the device's own axes (x across its short side, y along
// its long side, as held in portrait) and the instant accelerations along them.
struct TiltReading {
  double rx = 0, ry = 0, ix = 0, iy = 0;
};

class GravityMaze : public engine::Scene {
 public:
  static constexpr const char* kName = "games.mazes.gravitymaze";
  static constexpr double kStartGravity = 20;   // straight down, before the first reading
  static constexpr double kHintTilt = 40;       // how much tilting hides the hint
  static constexpr double kDiscRadius = 40, kDiscReach = 150, kDiscX = 300;
  static constexpr double kDiscInstant = 0.1;

  GravityMaze();
  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void startPuzzle(int level);
  void onAccelerometer(const TiltReading& reading);
  bool fakeAccelerometer(const engine::Event& touch);

  GameFrame pFrame;
  std::unique_ptr<engine::PhysicsWorld> pWorld;
  std::unique_ptr<TiltMazeLevel> pLevel;
  std::unique_ptr<AccelerometerInstructions> pHint;
  double pTiltSum = 0;
  bool pHintHidden = false;   // for good, once the child has tilted enough
  bool pHintStarted = false;
  std::shared_ptr<engine::Circle> pDisc;  // only in the simulator
  engine::Point pDiscHome, pDiscOffset;

 private:
  void removeAccelerometer();
  engine::ListenerId accelerometer_ = 0;
};

void registerGravityMaze();

}  // namespace pawlette
