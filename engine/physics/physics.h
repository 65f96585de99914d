#pragma once
// Rigid bodies on Box2D, one world per scene. The world works in content units (30 of them
// a metre, the one place that scale lives); gravity is given in metres per second squared,
// as the games name it ("gravity (0, 20)"), velocities in content units per second and
// angles in degrees, clockwise on screen like display rotations.
//
// Every body belongs to a display object. Once started, the world takes one 1/30 s step a
// frame (8 velocity and 10 position iterations, continuous collision on) in the frame's
// simulation phase; after the step, objects of moving bodies are put where their bodies are,
// and only then are the contacts that began in the step delivered, so a contact listener may
// add, move or remove bodies, or end the whole world. A body ends with its display object
// (removed by any path) and at the latest with its world; a body that ends takes the joints
// on it along, and handles to ended bodies and joints stay safe to call and do nothing.
//
// Box2D stops the program on shapes it cannot use, so every number is checked here first:
// a shape that is not finite, too small or too thin is refused with a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/display.h"

class b2Body;
class b2MouseJoint;
class b2World;

namespace engine {

class Runtime;

enum class BodyType { Static, Kinematic, Dynamic };

// One shape of a body, in content units about the body's origin (the object's position),
// unaffected by the object's scale.
struct Fixture {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Circle;
  double radius = 0;
  Point centre;
  std::vector<Point> corners;  // convex, up to 8, in any winding
  double density = 1;          // kg per square metre
  double friction = 0.3;
  double bounce = 0;
  bool sensor = false;  // reports contacts without pushing back

  static Fixture circle(double radius, Point centre = {});
  static Fixture polygon(std::vector<Point> corners);
  Fixture& withDensity(double d) { return density = d, *this; }
  Fixture& withFriction(double f) { return friction = f, *this; }
  Fixture& withBounce(double b) { return bounce = b, *this; }
  Fixture& asSensor() { return sensor = true, *this; }
};

struct BodySpec {
  BodyType type = BodyType::Dynamic;
  double linearDamping = 0;
  double angularDamping = 0;
  bool sleepingAllowed = true;
  bool fixedRotation = false;
  bool bullet = false;  // continuous collision against other moving bodies too
};

class Body;
using BodyPtr = std::shared_ptr<Body>;

// A contact that began in the last step, seen from one of its two bodies.
struct Contact {
  BodyPtr self;
  BodyPtr other;
};

class Body : public std::enable_shared_from_this<Body> {
 public:
  using ContactListener = std::function<void(const Contact&)>;

  // False once the body has ended (its object removed, destroyBody, or its world gone).
  bool alive() const { return body_ != nullptr; }
  DisplayObjectPtr object() const { return object_.lock(); }
  BodyType type() const { return type_; }

  // False (logged) for a shape that Box2D cannot take; the body keeps its other shapes.
  bool addFixture(const Fixture& fixture);
  int fixtureCount() const;

  // Content coordinates of the body's origin, and its angle in degrees.
  Point position() const;
  double rotation() const;
  // Puts the body (and its object) at once at a content point and angle.
  void setTransform(Point position, double rotationDegrees);

  Point linearVelocity() const;  // content units per second
  void setLinearVelocity(Point velocity);
  double angularVelocity() const;  // degrees per second, clockwise
  void setAngularVelocity(double degreesPerSecond);
  double mass() const;  // kg
  bool awake() const;

  // Called after each step in which a contact with another body began.
  void onBeginContact(ContactListener listener) { listeners_.push_back(std::move(listener)); }

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;
  std::weak_ptr<DisplayObject> object_;
  BodyType type_ = BodyType::Dynamic;
  std::vector<ContactListener> listeners_;
};

// A touch joint: pulls a point of its body towards a target like a spring, up to a force.
class MouseJoint {
 public:
  bool alive() const { return joint_ != nullptr; }
  void setTarget(Point target);  // content coordinates
  Point target() const;
  void setFrequency(double hertz);
  void setDampingRatio(double ratio);
  void setMaxForce(double newtons);
  double maxForce() const;

 private:
  friend class PhysicsWorld;
  void applySpring();
  b2MouseJoint* joint_ = nullptr;
  double frequency_ = 0, dampingRatio_ = 0;
};
using MouseJointPtr = std::shared_ptr<MouseJoint>;

class PhysicsWorld {
 public:
  static constexpr double kUnitsPerMetre = 30;
  static constexpr double kStepSeconds = 1.0 / 30;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 10;
  // A mouse joint's defaults: a firm spring whose pull is 1000 times the body's weight in
  // kilograms, in newtons.
  static constexpr double kMouseFrequency = 5;
  static constexpr double kMouseDampingRatio = 0.7;
  static constexpr double kMouseForcePerKilogram = 1000;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Stepping once a frame from now on; stop pauses it (the bodies keep their state).
  void start();
  void stop();
  bool running() const { return system_ != 0; }
  // One step now, with everything that follows a step: tests and start-up may call it.
  void step();

  void setGravity(Point metresPerSecondSquared);
  Point gravity() const;

  // A body for a display object at the object's place and angle, with the given shapes (a
  // shape that cannot be used is skipped with a log line). Nothing for a missing or removed
  // object, or one that already has a body.
  BodyPtr addBody(const DisplayObjectPtr& object, const BodySpec& spec, const std::vector<Fixture>& fixtures = {});
  void destroyBody(const BodyPtr& body);
  BodyPtr bodyOf(const DisplayObject* object) const;
  // Bodies that have not ended (those of objects removed since the last step already left).
  int bodyCount();

  // A touch joint on body at a content point of it, aiming at that point; nothing for an
  // ended or non-dynamic body.
  MouseJointPtr addMouseJoint(const BodyPtr& body, Point anchor);
  void destroyJoint(const MouseJointPtr& joint);
  int jointCount() const;

  static double toMetres(double units) { return units / kUnitsPerMetre; }
  static double toUnits(double metres) { return metres * kUnitsPerMetre; }

 private:
  class Callbacks;
  void sweepEndedObjects();
  void followBodies();
  void deliverContacts();
  void destroyNow(Body& body);

  Runtime& runtime_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Callbacks> callbacks_;
  b2Body* ground_ = nullptr;  // the fixed end of every mouse joint
  std::vector<BodyPtr> bodies_;
  std::vector<MouseJointPtr> joints_;
  std::vector<std::pair<std::weak_ptr<Body>, std::weak_ptr<Body>>> begun_;
  uint64_t system_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
