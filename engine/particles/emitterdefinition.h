#pragma once
// The emitter definition: the common particle-designer JSON fields the emitter understands.
// Missing keys take the designer's neutral value (0, or -1 where -1 means "same as start");
// unknown keys are ignored. Angles and gravity are in the designer's own frame, y pointing
// up, unless "yCoordFlipped" is 1 (y pointing down, as on screen).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/display/geometry.h"

namespace engine {

enum class EmitterType { Gravity = 0, Radial = 1 };

struct EmitterDefinition {
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 0;
  double particleLifespan = 0, particleLifespanVariance = 0;  // seconds
  double duration = -1;                                       // seconds; negative: continuous
  double angle = 0, angleVariance = 0;                        // degrees
  double speed = 0, speedVariance = 0;                        // units per second
  double sourcePositionVariancex = 0, sourcePositionVariancey = 0;

  // Gravity mode.
  double gravityx = 0, gravityy = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;

  // Radial mode: the radius runs from maxRadius to minRadius over a particle's life.
  double maxRadius = 0, maxRadiusVariance = 0;
  double minRadius = 0, minRadiusVariance = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

  double startParticleSize = 0, startParticleSizeVariance = 0;
  double finishParticleSize = -1, finishParticleSizeVariance = 0;  // -1: keeps its start size
  double rotationStart = 0, rotationStartVariance = 0;             // degrees, clockwise on screen
  double rotationEnd = 0, rotationEndVariance = 0;
  Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};

  // OpenGL blend factors as the designer writes them; a destination of 1 (GL_ONE) adds.
  int blendFuncSource = 770, blendFuncDestination = 771;
  bool absolutePosition = false;  // particles stay where they were emitted
  bool yCoordFlipped = false;
  std::string textureFileName;

  Blend blend() const { return blendFuncDestination == 1 ? Blend::Additive : Blend::Normal; }
  // Particles per second: a full set of maxParticles over one lifespan.
  double emissionRate() const { return particleLifespan > 0 ? maxParticles / particleLifespan : 0; }

  // Reads a decoded definition; nothing (and the reason in *error) when it is not a JSON
  // object or a field the emitter needs holds something other than a number.
  static std::optional<EmitterDefinition> fromJson(const nlohmann::json& json, std::string* error = nullptr);
};

// A bound on maxParticles so a damaged definition cannot make one emitter swallow the frame.
inline constexpr int kMaxParticlesPerEmitter = 10000;

}  // namespace engine
