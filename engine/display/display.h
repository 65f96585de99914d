#pragma once
// The display tree. Groups own their children; an object's place on screen is its parents'
// transforms times its own (x, y, rotation in degrees, xScale, yScale, anchors). Removing an
// object by any path (its own removeSelf, or a parent's) ends it: its tweens, timers, frame
// work and listeners never run again, and subclasses stop their own work in onRemoved().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/filters.h"
#include "engine/display/geometry.h"
#include "engine/events/events.h"
#include "engine/render/rendercontext.h"

namespace engine {

class Group;
class Texture;
class Mask;
struct EffectCache;

class DisplayObject : public Lifetime, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Transform and look; tweens drive these fields directly.
  double x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise on screen
  double xScale = 1, yScale = 1;
  double alpha = 1;
  bool visible = true;
  double anchorX = 0.5, anchorY = 0.5;  // which point of the content box sits at (x, y)
  Color tint;                           // multiply colour ("fill colour")
  Blend blend = Blend::Normal;
  bool hitTestable = false;  // hit even when invisible or fully transparent
  std::string name;          // for logs and lookups by the app

  // A greyscale mask (engine/display/mask.h): white shows, black hides, nothing shows outside
  // it. Centred on the object's centre (a group's origin) plus (maskX, maskY), scaled by
  // maskScaleX and maskScaleY; null removes it. Hit-testing follows it.
  std::shared_ptr<Mask> mask;
  double maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1;
  std::shared_ptr<EffectCache> effectCache;  // kept by the masks and filters

  Group* parent() const { return parent_; }
  bool isRemoved() const { return ended(); }
  // Takes the object out of its parent and ends it and everything under it.
  void removeSelf();
  void toFront();
  void toBack();

  // Listeners ("touch", "tap", and app-defined names such as "spine").
  ListenerId addEventListener(std::string name, Listener listener);
  // Called before the listeners already there.
  ListenerId prependEventListener(std::string name, Listener listener) {
    return listeners_.prependEventListener(std::move(name), std::move(listener));
  }
  void removeEventListener(ListenerId id) { listeners_.removeEventListener(id); }
  bool dispatchEvent(const Event& event) { return listeners_.dispatchEvent(event); }
  bool hasListener(std::string_view name) const { return listeners_.hasListeners(name); }
  EventDispatcher& listeners() { return listeners_; }

  // The content box in the object's own units before its anchor shift: images and shapes
  // from (0, 0) to their size; groups the union of their children; skeletons and emitters a
  // point at the origin.
  virtual Bounds contentBox() const { return Bounds::box(0, 0, 0, 0); }
  // Where the anchor puts the content box: the local offset subtracted before the transform.
  Point anchorOffset() const { return anchorOffsetIn(nullptr); }
  Matrix localTransform() const { return transformFor(anchorOffset()); }
  Matrix worldTransform() const;  // to content coordinates
  Bounds contentBounds() const;   // the box in content coordinates
  Point localToContent(Point p) const;
  Point contentToLocal(Point p) const;  // into the object's own units (before anchor shift)

  // Drawing: called only for visible objects, with the state of this object already applied.
  virtual void draw(RenderContext& ctx, const DrawState& state) {}
  // True when the content point falls on the object (its own content, not its children).
  virtual bool hitTestLocal(Point local) const;

  // Width and height of the content box, scaled (the object's own scales included).
  double contentWidth() const { return contentBox().width(); }
  double contentHeight() const { return contentBox().height(); }

 protected:
  // Ends the object's own work (drivers, textures, sounds); called once, children first.
  virtual void onRemoved() {}
  // The anchor offset for the given content box; null: the object works its box out when its
  // anchor needs one (a plain group's does not).
  virtual Point anchorOffsetIn(const Bounds* box) const;
  // The content box, kept for the rest of the bounds walk that asked for it first.
  Bounds walkBox() const;

 private:
  friend class Group;
  void endTree();
  Matrix transformFor(Point anchorOffset) const;

  Group* parent_ = nullptr;
  EventDispatcher listeners_;
  mutable Bounds walkBox_;
  mutable unsigned long long walk_ = 0;  // the walk walkBox_ was worked out in
};

// One walk over the tree: a frame's drawing, a hit test, a transform up to the content area.
// While a walk is open, each object's content box is worked out once and kept, so a walk is
// linear in the size of the tree however deeply its content-anchored groups nest (every
// group's anchor needs its children's boxes, which need theirs). Walks may nest; the
// outermost one decides. Nothing may move, resize or regroup objects while a walk is open.
class BoundsWalk {
 public:
  BoundsWalk();
  ~BoundsWalk();
  BoundsWalk(const BoundsWalk&) = delete;
  BoundsWalk& operator=(const BoundsWalk&) = delete;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> create(Group* parent = nullptr);

  // Inserts (or moves) obj to the front, or at index (1-based like the app's data: 1 is the back).
  void insert(const DisplayObjectPtr& obj);
  void insert(int index, const DisplayObjectPtr& obj);
  // Detaches obj without ending it (it can be inserted elsewhere).
  DisplayObjectPtr detach(DisplayObject* obj);
  int numChildren() const { return static_cast<int>(children_.size()); }
  const DisplayObjectPtr& child(int index0) const { return children_[static_cast<size_t>(index0)]; }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  int indexOf(const DisplayObject* obj) const;  // 0-based, -1 when absent
  void removeChildren();                         // ends every child

  // Content-anchored groups place their anchor point of the children's box at (x, y);
  // plain groups (the default) draw children around their origin. A fixed pivot replaces
  // the children's box with a set point.
  bool anchorChildren = false;
  void setPivot(Point pivot) { pivot_ = pivot, hasPivot_ = true; }
  void clearPivot() { hasPivot_ = false; }

  // Clip children to a rectangle of the group's own units (a scroll view's window).
  void setClip(Bounds clip) { clip_ = clip, hasClip_ = true; }
  void clearClip() { hasClip_ = false; }
  bool hasClip() const { return hasClip_; }
  const Bounds& clip() const { return clip_; }

  Bounds contentBox() const override;
  void draw(RenderContext& ctx, const DrawState& state) override;
  bool hitTestLocal(Point) const override { return false; }

  // Drawing of one child with the parent's state; used by groups and the renderer.
  static void drawChild(DisplayObject& child, RenderContext& ctx, const DrawState& parent);

 protected:
  void onRemoved() override;
  Point anchorOffsetIn(const Bounds* box) const override;

 private:
  std::vector<DisplayObjectPtr> children_;
  Point pivot_;
  bool hasPivot_ = false;
  Bounds clip_;
  bool hasClip_ = false;
};

using GroupPtr = std::shared_ptr<Group>;

// A filled rectangle with an optional stroke inside its edge.
class RectShape : public DisplayObject {
 public:
  static std::shared_ptr<RectShape> create(Group* parent, double width, double height);
  double width = 0, height = 0;
  Color fill{1, 1, 1, 1};
  double strokeWidth = 0;
  Color stroke{0, 0, 0, 1};
  double cornerRadius = 0;
  Bounds contentBox() const override { return Bounds::box(0, 0, width, height); }
  void draw(RenderContext& ctx, const DrawState& state) override;
};

class Circle : public DisplayObject {
 public:
  static std::shared_ptr<Circle> create(Group* parent, double radius);
  double radius = 0;
  Color fill{1, 1, 1, 1};
  double strokeWidth = 0;
  Color stroke{0, 0, 0, 1};
  Bounds contentBox() const override { return Bounds::box(0, 0, radius * 2, radius * 2); }
  void draw(RenderContext& ctx, const DrawState& state) override;
  bool hitTestLocal(Point local) const override;
};

// A polyline through points given in the line's own units; it does not anchor.
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> create(Group* parent, std::vector<Point> points);
  std::vector<Point> points;
  double width = 1;
  Color color{1, 1, 1, 1};
  void append(Point p) { points.push_back(p); }
  Bounds contentBox() const override;
  void draw(RenderContext& ctx, const DrawState& state) override;

 protected:
  Point anchorOffsetIn(const Bounds*) const override { return {0, 0}; }
};

// A picture drawn at a given size (its file's size by default), centred on its position by
// default anchors. Quad corner offsets distort its four corners (top-left, bottom-left,
// bottom-right, top-right, as x/y pairs in the image's units); the picture is projected onto
// the moved corners (engine/display/quadmap.h).
class Image : public DisplayObject {
 public:
  // Nothing (and a log line) when the file cannot be read.
  static std::shared_ptr<Image> create(Group* parent, const std::string& path, double width = 0, double height = 0);
  static std::shared_ptr<Image> fromTexture(Group* parent, std::shared_ptr<Texture> texture, double width = 0,
                                            double height = 0);
  double width = 0, height = 0;
  double corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  Filter filter = Filter::None;  // colour filter (engine/display/filters.h)
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Bounds contentBox() const override { return Bounds::box(0, 0, width, height); }
  void draw(RenderContext& ctx, const DrawState& state) override;
  bool hitTestLocal(Point local) const override;

 private:
  std::shared_ptr<Texture> texture_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
