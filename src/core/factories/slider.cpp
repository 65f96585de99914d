/*
 * Builds a slider and keeps its knob position, stored value and value label in step. Code sets the
 * value through setValue(), which moves the knob from the number; a drag goes through
 * onKnobTouch(), which works the number out from the knob. Both end in show(), but only a drag
 * runs the callback. Vertical sliders count upwards, so their knob moves from 0 to negative y.
 */
#include "core/factories/slider.h"

#include <algorithm>
#include <cmath>

#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// To the nearest whole number, halves up.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// With _ null the engine makes the text directly, so a slider can be built without it.
engine::TextPtr newLabel(engine::Group* parent, engine::TextOptions options) {
  return _ ? _->newText(parent, options) : engine::Text::create(parent, options);
}

}  // namespace

SliderPtr newSlider(const SliderOptions& o) {
  auto slider = std::make_shared<Slider>();
  slider->anchorChildren = true;
  slider->width_ = o.width;
  slider->horizontal_ = o.orientation == "horizontal";
  slider->callback_ = o.callback;
  const double r = Slider::kKnobRadius, w = o.width;
  // The knob's centre runs from 0 to w, so the line goes one radius further at both ends to lie
  // under the whole knob: for w = 100 it spans -30 to 130.
  auto track = slider->horizontal_ ? engine::Line::create(slider.get(), {{-r, 0}, {w + r, 0}})
                                   : engine::Line::create(slider.get(), {{0, r}, {0, -w - r}});
  track->width = 6;
  track->color = hex2rgb("#ed2138");

  const auto path = engine::rt().files().pathFor(Slider::kKnobImage);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) engine::log::write(std::string("[SLIDER] - Missing picture ") + Slider::kKnobImage);
  slider->knob_ = engine::Image::fromTexture(slider.get(), std::move(texture), 2 * r, 2 * r);
  slider->knob_->hitTestable = true;  // grabbable even without its picture
  if (!slider->knob_->texture()) slider->knob_->alpha = 0;
  // The knob could outlive its slider if someone moved it elsewhere; hold the slider weakly.
  std::weak_ptr<Slider> self = slider;
  // Once the slider is gone, a touch on the knob is consumed without effect.
  slider->knob_->addEventListener("touch", [self](const engine::Event& e) {
    auto s = self.lock();
    return s ? s->onKnobTouch(e) : true;
  });

  if (o.text) {
    slider->label_ = newLabel(slider.get(), {.text = *o.text, .fontSize = o.fontSize, .width = w - 50,
                                             .align = engine::TextAlign::Left});
    slider->label_->anchorX = 0;
    slider->label_->x = -20;
    slider->label_->y = -40;
  }
  if (slider->horizontal_) {
    slider->valueLabel_ = newLabel(slider.get(), {.text = "0", .fontSize = 30, .width = 70,
                                                  .align = engine::TextAlign::Right});
    // Anchored at its right edge, the number ends level with the end of the track however many
    // digits it has.
    slider->valueLabel_->anchorX = 1;
    slider->valueLabel_->x = w + r;
    slider->valueLabel_->y = -40;
  }
  if (o.parent) o.parent->insert(slider);
  if (o.x) slider->x = *o.x;
  if (o.y) slider->y = *o.y;
  return slider;
}

// Vertical sliders have no value label, hence the null check.
void Slider::show(int value) {
  value_ = value;
  if (valueLabel_) valueLabel_->setText(std::to_string(value));
}

// Clamping before rounding keeps the cast to int in range, infinities included. For a width of
// 200, 49.5 becomes 50 and puts a horizontal knob at x = 100, a vertical one at y = -100.
void Slider::setValue(double value) {
  // A value worked out as 0 / 0 is no value: the slider goes to its start.
  const int v = std::isnan(value) ? 0 : roundHalfUp(std::clamp(value, 0.0, 100.0));
  if (horizontal_)
    knob_->x = v / 100.0 * width_;
  else
    knob_->y = -v / 100.0 * width_;
  show(v);
}

bool Slider::onKnobTouch(const engine::Event& event) {
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  // The finger in the slider's own units, where the knob moves.
  const engine::Point finger = contentToLocal({event.number("x"), event.number("y")});
  const double along = horizontal_ ? finger.x : finger.y;
  if (phase == "began") {
    engine::rt().input().setFocus(knob_, touchId);
    focused_ = true;
    // Keeping the offset stops the knob from jumping to the finger: pressed at 110 with the knob
    // at 100, grab_ is 10, and a move to 130 puts the knob at 120.
    grab_ = along - (horizontal_ ? knob_->x : knob_->y);
  } else if (phase == "moved" && focused_) {
    // A track with no length has only its start: the knob stays there and reads 0.
    const double length = std::max(width_, 0.0);
    int value = 0;
    if (horizontal_) {
      // length is never negative, which std::clamp needs for its bounds to be in order. With a
      // length of 200, a knob at 50 reads 25.
      knob_->x = std::clamp(along - grab_, 0.0, length);
      if (length > 0) value = roundHalfUp(knob_->x / length * 100);
    } else {
      knob_->y = std::clamp(along - grab_, -length, 0.0);
      // y is 0 or negative here, so the sign is turned: -50 on a length of 200 reads 25.
      if (length > 0) value = -roundHalfUp(knob_->y / length * 100);
    }
    show(value);
    if (callback_) callback_(value);
  } else if ((phase == "ended" || phase == "cancelled") && focused_) {
    // The release reports nothing, as the last move has already passed its value to the callback.
    engine::rt().input().setFocus(nullptr, touchId);
    focused_ = false;
  }
  return true;
}

}  // namespace pawlette
