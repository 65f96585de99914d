#pragma once
// Pictures of the game screens and their overlays, loaded from the resource folder by name.
#include <memory>
#include <string>

#include "engine/display/display.h"

namespace pawlette {

// The picture drawn at width x height (its file's size when 0), inserted into parent when
// given; null and "[GAMES] - Missing picture <file>" when it cannot be read, so a screen with
// a missing picture still works.
engine::ImagePtr gamePicture(engine::Group* parent, const std::string& file, double width = 0, double height = 0);

// A rectangle over the whole content area that takes every touch and tap, so nothing behind
// it can be touched: the overlays' dimming (black at opacity 0.7), or unseen when not dimmed.
std::shared_ptr<engine::RectShape> newBlocker(engine::Group& parent, bool dimmed = true);

}  // namespace pawlette
