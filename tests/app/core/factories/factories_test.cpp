/*
 * Checks the factories for buttons, texts, sliders, toggles, stroked pictures and speech buttons,
 * and the building of scene items from XML. Each test makes its own LayerApp first, puts the
 * objects on its layer, sends touches and moves the clock with advance(), so the times in
 * milliseconds are steps of the app's clock and not real waits. The speech tests use SpeechApp,
 * which adds the global sound manager the buttons play through. Tests that need a log or a
 * rendered picture set up a log capture or offscreen video themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/coreinit.h"
#include "core/factories/advancedtext.h"
#include "core/factories/elasticbutton.h"
#include "core/factories/objectfromxml.h"
#include "core/factories/slider.h"
#include "core/factories/speechbutton.h"
#include "core/factories/strokedimage.h"
#include "core/factories/togglebutton.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/layerfixture.h"

using layers_test::LayerApp;
using namespace pawlette;
using engine::TouchPhase;

namespace {

// Uses the bounds on the content, the same coordinates touch() is given, so a press lands on the
// object wherever its parent lies.
engine::Point centreOf(const engine::DisplayObject& o) {
  const engine::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Channels are numbered from 1, so kChannels itself is included.
int busyChannels(engine::Audio& audio) {
  int n = 0;
  for (int c = 1; c <= engine::Audio::kChannels; ++c) n += audio.isActive(c) ? 1 : 0;
  return n;
}

TEST(ElasticButtonFactory, CallsBackAtEveryRelease) {
  LayerApp t;
  int calls = 0;
  auto button = newElasticButton(&t.app->scenesLayer(), "resource/screens/button.png", 100, 50, [&] { ++calls; });
  button->x = 400;
  button->y = 300;
  EXPECT_EQ(button->parent(), &t.app->scenesLayer());
  EXPECT_EQ(button->contentWidth(), 100);
  t.app->touch(TouchPhase::Began, 400, 300);
  // The squash is there as soon as the finger is down, before any time has passed, and is stronger
  // in height than in width.
  EXPECT_EQ(button->xScale, 0.8);
  EXPECT_EQ(button->yScale, 0.7);
  t.app->touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(calls, 1);  // at once
  EXPECT_EQ(busyChannels(t.app->audio()), 1);
  t.app->advance(200);
  // A second tap within the spring-back squashes it again and acts again.
  t.app->touch(TouchPhase::Began, 400, 300);
  EXPECT_EQ(button->xScale, 0.8);
  // The finger slides far off the 100 by 50 button. The release still reaches it and still calls
  // back: there is no cancelling by sliding away.
  t.app->touch(TouchPhase::Moved, 10, 10);
  t.app->touch(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(calls, 2);
  t.app->advance(1100);
  EXPECT_EQ(button->xScale, 1);

  // The new callback replaces the old one: one tap takes calls from 2 to 12, where both together
  // would give 13.
  button->setCallback([&] { calls += 10; });
  t.app->touch(TouchPhase::Began, 400, 300);
  t.app->touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(calls, 12);
}

TEST(ElasticButtonFactory, APressCancelsOnlyTheButtonsOwnMotion) {
  LayerApp t;
  auto button = newElasticButton(&t.app->scenesLayer(), "resource/screens/button.png", 100, 50);
  button->x = 400;
  button->y = 300;
  // A screen's own glide of the button, as the floating inventory button has.
  const auto glide = t.app->tweens().to(button, engine::TweenSpec{}.y(320).ms(2000));
  t.app->touch(TouchPhase::Began, 400, 300);
  t.app->touch(TouchPhase::Ended, 400, 300);
  t.app->advance(100);
  t.app->touch(TouchPhase::Began, 400, 301);  // pressed again during the spring-back
  EXPECT_EQ(button->xScale, 0.8);
  // Only the spring-back may be dropped by the press. Cancelling every tween of the button would
  // also end the glide and leave y short of 320.
  EXPECT_TRUE(t.app->tweens().active(glide));
  t.app->touch(TouchPhase::Ended, 400, 301);
  t.app->advance(2000);
  EXPECT_DOUBLE_EQ(button->y, 320);
  EXPECT_DOUBLE_EQ(button->xScale, 1);
}

TEST(ElasticButtonFactory, DisabledLetsTouchesThrough) {
  LayerApp t;
  int below = 0, calls = 0;
  // A sheet over the whole layer, made before the button and therefore under it. It counts each
  // touch event the button lets through.
  auto under = engine::RectShape::create(&t.app->scenesLayer(), 1334, 750);
  // Anchored at its corner the sheet covers the layer from 0, 0. Centred there, it would reach
  // only to 667, 375.
  under->anchorX = under->anchorY = 0;
  under->addEventListener("touch", [&](const engine::Event&) { return ++below, true; });
  auto button = newElasticButton(&t.app->scenesLayer(), "resource/screens/button.png", 100, 50, [&] { ++calls; });
  button->x = 400;
  button->y = 300;
  t.app->touch(TouchPhase::Began, 400, 300);
  t.app->touch(TouchPhase::Ended, 400, 300);
  // An enabled button keeps both the press and the release to itself.
  EXPECT_EQ(below, 0);
  button->setEnabled(false);
  t.app->touch(TouchPhase::Began, 400, 300);
  EXPECT_EQ(button->xScale, 0.8);  // still the first press's spring-back start: untouched
  t.app->advance(1100);
  t.app->touch(TouchPhase::Began, 400, 300);
  EXPECT_EQ(button->xScale, 1);
  t.app->touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(calls, 1);
  // Three events were sent since the button was disabled, a press and then a press with its
  // release, and all of them reached the sheet.
  EXPECT_EQ(below, 3);
}

TEST(ElasticButtonFactory, ButtonsShareOneTapSoundUntilTheLastGoes) {
  LayerApp t;
  auto a = newElasticButton(&t.app->scenesLayer(), "resource/screens/button.png", 10, 10);
  auto b = newElasticButton(&t.app->scenesLayer(), "resource/screens/button.png", 10, 10);
  auto shared = SharedSound::get(ElasticButton::kTapSound);
  ASSERT_NE(shared->handle(), 0u);
  const auto handle = shared->handle();
  // Drops the test's own share, so that the two buttons alone keep the sound loaded. The same
  // handle on the next line shows that it was not loaded again.
  shared.reset();
  EXPECT_EQ(SharedSound::get(ElasticButton::kTapSound)->handle(), handle);
  // The buttons are taken off the layer and then the test's pointers are dropped, so nothing here
  // holds a button when the sound is checked.
  a->removeSelf();
  b->removeSelf();
  a.reset();
  b.reset();
  EXPECT_FALSE(t.app->audio().isLoaded(handle));
}

TEST(OneOffSound, PlaysToItsEndAndIsThenReleased) {
  LayerApp t;
  auto& audio = t.app->audio();
  playOneOffSound(ElasticButton::kTapSound);
  playOneOffSound("resource/common/sound/none.mp3");  // missing: nothing plays
  ASSERT_EQ(busyChannels(audio), 1);
  int channel = 0;
  for (int c = 1; c <= engine::Audio::kChannels; ++c)
    if (audio.isActive(c)) channel = c;
  // Read while the sound is on: after its end the channel can no longer tell which sound to ask
  // about.
  const auto sound = audio.soundOn(channel);
  // Whatever asked for it may go; the sound plays on and lets itself go at its end.
  t.app->advance(100);
  EXPECT_TRUE(audio.isPlaying(channel));
  t.app->advance(3000);
  EXPECT_FALSE(audio.isActive(channel));
  EXPECT_FALSE(audio.isLoaded(sound));
}

TEST(AdvancedText, OutlineAndShadowCopiesInOrder) {
  LayerApp t;
  AdvancedTextOptions o;
  o.text = {.text = "Cat", .fontSize = 40};
  o.parent = &t.app->scenesLayer();
  o.x = 200;
  o.y = 100;
  o.stroke = AdvancedTextStroke{.width = 2};
  o.shadow = AdvancedTextShadow{.r = 1, .angle = 90, .distance = 4};
  auto text = newAdvancedText(o);
  EXPECT_EQ(text->x, 200);
  EXPECT_EQ(text->y, 100);
  // The factory writes into the options it is given. The position has gone to the new group, so x
  // is 0 and the parent is that group. Using o again as it stands would put the next text inside
  // this one.
  EXPECT_EQ(o.parent, text.get());
  EXPECT_EQ(o.x, 0);
  ASSERT_EQ(text->numChildren(), 3);
  // Later children are drawn over earlier ones, so the shadow must come first and the main text
  // last.
  EXPECT_EQ(text->child(0), text->shadow());
  EXPECT_EQ(text->child(1), text->outline());
  EXPECT_EQ(text->child(2), text->mainText());
  auto shadow = std::dynamic_pointer_cast<engine::Text>(text->shadow());
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->color, (engine::Color{1, 0, 0, 0.5f}));
  // The angle is in degrees and y grows downwards: 4 units at 90 degrees give 0 across and 4 down.
  // The cosine does not come out as an exact zero, hence the tolerance.
  EXPECT_NEAR(shadow->x, 0, 1e-9);
  EXPECT_NEAR(shadow->y, 4, 1e-9);
  // The copies are matched by index, so this is also the order in which they are added: first the
  // four along the axes, then the four corners. A corner copy is moved by the full width on both
  // axes.
  const double offsets[8][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, -2}, {2, -2}, {-2, 2}};
  ASSERT_EQ(text->outline()->numChildren(), 8);
  for (int i = 0; i < 8; ++i) {
    auto copy = std::static_pointer_cast<engine::Text>(text->outline()->child(i));
    EXPECT_EQ(copy->x, offsets[i][0]) << i;
    EXPECT_EQ(copy->y, offsets[i][1]) << i;
    EXPECT_EQ(copy->color, (engine::Color{0, 0, 0, 1})) << i;  // black by default
  }

  text->changeText("Dog");
  EXPECT_EQ(text->mainText()->text(), "Dog");
  // This pointer was taken before the change, so the shadow object is kept and given the new text.
  EXPECT_EQ(shadow->text(), "Dog");
  ASSERT_EQ(text->numChildren(), 3);
  // The order has to survive the change too: an outline put back at the end would cover the main
  // text.
  EXPECT_EQ(text->child(0), text->shadow());
  EXPECT_EQ(text->child(2), text->mainText());
  for (const auto& copy : text->outline()->children())
    EXPECT_EQ(std::static_pointer_cast<engine::Text>(copy)->text(), "Dog");
  text->setFillColor(0, 0, 1);
  EXPECT_EQ(text->mainText()->color, (engine::Color{0, 0, 1, 1}));
}

TEST(AdvancedText, ShadowDefaultsToHalfBlackThreeUnitsDownRight) {
  LayerApp t;
  AdvancedTextOptions o;
  o.text = {.text = "Cat", .fontSize = 40};
  o.shadow = AdvancedTextShadow{};
  auto text = newAdvancedText(o);
  auto shadow = std::dynamic_pointer_cast<engine::Text>(text->shadow());
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->color, (engine::Color{0, 0, 0, 0.5f}));
  // The default angle is 45 degrees, so a distance of 3 becomes 3 / sqrt(2), about 2.12, on each
  // axis.
  EXPECT_NEAR(shadow->x, 3 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(shadow->y, 3 / std::sqrt(2.0), 1e-9);
}

TEST(AdvancedText, ASizeBeyondAnyScreenIsLoggedOnceForAllItsCopies) {
  LayerApp t;
  const struct {
    engine::TextOptions text;
    const char* logged;
  } cases[] = {
      {{.text = "Cat", .fontSize = 6000, .width = 100}, "font size of 6000"},
      {{.text = "Cat", .fontSize = 14, .width = 3e9}, "wrap width of 3e+09"},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so that the count below does not include lines from the row
    // before.
    engine::log::Capture log;
    AdvancedTextOptions o;
    o.text = c.text;
    o.stroke = AdvancedTextStroke{.width = 2};
    o.shadow = AdvancedTextShadow{};
    auto text = newAdvancedText(o);
    const engine::TextOptions& drawn = text->mainText()->options();
    // Each row goes beyond one limit only, and min() leaves the other value as it was asked for.
    EXPECT_EQ(drawn.fontSize, std::min(c.text.fontSize, engine::Text::kMaxFontSize)) << c.logged;
    EXPECT_EQ(drawn.width, std::min(c.text.width, engine::Text::kMaxExtent)) << c.logged;
    for (const auto& copy : text->outline()->children())
      EXPECT_EQ(std::static_pointer_cast<engine::Text>(copy)->options().fontSize, drawn.fontSize) << c.logged;
    EXPECT_EQ(o.text.fontSize, drawn.fontSize) << c.logged;  // the caller goes on with what is drawn
    // Main text, shadow and eight outline copies make ten texts, yet a single line may be logged.
    // The options therefore have to be cut down once, before the copies are made from them.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }),
              1);
  }
}

TEST(AdvancedText, RussianSubstitutionAppliesOnce) {
  LayerApp t(1334, 750, "ru");
  // The localizer is global and must be in place before the text is made. It is dropped at the end
  // of the test, so the substitution does not reach later tests.
  _ = std::make_unique<Localize>("ru");
  _->fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
  AdvancedTextOptions o;
  o.text = {.text = "Кот", .font = "ChelseaMarket-Regular", .fontSize = 40};
  o.stroke = AdvancedTextStroke{};
  o.shadow = AdvancedTextShadow{};
  auto text = newAdvancedText(o);
  EXPECT_EQ(o.text.font, "Neucha-Regular");
  // The substitute font is drawn at four fifths of the size: 40 becomes 32. A second pass over the
  // same options would give 25.6.
  EXPECT_DOUBLE_EQ(o.text.fontSize, 32);
  EXPECT_DOUBLE_EQ(text->mainText()->options().fontSize, 32);
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Text>(text->shadow())->options().fontSize, 32);
  for (const auto& copy : text->outline()->children()) {
    EXPECT_EQ(std::static_pointer_cast<engine::Text>(copy)->options().font, "Neucha-Regular");
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Text>(copy)->options().fontSize, 32);
  }
  // The new text goes through with the font and size already settled, so the copies stay at 32.
  text->changeText("Пёс");
  for (const auto& copy : text->outline()->children())
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Text>(copy)->options().fontSize, 32);
  _.reset();
}

TEST(AdvancedText, ShadowFromTheOutlineWithoutVideo) {
  LayerApp t;
  AdvancedTextOptions o;
  o.text = {.text = "Cat", .fontSize = 40};
  o.stroke = AdvancedTextStroke{.width = 3};
  o.shadow = AdvancedTextShadow{.a = 0.25, .distance = 0, .fromStroke = true};
  auto text = newAdvancedText(o);
  // Without a renderer there is nothing to make a picture with, yet a shadow object still takes
  // the first place and carries the alpha asked for.
  ASSERT_EQ(text->numChildren(), 3);
  EXPECT_EQ(text->child(0), text->shadow());
  EXPECT_EQ(text->shadow()->alpha, 0.25);
}

TEST(AdvancedText, ShadowFromTheOutlineIsOnePicture) {
  LayerApp t(1334, 750, "en", engine::Video::Offscreen);
  // Where offscreen video cannot be started the test is skipped, not failed.
  if (!t.app->renderer()) GTEST_SKIP() << "no offscreen video here";
  AdvancedTextOptions o;
  o.text = {.text = "Cat", .fontSize = 40};
  o.parent = &t.app->scenesLayer();
  o.x = 300;
  o.y = 200;
  o.stroke = AdvancedTextStroke{.width = 3};
  o.shadow = AdvancedTextShadow{.r = 1, .angle = 0, .distance = 5, .fromStroke = true};
  auto text = newAdvancedText(o);
  auto picture = std::dynamic_pointer_cast<engine::Image>(text->shadow());
  ASSERT_TRUE(picture);
  EXPECT_EQ(text->child(0), picture);
  // The default strength of 0.5 is set as the picture's alpha; a shadow made of text carries it in
  // its colour.
  EXPECT_EQ(picture->alpha, 0.5);
  // As wide as the outline, which reaches the stroke width beyond the text on each side, and
  // moved by the shadow's distance.
  EXPECT_NEAR(picture->width, text->mainText()->contentWidth() + 6, 1);
  // At angle 0 the whole distance of 5 falls on x.
  EXPECT_NEAR(picture->x, text->mainText()->x + 5, 1);
  text->changeText("Dog");
  EXPECT_EQ(text->shadow(), picture);  // not rebuilt
}

TEST(Slider, ValuesFromDragsAndSetValue) {
  LayerApp t;
  std::vector<int> reported;
  auto slider = newSlider({.parent = &t.app->scenesLayer(), .width = 200, .callback = [&](int v) { reported.push_back(v); },
                           .text = "Volume", .x = 300, .y = 300});
  EXPECT_EQ(slider->getValue(), 0);
  ASSERT_TRUE(slider->valueLabel());
  EXPECT_EQ(slider->valueLabel()->text(), "0");
  // Taken while the slider reads 0, so the moves below are distances from the start of the track.
  const engine::Point knob = centreOf(*slider->knob());
  t.app->touch(TouchPhase::Began, knob.x, knob.y);
  // 50 of 200 units is 25 percent. The 30 units downwards do not count on a horizontal track.
  t.app->touch(TouchPhase::Moved, knob.x + 50, knob.y + 30);
  EXPECT_EQ(slider->getValue(), 25);
  EXPECT_EQ(slider->knob()->x, 50);
  // Beyond the end the knob stops at the end of the track and the value at 100.
  t.app->touch(TouchPhase::Moved, knob.x + 999, knob.y);
  EXPECT_EQ(slider->getValue(), 100);
  // A move is measured from where the press began, not from the last position: 101 of 200 units is
  // 50.5 percent.
  t.app->touch(TouchPhase::Moved, knob.x + 101, knob.y);
  EXPECT_EQ(slider->getValue(), 51);  // 50.5 rounds up
  t.app->touch(TouchPhase::Ended, knob.x, knob.y);
  // One report for each move. The release, though back at the start point, adds none.
  EXPECT_EQ(reported, (std::vector<int>{25, 100, 51}));

  struct Case {
    double in;
    int value;
    double knobX;
  };
  // The value is first held between 0 and 100 and rounded, and the knob is then placed from the
  // rounded value: 33.4 becomes 33 and lands at 66, not 66.8, while 12.5 becomes 13 and lands at
  // 26.
  for (const Case c : {Case{150, 100, 200}, Case{-5, 0, 0}, Case{33.4, 33, 66}, Case{12.5, 13, 26}}) {
    slider->setValue(c.in);
    EXPECT_EQ(slider->getValue(), c.value) << c.in;
    EXPECT_EQ(slider->valueLabel()->text(), std::to_string(c.value)) << c.in;
    EXPECT_DOUBLE_EQ(slider->knob()->x, c.knobX) << c.in;
  }
  EXPECT_EQ(reported.size(), 3u);  // setValue does not report

  auto vertical = newSlider({.parent = &t.app->scenesLayer(), .width = 100, .orientation = "vertical"});
  EXPECT_FALSE(vertical->valueLabel());
  vertical->setValue(40);
  // 40 percent of 100 units, upwards: a vertical slider grows towards smaller y.
  EXPECT_DOUBLE_EQ(vertical->knob()->y, -40);
  EXPECT_EQ(vertical->knob()->x, 0);
}

// A screen that sizes its slider from something that came out empty, or feeds it 0 / 0.
TEST(Slider, ATrackWithNoLengthAndANonNumberReadZero) {
  LayerApp t;
  for (const char* orientation : {"horizontal", "vertical"}) {
    std::vector<int> reported;
    auto slider = newSlider({.parent = &t.app->scenesLayer(), .width = 0, .orientation = orientation,
                             .callback = [&](int v) { reported.push_back(v); }, .x = 300, .y = 300});
    const engine::Point knob = centreOf(*slider->knob());
    t.app->touch(TouchPhase::Began, knob.x, knob.y);
    t.app->touch(TouchPhase::Moved, knob.x + 40, knob.y - 40);
    t.app->touch(TouchPhase::Ended, knob.x + 40, knob.y - 40);
    // The drag is still reported, once, as 0. There is no length to divide the 40 units by, and
    // the knob stays where it is.
    EXPECT_EQ(reported, std::vector<int>{0}) << orientation;
    EXPECT_EQ(slider->getValue(), 0) << orientation;
    EXPECT_EQ(slider->knob()->x, 0) << orientation;
    EXPECT_EQ(slider->knob()->y, 0) << orientation;
    slider->removeSelf();
  }
  auto slider = newSlider({.parent = &t.app->scenesLayer(), .width = 200});
  // Set to 40 first, so that the 0 after the non-number is a change and not just the starting
  // value.
  slider->setValue(40);
  slider->setValue(std::nan(""));
  EXPECT_EQ(slider->getValue(), 0);
  EXPECT_EQ(slider->valueLabel()->text(), "0");
  EXPECT_EQ(slider->knob()->x, 0);
}

TEST(ToggleButton, TapsFlipIt) {
  LayerApp t;
  auto toggle = newToggleButton({.parent = &t.app->scenesLayer(), .onImage = "resource/screens/button.png",
                                 .offImage = "resource/screens/buttonover.png", .width = 80, .height = 40,
                                 .x = 300, .y = 200});
  EXPECT_FALSE(toggle->getValue());
  // Both pictures exist all the time and only their visibility is swapped, by a tap as well as by
  // setValue.
  EXPECT_TRUE(toggle->offImage()->visible);
  EXPECT_FALSE(toggle->onImage()->visible);
  t.app->tap(300, 200);
  EXPECT_TRUE(toggle->getValue());
  EXPECT_TRUE(toggle->onImage()->visible);
  t.app->advance(500);
  t.app->tap(300, 200);
  EXPECT_FALSE(toggle->getValue());
  toggle->setValue(true);
  EXPECT_TRUE(toggle->onImage()->visible);
  EXPECT_FALSE(toggle->offImage()->visible);
}

TEST(StrokedImage, CopyCountAndPlaces) {
  LayerApp t;
  struct Case {
    StrokedImageOptions options;
    int copies;
  };
  // The accuracy is the step in degrees between copies round the picture: 90 gives 360 / 90 = 4
  // copies, and 7 gives 51, as the last part step is left off.
  for (const Case c : {Case{{}, 90}, Case{{.accuracy = 7}, 51}, Case{{.width = 3, .accuracy = 90}, 4}}) {
    auto group = newStrokedImage(t.app->scenesLayer(), "resource/screens/pic.png", 20, 20, c.options);
    // One child more than the copies, for the picture itself.
    ASSERT_EQ(group->numChildren(), c.copies + 1) << c.options.accuracy;
    EXPECT_EQ(group->parent(), &t.app->scenesLayer());
    EXPECT_EQ(group->child(0)->tint, (engine::Color{0, 0, 0, 1}));
    // The first copy stands at angle 0, a full stroke width to the right.
    EXPECT_DOUBLE_EQ(group->child(0)->x, c.options.width);
    // The untinted picture comes last, at the centre.
    const auto& top = group->children().back();
    EXPECT_EQ(top->tint, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(top->x, 0);
  }
  auto quarter = newStrokedImage(t.app->scenesLayer(), "resource/screens/pic.png", 20, 20, {.width = 3, .accuracy = 90});
  EXPECT_NEAR(quarter->child(1)->x, 0, 1e-9);
  // The second copy is one step of 90 degrees further, which is straight down, since y grows
  // downwards.
  EXPECT_NEAR(quarter->child(1)->y, 3, 1e-9);
}

// The sound manager is a global, so only one SpeechApp may exist at a time. The base app is built
// before it and destroyed after it, so the manager has a running app for its whole life.
struct SpeechApp : LayerApp {
  SpeechApp() : LayerApp(1334, 750, "en") {
    gSoundManager = std::make_unique<SoundManager>();
    gSoundManager->init();
  }
  // Buttons declared after the SpeechApp in a test are destroyed before this runs, so their last
  // calls still find the manager.
  ~SpeechApp() {
    gSoundManager->destroy();
    gSoundManager.reset();
  }
  SpeechButtonPtr make(std::vector<std::string> files) {
    return newSpeechButton({.pausedImage = {"resource/screens/button.png", 40, 20},
                            .playingImage = {"resource/screens/buttonover.png", 40, 20},
                            .parent = &app->scenesLayer(),
                            .files = std::move(files),
                            .directory = "resource/speech/"});
  }
};

TEST(SpeechButton, PlaysItsFilesInTurn) {
  SpeechApp t;
  auto button = t.make({"one.wav", "two.wav"});
  EXPECT_FALSE(button->showsPlaying());
  // Making the button has already registered its files, under their bare names without the
  // directory.
  EXPECT_NE(gSoundManager->getHandlerById("one.wav"), 0u);
  button->playSpeech();
  // The playing picture comes a short while after the start, and within 150 ms.
  t.app->advance(150);
  EXPECT_TRUE(button->showsPlaying());
  auto& audio = t.app->audio();
  EXPECT_EQ(audio.soundOn(gSoundManager->pVoiceOffChannel), gSoundManager->getHandlerById("one.wav"));
  t.app->advance(200);  // one.wav lasts 250 ms
  EXPECT_EQ(audio.soundOn(gSoundManager->pVoiceOffChannel), gSoundManager->getHandlerById("two.wav"));
  EXPECT_TRUE(button->showsPlaying());
  t.app->advance(1200);
  EXPECT_FALSE(button->showsPlaying());

  // Cut short: back to the paused picture.
  button->playSpeech();
  t.app->advance(150);
  EXPECT_TRUE(button->showsPlaying());
  gSoundManager->stopVoiceOff();
  t.app->advance(50);
  EXPECT_FALSE(button->showsPlaying());
}

TEST(SpeechButton, NothingPlayedShowsNoPlayingPicture) {
  // Declared before the app, so the capture is in place from the app's start until after its end.
  engine::log::Capture log;
  SpeechApp t;
  auto button = t.make({"missing.wav"});
  button->playSpeech();
  t.app->advance(300);
  EXPECT_FALSE(button->showsPlaying());
}

TEST(SpeechButton, ThePlayingPictureGoesWhenTheVoiceDoes) {
  engine::log::Capture log;
  SpeechApp t;
  // Stopped before the playing picture was due: it never comes.
  auto button = t.make({"one.wav"});
  button->playSpeech();
  t.app->advance(40);
  gSoundManager->stopVoiceOff();
  // Well past the 150 ms by which the picture would have shown.
  t.app->advance(300);
  EXPECT_FALSE(button->showsPlaying());

  // The next file of the chain cannot play: the voice has ended, so has the picture.
  auto chain = t.make({"one.wav", "missing.wav"});
  chain->playSpeech();
  t.app->advance(150);
  EXPECT_TRUE(chain->showsPlaying());
  // 750 ms after the start: one.wav ended at 250 and nothing followed it, so the picture must not
  // wait for the end of a file that never began.
  t.app->advance(600);
  EXPECT_FALSE(chain->showsPlaying());
}

// A child taps again while the voice plays: the stop of the earlier play must not take the
// playing picture from the play that replaced it, nor move the chain on.
TEST(SpeechButton, TappedAgainWhileItsVoicePlays) {
  SpeechApp t;
  auto& audio = t.app->audio();
  const int channel = gSoundManager->pVoiceOffChannel;
  auto button = t.make({"one.wav", "two.wav"});
  // The taps are 120 ms apart, less than the 250 ms of one.wav, so each of them cuts off the play
  // before it.
  for (int tap = 0; tap < 3; ++tap) {
    button->playSpeech();
    t.app->advance(120);
  }
  EXPECT_TRUE(button->showsPlaying());
  // Had the two stopped plays counted as files that ended, the chain would be at two.wav by now.
  EXPECT_EQ(audio.soundOn(channel), gSoundManager->getHandlerById("one.wav"));
  t.app->advance(200);  // one.wav (250 ms) has ended: on to two.wav
  EXPECT_EQ(audio.soundOn(channel), gSoundManager->getHandlerById("two.wav"));
  EXPECT_TRUE(button->showsPlaying());
  t.app->advance(1200);
  EXPECT_FALSE(button->showsPlaying());

  // Changed to no files while it plays: it has nothing left to follow, so it shows paused.
  button->playSpeech();
  t.app->advance(150);
  button->changeAudioFile("resource/speech/", {});
  t.app->advance(500);
  EXPECT_FALSE(button->showsPlaying());
}

TEST(SpeechButton, RemovedWithItsParentItStopsListening) {
  SpeechApp t;
  auto holder = engine::Group::create(&t.app->scenesLayer());
  auto button = t.make({"one.wav"});
  // Moves the button from the layer into the holder, so that removing the holder takes the button
  // along.
  holder->insert(button);
  button->playSpeech();
  holder->removeSelf();
  t.app->advance(800);
  EXPECT_FALSE(button->showsPlaying());
  // The pending change to the playing picture must go with the button; a timer left behind would
  // act on a removed object.
  EXPECT_EQ(t.app->timers().size(), 0u);
  // The voice it started ending sends an event nobody acts on.
  button.reset();
  gSoundManager->playVoiceOff("one.wav", true);
  // There is nothing to compare here: it is enough that the voice ends with the button gone and
  // the app runs on.
  t.app->advance(800);
}

TEST(ObjectFromXML, BuildsItemsOutsideALayer) {
  // Wider than the 1334 units of the other tests, so there are side bars. Only then do the bar's
  // edge and the screen's edge differ, and 20 from the screen's edge comes to 20 - 146 = -126.
  LayerApp t(1624, 750);
  auto doc = newParser().ParseXmlText(
      R"(<item type="group" id="g" fromdeviceleft="20" top="100" visible="1">)"
      R"(<item type="elasticbutton" id="b" left="0" top="0" width="50" height="50">button.png</item></item>)");
  auto built = newObjectFromXML(*doc->child("item"), nullptr, &t.app->scenesLayer(), "resource/screens/");
  ASSERT_TRUE(built.object && built.item);
  EXPECT_EQ(built.object->parent(), &t.app->scenesLayer());
  // From the screen's edge, not from the side bar's.
  EXPECT_DOUBLE_EQ(built.object->x, 20 - 146);
  EXPECT_EQ(built.object->y, 100);
  auto group = std::dynamic_pointer_cast<SceneItemGroup>(built.item);
  ASSERT_EQ(group->pChildren.size(), 1u);
  EXPECT_EQ(group->pChildren[0]->pType, "elasticbutton");
  EXPECT_EQ(built.item->pDisplayGroup->numChildren(), 1);

  auto spine = newParser().ParseXmlText(
      R"(<item type="spineobject" skeletonfile="characters/chain.json" imagespath="characters/" left="1" top="2"/>)");
  auto skeleton = newObjectFromXML(*spine->child("item"), nullptr, &t.app->scenesLayer(), "resource/screens/");
  ASSERT_TRUE(skeleton.object);
  // An item without an id in its XML gets this one.
  EXPECT_EQ(skeleton.item->pId, "id");
  EXPECT_EQ(registeredSkeletons(), 1u);
  // The test still holds both the object and its item, so it is the removal from the display that
  // ends the registration, not their destruction.
  skeleton.object->removeSelf();
  EXPECT_EQ(registeredSkeletons(), 0u);

  engine::log::Capture log;
  auto unknown = newParser().ParseXmlText(R"(<item type="rocket"/>)");
  // An unknown type gives an empty result and a log line with its name; it does not throw.
  EXPECT_FALSE(newObjectFromXML(*unknown->child("item")).item);
  EXPECT_TRUE(log.contains("rocket"));
}

TEST(ObjectFromXML, ItemsNestedDeeperThanAnyScreenAreLeftOutWithALine) {
  LayerApp t;
  engine::log::Capture log;
  std::string xml;
  // Deep enough that handling the levels by unbounded recursion would risk the call stack. The XML
  // document itself has to be parsed and freed at this depth as well.
  constexpr int kDepth = 20000;
  // Each id holds its level, so the walk below can tell that no group was skipped on the way down.
  for (int level = 1; level <= kDepth; ++level)
    xml += R"(<item type="group" left="0" top="0" id="g)" + std::to_string(level) + R"(">)";
  for (int level = 1; level <= kDepth; ++level) xml += "</item>";
  auto doc = newParser().ParseXmlText(xml);
  auto built = newObjectFromXML(*doc->child("item"), nullptr, &t.app->scenesLayer());
  ASSERT_TRUE(built.item);
  int depth = 1;
  // Goes down the single chain of groups, starting at g1 with a depth of 1. built.item keeps the
  // whole chain alive, so the reference to the children stays valid when item moves on.
  for (auto item = built.item; item;) {
    const auto& children = std::dynamic_pointer_cast<SceneItemGroup>(item)->pChildren;
    ASSERT_LE(children.size(), 1u);
    if (children.empty()) break;
    item = children.front();
    ++depth;
    EXPECT_EQ(item->pId, "g" + std::to_string(depth));
  }
  EXPECT_EQ(depth, 64);
  // g1 to g64 are built. g65 is the first one left out, and the log names it along with the limit.
  EXPECT_TRUE(log.contains("g65"));
  EXPECT_TRUE(log.contains("64 groups deep"));
}

}  // namespace
