#include "engine/display/quadmap.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kFlatEpsilon = 1e-9;
// Below this the divisor of the projection is so small that the picture would tear across
// the screen; the quad is drawn by blending its corners instead.
constexpr double kMinDivisor = 1e-3;

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex with all four turns the same way, so the unit square can be projected onto it.
bool convex(const Point (&q)[4]) {
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const double turn = cross(q[i], q[(i + 1) % 4], q[(i + 2) % 4]);
    if (turn > kFlatEpsilon) ++positive;
    if (turn < -kFlatEpsilon) ++negative;
  }
  return positive == 4 || negative == 4;
}

}  // namespace

QuadMap::QuadMap(Point topLeft, Point bottomLeft, Point bottomRight, Point topRight)
    : q_{topLeft, bottomLeft, bottomRight, topRight} {
  // With p0 (0,0), p1 (1,0), p2 (1,1), p3 (0,1) in picture terms: the square-to-quad
  // projection. The sums vanish for a parallelogram, where the map is affine.
  const Point p0 = topLeft, p1 = topRight, p2 = bottomRight, p3 = bottomLeft;
  const double sx = p0.x - p1.x + p2.x - p3.x, sy = p0.y - p1.y + p2.y - p3.y;
  flat_ = std::abs(sx) < kFlatEpsilon && std::abs(sy) < kFlatEpsilon;
  if (flat_ || !convex(q_)) return;
  const double dx1 = p1.x - p2.x, dx2 = p3.x - p2.x, dy1 = p1.y - p2.y, dy2 = p3.y - p2.y;
  const double det = dx1 * dy2 - dx2 * dy1;
  if (std::abs(det) < kFlatEpsilon) return;
  g_ = (sx * dy2 - dx2 * sy) / det;
  h_ = (dx1 * sy - sx * dy1) / det;
  for (double w : {1.0, 1 + g_, 1 + g_ + h_, 1 + h_})
    if (w < kMinDivisor) return;
  a_ = p1.x - p0.x + g_ * p1.x;
  b_ = p3.x - p0.x + h_ * p3.x;
  c_ = p0.x;
  d_ = p1.y - p0.y + g_ * p1.y;
  e_ = p3.y - p0.y + h_ * p3.y;
  f_ = p0.y;
  projective_ = true;
}

Point QuadMap::at(double u, double v) const {
  if (projective_) {
    const double w = g_ * u + h_ * v + 1;
    return {(a_ * u + b_ * v + c_) / w, (d_ * u + e_ * v + f_) / w};
  }
  const Point* q = q_;
  return {(1 - u) * (1 - v) * q[0].x + (1 - u) * v * q[1].x + u * v * q[2].x + u * (1 - v) * q[3].x,
          (1 - u) * (1 - v) * q[0].y + (1 - u) * v * q[1].y + u * v * q[2].y + u * (1 - v) * q[3].y};
}

}  // namespace engine
