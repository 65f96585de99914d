#pragma once
// A flat-coloured shape of one or more simple polygons (concave ones too), the filled parts
// of a vector drawing. Each polygon is filled on its own, so the shape covers their union; a
// hole is made by drawing another shape over it. The polygons are cut into triangles once,
// when they are set, and a frame's drawing reuses its buffers, so drawing allocates nothing.
// The points are in the shape's own units around its origin; like a line, it does not anchor.
#include <memory>
#include <vector>

#include "engine/display/display.h"

namespace engine {

class PolygonShape : public DisplayObject {
 public:
  static std::shared_ptr<PolygonShape> create(Group* parent, std::vector<std::vector<Point>> polygons);

  Color fill{1, 1, 1, 1};

  // Polygons of fewer than three points cover nothing and are dropped.
  void setPolygons(std::vector<std::vector<Point>> polygons);
  const std::vector<std::vector<Point>>& polygons() const { return polygons_; }

  Bounds contentBox() const override { return box_; }
  void draw(RenderContext& ctx, const DrawState& state) override;
  // Inside any of the polygons (a point on an edge may fall either way).
  bool hitTestLocal(Point local) const override;

 protected:
  Point anchorOffsetIn(const Bounds*) const override { return {0, 0}; }

 private:
  std::vector<std::vector<Point>> polygons_;
  Bounds box_;
  std::vector<Point> corners_;  // every polygon's points, one polygon after another
  std::vector<int> triangles_;  // indices into corners_, three a triangle
  std::vector<Vertex> vertices_;  // the drawing's buffer, kept between frames
};

// Whether p lies inside the simple polygon (either winding), by the even-odd rule.
bool pointInPolygon(const std::vector<Point>& polygon, Point p);

}  // namespace engine
