#pragma once
// One door of a floor's corridor: the door picture, closed or open, its number painted in
// the floor's colour, and three small level bars showing how many of the door's three
// levels are won. It only draws: the floor screen attaches its own tap handler to the
// display group, which carries the door number as pId.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace pawlette {

// The door's display group: a plain group (children drawn around its origin) that tells
// a tap handler which door it is.
class DoorGroup : public engine::Group {
 public:
  int pId = 0;
};

class DoorItem {
 public:
  static constexpr double kWidth = 302, kHeight = 649;
  static constexpr double kBarWidth = 42, kBarHeight = 79;

  DoorItem();
  ~DoorItem();
  DoorItem(const DoorItem&) = delete;
  DoorItem& operator=(const DoorItem&) = delete;

  // Makes the pictures and bars of that door of that floor (bars from the progress record as
  // it is now) and puts the group at (left, top) in parent when one is given.
  void build(int door, int floor, double left, double top, engine::Group* parent = nullptr);
  // Removes every handler of the group and dims the door; the frame stays bright.
  void disable();
  // Brightens the door back over 200 ms; handlers are not restored.
  void enable();
  // The opened picture, the number bent to the opened door's perspective, no bars.
  void open();
  // The closed picture, the number flat again, the bars as built.
  void close();
  void destroy();

  std::shared_ptr<DoorGroup> pDisplayGroup;
  engine::ImagePtr pFrame, pOpenedDoor, pClosedDoor, pNumber;
  std::array<std::string, 5> pColors{"#206b40", "#6b225a", "#c46c02", "#8e144c", "#9b2202"};
  std::vector<engine::ImagePtr> pBars;
  engine::GroupPtr pBarsGroup;
  std::optional<int> pId;  // stays empty: the number lives on the display group

  // Where each corner of the number goes when the door opens (top-left, bottom-left,
  // bottom-right, top-right as x, y pairs).
  static constexpr double kOpenedNumberCorners[8] = {65, -90, 65, 120, -10, -20, -10, 20};
};

}  // namespace pawlette
