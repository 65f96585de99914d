/*
 * Turns plain maze data into display objects and physics bodies. The picture helpers build image
 * paths and position the result, and the body helpers attach fixtures to an object that the caller
 * has already made. The goal's body is passed on to watchGoal, which listens on the ball and
 * shares the level's won flag with its caller.
 */
#include "games/mazes/physicsmaze.h"

#include "games/gameart.h"

namespace pawlette {

engine::ImagePtr mazeFolderPicture(engine::Group& parent, const std::string& name, double width, double height,
                                   engine::Point at) {
  auto image = gamePicture(&parent, kMazeFolder + name, width, height);
  if (image) image->x = at.x, image->y = at.y;
  return image;
}

engine::ImagePtr mazePicture(engine::Group& parent, int door, int level, double width, double height, engine::Point at) {
  return mazeFolderPicture(parent, "maze" + std::to_string(door) + "_" + std::to_string(level) + ".png", width, height,
                           at);
}

engine::BodyPtr wallBody(engine::PhysicsWorld& world, const engine::DisplayObjectPtr& object,
                         const std::vector<WallRecord>& walls, engine::BodyType type) {
  std::vector<engine::Fixture> shapes;
  shapes.reserve(walls.size());
  for (const WallRecord& wall : walls) {
    // The eight numbers are four x, y corner pairs, taken in order round the wall.
    const auto c = rectWorldCoordinates(wall);
    shapes.push_back(engine::Fixture::polygon({{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}})
                         .withFriction(1)
                         .withDensity(1));
  }
  return world.addBody(object, {.type = type}, shapes);
}

engine::BodyPtr ballBody(engine::PhysicsWorld& world, const engine::DisplayObjectPtr& object, const BallSpec& spec) {
  return world.addBody(object, {.linearDamping = spec.linearDamping, .sleepingAllowed = false},
                       {engine::Fixture::circle(spec.size / 2).withFriction(1).withBounce(0).withDensity(spec.density)});
}

Goal goalSquare(engine::Group& parent, engine::PhysicsWorld& world, engine::Point at, double size,
                engine::BodyType type) {
  Goal goal;
  goal.square = engine::RectShape::create(&parent, size, size);
  goal.square->x = at.x;
  goal.square->y = at.y;
  goal.square->alpha = 0;
  goal.square->name = "goal";
  // The corners are relative to the square's centre, so a size of 20 gives -10 to 10 each way.
  const double h = size / 2;
  goal.body = world.addBody(goal.square, {.type = type},
                            {engine::Fixture::polygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}})});
  return goal;
}

void watchGoal(const engine::BodyPtr& ball, const engine::BodyPtr& goal, const std::shared_ptr<bool>& wonFlag,
               std::function<void()> won) {
  if (!ball || !goal) return;
  // The listener holds goal and flag weakly, so it keeps neither alive; once the flag is gone,
  // contacts do nothing.
  std::weak_ptr<engine::Body> goalRef = goal;
  std::weak_ptr<bool> flag = wonFlag;
  ball->onBeginContact([goalRef, flag, won = std::move(won)](const engine::Contact& c) {
    auto w = flag.lock();
    // The flag is set before won runs, so a contact raised from inside won is already ignored.
    if (!w || *w || c.other != goalRef.lock()) return;
    *w = true;
    won();
  });
}

}  // namespace pawlette
