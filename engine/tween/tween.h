#pragma once
// Tweens of display-object properties. A tween takes its start values when its delay ends
// (after onStart), lasts 500 ms when given no time, and applies at once when its time is 0.
// When two tweens drive one property the later-created wins. A tween of a removed object
// ends silently. Cancel-all spares the engine's own tweens (scene fades, widget motion).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/tween/easing.h"

namespace engine {

enum class Prop { X, Y, XScale, YScale, Rotation, Alpha, CornerX1, CornerY1, CornerX2, CornerY2, CornerX3, CornerY3, CornerX4, CornerY4 };

struct TweenSpec {
  std::vector<std::pair<Prop, double>> to;
  std::optional<double> time;  // ms; absent: 500
  double delay = 0;            // ms
  easing::Fn easing = easing::linear;
  int iterations = 1;          // 0 or less: for ever
  bool delta = false;          // values are added to the start values
  std::string tag;
  std::function<void()> onStart, onComplete, onCancel;
  bool engineOwned = false;    // survives cancelAll (fades, widgets)

  TweenSpec& set(Prop p, double v) { return to.emplace_back(p, v), *this; }
  TweenSpec& x(double v) { return set(Prop::X, v); }
  TweenSpec& y(double v) { return set(Prop::Y, v); }
  TweenSpec& xScale(double v) { return set(Prop::XScale, v); }
  TweenSpec& yScale(double v) { return set(Prop::YScale, v); }
  TweenSpec& rotation(double v) { return set(Prop::Rotation, v); }
  TweenSpec& alpha(double v) { return set(Prop::Alpha, v); }
  TweenSpec& ms(double t) { return time = t, *this; }
  TweenSpec& after(double d) { return delay = d, *this; }
  TweenSpec& ease(easing::Fn fn) { return easing = fn, *this; }
  TweenSpec& then(std::function<void()> fn) { return onComplete = std::move(fn), *this; }
  TweenSpec& withTag(std::string t) { return tag = std::move(t), *this; }
};

using TweenId = uint64_t;

class Tweens {
 public:
  TweenId to(const DisplayObjectPtr& target, TweenSpec spec);

  bool cancel(TweenId id);
  void cancel(const DisplayObject* target);
  void cancelTag(const std::string& tag);
  void cancelAll();  // every tween not owned by the engine
  void pause(TweenId id);
  void resume(TweenId id);
  void pauseAll();
  void resumeAll();
  void pauseTag(const std::string& tag);
  void resumeTag(const std::string& tag);

  bool active(TweenId id) const;
  bool animating(const DisplayObject* target) const;
  size_t size() const { return tweens_.size(); }

  void update(double nowMs);
  void setClock(double nowMs) { now_ = nowMs; }

  static double get(const DisplayObject& obj, Prop p);
  static void put(DisplayObject& obj, Prop p, double v);

 private:
  struct Tween {
    TweenId id;
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* raw;
    TweenSpec spec;
    double created;
    double pausedAt = -1;
    bool started = false;
    int iteration = 0;
    std::vector<double> from;
    double iterationStart = 0;
  };
  void finish(TweenId id, bool completed);
  void cancelWhere(const std::function<bool(const Tween&)>& pred);
  void start(Tween& t);
  bool step(Tween& t);  // true when done
  Tween* find(TweenId id);

  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
  std::vector<TweenId> idsInUpdate_;
  double now_ = 0;
};

}  // namespace engine
