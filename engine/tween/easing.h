#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at the start, 1 at the end, except
// continuousLoop, which goes there and back within one period and ends at 0).
#include <optional>
#include <string_view>

namespace engine::easing {

using Fn = double (*)(double t);

double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outInQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double outInCubic(double t);
double inBack(double t);
double outBack(double t);
double inOutBack(double t);
double outInBack(double t);
double inElastic(double t);
double outElastic(double t);
double inOutElastic(double t);
double outInElastic(double t);
double inBounce(double t);
double outBounce(double t);
double inOutBounce(double t);
double outInBounce(double t);
double outExpo(double t);
double continuousLoop(double t);

// By the engine's own names ("linear", "inQuad", "outBack", "continuousLoop", ...).
std::optional<Fn> byName(std::string_view name);

}  // namespace engine::easing
