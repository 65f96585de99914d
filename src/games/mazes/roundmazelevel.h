#pragma once
// One level of the rotating maze, built into its board group: the round maze picture is a
// disk turning about the maze centre, its walls one kinematic body on it (turned by angular
// velocity, so the walls sweep the ball along rather than jump through it), a white ball
// falling through it under the world's steady gravity, and the unseen goal, which keeps its
// place on the disk as it turns. A missing wall file leaves the disk alone: no walls, ball
// or goal.
#include <functional>
#include <memory>

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "games/mazes/mazedoors.h"
#include "games/mazes/physicsmaze.h"

namespace pawlette {

class RoundMazeLevel {
 public:
  static constexpr double kFramesPerSecond = 30;

  RoundMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const RoundDoor& door, int level);

  // The disk's turning speed in degrees a frame, clockwise; none until the knob first moves.
  void setSpeed(double degreesPerFrame);
  std::optional<double> speed() const { return pSpeed; }
  // Every frame: carries the goal round with the disk, where it will be after this frame's
  // step. Nothing once won, or while the disk has no speed.
  void onEnterFrame();

  bool playable() const { return pBall != nullptr; }
  // The win: the first contact of the ball with the goal. The ball is hidden and the disk
  // stops by then.
  std::function<void(engine::Point goal)> onWin;
  bool won() const { return *pWon; }

  engine::Point pMazeCentre;
  engine::ImagePtr pDisk;
  engine::BodyPtr pDiskBody;
  std::shared_ptr<engine::Circle> pBall;
  engine::BodyPtr pBallBody;
  Goal pGoal;
  double pGoalAngle = 0, pGoalDistance = 0;  // the goal's polar place on the disk, radians

 private:
  void placeGoal(double rotationDegrees);

  std::optional<double> pSpeed;
  std::shared_ptr<bool> pWon = std::make_shared<bool>(false);
};

}  // namespace pawlette
