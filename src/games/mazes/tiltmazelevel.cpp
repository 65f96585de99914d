/*
 * Builds a tilt level in one pass: picture, wall bodies, ball, then goal and win watch. Nothing
 * runs per frame here; the ball moves by the world's gravity, for which tiltGravity turns a device
 * reading into a vector.
 */
#include "games/mazes/tiltmazelevel.h"

#include "engine/runtime/runtime.h"

namespace pawlette {

engine::Point tiltGravity(double rx, double ry) { return {-ry * kTiltGravityScale, -rx * kTiltGravityScale}; }

TiltMazeLevel::TiltMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const TiltDoor& door, int level) {
  const auto& content = engine::rt().content();
  const engine::Point c{content.width / 2.0, content.height / 2.0};
  const size_t i = static_cast<size_t>(level - 1);
  pMazeCentre = {c.x + door.centre.x, c.y + door.centre.y};
  pMaze = mazePicture(board, door.door, level, door.width, door.height, pMazeCentre);

  // Each wall a rectangle turned about its left-middle point, with a body of its own.
  for (const WallRecord& wall : readWallFile(door.door, level).value_or(std::vector<WallRecord>{})) {
    auto rect = engine::RectShape::create(&board, wall.width, wall.height);
    rect->anchorX = 0;
    rect->anchorY = 0.5;
    rect->x = pMazeCentre.x + wall.x;
    rect->y = pMazeCentre.y + wall.y;
    rect->rotation = wall.rotation;
    rect->fill = {1, 0, 0, 0.7f};
    rect->alpha = 0;
    // Corners are measured from the left-middle anchor, not the rectangle's middle: a 100 by 20
    // wall runs from (0, -10) to (100, 10).
    const double h = wall.height / 2;
    world.addBody(rect, {.type = engine::BodyType::Static},
                  {engine::Fixture::polygon({{0, -h}, {wall.width, -h}, {wall.width, h}, {0, h}}).withFriction(1)});
    pWalls.push_back(rect);
  }

  const double size = door.ballSize[i];
  // The start is subtracted from the content centre, while the goal is added to the maze centre.
  pBall = mazeFolderPicture(board, door.ballPicture, size, size, {c.x - door.start[i].x, c.y - door.start[i].y});
  // Without the ball there is no goal either, and onWin is never called.
  if (!pBall) return;
  pBall->name = "ball";
  pBallBody = ballBody(world, pBall, {.size = size, .density = kBallDensity});
  pGoal = goalSquare(board, world, {pMazeCentre.x + door.goal[i].x, pMazeCentre.y + door.goal[i].y}, size);
  watchGoal(pBallBody, pGoal.body, pWon, [this] {
    pBall->visible = false;
    if (onWin) onWin({pGoal.square->x, pGoal.square->y});
  });
}

}  // namespace pawlette
