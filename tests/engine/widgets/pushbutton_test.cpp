/*
 * Puts a push button on a headless app's scene, sends it touches by phase and position, and checks
 * its pressed state, pictures, label and callbacks. The tests share one set of options: a 200 x 80
 * box at (100, 100), so touches with x from 100 to 300 and y from 100 to 180 land on it. Time has
 * to be advanced before the pictures' alpha is checked, because the change between them is
 * animated, while the pressed state and label colour change at once.
 */
#include "engine/widgets/pushbutton.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

using engine::PushButton;
using engine::PushButtonOptions;
using engine::TouchPhase;

namespace {

engine::RuntimeOptions fixtureRuntime() {
  // The picture paths in the shared options are relative, so the runtime has to look for them
  // among the fixtures.
  engine::RuntimeOptions o;
  o.resources = testing_support::fixtures() / "layers";
  return o;
}

PushButtonOptions pictured() {
  PushButtonOptions o;
  o.id = "ok";
  o.left = 100;
  o.top = 100;
  o.width = 200;
  o.height = 80;
  o.defaultFile = "resource/screens/button.png";
  o.overFile = "resource/screens/buttonover.png";
  o.label = "OK";
  // Red at rest and blue while pressed, so the label's colour alone tells which state is shown.
  o.labelColor = {1, 0, 0, 1};
  o.labelOverColor = {0, 0, 1, 1};
  return o;
}

TEST(PushButton, PressedWhileTheFingerStaysOnItAndReleasedOverIt) {
  testing_support::HeadlessApp app(fixtureRuntime());
  int presses = 0, releases = 0;
  auto options = pictured();
  options.onPress = [&] { ++presses; };
  options.onRelease = [&] { ++releases; };
  auto button = PushButton::create(&app->scenesLayer(), options);
  ASSERT_TRUE(button->defaultPicture() && button->overPicture());
  EXPECT_EQ(button->contentBox().xMin, 100);
  EXPECT_EQ(button->contentBox().yMax, 180);

  app->touch(TouchPhase::Began, 200, 140);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->labelText()->color, (engine::Color{0, 0, 1, 1}));
  // An app cancelling every tween leaves the widget's own press motion running.
  app->tweens().cancelAll();
  app->advance(200);
  EXPECT_EQ(button->overPicture()->alpha, 1);
  EXPECT_EQ(button->defaultPicture()->alpha, 0);

  // Sliding off releases the look but does not end the touch: coming back presses the button again
  // without a second onPress, so the count stays at 1.
  app->touch(TouchPhase::Moved, 500, 500);
  EXPECT_FALSE(button->isPressed());
  app->touch(TouchPhase::Moved, 150, 120);
  EXPECT_TRUE(button->isPressed());
  app->touch(TouchPhase::Ended, 150, 120);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->labelText()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);

  app->touch(TouchPhase::Began, 150, 120);
  // x = 600 is outside the box, so the touch ends without onRelease.
  app->touch(TouchPhase::Ended, 600, 120);
  EXPECT_EQ(releases, 1);  // let go elsewhere
  app->advance(200);
  EXPECT_EQ(button->overPicture()->alpha, 0);
}

TEST(PushButton, TextOnlyAndDisabledButtons) {
  testing_support::HeadlessApp app(fixtureRuntime());
  bool below = false;
  // Created first, so it lies under the button and hears a touch only if the button lets it
  // through.
  auto under = engine::RectShape::create(&app->scenesLayer(), 1334, 750);
  under->anchorX = under->anchorY = 0;
  under->addEventListener("touch", [&](const engine::Event&) { return below = true; });

  auto options = pictured();
  options.textOnly = true;
  auto button = PushButton::create(&app->scenesLayer(), options);
  EXPECT_FALSE(button->defaultPicture());
  EXPECT_FALSE(button->overPicture());
  EXPECT_EQ(button->contentBox().width(), 200);  // the box stands without pictures
  button->setLabel("Go");
  EXPECT_EQ(button->getLabel(), "Go");
  EXPECT_EQ(button->labelText()->text(), "Go");

  app->touch(TouchPhase::Began, 200, 140);
  EXPECT_TRUE(button->isPressed());
  // Even without pictures an enabled button keeps the touch from what lies below.
  EXPECT_FALSE(below);
  app->touch(TouchPhase::Ended, 200, 140);

  button->setEnabled(false);
  app->touch(TouchPhase::Began, 200, 140);
  EXPECT_FALSE(button->isPressed());
  // A disabled button lets the touch pass to what lies below.
  EXPECT_TRUE(below);
  app->touch(TouchPhase::Ended, 200, 140);
}

TEST(PushButton, LabelGoesThroughTheWidgetTextRule) {
  testing_support::HeadlessApp app(fixtureRuntime());
  engine::setWidgetTextRule([](engine::TextOptions& o) {
    o.font = "Other";
    o.fontSize *= 0.5;
  });
  auto options = pictured();
  options.font = "Mine";
  options.fontSize = 40;
  auto button = PushButton::create(&app->scenesLayer(), options);
  // The rule is shared by all widgets, so it is cleared before the next button is made. The
  // existing label keeps what the rule gave it at creation: 40 * 0.5 = 20.
  engine::setWidgetTextRule({});
  EXPECT_EQ(button->labelText()->options().font, "Other");
  EXPECT_DOUBLE_EQ(button->labelText()->options().fontSize, 20);
  // Without a rule a label is made as asked.
  EXPECT_EQ(PushButton::create(&app->scenesLayer(), options)->labelText()->options().font, "Mine");
}

}  // namespace
