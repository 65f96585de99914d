#pragma once
// Touches, taps, keys, resizes and accelerometer readings, turned into events. Touches and
// taps go to display objects front to back until a listener consumes them; a touch that an
// object has taken the focus of goes to that object alone until it ends, and so does its tap
// (when the object listens for taps). Keys, resizes and accelerometer readings are app-wide
// events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* phaseName(TouchPhase phase);

class Input {
 public:
  explicit Input(Group& root) : root_(root) {}

  // A touch at content coordinates (x, y). Ignored while input is blocked (scene fades), and
  // so are the later events of a touch that was in progress when the block began.
  void touch(TouchPhase phase, double x, double y, int id = 0);
  // Keys by name ("back", "left", "a") with phase "down" or "up"; true when consumed.
  bool key(const std::string& keyName, const std::string& phase);
  void resize();
  // An "accelerometer" event: the gravity along the device's axes (xGravity, yGravity,
  // zGravity, in g) and the change since the last reading (xInstant, yInstant, zInstant).
  void accelerometer(double xGravity, double yGravity, double zGravity);

  // Focus: events of this touch go to obj alone until the touch ends; null clears it. Its tap
  // goes to obj alone too, unless takesTap is false: a surface that follows a finger to
  // scroll leaves the tap to whatever the finger lands on.
  void setFocus(const DisplayObjectPtr& obj, int touchId = 0, bool takesTap = true);
  DisplayObjectPtr focus(int touchId = 0) const;

  // Blocking forgets the touches in progress: a finger held while the screen changes under
  // it reaches nothing of the new screen when it moves or lifts.
  void setBlocked(bool blocked);
  bool blocked() const { return blocked_; }

  // The objects under a content point, front to back (a group follows its hit children).
  std::vector<DisplayObject*> hitList(Point p) const;

 private:
  struct TouchState {
    double xStart = 0, yStart = 0;
    bool moved = false;
    std::weak_ptr<DisplayObject> focus;
    bool focusTakesTap = true;
  };
  bool dispatchTouch(const std::string& name, TouchPhase phase, Point p, int id, const TouchState& state);
  // focus: the object that held the touch, which then alone is tapped.
  void tap(Point p, const DisplayObjectPtr* focus);

  Group& root_;
  std::map<int, TouchState> touches_;
  bool blocked_ = false;
  double lastTapTime_ = -1e9;
  Point lastTap_;
  int tapCount_ = 0;
  double gravity_[3] = {0, 0, 0};
};

}  // namespace engine
