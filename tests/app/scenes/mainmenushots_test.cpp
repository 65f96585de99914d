#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenes/mainmenu.h"
#include "tests/app/scenes/buildingfixture.h"

using building_test::BuildingApp;

namespace {

std::string shape(engine::ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(MainMenuPictures, TheBuildingAndTheZoomOnEveryShape) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1334, 750}, engine::ScreenSize{1125, 2436}}) {
    SCOPED_TRACE(shape(screen));
    BuildingApp b(screen, engine::Video::Offscreen, {"scenes.floor"});
    pawlette::gotoScene("scenes.mainmenu", pawlette::SceneParams{}, 300);
    b.rt.advance(2000);
    b.keepShot("building-" + shape(screen));
    auto* menu = dynamic_cast<pawlette::MainMenuScene*>(b.rt.scenes().current());
    ASSERT_NE(menu, nullptr);
    b.tapOn(*menu->pFloorAreas[2]);
    b.rt.advance(750);
    b.keepShot("zoom-" + shape(screen));
    b.rt.advance(700);
    b.keepShot("zoomend-" + shape(screen));
  }
}

}  // namespace
