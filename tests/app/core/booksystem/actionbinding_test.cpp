// How rules are bound to their sources' events, unbound and rebound, and what happens when a
// rule ends its own manager.
#include <gtest/gtest.h>

#include "core/booksystem/actionsmanager.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "tests/app/core/booksystem/actionsfixture.h"

using actions_test::ActionsApp;
using engine::TouchPhase;

namespace {

TEST(ActionBinding, TouchRulesRunAtEveryPhaseTapRulesOncePerTap) {
  ActionsApp t;
  t.bind(R"~(<item type="recorder" id="back" left="100" top="100" actions="tap:(gotoPage,[back],[tap]);touch:(gotoPage,[back],[touch])"/>)~"
         R"~(<item type="recorder" id="rec" left="100" top="100" actions="touch:(gotoPage,[rec],[touch]);tap:(gotoPage,[rec],[tap])"/>)~");
  const auto p = t.canvasPosition("rec");
  const engine::Point at{p.x + t.layer->pDisplayGroup->x, p.y + t.layer->pDisplayGroup->y};
  t.app->touch(TouchPhase::Began, at.x, at.y);
  t.app->touch(TouchPhase::Moved, at.x + 5, at.y);
  t.app->touch(TouchPhase::Ended, at.x + 5, at.y);
  // Handled by the front item: the item behind hears neither the touches nor the tap.
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec gotoPage touch", "rec gotoPage touch", "rec gotoPage touch",
                                                 "rec gotoPage tap"}));
}

TEST(ActionBinding, EveryRuleOfASourceAndEventRunsInListOrder) {
  ActionsApp t;
  t.bind(R"~(<item type="recorder" id="rec" left="100" top="100" actions="tap:(gotoPage,[rec],[1]);onLoad:(reset);tap:(gotoPage,[rec],[2])"/>)~");
  t.group("rec")->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec gotoPage 1", "rec gotoPage 2"}));
  t.layer->dispatchOnLoadEvent();
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec reset"}));
}

TEST(ActionBinding, DisablingRemovesOnlyTheRulesListenersAndRemoveActionRebinds) {
  ActionsApp t;
  t.bind(R"~(<item type="elasticbutton" id="button" left="300" top="300" width="100" height="100" actions="tap:(gotoPage,[rec],[button])"><file>button.png</file></item>)~"
         R"~(<item type="recorder" id="rec" left="100" top="100" actions="tap:(gotoPage,[rec],[tap]);onLoad:(reset);touch:(stop)"/>)~");
  auto button = t.layer->getItemAs<pawlette::SceneItemElasticButton>("button");
  int pressed = 0;
  button->setCallback([&] { ++pressed; });
  auto rec = t.group("rec");
  const auto box = button->pDisplayGroup->contentBounds();
  const engine::Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  // Its rule runs first; then the button handles the tap as ever.
  t.app->tap(centre.x, centre.y);
  t.app->advance(400);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec gotoPage button"}));

  t.manager->disableTouchActions();
  EXPECT_FALSE(t.manager->touchActionsEnabled());
  rec->dispatchEvent(engine::Event("tap"));
  rec->dispatchEvent(engine::Event("touch"));
  rec->dispatchEvent(engine::Event("onLoad"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec reset"})) << "only the touch and tap rules are gone";
  t.manager->enableTouchActions();
  rec->dispatchEvent(engine::Event("tap"));
  rec->dispatchEvent(engine::Event("onLoad"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec gotoPage tap", "rec reset"})) << "bound once each";
  t.manager->enableTouchActions();  // enabled already: nothing more is bound
  rec->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec gotoPage tap"}));

  t.manager->disableActions();
  rec->dispatchEvent(engine::Event("tap"));
  rec->dispatchEvent(engine::Event("onLoad"));
  EXPECT_TRUE(t.taken().empty());
  // The button keeps its own press handling.
  t.app->tap(centre.x, centre.y);
  t.app->advance(400);
  EXPECT_EQ(pressed, 2);
  EXPECT_TRUE(t.taken().empty()) << "its tap rule is unbound";

  t.manager->enableActions();
  t.manager->removeAction(t.manager->getItemActionsByEvent(t.layer->getItemById("rec").get(), "tap")[0]);
  rec->dispatchEvent(engine::Event("tap"));
  rec->dispatchEvent(engine::Event("onLoad"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec reset"}));
  EXPECT_EQ(t.manager->getItemActions(t.layer->getItemById("rec").get()).size(), 2u);
}

// A rule may end its own manager (its scene hides under it): the ids after that find nothing
// and the rules after it do not run; nothing touches what was freed.
TEST(ActionBinding, ARuleThatEndsItsManagerStopsThere) {
  ActionsApp t;
  t.bind(R"~(<item type="recorder" id="rec" left="100" top="100" actions="tap:(reset,[rec|other]);tap:(playFX,[],[tap])"/>)~"
         R"~(<item type="recorder" id="other" left="300" top="100"/>)~");
  t.journal.resetId = "rec";
  t.journal.onReset = [&] {
    t.manager->disableActions();
    t.manager->destroy();
    t.manager.reset();
  };
  t.group("rec")->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(t.taken(), (std::vector<std::string>{"rec reset"}));
  EXPECT_FALSE(t.app->audio().isPlaying(4));
  for (int channel = 5; channel <= engine::Audio::kChannels; ++channel) EXPECT_FALSE(t.app->audio().isActive(channel));
  t.manager = pawlette::ActionsManager::create(nullptr);  // for the fixture's own end
}

}  // namespace
