#pragma once
// A picture of a device that asks for tilting: it swings from side to side ("ROTATION") or
// wobbles its corners as if tipped away, towards the child, to the left and to the right.
// Both motions run for ever once started, unseen after hide, and end with destroy.
#include <optional>
#include <string>

#include "engine/display/display.h"

namespace pawlette {

struct AccelerometerInstructionsOptions {
  std::optional<double> x, y;  // default: the content centre
  engine::Group* parent = nullptr;  // default: the current scene's view
  std::optional<std::string> animationtype;
};

class AccelerometerInstructions {
 public:
  using Options = AccelerometerInstructionsOptions;

  explicit AccelerometerInstructions(const Options& options = {});
  // Removes the picture with its owner.
  ~AccelerometerInstructions();
  AccelerometerInstructions(const AccelerometerInstructions&) = delete;
  AccelerometerInstructions& operator=(const AccelerometerInstructions&) = delete;

  // Shows the picture at full opacity and (re)starts its motion from the beginning.
  void startAnimation();
  // Fades the picture out in 500 ms; the motion goes on unseen.
  void hide();
  void destroy();

  void rotationStep1();
  void rotationStep2();
  // Wobble steps 1..8, then 1 again.
  void animationStep(int step);

  engine::ImagePtr pDisplayGroup;  // null when the picture could not be loaded
  std::string pAnimationType;

 private:
  bool alive() const { return pDisplayGroup && !pDisplayGroup->isRemoved(); }
};

}  // namespace pawlette
