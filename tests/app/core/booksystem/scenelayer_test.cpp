/*
 * Builds small scenes from inline XML through the LayerApp fixture and checks what the scene layer
 * makes of them: placement on the canvas, attribute defaults, language filters, nesting, named
 * tweens, cloning, events and teardown. A test builds a layer, then reads pItems, pDisplayGroup,
 * the captured log or a journal of item calls. The journal is reached through a global pointer
 * that a Recorder sets and clears, so a Recorder has to be alive before its item types are built
 * and until the layer is done with them. Two lists are compared throughout: pItems holds the
 * listed items, while the display group's children hold just those that have something to draw.
 */
#include "core/booksystem/scenelayer.h"

#include <gtest/gtest.h>

#include "core/booksystem/sceneitems/itemtypes.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/booksystem/sceneitems/sceneitemspineobject.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/layerfixture.h"
#include "tests/support/allocations.h"

using layers_test::LayerApp;
using pawlette::SceneItemPtr;
using pawlette::SceneLayer;

namespace {

// An item type that only records what happens to its items, by id.
struct Journal {
  std::vector<std::string> lines;
};
// Factories take no arguments, so items reach the journal through this pointer. It is null outside
// a Recorder's lifetime, and RecordingItem dereferences it without a check.
Journal* gJournal = nullptr;

class RecordingItem : public pawlette::SceneItem {
 public:
  // Fills in the id, type and element before it can return null, so a hollow item can still be
  // listed and looked up by id. The group it returns keeps its default position: left and top are
  // not read here.
  engine::DisplayObjectPtr build(const std::string& id, const pawlette::XmlNode& element, const std::string&,
                                 engine::BaseDir, const SceneItemPtr& parent) override {
    pId = id;
    pType = "recorder";
    // Keeps the address, not a copy, so the element must outlive the item.
    pItemXML = &element;
    gJournal->lines.push_back("build " + id + (parent ? " in " + parent->pId : ""));
    // empty="1" plays the part of an item whose content could not be made.
    if (element.attr("empty") == "1") return nullptr;
    pDisplayGroup = engine::Group::create();
    return pDisplayGroup;
  }
  // Writes its line and nothing more. pDisplayGroup stays set, so this type cannot show whether an
  // item's display object is removed.
  void destroy() override { gJournal->lines.push_back("destroy " + pId); }
  void pause() override { gJournal->lines.push_back("pause " + pId); }
};

// Notes both hand-offs in one list, so their order relative to each other can be checked as well
// as their content.
struct RecordingActions : pawlette::ActionsManagerHooks {
  void addItem(const SceneItemPtr& item) override { lines.push_back("item " + item->pId); }
  void addActions(const SceneItemPtr& item, const std::string& actions) override {
    lines.push_back("actions " + item->pId + " " + actions);
  }
  std::vector<std::string> lines;
};

// Registers the test types for one scope. Declare it before the LayerApp: locals are destroyed in
// reverse order, so the app and its items go first, while the journal pointer and registrations
// are still valid. Two at once would not work, since the first to be destroyed nulls the shared
// pointer.
struct Recorder {
  Recorder() {
    gJournal = &journal;
    pawlette::ItemTypes::registerType("recorder", [] { return std::make_shared<RecordingItem>(); });
    // A game is registered under a key derived from its module name, which is how an item of type
    // "game" with gamemodule="test.game" finds this factory.
    pawlette::ItemTypes::registerType(pawlette::ItemTypes::gameTypeName("test.game"),
                                      [] { return std::make_shared<RecordingItem>(); });
  }
  ~Recorder() {
    pawlette::ItemTypes::unregisterType("recorder");
    pawlette::ItemTypes::unregisterType(pawlette::ItemTypes::gameTypeName("test.game"));
    gJournal = nullptr;
  }
  Journal journal;
};

// The ids in pItems order, including items without a display object and duplicates.
std::vector<std::string> ids(const SceneLayer& layer) {
  std::vector<std::string> out;
  for (const auto& item : layer.pItems) out.push_back(item->pId);
  return out;
}

TEST(SceneLayer, FromDevicePlacementOnTwoScreenShapes) {
  struct Case {
    int width, height;
    double left, right, top, bottom;
  };
  // The numbers fit a canvas 1332 by 960. On 1280x960 it starts at -26, so 20 from the device's
  // left is 20 + 26 = 46, and 20 from its right is 1280 + 26 - 20 = 1286. On 1624x750 the canvas
  // is narrower than the screen and distances count from its own edges, 20 and 1332 - 20 = 1312,
  // while vertically 105 units are cut off at the top: 10 + 105 = 115 and 750 + 105 - 10 = 845.
  const Case cases[] = {{1624, 750, 20, 1312, 115, 845}, {1280, 960, 46, 1286, 10, 950}};
  for (const auto& c : cases) {
    LayerApp t(c.width, c.height);
    t.build(R"(<item type="group" id="l" fromdeviceleft="20" top="0"/>)"
            R"(<item type="group" id="r" fromdeviceright="20" top="0"/>)"
            R"(<item type="group" id="t" fromdevicetop="10" left="0"/>)"
            R"(<item type="group" id="b" fromdevicebottom="10" left="0"/>)"
            R"(<item type="group" id="both" fromdevicetop="10" fromdevicebottom="10" left="5" fromdeviceleft="20"/>)"
            R"(<item type="group" id="lr" fromdeviceright="20" fromdeviceleft="20" top="0"/>)"
            R"(<item type="group" id="bad" left="7" top="8" fromdevicetop="ten" fromdeviceleft=""/>)");
    const auto at = [&](const char* id) { return t.canvasPosition(id); };
    EXPECT_DOUBLE_EQ(at("l").x, c.left) << c.width;
    EXPECT_DOUBLE_EQ(at("r").x, c.right) << c.width;
    EXPECT_DOUBLE_EQ(at("t").y, c.top) << c.width;
    EXPECT_DOUBLE_EQ(at("b").y, c.bottom) << c.width;
    // Bottom wins over top, right over left, and each over top or left.
    EXPECT_DOUBLE_EQ(at("both").y, c.bottom) << c.width;
    // Here fromdeviceleft is set beside left="5", and the device distance decides.
    EXPECT_DOUBLE_EQ(at("both").x, c.left) << c.width;
    EXPECT_DOUBLE_EQ(at("lr").x, c.right) << c.width;
    // A distance that is not a number counts as absent.
    EXPECT_DOUBLE_EQ(at("bad").x, 7) << c.width;
    EXPECT_DOUBLE_EQ(at("bad").y, 8) << c.width;
  }
}

TEST(SceneLayer, CanvasIsCentredOnEveryDeviceShape) {
  struct Case {
    int width, height;
    double x, y;
  };
  // Each offset is half the difference between the visible area and a 1332 by 960 canvas: for
  // 1624x750, (1624 - 1332) / 2 = 146 and (750 - 960) / 2 = -105. 1920x1280 fits a visible area of
  // 1280 by 853.3, giving -53.3, which is why the checks below allow a difference of 1.
  const Case cases[] = {{1280, 960, -26, 0},    {1920, 1280, -26, -53}, {1280, 800, -26, -80},
                        {1334, 750, 1, -105},   {1624, 750, 146, -105}};
  for (const auto& c : cases) {
    LayerApp t(c.width, c.height);
    // A layer without items is an empty group at the canvas offset.
    auto group = t.build("");
    EXPECT_EQ(group->numChildren(), 0);
    EXPECT_NEAR(group->x, c.x, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(group->y, c.y, 1) << c.width << "x" << c.height;
    // The stored position must equal the group's exactly, without the tolerance used above.
    EXPECT_EQ(t.layer->pRealXPosition, group->x);
    EXPECT_EQ(t.layer->pRealYPosition, group->y);
    EXPECT_EQ(t.layer->pId, "test");
    EXPECT_EQ(t.layer->getDisplayGroup(), group);
  }
}

TEST(SceneLayer, SharedAttributesAndTheirDefaults) {
  LayerApp t(1280, 960);
  // The junk item mixes one good value with bad ones, to show that attributes fall back one by one
  // and a bad left does not discard top.
  t.build(R"(<item type="group" id="plain"/>)"
          R"(<item type="group" id="v0" visible="0" left="0" top="0"/>)"
          R"(<item type="group" id="vtrue" visible="true" left="0" top="0"/>)"
          R"(<item type="group" id="v1" visible="1" left="0" top="0"/>)"
          R"(<item type="group" id="look" left="10" top="20" rotation="30" xscale="2" yscale="0.5")"
          R"( anchorx="0" anchory="1" alpha="0.25" blend="add"/>)"
          R"(<item type="group" id="junk" left="x" top="1" rotation="r" xscale="s" anchorx="a" alpha="half"/>)");
  const auto object = [&](const char* id) { return t.layer->getItemById(id)->pDisplayGroup; };
  // No position: half the content size above and left of the canvas.
  EXPECT_EQ(object("plain")->x, -640);
  // The screen is 1280x960, so half of it gives -640 and -480. The values are relative to the
  // layer's group, so the layer's own -26 offset does not appear in them.
  EXPECT_EQ(object("plain")->y, -480);
  EXPECT_TRUE(object("plain")->visible);
  EXPECT_FALSE(object("v0")->visible);
  // "1" is the one value tried here that shows an item: "true" hides it just as "0" does. Leaving
  // the attribute out shows it.
  EXPECT_FALSE(object("vtrue")->visible);
  EXPECT_TRUE(object("v1")->visible);
  auto look = object("look");
  EXPECT_EQ(look->rotation, 30);
  EXPECT_EQ(look->xScale, 2);
  EXPECT_EQ(look->yScale, 0.5);
  EXPECT_EQ(look->anchorX, 0);
  EXPECT_EQ(look->anchorY, 1);
  EXPECT_EQ(look->alpha, 0.25);
  EXPECT_EQ(look->blend, engine::Blend::Additive);
  auto junk = object("junk");
  // The unreadable left gives the same -640 as a missing one, while the valid top="1" is kept.
  EXPECT_EQ(junk->x, -640);
  EXPECT_EQ(junk->y, 1);
  EXPECT_EQ(junk->rotation, 0);
  EXPECT_EQ(junk->xScale, 1);
  EXPECT_EQ(junk->anchorX, 0.5);
  EXPECT_EQ(junk->alpha, 1);
}

TEST(SceneLayer, LanguageFilters) {
  struct Case {
    const char* attributes;
    const char* language;
    bool built;
  };
  // Entries are split at commas and not trimmed: in "es, la" the second entry keeps its leading
  // space and does not match "la". When a language is in both lists, as "fr" is in the last row,
  // the exclusion decides.
  const Case cases[] = {
      {R"(includeinlanguages="es,la")", "es", true},   {R"(includeinlanguages="es,la")", "la", true},
      {R"(includeinlanguages="es,la")", "en", false},  {R"(includeinlanguages="es, la")", "es", true},
      {R"(includeinlanguages="es, la")", "la", false}, {R"(excludeinlanguages="ru,de")", "de", false},
      {R"(excludeinlanguages="ru,de")", "en", true},   {R"(excludeinlanguages="fr" includeinlanguages="fr")", "fr", false},
  };
  for (const auto& c : cases) {
    LayerApp t(1334, 750, c.language);
    t.build(std::string(R"(<item type="group" id="x" left="0" top="0" )") + c.attributes + "/>");
    EXPECT_EQ(t.layer->getItemById("x") != nullptr, c.built) << c.attributes << " in " << c.language;
    // A filtered item must be missing from both the item list and the display tree.
    EXPECT_EQ(t.layer->pItems.size(), c.built ? 1u : 0u);
    EXPECT_EQ(t.layer->pDisplayGroup->numChildren(), c.built ? 1 : 0);
  }
}

TEST(SceneLayer, AnExcludedGroupDropsItsChildrenAndAnExcludedChildOnlyItself) {
  LayerApp t(1334, 750, "de");
  t.build(R"(<item type="group" id="gone" excludeinlanguages="de" left="0" top="0">)"
          R"(<item type="group" id="gonechild" left="0" top="0"/></item>)"
          R"(<item type="group" id="kept" left="0" top="0">)"
          R"(<item type="group" id="a" left="0" top="0"/>)"
          R"(<item type="group" id="b" excludeinlanguages="de" left="0" top="0"/>)"
          R"(<item type="group" id="c" left="0" top="0"/></item>)");
  // The flat list also shows that "gonechild" was not moved up to the layer when its parent was
  // dropped.
  EXPECT_EQ(ids(*t.layer), (std::vector<std::string>{"kept", "a", "c"}));
  auto kept = t.layer->getItemAs<pawlette::SceneItemGroup>("kept");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pChildren.size(), 2u);
  EXPECT_EQ(kept->pDisplayGroup->numChildren(), 2);
}

TEST(SceneLayer, ItemOrderIdsDestroyOrderAndTheActionsHandOff) {
  Recorder recorder;
  RecordingActions actions;
  LayerApp t;
  // Must be set before build(), because the hand-off happens while the items are built.
  t.actions = &actions;
  t.build(R"(<item type="group" id="g" left="0" top="0" actions="onTap:play">)"
          R"(<item type="recorder" id="g" left="1" top="0"/>)"
          R"(<item type="recorder" id="child" left="2" top="0" actions="onLoad:show"/>)"
          R"(<item type="recorder" id="hollow" empty="1" actions="never"/></item>)"
          R"(<item type="recorder" id="last" left="3" top="0"/>)");
  // A group stands before its children; an item whose build gave nothing is still listed.
  EXPECT_EQ(ids(*t.layer), (std::vector<std::string>{"g", "g", "child", "hollow", "last"}));
  // Two items share the id "g". The lookup returns the first in list order, the group at index 0,
  // and 99 is a value no index here can have, so a position left unwritten would show.
  size_t position = 99;
  EXPECT_EQ(t.layer->getItemById("g", &position)->pType, "group");
  EXPECT_EQ(position, 0u);
  EXPECT_FALSE(t.layer->getItemById("hollow")->pDisplayGroup);
  EXPECT_FALSE(t.layer->getItemById("nobody"));
  EXPECT_EQ(recorder.journal.lines,
            (std::vector<std::string>{"build g in g", "build child in g", "build hollow in g", "build last"}));
  // The actions manager hears of a group's children before the group, and nothing of an
  // item without a display object.
  EXPECT_EQ(actions.lines, (std::vector<std::string>{"item g", "item child", "actions child onLoad:show", "item g",
                                                     "actions g onTap:play", "item last"}));
  // Only display objects are drawn, later siblings above earlier ones.
  EXPECT_EQ(t.layer->pDisplayGroup->numChildren(), 2);
  // The item's own build never sets a position, so an x of 3 shows that the layer applies left="3"
  // to the group it got back.
  EXPECT_EQ(t.layer->pDisplayGroup->child(1)->x, 3);

  // Cleared so that the next comparison sees the pause lines alone. The order is the list
  // backwards, children before their group. "pause g" comes from the recorder with that id, since
  // the real group writes no journal.
  recorder.journal.lines.clear();
  t.layer->pause();
  EXPECT_EQ(recorder.journal.lines, (std::vector<std::string>{"pause last", "pause hollow", "pause child", "pause g"}));
  recorder.journal.lines.clear();
  // Keeps its own pointer, because destroy() clears the layer's and the removal could not be
  // checked afterwards.
  auto group = t.layer->pDisplayGroup;
  t.layer->destroy();
  EXPECT_EQ(recorder.journal.lines,
            (std::vector<std::string>{"destroy last", "destroy hollow", "destroy child", "destroy g"}));
  EXPECT_TRUE(t.layer->pItems.empty());
  EXPECT_FALSE(t.layer->pDisplayGroup);
  EXPECT_TRUE(group->isRemoved());
}

TEST(SceneLayer, OneItemOrSeveralReadAlike) {
  LayerApp one;
  one.build(R"(<item type="group" id="only" left="1" top="2"/>)");
  EXPECT_EQ(ids(*one.layer), (std::vector<std::string>{"only"}));
  LayerApp several;
  several.build(R"(<item type="group" id="a" left="1" top="2"/><item type="group" id="b" left="1" top="2"/>)");
  EXPECT_EQ(ids(*several.layer), (std::vector<std::string>{"a", "b"}));
}

TEST(SceneLayer, MalformedItemsAreLoggedAndSkipped) {
  Recorder recorder;
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="rocket" id="unknown" left="0" top="0"/>)"
          R"(<item type="game" id="nomodule" left="0" top="0"/>)"
          R"(<item type="game" gamemodule="not.there" id="nogame" left="0" top="0"/>)"
          R"(<item type="game" gamemodule="test.game" id="game" left="0" top="0"/>)"
          R"(<item id="notype" left="0" top="0"/>)"
          R"(<item type="group" id="fine" left="0" top="0"/>)");
  // An item whose type cannot be resolved is not listed, unlike one whose build returned nothing,
  // which stays in the list without a display object.
  EXPECT_EQ(ids(*t.layer), (std::vector<std::string>{"game", "fine"}));
  EXPECT_TRUE(log.contains("Unknown item type rocket"));
  EXPECT_TRUE(log.contains("without gamemodule"));
  // The log names the derived key, "games." plus the module, not the bare gamemodule value.
  EXPECT_TRUE(log.contains("Unknown item type games.not.there"));
}

// Groups nested that deep, each named by its depth, with a last item after them.
std::string nestedGroups(int depth) {
  // All groups are opened first and then closed, so each holds the next: a depth of 2 gives g1
  // around g2, with "after" as a sibling of g1. No recursion is needed, whatever the depth.
  std::string xml;
  for (int level = 1; level <= depth; ++level)
    xml += R"(<item type="group" left="1" top="1" id="g)" + std::to_string(level) + R"(">)";
  for (int level = 1; level <= depth; ++level) xml += "</item>";
  return xml + R"(<item type="group" id="after" left="0" top="0"/>)";
}

TEST(SceneLayer, ItemsNestedDeeperThanAnyScreenAreLeftOutWithALine) {
  // 65 is the first depth past the limit. 100000 asks for the same result from a document deep
  // enough to exhaust the stack of a walk that recursed once per level without a limit. Log and
  // app are new for each depth, so the count of one line below is per document.
  for (const int depth : {65, 100000}) {
    engine::log::Capture log;
    LayerApp t;
    t.build(nestedGroups(depth));
    const auto built = ids(*t.layer);
    // 64 groups plus "after", which shows that building goes on once the deep part is left out.
    // Index 63 is therefore the 64th group.
    ASSERT_EQ(built.size(), 65u) << depth;
    EXPECT_EQ(built[63], "g64");
    EXPECT_EQ(built.back(), "after");
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("64 groups deep") != std::string::npos; }),
              1)
        << depth;
    // The line names the first group left out, not each one below it.
    EXPECT_TRUE(log.contains("g65"));
    // The innermost group built sits in the one before, one canvas unit further each time
    // from the layer's corner at (1, -105).
    auto innermost = t.layer->getItemById("g64")->pDisplayGroup;
    EXPECT_EQ(innermost->parent(), t.layer->getItemById("g63")->pDisplayGroup.get());
    // 64 steps of one unit from the corner: 1 + 64 = 65 and -105 + 64 = -41.
    EXPECT_DOUBLE_EQ(innermost->localToContent({0, 0}).x, 65);
    EXPECT_DOUBLE_EQ(innermost->localToContent({0, 0}).y, -41);
    // A copy is built from a copy of the whole element, and left out as deep down.
    ASSERT_TRUE(t.layer->clone("g1", "copy"));
    // The copy of g1 brings its 63 built descendants, 64 items in all. "after" stands outside g1
    // and is not copied.
    EXPECT_EQ(t.layer->pItems.size(), 65u + 64u);
  }
}

TEST(SceneLayer, AMissingSkeletonLeavesAGapAndTheRestBuilds) {
  engine::log::Capture log;
  LayerApp t;
  t.build(R"(<item type="group" id="before" left="0" top="0"/>)"
          R"(<item type="spineobject" id="ghost" skeletonfile="characters/none.json" atlasfile="characters/chain.atlas")"
          R"( imagespath="characters/" left="0" top="0"><transitions><transition id="in" alpha="1"/></transitions></item>)"
          R"(<item type="spineobject" id="hero" skeletonfile="characters/chain.json" atlasfile="characters/chain.atlas")"
          R"( imagespath="characters/" left="300" top="400" anchorx="0" anchory="0"/>)");
  // The item is listed but has nothing to draw, and its transitions are not read although its
  // element has one. Code that looks an item up must therefore check pDisplayGroup before using
  // it.
  auto ghost = t.layer->getItemById("ghost");
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->pDisplayGroup);
  EXPECT_TRUE(ghost->pTransitions.empty());
  EXPECT_TRUE(log.contains("[SPINE] - File not found"));
  EXPECT_EQ(t.layer->pDisplayGroup->numChildren(), 2);
  // A skeleton is a plain group: its anchors never shift what it draws.
  auto hero = t.layer->getItemById("hero")->pDisplayGroup;
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->localTransform().apply({0, 0}).x, 300);
  EXPECT_EQ(hero->localTransform().apply({0, 0}).y, 400);
}

TEST(SceneLayer, NamedTweensHoldOnlyWhatTheyName) {
  LayerApp t;
  t.build(R"(<item type="group" id="g" left="0" top="0"><transitions>)"
          R"(<transition id="fade" alpha="0.5" time="200"/>)"
          R"(<transition id="jump" x="10" y="20" xscale="2" yscale="3" rotation="90" delay="50" transition="easeOutBounce"/>)"
          R"(<transition id="fade" alpha="0" time="300" transition="nil"/>)"
          R"(</transitions></item>)");
  const auto& tweens = t.layer->getItemById("g")->pTransitions;
  // Three transitions, two names: the second "fade" replaces the first entirely, so neither alpha
  // 0.5 nor time 200 survives.
  ASSERT_EQ(tweens.size(), 2u);
  const auto& fade = tweens.at("fade");  // the later one of the same name
  ASSERT_EQ(fade.to.size(), 1u);
  EXPECT_EQ(fade.to[0].first, engine::Prop::Alpha);
  EXPECT_EQ(fade.to[0].second, 0);
  EXPECT_EQ(fade.time, 300);
  EXPECT_EQ(fade.easing, engine::easing::linear);
  const auto& jump = tweens.at("jump");
  // x, y, both scales and rotation make five. Without a time attribute the time stays unset
  // instead of being given a number here.
  EXPECT_EQ(jump.to.size(), 5u);
  EXPECT_FALSE(jump.time);
  EXPECT_EQ(jump.delay, 50);
  EXPECT_EQ(jump.easing, engine::easing::outBounce);

  // Played on the item's group, only the opacity moves.
  auto object = t.layer->getItemById("g")->pDisplayGroup;
  engine::rt().tweens().to(object, fade);
  // Longer than the 300 ms of the fade, so the tween has reached its end value.
  t.app->advance(400);
  EXPECT_EQ(object->alpha, 0);
  EXPECT_EQ(object->x, 0);
  EXPECT_EQ(object->xScale, 1);
}

TEST(SceneLayer, SixteenEasingNames) {
  namespace ez = engine::easing;
  // The sixteen names are four curves, each with In, Out, InOut and OutIn. A name without the
  // "ease" prefix, such as outBounce, is not recognised and gives linear, as "nil" does.
  const std::pair<const char*, ez::Fn> cases[] = {
      {"easeIn", ez::inQuad},           {"easeOut", ez::outQuad},           {"easeInOut", ez::inOutQuad},
      {"easeOutIn", ez::outInQuad},     {"easeInBack", ez::inBack},         {"easeOutBack", ez::outBack},
      {"easeInOutBack", ez::inOutBack}, {"easeOutInBack", ez::outInBack},   {"easeInElastic", ez::inElastic},
      {"easeOutElastic", ez::outElastic}, {"easeInOutElastic", ez::inOutElastic},
      {"easeOutInElastic", ez::outInElastic}, {"easeInBounce", ez::inBounce}, {"easeOutBounce", ez::outBounce},
      {"easeInOutBounce", ez::inOutBounce}, {"easeOutInBounce", ez::outInBounce}, {"nil", ez::linear},
      {"outBounce", ez::linear},        {"", ez::linear},
  };
  for (const auto& [name, fn] : cases) EXPECT_EQ(pawlette::easingByName(name), fn) << name;
}

TEST(SceneLayer, CloneBuildsACopyUnderTheNewIdAndLeavesTheSource) {
  LayerApp t;
  t.build(R"(<item type="group" id="src" left="10" top="20" width="4" height="4"/>)"
          R"(<item type="group" id="other" left="0" top="0"/>)");
  auto copy = t.layer->clone("src", "copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->pId, "copy");
  // The source's element keeps its id, so the new id went into a separate copy of the element.
  EXPECT_EQ(t.layer->getItemById("src")->pItemXML->attr("id"), "src");
  EXPECT_EQ(t.layer->getItemById("src")->pId, "src");
  EXPECT_EQ(copy->pItemXML->attr("width"), "4");
  EXPECT_EQ(copy->pDisplayGroup->x, 10);
  EXPECT_EQ(copy->pDisplayGroup->y, 20);
  // Above everything else.
  EXPECT_EQ(t.layer->pDisplayGroup->children().back(), copy->pDisplayGroup);
  // The two extra arguments replace the position from the XML; without them the copy lands exactly
  // on its source.
  auto moved = t.layer->clone("src", "moved", 100, 200);
  EXPECT_EQ(moved->pDisplayGroup->x, 100);
  EXPECT_EQ(moved->pDisplayGroup->y, 200);
  // An unknown source gives null and adds nothing, as the list on the next line confirms.
  EXPECT_FALSE(t.layer->clone("nobody", "x"));
  EXPECT_EQ(ids(*t.layer), (std::vector<std::string>{"src", "other", "copy", "moved"}));

  t.layer->destroyItemById("copy");
  EXPECT_EQ(ids(*t.layer), (std::vector<std::string>{"src", "other", "moved"}));
  t.layer->destroyItemById("nobody");
  EXPECT_EQ(t.layer->pItems.size(), 3u);
}

TEST(SceneLayer, ParallaxMoveAndTheLoadEvent) {
  LayerApp t(1334, 750);
  // The ghost has no display object, so the load dispatch further down has to pass over it.
  t.build(R"(<layer id="deep" deep="0.5"><item type="group" id="a" left="0" top="0"/>)"
          R"(<item type="spineobject" id="ghost" skeletonfile="none.json"/></layer>)");
  // The layer moves against the given distance, scaled by its deep value: 100 * 0.5 = 50 to the
  // left.
  t.layer->move(100, 0, {});
  EXPECT_DOUBLE_EQ(t.layer->pDisplayGroup->x, 1 - 50);
  // With 1 as the second argument the distance applies to y: -10 * 0.5 = -5. The third argument is
  // added with its sign kept, scaled as well: 4 * 0.5 = 2 and 6 * 0.5 = 3. Moves add up, so x ends
  // at -47 and y at -107.
  t.layer->move(10, 1, {4, 6});
  EXPECT_DOUBLE_EQ(t.layer->pDisplayGroup->x, 1 - 50 + 2);
  EXPECT_DOUBLE_EQ(t.layer->pDisplayGroup->y, -105 - 5 + 3);

  std::vector<std::string> heard;
  t.layer->pDisplayGroup->addEventListener("onLoad", [&](const engine::Event&) { return heard.push_back("layer"), false; });
  t.layer->getItemById("a")->pDisplayGroup->addEventListener(
      "onLoad", [&](const engine::Event&) { return heard.push_back("a"), false; });
  t.layer->dispatchOnLoadEvent();
  // The layer's own group hears the event before its items do.
  EXPECT_EQ(heard, (std::vector<std::string>{"layer", "a"}));

  // A layer without a deep attribute stays where it is.
  LayerApp still;
  still.build(R"(<item type="group" id="a" left="0" top="0"/>)");
  const double x = still.layer->pDisplayGroup->x;
  still.layer->move(100, 0, {});
  EXPECT_EQ(still.layer->pDisplayGroup->x, x);
}

// Destroying a button cancels its tweens, whose cancel handlers may destroy other items of
// the same layer before the button leaves the list: only the button leaves it.
TEST(SceneLayer, DestroyItemByIdWhenItsDestroyChangesTheList) {
  LayerApp t;
  t.build(R"(<item type="image" id="a" left="0" top="0" width="10" height="10">pic.png</item>)"
          R"(<item type="elasticbutton" id="b" left="0" top="0" width="10" height="10">button.png</item>)"
          R"(<item type="image" id="c" left="0" top="0" width="10" height="10">pic.png</item>)");
  engine::TweenSpec fade;
  // The clock is never advanced, so the tween cannot end by itself and the handler runs only when
  // "b" is destroyed. That nested call takes "a" out first and shifts "b" from index 1 to 0 and
  // "c" to 1. Erasing by an index found before the destroy would then remove "c".
  fade.alpha(0).ms(1000).onCancel = [&] { t.layer->destroyItemById("a"); };
  t.app->tweens().to(t.layer->getItemById("b")->pDisplayGroup, fade);
  t.layer->destroyItemById("b");
  EXPECT_EQ(ids(*t.layer), std::vector<std::string>{"c"});
}

// The book's load rules may close what they run on: a listener that destroys the layer, or
// the item it listens on, leaves the rest of the dispatch with nothing freed under it.
TEST(SceneLayer, ALoadListenerMayDestroyTheLayer) {
  for (const bool onLayerGroup : {true, false}) {
    LayerApp t;
    t.build(R"(<item type="image" id="a" left="0" top="0" width="10" height="10">pic.png</item>)"
            R"(<item type="image" id="b" left="0" top="0" width="10" height="10">pic.png</item>)");
    // A reference to the member, not a copy, so the test does not keep the group alive itself. It
    // is used only before the dispatch, because destroy() clears the layer's pointer.
    auto& group = onLayerGroup ? t.layer->pDisplayGroup : t.layer->getItemById("a")->pDisplayGroup;
    int after = 0;
    // Registered before the counting listener, so the group is destroyed while that listener is
    // still waiting its turn. In the second round the event has already passed the layer's group,
    // and item "b" is still to come.
    group->addEventListener("onLoad", [&](const engine::Event&) { return t.layer->destroy(), false; });
    group->addEventListener("onLoad", [&](const engine::Event&) { return ++after, false; });
    t.layer->dispatchOnLoadEvent();
    EXPECT_EQ(after, 0) << onLayerGroup;  // removed with its group
    EXPECT_TRUE(t.layer->pItems.empty());
  }
}

TEST(SceneLayer, BuildFromFileKeepsItsDocument) {
  LayerApp t;
  t.layer = std::make_unique<SceneLayer>();
  auto group = t.layer->buildFromFile("resource/screens/everything.xml", "resource/screens/");
  ASSERT_TRUE(group);
  EXPECT_EQ(t.layer->pSceneId, "currentlayer");
  // Items point into the parsed document, so reading an element after the call has returned works
  // only if the layer keeps that document.
  EXPECT_EQ(t.layer->getItemById("title")->pItemXML->attr("type"), "simpletext");
  engine::log::Capture log;
  SceneLayer missing;
  EXPECT_FALSE(missing.buildFromFile("resource/screens/none.xml", "resource/screens/"));
}

// A busy screen once it runs: a skeleton playing, outlined and shadowed texts, pictures and a
// group of them. A frame of it asks for no memory.
TEST(SceneLayer, ASteadyFrameOfABusyLayerAllocatesNothing) {
  if (!testing_support::AllocationCounter::available()) GTEST_SKIP() << "no allocation counting in this build";
  // With offscreen video there is a renderer, so the measured frames include drawing and not only
  // the clock and the tweens. The assertion below stops the test if there is none.
  LayerApp t(1334, 750, "en", engine::Video::Offscreen);
  ASSERT_NE(t.app->renderer(), nullptr);
  std::string xml = R"(<item type="spineobject" id="hero" left="600" top="500" skeletonfile="characters/chain.json")"
                    R"( atlasfile="characters/chain.atlas" imagespath="characters/"/>)";
  for (int i = 0; i < 10; ++i) {
    // The text starts with the quote that closes the id value, which the item strings below leave
    // open.
    const std::string n = std::to_string(i), at = R"(" left=")" + std::to_string(i * 90) + R"(" top="100")";
    xml += R"(<item type="image" id="img)" + n + at + R"( width="40" height="40">pic.png</item>)";
    xml += R"(<item type="simpletext" id="txt)" + n + at + R"( fontsize="24" width="200" shadow="1" stroke="2">)"
           R"(<translation lang="en">Floor )" + n + "</translation></item>";
  }
  xml += R"(<item type="group" id="grp" left="300" top="400" width="200" height="100">)"
         R"(<item type="image" id="g1" left="0" top="0" width="20" height="20">pic.png</item>)"
         R"(<item type="image" id="g2" left="20" top="0" width="20" height="20">pic.png</item></item>)";
  t.build(xml);
  // The cast is to a reference, so an item of another type throws std::bad_cast instead of giving
  // a null pointer.
  auto* hero = dynamic_cast<pawlette::SceneItemSpineObject&>(*t.layer->getItemById("hero")).spineObject();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->setAnimation(0, "idle", true));
  // Lets one-off work of the first frames happen before counting starts. Without it, memory asked
  // for once would count against the steady frames.
  t.app->advance(500);

  // Created after the scene's strings and the warm-up, so that just the second of frames below is
  // measured. Nothing else that allocates should be put between this and the check.
  testing_support::AllocationCounter counter;
  t.app->advance(1000);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
