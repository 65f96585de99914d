/*
 * Turns parsed JSON into an EmitterDefinition, or into nothing and a reason. fromJson starts from
 * the struct's defaults and hands its fields one after another to a Reader, which overwrites a
 * field only when the key holds a value it can read. A bad value does not stop the reading: Reader
 * remembers the first offending key, and fromJson asks for it once, after the last field, so the
 * order of the reads decides which key is reported.
 */
#include "engine/particles/emitterdefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// Designer files write numbers, but hand-edited ones sometimes quote them or use booleans
// for flags; both read as the number they mean. Quoted infinities and not-a-numbers are
// no numbers a definition can mean.
std::optional<double> asNumber(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    // strtod leaves end at the first character it did not use, so "12px" is refused because end
    // points at the p. An empty string also leaves end on the terminator, hence its own test
    // below.
    const double d = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0' && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

// Holds the JSON by reference, so the JSON must outlive the reader. The output argument doubles as
// the default: a missing or null key leaves it alone and is no error.
class Reader {
 public:
  explicit Reader(const json& j) : j_(j) {}

  void number(const char* key, double& out) {
    auto it = j_.find(key);
    if (it == j_.end() || it->is_null()) return;
    if (auto d = asNumber(*it))
      out = *d;
    else if (bad_.empty())
      bad_ = key;
  }
  void number(const char* key, float& out) {
    double d = out;
    number(key, d);
    out = static_cast<float>(d);
  }
  void number(const char* key, int& out) {
    double d = out;
    number(key, d);
    // The clamp must come before the cast, since converting a double outside int's range is
    // undefined: 1e12 becomes 1000000000. Fractions are cut off, so 2.9 reads as 2.
    out = static_cast<int>(std::clamp(d, -1e9, 1e9));
  }
  void flag(const char* key, bool& out) {
    // Going through number lets true, 1 and "1" all set the flag; any value but 0 counts as set.
    double d = out ? 1 : 0;
    number(key, d);
    out = d != 0;
  }
  // Each channel is a key of its own, such as startColorRed, and keeps its own default when
  // missing.
  void color(const char* prefix, Color& out) {
    const std::string p = prefix;
    number((p + "Red").c_str(), out.r);
    number((p + "Green").c_str(), out.g);
    number((p + "Blue").c_str(), out.b);
    number((p + "Alpha").c_str(), out.a);
  }
  void text(const char* key, std::string& out) {
    auto it = j_.find(key);
    if (it == j_.end() || it->is_null()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else if (bad_.empty())
      bad_ = key;
  }
  const std::string& bad() const { return bad_; }

 private:
  const json& j_;
  std::string bad_;
};

}  // namespace

std::optional<EmitterDefinition> EmitterDefinition::fromJson(const json& j, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = "the definition is not a JSON object";
    return std::nullopt;
  }
  EmitterDefinition d;
  Reader r(j);
  int type = 0;
  r.number("emitterType", type);
  // Only 1 selects radial mode; any other number, such as 7, falls back to gravity mode.
  d.emitterType = type == 1 ? EmitterType::Radial : EmitterType::Gravity;
  r.number("maxParticles", d.maxParticles);
  r.number("particleLifespan", d.particleLifespan);
  r.number("particleLifespanVariance", d.particleLifespanVariance);
  r.number("duration", d.duration);
  r.number("angle", d.angle);
  r.number("angleVariance", d.angleVariance);
  r.number("speed", d.speed);
  r.number("speedVariance", d.speedVariance);
  r.number("sourcePositionVariancex", d.sourcePositionVariancex);
  r.number("sourcePositionVariancey", d.sourcePositionVariancey);
  r.number("gravityx", d.gravityx);
  r.number("gravityy", d.gravityy);
  r.number("radialAcceleration", d.radialAcceleration);
  r.number("radialAccelVariance", d.radialAccelVariance);
  r.number("tangentialAcceleration", d.tangentialAcceleration);
  r.number("tangentialAccelVariance", d.tangentialAccelVariance);
  r.number("maxRadius", d.maxRadius);
  r.number("maxRadiusVariance", d.maxRadiusVariance);
  r.number("minRadius", d.minRadius);
  r.number("minRadiusVariance", d.minRadiusVariance);
  r.number("rotatePerSecond", d.rotatePerSecond);
  r.number("rotatePerSecondVariance", d.rotatePerSecondVariance);
  r.number("startParticleSize", d.startParticleSize);
  r.number("startParticleSizeVariance", d.startParticleSizeVariance);
  r.number("finishParticleSize", d.finishParticleSize);
  r.number("finishParticleSizeVariance", d.finishParticleSizeVariance);
  r.number("rotationStart", d.rotationStart);
  r.number("rotationStartVariance", d.rotationStartVariance);
  r.number("rotationEnd", d.rotationEnd);
  r.number("rotationEndVariance", d.rotationEndVariance);
  r.color("startColor", d.startColor);
  r.color("startColorVariance", d.startColorVariance);
  r.color("finishColor", d.finishColor);
  r.color("finishColorVariance", d.finishColorVariance);
  r.number("blendFuncSource", d.blendFuncSource);
  r.number("blendFuncDestination", d.blendFuncDestination);
  r.flag("absolutePosition", d.absolutePosition);
  r.flag("yCoordFlipped", d.yCoordFlipped);
  r.text("textureFileName", d.textureFileName);
  if (!r.bad().empty()) {
    if (error) *error = "the field " + r.bad() + " holds no number";
    return std::nullopt;
  }
  // emissionRate divides this count by the lifespan, so the limit slows the emission too: 50000
  // particles over 2 s become 10000, or 5000 a second.
  d.maxParticles = std::clamp(d.maxParticles, 0, kMaxParticlesPerEmitter);
  return d;
}

}  // namespace engine
