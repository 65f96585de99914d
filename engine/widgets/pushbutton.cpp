/*
 * Builds a button from an invisible touch box, up to two pictures and a label, all centred on one
 * point. Touch events drive a tracked press from "began" to its end, and showPressed turns each
 * change of state into a label colour and a cross-fade. The app's callbacks run after the button's
 * own state is settled.
 */
#include "engine/widgets/pushbutton.h"

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// An empty name is a picture nobody asked for and gives null quietly; a failed lookup or load is
// logged and gives null too, so callers must test the result.
std::shared_ptr<Image> picture(Group* parent, const std::string& name, BaseDir base, double w, double h) {
  if (name.empty()) return nullptr;
  const auto path = rt().files().pathFor(name, base);
  auto texture = path ? Texture::load(*path) : nullptr;
  if (!texture) {
    log::write("[PUSH BUTTON] - Missing picture " + name);
    return nullptr;
  }
  return Image::fromTexture(parent, std::move(texture), w, h);
}

}  // namespace

// The button must be owned by a shared_ptr, since onTouch calls shared_from_this. It joins the
// parent last, fully built.
std::shared_ptr<PushButton> PushButton::create(Group* parent, PushButtonOptions options) {
  auto button = std::make_shared<PushButton>();
  button->options_ = std::move(options);
  button->name = button->options_.id;
  button->build();
  if (parent) parent->insert(button);
  return button;
}

void PushButton::build() {
  const PushButtonOptions& o = options_;
  const double cx = o.left + o.width / 2, cy = o.top + o.height / 2;
  // The box that takes touches and gives the button its size, pictures or not.
  hitArea_ = RectShape::create(this, o.width, o.height);
  hitArea_->alpha = 0;
  hitArea_->hitTestable = true;
  hitArea_->x = cx;
  hitArea_->y = cy;
  if (!o.textOnly) {
    default_ = picture(this, o.defaultFile, o.baseDir, o.width, o.height);
    over_ = picture(this, o.overFile, o.baseDir, o.width, o.height);
    for (auto* p : {&default_, &over_})
      if (*p) (*p)->x = cx, (*p)->y = cy;
    // Starts unseen, ready for the first press to fade it in.
    if (over_) over_->alpha = 0;
  }
  TextOptions text{.text = o.label, .font = o.font, .fontSize = o.fontSize, .width = o.width, .align = o.labelAlign,
                   .color = o.labelColor};
  applyWidgetTextRule(text);
  label_ = Text::create(this, text);
  label_->x = cx;
  label_->y = cy;
  addEventListener("touch", [this](const Event& e) { return onTouch(e); });
}

void PushButton::setLabel(std::string text) {
  options_.label = text;
  label_->setText(std::move(text));
}

void PushButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling during a press ends it without onRelease: onTouch ignores the rest of the touch
  // while disabled, and tracking_ stays false if the button is enabled again before the finger
  // lifts.
  if (!enabled && tracking_) {
    tracking_ = false;
    showPressed(false);
  }
}

// Tests in the box's own coordinates, so the button's position and scale are accounted for.
bool PushButton::over(const Event& event) const {
  const Point local = hitArea_->contentToLocal({event.number("x"), event.number("y")});
  return hitArea_->hitTestLocal(local);
}

bool PushButton::onTouch(const Event& event) {
  if (!enabled_) return false;
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    rt().input().setFocus(shared_from_this(), touchId);
    // Set before onPress runs, so a callback that disables the button ends this press properly.
    tracking_ = true;
    showPressed(true);
    if (options_.onPress) options_.onPress();
  } else if (!tracking_) {
    return true;
  } else if (phase == "moved") {
    // Sliding off the box shows the button unpressed but keeps tracking, so sliding back presses
    // it again.
    showPressed(over(event));
  } else {
    rt().input().setFocus(nullptr, touchId);
    tracking_ = false;
    // Only "ended" over the box counts as a release; any other closing phase just drops the press.
    const bool released = phase == "ended" && over(event);
    showPressed(false);
    if (released && options_.onRelease) options_.onRelease();
  }
  return true;
}

void PushButton::showPressed(bool pressed) {
  // Repeated moves in the same state stop here and do not restart the fade.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  label_->color = pressed ? options_.labelOverColor : options_.labelColor;
  // Without an over picture only the label colour changes, and the default picture stays visible.
  if (!over_) return;
  // A short cross-fade between the two pictures; the widget's own motion, which the app's
  // cancel-all leaves alone.
  auto& tweens = rt().tweens();
  // The old fade goes first so that two never drive one alpha. The new one starts from the current
  // value: a release at alpha 0.4 fades from 0.4 to 0.
  tweens.cancel(over_.get());
  TweenSpec fade;
  fade.alpha(pressed ? 1 : 0).ms(kPressFadeMs);
  fade.engineOwned = true;
  tweens.to(over_, std::move(fade));
  if (default_) {
    tweens.cancel(default_.get());
    TweenSpec back;
    back.alpha(pressed ? 0 : 1).ms(kPressFadeMs);
    back.engineOwned = true;
    tweens.to(default_, std::move(back));
  }
}

}  // namespace engine
