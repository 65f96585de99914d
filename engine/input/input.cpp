#include "engine/input/input.h"

#include <cmath>

#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A touch that travels further than this is a drag, not a tap.
constexpr double kTapSlop = 16;
// A second tap this soon and this close counts as a double tap.
constexpr double kDoubleTapMs = 300;

void collect(DisplayObject& o, const Matrix& parentWorld, Point p, std::vector<DisplayObject*>& out) {
  if (o.isRemoved()) return;
  const bool shown = o.visible && o.alpha > 0;
  if (!shown && !o.hitTestable) return;
  const Matrix world = parentWorld * o.localTransform();
  // Squashed flat (a card turning over, a button popping in from scale 0) it covers no
  // point, while its inverse would take every point on the screen to its origin.
  if (std::abs(world.determinant()) < 1e-12) return;
  const Point local = world.inverse().apply(p);
  // A masked object, and everything in a masked group, is hit only where the mask is open.
  if (o.mask && !maskOpenAt(o, local)) return;
  if (auto* g = dynamic_cast<Group*>(&o)) {
    if (g->hasClip() && !g->clip().contains(local)) return;
    const size_t before = out.size();
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(**it, world, p, out);
    // A group that draws content of its own (a skeleton) is hit by it too.
    if (out.size() > before || g->hitTestLocal(local)) out.push_back(&o);
    return;
  }
  if (o.hitTestLocal(local)) out.push_back(&o);
}

}  // namespace

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    default: return "cancelled";
  }
}

std::vector<DisplayObject*> Input::hitList(Point p) const {
  std::vector<DisplayObject*> out;
  const BoundsWalk walk;
  collect(root_, Matrix{}, p, out);
  return out;
}

void Input::setFocus(const DisplayObjectPtr& obj, int touchId, bool takesTap) {
  auto it = touches_.find(touchId);
  if (it == touches_.end()) {
    if (!obj) return;
    it = touches_.emplace(touchId, TouchState{}).first;
  }
  it->second.focus = obj;
  it->second.focusTakesTap = takesTap;
}

void Input::setBlocked(bool blocked) {
  if (blocked && !blocked_) touches_.clear();
  blocked_ = blocked;
}

DisplayObjectPtr Input::focus(int touchId) const {
  auto it = touches_.find(touchId);
  return it == touches_.end() ? nullptr : it->second.focus.lock();
}

bool Input::dispatchTouch(const std::string& name, TouchPhase phase, Point p, int id, const TouchState& state) {
  auto makeEvent = [&](DisplayObject* target) {
    Event e(name);
    e.set("phase", phaseName(phase)).set("x", p.x).set("y", p.y).set("xStart", state.xStart).set("yStart", state.yStart);
    e.set("id", id);
    e.set("target", target->shared_from_this());
    return e;
  };
  if (auto f = state.focus.lock(); f && !f->isRemoved()) return f->dispatchEvent(makeEvent(f.get()));
  // Keep every candidate alive while listeners run: a listener may remove objects.
  std::vector<DisplayObjectPtr> candidates;
  for (DisplayObject* o : hitList(p))
    if (o->hasListener(name)) candidates.push_back(o->shared_from_this());
  for (auto& o : candidates) {
    if (o->isRemoved()) continue;
    if (o->dispatchEvent(makeEvent(o.get()))) return true;
  }
  return false;
}

void Input::touch(TouchPhase phase, double x, double y, int id) {
  const Point p{x, y};
  if (blocked_) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(id);
    return;
  }
  if (phase == TouchPhase::Began) touches_[id] = TouchState{x, y, false, {}};
  auto it = touches_.find(id);
  if (it == touches_.end()) return;  // a touch that began while blocked, or was forgotten by it
  if (std::hypot(x - it->second.xStart, y - it->second.yStart) > kTapSlop) it->second.moved = true;
  const TouchState state = it->second;
  // Held before the listeners run: the holder lets go of the focus in its own "ended".
  DisplayObjectPtr focus = state.focus.lock();
  const bool focused = focus && !focus->isRemoved() && state.focusTakesTap;
  dispatchTouch("touch", phase, p, id, state);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    touches_.erase(id);
    if (phase == TouchPhase::Ended && !state.moved) tap(p, focused ? &focus : nullptr);
  }
}

void Input::tap(Point p, const DisplayObjectPtr* focus) {
  const double now = Runtime::hasCurrent() ? rt().nowMs() : 0;
  if (now - lastTapTime_ <= kDoubleTapMs && std::hypot(p.x - lastTap_.x, p.y - lastTap_.y) <= kTapSlop * 2)
    ++tapCount_;
  else
    tapCount_ = 1;
  lastTapTime_ = now;
  lastTap_ = p;
  std::vector<DisplayObjectPtr> candidates;
  if (focus) {
    // The tap of a focused touch is its holder's alone, wherever the finger lifted; a holder
    // that removed itself on release takes it with it, so nothing beside or under reacts.
    if (!(*focus)->isRemoved() && (*focus)->hasListener("tap")) candidates.push_back(*focus);
  } else {
    for (DisplayObject* o : hitList(p))
      if (o->hasListener("tap")) candidates.push_back(o->shared_from_this());
  }
  for (auto& o : candidates) {
    if (o->isRemoved()) continue;
    Event e("tap");
    e.set("x", p.x).set("y", p.y).set("numTaps", tapCount_).set("target", o);
    if (o->dispatchEvent(e)) return;
  }
}

bool Input::key(const std::string& keyName, const std::string& phase) {
  return rt().events().dispatchEvent(Event("key").set("keyName", keyName).set("phase", phase));
}

void Input::resize() { rt().events().dispatchEvent(Event("resize")); }

void Input::accelerometer(double xg, double yg, double zg) {
  Event e("accelerometer");
  e.set("xGravity", xg).set("yGravity", yg).set("zGravity", zg).set("isShake", false);
  e.set("xInstant", xg - gravity_[0]).set("yInstant", yg - gravity_[1]).set("zInstant", zg - gravity_[2]);
  gravity_[0] = xg, gravity_[1] = yg, gravity_[2] = zg;
  rt().events().dispatchEvent(e);
}

}  // namespace engine
