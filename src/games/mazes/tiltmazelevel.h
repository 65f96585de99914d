#pragma once
// One level of the tilt maze, built into its board group: the maze picture at its maze
// centre, each wall of the wall file an unseen rectangle with a static body of its own, the
// ball (heavy, undamped, rolling wherever the world's gravity pulls it) and the unseen goal.
// A missing wall file gives a maze with no walls.
//
// The world's gravity follows the device: a reading of gravity components Rx, Ry along the
// device's own axes (as held in portrait) gives (-Ry x 20, -Rx x 20) in the landscape the
// app is played in.
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "games/mazes/mazedoors.h"
#include "games/mazes/physicsmaze.h"

namespace pawlette {

constexpr double kTiltGravityScale = 20;
engine::Point tiltGravity(double rx, double ry);

class TiltMazeLevel {
 public:
  static constexpr double kBallDensity = 10;

  TiltMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const TiltDoor& door, int level);

  // The win: the first contact of the ball with the goal; the ball is hidden by then.
  std::function<void(engine::Point goal)> onWin;
  bool won() const { return *pWon; }

  engine::Point pMazeCentre;
  engine::ImagePtr pMaze;
  std::vector<std::shared_ptr<engine::RectShape>> pWalls;
  engine::ImagePtr pBall;
  engine::BodyPtr pBallBody;
  Goal pGoal;

 private:
  std::shared_ptr<bool> pWon = std::make_shared<bool>(false);
};

}  // namespace pawlette
