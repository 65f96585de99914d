/*
 * Builds and animates one door of a floor: frame, opened and closed pictures, number and three
 * progress bars, all inside one display group. The group exists from construction, build fills and
 * places it, and destroy drops it, after which build and disable return at once. open and close
 * switch which pictures show, while disable and enable change how bright they are. A picture may
 * fail to load, so the parts are tested for null before use.
 */
#include "scenes/dooritem.h"

#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

engine::ImagePtr picture(engine::Group* parent, const std::string& name, double w, double h) {
  return newResourcePicture(parent, name, w, h, "DOOR");
}

void setAlpha(const engine::DisplayObjectPtr& obj, double alpha) {
  if (obj) obj->alpha = alpha;
}

void setShown(const engine::DisplayObjectPtr& obj, bool shown) {
  if (obj) obj->visible = shown;
}

}  // namespace

DoorItem::DoorItem() : pDisplayGroup(std::make_shared<DoorGroup>()) {}

DoorItem::~DoorItem() = default;

void DoorItem::build(int door, int floor, double left, double top, engine::Group* parent) {
  if (!pDisplayGroup) return;
  if (parent) parent->insert(pDisplayGroup);
  pDisplayGroup->pId = door;
  pDisplayGroup->x = left;
  pDisplayGroup->y = top;
  auto* group = pDisplayGroup.get();
  const std::string floors = "resource/floors/";
  pFrame = picture(group, floors + "whiteframe.png", kWidth, kHeight);
  pOpenedDoor = picture(group, floors + "dooropened" + std::to_string(floor) + ".png", kWidth, kHeight);
  // A new door starts closed: both pictures lie on the same spot and only one is shown at a time.
  setShown(pOpenedDoor, false);
  pClosedDoor = picture(group, floors + "doorclosed" + std::to_string(floor) + ".png", kWidth, kHeight);
  pNumber = picture(group, floors + "doornumber" + std::to_string(door) + ".png", kWidth, kHeight);
  if (pNumber) {
    if (floor >= 1 && floor <= static_cast<int>(pColors.size()))
      pNumber->tint = hex2rgb(pColors[static_cast<size_t>(floor - 1)]);
    else
      engine::log::write("[DOOR] - No colour for floor " + std::to_string(floor));
  }

  pBarsGroup = engine::Group::create(group);
  pBarsGroup->x = 7;
  pBarsGroup->y = -211;
  if (auto maskPath = engine::rt().files().pathFor(floors + "barmasks.png")) pBarsGroup->mask = engine::Mask::load(*maskPath);
  // Without a progress manager the level is 0 and all three bars show as stubs; level 2 gives two
  // full bars and one stub.
  const int level = gProgressManager ? gProgressManager->getMaxLevelFromGame(floor, door) : 0;
  pBars.clear();
  for (int i = 1; i <= 3; ++i) {
    auto bar = picture(pBarsGroup.get(), floors + "bar.png", kBarWidth, kBarHeight);
    if (!bar) continue;
    // The three bars stand at x -44, 0 and 44. A missing picture leaves its place empty and the
    // others where they are.
    bar->x = -44 + 44 * (i - 1);
    // Anchored at the bottom edge, so scaling a bar shrinks it from the top down.
    bar->anchorY = 1;
    bar->y = kBarHeight / 2;
    // Levels not yet won show as stubs standing on the same bottom line.
    if (i > level) bar->yScale = 0.3;
    pBars.push_back(bar);
  }
}

void DoorItem::disable() {
  if (!pDisplayGroup) return;
  // Dropping every listener on the group is what stops it reacting to input; the alpha values are
  // only the look.
  pDisplayGroup->listeners().removeAll();
  for (auto& bar : pBars) setAlpha(bar, 0.5);
  setAlpha(pOpenedDoor, 0.7);
  setAlpha(pClosedDoor, 0.7);
  setAlpha(pNumber, 0.5);
}

// Fades the dimmed parts back to full alpha over 200 ms. Listeners are not part of this: those
// removed by disable have to be added again separately.
void DoorItem::enable() {
  auto& tweens = engine::rt().tweens();
  auto brighten = [&tweens](const engine::DisplayObjectPtr& obj) {
    if (obj) tweens.to(obj, engine::TweenSpec{}.alpha(1).ms(200));
  };
  for (auto& bar : pBars) brighten(bar);
  brighten(pOpenedDoor);
  brighten(pClosedDoor);
  brighten(pNumber);
}

void DoorItem::open() {
  setShown(pOpenedDoor, true);
  setShown(pClosedDoor, false);
  setShown(pBarsGroup, false);
  // The number's corners are shifted so that it follows the opened door; close sets all eight
  // values back to 0.
  if (pNumber)
    for (int i = 0; i < 8; ++i) pNumber->corners[i] = kOpenedNumberCorners[i];
}

void DoorItem::close() {
  setShown(pClosedDoor, true);
  setShown(pOpenedDoor, false);
  setShown(pBarsGroup, true);
  if (pNumber)
    for (double& c : pNumber->corners) c = 0;
}

void DoorItem::destroy() {
  if (!pDisplayGroup) return;
  // removeSelf takes the group off the display, and the reset then marks this item as destroyed,
  // so a second call does nothing.
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
}

}  // namespace pawlette
