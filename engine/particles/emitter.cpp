#include "engine/particles/emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A particle whose time runs out within this margin of a frame boundary is gone at that
// frame: the frame clock sums thirtieths of a second, which are not exact in binary.
constexpr double kLifeEpsilon = 1e-6;

double radians(double degrees) { return degrees * M_PI / 180.0; }

Point linear(const Matrix& m, Point v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

float clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

Color clampColor(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

}  // namespace

std::shared_ptr<Emitter> Emitter::create(Group* parent, const EmitterDefinition& definition,
                                         std::shared_ptr<Texture> texture) {
  auto e = std::make_shared<Emitter>();
  e->def_ = definition;
  e->def_.maxParticles = std::clamp(e->def_.maxParticles, 0, kMaxParticlesPerEmitter);
  e->texture_ = std::move(texture);
  e->yUp_ = definition.yCoordFlipped ? 1 : -1;
  e->blend = definition.blend();
  if (parent) parent->insert(e);
  e->startDriver();
  return e;
}

std::shared_ptr<Emitter> Emitter::createInert(Group* parent) {
  auto e = std::make_shared<Emitter>();
  e->inert_ = true;
  e->state_ = State::Stopped;
  if (parent) parent->insert(e);
  return e;
}

void Emitter::startDriver() {
  if (!Runtime::hasCurrent()) return;
  std::weak_ptr<Emitter> weak = std::static_pointer_cast<Emitter>(shared_from_this());
  rt().addFrameListener(
      [weak](double dtMs) {
        if (auto self = weak.lock()) self->update(dtMs / 1000.0);
      },
      OwnerRef(shared_from_this()));
}

void Emitter::start() {
  if (inert_ || isRemoved()) return;
  if (state_ == State::Stopped) {
    elapsed_ = 0;
    emitCounter_ = 0;
    primed_ = true;
  }
  state_ = State::Playing;
}

void Emitter::stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  emitCounter_ = 0;
}

void Emitter::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void Emitter::onRemoved() {
  particles_.clear();
  state_ = State::Stopped;
}

void Emitter::update(double dt) {
  if (state_ == State::Paused || isRemoved() || dt <= 0) return;
  const Point g = gravityInFrame();
  for (auto& p : particles_) step(p, dt, g);
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= kLifeEpsilon; });
  if (state_ == State::Playing) emit(dt);
}

void Emitter::emit(double dt) {
  // A burst emits only during its duration, also when that ends inside this frame.
  double window = dt;
  if (def_.duration >= 0) window = std::clamp(def_.duration - elapsed_, 0.0, dt);
  const double rate = def_.emissionRate();
  if (rate > 0 && window > 0) {
    const double interval = 1.0 / rate;
    emitCounter_ += window;
    // The first particle leaves at once, so a short burst or a slow emitter shows at once.
    if (primed_) emitCounter_ += interval, primed_ = false;
    // At most one full set a frame: particles that live less than a frame die as they are
    // born and would otherwise keep the loop going.
    int attempts = 0;
    while (emitCounter_ >= interval && liveParticles() < def_.maxParticles && attempts++ < def_.maxParticles) {
      emitCounter_ -= interval;
      // The particle was born emitCounter_ before the window closed: age it by that much so
      // a fast emitter spreads its particles out instead of stacking them per frame.
      spawn(emitCounter_ + (dt - window));
    }
    emitCounter_ = std::min(emitCounter_, interval);
  }
  elapsed_ += dt;
  if (def_.duration >= 0 && elapsed_ >= def_.duration - kLifeEpsilon) stop();
}

Matrix Emitter::emissionFrame() const {
  if (!def_.absolutePosition) return {};
  const Matrix parentWorld = parent() ? parent()->worldTransform() : Matrix{};
  return parentWorld * Matrix::translate(x, y) * Matrix::scale(xScale, yScale);
}

Point Emitter::gravityInFrame() const {
  const Point g{def_.gravityx, yUp_ * def_.gravityy};
  return def_.absolutePosition ? linear(emissionFrame(), g) : g;
}

void Emitter::spawn(double preAge) {
  Random& rnd = rt().random();
  auto vary = [&rnd](double base, double variance) { return base + variance * rnd.between(-1, 1); };

  const double life = vary(def_.particleLifespan, def_.particleLifespanVariance);
  if (life <= 0) return;
  const Matrix frame = emissionFrame();
  const double k = def_.absolutePosition ? std::sqrt(std::abs(frame.determinant())) : 1.0;

  Particle p;
  const Point offset{vary(0, def_.sourcePositionVariancex), vary(0, def_.sourcePositionVariancey)};
  // Radial and tangential acceleration push away from and around the emitter itself.
  p.origin = frame.apply({0, 0});
  p.pos = frame.apply(offset);
  // The emitter's own rotation turns the emission direction (clockwise on screen).
  const double theta = radians(yUp_ * vary(def_.angle, def_.angleVariance) + rotation);
  const Point dir = linear(frame, {std::cos(theta), std::sin(theta)});
  const double speed = vary(def_.speed, def_.speedVariance);
  p.vel = {dir.x * speed, dir.y * speed};
  p.radialAccel = vary(def_.radialAcceleration, def_.radialAccelVariance) * k;
  p.tangentialAccel = vary(def_.tangentialAcceleration, def_.tangentialAccelVariance) * k;

  if (def_.emitterType == EmitterType::Radial) {
    p.angle = std::atan2(dir.y, dir.x);
    p.radius = vary(def_.maxRadius, def_.maxRadiusVariance) * k;
    const double endRadius = vary(def_.minRadius, def_.minRadiusVariance) * k;
    p.radiusDelta = (endRadius - p.radius) / life;
    p.degreesPerSecond = radians(yUp_ * vary(def_.rotatePerSecond, def_.rotatePerSecondVariance));
    p.pos = {p.origin.x - std::cos(p.angle) * p.radius, p.origin.y - std::sin(p.angle) * p.radius};
  }

  p.size = std::max(0.0, vary(def_.startParticleSize, def_.startParticleSizeVariance)) * k;
  const double endSize = def_.finishParticleSize == -1
                             ? p.size
                             : std::max(0.0, vary(def_.finishParticleSize, def_.finishParticleSizeVariance)) * k;
  p.sizeDelta = (endSize - p.size) / life;
  p.rotation = vary(def_.rotationStart, def_.rotationStartVariance);
  p.rotationDelta = (vary(def_.rotationEnd, def_.rotationEndVariance) - p.rotation) / life;

  const Color& s = def_.startColor;
  const Color& sv = def_.startColorVariance;
  const Color& f = def_.finishColor;
  const Color& fv = def_.finishColorVariance;
  p.color = clampColor({static_cast<float>(vary(s.r, sv.r)), static_cast<float>(vary(s.g, sv.g)),
                        static_cast<float>(vary(s.b, sv.b)), static_cast<float>(vary(s.a, sv.a))});
  const Color end = clampColor({static_cast<float>(vary(f.r, fv.r)), static_cast<float>(vary(f.g, fv.g)),
                                static_cast<float>(vary(f.b, fv.b)), static_cast<float>(vary(f.a, fv.a))});
  p.colorDelta = {static_cast<float>((end.r - p.color.r) / life), static_cast<float>((end.g - p.color.g) / life),
                  static_cast<float>((end.b - p.color.b) / life), static_cast<float>((end.a - p.color.a) / life)};
  p.timeToLive = life;
  p.scale = k;

  if (preAge > 0) step(p, preAge, gravityInFrame());
  if (p.timeToLive > kLifeEpsilon) particles_.push_back(p);
}

void Emitter::step(Particle& p, double dt, Point g) const {
  if (def_.emitterType == EmitterType::Radial) {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.radiusDelta * dt;
    p.pos = {p.origin.x - std::cos(p.angle) * p.radius, p.origin.y - std::sin(p.angle) * p.radius};
  } else {
    Point radial{p.pos.x - p.origin.x, p.pos.y - p.origin.y};
    const double len = std::hypot(radial.x, radial.y);
    if (len > 0) radial = {radial.x / len, radial.y / len};
    // Tangential acceleration turns counter-clockwise in the definition's own frame.
    const Point tangential{yUp_ * -radial.y, yUp_ * radial.x};
    p.vel.x += (radial.x * p.radialAccel + tangential.x * p.tangentialAccel + g.x) * dt;
    p.vel.y += (radial.y * p.radialAccel + tangential.y * p.tangentialAccel + g.y) * dt;
    p.pos.x += p.vel.x * dt;
    p.pos.y += p.vel.y * dt;
  }
  p.size = std::max(0.0, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
  p.color.r += static_cast<float>(p.colorDelta.r * dt);
  p.color.g += static_cast<float>(p.colorDelta.g * dt);
  p.color.b += static_cast<float>(p.colorDelta.b * dt);
  p.color.a += static_cast<float>(p.colorDelta.a * dt);
  p.timeToLive -= dt;
}

std::vector<Emitter::ParticleView> Emitter::particleViews() const {
  std::vector<ParticleView> out;
  out.reserve(particles_.size());
  for (const auto& p : particles_) out.push_back({p.pos, p.size, p.rotation, clampColor(p.color)});
  return out;
}

void Emitter::draw(RenderContext& ctx, const DrawState& state) {
  if (particles_.empty()) return;
  Matrix m;
  if (def_.absolutePosition) {
    // state.world maps the emitter's units to the target; undo the emitter's own transform
    // to get the map from content coordinates, where these particles live.
    m = state.world * worldTransform().inverse();
  } else {
    // The particles' frame is the emitter's without its rotation, which only turns emission.
    if (xScale == 0 || yScale == 0) return;
    m = state.world * Matrix::scale(1 / xScale, 1 / yScale) * Matrix::rotateDegrees(-rotation) *
        Matrix::scale(xScale, yScale);
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(particles_.size() * 4);
  indices.reserve(particles_.size() * 6);
  static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  static const double corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const auto& p : particles_) {
    if (p.size <= 0) continue;
    Color c = clampColor(p.color) * state.tint;
    c.a *= state.alpha;
    if (c.a <= 0) continue;
    const double h = p.size / 2, r = radians(p.rotation), cs = std::cos(r), sn = std::sin(r);
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      const double lx = corner[i][0] * h, ly = corner[i][1] * h;
      const Point w = m.apply({p.pos.x + lx * cs - ly * sn, p.pos.y + lx * sn + ly * cs});
      vertices.push_back({static_cast<float>(w.x), static_cast<float>(w.y), c, uv[i][0], uv[i][1]});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (!indices.empty()) ctx.drawTriangles(texture_.get(), vertices, indices, blend);
}

}  // namespace engine
