#include "engine/widgets/scrollview.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/tween/easing.h"

namespace engine {
namespace {

// A glide loses this share of its speed each millisecond and ends below kStopSpeed.
constexpr double kGlideKeepPerMs = 0.997;
constexpr double kStopSpeed = 0.02;  // units per ms
constexpr double kMaxSpeed = 8;      // units per ms: a flick never throws the content further
// The release speed is the finger's over this last stretch of the drag, so a finger that
// stopped before lifting throws nothing.
constexpr double kSampleWindowMs = 100;
constexpr size_t kMaxSamples = 16;

double clampTo(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Group* parent, ScrollViewOptions options) {
  auto view = std::make_shared<ScrollView>();
  view->options_ = std::move(options);
  view->name = view->options_.id;
  view->build();
  if (parent) parent->insert(view);
  return view;
}

void ScrollView::build() {
  const ScrollViewOptions& o = options_;
  x = o.left;
  y = o.top;
  // The background gives the window its size and takes the touches where there is no content.
  background_ = RectShape::create(this, o.width, o.height);
  background_->anchorX = background_->anchorY = 0;
  background_->fill = o.backgroundColor;
  background_->hitTestable = true;
  if (o.hideBackground) background_->alpha = 0;
  content_ = Group::create(this);
  setClip(Bounds::box(0, 0, o.width, o.height));
  addEventListener("touch", [this](const Event& e) { return onTouch(e); });
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  rt().addFrameListener(
      [weak](double dtMs) {
        if (auto self = weak.lock()) self->step(dtMs);
      },
      OwnerRef(shared_from_this()));
}

void ScrollView::setIsLocked(bool locked) {
  options_.isLocked = locked;
  if (locked && touching_) release(false);
}

Bounds ScrollView::limits() const {
  const Bounds box = content_->contentBox();
  const double right = scrollWidth_.value_or(box.empty() ? 0 : box.xMax);
  const double bottom = scrollHeight_.value_or(box.empty() ? 0 : box.yMax);
  const ScrollViewOptions& o = options_;
  const double xMax = o.leftPadding, yMax = o.topPadding;
  return Bounds::box(std::min(xMax, o.width - right - o.rightPadding), std::min(yMax, o.height - bottom - o.bottomPadding),
                     xMax, yMax);
}

Point ScrollView::clamp(Point p) const {
  const Bounds l = limits();
  // An axis the view does not scroll is left where it is.
  if (scrollsX()) p.x = clampTo(p.x, l.xMin, l.xMax);
  if (scrollsY()) p.y = clampTo(p.y, l.yMin, l.yMax);
  return p;
}

void ScrollView::place(Point p) {
  content_->x = p.x;
  content_->y = p.y;
}

void ScrollView::notify(const Event& touch, const char* phase) {
  if (!options_.listener) return;
  Event e("scrollView");
  e.set("phase", phase).set("x", touch.number("x")).set("y", touch.number("y"));
  e.set("xStart", touchStart_.x).set("yStart", touchStart_.y).set("id", touchId_);
  e.set("target", shared_from_this());
  auto keep = shared_from_this();  // the listener may remove the view
  auto listener = options_.listener;
  listener(e);
}

bool ScrollView::onTouch(const Event& event) {
  const std::string phase = event.text("phase");
  if (options_.isLocked) return false;
  if (phase == "began") {
    beginTouch(event);
    return true;
  }
  if (!touching_ || static_cast<int>(event.number("id")) != touchId_) return true;
  const Point finger{event.number("x"), event.number("y")};
  if (phase == "moved") {
    if (!dragging_) {
      const double dx = scrollsX() ? finger.x - touchStart_.x : 0;
      const double dy = scrollsY() ? finger.y - touchStart_.y : 0;
      if (std::hypot(dx, dy) <= kDragThreshold) return true;
      startDrag(event);
    }
    dragTo(finger);
    notify(event, "moved");
    return true;
  }
  release(phase == "ended");
  notify(event, "ended");
  return true;
}

void ScrollView::beginTouch(const Event& event) {
  touchId_ = static_cast<int>(event.number("id"));
  touchStart_ = {event.number("x"), event.number("y")};
  touchStartLocal_ = contentToLocal(touchStart_);
  // The listener hears of the touch before a scroll it interrupts completes, so what it
  // drops then is not started again by that scroll's completion.
  notify(event, "began");
  stopMotion();
  touching_ = true;
  dragging_ = false;
  contentStart_ = getContentPosition();
  samples_.clear();
}

void ScrollView::startDrag(const Event& event) {
  if (motion_ != Motion::None) {
    // A scroll started since the touch began (by a completion): the finger takes over.
    stopMotion();
    contentStart_ = getContentPosition();
  }
  dragging_ = true;
  // Held from here on: the touch's later events, and its tap, are the view's alone.
  rt().input().setFocus(shared_from_this(), touchId_);
  samples_.push_back({rt().nowMs(), getContentPosition()});
}

void ScrollView::dragTo(Point finger) {
  // In the view's own units, so the content keeps under the finger under a scaled parent.
  const Point local = contentToLocal(finger);
  const Point wanted{contentStart_.x + (scrollsX() ? local.x - touchStartLocal_.x : 0),
                     contentStart_.y + (scrollsY() ? local.y - touchStartLocal_.y : 0)};
  const Point p = clamp(wanted);
  place(p);
  if (p.x != wanted.x || p.y != wanted.y) {
    // Pressed against a limit: the drag starts afresh from here, so the content follows the
    // finger back at once instead of waiting for it to return past the overshoot.
    touchStart_ = finger;
    touchStartLocal_ = local;
    contentStart_ = p;
  }
  samples_.push_back({rt().nowMs(), p});
  if (samples_.size() > kMaxSamples) samples_.erase(samples_.begin());
}

void ScrollView::release(bool withGlide) {
  if (dragging_) rt().input().setFocus(nullptr, touchId_);
  const bool dragged = dragging_;
  touching_ = dragging_ = false;
  if (!dragged || !withGlide || samples_.empty()) return;
  const double now = rt().nowMs();
  const Sample& last = samples_.back();
  auto first = std::find_if(samples_.begin(), samples_.end(),
                            [now](const Sample& s) { return now - s.ms <= kSampleWindowMs; });
  if (first == samples_.end() || now - first->ms <= 0) return;
  const double dt = now - first->ms;
  velocity_ = {clampTo((last.position.x - first->position.x) / dt, -kMaxSpeed, kMaxSpeed),
               clampTo((last.position.y - first->position.y) / dt, -kMaxSpeed, kMaxSpeed)};
  if (std::hypot(velocity_.x, velocity_.y) >= kStopSpeed) motion_ = Motion::Glide;
}

void ScrollView::takeFocus(const Event& touch) {
  if (options_.isLocked) return;
  auto& input = rt().input();
  const int id = static_cast<int>(touch.number("id"));
  // The holder hears first that the touch is gone, so whatever it does about its focus then
  // cannot undo the view's.
  if (auto holder = input.focus(id); holder && holder.get() != this && !holder->isRemoved()) {
    Event cancelled = touch;
    cancelled.set("phase", "cancelled").set("target", holder);
    holder->dispatchEvent(cancelled);
  }
  beginTouch(touch);
  startDrag(touch);
}

void ScrollView::scrollToPosition(ScrollTarget target) {
  stopMotion();
  // A drag under way gives way: the finger moves nothing more until it lifts.
  dragging_ = touching_ = false;
  const Point now = getContentPosition();
  const Point to = clamp({target.x.value_or(now.x), target.y.value_or(now.y)});
  if (target.time <= 0) {
    place(to);
    if (target.onComplete) target.onComplete();
    return;
  }
  motion_ = Motion::Scripted;
  from_ = now;
  to_ = to;
  startMs_ = rt().nowMs();
  durationMs_ = target.time;
  onComplete_ = std::move(target.onComplete);
}

void ScrollView::stopMotion() {
  const Motion was = motion_;
  motion_ = Motion::None;
  velocity_ = {};
  if (was != Motion::Scripted) return;
  if (auto done = std::move(onComplete_)) {
    onComplete_ = nullptr;
    done();
  }
}

void ScrollView::step(double dtMs) {
  if (motion_ == Motion::Glide) {
    const Point wanted{content_->x + velocity_.x * dtMs, content_->y + velocity_.y * dtMs};
    const Point p = clamp(wanted);
    place(p);
    const double keep = std::pow(kGlideKeepPerMs, dtMs);
    // No bounce: an axis that meets its limit stops there.
    velocity_.x = p.x == wanted.x ? velocity_.x * keep : 0;
    velocity_.y = p.y == wanted.y ? velocity_.y * keep : 0;
    if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) motion_ = Motion::None;
  } else if (motion_ == Motion::Scripted) {
    const double progress = durationMs_ > 0 ? (rt().nowMs() - startMs_) / durationMs_ : 1;
    if (progress < 1) {
      const double e = easing::outQuad(std::max(progress, 0.0));
      place({from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e});
      return;
    }
    place(to_);
    stopMotion();
  }
}

}  // namespace engine
