// Trace the shapes on the tracing fixture (tracefixture.h): a game item of a layer whose
// country "c1" traces a sequence of bars, each along its two paths by touches in the bar's
// own units.
#include "core/booksystem/sceneitems/games/language/traceshapes.h"

#include <gtest/gtest.h>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/scenelayer.h"
#include "core/config.h"
#include "core/libs/xmlparser.h"
#include "engine/input/input.h"
#include "engine/particles/emitter.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/sceneitems/games/language/tracefixture.h"
#include "tests/support/testing.h"

using pawlette::GameTraceShapes;
using engine::Point;
using engine::TouchPhase;
using trace_test::fixtureRuntime;

namespace {

// Gives one fixed name for whatever country is asked for, so a test can choose the text on the
// panel.
struct Names : pawlette::CountryInfoManager {
  std::string name;
  std::string getCountryName(const std::string&) const override { return name; }
};

std::string bar(const std::string& inner = "") {
  return "<shape id=\"bar\" width=\"400\" height=\"200\" left=\"500\" top=\"400\">" + inner + "</shape>";
}

// Builds a layer holding one game item around the given puzzle and notes the two game events it
// hears. The puzzle's id has to equal the selected country for the game to find its shapes.
struct GameBench {
  explicit GameBench(const std::string& puzzle, const std::string& country = "c1", const std::string& name = "Cee")
      : app(fixtureRuntime()) {
    // The configuration and book services are globals and are filled before the layer is built,
    // because the game makes its country panel during the build.
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    auto names = std::make_shared<Names>();
    names->name = name;
    pawlette::gBookServices.countries = names;
    pawlette::gBookServices.selectedCountry = country;
    doc = pawlette::newParser().ParseXmlText(
        R"(<layer id="t"><item type="game" gamemodule="language.traceshapes" id="g" left="666" top="480" shapespath="shapes/">)"
        R"(<referencepoints><progresspoint width="40" height="40">point.png</progresspoint>)"
        R"(<endpoint>endpoint.png</endpoint></referencepoints><puzzles>)" +
        puzzle + "</puzzles></item></layer>");
    layer = std::make_unique<pawlette::SceneLayer>();
    app->scenesLayer().insert(layer->build(*doc->child("layer"), "test", nullptr, "book/"));
    game = layer->getItemAs<GameTraceShapes>("g");
    // The names are string literals, so the captured pointers stay valid. The comma expression
    // records the name and returns false.
    for (const char* e : {"gameKO", "gameCompleted"})
      game->pDisplayGroup->addEventListener(e, [this, e](const engine::Event&) { return heard.push_back(e), false; });
  }
  // The layer is taken down while the globals it was built with are still there. Clearing them
  // afterwards keeps one test's country out of the next.
  ~GameBench() {
    layer->destroy();
    layer.reset();
    pawlette::gConfig.reset();
    pawlette::gBookServices = {};
  }

  // Positions are relative to the current shape, so the same coordinates work for every shape in
  // the sequence. There has to be a current shape when this is called.
  void touch(TouchPhase phase, Point local) {
    const Point p = game->pCurrentShape->pDisplayGroup->localToContent(local);
    app->touch(phase, p.x, p.y);
    app->frame();
  }
  void glide(Point from, Point to) {
    // A fixed 40 moves whatever the distance: the bar's 320 units go by in steps of 8.
    for (int i = 1; i <= 40; ++i)
      touch(TouchPhase::Moved, {from.x + (to.x - from.x) * i / 40, from.y + (to.y - from.y) * i / 40});
  }
  // Both paths of the bar: along y = 0 to its end, then the lone point. Gives the time of
  // the frame before the press that finishes it.
  double traceBar() {
    touch(TouchPhase::Began, {-160, 0});
    glide({-160, 0}, {160, 0});
    touch(TouchPhase::Ended, {160, 0});
    const double before = app->nowMs();
    touch(TouchPhase::Began, {100, 40});
    touch(TouchPhase::Ended, {100, 40});
    return before;
  }
  bool heardOf(const std::string& e) const { return std::find(heard.begin(), heard.end(), e) != heard.end(); }
  // Counts the emitters directly in the game group; the finishing stars show up here as the first
  // one.
  int emitters() const {
    int n = 0;
    for (const auto& child : game->pGameGroup->children()) n += dynamic_cast<engine::Emitter*>(child.get()) != nullptr;
    return n;
  }

  engine::log::Capture log;
  testing_support::HeadlessApp app;
  std::unique_ptr<pawlette::XmlNode> doc;
  std::unique_ptr<pawlette::SceneLayer> layer;
  std::shared_ptr<GameTraceShapes> game;
  std::vector<std::string> heard;
};

TEST(TraceShapes, FinishedShapesLeaveTheirPicturesInARowAndTheLastEndsTheGame) {
  struct Case {
    const char* results;
    std::vector<Point> expected;  // where the three result pictures stand, in the item's units
  };
  const Case cases[] = {
      {R"(resultleft="-300" resulttop="250" resultxoffset="120" resultyoffset="-10" resultscale="0.25")",
       {{-300, 250}, {-180, 240}, {-60, 230}}},
      {R"(resulttop="250" resultxoffset="120")", {}},
  };
  for (const auto& c : cases) {
    GameBench b(std::string("<puzzle id=\"c1\" ") + c.results + ">" + bar() + bar() + bar() + "</puzzle>");
    b.game->startGame(std::nullopt);
    double done = 0;
    for (int shape = 1; shape <= 3; ++shape) {
      ASSERT_TRUE(b.game->pCurrentShape) << c.results << " shape " << shape;
      EXPECT_DOUBLE_EQ(b.game->pCurrentShape->pDisplayGroup->x, 580) << "its left and 80";
      done = b.traceBar();
      ASSERT_TRUE(b.game->pCurrentShape->completed());
      // The index moves on at completion, while pCurrentShape is still the finished shape. The
      // next one replaces it about two seconds later, hence the 2050 ms, and after the last shape
      // there is nothing to wait for.
      EXPECT_EQ(b.game->pShapeIndex, shape + 1);
      if (shape < 3) b.app->advance(2050);
    }
    ASSERT_EQ(b.game->pResultShapes.size(), c.expected.size()) << c.results;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const auto& r = *b.game->pResultShapes[i];
      EXPECT_EQ(r.parent(), b.game->pDisplayGroup.get());
      EXPECT_DOUBLE_EQ(r.x, c.expected[i].x) << i;
      EXPECT_DOUBLE_EQ(r.y, c.expected[i].y) << i;
      EXPECT_DOUBLE_EQ(r.xScale, 0.25);
    }
    // The game counts as finished at once, before the stars and before gameCompleted is sent.
    EXPECT_TRUE(b.game->pGameFinished);
    EXPECT_EQ(b.emitters(), 0);
    while (b.emitters() == 0 && b.app->nowMs() < done + 1000) b.app->frame();
    // The wait runs frame by frame up to a time limit, so if no stars come the test fails instead
    // of hanging. The tolerance of 70 ms leaves room for whole frames and for done being taken
    // before the final press.
    const double stars = b.app->nowMs();
    EXPECT_NEAR(stars - done, 200, 70) << "the stars after the last shape";
    while (!b.heardOf("gameCompleted") && b.app->nowMs() < stars + 5000) b.app->frame();
    EXPECT_NEAR(b.app->nowMs() - stars, 2500, 40) << "gameCompleted after the stars";
    EXPECT_FALSE(b.heardOf("gameKO"));
  }
}

TEST(TraceShapes, AFinishedShapeRevealsItsHiddenItemsUntilTheNextShapeComes) {
  GameBench b("<puzzle id=\"c1\">" +
              bar(R"(<hiddenitems><item type="image" id="prize" left="300" top="200" width="40" height="40">point.png</item></hiddenitems>)") +
              bar() + "</puzzle>");
  b.game->startGame(std::nullopt);
  // Kept to check the finished shape's visibility and to tell the next shape from it.
  const auto first = b.game->pCurrentShape;
  b.traceBar();
  ASSERT_TRUE(b.game->pHiddenLayer);
  const auto prize = b.game->pHiddenLayer->getItemById("prize");
  ASSERT_TRUE(prize);
  EXPECT_EQ(b.game->pHiddenLayer->getDisplayGroup()->parent(), b.game->pGameGroup.get());
  EXPECT_DOUBLE_EQ(b.game->pHiddenLayer->getDisplayGroup()->x, 80) << "the canvas offset taken back";
  EXPECT_FALSE(first->pDisplayGroup->visible) << "the items stand in for the shape";
  // Past the two seconds between shapes. The second bar has no hidden items, so the layer of the
  // first must be gone and none takes its place.
  b.app->advance(2050);
  EXPECT_FALSE(b.game->pHiddenLayer);
  EXPECT_NE(b.game->pCurrentShape, first);
}

TEST(TraceShapes, TheDragHintShowsInTheFirstIterationUntilAPointIsReached) {
  GameBench b("<puzzle id=\"c1\">" + bar() + bar() + "</puzzle>");
  b.game->startGame(std::nullopt);
  ASSERT_TRUE(b.game->pInstructions);
  b.touch(TouchPhase::Began, {-160, 0});
  EXPECT_FALSE(b.game->pInstructions) << "gone with the first point reached";
  b.glide({-160, 0}, {160, 0});
  b.touch(TouchPhase::Began, {100, 40});
  b.app->advance(2050);
  EXPECT_TRUE(b.game->pInstructions) << "every shape of the first iteration";
  // This press removes the second shape's hint, so a hint seen after nextIteration() would be a
  // new one.
  b.touch(TouchPhase::Began, {-160, 0});
  b.game->nextIteration();
  EXPECT_FALSE(b.game->pInstructions) << "later iterations show none";
}

TEST(TraceShapes, AWrongTraceIsAKoThatDoesNotEndTheShape) {
  GameBench b("<puzzle id=\"c1\">" + bar() + "</puzzle>");
  b.game->startGame(std::nullopt);
  b.touch(TouchPhase::Began, {-160, 0});
  b.glide({-160, 0}, {-20, 0});
  b.touch(TouchPhase::Moved, {-20, 80});
  EXPECT_TRUE(b.heardOf("gameKO"));
  EXPECT_FALSE(b.game->pGameFinished) << "no input lock";
  // Longer than the second a wrong trace stays red. The second point was reached on the way to x =
  // -20, so tracing goes on from (-60, 0).
  b.app->advance(1100);
  EXPECT_TRUE(b.game->pCurrentShape->activePoint()) << "the shape waits on the last point reached";
  b.touch(TouchPhase::Began, {-60, 0});
  b.glide({-60, 0}, {160, 0});
  b.touch(TouchPhase::Began, {100, 40});
  EXPECT_TRUE(b.game->pCurrentShape->completed());
}

TEST(TraceShapes, ThePanelShowsTheCountryByItsNameAndAPlainIdsFlag) {
  struct Case {
    std::string country, name;
    bool flag;
    // 0 stands for a name that fits and must stay under 200. The long name is squeezed by its
    // xScale until it takes up 200.
    double width;  // of the name, at most 200
  };
  const Case cases[] = {{"c1", "Cee", true, 0}, {"c1", "The Republic of Very Long Names", true, 200},
                        {"../c1", "Cee", false, 0}};
  for (const auto& c : cases) {
    // The game is not started here; the panel already exists once the layer is built.
    GameBench b("<puzzle id=\"c1\">" + bar() + "</puzzle>", c.country, c.name);
    EXPECT_EQ(static_cast<bool>(b.game->pFlag), c.flag) << c.country;
    // The warning and the flag exclude each other: "../c1" logs the warning and shows no flag, yet
    // the name still appears.
    EXPECT_EQ(b.log.contains("Not a plain country id"), !c.flag) << c.country;
    const double w = b.game->pCountryName->contentWidth() * b.game->pCountryName->xScale;
    if (c.width) EXPECT_NEAR(w, c.width, 0.5) << c.name;
    else EXPECT_LT(w, 200) << c.name;
    const auto& panel = *b.game->pReferenceBg;
    EXPECT_DOUBLE_EQ(b.game->pCountryName->y, panel.y + 192);
    if (b.game->pFlag) {
      EXPECT_DOUBLE_EQ(b.game->pFlag->x, panel.x + 126 - 8);
      EXPECT_DOUBLE_EQ(b.game->pFlag->y, panel.y + 110.5 - 22);
    }
  }
}

}  // namespace
