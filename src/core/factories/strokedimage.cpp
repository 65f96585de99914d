#include "core/factories/strokedimage.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

engine::GroupPtr newStrokedImage(engine::Group& parent, const std::string& file, double width, double height,
                                 const StrokedImageOptions& options) {
  auto group = engine::Group::create(&parent);
  const auto path = engine::rt().files().pathFor(file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    engine::log::write("[STROKED IMAGE] - Missing picture " + file);
    return group;
  }
  // A step of 0 or less would never go round the circle.
  const double step = options.accuracy > 0 ? options.accuracy : StrokedImageOptions{}.accuracy;
  const int copies = static_cast<int>(std::floor(360 / step));
  for (int k = 0; k < copies; ++k) {
    const double a = k * step * M_PI / 180;
    auto copy = engine::Image::fromTexture(group.get(), texture, width, height);
    copy->tint = {0, 0, 0, 1};
    copy->x = options.width * std::cos(a);
    copy->y = options.width * std::sin(a);
  }
  engine::Image::fromTexture(group.get(), std::move(texture), width, height);
  return group;
}

}  // namespace pawlette
