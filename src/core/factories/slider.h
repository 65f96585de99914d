#pragma once
// A slider 0..100: a red track with a magnifier knob, an optional label, and on horizontal
// sliders the value beside the track. Dragging the knob reports the value at every move.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display.h"
#include "engine/display/text.h"

namespace pawlette {

struct SliderOptions {
  engine::Group* parent = nullptr;
  double width = 100;  // track length
  std::string orientation = "horizontal";  // any other value: vertical, 0 at the bottom
  std::function<void(int)> callback;
  std::optional<std::string> text;  // the label
  double fontSize = 30;             // the label's size
  std::optional<double> x, y;
};

class Slider : public engine::Group {
 public:
  static constexpr double kKnobRadius = 30;
  static constexpr const char* kKnobImage = "resource/common/magnifier.png";

  // Clamped to 0..100 and rounded; the knob and the value label follow.
  void setValue(double value);
  int getValue() const { return value_; }

  bool horizontal() const { return horizontal_; }
  const engine::ImagePtr& knob() const { return knob_; }
  const engine::TextPtr& valueLabel() const { return valueLabel_; }
  const engine::TextPtr& label() const { return label_; }

 private:
  friend std::shared_ptr<Slider> newSlider(const SliderOptions& options);
  bool onKnobTouch(const engine::Event& event);
  void show(int value);

  double width_ = 100;
  bool horizontal_ = true;
  std::function<void(int)> callback_;
  engine::ImagePtr knob_;
  engine::TextPtr label_, valueLabel_;
  int value_ = 0;
  bool focused_ = false;
  double grab_ = 0;  // finger minus knob along the track when pressed
};

using SliderPtr = std::shared_ptr<Slider>;

SliderPtr newSlider(const SliderOptions& options);

}  // namespace pawlette
