#pragma once
// What the three physics mazes build alike: the maze picture, the walls of its wall file as
// bodies, the ball, and the goal whose first touch by the ball wins the level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "games/mazes/wallfile.h"

namespace pawlette {

constexpr const char* kMazeFolder = "games/mazes/resource/";

// "games/mazes/resource/maze<door>_<level>.png" at its size, centred at `at` in parent.
engine::ImagePtr mazePicture(engine::Group& parent, int door, int level, double width, double height, engine::Point at);

// The picture of the maze folder at the size given, centred at `at`; null and a line when it
// cannot be read.
engine::ImagePtr mazeFolderPicture(engine::Group& parent, const std::string& name, double width, double height,
                                   engine::Point at);

// One body on the object (static, or kinematic for a disk that turns) with a polygon for
// each wall, the corners of rectWorldCoordinates taken about the object's centre, friction
// 1 and density 1.
engine::BodyPtr wallBody(engine::PhysicsWorld& world, const engine::DisplayObjectPtr& object,
                         const std::vector<WallRecord>& walls, engine::BodyType type = engine::BodyType::Static);

struct BallSpec {
  double size = 20;     // the body's diameter
  double density = 0.2;
  double linearDamping = 0;
};
// A dynamic circle on the object: the ball's size across, friction 1, bounce 0; it never
// sleeps and may spin.
engine::BodyPtr ballBody(engine::PhysicsWorld& world, const engine::DisplayObjectPtr& object, const BallSpec& spec);

// The goal: a fully transparent square with the ball's size as its side, centred at `at`,
// with a solid body (static, or kinematic for one carried round by a disk).
struct Goal {
  std::shared_ptr<engine::RectShape> square;
  engine::BodyPtr body;
};
Goal goalSquare(engine::Group& parent, engine::PhysicsWorld& world, engine::Point at, double size,
                engine::BodyType type = engine::BodyType::Static);

// Calls won once, at the first contact between the ball and the goal after it is made; every
// later contact is ignored. The level's own won flag says whether it happened.
void watchGoal(const engine::BodyPtr& ball, const engine::BodyPtr& goal, const std::shared_ptr<bool>& wonFlag,
               std::function<void()> won);

}  // namespace pawlette
