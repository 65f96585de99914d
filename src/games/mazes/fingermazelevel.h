#pragma once
// One level of the finger maze, built into its board group: a touch catcher over the whole
// screen, the maze picture with its walls as one static body, the ball (pulled towards the
// finger by a touch joint made at the first press, held back by the walls, stopped at once
// by its damping when nothing pulls), the unseen goal, and on the dark doors the spotlight:
// a cover in the door's colour, masked to the maze, with a soft hole that follows the ball.
//
// The board group is expected to stand at the content's origin, so its units are content
// units, which are the physics world's.
#include <functional>
#include <memory>

#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/physics/physics.h"
#include "games/mazes/mazedoors.h"
#include "games/mazes/physicsmaze.h"

namespace pawlette {

class FingerMazeLevel {
 public:
  static constexpr double kMazeX = -170;
  static constexpr double kFixedBallPicture = 60;
  static constexpr double kBallDamping = 1000;
  static constexpr double kSpotSize = 500;

  FingerMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const FingerDoor& door, int level);

  // False when the wall file is missing: the picture shows, with no ball, goal or hint.
  bool playable() const { return pBall != nullptr; }
  // Where the tap hint goes: right of the ball, below it on door 5 level 2.
  engine::Point hintPoint() const;

  // The catcher's touches. Consumes every touch.
  bool dragBall(const engine::Event& touch);
  // Every frame: the spotlight's hole follows the ball.
  void onEnterFrame();

  // Every press (the tap hint goes then), and the win: the first contact of the ball with
  // the goal; the ball is hidden by then.
  std::function<void()> onPress;
  std::function<void(engine::Point goal)> onWin;

  bool won() const { return *pWon; }

  std::shared_ptr<engine::RectShape> pCatcher;
  engine::ImagePtr pMaze;
  engine::BodyPtr pMazeBody;
  engine::ImagePtr pBall;
  engine::BodyPtr pBallBody;
  engine::MouseJointPtr pJoint;
  Goal pGoal;
  engine::GroupPtr pSpotlight, pSpot;

 private:
  void buildSpotlight(engine::Group& board, const std::string& colour, int door);

  engine::PhysicsWorld& world_;
  engine::Point centre_;
  bool hintBelow_ = false;
  std::shared_ptr<bool> pWon = std::make_shared<bool>(false);
};

}  // namespace pawlette
