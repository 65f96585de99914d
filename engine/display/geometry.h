/*
 * Supplies the value types that placement, bounds and hit-testing are computed with. Boxes start
 * out empty and grow by adding points or other boxes; matrices chain by multiplication, and carry
 * points and boxes from one space to another.
 */
#pragma once
// Points, boxes, colours and 2D affine transforms in content units.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
  double x = 0, y = 0;
};

struct Bounds {
  // Inverted infinities mean empty, so the first point added becomes both corners.
  double xMin = std::numeric_limits<double>::infinity();
  double yMin = std::numeric_limits<double>::infinity();
  double xMax = -std::numeric_limits<double>::infinity();
  double yMax = -std::numeric_limits<double>::infinity();

  static Bounds box(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
  // The negated test also makes a box with NaN edges empty; a zero-size box such as (0, 0, 0, 0)
  // is not empty.
  bool empty() const { return !(xMin <= xMax && yMin <= yMax); }
  double width() const { return empty() ? 0 : xMax - xMin; }
  double height() const { return empty() ? 0 : yMax - yMin; }
  void add(Point p) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  void add(const Bounds& b) {
    // Adding the infinite corners of an empty box would stretch this one to infinity.
    if (b.empty()) return;
    add(Point{b.xMin, b.yMin});
    add(Point{b.xMax, b.yMax});
  }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

enum class Blend { Normal, Additive };

// | a c tx |
// | b d ty |
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotateDegrees(double deg) {
    const double r = deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // The right-hand matrix applies first: translate(10, 0) * scale(2, 2) takes (3, 0) to (16, 0),
  // the reverse order to (26, 0).
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.tx + c * m.ty + tx,
            b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  Matrix inverse() const {
    const double det = determinant();
    // A flattened transform has no inverse; the zero matrix returned sends every point to (0, 0),
    // so callers that care test the determinant first.
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // All four corners are needed because rotation can make any of them the extreme; the result is
  // the upright box around them.
  Bounds applyToBox(const Bounds& box) const {
    Bounds out;
    if (box.empty()) return out;
    out.add(apply({box.xMin, box.yMin}));
    out.add(apply({box.xMax, box.yMin}));
    out.add(apply({box.xMin, box.yMax}));
    out.add(apply({box.xMax, box.yMax}));
    return out;
  }
};

}  // namespace engine
