#pragma once
// The scroll view widget: a window of a fixed size onto a content group that the finger drags
// along one axis or both. The window clips its content, also under a scaled or moved parent,
// and its content is hit only inside it.
//
// A touch becomes a drag once it has travelled more than kDragThreshold along an axis the
// view scrolls; from then on the view holds the touch, so the content gets no tap of it. A
// touch that stays within the threshold reaches the content as a tap. Released with speed,
// the content glides on and slows down (no bounce), and every motion, the finger's, the
// glide's or a programmatic scroll's, stops at the limits.
//
// Limits of the content's position (its origin in the view's units): along x from
// leftPadding down to width - (scroll width + rightPadding), along y from topPadding down to
// height - (scroll height + bottomPadding); the scroll width and height are the right and
// bottom edges of the content unless set. Content smaller than the window stays at the start.
//
// The glides and programmatic scrolls are the widget's own motion: an app cancelling every
// tween leaves them alone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/events/events.h"

namespace engine {

struct ScrollViewOptions {
  std::string id;
  double left = 0, top = 0, width = 0, height = 0;
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool isLocked = false;  // a locked view ignores the finger; programmatic scrolls still run
  double topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
  bool hideBackground = true;  // hidden, the background still takes the touches on empty parts
  Color backgroundColor{1, 1, 1, 1};
  // Called with an event "scrollView" of the phases "began" (a touch lands on the view, or
  // the view takes one over), "moved" (while dragging) and "ended" (the touch lifted or was
  // cancelled), with the touch's x, y, xStart, yStart and id, and target the view.
  std::function<void(const Event&)> listener;
};

struct ScrollTarget {
  std::optional<double> x, y;  // the content position wanted; an axis not given stays
  double time = 400;           // ms; 0 or less moves at once
  std::function<void()> onComplete;
};

class ScrollView : public Group {
 public:
  static constexpr double kDragThreshold = 10;
  static constexpr double kScrollMs = 400;

  static std::shared_ptr<ScrollView> create(Group* parent, ScrollViewOptions options);

  const std::string& id() const { return options_.id; }
  // What scrolls: insert the content here.
  Group& content() { return *content_; }
  const GroupPtr& contentGroup() const { return content_; }

  void setIsLocked(bool locked);
  bool isLocked() const { return options_.isLocked; }
  void setScrollWidth(double width) { scrollWidth_ = width; }
  void setScrollHeight(double height) { scrollHeight_ = height; }

  // Scrolls the content to the position, clamped to the limits, over the time given (the
  // widget's own quadratic ease-out). onComplete always runs once: at the end, or at once
  // when a touch, takeFocus or another scroll interrupts it (the content then stays where
  // it got to), or when the time is 0.
  void scrollToPosition(ScrollTarget target);
  Point getContentPosition() const { return {content_->x, content_->y}; }
  // The range of the content's position: x from xMin to xMax, y from yMin to yMax.
  Bounds limits() const;

  // Takes over a touch that a child holds (its touch event): the child gets that touch
  // once more as "cancelled" and no more of it, and the view drags from the touch's current
  // point, so nothing jumps.
  void takeFocus(const Event& touch);

  bool isDragging() const { return dragging_; }
  // Gliding after a release or running a programmatic scroll.
  bool isMoving() const { return motion_ != Motion::None; }

 private:
  enum class Motion { None, Glide, Scripted };
  struct Sample {
    double ms;
    Point position;
  };

  void build();
  bool onTouch(const Event& event);
  void beginTouch(const Event& event);
  void startDrag(const Event& event);
  void dragTo(Point finger);
  void release(bool withGlide);
  void notify(const Event& touch, const char* phase);
  void step(double dtMs);
  void stopMotion();  // ends a glide, and a programmatic scroll with its onComplete
  Point clamp(Point p) const;
  void place(Point p);
  bool scrollsX() const { return !options_.horizontalScrollDisabled; }
  bool scrollsY() const { return !options_.verticalScrollDisabled; }

  ScrollViewOptions options_;
  GroupPtr content_;
  std::shared_ptr<RectShape> background_;
  std::optional<double> scrollWidth_, scrollHeight_;

  // The touch on the view: where it began, and whether it has become a drag.
  bool touching_ = false;
  bool dragging_ = false;
  int touchId_ = 0;
  Point touchStart_, contentStart_;
  Point touchStartLocal_;  // touchStart_ in the view's own units
  std::vector<Sample> samples_;  // recent content positions while dragging

  Motion motion_ = Motion::None;
  Point velocity_;  // units per ms while gliding
  Point from_, to_;
  double startMs_ = 0, durationMs_ = 0;
  std::function<void()> onComplete_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
