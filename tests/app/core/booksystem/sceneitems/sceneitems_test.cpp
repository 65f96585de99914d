/*
 * Builds small layers from item markup and checks the buttons, images, groups, texts, emitters and
 * skeletons that come out. A test gets its items from the layer by id, reads their public members
 * and, where behaviour takes time, sends touches and moves the app's clock forward by hand.
 * Localizer, sound manager and configuration are globals: a test that needs the first two creates
 * them itself and resets them at its end. Log captures are made before the app, so they also hold
 * what the build writes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/booksystem/sceneitems/sceneitembutton.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/booksystem/sceneitems/sceneitemimage.h"
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/booksystem/sceneitems/sceneitemspineobject.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/layerfixture.h"

using layers_test::LayerApp;
using namespace pawlette;

namespace {

// Centre of an object's bounds in content coordinates, the ones touches use. Positions in a
// layer's units need contentToLocal on top.
engine::Point centreOf(const engine::DisplayObject& o) {
  const engine::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

TEST(SceneItems, FolderResolution) {
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="image" id="plain" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="common" iscommonresource="1" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="commontrue" iscommonresource="true" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="path" path="resource/other/" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="both" path="resource/other/" iscommonresource="1" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="filechild" left="0" top="0">missing.png<file>pic.png</file></item>)"
          R"(<item type="group" id="g" iscommonresource="1" left="0" top="0">)"
          R"(<item type="image" id="inherits" left="0" top="0">pic.png</item>)"
          R"(<item type="image" id="own" path="resource/other/" left="0" top="0">pic.png</item></item>)");
  // The size of the loaded picture proves which folder it came from, and pResourcePath proves what
  // the item believes.
  struct Case {
    const char* id;
    const char* folder;
    int pictureSize;  // each folder's pic.png has its own size
  };
  // An item's own path wins over the common flag, whether that flag is its own or its group's. The
  // flag has to be "1", as "true" leaves the default folder in place, and a group hands it down to
  // children without a path. A file child takes the place of the item's text.
  const Case cases[] = {{"plain", "resource/screens/", 20},      {"common", "resource/common/", 10},
                        {"commontrue", "resource/screens/", 20}, {"path", "resource/other/", 30},
                        {"both", "resource/other/", 30},         {"filechild", "resource/screens/", 20},
                        {"inherits", "resource/common/", 10},    {"own", "resource/other/", 30}};
  for (const auto& c : cases) {
    auto item = t.layer->getItemAs<SceneItemImage>(c.id);
    ASSERT_TRUE(item) << c.id;
    EXPECT_EQ(item->pResourcePath, c.folder) << c.id;
    ASSERT_TRUE(item->pMainImage) << c.id;
    EXPECT_EQ(item->pMainImage->width, c.pictureSize) << c.id;
  }
  // The complete log, in order. Only the item with both attributes of its own warns; the child
  // that overrides its group's flag does not, and missing.png is never tried because the file
  // child replaces it.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[WARNING] - Cannot define a path to a common resource. At item.both",
                                                   "[WARNING] - Using resource/other/ as resource path"}));
}

TEST(SceneItems, GroupSizeBoxFixesTheAnchor) {
  LayerApp t;
  t.build(R"(<item type="group" id="box" left="100" top="100" width="400" height="200" anchorx="0" anchory="0">)"
          R"(<item type="image" id="child" left="0" top="0" width="10" height="10">pic.png</item></item>)"
          R"(<item type="group" id="nobox" left="100" top="100" width="400" anchorx="0" anchory="0">)"
          R"(<item type="image" id="child2" left="0" top="0" width="10" height="10">pic.png</item></item>)");
  // Centre of an item in the layer's units, so the expected numbers can be compared with the left
  // and top in the markup.
  const auto onCanvas = [&](const char* id) {
    const engine::Point p = centreOf(*t.layer->getItemById(id)->pDisplayGroup);
    return t.layer->pDisplayGroup->contentToLocal(p);
  };
  // With width and height both given, the anchor refers to the box. Its corner is at (100, 100),
  // and a child at 0, 0 sits in its middle: 100 + 400 / 2 = 300 and 100 + 200 / 2 = 200. The
  // second group has no height and so no box.
  EXPECT_NEAR(onCanvas("child").x, 300, 1e-9);
  EXPECT_NEAR(onCanvas("child").y, 200, 1e-9);
  // Without the box the anchor refers to the children: the child's corner is at (100, 100).
  EXPECT_NEAR(onCanvas("child2").x, 105, 1e-9);
  EXPECT_NEAR(onCanvas("child2").y, 105, 1e-9);
}

TEST(SceneItems, AMissingPictureKeepsItsPlaceInTheLayout) {
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="image" id="gone" left="0" top="0" width="120" height="60">nothere.png</item>)");
  auto item = t.layer->getItemAs<SceneItemImage>("gone");
  // There is no picture object, but the group still measures the 120 by 60 of the markup, so a
  // missing file does not shift what is laid out around it.
  EXPECT_FALSE(item->pMainImage);
  EXPECT_EQ(item->pDisplayGroup->contentWidth(), 120);
  EXPECT_EQ(item->pDisplayGroup->contentHeight(), 60);
  EXPECT_TRUE(log.contains("resource/screens/nothere.png"));
  item->destroy();
  EXPECT_FALSE(item->pDisplayGroup);
}

// A layer with one elastic button whose callback counts its calls. The callback captures this, so
// the fixture must not be moved or copied.
struct ElasticApp : LayerApp {
  ElasticApp() {
    build(R"(<item type="elasticbutton" id="b" left="600" top="400" width="100" height="100">)"
          R"(<file>button.png</file></item>)"
          R"(<item type="image" id="far" left="100" top="300" width="50" height="50">pic.png</item>)");
    button = layer->getItemAs<SceneItemElasticButton>("b");
    button->setCallback([this] { ++calls; });
    // Taken while the button is at rest, before a press changes its scale.
    at = centreOf(*button->pDisplayGroup);
  }
  // Sends the touch without running a frame, so what a test sees straight after it was done by the
  // touch handler itself and the clock has not moved.
  void touch(engine::TouchPhase phase, engine::Point p) { app->touch(phase, p.x, p.y); }
  void press() { touch(engine::TouchPhase::Began, at); }
  void release() { touch(engine::TouchPhase::Ended, at); }
  std::shared_ptr<SceneItemElasticButton> button;
  engine::Point at;
  int calls = 0;
};

TEST(SceneItems, ElasticButtonActsThreeHundredMsAfterTheRelease) {
  ElasticApp t;
  t.press();
  // The squeeze is applied by the press itself, not by a transition that needs frames.
  EXPECT_EQ(t.button->pDisplayGroup->xScale, 0.8);
  EXPECT_EQ(t.button->pDisplayGroup->yScale, 0.7);
  t.app->advance(500);
  EXPECT_EQ(t.calls, 0);  // held down: nothing yet
  t.release();
  t.app->advance(250);
  EXPECT_EQ(t.calls, 0);
  // 250 and 66 make 316 ms after the release, just past the 300 ms delay.
  t.app->advance(66);
  EXPECT_EQ(t.calls, 1);
  // Still springing back when it acts.
  EXPECT_NE(t.button->pDisplayGroup->xScale, 1);
  t.app->advance(1000);
  EXPECT_EQ(t.button->pDisplayGroup->xScale, 1);
  EXPECT_EQ(t.calls, 1);
}

TEST(SceneItems, ElasticButtonASecondPressDropsThePendingAction) {
  ElasticApp t;
  t.press();
  t.release();
  t.app->advance(200);
  // The first release would act at 300 ms, and this press comes at 200. The next check is 450 ms
  // after the first release but 250 after the second, so a count of 0 shows that the first action
  // was dropped.
  t.press();
  EXPECT_EQ(t.button->pDisplayGroup->xScale, 0.8);
  t.release();
  t.app->advance(250);
  EXPECT_EQ(t.calls, 0);
  // 350 ms after the second release. One call in all, even after another second.
  t.app->advance(100);
  EXPECT_EQ(t.calls, 1);
  t.app->advance(1000);
  EXPECT_EQ(t.calls, 1);
}

TEST(SceneItems, ElasticButtonReleaseCountsAnywhereButOnlyAfterItsOwnPress) {
  ElasticApp t;
  // Slid off and released elsewhere.
  t.press();
  t.touch(engine::TouchPhase::Moved, {5, 5});
  t.touch(engine::TouchPhase::Ended, {5, 5});
  t.app->advance(400);
  EXPECT_EQ(t.calls, 1);
  // Cancelled by the system.
  t.press();
  // A cancelled touch acts like a release, so the button cannot stay squeezed and its action still
  // follows.
  t.touch(engine::TouchPhase::Cancelled, t.at);
  t.app->advance(400);
  EXPECT_EQ(t.calls, 2);
  // Pressed elsewhere, released over the button.
  t.touch(engine::TouchPhase::Began, {5, 5});
  t.touch(engine::TouchPhase::Moved, t.at);
  t.release();
  t.app->advance(1000);
  EXPECT_EQ(t.calls, 2);
  EXPECT_EQ(t.button->pDisplayGroup->xScale, 1);
}

TEST(SceneItems, ElasticButtonDestroyedBeforeItActs) {
  ElasticApp t;
  t.press();
  t.release();
  t.app->advance(100);
  // Destroyed 100 ms after the release, with the action still pending. The fixture holds its own
  // pointer to the button, so the cleared callback can be checked afterwards.
  t.layer->destroy();
  t.app->advance(1000);
  EXPECT_EQ(t.calls, 0);
  EXPECT_FALSE(t.button->pCallback);
}

TEST(SceneItems, ElasticButtonPlaysTapOnlyWithASoundManager) {
  // Counts the channels in use. Channel numbers start at 1 and run up to and including kChannels.
  const auto busy = [](engine::Audio& audio) {
    int n = 0;
    for (int c = 1; c <= engine::Audio::kChannels; ++c) n += audio.isActive(c) ? 1 : 0;
    return n;
  };
  {
    // In a scope of its own, so that this app is gone before the second one is created. Without a
    // sound manager the button stays silent but still acts.
    ElasticApp t;
    t.press();
    t.release();
    EXPECT_EQ(busy(t.app->audio()), 0);
    t.app->advance(400);
    EXPECT_EQ(t.calls, 1);
  }
  ElasticApp t;
  gSoundManager = std::make_unique<SoundManager>();
  gSoundManager->init();
  // The button plays the sound by the name "tap", so it is loaded under that name before the
  // press.
  gSoundManager->preload("tap", "resource/common/sound/tap.mp3");
  t.press();
  t.release();
  EXPECT_EQ(busy(t.app->audio()), 1);
  t.app->advance(400);
  EXPECT_EQ(t.calls, 1);
  // The manager is global, so it is taken down here, while the app still exists, and later tests
  // find none.
  gSoundManager->destroy();
  gSoundManager.reset();
}

TEST(SceneItems, PushButtonItem) {
  // The localizer is set up ahead of the build that makes the labels. It is global, so the last
  // line of the test clears it again.
  _ = std::make_unique<Localize>("en");
  LayerApp t;
  t.build(R"(<item type="button" id="play" path="resource/other/" left="600" top="400" width="240" height="80">)"
          R"(<btnimage>button.png</btnimage><btnimageover>buttonover.png</btnimageover>)"
          R"(<btnlabel align="left" fontsize="30" color="#ff0000" colorover="#0000ff">)"
          R"(<translation lang="en">Play</translation><translation lang="es">Jugar</translation></btnlabel></item>)"
          R"(<item type="button" id="bare" left="600" top="600" width="100" height="40"/>)");
  auto play = t.layer->getItemAs<SceneItemButton>("play");
  ASSERT_TRUE(play->pMainObj);
  // The pictures come from the folder the layer gave, whatever the item's own folder.
  EXPECT_TRUE(play->pMainObj->defaultPicture());
  EXPECT_TRUE(play->pMainObj->overPicture());
  EXPECT_EQ(play->pMainObj->getLabel(), "Play");
  EXPECT_EQ(play->pMainObj->id(), "play");
  EXPECT_EQ(play->pMainObj->labelText()->options().fontSize, 30);
  EXPECT_EQ(play->pMainObj->labelText()->options().align, engine::TextAlign::Left);
  EXPECT_EQ(play->pMainObj->labelText()->color, (engine::Color{1, 0, 0, 1}));
  // Centred on the item's position, at its size.
  const engine::Point centre = t.layer->pDisplayGroup->contentToLocal(centreOf(*play->pDisplayGroup));
  EXPECT_NEAR(centre.x, 600, 1e-9);
  EXPECT_NEAR(centre.y, 400, 1e-9);
  EXPECT_EQ(play->pDisplayGroup->contentWidth(), 240);

  const engine::Point at = centreOf(*play->pDisplayGroup);
  t.app->touch(engine::TouchPhase::Began, at.x, at.y);
  EXPECT_TRUE(play->pMainObj->isPressed());
  // While pressed, the label takes colorover, blue here, in place of its own red.
  EXPECT_EQ(play->pMainObj->labelText()->color, (engine::Color{0, 0, 1, 1}));
  t.app->touch(engine::TouchPhase::Ended, at.x, at.y);
  EXPECT_FALSE(play->pMainObj->isPressed());

  play->setLabel("Again");
  EXPECT_EQ(play->pMainObj->getLabel(), "Again");
  // Disabling the item has to reach the button object inside it as well, since that is what
  // receives the touches.
  play->setEnabled(false);
  EXPECT_FALSE(play->pEnabled);
  EXPECT_FALSE(play->pMainObj->isEnabled());

  auto bare = t.layer->getItemAs<SceneItemButton>("bare");
  // Without pictures or a label the button is still built at the size in the markup, so it can be
  // laid out like the others. Its label reads as an empty string.
  EXPECT_FALSE(bare->pMainObj->defaultPicture());
  EXPECT_EQ(bare->pMainObj->getLabel(), "");
  EXPECT_EQ(bare->pDisplayGroup->contentWidth(), 100);
  // Both pointers are dropped, so a button that has been destroyed holds neither its push button
  // nor its group.
  bare->destroy();
  EXPECT_FALSE(bare->pMainObj);
  EXPECT_FALSE(bare->pDisplayGroup);
  _.reset();
}

// The cast is unchecked, so it may be used only on objects known to be texts, such as the copies
// in an outline group.
std::string text(const engine::DisplayObjectPtr& o) { return std::static_pointer_cast<engine::Text>(o)->text(); }

TEST(SceneItems, TextWithShadowAndOutline) {
  _ = std::make_unique<Localize>("en");
  LayerApp t;
  t.build(R"(<item type="simpletext" id="full" left="600" top="400" shadow="1" stroke="2" strokecolor="#ff0000")"
          R"( color="#00ff00" fontsize="30"><translation lang="en">Hi</translation><translation lang="es">Hola</translation></item>)"
          R"(<item type="simpletext" id="bare" left="0" top="0"/>)"
          R"(<item type="simpletext" id="angled" left="0" top="0" shadow="1" shadowangle="90" shadowdistance="4"/>)"
          R"(<item type="simpletext" id="notnumbers" left="0" top="0" shadow="true" stroke="thick"/>)"
          R"(<item type="simpletext" id="zero" left="0" top="0" stroke="0"/>)");
  auto full = t.layer->getItemAs<SceneItemSimpleText>("full");
  ASSERT_TRUE(full->pMultiLineTextShadow && full->pBorderGroup);
  const auto& stack = full->pDisplayGroup->children();
  ASSERT_EQ(stack.size(), 3u);
  // Children are drawn in this order: the shadow at the back, then the outline, with the main text
  // on top.
  EXPECT_EQ(stack[0], full->pMultiLineTextShadow);
  EXPECT_EQ(stack[1], full->pBorderGroup);
  EXPECT_EQ(stack[2], full->pMultiLineText);
  EXPECT_EQ(full->pMultiLineText->text(), "Hi");
  EXPECT_EQ(full->pMultiLineText->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(full->pMultiLineTextShadow->color, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(full->pMultiLineTextShadow->alpha, 0.3);
  // With no angle or distance given, the shadow lies 5 away at 45 degrees: 5 * 0.7071 = 3.5355 on
  // both axes.
  EXPECT_NEAR(full->pMultiLineTextShadow->x, 3.5355, 1e-3);
  EXPECT_NEAR(full->pMultiLineTextShadow->y, 3.5355, 1e-3);
  // The stroke width is the offset along an axis, and diagonal copies use it in full on both axes,
  // so they stand further out than the straight ones. The order is the order of the children.
  const double offsets[8][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {2, -2}, {-2, -2}, {-2, 2}};
  ASSERT_EQ(full->pBorderGroup->numChildren(), 8);
  for (int i = 0; i < 8; ++i) {
    auto copy = std::static_pointer_cast<engine::Text>(full->pBorderGroup->child(i));
    EXPECT_EQ(copy->x, offsets[i][0]) << i;
    EXPECT_EQ(copy->y, offsets[i][1]) << i;
    EXPECT_EQ(copy->color, (engine::Color{1, 0, 0, 1})) << i;
    EXPECT_EQ(copy->options().fontSize, 30) << i;
  }
  // The outline group sits where its copies put it: around the main text.
  EXPECT_NEAR(centreOf(*full->pBorderGroup).x, centreOf(*full->pMultiLineText).x, 1e-9);

  // All ten texts change together. Checking the children again shows that the change neither adds
  // a layer nor disturbs the drawing order.
  full->changeText("42");
  EXPECT_EQ(full->getText(), "42");
  ASSERT_EQ(full->pDisplayGroup->numChildren(), 3);
  EXPECT_EQ(full->pDisplayGroup->child(0), full->pMultiLineTextShadow);
  EXPECT_EQ(full->pDisplayGroup->child(1), full->pBorderGroup);
  EXPECT_EQ(full->pDisplayGroup->child(2), full->pMultiLineText);
  EXPECT_EQ(full->pMultiLineText->text(), "42");
  EXPECT_EQ(full->pMultiLineTextShadow->text(), "42");
  for (const auto& copy : full->pBorderGroup->children()) EXPECT_EQ(text(copy), "42");
  // No text is taken as the empty string.
  full->changeText(std::nullopt);
  EXPECT_EQ(full->getText(), "");
  EXPECT_EQ(full->pMultiLineText->text(), "");

  auto bare = t.layer->getItemAs<SceneItemSimpleText>("bare");
  // An item without text or translations shows "0", at font size 14 and wrap width 500.
  EXPECT_EQ(bare->getText(), "0");
  EXPECT_EQ(bare->pOptions.fontSize, 14);
  EXPECT_EQ(bare->pOptions.width, 500);
  EXPECT_FALSE(bare->pMultiLineTextShadow);
  EXPECT_FALSE(bare->pBorderGroup);
  auto angled = t.layer->getItemAs<SceneItemSimpleText>("angled");
  // The angle is in degrees, with x from the cosine and y from the sine: 90 degrees at distance 4
  // gives (0, 4), which is downwards.
  EXPECT_NEAR(angled->pMultiLineTextShadow->x, 0, 1e-9);
  EXPECT_NEAR(angled->pMultiLineTextShadow->y, 4, 1e-9);
  // "true" and "thick" are not numbers, so they count as absent. A stroke of 0 makes no outline
  // group either.
  for (const char* id : {"notnumbers", "zero"}) {
    auto item = t.layer->getItemAs<SceneItemSimpleText>(id);
    EXPECT_FALSE(item->pMultiLineTextShadow) << id;
    EXPECT_FALSE(item->pBorderGroup) << id;
  }

  // Rebuilt in another language, in the same place.
  gConfig->pLanguage = "es";
  _->setLanguage("es");
  auto group = full->pDisplayGroup;
  full->rebuild();
  // The group is kept and just its contents are replaced, so the item stays where it was in its
  // parent. Three children mean that the old texts were removed and not left under the new ones.
  EXPECT_EQ(full->pDisplayGroup, group);
  EXPECT_EQ(full->getText(), "Hola");
  EXPECT_EQ(full->pDisplayGroup->numChildren(), 3);
  EXPECT_EQ(full->pDisplayGroup->child(2), full->pMultiLineText);
  _.reset();
}

TEST(SceneItems, ATextItemAskingForMoreThanAScreenShowsIsDrawnAtTheBoundsWithOneLine) {
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="simpletext" id="wide" left="0" top="0" width="3e9" stroke="2" shadow="1"/>)"
          R"(<item type="simpletext" id="huge" left="0" top="0" fontsize="6000"/>)");
  auto wide = t.layer->getItemAs<SceneItemSimpleText>("wide");
  // The width is brought down to the limit once, in the item's options, and the outline copies
  // take it from there.
  EXPECT_EQ(wide->pOptions.width, engine::Text::kMaxExtent);
  EXPECT_EQ(wide->pMultiLineText->contentWidth(), engine::Text::kMaxExtent);
  for (const auto& copy : wide->pBorderGroup->children())
    EXPECT_EQ(std::static_pointer_cast<engine::Text>(copy)->options().width, engine::Text::kMaxExtent);
  auto huge = t.layer->getItemAs<SceneItemSimpleText>("huge");
  EXPECT_EQ(huge->pMultiLineText->options().fontSize, engine::Text::kMaxFontSize);
  // One line for each item, not one for each of its ten copies of the text.
  const auto lines = [&](const char* what) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const std::string& line) { return line.find(what) != std::string::npos; });
  };
  // The outlined and shadowed item makes ten texts: the main one, the shadow and eight outline
  // copies. If each of them checked the width itself, this would be 10.
  EXPECT_EQ(lines("wrap width of 3e+09"), 1);
  EXPECT_EQ(lines("font size of 6000"), 1);
}

TEST(SceneItems, TextCopiesShareOneFontSubstitution) {
  _ = std::make_unique<Localize>("ru");
  // Swaps one font for another when the language is "ru".
  _->fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
  LayerApp t(1334, 750, "ru");
  t.build(R"(<item type="simpletext" id="t" left="0" top="0" font="ChelseaMarket-Regular" fontsize="40")"
          R"( shadow="1" stroke="1"><translation lang="ru">Привет</translation></item>)");
  auto item = t.layer->getItemAs<SceneItemSimpleText>("t");
  EXPECT_EQ(item->pMultiLineText->options().font, "Neucha-Regular");
  // The substitute is drawn at 0.8 of the size asked for: 40 * 0.8 = 32. Scaling a copy a second
  // time would give 25.6, so equal sizes show that the substitution was applied once and shared.
  EXPECT_DOUBLE_EQ(item->pMultiLineText->options().fontSize, 32);
  EXPECT_DOUBLE_EQ(item->pMultiLineTextShadow->options().fontSize, 32);
  for (const auto& copy : item->pBorderGroup->children())
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<engine::Text>(copy)->options().fontSize, 32);
  _.reset();
}

TEST(SceneItems, EmitterTexturesFollowTheDefinitionsFolder) {
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="emitter" id="beside" left="0" top="0">sparkle</item>)"
          R"(<item type="emitter" id="inner" left="0" top="0"><file>effects/sparkle</file></item>)"
          R"(<item type="emitter" id="own" left="0" top="0">foldered</item>)"
          R"(<item type="emitter" id="missing" left="0" top="0">nothing</item>)");
  // Each folder's texture has its own size, so the width tells which file was loaded.
  struct Case {
    const char* id;
    int textureSize;
  };
  for (const Case c : {Case{"beside", 8}, Case{"inner", 12}, Case{"own", 10}}) {
    auto item = t.layer->getItemAs<SceneItemEmitter>(c.id);
    ASSERT_TRUE(item->pEmitter) << c.id;
    ASSERT_TRUE(item->pEmitter->texture()) << c.id;
    EXPECT_EQ(item->pEmitter->texture()->width(), c.textureSize) << c.id;
  }
  // A bare texture name is looked up in the folder of the definition, or left as it is when the
  // definition has none. A name that already has a folder is used unchanged.
  EXPECT_EQ(SceneItemEmitter::texturePath("resource/floors/sparkle.json", "sparkle.png"), "resource/floors/sparkle.png");
  EXPECT_EQ(SceneItemEmitter::texturePath("sparkle.json", "sparkle.png"), "sparkle.png");
  EXPECT_EQ(SceneItemEmitter::texturePath("resource/floors/sparkle.json", "resource/particles/star.png"),
            "resource/particles/star.png");

  auto missing = t.layer->getItemAs<SceneItemEmitter>("missing");
  // The path in the log shows that ".json" was added to the name in the markup. The item stays
  // without an emitter, and the three calls below must do nothing on it.
  EXPECT_FALSE(missing->pEmitter);
  EXPECT_TRUE(log.contains("resource/screens/nothing.json"));
  missing->start();
  missing->pause();
  missing->stop();

  auto beside = t.layer->getItemAs<SceneItemEmitter>("beside");
  t.app->advance(200);
  EXPECT_GT(beside->pEmitter->liveParticles(), 0);
  t.layer->pause();
  EXPECT_EQ(beside->pEmitter->state(), engine::Emitter::State::Paused);
  // Held here, so that the emitter can still be asked about its removal once the layer has been
  // destroyed.
  auto emitter = beside->pEmitter;
  t.layer->destroy();
  EXPECT_TRUE(emitter->isRemoved());
}

TEST(SceneItems, SkeletonMixesAreHandedOverInOrder) {
  LayerApp t;
  t.build(R"(<item type="spineobject" id="one" skeletonfile="characters/chain.json" atlasfile="characters/chain.atlas")"
          R"( imagespath="characters/" left="0" top="0"><mixes><mix from="idle" to="ok" duration="0.25"/></mixes></item>)"
          R"(<item type="spineobject" id="several" skeletonfile="characters/chain.json" atlasfile="characters/chain.atlas")"
          R"( imagespath="characters/" left="0" top="0"><mixes><mix from="idle" to="ok" duration="0.25"/>)"
          R"(<mix from="ok" to="talk" duration="0.5"/><mix from="idle" to="ok" duration="0.75"/></mixes></item>)"
          R"(<item type="spineobject" id="none" skeletonfile="characters/chain.json" imagespath="characters/" left="0" top="0"><mixes/></item>)");
  // Looks up the blend time stored for a change from one animation to another. The pair is
  // directed, and one that was never set gives 0.
  const auto mix = [&](const char* id, const char* from, const char* to) {
    auto* object = t.layer->getItemAs<SceneItemSpineObject>(id)->spineObject();
    const auto& data = object->getSkeleton()->data();
    return object->animationState()->data().mix(data.findAnimation(from), data.findAnimation(to));
  };
  EXPECT_FLOAT_EQ(mix("one", "idle", "ok"), 0.25f);
  EXPECT_FLOAT_EQ(mix("several", "ok", "talk"), 0.5f);
  // The pair is listed twice, at 0.25 and then 0.75, so this also depends on the mixes being
  // applied in document order.
  EXPECT_FLOAT_EQ(mix("several", "idle", "ok"), 0.75f);  // the later one replaced the earlier
  // Without an atlas attribute the atlas beside the skeleton is used.
  EXPECT_FLOAT_EQ(mix("none", "idle", "ok"), 0);

  // Keeps the group alive past the layer, to see that destroying the layer removes it from the
  // display.
  auto object = t.layer->getItemById("one")->pDisplayGroup;
  t.layer->destroy();
  EXPECT_TRUE(object->isRemoved());
}

}  // namespace
