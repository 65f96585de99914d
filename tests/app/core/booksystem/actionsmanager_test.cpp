// The action language: reading rules, what each callback does to items, sounds and the
// book, and how rules are bound to their sources' events.
#include "core/booksystem/actionsmanager.h"

#include <gtest/gtest.h>

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/booksystem/sceneitems/sceneitemspineobject.h"
#include "engine/audio/audio.h"
#include "engine/particles/emitter.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/actionsfixture.h"

using actions_test::ActionsApp;
using pawlette::ActionRulePtr;
using pawlette::ActionsManager;

namespace {

// Makes an action source with the given id over a new, empty group, so rules can be read without
// building a layer. The id is what a rule without an id list falls back to: "star" turns
// "tap:(show)" into "tap:(show,[star])".
std::shared_ptr<pawlette::ActionSource> source(const std::string& id) {
  return std::make_shared<pawlette::ActionSource>(id, engine::Group::create());
}

TEST(ActionRules, AreReadByTheSyntax) {
  // One text to read, with both results checked together: the rules that survive, written back as
  // text, and the message left in the log.
  struct Case {
    const char* text;
    bool fromItem;        // false: a sequence task's rule
    const char* written;  // actionsToString of what was read
    const char* logged;   // "" for nothing
  };
  // The text is cut at ";" and each rule is judged by itself, so a bad one drops out while its
  // neighbours stay. In the last case the final ";" leaves an empty rule behind it: that logs the
  // syntax error, yet "tap:(show)" is kept. The message quotes the whole text, not just the bad
  // piece.
  const Case cases[] = {
      {"tap:(show,[sun|moon],[800|200])", true, "tap:(show,[sun|moon],[800|200])", ""},
      // Without an id list an item's rule acts on the item, a task's rule on nothing.
      {"tap:(show)", true, "tap:(show,[star])", ""},
      {"x:(playFX)", false, "x:(playFX)", ""},
      // "[]" is one empty id.
      {"x:(playFX,[],[bell])", false, "x:(playFX,[],[bell])", ""},
      // Text outside the parentheses, pieces past the third and past the second ":" are ignored.
      {"tap:go(show,[a],[1],[2])now:later", true, "tap:(show,[a],[1])", ""},
      {"enterPage:(playSequence,[],[intro]);leavePage:(stopSequence,[],[intro])", true,
       "enterPage:(playSequence,[],[intro]);leavePage:(stopSequence,[],[intro])", ""},
      // Nothing is trimmed, and empty pieces stay.
      {" tap:( show ,[a||b])", true, " tap:( show ,[a||b])", ""},
      {"tap(show)", true, "", "Syntax Error in Actions: tap(show)"},
      {"tap:show;onLoad:(hide)", true, "onLoad:(hide,[star])", "No callback defined: tap:show;onLoad:(hide)"},
      {"tap:(show);", true, "tap:(show,[star])", "Syntax Error in Actions: tap:(show);"},
  };
  for (const auto& c : cases) {
    // A capture for each case, so the check for an empty log sees what this one text caused.
    engine::log::Capture log;
    // A null source is how a task's rule is read: there is no item to fall back to, so the id list
    // stays empty.
    const auto rules = ActionsManager::parseActions(c.fromItem ? source("star") : nullptr, c.text);
    EXPECT_EQ(ActionsManager::actionsToString(rules), c.written) << c.text;
    if (*c.logged)
      EXPECT_TRUE(log.contains(c.logged)) << c.text;
    else
      EXPECT_TRUE(log.lines().empty()) << c.text;
  }
}

// The parameter list has five pieces, numbered from 0: walk, true, false, 1 and an empty one after
// the last "|".
TEST(ActionRules, BooleanParametersAndTheirTextFormReadBackTheSame) {
  const auto rules = ActionsManager::parseActions(nullptr, "x:(setAnimation,[cat],[walk|true|false|1|])");
  ASSERT_EQ(rules.size(), 1u);
  const auto& r = *rules[0];
  // "true" and "false" are stored as booleans rather than texts, while text(1) still gives back
  // the word.
  EXPECT_EQ(r.params[1], pawlette::ActionParam(true));
  EXPECT_EQ(r.params[2], pawlette::ActionParam(false));
  EXPECT_EQ(r.text(1), "true");
  EXPECT_EQ(r.number(3), 1.0);
  // A boolean does not pass for a number, so true gives no value here instead of 1.
  EXPECT_EQ(r.number(1), std::nullopt);
  // flag() follows the boolean where there is one; for other pieces it tells whether the parameter
  // was given. An empty text at 4 therefore counts as set, and index 5, one past the end, reads as
  // false without failing.
  EXPECT_TRUE(r.flag(1));
  EXPECT_FALSE(r.flag(2));
  EXPECT_TRUE(r.flag(4)) << "an empty text is given";
  EXPECT_FALSE(r.flag(5)) << "past the end";
  // The trailing empty piece must survive the writing, or the list would shrink from five
  // parameters to four on the next reading.
  const std::string text = ActionsManager::actionsToString(rules);
  EXPECT_EQ(text, "x:(setAnimation,[cat],[walk|true|false|1|])");
  EXPECT_EQ(ActionsManager::actionsToString(ActionsManager::parseActions(nullptr, text)), text);
}

// Every item operation a callback calls, with what the callback hands it.
TEST(ActionCallbacks, ItemOperationsGetWhatTheRuleAndTheEventGive) {
  // The rule is put on the item "rec", the event is sent to it, and the journal holds the lines
  // the recorders write, in order.
  struct Case {
    const char* rule;
    engine::Event event;
    std::vector<std::string> journal;
  };
  // The update callback takes its two numbers from the event, not from the rule: 2 and 5 come out
  // as "2/5", and a plain tap, which has neither, as "none/none".
  engine::Event iterationOK("gameIterationOK");
  iterationOK.set("iteration", 2).set("maxiterations", 5);
  // A missing value reaches the item as nothing and is written "none", so gotoPage without a
  // parameter still makes its call.
  const Case cases[] = {
      {"tap:(startGame)", engine::Event("tap"), {"rec startGame none"}},
      {"gameIterationOK:(update)", iterationOK, {"rec update 2/5"}},
      {"tap:(update)", engine::Event("tap"), {"rec update none/none"}},
      {"tap:(reset,[rec|other])", engine::Event("tap"), {"rec reset", "other reset"}},
      {"tap:(resetText)", engine::Event("tap"), {"rec reset"}},
      {"tap:(play)", engine::Event("tap"), {"rec play play"}},
      {"tap:(playRandomLoop)", engine::Event("tap"), {"rec playRandomLoop playRandomLoop"}},
      {"tap:(stop)", engine::Event("tap"), {"rec stop"}},
      {"tap:(nextParagraph)", engine::Event("tap"), {"rec nextParagraph none"}},
      {"tap:(previousParagraph)", engine::Event("tap"), {"rec previousParagraph none"}},
      {"tap:(gotoPage,[other],[3])", engine::Event("tap"), {"other gotoPage 3"}},
      {"tap:(gotoPage)", engine::Event("tap"), {"rec gotoPage none"}},
      // Item callbacks skip ids that find no item; an unknown callback does nothing.
      {"tap:(reset,[nobody|other])", engine::Event("tap"), {"other reset"}},
      {"tap:(fly,[rec])", engine::Event("tap"), {}},
      // The event name must match.
      {"tap:(reset)", engine::Event("touch"), {}},
  };
  for (const auto& c : cases) {
    ActionsApp t;
    // "other" has no rules of its own, so a line from it can come only from a rule on "rec" that
    // names it.
    t.bind(std::string(R"~(<item type="recorder" id="rec" left="100" top="100" actions=")~") + c.rule + R"~("/>)~"
           R"~(<item type="recorder" id="other" left="300" top="100"/>)~");
    // Rules listen on the display group of their source, so the event is sent there and not to the
    // item object.
    t.group("rec")->dispatchEvent(c.event);
    EXPECT_EQ(t.taken(), c.journal) << c.rule;
  }
}

TEST(ActionCallbacks, NotifyProgManagerHandsOnTheGameAndTheEventParams) {
  ActionsApp t;
  std::vector<std::string> heard;
  // The hook keeps a reference to the local list, so it has to be taken out of the global services
  // before this test returns.
  pawlette::gBookServices.gameCompleted = [&](const pawlette::SceneItemPtr& game, const engine::EventValue& params) {
    const auto* text = std::get_if<std::string>(&params);
    // The game may be null: the rule with "[]" has one empty id, which finds no item, and the hook
    // is still called once. Event parameters that are not a text are written as "-".
    heard.push_back((game ? game->pId : "none") + " " + (text ? *text : "-"));
  };
  t.bind(R"~(<item type="recorder" id="rec" left="100" top="100" actions="gameCompleted:(notifyProgManager);tap:(notifyProgManager,[])"/>)~");
  t.group("rec")->dispatchEvent(engine::Event("gameCompleted").set("params", "level2"));
  t.group("rec")->dispatchEvent(engine::Event("tap"));
  // Resetting the services clears the hook, and the tap after it must neither crash nor add a
  // third line.
  pawlette::gBookServices = {};
  t.group("rec")->dispatchEvent(engine::Event("tap"));  // without the hook: nothing
  EXPECT_EQ(heard, (std::vector<std::string>{"rec level2", "none -"}));
}

// The two parameters are the fade time and the delay before it, in milliseconds: [300|100] waits
// 100 and then fades for 300.
TEST(ActionCallbacks, ShowAndHideFadeAfterTheirDelay) {
  ActionsApp t;
  t.bind(R"~(<item type="recorder" id="a" left="100" top="100" visible="0" actions="tap:(show,[a|b],[300|100])"/>)~"
         R"~(<item type="recorder" id="b" left="300" top="100" visible="0" alpha="0" actions="tap:(hide,[c])"/>)~"
         R"~(<item type="recorder" id="c" left="500" top="100" actions="tap:(show)"/>)~");
  auto a = t.group("a"), b = t.group("b"), c = t.group("c");
  // The markup hides "a" but gives it no alpha, so it is set to 0 here for the fade to start from
  // nothing, as "b" does by its attribute.
  a->alpha = 0;
  a->dispatchEvent(engine::Event("tap"));
  // No frame has run yet, so the items are made visible by the callback itself and not when the
  // delay is over.
  EXPECT_TRUE(a->visible && b->visible) << "shown at once, then faded in";
  t.app->advance(100);
  EXPECT_NEAR(a->alpha, 0, 0.01);
  t.app->advance(150);
  // 250 ms after the tap, 150 of the 300 ms of fading have passed, which gives 0.5. The margin of
  // 0.12 is 36 ms of the fade.
  EXPECT_NEAR(a->alpha, 0.5, 0.12);
  t.app->advance(200);
  EXPECT_DOUBLE_EQ(a->alpha, 1);
  EXPECT_DOUBLE_EQ(b->alpha, 1);
  b->dispatchEvent(engine::Event("tap"));
  t.app->advance(34);  // hide without parameters: 1 ms after 1 ms
  EXPECT_DOUBLE_EQ(c->alpha, 0);
  // Hiding ends by switching visibility off as well, not just by bringing alpha down to 0.
  EXPECT_FALSE(c->visible);
  c->dispatchEvent(engine::Event("tap"));
  t.app->advance(34);
  EXPECT_TRUE(c->visible);
  EXPECT_DOUBLE_EQ(c->alpha, 1);
}

TEST(ActionCallbacks, TransitionsPlayByNameAndStop) {
  engine::log::Capture log;
  ActionsApp t;
  // One tap names three items: "sun" has the transition, "ghost" does not exist and "plain" has no
  // transitions. The two failures are logged and "sun" still moves.
  t.bind(R"~(<item type="recorder" id="sun" left="100" top="100" actions="tap:(playTransition,[sun|ghost|plain],[rise])">)~"
         R"~(<transitions><transition id="rise" y="40" alpha="0.5" time="300"/><transition id="set" y="500"/></transitions>)~"
         R"~(</item>)~"
         R"~(<item type="recorder" id="moon" left="300" top="100" actions="tap:(playTransition,[sun],[nothing]);touch:(stopTransitions,[sun])"/>)~"
         R"~(<item type="recorder" id="plain" left="500" top="100"/>)~");
  auto sun = t.group("sun");
  sun->dispatchEvent(engine::Event("tap"));
  t.app->advance(150);
  // The y of a transition is the place to reach, not a distance: halfway through its 300 ms the
  // item is midway between 100 and 40, at 70.
  EXPECT_NEAR(sun->y, 70, 8);
  EXPECT_DOUBLE_EQ(sun->x, 100) << "only what the transition gives moves";
  EXPECT_TRUE(log.contains("Trying to play a transition of a non existing item rise"));
  EXPECT_TRUE(log.contains("Item has no transitions plain"));
  t.group("moon")->dispatchEvent(engine::Event("touch"));
  // Stopping leaves the item where it is, without a jump to the end or back. The 300 ms that
  // follow would have been enough to finish the movement.
  const double stopped = sun->y;
  t.app->advance(300);
  EXPECT_DOUBLE_EQ(sun->y, stopped);
  t.group("moon")->dispatchEvent(engine::Event("tap"));
  EXPECT_TRUE(log.contains("Item han no transition with id nothing"));
}

TEST(ActionCallbacks, SoundsGoToTheirChannels) {
  struct Case {
    const char* rules;  // run in turn by taps of the item
    std::vector<int> playing, paused;  // of channels 1..4
  };
  // The channels follow from the kind of sound: ambience on 1, music on 2, voice on 3. An effect
  // takes channel 4 here because its second parameter is true; without it the effect goes to the
  // channels from 5 up, as the next test counts.
  const Case cases[] = {
      {"tap:(playMusic,[],[tap|-1])", {2}, {}},
      {"tap:(playMusic,[],[tap|-1]);tap:(pauseMusic,[])", {}, {2}},
      {"tap:(playMusic,[],[tap|-1]);tap:(pauseMusic,[]);tap:(resumeMusic,[])", {2}, {}},
      {"tap:(playMusic,[],[tap|-1]);tap:(stopMusic,[])", {}, {}},
      {"tap:(playAmbience,[],[tap|3])", {1}, {}},
      {"tap:(playAmbience,[],[tap]);tap:(pauseAmbience,[])", {}, {1}},
      {"tap:(playAmbience,[],[tap]);tap:(pauseAmbience,[]);tap:(resumeAmbience,[])", {1}, {}},
      {"tap:(playAmbience,[],[tap]);tap:(stopAmbience,[])", {}, {}},
      {"tap:(playFX,[],[tap|true|1])", {4}, {}},
      {"tap:(playFX,[],[tap|true|1]);tap:(stopFX,[])", {}, {}},
      {"tap:(playVoiceOff,[],[one])", {3}, {}},
      {"tap:(playVoiceOff,[],[one]);tap:(pauseVoiceOff,[])", {}, {3}},
      {"tap:(playVoiceOff,[],[one]);tap:(pauseVoiceOff,[]);tap:(resumeVoiceOff,[])", {3}, {}},
      {"tap:(playVoiceOffSequence,[],[one|two]);tap:(stopVoiceOff,[])", {}, {}},
  };
  for (const auto& c : cases) {
    ActionsApp t;
    t.bind(std::string(R"~(<item type="recorder" id="rec" left="100" top="100" actions=")~") + c.rules + R"~("/>)~");
    // A single tap runs the rules of the case in the order they are written. No frame passes in
    // between, so what is read next is the state right after the last callback.
    t.group("rec")->dispatchEvent(engine::Event("tap"));
    // Playing and paused are gathered apart because a paused channel must not count as playing:
    // after pauseMusic, 2 is in the second list and missing from the first.
    std::vector<int> playing, paused;
    for (int channel = 1; channel <= 4; ++channel) {
      if (t.app->audio().isPlaying(channel)) playing.push_back(channel);
      if (t.app->audio().isPaused(channel)) paused.push_back(channel);
    }
    EXPECT_EQ(playing, c.playing) << c.rules;
    EXPECT_EQ(paused, c.paused) << c.rules;
  }
}

TEST(ActionCallbacks, ASoundCallbackRunsOncePerIdAndAVoiceSequencePlaysInTurn) {
  {
    ActionsApp t;
    // None of a, b and c is an item. An item callback would skip them, but a sound callback needs
    // no item and runs once for each.
    t.bind(R"~(<item type="recorder" id="rec" left="100" top="100" actions="tap:(playFX,[a|b|c],[tap])"/>)~");
    t.group("rec")->dispatchEvent(engine::Event("tap"));
    int effects = 0;
    // Each playing channel adds 1, so three effects must sound on three channels at the same time
    // and not replace one another.
    for (int channel = 5; channel <= engine::Audio::kChannels; ++channel) effects += t.app->audio().isPlaying(channel);
    EXPECT_EQ(effects, 3);
  }
  // The first app ends with its block, so this one is built when the other is already gone.
  ActionsApp t;
  t.bind(R"~(<item type="recorder" id="rec" left="100" top="100" actions="tap:(playVoiceOffSequence,[],[one|two])"/>)~");
  t.group("rec")->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(t.app->audio().soundOn(3), pawlette::gSoundManager->getHandlerById("one"));
  const auto two = pawlette::gSoundManager->getHandlerById("two");
  // The wait is limited to 90 frames, so a sequence that stays on its first voice fails the check
  // below instead of hanging.
  for (int frames = 0; frames < 90 && t.app->audio().soundOn(3) != two; ++frames) t.app->frame();
  EXPECT_EQ(t.app->audio().soundOn(3), two);
}

TEST(ActionCallbacks, EmittersAndSkeletons) {
  engine::log::Capture log;
  ActionsApp t;
  t.bind(R"~(<item type="emitter" id="sparkles" left="300" top="300" actions="tap:(startEmitter);touch:(stopEmitter)">sparkle</item>)~"
         R"~(<item type="spineobject" id="hero" left="900" top="600" skeletonfile="characters/chain.json" atlasfile="characters/chain.atlas" imagespath="characters/")"
         R"~( actions="tap:(setAnimation,[hero],[talk|true]);tap:(addAnimation,[hero],[ok]);touch:(setAnimation,[hero],[nosuch])"/>)~");
  auto emitter = t.layer->getItemAs<pawlette::SceneItemEmitter>("sparkles");
  auto hero = t.layer->getItemAs<pawlette::SceneItemSpineObject>("hero");
  ASSERT_TRUE(emitter && emitter->pEmitter && hero && hero->spineObject());
  // Stopped by hand first, so that the playing state after the tap is the work of the rule.
  emitter->stop();
  t.group("sparkles")->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(emitter->pEmitter->state(), engine::Emitter::State::Playing);
  t.group("sparkles")->dispatchEvent(engine::Event("touch"));
  EXPECT_EQ(emitter->pEmitter->state(), engine::Emitter::State::Stopped);
  t.group("hero")->dispatchEvent(engine::Event("tap"));
  EXPECT_EQ(hero->spineObject()->getCurrentAnimation(), "talk");
  // The true in [talk|true] becomes the loop flag of the animation. The second tap rule queues
  // "ok" behind it, so "talk" is still the current one.
  EXPECT_TRUE(hero->spineObject()->animationState()->current(0)->loop);
  // "ok" waits for the end of the loop in progress.
  t.app->advance(*hero->spineObject()->getAnimationDuration("talk") * 1000 + 100);
  // The duration is in seconds, hence the factor of 1000; the extra 100 ms carry the time past the
  // end of the first loop.
  EXPECT_EQ(hero->spineObject()->getCurrentAnimation(), "ok");
  // Emptied here, so that the last check can be met only by what the unknown animation logs.
  log.clear();
  t.group("hero")->dispatchEvent(engine::Event("touch"));
  EXPECT_EQ(hero->spineObject()->getCurrentAnimation(), "ok") << "an unknown animation changes nothing";
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
