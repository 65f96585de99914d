#pragma once
// Where a point of a picture lands once its four corners are moved (the quad distortion of
// images). The map is projective: a picture bent into a trapezoid looks seen at an angle, the
// way a door swinging open does, instead of being folded along one diagonal as two stretched
// triangles would fold it. A quad no projection takes (a corner pushed across the picture, so
// the quad is no longer convex) blends its corners instead.
#include "engine/display/geometry.h"

namespace engine {

class QuadMap {
 public:
  // The corners in drawing order: top-left, bottom-left, bottom-right, top-right.
  QuadMap(Point topLeft, Point bottomLeft, Point bottomRight, Point topRight);

  // The point at (u, v) of the picture, 0..1 from its top-left corner.
  Point at(double u, double v) const;
  // True when one affine map draws the quad exactly (a parallelogram, the usual case).
  bool flat() const { return flat_; }

 private:
  Point q_[4];
  bool flat_ = true;
  bool projective_ = false;
  // x = (a u + b v + c) / w, y = (d u + e v + f) / w, w = g u + h v + 1
  double a_ = 0, b_ = 0, c_ = 0, d_ = 0, e_ = 0, f_ = 0, g_ = 0, h_ = 0;
};

}  // namespace engine
