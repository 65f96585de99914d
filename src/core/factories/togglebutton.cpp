#include "core/factories/togglebutton.h"

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

engine::ImagePtr picture(engine::Group* parent, const std::string& file, double w, double h) {
  const auto path = engine::rt().files().pathFor(file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) engine::log::write("[TOGGLE BUTTON] - Missing picture " + file);
  // A missing picture still leaves a box to tap.
  auto image = engine::Image::fromTexture(parent, std::move(texture), w, h);
  image->hitTestable = true;
  if (!image->texture()) image->alpha = 0;
  return image;
}

}  // namespace

ToggleButtonPtr newToggleButton(const ToggleButtonOptions& o) {
  auto toggle = std::make_shared<ToggleButton>();
  toggle->anchorChildren = true;
  toggle->on_image_ = picture(toggle.get(), o.onImage, o.width, o.height);
  toggle->off_image_ = picture(toggle.get(), o.offImage, o.width, o.height);
  toggle->setValue(false);
  toggle->addEventListener("tap", [raw = toggle.get()](const engine::Event&) {
    raw->setValue(!raw->getValue());
    return true;
  });
  if (o.parent) o.parent->insert(toggle);
  if (o.x) toggle->x = *o.x;
  if (o.y) toggle->y = *o.y;
  return toggle;
}

void ToggleButton::setValue(bool on) {
  on_ = on;
  on_image_->visible = on;
  off_image_->visible = !on;
}

}  // namespace pawlette
