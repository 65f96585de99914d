/*
 * Builds outlined and shadowed text from several plain texts in one group. newAdvancedText makes
 * the main text, then the shadow, then the outline, and as each new child lands on top it restores
 * the stacking with toFront and toBack. The group keeps its own copy of the options as the recipe
 * for all its texts, so changeText can rebuild the outline later.
 */
#include "core/factories/advancedtext.h"

#include <cmath>

#include "core/libs/localize.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace pawlette {

AdvancedTextPtr newAdvancedText(AdvancedTextOptions& options) {
  auto group = std::make_shared<AdvancedText>();
  group->anchorChildren = true;
  if (options.parent) options.parent->insert(group);
  // A plain pointer, valid only while the group lives. Options used again for a second text place
  // it inside this group unless the caller sets parent anew.
  options.parent = group.get();
  if (options.x) group->x = *options.x, options.x = 0;
  if (options.y) group->y = *options.y, options.y = 0;
  // Bounded here once rather than by each of the copies made from these options.
  engine::boundTextOptions(options.text);
  // Must come before makeText, which builds from options_ and not from the caller's options.
  group->options_ = options;
  group->main_ = group->makeText(group.get());
  // The first text rewrote the font and size for the language; the copies and the caller
  // go on from that.
  options.text = group->options_.text;
  if (options.shadow) group->makeShadow();
  if (options.stroke) {
    group->outline_ = group->makeOutline(options.stroke->strokeColor);
    group->main_->toFront();
  }
  if (group->shadow_) group->shadow_->toBack();
  return group;
}

engine::TextPtr AdvancedText::makeText(engine::Group* parent) {
  if (_) return _->newText(parent, options_.text);
  return engine::Text::create(parent, options_.text);
}

engine::GroupPtr AdvancedText::makeOutline(engine::Color colour) {
  const double w = options_.stroke ? options_.stroke->width : 1;
  auto outline = engine::Group::create(this);
  outline->anchorChildren = true;
  // Four copies along the axes and four on the diagonals. With a width of 2 the first sits at (2,
  // 0) and the fifth at (2, 2), about 2.83 from the centre.
  const double offsets[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w, w}, {-w, -w}, {w, -w}, {-w, w}};
  for (const auto& o : offsets) {
    auto copy = makeText(outline.get());
    copy->color = colour;
    copy->x = o[0];
    copy->y = o[1];
  }
  return outline;
}

// Needs options_.shadow to be set, as it is read unchecked. It does not need outline_: the stroke
// form makes an outline of its own.
void AdvancedText::makeShadow() {
  const AdvancedTextShadow& s = *options_.shadow;
  const auto r = static_cast<float>(s.r), g = static_cast<float>(s.g), b = static_cast<float>(s.b);
  const double alpha = s.a.value_or(0.5);
  if (s.fromStroke && options_.stroke) {
    // Drawn opaque, with alpha applied once to the finished picture. At 0.5 each, two overlapping
    // copies would already cover 0.75.
    auto outline = makeOutline({r, g, b, 1});
    auto* renderer = engine::rt().renderer();
    // One picture of the whole outline, off-screen parts included.
    auto texture = renderer ? renderer->capture(*outline, outline->contentBounds()) : nullptr;
    if (texture) {
      // Measured while the outline is still in the group, and in the group's own units, so the
      // picture takes the size and place of what it replaces.
      const engine::Bounds local = outline->localTransform().applyToBox(outline->contentBox());
      outline->removeSelf();
      auto image = engine::Image::fromTexture(this, std::move(texture), local.width(), local.height());
      image->x = (local.xMin + local.xMax) / 2;
      image->y = (local.yMin + local.yMax) / 2;
      image->alpha = alpha;
      shadow_ = image;
    } else {
      // Without video there is nothing to capture: the outline stands in for its picture.
      outline->alpha = alpha;
      shadow_ = outline;
    }
  } else {
    auto text = makeText(this);
    text->color = {r, g, b, static_cast<float>(alpha)};
    shadow_ = text;
  }
  // With y pointing down, the default 45 degrees and distance 3 move the shadow about 2.12 right
  // and 2.12 down. The offset is added, because the picture already has a position.
  const double angle = s.angle * M_PI / 180;
  shadow_->x += s.distance * std::cos(angle);
  shadow_->y += s.distance * std::sin(angle);
}

void AdvancedText::setFillColor(double r, double g, double b, double a) {
  main_->color = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

void AdvancedText::changeText(const std::string& text) {
  // Stored first, because makeOutline below builds its copies from options_.
  options_.text.text = text;
  main_->setText(text);
  // The cast gives null when there is no shadow or it is a picture or a group, and the shadow is
  // then left as it is.
  if (auto shadowText = std::dynamic_pointer_cast<engine::Text>(shadow_)) shadowText->setText(text);
  if (!options_.stroke) return;
  if (outline_) outline_->removeSelf();
  outline_ = makeOutline(options_.stroke->strokeColor);
  // The new outline was added on top of the main text; the shadow is still at the back.
  main_->toFront();
}

}  // namespace pawlette
