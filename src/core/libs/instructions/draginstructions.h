#pragma once
// An icon that glides from one point to another and back, again and again, to ask for a
// drag. One cycle: fade in at `from` (300 ms), glide to `to` (duration + 300 ms), fade out
// there (300 ms, unless the icon stays visible on its way back), glide back unseen
// (duration + 300 ms). The points are where the icon's top-left corner goes. The icon comes
// in one version per floor ("dragicon<floor>.png", "dragicon5.png" without a floor).
#include <functional>
#include <optional>

#include "engine/display/display.h"
#include "engine/tween/tween.h"

namespace pawlette {

struct HintPoint {
  std::optional<double> x, y;
};

struct DragInstructionsOptions {
  HintPoint from;  // a missing coordinate is the content centre's
  std::optional<HintPoint> to;  // default: where `from` is
  double duration = 500;
  bool backvisible = false;
  engine::Group* parent = nullptr;  // default: the current scene's view
  std::optional<int> floorId;
};

class DragInstructions {
 public:
  using Options = DragInstructionsOptions;

  explicit DragInstructions(const Options& options);
  // Removes the icon with its owner.
  ~DragInstructions();
  DragInstructions(const DragInstructions&) = delete;
  DragInstructions& operator=(const DragInstructions&) = delete;

  // (Re)starts the loop from `from`, after delayMs on its first cycle only.
  void startAnimation(double delayMs = 0);
  // Replaces either end point; the loop uses it from its next step on.
  void changePositions(std::optional<engine::Point> from, std::optional<engine::Point> to = std::nullopt);
  // Ends the loop and fades the icon out in 500 ms, then hides it.
  void hide();
  void destroy();

  void animationStep1(double delayMs = 0);
  void animationStep2();

  engine::ImagePtr pDisplayGroup;  // null when the picture could not be loaded
  engine::Point pFrom, pTo;
  double pDuration = 500;
  bool pBackVisible = false;

 private:
  void glideTo(engine::Point target, double delayMs, std::function<void()> next);
};

}  // namespace pawlette
