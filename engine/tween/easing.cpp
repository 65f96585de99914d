/*
 * Derives most curves from a few "in" formulas through templates that take the formula as a
 * compile-time argument, so each result is still a plain function pointer. Bounce is written in
 * its "out" form and mirrored into the "in" one. Tweens::step compares the eased value with
 * exactly 1.0 to land on the end value, so the ends of a curve must be exact.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <utility>

namespace engine::easing {
namespace {

// The in-out and out-in forms of any "in" curve.
template <Fn In>
double inOutOf(double t) {
  // The first half plays the curve at double speed and half height, the second its mirror image:
  // inOutQuad(0.75) = 1 - 0.25 / 2 = 0.875.
  return t < 0.5 ? In(t * 2) / 2 : 1 - In((1 - t) * 2) / 2;
}
template <Fn In>
double outOf(double t) {
  return 1 - In(1 - t);
}
template <Fn In>
double outInOf(double t) {
  // The halves meet at 0.5 because In(0) is 0 and outOf<In>(1) is 1.
  return t < 0.5 ? outOf<In>(t * 2) / 2 : 0.5 + In(t * 2 - 1) / 2;
}

// Makes inBack dip to about -0.1 near t = 0.42 before it rises.
constexpr double kOvershoot = 1.70158;

}  // namespace

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return outOf<inQuad>(t); }
double inOutQuad(double t) { return inOutOf<inQuad>(t); }
double outInQuad(double t) { return outInOf<inQuad>(t); }
double inCubic(double t) { return t * t * t; }
double outCubic(double t) { return outOf<inCubic>(t); }
double inOutCubic(double t) { return inOutOf<inCubic>(t); }
double outInCubic(double t) { return outInOf<inCubic>(t); }
double inBack(double t) {
  // Exact at the ends, which the cubic misses by a rounding step (and every back curve with it).
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
double outBack(double t) { return outOf<inBack>(t); }
double inOutBack(double t) { return inOutOf<inBack>(t); }
double outInBack(double t) { return outInOf<inBack>(t); }
double inElastic(double t) {
  // Without this the formula would start at about -0.0005 instead of 0.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const double p = 0.3;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * (2 * M_PI) / p);
}
double outElastic(double t) { return outOf<inElastic>(t); }
double inOutElastic(double t) { return inOutOf<inElastic>(t); }
double outInElastic(double t) { return outInOf<inElastic>(t); }
// Four parabolas of the same steepness, each shifted to its own low point and raised so that
// neighbours meet. At t = 0.5 the second applies: t becomes -0.04545, giving 0.0156 + 0.75 =
// 0.7656.
double outBounce(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
  if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
  return t -= 2.625 / d, n * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inOutBounce(double t) { return inOutOf<inBounce>(t); }
double outInBounce(double t) { return outInOf<inBounce>(t); }
// The power alone would end at 1 - 1/1024, short of 1.
double outExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double continuousLoop(double t) { return t < 0.5 ? t * 2 : (1 - t) * 2; }

// Names must match exactly, case included; an unknown one gives nullopt.
std::optional<Fn> byName(std::string_view name) {
  static const std::pair<std::string_view, Fn> table[] = {
      {"linear", linear},          {"inQuad", inQuad},           {"outQuad", outQuad},
      {"inOutQuad", inOutQuad},    {"outInQuad", outInQuad},     {"inCubic", inCubic},
      {"outCubic", outCubic},      {"inOutCubic", inOutCubic},   {"outInCubic", outInCubic},
      {"inBack", inBack},          {"outBack", outBack},         {"inOutBack", inOutBack},
      {"outInBack", outInBack},    {"inElastic", inElastic},     {"outElastic", outElastic},
      {"inOutElastic", inOutElastic}, {"outInElastic", outInElastic}, {"inBounce", inBounce},
      {"outBounce", outBounce},    {"inOutBounce", inOutBounce}, {"outInBounce", outInBounce},
      {"outExpo", outExpo},        {"continuousLoop", continuousLoop},
  };
  for (const auto& [n, fn] : table)
    if (n == name) return fn;
  return std::nullopt;
}

}  // namespace engine::easing
