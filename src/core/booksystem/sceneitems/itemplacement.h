#pragma once
// Where an item of layer XML goes on the 1332 x 960 design canvas and how it looks there:
// the attributes every item type shares. Positions default far above and left of the
// canvas (minus half the content size), so an item written without one is plainly off.
// The from-device attributes replace the position in the order top, bottom, left, right,
// so bottom wins over top and right over left.
#include "engine/display/display.h"

namespace pawlette {

class XmlNode;

struct ItemPlacement {
  double x = 0, y = 0;
  double rotation = 0;
  double xScale = 1, yScale = 1;
  double anchorX = 0.5, anchorY = 0.5;
  engine::Blend blend = engine::Blend::Normal;
  bool visible = true;  // only a `visible` that reads as exactly 1 (or none) shows the item
  double alpha = 1;
};

// With insideSideBars the left and right distances count from the inner edges of the
// side bars of wide screens (the layer's rule); without, from the screen's edges.
ItemPlacement readPlacement(const XmlNode& element, bool insideSideBars = true);

// In this order: visibility, anchors, position, alpha, rotation, scales, blend mode.
void applyPlacement(engine::DisplayObject& object, const ItemPlacement& placement);

}  // namespace pawlette
