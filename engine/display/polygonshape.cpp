/*
 * Cuts outlines into one triangle list when they are set, so a frame only transforms the corners
 * and submits them in a single call. setPolygons rebuilds the corners, indices, box and vertex
 * buffer together, and draw relies on them matching. Hit-testing uses the kept outlines instead of
 * the triangles.
 */
#include "engine/display/polygonshape.h"

#include "engine/skeleton/clipping.h"

namespace engine {

std::shared_ptr<PolygonShape> PolygonShape::create(Group* parent, std::vector<std::vector<Point>> polygons) {
  auto shape = std::make_shared<PolygonShape>();
  shape->setPolygons(std::move(polygons));
  if (parent) parent->insert(shape);
  return shape;
}

void PolygonShape::setPolygons(std::vector<std::vector<Point>> polygons) {
  polygons_.clear();
  corners_.clear();
  triangles_.clear();
  box_ = Bounds{};
  std::vector<float> flat;
  std::vector<int> cut, scratch;
  for (auto& polygon : polygons) {
    if (polygon.size() < 3) continue;
    flat.clear();
    for (const Point& p : polygon) {
      flat.push_back(static_cast<float>(p.x));
      flat.push_back(static_cast<float>(p.y));
      box_.add(p);
    }
    skeleton::triangulatePolygon(flat, cut, scratch);
    // The cut's indices count from 0 within this polygon, so they are shifted by the corners
    // already stored: after a four-point polygon, the next one's corner 0 becomes 4. This must be
    // read before the corners are appended.
    const int first = static_cast<int>(corners_.size());
    for (int k : cut) triangles_.push_back(first + k);
    corners_.insert(corners_.end(), polygon.begin(), polygon.end());
    polygons_.push_back(std::move(polygon));
  }
  // draw writes by index without resizing, so the buffer needs one vertex per corner.
  vertices_.resize(corners_.size());
}

void PolygonShape::draw(RenderContext& ctx, const DrawState& s) {
  if (triangles_.empty()) return;
  Color c = fill * s.tint;
  c.a *= s.alpha;
  for (size_t i = 0; i < corners_.size(); ++i) {
    const Point w = s.world.apply(corners_[i]);
    vertices_[i] = {static_cast<float>(w.x), static_cast<float>(w.y), c, 0, 0};
  }
  ctx.drawTriangles(nullptr, vertices_, triangles_, blend);
}

bool PolygonShape::hitTestLocal(Point local) const {
  if (!box_.contains(local)) return false;
  for (const auto& polygon : polygons_)
    if (pointInPolygon(polygon, local)) return true;
  return false;
}

bool pointInPolygon(const std::vector<Point>& polygon, Point p) {
  // A ray to the right of p crosses the outline an odd number of times from inside.
  bool inside = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // The first test also rules out level edges, so the division never meets zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

}  // namespace engine
