// The in-page game base, through a probe activity that writes down its iterations and
// checks: puzzles by level, iterations judged right and wrong on the virtual clock, the play
// overlay and the check button, the game's own timers, and the events book rules hear.
#include "core/booksystem/sceneitems/games/gameabstract.h"

#include <gtest/gtest.h>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "tests/app/core/booksystem/actionsfixture.h"

using Lines = std::vector<std::string>;

namespace {

// Keeps the base's timing and events and replaces only the game itself with journal lines, so a
// test can compare the exact order of iterations, checks and rule actions.
class ProbeGame : public pawlette::GameAbstract {
 public:
  ProbeGame() { pGameModule = "test.probe"; }
  void nextIteration() override {
    // Called before the line is written, so that pIteration and pCurrentPuzzle already belong to
    // the new round. Clearing pGameFinished reopens the game, which goodAnswer() and badAnswer()
    // had closed.
    beforeNextIteration();
    pGameFinished = false;
    actions_test::gJournal->lines.push_back("iteration " + std::to_string(pIteration) + " " +
                                            (pCurrentPuzzle ? pCurrentPuzzle->attr("id").value_or("?") : "none"));
  }
  void checkResult() override { actions_test::gJournal->lines.push_back("check"); }
};

// Registers the probe under its module's type name before any layer is built, since the layer
// makes the game through that registry. The destructor takes it out again and clears the services,
// where one test sets a selected country.
struct GameApp : actions_test::ActionsApp {
  GameApp() {
    pawlette::ItemTypes::registerType(pawlette::ItemTypes::gameTypeName("test.probe"),
                                      [] { return std::make_shared<ProbeGame>(); });
  }
  ~GameApp() {
    pawlette::ItemTypes::unregisterType(pawlette::ItemTypes::gameTypeName("test.probe"));
    pawlette::gBookServices = {};
  }
  // A probe game "g" with the attributes and children given, beside a recorder "rec" that
  // hears the game's events through book rules.
  ProbeGame& game(const std::string& attrs, const std::string& inner = "") {
    // The rules turn each game event into a different recorder action, which is how journal lines
    // are to be read: "rec gotoPage" is startgame, "rec update" an iteration won, "rec reset" a KO
    // and "rec stop" the completion.
    bind(R"~(<item type="game" gamemodule="test.probe" id="g" left="666" top="480" )~" + attrs +
         R"~( actions="startgame:(gotoPage,[rec],[start]);gameIterationOK:(update,[rec]);gameKO:(reset,[rec]);gameCompleted:(stop,[rec])">)~" +
         inner + R"~(</item><item type="recorder" id="rec" left="100" top="100"/>)~");
    return *std::static_pointer_cast<ProbeGame>(layer->getItemById("g"));
  }
  bool playing(const ProbeGame& g, const std::string& sound) {
    // A sound the game has not loaded counts as not playing. Channels are numbered from 1, so the
    // loop includes kChannels itself.
    const auto it = g.pSoundHandlers.find(sound);
    if (it == g.pSoundHandlers.end()) return false;
    for (int channel = 1; channel <= engine::Audio::kChannels; ++channel)
      if (app->audio().isPlaying(channel) && app->audio().soundOn(channel) == it->second) return true;
    return false;
  }
  void touch(const engine::DisplayObject& object, engine::TouchPhase phase) {
    // Aims at the middle of the object's present bounds, measured anew for each phase, so a button
    // that shrinks when pressed is still hit on release.
    const auto box = object.contentBounds();
    app->touch(phase, (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
};

const char* kSounds = R"~(<sound><file id="gameok" iscommonresource="1">sound/tap.mp3</file>)~"
                      R"~(<file id="gamecompleted" iscommonresource="1">sound/tap.mp3</file>)~"
                      R"~(<file id="wrong" iscommonresource="1">sound/tap.mp3</file></sound>)~";

TEST(GameAbstract, PuzzlesOfTheLevelAreTakenInTurn) {
  struct Case {
    const char* attrs;
    const char* puzzles;
    Lines iterations;  // of three started in turn
  };
  // At level 1 the puzzle of level 2 is left out, one without a level takes part, and the list
  // wraps: a, b, a. If no puzzle has the level, the others are used anyway. The random case
  // expects an exact order, so the draws must be repeatable here. Without puzzles the iterations
  // still run, with no current puzzle.
  const Case cases[] = {
      {"", R"~(<puzzle id="a"/><puzzle id="b" level="1"/><puzzle id="c" level="2"/>)~",
       {"iteration 1 a", "iteration 2 b", "iteration 3 a"}},
      {"", R"~(<puzzle id="only" level="2"/>)~", {"iteration 1 only", "iteration 2 only", "iteration 3 only"}},
      {R"~(random="1")~", R"~(<puzzle id="a"/><puzzle id="b"/>)~", {"iteration 1 b", "iteration 2 a", "iteration 3 b"}},
      {"", "", {"iteration 1 none", "iteration 2 none", "iteration 3 none"}},
  };
  for (const auto& c : cases) {
    GameApp t;
    auto& g = t.game(c.attrs, std::string("<puzzles>") + c.puzzles + "</puzzles>");
    g.startGame(std::nullopt);
    g.nextIteration();
    g.nextIteration();
    // The start event reaches the rules before the first iteration begins.
    Lines expected{"rec gotoPage start"};
    expected.insert(expected.end(), c.iterations.begin(), c.iterations.end());
    EXPECT_EQ(t.taken(), expected) << c.puzzles;
  }
}

// Follows a game of two iterations: each right answer reports its progress at once, and only what
// comes next waits.
TEST(GameAbstract, RightAnswersLeadToTheNextIterationThenToCompletion) {
  GameApp t;
  auto& g = t.game(R"~(iterations="2")~", kSounds);
  g.startGame(std::nullopt);
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage start", "iteration 1 none"})) << "no play button: at once";

  g.goodAnswer();
  EXPECT_TRUE(g.pGameFinished);
  EXPECT_TRUE(t.playing(g, "gameok"));
  EXPECT_EQ(t.taken(), (Lines{"rec update 1/2"}));
  // The default wait is 2500 ms. Looking at 2460 and again at 2500 shows that the next iteration
  // comes neither early nor late.
  t.app->advance(2460);
  EXPECT_EQ(t.taken(), Lines{});
  t.app->advance(40);
  EXPECT_EQ(t.taken(), (Lines{"iteration 2 none"}));

  // Stops the sound first, so that nothing left from the first answer can be taken for the
  // completion sound.
  t.app->audio().stop(0);
  g.goodAnswer(1000);
  EXPECT_TRUE(t.playing(g, "gamecompleted"));
  EXPECT_EQ(t.taken(), (Lines{"rec update 2/2"}));
  t.app->advance(960);
  EXPECT_EQ(t.taken(), Lines{});
  t.app->advance(40);
  EXPECT_EQ(t.taken(), (Lines{"rec stop"})) << "gameCompleted after the delay, and no third iteration";
  // A long further wait shows that nothing else was scheduled after completion.
  t.app->advance(5000);
  EXPECT_EQ(t.taken(), Lines{});
}

TEST(GameAbstract, AWrongAnswerIsHeardAndItsCallbackRunsAfterTheDelay) {
  GameApp t;
  auto& g = t.game("", kSounds);
  g.startGame(std::nullopt);
  // taken() hands over the journal and empties it, so the start lines do not mix with those of the
  // wrong answer.
  t.taken();
  int freed = 0;
  g.badAnswer([&] { ++freed; }, 100);
  EXPECT_TRUE(g.pGameFinished);
  EXPECT_TRUE(t.playing(g, "wrong"));
  EXPECT_EQ(t.taken(), (Lines{"rec reset"}));
  // 60 ms is short of the 100 ms asked for; another 40 reaches it, and the callback runs once.
  t.app->advance(60);
  EXPECT_EQ(freed, 0);
  t.app->advance(40);
  EXPECT_EQ(freed, 1);
  g.badAnswer();  // no callback: nothing waits
  // Also shows that the timer of the first call left pTimers once it had fired.
  EXPECT_TRUE(g.pTimers.empty());
}

TEST(GameAbstract, ThePlayButtonStartsTheFirstIterationASecondAfterItsRelease) {
  const std::string play = R"~(<playbutton width="200" height="200" left="666" top="480">pic.png</playbutton>)~";
  // The button can be released after startGame() or before anything has started; both must end in
  // one start event and one first iteration.
  for (const bool startedFirst : {true, false}) {
    GameApp t;
    auto& g = t.game("", "<puzzles><puzzle id=\"a\"/></puzzles>" + play);
    ASSERT_TRUE(g.pBlackBg && g.pBlackBg->visible) << "the overlay shows from the start";
    if (startedFirst) {
      g.startGame(std::nullopt);
      t.app->advance(1300);  // the button grows in
      EXPECT_EQ(t.taken(), (Lines{"rec gotoPage start"})) << "nothing before the button is played";
    }
    t.touch(*g.pPlayButton, engine::TouchPhase::Began);
    // The press shrinks the button at once, while the overlay goes only on release.
    EXPECT_DOUBLE_EQ(g.pPlayButton->xScale, 0.8);
    t.touch(*g.pPlayButton, engine::TouchPhase::Ended);
    EXPECT_FALSE(g.pBlackBg->visible);
    t.app->advance(960);
    // With startGame() called first, the start line was already taken from the journal above;
    // otherwise the release itself writes it, ahead of the iteration.
    const Lines started = startedFirst ? Lines{} : Lines{"rec gotoPage start"};
    EXPECT_EQ(t.taken(), started) << "a release before any start starts level 1 first";
    t.app->advance(40);
    EXPECT_EQ(t.taken(), (Lines{"iteration 1 a"})) << startedFirst;
  }
}

TEST(GameAbstract, TheGamesWaitsEndWhenItStartsAgainOrIsDestroyed) {
  GameApp t;
  auto& g = t.game(R"~(iterations="3")~");
  g.startGame(std::nullopt);
  g.goodAnswer();
  // Two waits are now pending, the next iteration and this callback. The restart must drop both,
  // and 3000 ms outlasts the 2500 of the right answer.
  g.badAnswer([] { ADD_FAILURE() << "a wait of the game before ran"; });
  g.startGame(std::nullopt);  // the earlier waits are dropped, not only the latest
  t.app->advance(3000);
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage start", "iteration 1 none", "rec update 1/3", "rec reset",
                              "rec gotoPage start", "iteration 1 none"}));

  t.taken();
  g.goodAnswer();
  engine::TweenSpec slow;
  auto other = engine::Group::create(&t.app->scenesLayer());
  // A tween that has nothing to do with the game, long enough to be still running after the 3000
  // ms below. Destroying the game stops it as well, so a game's end reaches beyond its own
  // objects.
  t.app->tweens().to(other, slow.x(500).ms(10000));
  t.layer->destroy();  // destroys the game with its layer
  t.app->advance(3000);
  EXPECT_EQ(t.taken(), (Lines{"rec update 1/3"}));
  EXPECT_FALSE(t.app->tweens().animating(other.get())) << "every tween of the app is stopped";
}

// The base builds the button from the checkbutton element and connects it to the virtual
// checkResult(). The 400 ms after the release cover the elastic button's animation.
TEST(GameAbstract, TheCheckButtonRunsTheActivitysCheck) {
  GameApp t;
  auto& g = t.game("", R"~(<checkbutton left="1200" top="850"><file>pic.png</file></checkbutton>)~");
  ASSERT_TRUE(g.pCheckButton);
  EXPECT_DOUBLE_EQ(g.pCheckButton->pDisplayGroup->x, 1200);
  g.startGame(std::nullopt);
  t.taken();
  t.touch(*g.pCheckButton->pDisplayGroup, engine::TouchPhase::Began);
  t.touch(*g.pCheckButton->pDisplayGroup, engine::TouchPhase::Ended);
  t.app->advance(400);
  EXPECT_EQ(t.taken(), (Lines{"check"}));
}

TEST(GameAbstract, ThePuzzleOfTheSelectedCountryElseTheFirstWithALine) {
  struct Case {
    std::optional<std::string> country;
    const char* played;
    bool logged;
  };
  // An unknown country and no country at all both fall back to the first puzzle and log a line,
  // while a match is silent.
  const Case cases[] = {{"peru", "peru", false}, {"mars", "chile", true}, {std::nullopt, "chile", true}};
  for (const auto& c : cases) {
    GameApp t;
    engine::log::Capture log;
    auto& g = t.game("", R"~(<puzzles><puzzle id="chile"/><puzzle id="peru"/></puzzles>)~");
    // Set after the game is built, so the choice must be made when the puzzle is asked for and not
    // while the layer loads.
    pawlette::gBookServices.selectedCountry = c.country;
    g.startGame(std::nullopt);
    const auto* puzzle = g.puzzleForSelectedCountry();
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->attr("id"), c.played);
    EXPECT_EQ(log.contains("playing the first"), c.logged) << c.played;
  }
}

}  // namespace

namespace {

TEST(GameAbstract, TheHintIsDestroyedOnceAndAMissingOverlayIsSkippedWithALine) {
  // A local type with nothing but destroy(), which is all a hint needs here. It counts through a
  // pointer because the Hint is copied into the shared one.
  struct Hint {
    int* destroyed;
    void destroy() { ++*destroyed; }
  };
  GameApp t;
  auto& g = t.game("");
  int destroyed = 0;
  g.setInstructions(std::make_shared<Hint>(Hint{&destroyed}));
  g.destroyInstructions();
  g.destroyInstructions();
  // The third chance to destroy the hint, after two direct calls; the count must still be 1.
  t.layer->destroy();
  EXPECT_EQ(destroyed, 1);

  engine::log::Capture log;
  GameApp u;
  u.game("").showGameCompleted();
  EXPECT_TRUE(log.contains("No overlay scenes.gamecompleted"));
  // An empty name means that no overlay was opened.
  EXPECT_EQ(u.app->scenes().overlayName(), "");
}

}  // namespace
