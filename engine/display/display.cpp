/*
 * Keeps the tree of things on screen and turns it into triangles. Groups hold their children by
 * shared pointer, and each child points back to its group. Drawing runs downwards: drawChild
 * combines the parent's transform, alpha and tint with the child's, and the child then draws in
 * its own coordinates. Measuring runs upwards, a group's box being made of its children's boxes;
 * anchors depend on those boxes, so a BoundsWalk lets one pass reuse them. detach only unlinks an
 * object, while removeSelf, removeChildren and endTree end it.
 */
#include "engine/display/display.h"

#include <algorithm>
#include <cmath>

#include "engine/display/effectcache.h"
#include "engine/display/mask.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {

// ---- DisplayObject -------------------------------------------------------------------

DisplayObject::~DisplayObject() = default;

// Unlinks first and ends second, so when onRemoved runs the object is already out of its group.
// Its own children are still attached to it then.
void DisplayObject::removeSelf() {
  if (isRemoved()) return;
  auto keep = shared_from_this();  // the parent may hold the last reference
  if (parent_) parent_->detach(this);
  endTree();
}

// Ends the object without unlinking it, which is left to the caller. onRemoved runs while the
// listeners are still registered, and for a group it ends the children first; end() comes last.
void DisplayObject::endTree() {
  if (isRemoved()) return;
  onRemoved();
  listeners_.removeAll();
  end();
}

void DisplayObject::toFront() {
  if (!parent_) return;
  Group* p = parent_;
  auto self = p->detach(this);
  p->insert(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group* p = parent_;
  auto self = p->detach(this);
  // Children are drawn from the first on, so position 1 lies behind all the others.
  p->insert(1, self);
}

ListenerId DisplayObject::addEventListener(std::string eventName, Listener listener) {
  return listeners_.addEventListener(std::move(eventName), std::move(listener));
}

namespace {

// The walk open now (0: none) and how many callers hold it open.
unsigned long long gWalk = 0, gLastWalk = 0;
int gWalkHolders = 0;

}  // namespace

// Nested walks join the one already open, and only the outermost takes a new number. Numbers are
// not reused, so a box stored during an earlier walk never matches.
BoundsWalk::BoundsWalk() {
  if (gWalkHolders++ == 0) gWalk = ++gLastWalk;
}

BoundsWalk::~BoundsWalk() {
  if (--gWalkHolders == 0) gWalk = 0;
}

// Outside a walk the box is measured afresh each time. Inside one it is measured once per object,
// so a change made to the content after that shows up only in a later walk.
Bounds DisplayObject::walkBox() const {
  if (gWalk == 0) return contentBox();
  if (walk_ != gWalk) {
    walkBox_ = contentBox();
    walk_ = gWalk;
  }
  return walkBox_;
}

Point DisplayObject::anchorOffsetIn(const Bounds* given) const {
  const Bounds box = given ? *given : walkBox();
  if (box.empty()) return {0, 0};
  // With anchorX 0.5, a box from 10 to 30 gives 10 + 0.5 * 20 = 20; xMin is added because content
  // need not start at 0.
  return {box.xMin + anchorX * box.width(), box.yMin + anchorY * box.height()};
}

// Read from right to left: the anchor offset is moved to the origin, then scaled, rotated and
// placed. Scaling and rotation therefore work about the anchor, and the anchor lands on (x, y).
Matrix DisplayObject::transformFor(Point off) const {
  return Matrix::translate(x, y) * Matrix::rotateDegrees(rotation) * Matrix::scale(xScale, yScale) *
         Matrix::translate(-off.x, -off.y);
}

Matrix DisplayObject::worldTransform() const {
  const BoundsWalk walk;
  Matrix m = localTransform();
  // Goes from the innermost group outwards, so each ancestor is multiplied on the left and applied
  // after those below it.
  for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::contentBounds() const {
  const BoundsWalk walk;
  return worldTransform().applyToBox(walkBox());
}

Point DisplayObject::localToContent(Point p) const { return worldTransform().apply(p); }

Point DisplayObject::contentToLocal(Point p) const { return worldTransform().inverse().apply(p); }

bool DisplayObject::hitTestLocal(Point local) const {
  const Bounds box = contentBox();
  return !box.empty() && box.width() > 0 && box.height() > 0 && box.contains(local);
}

// ---- Group ---------------------------------------------------------------------------

GroupPtr Group::create(Group* parent) {
  auto g = std::make_shared<Group>();
  if (parent) parent->insert(g);
  return g;
}

void Group::insert(const DisplayObjectPtr& obj) { insert(numChildren() + 1, obj); }

void Group::insert(int index, const DisplayObjectPtr& obj) {
  if (!obj || obj.get() == this) return;
  if (obj->isRemoved()) {
    log::write("[DISPLAY] - Inserting a removed object is ignored");
    return;
  }
  if (isRemoved()) {
    // The object would never be drawn nor ended with its group: it shares the group's end,
    // so its tweens, timers and frame work stop as they would have had it been inside.
    log::write("[DISPLAY] - Inserting into a removed group removes the object");
    obj->removeSelf();
    return;
  }
  for (const Group* p = parent_; p; p = p->parent_)
    if (p == obj.get()) {
      // The two would hold each other, cut off from the stage, and every walk up the tree
      // would go round for ever.
      log::write("[DISPLAY] - Inserting a group into its own content is ignored");
      return;
    }
  // obj may refer to the very slot in the old parent's list that detach erases, so the object is
  // held by a copy from here on.
  auto keep = obj;
  if (obj->parent_) obj->parent_->detach(obj.get());
  // Clamped after the detach because a move within this group has just shortened the list: with
  // three children, inserting one of them at 4 puts it at 3, the new end.
  index = std::clamp(index, 1, numChildren() + 1);
  children_.insert(children_.begin() + (index - 1), keep);
  keep->parent_ = this;
}

DisplayObjectPtr Group::detach(DisplayObject* obj) {
  auto it = std::find_if(children_.begin(), children_.end(), [obj](const DisplayObjectPtr& c) { return c.get() == obj; });
  if (it == children_.end()) return nullptr;
  DisplayObjectPtr out = *it;
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

// Counts from 0, unlike the positions insert() takes, which start at 1; -1 means not a child.
int Group::indexOf(const DisplayObject* obj) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == obj) return static_cast<int>(i);
  return -1;
}

void Group::removeChildren() {
  // The list is emptied before the first child ends, so a handler run meanwhile finds the group
  // empty, and what it inserts is not ended by this loop. Unlike in onRemoved, each child has lost
  // its parent by then.
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    c->parent_ = nullptr;
    c->endTree();
  }
}

void Group::onRemoved() {
  // Children end before their parent; they stay attached so a handler that looks at its
  // parent during its own end still finds it.
  auto kids = children_;
  // kids is a copy, so a handler that changes children_ does not upset this loop.
  for (auto& c : kids) c->endTree();
}

Bounds Group::contentBox() const {
  Bounds out;
  for (const auto& c : children_) {
    // The child's anchor is worked out from the same box: asking for it again would walk
    // the child's content twice, and so on down, twice as often at every level.
    const Bounds box = c->walkBox();
    out.add(c->transformFor(c->anchorOffsetIn(&box)).applyToBox(box));
  }
  return out;
}

// A set pivot wins. With none, and anchorChildren off, the offset is zero, so adding a child does
// not shift those already there.
Point Group::anchorOffsetIn(const Bounds* box) const {
  if (hasPivot_) return pivot_;
  if (!anchorChildren) return {0, 0};
  return DisplayObject::anchorOffsetIn(box);
}

void Group::drawChild(DisplayObject& child, RenderContext& ctx, const DrawState& parent) {
  if (!child.visible || child.alpha <= 0) return;
  // Kept open while the whole subtree draws, so nested anchors reuse boxes already measured
  // instead of measuring again at every level.
  const BoundsWalk walk;
  DrawState s;
  s.world = parent.world * child.localTransform();
  // A child at 0.5 in a parent at 0.5 is drawn at 0.25; a child's alpha above 1 counts as 1.
  s.alpha = parent.alpha * static_cast<float>(std::clamp(child.alpha, 0.0, 1.0));
  s.tint = parent.tint * child.tint;
  if (child.mask)
    drawMasked(child, ctx, s);
  else
    child.draw(ctx, s);
}

void Group::draw(RenderContext& ctx, const DrawState& state) {
  if (hasClip_) ctx.pushClip(state.world.applyToBox(clip_));
  // By index, holding the child being drawn: a draw that changes the list (never in
  // practice) only shifts what the rest of this walk draws, and nothing is copied.
  for (size_t i = 0; i < children_.size(); ++i) {
    const DisplayObjectPtr child = children_[i];
    drawChild(*child, ctx, state);
  }
  if (hasClip_) ctx.popClip();
}

// ---- Shapes --------------------------------------------------------------------------

namespace {

Color vertexColor(Color c, const DrawState& s) {
  Color out = c * s.tint;
  out.a *= s.alpha;
  return out;
}

void fillQuad(RenderContext& ctx, const DrawState& s, Point p0, Point p1, Point p2, Point p3, Color c, Blend blend) {
  const Color vc = vertexColor(c, s);
  const Point w[4] = {s.world.apply(p0), s.world.apply(p1), s.world.apply(p2), s.world.apply(p3)};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {static_cast<float>(w[i].x), static_cast<float>(w[i].y), vc, 0, 0};
  // Two triangles sharing the edge from p0 to p2, so the corners must be given in order around the
  // quad.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.drawTriangles(nullptr, v, idx, blend);
}

void fillRect(RenderContext& ctx, const DrawState& s, double x0, double y0, double x1, double y1, Color c, Blend b) {
  if (x1 <= x0 || y1 <= y0) return;
  fillQuad(ctx, s, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, c, b);
}

// A convex polygon as a triangle fan around its first point.
void fillPolygon(RenderContext& ctx, const DrawState& s, const std::vector<Point>& pts, Color c, Blend blend) {
  if (pts.size() < 3) return;
  const Color vc = vertexColor(c, s);
  std::vector<Vertex> v;
  v.reserve(pts.size());
  for (const auto& p : pts) {
    const Point w = s.world.apply(p);
    v.push_back({static_cast<float>(w.x), static_cast<float>(w.y), vc, 0, 0});
  }
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  ctx.drawTriangles(nullptr, v, idx, blend);
}

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry, int segments) {
  std::vector<Point> pts;
  pts.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * M_PI * i / segments;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

// A thick segment as a quad.
void strokeSegment(RenderContext& ctx, const DrawState& s, Point a, Point b, double width, Color c, Blend blend) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // Two equal points have no direction, and the division below would be by zero.
  if (len <= 0) return;
  // Half the width to each side, at right angles to the segment: from (0, 0) to (10, 0) with width
  // 4, the corners lie at y 2 and -2.
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  fillQuad(ctx, s, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}, c, blend);
}

}  // namespace

std::shared_ptr<RectShape> RectShape::create(Group* parent, double w, double h) {
  auto r = std::make_shared<RectShape>();
  r->width = w;
  r->height = h;
  if (parent) parent->insert(r);
  return r;
}

void RectShape::draw(RenderContext& ctx, const DrawState& s) {
  if (cornerRadius > 0) {
    // A radius over half the shorter side would make the corner arcs cross: 30 on a 100 by 20
    // rectangle becomes 10.
    const double rr = std::min({cornerRadius, width / 2, height / 2});
    std::vector<Point> pts;
    const Point centres[4] = {{width - rr, rr}, {width - rr, height - rr}, {rr, height - rr}, {rr, rr}};
    for (int q = 0; q < 4; ++q)
      for (int i = 0; i <= 6; ++i) {
        // Corner 0 is the one at x = width, y = 0, with its arc running from -90 to 0 degrees.
        // Each next corner goes on where the last arc stopped, which keeps the outline in order
        // for the fan.
        const double a = (q - 1) * M_PI / 2 + i * (M_PI / 2) / 6;
        pts.push_back({centres[q].x + rr * std::cos(a), centres[q].y + rr * std::sin(a)});
      }
    fillPolygon(ctx, s, pts, fill, blend);
    return;
  }
  fillRect(ctx, s, 0, 0, width, height, fill, blend);
  if (strokeWidth > 0) {
    const double sw = std::min({strokeWidth, width / 2, height / 2});
    fillRect(ctx, s, 0, 0, width, sw, stroke, blend);
    fillRect(ctx, s, 0, height - sw, width, height, stroke, blend);
    // The side strips fit between the top and bottom ones, so a translucent stroke is not blended
    // twice at the corners.
    fillRect(ctx, s, 0, sw, sw, height - sw, stroke, blend);
    fillRect(ctx, s, width - sw, sw, width, height - sw, stroke, blend);
  }
}

std::shared_ptr<Circle> Circle::create(Group* parent, double radius) {
  auto c = std::make_shared<Circle>();
  c->radius = radius;
  if (parent) parent->insert(c);
  return c;
}

void Circle::draw(RenderContext& ctx, const DrawState& s) {
  // Radius 50 gives 40 segments; small circles keep 16, and those from radius 120 up stop at 96.
  const int segments = std::clamp(static_cast<int>(radius * 0.8), 16, 96);
  if (strokeWidth > 0) {
    fillPolygon(ctx, s, ellipsePoints(radius, radius, radius, radius, segments), stroke, blend);
    // The stroke grows inwards, so the outer size stays at radius; a stroke wider than the radius
    // leaves 0 here, not a negative size.
    const double inner = std::max(0.0, radius - strokeWidth);
    fillPolygon(ctx, s, ellipsePoints(radius, radius, inner, inner, segments), fill, blend);
  } else {
    fillPolygon(ctx, s, ellipsePoints(radius, radius, radius, radius, segments), fill, blend);
  }
}

bool Circle::hitTestLocal(Point local) const {
  return std::hypot(local.x - radius, local.y - radius) <= radius;
}

std::shared_ptr<Line> Line::create(Group* parent, std::vector<Point> pts) {
  auto l = std::make_shared<Line>();
  l->points = std::move(pts);
  if (parent) parent->insert(l);
  return l;
}

Bounds Line::contentBox() const {
  Bounds b;
  for (const auto& p : points) b.add(p);
  return b;
}

void Line::draw(RenderContext& ctx, const DrawState& s) {
  for (size_t i = 1; i < points.size(); ++i) strokeSegment(ctx, s, points[i - 1], points[i], width, color, blend);
  // Round joints, so thick polylines have no notches at their bends.
  if (width > 2)
    for (size_t i = 1; i + 1 < points.size(); ++i)
      fillPolygon(ctx, s, ellipsePoints(points[i].x, points[i].y, width / 2, width / 2, 12), color, blend);
}

// ---- Image ---------------------------------------------------------------------------

std::shared_ptr<Image> Image::create(Group* parent, const std::string& path, double w, double h) {
  auto tex = Texture::load(path);
  // A texture that does not load gives no image, and the parent is left untouched.
  if (!tex) return nullptr;
  return fromTexture(parent, std::move(tex), w, h);
}

std::shared_ptr<Image> Image::fromTexture(Group* parent, std::shared_ptr<Texture> tex, double w, double h) {
  auto img = std::make_shared<Image>();
  // Each side falls back to the texture's size by itself: 50 and 0 with a 200 by 100 texture give
  // 50 by 100. The sizes have to be read before tex is moved from below.
  img->width = w > 0 ? w : (tex ? tex->width() : 0);
  img->height = h > 0 ? h : (tex ? tex->height() : 0);
  img->texture_ = std::move(tex);
  if (parent) parent->insert(img);
  return img;
}

void Image::draw(RenderContext& ctx, const DrawState& s) {
  if (filter != Filter::None) return drawFiltered(*this, ctx, s);
  drawImageRegion(*this, ctx, s, texture_.get(), 0, 0, 1, 1);
}

bool Image::hitTestLocal(Point local) const { return DisplayObject::hitTestLocal(local); }

}  // namespace engine
