/*
 * Checks the button that leads from a floor to the inventory: its place on different screen
 * shapes, its rise, float and hiding, and what a press does while disabled and enabled. The
 * fixture registers two small scenes under the real names, and the one for the inventory records
 * the floor it was given, so the way there is tested without the real screens.
 */
#include <gtest/gtest.h>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/system/log.h"
#include "scenes/inventorybutton.h"
#include "tests/support/testing.h"

using pawlette::InventoryButton;
using testing_support::HeadlessApp;

namespace {

// Remembers the floor it was opened on.
struct Inventory : engine::Scene {
  // Static because the scene is built inside the factory and the test reads the value from
  // outside; SetUp empties it so that no floor carries over between tests.
  static inline std::optional<int> openedOn;
  void create(const engine::SceneEvent& e) override {
    const auto* p = e.param<pawlette::SceneParams>();
    openedOn = p ? p->floorId : std::nullopt;
  }
};

struct InventoryButtonTest : ::testing::Test {
  HeadlessApp app;
  void SetUp() override {
    Inventory::openedOn.reset();
    app->scenes().registerScene("scenes.floor", [] { return std::make_unique<engine::Scene>(); });
    app->scenes().registerScene("scenes.inventory", [] { return std::make_unique<Inventory>(); });
    app->scenes().gotoScene("scenes.floor");
  }
  engine::Group& floor() { return app->scenes().current()->view(); }
  void press(const InventoryButton& b) {
    // The place is read anew for each press, because the button rises and floats.
    const auto box = b.pElasticButton->contentBounds();
    app->tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    app->advance(100);
  }
};

TEST_F(InventoryButtonTest, DisabledItOnlyLogsEnabledItOpensTheInventoryOnItsFloor) {
  InventoryButton button(floor(), 4);
  button.show();
  app->advance(400);
  {
    engine::log::Capture log;
    press(button);
    EXPECT_TRUE(log.contains("Button Disabled"));
  }
  EXPECT_EQ(app->scenes().currentName(), "scenes.floor");
  const double y = button.pElasticButton->y;
  app->advance(300);
  EXPECT_NE(button.pElasticButton->y, y) << "still floating after a press that went nowhere";
  button.setEnabled(true);
  press(button);
  app->advance(400);
  EXPECT_EQ(app->scenes().currentName(), "scenes.inventory");
  EXPECT_EQ(Inventory::openedOn, 4);
}

TEST(InventoryButtonPlace, StandsInsideTheRightSideBar) {
  struct Row {
    int w, h;
    double x, hiddenY;
  };
  // x is the content width less 100 and less one bar: 1624 - 100 - 146 = 1378 in the last row.
  const Row rows[] = {
      {2048, 1536, 1180, 960 + 180},      // 4:3: content 1280 wide, no side bars
      {1334, 750, 1233, 750 + 180},       // 16:9: content 1334, bars of 1
      {2436, 1125, 1378, 750 + 180},      // 19.5:9: content 1624, bars of 146
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    engine::RuntimeOptions o;
    o.screen = {r.w, r.h};
    HeadlessApp app(o);
    // The button's place depends on this global, so it is set before the button is built and put
    // back to 0 after each row, or later tests would find their button shifted.
    pawlette::gWideScreenCorrection = pawlette::wideScreenCorrectionFor(app->content().width);
    InventoryButton button(app->scenesLayer(), 1);
    EXPECT_DOUBLE_EQ(button.pDisplayGroup->x, r.x);
    EXPECT_DOUBLE_EQ(button.pDisplayGroup->y, r.hiddenY);
    button.destroy();
    pawlette::gWideScreenCorrection = 0;
  }
}

TEST_F(InventoryButtonTest, RisesIntoViewThenBobsOverItsBreathingShadow) {
  InventoryButton button(floor(), 2);
  const auto& content = app->content();
  EXPECT_DOUBLE_EQ(button.pDisplayGroup->x, content.width - 100);
  EXPECT_DOUBLE_EQ(button.pDisplayGroup->y, content.height + 180);
  EXPECT_FALSE(button.pFloating);
  button.show();
  app->advance(350);
  EXPECT_DOUBLE_EQ(button.pDisplayGroup->y, content.height - 110);
  EXPECT_TRUE(button.pFloating);
  // Up for 1500 ms while the shadow shrinks in 500, then down again the same way.
  app->advance(650);
  EXPECT_DOUBLE_EQ(button.pShadow->xScale, 0.9);
  EXPECT_LT(button.pElasticButton->y, -3);
  // Counted from show, the checks fall at 1000, 1450 and 2500 ms: on the way up, near the top, and
  // on the way down again.
  app->advance(450);
  EXPECT_LT(button.pElasticButton->y, -4.9);
  app->advance(1050);
  EXPECT_DOUBLE_EQ(button.pShadow->xScale, 1);
  EXPECT_GT(button.pElasticButton->y, -2);
  // A second show does not start a second loop.
  const size_t tweens = app->tweens().size();
  button.show();
  app->advance(400);
  EXPECT_EQ(app->tweens().size(), tweens);
  button.hide();
  app->advance(350);
  EXPECT_DOUBLE_EQ(button.pDisplayGroup->y, content.height + 180);
  // The floating loop does not end by itself, so destroy has to cancel its tweens for the count to
  // reach 0.
  button.destroy();
  EXPECT_EQ(app->tweens().size(), 0u);
}

}  // namespace
