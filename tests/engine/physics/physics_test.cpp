/*
 * Drives PhysicsWorld on a headless runtime and checks that bodies, the display objects they are
 * tied to, joints and contact listeners stay consistent, above all when something ends in the
 * middle of a step. PhysicsApp supplies the runtime, a layer and a world, while FingerBall and
 * TwoLandings build ready scenes on top of it. A world moves nothing until start(); from then on
 * the app's frames step it, the new positions are written to the objects, and contact listeners
 * are called. Positions are in content units, with 30 units to a metre, while gravity is given in
 * metres per second squared. The last test covers the runtime's own list of systems.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using engine::BodyPtr;
using engine::BodySpec;
using engine::BodyType;
using engine::Fixture;
using engine::PhysicsWorld;
using engine::Point;
using testing_support::HeadlessApp;

namespace {

constexpr double kFrame = engine::Runtime::kFrameMs;

// A world on a headless runtime with a layer to put objects in; the world goes before the
// runtime, as a scene's world does.
struct PhysicsApp {
  // Members are initialised in declaration order, and both the layer and the world need the app,
  // so it has to stay first.
  HeadlessApp app;
  engine::GroupPtr layer = engine::Group::create(&app->scenesLayer());
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(*app);

  ~PhysicsApp() { world.reset(); }

  // The 10 x 10 rectangle only carries the body. Collisions use the fixtures, so its size need not
  // match them.
  engine::DisplayObjectPtr object(double x, double y) {
    auto o = engine::RectShape::create(layer.get(), 10, 10);
    o->x = x;
    o->y = y;
    return o;
  }
  // Without a type in the spec the body is dynamic and falls under gravity.
  BodyPtr ball(double x, double y, double radius, BodySpec spec = {}) {
    return world->addBody(object(x, y), spec, {Fixture::circle(radius).withFriction(1)});
  }
  // A static box of w x h centred at (x, y).
  BodyPtr wall(double x, double y, double w, double h) {
    return world->addBody(object(x, y), {.type = BodyType::Static},
                          {Fixture::polygon({{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})});
  }
};

TEST(Physics, ABallFallsOnlyOnceStartedAndItsObjectFollows) {
  PhysicsApp p;
  p.world->setGravity({0, 20});
  BodyPtr ball = p.ball(100, 100, 10);
  // Gravity is set and the body exists, but start() has not been called, so half a second must
  // change nothing.
  p.app->advance(500);
  EXPECT_NEAR(ball->position().y, 100, 1e-4) << "a world that is not started does not step";
  p.world->start();
  p.app->advance(1000);
  // Box2D updates the velocity before the position, so n steps cover 10 * (1 + 1/n) metres: with
  // 30 steps that is 310 units rather than 300. The tolerance of 20 allows for this.
  p.world->stop();
  // 20 m/s^2 for one second is about 10 m, 300 units.
  EXPECT_NEAR(ball->position().y, 100 + 300, 20);
  auto obj = ball->object();
  EXPECT_DOUBLE_EQ(obj->y, ball->position().y);
  const double stoppedAt = ball->position().y;
  p.app->advance(500);
  EXPECT_DOUBLE_EQ(ball->position().y, stoppedAt);
}

// The object's own x and y are relative to its group, while the body uses content coordinates:
// (200, 50) + (10, 20) = (210, 70).
TEST(Physics, BodiesLiveInContentCoordinatesWhateverGroupTheirObjectIsIn) {
  PhysicsApp p;
  auto inner = engine::Group::create(p.layer.get());
  inner->x = 200;
  inner->y = 50;
  auto o = engine::Circle::create(inner.get(), 5);
  o->x = 10;
  o->y = 20;
  BodyPtr body = p.world->addBody(o, {}, {Fixture::circle(5)});
  EXPECT_NEAR(body->position().x, 210, 1e-4);
  EXPECT_NEAR(body->position().y, 70, 1e-4);
  // The way back subtracts the group's offset: (300, 300) - (200, 50) = (100, 250). The world was
  // never started, so setTransform() must move the object itself instead of leaving that to the
  // next step.
  body->setTransform({300, 300}, 45);
  EXPECT_NEAR(o->x, 100, 1e-9);
  EXPECT_NEAR(o->y, 250, 1e-9);
  EXPECT_NEAR(o->rotation, 45, 1e-9);
}

// A ball thrown at a thin wall at speeds from a slow roll to more than any game reaches
// (Box2D moves a body at most 2 m a step, 1800 units a second) stops on the near side.
TEST(Physics, ABallStopsAtAThinWallAtEverySpeed) {
  for (double speed : {100.0, 900.0, 1800.0, 6000.0}) {
    for (double radius : {7.5, 20.0}) {
      PhysicsApp p;
      p.world->setGravity({0, 0});
      // The wall is 10 units thick, far less than the fastest ball covers in a step, so checking
      // for overlap only at the end of a step would miss it.
      p.wall(400, 300, 10, 400);  // from x 395 to 405
      BodyPtr ball = p.ball(200, 300, radius);
      ball->setLinearVelocity({speed, 0});
      p.world->start();
      double furthest = 0;
      // The slowest case needs the most time: at 100 units a second the small ball has 395 - 7.5 -
      // 200 = 187.5 units to go, nearly 1.9 s. Keeping the maximum over all frames means a ball
      // that went in and bounced back out is still noticed.
      for (int i = 0; i < 90; ++i) {
        p.app->frame();
        furthest = std::max(furthest, ball->position().x);
      }
      // The ball's leading edge may pass the near face at 395 by less than one unit. The lower
      // bound shows that it really got there and did not stop early.
      EXPECT_LT(furthest + radius, 396) << "speed " << speed << " radius " << radius;
      EXPECT_GT(furthest + radius, 390) << "speed " << speed << " radius " << radius;
    }
  }
}

// The finger maze's ball: damped so hard that only the joint moves it.
struct FingerBall {
  PhysicsApp p;
  BodyPtr ball;
  engine::MouseJointPtr joint;
  // The joint takes hold at the ball's own position, so nothing pulls until a test calls
  // setTarget(). Sleeping is turned off so that the ball keeps being simulated while it waits.
  FingerBall() {
    p.world->setGravity({0, 0});
    ball = p.world->addBody(p.object(100, 100), {.linearDamping = 1000, .sleepingAllowed = false},
                            {Fixture::circle(10).withDensity(0.2).withFriction(1)});
    joint = p.world->addMouseJoint(ball, ball->position());
    p.world->start();
  }
};

TEST(Physics, AMouseJointPullsTheBallToTheFingerAndItStaysThere) {
  FingerBall f;
  ASSERT_TRUE(f.joint);
  // The 200 ms check catches the ball on its way between 100 and 600, which a joint that simply
  // placed it at the target would fail.
  f.joint->setTarget({600, 400});
  f.p.app->advance(200);
  const Point halfway = f.ball->position();
  EXPECT_GT(halfway.x, 110);
  EXPECT_LT(halfway.x, 600) << "the ball travels, it does not jump";
  f.p.app->advance(1500);
  EXPECT_NEAR(f.ball->position().x, 600, 1);
  EXPECT_NEAR(f.ball->position().y, 400, 1);
  // An undamped spring would normally swing about its target. Here the ball's own linear damping
  // of 1000 has to hold it still.
  f.joint->setDampingRatio(0);
  f.p.app->advance(1000);
  EXPECT_NEAR(f.ball->position().x, 600, 1) << "with no spring damping the ball still rests at the target";
}

TEST(Physics, AMouseJointPullsTheBallAgainstAWallButNotThroughIt) {
  FingerBall f;
  // The near face is at x = 295, so a ball of radius 10 should rest with its centre near 285. The
  // first target lies short of the wall and the others beyond it, and the pull grows with the
  // distance.
  f.p.wall(300, 100, 10, 300);
  for (double x : {200.0, 400.0, 900.0, 3000.0}) {  // the finger flung further each time
    f.joint->setTarget({x, 100});
    f.p.app->advance(1000);
    EXPECT_LT(f.ball->position().x, 295) << "target x " << x;
  }
  // Without this, a ball that never reached the wall would pass the test too.
  EXPECT_GT(f.ball->position().x, 280);
}

TEST(Physics, AnEndedBodyClearsItsJointsAndHandlesStaySafe) {
  FingerBall f;
  auto obj = f.ball->object();
  EXPECT_EQ(f.p.world->jointCount(), 1);
  // No frame runs between this call and the checks, so removing the object has to end the body and
  // its joint at once.
  obj->removeSelf();
  EXPECT_EQ(f.p.world->bodyCount(), 0) << "no body outlives its object";
  EXPECT_FALSE(f.ball->alive());
  EXPECT_FALSE(f.joint->alive());
  EXPECT_EQ(f.p.world->jointCount(), 0);
  f.joint->setTarget({5, 5});  // handles of ended things do nothing
  f.ball->setLinearVelocity({5, 5});
  f.p.app->advance(100);
  // Joining to an ended body gives an empty handle.
  EXPECT_FALSE(f.p.world->addMouseJoint(f.ball, {0, 0}));
}

TEST(Physics, RemovingAParentGroupEndsTheBodiesUnderIt) {
  PhysicsApp p;
  auto group = engine::Group::create(p.layer.get());
  auto o = engine::Circle::create(group.get(), 5);
  BodyPtr body = p.world->addBody(o, {}, {Fixture::circle(5)});
  p.world->start();
  // One step with the body in place, so that the removal hits a world that is already running.
  p.app->frame();
  group->removeSelf();
  // The object goes indirectly here, through its group. The world must cope with that in its next
  // frame and not write to an object that is gone.
  p.app->frame();
  EXPECT_FALSE(body->alive());
  EXPECT_EQ(p.world->bodyCount(), 0);
}

TEST(Physics, AWorldThatEndsLeavesDeadHandles) {
  PhysicsApp p;
  BodyPtr ball = p.ball(0, 0, 5);
  auto joint = p.world->addMouseJoint(ball, {0, 0});
  p.world->start();
  // The world is still started when it goes, so its destructor must also take its step out of the
  // runtime, or the frames below would step a dead world.
  p.world.reset();
  EXPECT_FALSE(ball->alive());
  EXPECT_FALSE(joint->alive());
  ball->setTransform({1, 1}, 0);
  p.app->advance(100);  // and nothing steps any more
}

// The ball's centre meets the floor at 300 - 5 - 10 = 285, after about half a second of falling.
// It then lies there for over a second, and this lasting contact must not be reported again.
TEST(Physics, ContactsArriveAfterTheStepOnBothBodiesOnce) {
  PhysicsApp p;
  p.world->setGravity({0, 20});
  BodyPtr floor = p.wall(100, 300, 400, 10);
  BodyPtr ball = p.ball(100, 200, 10);
  std::vector<std::string> seen;
  ball->onBeginContact([&](const engine::Contact& c) {
    EXPECT_EQ(c.self, ball);
    EXPECT_EQ(c.other, floor);
    // The ball's object is already where the step put the ball.
    EXPECT_DOUBLE_EQ(ball->object()->y, ball->position().y);
    seen.push_back("ball");
  });
  floor->onBeginContact([&](const engine::Contact& c) {
    EXPECT_EQ(c.other, ball);
    seen.push_back("floor");
  });
  p.world->start();
  p.app->advance(2000);  // lands and lies there
  // The order in which the two bodies are told is left open, so the names are sorted before
  // comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"ball", "floor"}));
}

// Two balls that land on a floor in the same step.
struct TwoLandings {
  PhysicsApp p;
  BodyPtr floor, a, b;
  // Equal heights and radii make both balls touch in the same step, so two contacts are waiting
  // when the first listener runs. They are 80 units apart and do not touch each other.
  TwoLandings() {
    p.world->setGravity({0, 20});
    floor = p.wall(100, 300, 400, 10);
    a = p.ball(60, 200, 10);
    b = p.ball(140, 200, 10);
  }
};

TEST(Physics, AContactListenerMayRemoveAndAddBodies) {
  TwoLandings t;
  auto& [p, floor, a, b] = t;
  // The first to be told removes both balls and adds another.
  int calls = 0;
  BodyPtr added;
  // Ends one body through its object and the other through destroyBody(), including the body whose
  // contact is being reported. The delivery loop must therefore check that a body is still alive
  // before each call.
  auto onLanding = [&](const engine::Contact&) {
    ++calls;
    a->object()->removeSelf();
    p.world->destroyBody(b);
    added = p.ball(100, 100, 10);
  };
  a->onBeginContact(onLanding);
  b->onBeginContact(onLanding);
  p.world->start();
  p.app->advance(2000);
  EXPECT_EQ(calls, 1) << "a removed body hears no more of its contacts";
  EXPECT_FALSE(a->alive());
  EXPECT_FALSE(b->alive());
  ASSERT_TRUE(added && added->alive());
  EXPECT_NEAR(added->position().y, 300 - 5 - 10, 1) << "the body added in the listener landed too";
  // The floor and the added ball remain.
  EXPECT_EQ(p.world->bodyCount(), 2);
}

TEST(Physics, AContactListenerMayEndTheWorld) {
  TwoLandings t;
  auto& [p, floor, a, b] = t;
  int calls = 0;
  auto endWorld = [&](const engine::Contact&) {
    ++calls;
    // This destroys the world while it is still handing out contacts. Once a listener returns, the
    // delivery code must find out that the world is gone before using any of its members, and drop
    // the contacts that are left.
    p.world.reset();
  };
  a->onBeginContact(endWorld);
  b->onBeginContact(endWorld);
  floor->onBeginContact(endWorld);
  p.world->start();
  p.app->advance(2000);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a->alive());
}

// The way games hold a world: made at scene creation, stepped from show "did", gone with
// the scene. Here the scene is left from inside a contact listener.
class PhysicsScene : public engine::Scene {
 public:
  // Static because the scene instance no longer exists when the test reads the count.
  static inline int destroyed = 0;
  void create(const engine::SceneEvent&) override {
    world_ = std::make_unique<PhysicsWorld>(engine::rt());
    world_->setGravity({0, 20});
    auto floorObj = engine::RectShape::create(&view(), 400, 10);
    floorObj->x = 200;
    floorObj->y = 300;
    world_->addBody(floorObj, {.type = BodyType::Static},
                    {Fixture::polygon({{-200, -5}, {200, -5}, {200, 5}, {-200, 5}})});
    // Both balls start 35 units above their resting height and land in the same step, so a second
    // contact is pending when the first one asks for the scene change.
    for (double x : {100.0, 300.0}) {
      auto ballObj = engine::Circle::create(&view(), 10);
      ballObj->x = x;
      ballObj->y = 250;
      auto ball = world_->addBody(ballObj, {}, {Fixture::circle(10)});
      ball->onBeginContact([](const engine::Contact&) { engine::rt().scenes().gotoScene("next"); });
    }
  }
  void show(const engine::SceneEvent& e) override {
    if (e.phase == engine::ScenePhase::Did) world_->start();
  }
  // The world goes here, together with the scene's content, rather than waiting for the scene
  // object's destructor.
  void destroy() override {
    world_.reset();
    ++destroyed;
  }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

// Removing hidden scenes while this one is about to show destroys the scene just left during the
// change, instead of keeping it for a later visit.
class PurgingScene : public engine::Scene {
  void show(const engine::SceneEvent& e) override {
    if (e.phase == engine::ScenePhase::Will) engine::rt().scenes().removeHidden();
  }
};

TEST(Physics, ASceneLeftFromAContactListenerTakesItsWorldAlong) {
  HeadlessApp app;
  // The counter outlives a single test run, so it is set back first.
  PhysicsScene::destroyed = 0;
  app->scenes().registerScene("balls", [] { return std::make_unique<PhysicsScene>(); });
  app->scenes().registerScene("next", [] { return std::make_unique<PurgingScene>(); });
  app->scenes().gotoScene("balls");
  app->advance(3000);
  EXPECT_EQ(app->scenes().currentName(), "next");
  EXPECT_EQ(PhysicsScene::destroyed, 1);
  // Further frames would step the old world if its frame work had outlived the scene.
  app->advance(500);
}

struct RefusedCase {
  const char* what;
  Fixture fixture;
};

// A bad shape costs only that fixture: the body is still created, with no fixtures, and a line
// goes to the log.
TEST(Physics, ShapesBox2DCannotTakeAreRefusedWithALine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Box2D polygons take three to eight corners, so two and nine both fail. The sliver is 0.01 / 30
  // = 0.0003 m thick, below Box2D's tolerance of 0.005 m. 1e300 is finite as a double but becomes
  // infinite in the floats that Box2D uses.
  const RefusedCase cases[] = {
      {"two corners", Fixture::polygon({{0, 0}, {10, 0}})},
      {"corners on one line", Fixture::polygon({{0, 0}, {10, 0}, {20, 0}, {30, 0}})},
      {"a sliver", Fixture::polygon({{0, 0}, {100, 0}, {100, 0.01}, {0, 0.01}})},
      {"all in one point", Fixture::polygon({{5, 5}, {5, 5}, {5, 5}})},
      {"a corner not a number", Fixture::polygon({{0, 0}, {10, 0}, {nan, 10}})},
      {"a corner at infinity", Fixture::polygon({{0, 0}, {10, 0}, {1e300, 10}})},
      {"nine corners", Fixture::polygon({{0, 0}, {10, -5}, {20, -6}, {30, -5}, {40, 0}, {40, 10}, {30, 15},
                                         {20, 16}, {10, 15}})},
      {"no radius", Fixture::circle(0)},
      {"a radius not a number", Fixture::circle(nan)},
      {"negative density", Fixture::circle(5).withDensity(-1)},
      {"friction not a number", Fixture::circle(5).withFriction(nan)},
  };
  PhysicsApp p;
  for (const RefusedCase& c : cases) {
    // A new capture for each case, so that a line logged for an earlier shape cannot satisfy this
    // one.
    engine::log::Capture log;
    BodyPtr body = p.world->addBody(p.object(0, 0), {.type = BodyType::Static}, {c.fixture});
    ASSERT_TRUE(body) << c.what;
    EXPECT_EQ(body->fixtureCount(), 0) << c.what;
    EXPECT_TRUE(log.contains("[PHYSICS]")) << c.what;
  }
  // A good shape in the same list still counts; corners may come in either winding.
  BodyPtr mixed = p.world->addBody(p.object(0, 0), {.type = BodyType::Static},
                                   {Fixture::circle(0), Fixture::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}})});
  EXPECT_EQ(mixed->fixtureCount(), 1);
}

// These inputs give an empty handle, unlike a bad fixture, which still leaves a body: no object, a
// removed object, an object that already has a body, a position that is not a number, and negative
// damping.
TEST(Physics, BodiesAreRefusedForMissingObjectsAndSecondBodies) {
  PhysicsApp p;
  EXPECT_FALSE(p.world->addBody(nullptr, {}));
  auto removed = p.object(0, 0);
  removed->removeSelf();
  EXPECT_FALSE(p.world->addBody(removed, {}));
  auto o = p.object(0, 0);
  EXPECT_TRUE(p.world->addBody(o, {}, {Fixture::circle(3)}));
  EXPECT_FALSE(p.world->addBody(o, {}, {Fixture::circle(3)}));
  o->x = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(p.world->addBody(p.object(std::nan(""), 0), {}));
  EXPECT_FALSE(p.world->addBody(p.object(0, 0), {.linearDamping = -1}));
}

// A wall that turns by angular velocity sweeps the ball along instead of passing through it.
TEST(Physics, AKinematicTurningWallCarriesTheBallRatherThanPassingIt) {
  PhysicsApp p;
  p.world->setGravity({0, 0});
  // An arm from the centre (400, 300) to the right, turning clockwise at 60 degrees a second.
  auto armObj = p.object(400, 300);
  BodyPtr arm = p.world->addBody(armObj, {.type = BodyType::Kinematic},
                                 {Fixture::polygon({{0, -5}, {200, -5}, {200, 5}, {0, 5}})});
  arm->setAngularVelocity(60);
  // Seen from the centre the ball is at atan2(40, 150), about 15 degrees, so the arm reaches it
  // early in the second. It is about 155 units out, well within the arm's length of 200.
  BodyPtr ball = p.ball(550, 340, 8, {.sleepingAllowed = false});  // below the arm, in its way
  p.world->start();
  p.app->advance(1000);
  EXPECT_NEAR(arm->rotation(), 60, 1);
  EXPECT_NEAR(armObj->rotation, 60, 1) << "the object turns with its body";
  // The ball is pushed ahead of the arm: still on the clockwise side of it.
  const Point rel{ball->position().x - 400, ball->position().y - 300};
  // With y pointing down, atan2 grows clockwise just as rotation does, so the two angles can be
  // compared directly.
  const double ballAngle = std::atan2(rel.y, rel.x) * 180 / M_PI;
  EXPECT_GT(ballAngle, arm->rotation());
}

TEST(Runtime, ASystemRemovedWhileSystemsRunIsNotCalledAgain) {
  HeadlessApp app;
  std::vector<std::string> calls;
  // Captured by reference, because the id is known only after the second system is added, by which
  // time the first lambda already exists. That lambda first runs in frame(), when the id is set.
  engine::SystemId second = 0;
  app->addSystem(engine::Phase::Simulation, [&](double) {
    calls.push_back("first");
    app->removeSystem(second);
  });
  second = app->addSystem(engine::Phase::Simulation, [&](double) { calls.push_back("second"); });
  app->frame();
  // The second frame removes an id that is already gone, which must do no harm.
  app->frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
