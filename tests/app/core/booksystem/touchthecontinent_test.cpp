// Touch the continent on the demo book's page: won by a child's taps for each country of the
// pack, a wrong tap answered and the next one taken only 100 ms later, the zones rebuilt at
// each start without piling up, only the six continents accepted; and frames of the page on
// three device shapes (kept in the folder PAWLETTE_KEEP_SHOTS names, when set).
#include "core/booksystem/sceneitems/games/sortandclassify/touchthecontinent.h"

#include <gtest/gtest.h>

#include "core/appinit.h"
#include "core/soundmanager.h"
#include "engine/render/texture.h"
#include "tests/app/core/booksystem/gamefixture.h"

using pawlette::GameTouchTheContinent;

namespace {

struct Heard {
  // Counting starts when a Heard is made, so one made after the restarts hears only what follows
  // them.
  int ko = 0, completed = 0;
  // The listeners capture this and are not taken off here, so a Heard must not be copied or moved
  // and must live as long as the game can still send these events.
  explicit Heard(const pawlette::GameAbstract& g) {
    g.pDisplayGroup->addEventListener("gameKO", [this](const engine::Event&) { return ++ko, false; });
    g.pDisplayGroup->addEventListener("gameCompleted", [this](const engine::Event&) { return ++completed, false; });
  }
};

// Looks at the voice channel only, so a sound on another channel does not pass for the continent's
// name.
bool voicePlaying(book_test::DemoActivity& t) {
  return t.player.runtime().audio().isPlaying(pawlette::gSoundManager->pVoiceOffChannel);
}

// Taps go where the continent's own hint lies, so the tests hold no coordinates that could drift
// from the game's. The result of findContinent is used unchecked: pass one of the six accepted
// names.
engine::Point hintOf(const std::string& continent) {
  const auto* c = GameTouchTheContinent::findContinent(continent);
  return {c->hintX, c->hintY};
}

TEST(TouchTheContinent, EachCountryIsWonByATapOnItsContinentAfterAMiss) {
  for (const auto& [country, continent] : std::vector<std::pair<std::string, std::string>>{
           {"spain", "europe"}, {"brazil", "southam"}, {"japan", "asia"}}) {
    book_test::DemoActivity t(country);
    auto* g = t.open<GameTouchTheContinent>("continent", "continentgame");
    ASSERT_TRUE(g) << country;
    Heard heard(*g);
    ASSERT_TRUE(t.play(*g)) << country;
    ASSERT_TRUE(g->pContinent);
    EXPECT_EQ(g->pContinent->name, continent);

    t.tap(*g, {1000, 860});  // the sea
    EXPECT_EQ(heard.ko, 1) << country;
    EXPECT_FALSE(voicePlaying(t)) << "no continent, no voice";
    t.tap(*g, hintOf(continent));
    EXPECT_EQ(heard.ko, 1) << "a tap within 100 ms of a miss is not taken";
    t.player.advance(150);
    // Spain's answer is europe, so africa is its wrong continent; for brazil and japan europe
    // serves.
    t.tap(*g, hintOf(continent == "europe" ? "africa" : "europe"));  // another continent
    EXPECT_EQ(heard.ko, 2);
    EXPECT_FALSE(voicePlaying(t)) << "only the right continent is named";
    t.player.advance(150);

    t.tap(*g, hintOf(continent));
    EXPECT_TRUE(voicePlaying(t)) << "the right continent says its name";
    EXPECT_TRUE(g->pGameFinished);
    // The end is held between two times: nothing 2400 ms after the right tap, the event by 2600
    // ms.
    t.player.advance(2400);
    EXPECT_EQ(heard.completed, 0);
    t.player.advance(200);
    EXPECT_EQ(heard.completed, 1) << country;
    t.tap(*g, {1000, 860});
    // Longer than the 2600 ms the first completion took, so a second one would have shown by now.
    t.player.advance(3000);
    EXPECT_EQ(heard.ko, 2) << "after the right tap the game takes no more";
    EXPECT_EQ(heard.completed, 1);
  }
}

TEST(TouchTheContinent, EachStartRebuildsTheZonesAndKeepsOneHint) {
  book_test::DemoActivity t("brazil");
  auto* g = t.open<GameTouchTheContinent>("continent", "continentgame");
  ASSERT_TRUE(g && t.play(*g));
  const int children = g->pGameGroup->numChildren();
  // Kept as an address: a restart has to leave this very hint in place, not put an equal one
  // there.
  const auto* hint = g->pInstructions.get();
  ASSERT_TRUE(hint);
  for (int again = 0; again < 2; ++again) {
    g->startGame(std::nullopt);
    ASSERT_TRUE(t.play(*g));
  }
  EXPECT_EQ(g->pGameGroup->numChildren(), children);
  EXPECT_EQ(g->pInstructions.get(), hint);
  // Three starts have gone by; a single tap must still give a single completion.
  Heard heard(*g);
  t.tap(*g, hintOf("southam"));
  t.player.advance(2600);
  EXPECT_EQ(heard.completed, 1);
}

TEST(TouchTheContinent, OnlyTheSixContinentsAreAccepted) {
  for (const char* name : {"europe", "northam", "southam", "africa", "oceania", "asia"})
    EXPECT_TRUE(GameTouchTheContinent::findContinent(name)) << name;
  // Names match exactly: europe is found, Europe with a capital is not, nor is a known name behind
  // a path.
  for (const char* name : {"Europe", "antarctica", "", "../asia"}) EXPECT_FALSE(GameTouchTheContinent::findContinent(name)) << name;
}

class TouchTheContinentShots : public ::testing::TestWithParam<book_test::ShotShape> {};

TEST_P(TouchTheContinentShots, ThePageWithItsReference) {
  const auto& shape = GetParam();
  book_test::DemoActivity t("spain", {.screen = shape.screen, .video = engine::Video::Offscreen});
  auto* g = t.open<GameTouchTheContinent>("continent", "continentgame");
  ASSERT_TRUE(g && t.play(*g));
  t.player.advance(600);
  ASSERT_TRUE(book_test::captureShot(t.player, std::string("continent-") + shape.name));
  // The reference stays on the screen, inside the side bars.
  const auto box = g->pReference.pOriginBg->contentBounds();
  // One unit of slack is allowed at the edge of the left bar.
  EXPECT_GE(box.xMin, pawlette::gWideScreenCorrection - 1);
  EXPECT_LE(g->pReference.pCountryLabel->contentBounds().width(), 221);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchTheContinentShots, book_test::shotShapes(), book_test::shotShapeName);

}  // namespace
