/*
 * Keeps display objects and Box2D bodies in step. Body and MouseJoint are handles around a raw
 * Box2D pointer that becomes null when the Box2D object goes. After addBody has tied a body to an
 * object, step drops bodies whose object is gone, runs the simulation, copies the places of awake,
 * non-static bodies to their objects and then calls the contact listeners. Contacts found during
 * the simulation wait in begun_, because Box2D's world is locked at that time. The shared alive_
 * flag tells the delivery that a listener has destroyed the world.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;
// Corners closer than this (in metres) are one corner to Box2D; a shape needs three apart.
constexpr double kMinCornerGap = 2.0 * b2_linearSlop;
// Thinner shapes make Box2D's mass and contact maths fall apart.
constexpr double kMinArea = 4.0 * b2_linearSlop * b2_linearSlop;
// Far beyond any screen: a number this large in content units is a mistake in the data.
constexpr double kMaxCoordinate = 1e6;

void logLine(const std::string& what) { log::write("[PHYSICS] - " + what); }

// Bounds the size as well as ruling out infinities and not-a-numbers. Angles and speeds pass
// through here too, so a rotation of 1e6 degrees is refused.
bool finite(double v) { return std::isfinite(v) && std::abs(v) < kMaxCoordinate; }
bool finite(Point p) { return finite(p.x) && finite(p.y); }

// Also used for velocities, where only the scale changes: 300 units a second become 10 metres a
// second.
b2Vec2 metres(Point p) {
  return {static_cast<float>(PhysicsWorld::toMetres(p.x)), static_cast<float>(PhysicsWorld::toMetres(p.y))};
}
Point units(const b2Vec2& v) { return {PhysicsWorld::toUnits(v.x), PhysicsWorld::toUnits(v.y)}; }

// Twice the signed area of the triangle o, a, b, positive for a turn from the x axis towards the y
// axis: (0,0), (1,0), (1,1) gives 1.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of the corners in metres, counter-clockwise in Box2D's sense, with
// corners that lie too close or on a straight edge dropped: what is left Box2D takes as it
// is. Empty when the corners do not make a shape of some area.
std::vector<b2Vec2> usableHull(const std::vector<Point>& corners) {
  std::vector<Point> pts;
  for (const Point& c : corners) {
    // One unusable corner refuses the whole shape; dropping just that corner would silently change
    // its outline.
    if (!finite(c)) return {};
    pts.push_back({PhysicsWorld::toMetres(c.x), PhysicsWorld::toMetres(c.y)});
  }
  // The chain below relies on this order; it also puts equal corners next to each other.
  std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Monotone chain; a turn smaller than the slop over the edge counts as straight.
  std::vector<Point> hull(pts.size() * 2);
  size_t k = 0;
  auto straight = [](Point o, Point a, Point b) {
    const double len = std::hypot(b.x - o.x, b.y - o.y);
    // Dividing the cross product by len gives the distance of a from the line o-b. With a slop of
    // 0.005, o (0,0), a (1,-0.004) and b (2,0) give 0.008 against a limit of 0.01, so a is
    // dropped. A turn the wrong way is negative and is dropped as well.
    return cross(o, a, b) <= kMinCornerGap * 0.5 * len;
  };
  // One half of the hull, in ascending order; each new point first removes earlier ones that no
  // longer stick out.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && straight(hull[k - 2], hull[k - 1], pts[i])) --k;
    hull[k++] = pts[i];
  }
  // The other half, in descending order. t keeps the removal away from the finished first half,
  // whose last point starts this one.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && straight(hull[k - 2], hull[k - 1], pts[i])) --k;
    hull[k++] = pts[i];
  }
  if (k > 0) --k;  // the last point repeats the first
  hull.resize(k);
  // The limit counts the corners that are left, so a longer list passes when enough of its corners
  // drop out.
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return {};
  double area = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) < kMinCornerGap) return {};
    // The shoelace sum is twice the area: a square of 30 units is 1 metre wide and sums to 2,
    // hence the half below.
    area += a.x * b.y - b.x * a.y;
  }
  if (area * 0.5 < kMinArea) return {};
  std::vector<b2Vec2> out;
  for (const Point& p : hull) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  return out;
}

bool usableMaterial(const Fixture& f) {
  return std::isfinite(f.density) && f.density >= 0 && std::isfinite(f.friction) && f.friction >= 0 &&
         std::isfinite(f.bounce) && f.bounce >= 0;
}

// Where an object's position lies in content coordinates, and how its parent turns it.
Point contentPosition(const DisplayObject& obj) {
  return obj.parent() ? obj.parent()->worldTransform().apply({obj.x, obj.y}) : Point{obj.x, obj.y};
}
double parentRotation(const DisplayObject& obj) {
  if (!obj.parent()) return 0;
  const Matrix m = obj.parent()->worldTransform();
  // The angle of the parent's transformed x axis. A uniform positive scale multiplies both
  // arguments alike and leaves the angle unchanged.
  return std::atan2(m.b, m.a) / kRadiansPerDegree;
}

}  // namespace

// Box2D reports to these during a step; the world acts on them after it.
class PhysicsWorld::Callbacks : public b2ContactListener, public b2DestructionListener {
 public:
  explicit Callbacks(PhysicsWorld& world) : world_(world) {}

  // Runs inside the step, when bodies must not be created or destroyed, so it only takes notes.
  // The weak pointers keep no body alive until the delivery.
  void BeginContact(b2Contact* contact) override {
    auto* a = reinterpret_cast<Body*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<Body*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (!a || !b) return;  // the ground of the mouse joints
    world_.begun_.emplace_back(a->weak_from_this(), b->weak_from_this());
  }

  // A body that ends takes its joints with it: their handles go dead.
  void SayGoodbye(b2Joint* joint) override {
    // Box2D frees the joint right after this call, so the handle must let go of its pointer now.
    for (auto& j : world_.joints_)
      if (j->joint_ == joint) j->joint_ = nullptr;
    std::erase_if(world_.joints_, [](const MouseJointPtr& j) { return !j->alive(); });
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld& world_;
};

Fixture Fixture::circle(double radius, Point centre) {
  Fixture f;
  f.kind = Kind::Circle;
  f.radius = radius;
  f.centre = centre;
  return f;
}

Fixture Fixture::polygon(std::vector<Point> corners) {
  Fixture f;
  f.kind = Kind::Polygon;
  f.corners = std::move(corners);
  return f;
}

bool Body::addFixture(const Fixture& fixture) {
  if (!body_) return false;
  if (!usableMaterial(fixture)) {
    logLine("Shape refused: density, friction and bounce must be numbers of 0 or more");
    return false;
  }
  b2FixtureDef def;
  def.density = static_cast<float>(fixture.density);
  def.friction = static_cast<float>(fixture.friction);
  def.restitution = static_cast<float>(fixture.bounce);
  def.isSensor = fixture.sensor;
  if (fixture.kind == Fixture::Kind::Circle) {
    // With a slop of 0.005 metres the smallest radius is 0.01 metres, or 0.3 content units.
    if (!finite(fixture.centre) || !finite(fixture.radius) ||
        PhysicsWorld::toMetres(fixture.radius) < kMinCornerGap) {
      logLine("Circle refused: radius " + std::to_string(fixture.radius));
      return false;
    }
    b2CircleShape circle;
    circle.m_p = metres(fixture.centre);
    circle.m_radius = static_cast<float>(PhysicsWorld::toMetres(fixture.radius));
    def.shape = &circle;
    // CreateFixture copies the shape, so the local circle may end with this block.
    body_->CreateFixture(&def);
    return true;
  }
  const std::vector<b2Vec2> hull = usableHull(fixture.corners);
  if (hull.empty()) {
    logLine("Polygon refused: " + std::to_string(fixture.corners.size()) +
            " corners that make no convex shape of some size");
    return false;
  }
  b2PolygonShape polygon;
  polygon.Set(hull.data(), static_cast<int32>(hull.size()));
  def.shape = &polygon;
  body_->CreateFixture(&def);
  return true;
}

int Body::fixtureCount() const {
  int n = 0;
  if (body_)
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

Point Body::position() const { return body_ ? units(body_->GetPosition()) : Point{}; }

// The angle is not wrapped: a body that has turned twice reads 720.
double Body::rotation() const { return body_ ? body_->GetAngle() / kRadiansPerDegree : 0; }

void Body::setTransform(Point position, double rotationDegrees) {
  if (!body_ || !finite(position) || !finite(rotationDegrees)) return;
  body_->SetTransform(metres(position), static_cast<float>(rotationDegrees * kRadiansPerDegree));
  // The object is moved here as well because followBodies skips static and sleeping bodies, whose
  // objects would otherwise stay behind.
  if (auto obj = object()) {
    const Point local = obj->parent() ? obj->parent()->contentToLocal(position) : position;
    obj->x = local.x;
    obj->y = local.y;
    // The object's rotation is relative to its parent: 90 degrees asked for under a parent turned
    // by 30 leaves 60.
    obj->rotation = rotationDegrees - parentRotation(*obj);
  }
}

Point Body::linearVelocity() const { return body_ ? units(body_->GetLinearVelocity()) : Point{}; }

void Body::setLinearVelocity(Point velocity) {
  if (body_ && finite(velocity)) body_->SetLinearVelocity(metres(velocity));
}

double Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : 0; }

void Body::setAngularVelocity(double degreesPerSecond) {
  if (body_ && finite(degreesPerSecond))
    body_->SetAngularVelocity(static_cast<float>(degreesPerSecond * kRadiansPerDegree));
}

double Body::mass() const { return body_ ? body_->GetMass() : 0; }

bool Body::awake() const { return body_ && body_->IsAwake(); }

void MouseJoint::setTarget(Point target) {
  if (joint_ && finite(target)) joint_->SetTarget(metres(target));
}

Point MouseJoint::target() const { return joint_ ? units(joint_->GetTarget()) : Point{}; }

void MouseJoint::setFrequency(double hertz) {
  if (!std::isfinite(hertz) || hertz < 0) return;
  // Stored as well as applied, because the stiffness and damping depend on both settings and are
  // worked out again when either changes.
  frequency_ = hertz;
  applySpring();
}

void MouseJoint::setDampingRatio(double ratio) {
  if (!std::isfinite(ratio) || ratio < 0) return;
  dampingRatio_ = ratio;
  applySpring();
}

void MouseJoint::setMaxForce(double newtons) {
  if (joint_ && std::isfinite(newtons) && newtons >= 0) joint_->SetMaxForce(static_cast<float>(newtons));
}

double MouseJoint::maxForce() const { return joint_ ? joint_->GetMaxForce() : 0; }

void MouseJoint::applySpring() {
  if (!joint_) return;
  float stiffness = 0, damping = 0;
  // Box2D wants stiffness and damping, which depend on mass. With the ground as the other end only
  // the body's mass counts: 1 kg at 5 Hz and a ratio of 0.7 gives a stiffness of about 987 and a
  // damping of about 44. A later change of mass has no effect on them until a setter runs again.
  b2LinearStiffness(stiffness, damping, static_cast<float>(frequency_), static_cast<float>(dampingRatio_),
                    joint_->GetBodyA(), joint_->GetBodyB());
  joint_->SetStiffness(stiffness);
  joint_->SetDamping(damping);
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      world_(std::make_unique<b2World>(b2Vec2(0, 9.8f))),
      callbacks_(std::make_unique<Callbacks>(*this)),
      alive_(std::make_shared<bool>(true)) {
  world_->SetContactListener(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
  world_->SetContinuousPhysics(true);
  b2BodyDef ground;
  // A default body definition is static and has null user data, which is what BeginContact tests
  // for.
  ground_ = world_->CreateBody(&ground);
  begun_.reserve(16);
}

// The flag goes down first: a delivery still running further up the stack holds its own reference
// to it and returns without touching the dead world.
PhysicsWorld::~PhysicsWorld() {
  *alive_ = false;
  // The registered system captures this, so it must be gone before the members are.
  stop();
  // Handles that outlive the world go dead rather than dangle.
  for (auto& b : bodies_) b->body_ = nullptr;
  for (auto& j : joints_) j->joint_ = nullptr;
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  // Members are destroyed in reverse order, which would end callbacks_ before the world. The
  // explicit reset ends the world first.
  world_.reset();
}

void PhysicsWorld::start() {
  if (system_) return;
  // The frame's own time is ignored. Simulated time counts frames: 60 of them make 2 seconds,
  // however long they took.
  system_ = runtime_.addSystem(Phase::Simulation, [this](double) { step(); });
}

void PhysicsWorld::stop() {
  if (!system_) return;
  runtime_.removeSystem(system_);
  system_ = 0;
}

// Gravity skips the unit scale that velocities go through: (0, 20) is 20 metres per second
// squared, or 600 content units. An unusable value leaves the old gravity in place.
void PhysicsWorld::setGravity(Point g) {
  if (std::isfinite(g.x) && std::isfinite(g.y) && std::abs(g.x) < kMaxCoordinate && std::abs(g.y) < kMaxCoordinate)
    world_->SetGravity({static_cast<float>(g.x), static_cast<float>(g.y)});
}

Point PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

BodyPtr PhysicsWorld::addBody(const DisplayObjectPtr& object, const BodySpec& spec,
                              const std::vector<Fixture>& fixtures) {
  if (!object || object->isRemoved()) return nullptr;
  // Clears out bodies of removed objects here too, since a stopped world takes no steps that would
  // do it.
  sweepEndedObjects();
  if (bodyOf(object.get())) {
    logLine("An object has one body; the second is refused");
    return nullptr;
  }
  const Point at = contentPosition(*object);
  // Box2D knows no parents, so the body gets the full angle: 20 degrees on the object under a
  // parent turned by 30 makes 50.
  const double angle = object->rotation + parentRotation(*object);
  if (!finite(at) || !finite(angle) || !std::isfinite(spec.linearDamping) || spec.linearDamping < 0 ||
      !std::isfinite(spec.angularDamping) || spec.angularDamping < 0) {
    logLine("Body refused: its object's place or its damping is not a usable number");
    return nullptr;
  }
  auto body = std::make_shared<Body>();
  b2BodyDef def;
  def.type = spec.type == BodyType::Static ? b2_staticBody
             : spec.type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_dynamicBody;
  def.position = metres(at);
  def.angle = static_cast<float>(angle * kRadiansPerDegree);
  def.linearDamping = static_cast<float>(spec.linearDamping);
  def.angularDamping = static_cast<float>(spec.angularDamping);
  def.allowSleep = spec.sleepingAllowed;
  def.fixedRotation = spec.fixedRotation;
  def.bullet = spec.bullet;
  // A raw pointer back to the handle. It stays valid because bodies_ owns the handle until
  // destroyNow has destroyed the Box2D body.
  def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
  body->body_ = world_->CreateBody(&def);
  body->object_ = object;
  body->type_ = spec.type;
  // Must follow the assignment of body_, without which addFixture refuses every shape. The results
  // are ignored, so a body may end up with fewer shapes than were given, or none.
  for (const Fixture& f : fixtures) body->addFixture(f);
  bodies_.push_back(body);
  return body;
}

BodyPtr PhysicsWorld::bodyOf(const DisplayObject* object) const {
  if (!object) return nullptr;
  for (const auto& b : bodies_)
    if (b->alive() && b->object_.lock().get() == object) return b;
  return nullptr;
}

// Leaves the entry in bodies_, so that a caller can loop over the list; each caller erases the
// dead entries afterwards.
void PhysicsWorld::destroyNow(Body& body) {
  if (!body.body_) return;
  b2Body* b = body.body_;
  body.body_ = nullptr;
  // Frees what the listeners captured, which may include a BodyPtr to this very body and would
  // then keep it alive for good.
  body.listeners_.clear();
  world_->DestroyBody(b);  // its joints say goodbye first
}

void PhysicsWorld::destroyBody(const BodyPtr& body) {
  if (!body) return;
  destroyNow(*body);
  std::erase_if(bodies_, [](const BodyPtr& b) { return !b->alive(); });
}

int PhysicsWorld::bodyCount() {
  sweepEndedObjects();
  return static_cast<int>(bodies_.size());
}

MouseJointPtr PhysicsWorld::addMouseJoint(const BodyPtr& body, Point anchor) {
  if (!body || !body->alive() || body->type() != BodyType::Dynamic || !finite(anchor)) return nullptr;
  b2MouseJointDef def;
  def.bodyA = ground_;
  def.bodyB = body->body_;
  // Box2D takes the first target as the grabbed point of the body too, so the joint starts without
  // any pull.
  def.target = metres(anchor);
  // Fixed from the mass at this moment: 2 kg allow 2000 newtons, and shapes added later do not
  // raise it.
  def.maxForce = static_cast<float>(kMouseForcePerKilogram * body->mass());
  auto joint = std::make_shared<MouseJoint>();
  joint->joint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
  joint->frequency_ = kMouseFrequency;
  joint->dampingRatio_ = kMouseDampingRatio;
  // Needs the finished joint, since it reads the two bodies from it.
  joint->applySpring();
  joints_.push_back(joint);
  return joint;
}

void PhysicsWorld::destroyJoint(const MouseJointPtr& joint) {
  if (!joint || !joint->joint_) return;
  b2Joint* j = joint->joint_;
  joint->joint_ = nullptr;
  // Box2D reports only joints that end along with a body, not those destroyed directly, so the
  // handle and the list are updated here by hand.
  world_->DestroyJoint(j);
  std::erase(joints_, joint);
}

int PhysicsWorld::jointCount() const { return static_cast<int>(joints_.size()); }

void PhysicsWorld::sweepEndedObjects() {
  bool ended = false;
  for (auto& b : bodies_) {
    auto obj = b->object_.lock();
    // The object may be freed already, or removed but still held by someone; both end the body.
    if (!obj || obj->isRemoved()) {
      destroyNow(*b);
      ended = true;
    }
  }
  if (ended) std::erase_if(bodies_, [](const BodyPtr& b) { return !b->alive(); });
}

// The sweep comes first, so that a removed object's body can no longer push or touch anything in
// this step.
void PhysicsWorld::step() {
  sweepEndedObjects();
  world_->Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
  followBodies();
  // Has to stay last: a listener may have destroyed this world, so no member may be used after it.
  deliverContacts();
}

void PhysicsWorld::followBodies() {
  for (auto& b : bodies_) {
    // The pointer needs no test, because the sweep has just run and the simulation itself ends no
    // body.
    if (b->type_ == BodyType::Static || !b->body_->IsAwake()) continue;
    auto obj = b->object_.lock();
    if (!obj || obj->isRemoved()) continue;
    const Point at = units(b->body_->GetPosition());
    const Point local = obj->parent() ? obj->parent()->contentToLocal(at) : at;
    obj->x = local.x;
    obj->y = local.y;
    obj->rotation = b->body_->GetAngle() / kRadiansPerDegree - parentRotation(*obj);
  }
}

void PhysicsWorld::deliverContacts() {
  if (begun_.empty()) return;
  // A listener may end bodies, add new ones (whose contacts wait for the next step) or end
  // the world itself; so the list is taken out first and the world checked after each call.
  std::vector<std::pair<std::weak_ptr<Body>, std::weak_ptr<Body>>> begun;
  begun.swap(begun_);
  // A copy of its own, since the member goes away with the world.
  const std::shared_ptr<bool> alive = alive_;
  for (const auto& [wa, wb] : begun) {
    for (int side = 0; side < 2; ++side) {
      if (!*alive) return;
      BodyPtr self = (side == 0 ? wa : wb).lock();
      BodyPtr other = (side == 0 ? wb : wa).lock();
      // Checked again for the second side, because the first side's listeners may have ended
      // either body. The break drops the rest of this contact only.
      if (!self || !other || !self->alive() || !other->alive()) break;
      const auto obj = self->object();
      if (!obj || obj->isRemoved()) break;
      // Holds both handles strongly, so they outlast the listener calls even when a listener ends
      // the bodies.
      const Contact contact{self, other};
      // By index: a listener may add listeners to this body.
      for (size_t i = 0; i < self->listeners_.size() && *alive && self->alive(); ++i) {
        // Called through a copy: the listener may end its body, which clears the list, or add
        // another, which may move the list in memory.
        auto listener = self->listeners_[i];
        listener(contact);
      }
    }
  }
  // The flag is tested before begun_ is touched. A list that has gained entries meanwhile is left
  // alone, as the swap would lose them.
  if (*alive && begun_.empty()) {
    begun.clear();
    begun_.swap(begun);  // keeps the list's room for the next steps
  }
}

}  // namespace engine
