#pragma once
// The particle emitter: a display object that emits, moves and draws particles from an
// emitter definition. It emits from its position (the definition's source position is not
// used), its own rotation turns the emission angle, and its parents' transform, alpha and
// tint apply to what it draws. Its bounds are a point at its origin, so a running emitter
// never moves a content-anchored parent.
//
// Particles live in the emitter's frame and follow it, or with absolutePosition in content
// coordinates, where a moving emitter leaves them behind. Every random number comes from the
// runtime's seeded generator. The emitter updates itself once a frame until it is removed.
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/particles/emitterdefinition.h"

namespace engine {

class Texture;

class Emitter : public DisplayObject {
 public:
  enum class State { Playing, Paused, Stopped };

  // An emitter that is already playing. texture may be null (particles draw as flat squares).
  static std::shared_ptr<Emitter> create(Group* parent, const EmitterDefinition& definition,
                                         std::shared_ptr<Texture> texture);
  // A valid emitter that never emits, for a definition that could not be read: every caller's
  // start, stop, move and remove stay safe.
  static std::shared_ptr<Emitter> createInert(Group* parent);

  // Emission (re)starts; after a stop or a finished burst the burst's time starts again,
  // after a pause the emitter goes on where it was.
  void start();
  // Emission ends; live particles finish their lives.
  void stop();
  // Everything freezes: no emission, no motion, until start.
  void pause();

  State state() const { return state_; }
  bool inert() const { return inert_; }
  int liveParticles() const { return static_cast<int>(particles_.size()); }
  const EmitterDefinition& definition() const { return def_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // One step of dtSeconds; the emitter's own frame work calls it.
  void update(double dtSeconds);

  void draw(RenderContext& ctx, const DrawState& state) override;
  bool hitTestLocal(Point) const override { return false; }

  // Where a particle is, in the emitter's frame (or content coordinates with absolutePosition).
  struct ParticleView {
    Point position;
    double size, rotation;
    Color color;
  };
  std::vector<ParticleView> particleViews() const;

 protected:
  void onRemoved() override;

 private:
  struct Particle {
    Point pos, origin, vel;
    double radialAccel = 0, tangentialAccel = 0;
    double angle = 0, degreesPerSecond = 0, radius = 0, radiusDelta = 0;  // radial mode
    double size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
    Color color, colorDelta;
    double timeToLive = 0;
    double scale = 1;  // the frame's scale at birth, for content-coordinate particles
  };

  void startDriver();
  void emit(double dtSeconds);
  void spawn(double preAge);
  void step(Particle& p, double dt, Point gravity) const;
  // The frame particles live in: the emitter's frame without its own rotation, or content.
  Matrix emissionFrame() const;
  Point gravityInFrame() const;

  EmitterDefinition def_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  State state_ = State::Playing;
  bool inert_ = false;
  double elapsed_ = 0;      // time emitted in the current burst
  double emitCounter_ = 0;  // time owed to the emission since the last particle
  bool primed_ = true;      // the next emission starts with a particle
  double yUp_ = -1;         // -1 when the definition's y points up, +1 when down
};

using EmitterPtr = std::shared_ptr<Emitter>;

}  // namespace engine
