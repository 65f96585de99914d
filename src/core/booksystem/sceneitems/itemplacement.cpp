/*
 * Turns the shared attributes of a layer item into an ItemPlacement and copies that record onto a
 * display object. Reading and applying are separate steps, so a caller can adjust the record in
 * between. Nothing is kept from one call to the next.
 */
#include "core/booksystem/sceneitems/itemplacement.h"

#include "core/appinit.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/xmlparser.h"
#include "engine/runtime/runtime.h"

namespace pawlette {

ItemPlacement readPlacement(const XmlNode& e, bool insideSideBars) {
  const auto& content = engine::rt().content();
  ItemPlacement p;
  // With a content size of 1332 x 960 the defaults are y = -480 and x = -666.
  p.y = numberAttr(e, "top", -content.height / 2.0);
  p.x = numberAttr(e, "left", -content.width / 2.0);
  p.rotation = numberAttr(e, "rotation", 0);
  p.xScale = numberAttr(e, "xscale", 1);
  p.yScale = numberAttr(e, "yscale", 1);
  p.anchorX = numberAttr(e, "anchorx", 0.5);
  p.anchorY = numberAttr(e, "anchory", 0.5);
  p.blend = blendByName(e.attr("blend").value_or("normal"));
  const double bars = insideSideBars ? 0 : gWideScreenCorrection;
  if (const auto d = numberAttr(e, "fromdevicetop")) p.y = fromDeviceTopY(*d);
  if (const auto d = numberAttr(e, "fromdevicebottom")) p.y = fromDeviceBottomY(*d);
  if (const auto d = numberAttr(e, "fromdeviceleft")) p.x = fromDeviceLeftX(*d) - bars;
  if (const auto d = numberAttr(e, "fromdeviceright")) p.x = fromDeviceRightX(*d) + bars;
  // An unreadable value such as "yes" gives an empty optional, which compares unequal to 1.0, so
  // the item is hidden.
  if (e.hasAttr("visible")) p.visible = numberAttr(e, "visible") == 1.0;
  p.alpha = numberAttr(e, "alpha", 1);
  return p;
}

void applyPlacement(engine::DisplayObject& o, const ItemPlacement& p) {
  o.visible = p.visible;
  o.anchorX = p.anchorX;
  o.anchorY = p.anchorY;
  o.x = p.x;
  o.y = p.y;
  o.alpha = p.alpha;
  o.rotation = p.rotation;
  o.xScale = p.xScale;
  o.yScale = p.yScale;
  o.blend = p.blend;
}

}  // namespace pawlette
