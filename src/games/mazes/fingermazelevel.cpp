/*
 * Builds a whole level in the constructor and afterwards only reacts: touches on the catcher steer
 * the ball through a mouse joint, the goal's contact ends the level, and the frame tick moves the
 * spotlight. The constructor stops early when a piece is absent, leaving the later members null,
 * so the other methods test for the ball, its body or the spot before using them.
 */
#include "games/mazes/fingermazelevel.h"

#include "core/coreinit.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

FingerMazeLevel::FingerMazeLevel(engine::Group& board, engine::PhysicsWorld& world, const FingerDoor& door, int level)
    : world_(world) {
  const auto& content = engine::rt().content();
  centre_ = {content.width / 2.0, content.height / 2.0};
  // Levels count from 1 and the door's arrays from 0. The level is not checked here, so the caller
  // must pass 1..3.
  const size_t i = static_cast<size_t>(level - 1);
  hintBelow_ = door.door == 5 && level == 2;

  // Under everything else of the level, and alone in taking its touches.
  pCatcher = engine::RectShape::create(&board, content.width, content.height);
  pCatcher->x = centre_.x;
  pCatcher->y = centre_.y;
  pCatcher->alpha = 0;
  pCatcher->hitTestable = true;
  pCatcher->addEventListener("touch", [this](const engine::Event& e) { return dragBall(e); });

  const engine::Point mazeAt{centre_.x + kMazeX, centre_.y};
  pMaze = mazePicture(board, door.door, level, door.width, door.height, mazeAt);
  const auto walls = readWallFile(door.door, level);
  // The catcher is already in place but pBall stays null, so playable() is false and hintPoint()
  // falls back to the centre.
  if (!walls || !pMaze) return;
  pMazeBody = wallBody(world, pMaze, *walls);

  const double size = door.ballSize[i];
  // The picture may be larger than the body: door 1 draws a ball of size 20 at 60.
  const double shown = door.ballPictureFixed ? kFixedBallPicture : size;
  pBall = mazeFolderPicture(board, door.ballPicture, shown, shown,
                            {centre_.x - door.start[i].x, centre_.y - door.start[i].y});
  if (!pBall) return;
  pBall->name = "ball";
  pBallBody = ballBody(world, pBall, {.size = size, .density = 0.2, .linearDamping = kBallDamping});

  // Measured from the picture's centre, unlike the start: door 1 level 1 has its goal at (cx - 170
  // + 300, cy + 163).
  pGoal = goalSquare(board, world, {mazeAt.x + door.goal[i].x, mazeAt.y + door.goal[i].y}, size);
  watchGoal(pBallBody, pGoal.body, pWon, [this] {
    pBall->visible = false;
    // Looked up at the contact, so the scene can set onWin after the constructor has returned.
    if (onWin) onWin({pGoal.square->x, pGoal.square->y});
  });

  if (door.spotlight) buildSpotlight(board, *door.spotlight, door.door);
}

void FingerMazeLevel::buildSpotlight(engine::Group& board, const std::string& colour, int door) {
  pSpotlight = engine::Group::create(&board);
  pSpotlight->x = centre_.x;
  pSpotlight->y = centre_.y;
  const std::string maskFile = std::string(kMazeFolder) + "mask" + std::to_string(door) + ".png";
  if (auto path = engine::rt().files().pathFor(maskFile)) pSpotlight->mask = engine::Mask::load(*path);
  if (!pSpotlight->mask) engine::log::write("[MAZES] - Missing mask " + maskFile);
  // The mask sits on the outer group and the cover in this inner one, so moving the hole does not
  // move the mask.
  pSpot = engine::Group::create(pSpotlight.get());
  const engine::Color tint = hex2rgb(colour);
  const double h = kSpotSize / 2;
  if (auto path = engine::rt().files().pathFor("games/mazes/lightmazes/mask.png")) {
    if (auto spot = engine::Image::create(pSpot.get(), path->string(), kSpotSize, kSpotSize)) spot->tint = tint;
  }
  // Round the hole: left and right reach 1332 out, top and bottom 960, so the cover holds
  // wherever the ball goes.
  struct Side {
    double w, h, x, y;
  };
  // Each strip is centred half its depth beyond the hole's edge: with h = 250 the left one is
  // centred at -916 and spans -1582 to -250. The tall side strips also fill the corners, so the
  // top and bottom ones need only the hole's width of 500.
  for (const Side& s : {Side{1332, 1920, -h - 666, 0}, Side{1332, 1920, h + 666, 0}, Side{500, 960, 0, -h - 480},
                        Side{500, 960, 0, h + 480}}) {
    auto r = engine::RectShape::create(pSpot.get(), s.w, s.h);
    r->x = s.x;
    r->y = s.y;
    r->fill = tint;
  }
  // Puts the hole over the ball at once instead of at the next tick.
  onEnterFrame();
}

engine::Point FingerMazeLevel::hintPoint() const {
  if (!pBall) return centre_;
  return hintBelow_ ? engine::Point{pBall->x, pBall->y + 200} : engine::Point{pBall->x + 200, pBall->y};
}

bool FingerMazeLevel::dragBall(const engine::Event& touch) {
  if (!pBallBody) return true;
  const std::string phase = touch.text("phase");
  const int id = static_cast<int>(touch.number("id"));
  const engine::Point at{touch.number("x"), touch.number("y")};
  auto& input = engine::rt().input();
  // Focus is kept per touch id, so moves and releases of a finger that did not begin here are
  // ignored. Two fingers that both began here share the one joint, and the latest event sets its
  // target.
  const bool focused = input.focus(id).get() == pCatcher.get();
  if (phase == "began") {
    input.setFocus(pCatcher, id);
    // One joint a level, made at the ball's centre by the first press.
    if (!pJoint || !pJoint->alive()) pJoint = world_.addMouseJoint(pBallBody, pBallBody->position());
    if (pJoint) pJoint->setTarget(at);
    if (onPress) onPress();
  } else if (phase == "moved" && focused) {
    if (pJoint) {
      pJoint->setTarget(at);
      pJoint->setDampingRatio(0);
    }
  } else if ((phase == "ended" || phase == "cancelled") && focused) {
    // The joint stays, aiming where the finger left: the ball comes to rest there.
    input.setFocus(nullptr, id);
  }
  return true;
}

void FingerMazeLevel::onEnterFrame() {
  if (!pSpot || !pBall) return;
  // The spot's position is relative to its parent, which stands at the content centre, while the
  // ball's is in board units.
  pSpot->x = pBall->x - centre_.x;
  pSpot->y = pBall->y - centre_.y;
  pSpot->toFront();
}

}  // namespace pawlette
