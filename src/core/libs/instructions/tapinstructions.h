#pragma once
// A tapping hand that shows a small child where to tap. The hand comes in one version per
// floor (skeleton "hand<floor>" in "resource/common/instructions/", "hand1" without a
// floor) and loops its "animation" from the start; it is made hidden and transparent, and
// appears with startAnimation.
#include <optional>

#include "core/factories/spineobject.h"

namespace pawlette {

struct TapInstructionsOptions {
  std::optional<double> x, y;  // default: the content centre
  engine::Group* parent = nullptr;  // default: the current scene's view
  std::optional<int> floorId;
};

class TapInstructions {
 public:
  using Options = TapInstructionsOptions;

  explicit TapInstructions(const Options& options = {});
  // Removes the hand with its owner.
  ~TapInstructions();
  TapInstructions(const TapInstructions&) = delete;
  TapInstructions& operator=(const TapInstructions&) = delete;

  // Opaque, shown and in front of its siblings.
  void startAnimation();
  void setPosition(double x, double y);
  // Hide and show leave the animation running.
  void hide();
  void show();
  // Removes the hand, which ends its per-frame work.
  void destroy();

  // Null when the skeleton could not be loaded (the hint then shows nothing).
  SpineObjectPtr pDisplayGroup;
};

}  // namespace pawlette
