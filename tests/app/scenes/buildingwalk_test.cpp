// A walk through the building by taps alone, as a child takes it: the title, the main menu,
// into each floor's corridor and back out by the back button.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "scenes/floor.h"
#include "scenes/mainmenu.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;
using building_test::centre;

namespace {

TEST(BuildingWalk, FromTheTitleIntoEveryFloorAndBack) {
  BuildingApp b({1334, 750}, engine::Video::None, {});
  auto& rt = b.rt;
  pawlette::gConfig->pIsFirst = false;  // not the first run: the title leads to the menu
  pawlette::gotoScene("scenes.licensesplash", pawlette::SceneParams{}, 300);
  rt.advance(1500);
  const auto& c = rt.content();
  rt.tap(c.width / 2.0, c.height / 2.0);
  rt.advance(400);
  ASSERT_EQ(rt.scenes().currentName(), "scenes.mainmenu");
  for (int floor = 1; floor <= 5; ++floor) {
    SCOPED_TRACE(floor);
    auto* menu = dynamic_cast<pawlette::MainMenuScene*>(rt.scenes().current());
    ASSERT_NE(menu, nullptr);
    rt.advance(1600);  // the zoom out of the floor before, if any
    b.tapOn(*menu->pFloorAreas[floor - 1]);
    rt.advance(1500 + 400);
    auto* corridor = dynamic_cast<pawlette::FloorScene*>(rt.scenes().current());
    ASSERT_NE(corridor, nullptr) << rt.scenes().currentName();
    EXPECT_EQ(corridor->pFloor, floor);
    EXPECT_FALSE(corridor->pLocked);
    ASSERT_TRUE(pawlette::gBackButton->pDisplayGroup->visible);
    const auto back = centre(*pawlette::gBackButton->pDisplayGroup);
    rt.touch(engine::TouchPhase::Began, back.x, back.y);
    rt.touch(engine::TouchPhase::Ended, back.x, back.y);
    rt.advance(500 + 400);
    ASSERT_EQ(rt.scenes().currentName(), "scenes.mainmenu");
    EXPECT_FALSE(pawlette::gLastFloor) << "the menu zooms out of the floor and forgets it";
  }
}

}  // namespace
