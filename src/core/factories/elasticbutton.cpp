/*
 * Builds a button from a picture and carries one press from touch to callback. A press takes the
 * touch focus and squashes the button; a release gives the focus back, plays a sound, starts the
 * spring-back and calls the callback last. focused_ links the two halves, so a release without an
 * accepted press does nothing.
 */
#include "core/factories/elasticbutton.h"

#include <cstdint>
#include <string>

#include "core/pressfeel.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {

ElasticButtonPtr newElasticButton(engine::Group* parent, const std::string& file, double width, double height,
                                  std::function<void()> callback) {
  auto button = std::make_shared<ElasticButton>();
  button->anchorChildren = true;
  const auto path = engine::rt().files().pathFor(file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (texture) {
    button->image_ = engine::Image::fromTexture(button.get(), std::move(texture), width, height);
  } else {
    engine::log::write("[ELASTIC BUTTON] - Missing picture " + file);
    // The transparent rectangle gives the button its full size even without a picture; image_ then
    // stays null.
    engine::RectShape::create(button.get(), width, height)->alpha = 0;
  }
  button->callback_ = std::move(callback);
  button->tap_ = SharedSound::get(ElasticButton::kTapSound);
  // The button itself holds this listener, so a shared pointer captured here would keep the button
  // alive through its own listener.
  button->addEventListener("touch", [raw = button.get()](const engine::Event& e) { return raw->onTouch(e); });
  button->addEventListener("tap", [](const engine::Event&) { return true; });
  if (parent) parent->insert(button);
  return button;
}

bool ElasticButton::onTouch(const engine::Event& event) {
  if (!enabled_) return false;
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    rt.input().setFocus(shared_from_this(), touchId);
    focused_ = true;
    // Only the button's own spring-back: a screen's tweens on the button (a bob, a glide) go on.
    rt.tweens().cancelTag(springTag());
    pressfeel::squash(*this);
  } else if ((phase == "ended" || phase == "cancelled") && focused_) {
    rt.input().setFocus(nullptr, touchId);
    focused_ = false;
    if (soundFX_)
      rt.audio().play(soundFX_, 0);
    else if (tap_)
      tap_->play();
    rt.tweens().to(shared_from_this(), pressfeel::springBack(kSpringBackMs).withTag(springTag()));
    // The callback may remove this button; keep it alive until the call returns.
    auto self = shared_from_this();
    // Runs a copy, because onRemoved() and setCallback() can replace callback_ while the call is
    // still going on.
    if (auto callback = callback_) callback();
  }
  return true;
}

std::string ElasticButton::springTag() const {
  // The address keeps the tags of two living buttons apart.
  return "elasticbutton:" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

// Letting go of tap_ lets the shared sound be released with its last user, and clearing the
// callback frees what it captured.
void ElasticButton::onRemoved() {
  tap_.reset();
  callback_ = nullptr;
  Group::onRemoved();
}

}  // namespace pawlette
