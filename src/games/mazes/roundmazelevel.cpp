/*
 * Builds one disk level and keeps its goal in step with the turning picture. The constructor
 * stores the goal's place as an angle and a distance from the maze centre; setSpeed turns the wall
 * body, and onEnterFrame works out the goal's position and velocity from the disk's current
 * rotation. After the win neither of them moves anything.
 */
#include "games/mazes/roundmazelevel.h"

#include <cmath>

#include "engine/runtime/runtime.h"

namespace pawlette {

RoundMazeLevel::RoundMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const RoundDoor& door, int level) {
  const auto& content = engine::rt().content();
  // Levels count from 1, the door's lists from 0.
  const size_t i = static_cast<size_t>(level - 1);
  pMazeCentre = {content.width / 2.0 + door.centre.x, content.height / 2.0 + door.centre.y};
  pDisk = mazePicture(board, door.door, level, door.width, door.height, pMazeCentre);
  if (pDisk) pDisk->name = "disk";
  const auto walls = readWallFile(door.door, level);
  // Leaving here keeps pBall null, which is what playable() reports.
  if (!walls || !pDisk) return;
  pDiskBody = wallBody(world, pDisk, *walls, engine::BodyType::Kinematic);

  const double size = door.ballSize[i];
  pBall = engine::Circle::create(&board, size / 2);
  pBall->x = pMazeCentre.x + door.start[i].x;
  pBall->y = pMazeCentre.y + door.start[i].y;
  pBall->name = "ball";
  // White on the pale disk: an ink edge keeps it in sight.
  pBall->strokeWidth = 3;
  pBall->stroke = {0.23f, 0.13f, 0.26f, 1};
  pBallBody = ballBody(world, pBall, {.size = size, .density = 0.2});

  const engine::Point g = door.goal[i];
  pGoalAngle = std::atan2(g.y, g.x);
  pGoalDistance = std::hypot(g.x, g.y);
  pGoal = goalSquare(board, world, {pMazeCentre.x + g.x, pMazeCentre.y + g.y}, size, engine::BodyType::Kinematic);
  watchGoal(pBallBody, pGoal.body, pWon, [this] {
    pBall->visible = false;
    if (pDiskBody) pDiskBody->setAngularVelocity(0);
    // onEnterFrame stops updating the goal once won, so its last velocity would carry it on.
    if (pGoal.body) pGoal.body->setLinearVelocity({0, 0});
    if (onWin) onWin({pGoal.square->x, pGoal.square->y});
  });
}

void RoundMazeLevel::setSpeed(double degreesPerFrame) {
  pSpeed = degreesPerFrame;
  if (pDiskBody && !won()) pDiskBody->setAngularVelocity(degreesPerFrame * kFramesPerSecond);
}

void RoundMazeLevel::placeGoal(double rotationDegrees) {
  // A goal at (30, 40) is 50 from the centre; a quarter turn clockwise takes it to (-40, 30).
  const double r = rotationDegrees * M_PI / 180 + pGoalAngle;
  pGoal.body->setTransform({pMazeCentre.x + pGoalDistance * std::cos(r), pMazeCentre.y + pGoalDistance * std::sin(r)},
                           0);
}

void RoundMazeLevel::onEnterFrame() {
  // Tests whether a speed was ever set: a speed of 0 passes and gives the goal a velocity of 0.
  if (won() || !pSpeed || !pGoal.body || !pDisk) return;
  placeGoal(pDisk->rotation);
  // Moving with the disk through the step, the goal is where the disk takes it.
  const double w = *pSpeed * kFramesPerSecond * M_PI / 180;
  // The velocity is the tangent of the goal's circle: 2 degrees a frame is 60 a second, about 1.05
  // radians, so a goal 50 to the right of the centre moves down at about 52 a second.
  const double r = pDisk->rotation * M_PI / 180 + pGoalAngle;
  pGoal.body->setLinearVelocity({-w * pGoalDistance * std::sin(r), w * pGoalDistance * std::cos(r)});
}

}  // namespace pawlette
