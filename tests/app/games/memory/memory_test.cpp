/*
 * Plays the memory game through taps on its cards and reads the scene's state, pictures and sound
 * channels between steps of the clock. Game opens a door and level and waits for the deal;
 * SmallPack replaces the puzzles with a few written by the test, so that words, sizes and sounds
 * are known. A turned card passes through waiting and turning phases, so the milliseconds between
 * taps decide what the scene accepts.
 */
#include "games/memory/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/coreinit.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/memoryplayer.h"
#include "tests/support/player.h"

using pawlette::MemoryScene;
using testing_support::Player;
using testing_support::PlayerOptions;
namespace mem = testing_support::memory;

namespace {

struct Game : games_test::GameRun<MemoryScene> {
  using GameRun::GameRun;
  // Hides the base play() and adds the wait for the deal, so a test can tap as soon as it returns.
  MemoryScene& play(int door, int level) {
    auto& s = GameRun::play(door, level);
    player->advance(400);  // dealt
    return s;
  }
  void tap(MemoryScene& s, size_t card) { player->tap(*s.pCards[card].group); }
  // The first card of a pair that is not the one given, and a card of another pair.
  size_t otherPair(const MemoryScene& s, size_t card) {
    for (size_t i = 0; i < s.pCards.size(); ++i)
      if (s.pCards[i].pair != s.pCards[card].pair && !s.pCards[i].matched) return i;
    // With no other open pair this gives back the card itself, so a caller needs at least two
    // unmatched pairs on the table.
    return card;
  }
};

// Tells whether the front is showing. The card's own up flag is a different thing: it stays true
// until the turn back has ended.
bool faceUp(const MemoryScene::Card& c) { return c.front->visible; }

// A minimal pack of one door whose puzzle the test writes.
struct SmallPack {
  // Removed with the SmallPack, so the pack has to be declared before the Game that reads from it.
  testing_support::TempDir dir;
  explicit SmallPack(const std::string& puzzle) {
    const std::filesystem::path data = PAWLETTE_SOURCE_DATA_DIR;
    // The puzzle file is left out of the links so that the next line creates a new one and does
    // not write through a link into the source data.
    testing_support::linkTreeWithout(data, dir.path(), {"games/memory/resource/puzzles.xml"});
    testing_support::writeText(dir / "games/memory/resource/puzzles.xml", "<puzzles>" + puzzle + "</puzzles>");
  }
};

TEST(Memory, EveryLevelOfEveryDoorIsWonByTurningCards) {
  for (int door = 1; door <= 10; ++door) {
    Game g;
    EXPECT_TRUE(testing_support::playDoor(*g.player, MemoryScene::kName, door, mem::playLevel));
    EXPECT_EQ(g.floor->params.nextDoor, door + 1);
    // This is how the line about too few objects begins, so its absence shows that every level had
    // enough to deal.
    EXPECT_FALSE(g.player->logged("[MEMORY] door"));
  }
}

TEST(Memory, TheGridGrowsWithTheDoorAndLevelAndFitsBesideTheCharacters) {
  struct Row {
    int door, level, rows, columns;
  };
  for (const Row& row : {Row{1, 1, 2, 3}, Row{2, 3, 2, 5}, Row{5, 3, 3, 4}, Row{7, 2, 3, 4}, Row{7, 3, 4, 4},
                         Row{8, 1, 3, 4}, Row{10, 3, 4, 5}}) {
    SCOPED_TRACE(std::to_string(row.door) + "/" + std::to_string(row.level));
    Game g({.progress = {{5, row.door, row.level - 1}}});
    auto& s = g.play(row.door, row.level);
    ASSERT_EQ(static_cast<int>(s.pCards.size()), row.rows * row.columns);
    // Cards of one column share exactly the same x, and those of one row the same y, so the sizes
    // of the sets are the numbers of columns and rows.
    std::set<double> xs, ys;
    for (const auto& c : s.pCards) xs.insert(c.group->x), ys.insert(c.group->y);
    EXPECT_EQ(static_cast<int>(xs.size()), row.columns);
    EXPECT_EQ(static_cast<int>(ys.size()), row.rows);
    // Card centres are 170 apart before scaling: five columns span 680.
    EXPECT_DOUBLE_EQ(*xs.rbegin() - *xs.begin(), 170.0 * (row.columns - 1));
    const auto box = s.pFrame.board()->contentBounds();
    EXPECT_LE(box.width(), 800 + 1e-6);
    EXPECT_LE(box.height(), 700 + 1e-6);
    // The last card of a row or column has no gap of 20 after it. Door 10, level 3 has 4 rows of
    // 5, so 830 by 660: the width decides and the scale is 800 / 830, about 0.96. Door 1, level 1
    // is 490 by 320 and stays at 1, since small grids are not enlarged.
    const double w = 170.0 * row.columns - 20, h = 170.0 * row.rows - 20;
    EXPECT_DOUBLE_EQ(s.pFrame.board()->xScale, std::min({800 / w, 700 / h, 1.0}));
    const engine::Point c = s.pFrame.centre();
    EXPECT_NEAR((box.xMin + box.xMax) / 2, c.x - 160, 1e-6);
    EXPECT_NEAR((box.yMin + box.yMax) / 2, c.y, 1e-6);
  }
}

TEST(Memory, AMatchStaysUpAMismatchTurnsBackAndAThirdCardEndsTheWaitAtOnce) {
  Game g;
  auto& s = g.play(2, 1);
  auto& p = *g.player;
  auto& character = *s.pFrame.pCharacters.at(0);
  // A mismatch: both up, then down after 1200 ms.
  const size_t a = 0, b = g.otherPair(s, 0);
  g.tap(s, a);
  g.tap(s, b);
  EXPECT_EQ(s.pState, MemoryScene::State::TwoUp);
  EXPECT_EQ(character.getCurrentAnimation(0), "wrong");
  // Still inside the 1200 ms wait; the next 300 ms pass its end and leave time for the fronts to
  // disappear.
  p.advance(1100);
  EXPECT_TRUE(faceUp(s.pCards[a]) && faceUp(s.pCards[b]));
  p.advance(300);
  EXPECT_FALSE(faceUp(s.pCards[a]) || faceUp(s.pCards[b]));
  EXPECT_EQ(s.pState, MemoryScene::State::AllDown);
  // Lets the turn back finish, because a card that is still turning ignores taps.
  p.advance(200);
  // A third card while a wrong pair is up turns the pair down at once and starts a new pair.
  g.tap(s, a);
  g.tap(s, b);
  // Well short of 1200 ms, so the wrong pair is still waiting when the third card is tapped.
  p.advance(300);
  const size_t c = std::find_if(s.pCards.begin(), s.pCards.end(),
                                [&](const auto& card) { return &card != &s.pCards[a] && &card != &s.pCards[b]; }) -
                   s.pCards.begin();
  g.tap(s, c);
  EXPECT_EQ(s.pState, MemoryScene::State::OneUp);
  EXPECT_EQ(s.pFirst, c);
  // The third card may be the partner of one of the two turning down, and that partner is tapped
  // next, so it must have come to rest.
  p.advance(250);
  EXPECT_FALSE(faceUp(s.pCards[a]) || faceUp(s.pCards[b]));
  EXPECT_TRUE(faceUp(s.pCards[c]));
  // A match: its partner stays up with it, and the characters cheer.
  g.tap(s, s.pCards[c].sibling);
  EXPECT_TRUE(s.pCards[c].matched && s.pCards[s.pCards[c].sibling].matched);
  EXPECT_EQ(character.getCurrentAnimation(0), "ok");
  // Longer than the 1200 ms after which a mismatch would have turned back.
  p.advance(2000);
  EXPECT_TRUE(faceUp(s.pCards[c]) && faceUp(s.pCards[s.pCards[c].sibling]));
  EXPECT_TRUE(p.logged("Pair Found"));
}

TEST(Memory, ACardStillTurningDownCannotBeTurnedUp) {
  Game g;
  auto& s = g.play(2, 1);
  auto& p = *g.player;
  const size_t a = 0, b = g.otherPair(s, 0);
  g.tap(s, a);
  g.tap(s, b);
  // The wait ended at 1200 ms, so the turn is 50 ms old; 200 ms later it is over and the same tap
  // counts.
  p.advance(1250);  // the pair has started to turn back
  ASSERT_TRUE(s.pCards[a].up);
  g.tap(s, a);
  EXPECT_EQ(s.pState, MemoryScene::State::AllDown) << "the tap is ignored";
  p.advance(200);
  EXPECT_FALSE(s.pCards[a].up);
  g.tap(s, a);
  EXPECT_EQ(s.pState, MemoryScene::State::OneUp);
}

TEST(Memory, WordCardsAreReadAndSpokenInTheirOwnLanguage) {
  struct Row {
    const char* app;
    const char* first;  // the first card's language
    const char* firstText;
    const char* secondText;
  };
  // The app's language is on the second card of a pair. The first card is in English, except when
  // the app itself is English and the pair needs another language.
  for (const Row& row : {Row{"en", "la", "AZUL", "BLUE"}, Row{"de", "en", "BLUE", "BLAU"}, Row{"fr", "en", "BLUE", "BLEU"},
                         Row{"ru", "en", "BLUE", "СИНИЙ"}}) {
    SCOPED_TRACE(row.app);
    SmallPack pack("<puzzle><object><item text=\"blue\" color=\"#2f7fd8\" speechfile=\"memory_blue.mp3\"/></object>"
                   "<object><item text=\"green\" color=\"#3fa34d\" speechfile=\"memory_green.mp3\"/></object>"
                   "<object><item text=\"white\" color=\"#ffffff\" speechfile=\"memory_white.mp3\"/></object></puzzle>");
    Game g({.resources = pack.dir.path(), .language = std::string(row.app)});
    auto& s = g.play(1, 1);
    // Pair 1 is the first object: its first card is made first.
    const auto& first = s.pCards[0];
    const auto& second = s.pCards[first.sibling];
    EXPECT_EQ(first.audioFile, std::string("resource/speech/") + row.first + "/memory_blue.mp3");
    EXPECT_EQ(second.audioFile, std::string("resource/speech/") + row.app + "/memory_blue.mp3");
    // A word card carries its voice in audioFile and speaks when turned, so it has no name to say
    // at the match.
    EXPECT_FALSE(first.speechFile);
    g.tap(s, 0);
    g.player->advance(250);
    EXPECT_EQ(mem::faceOf(*first.group), std::string("word:") + row.firstText);
    // The sound card's voice plays on channel 14.
    auto& audio = g.player->runtime().audio();
    EXPECT_TRUE(audio.isPlaying(MemoryScene::kSoundChannel));
    // Kept before the second tap, which puts another voice on the same channel; afterwards the
    // channel could no longer tell which sound was there.
    const auto firstVoice = audio.soundOn(MemoryScene::kSoundChannel);
    g.tap(s, first.sibling);
    g.player->advance(250);
    EXPECT_EQ(mem::faceOf(*second.group), std::string("word:") + row.secondText);
    EXPECT_FALSE(audio.isLoaded(firstVoice)) << "the voice it replaced is let go";
    EXPECT_EQ(second.front->child(0)->tint, pawlette::hex2rgb("#2f7fd8")) << "the second card wears the colour";
  }
}

TEST(Memory, PicturesFitTheCardAndDuplicatesSayTheirNameWhenMatched) {
  SmallPack pack(
      "<puzzle><object><item width=\"200\" height=\"100\" speechfile=\"memory_cat.mp3\">pictures/cat.png</item></object>"
      "<object><item width=\"100\" height=\"200\">pictures/dog.png</item></object>"
      "<object><item width=\"120\" height=\"130\">pictures/bee.png</item></object></puzzle>");
  Game g({.resources = pack.dir.path()});
  auto& s = g.play(1, 1);
  struct Want {
    size_t card;
    double w, h;
  };
  // Each object makes two cards in a row, so 0, 2 and 4 are the cat, the dog and the bee. Pictures
  // shrink to fit 140 by 140 and keep their shape: 200 by 100 is scaled by 0.7 to 140 by 70, while
  // 120 by 130 already fits and is left alone.
  for (const Want& want : {Want{0, 140, 70}, Want{2, 70, 140}, Want{4, 120, 130}}) {
    SCOPED_TRACE(want.card);
    const auto& front = *s.pCards[want.card].front;
    const auto box = front.child(1)->contentBounds();
    EXPECT_NEAR(box.width(), want.w, 1e-6);
    EXPECT_NEAR(box.height(), want.h, 1e-6);
  }
  auto& audio = g.player->runtime().audio();
  g.tap(s, 0);
  g.player->advance(250);
  EXPECT_FALSE(audio.isPlaying(3)) << "a duplicate's name waits for the match";
  g.tap(s, s.pCards[0].sibling);
  EXPECT_TRUE(audio.isPlaying(3));
}

TEST(Memory, ADoorWithTooFewObjectsDealsNothing) {
  SmallPack pack("<puzzle><object><item>pictures/cat.png</item></object>"
                 "<object><item>pictures/dog.png</item></object></puzzle>");
  Game g({.resources = pack.dir.path()});
  auto& s = g.play(1, 1);
  // Level 1 has six cards, so it needs three objects. With two, no card is made at all, not even
  // for the pairs that exist.
  EXPECT_TRUE(g.player->logged("[MEMORY] door 1 has 2 objects, level needs 3"));
  EXPECT_TRUE(s.pCards.empty());
  EXPECT_TRUE(g.player->findAll("card").empty());
}

TEST(Memory, TheHandPointsAtPairOneThenAtThePartnerAndGoesAtTheFirstMatch) {
  Game g;
  auto& s = g.play(1, 1);
  ASSERT_TRUE(s.pFrame.tapHint());
  auto& hand = *s.pFrame.tapHint()->pDisplayGroup;
  EXPECT_TRUE(hand.visible);
  // The hand and the cards share a parent, so their positions can be compared directly.
  EXPECT_EQ(hand.parent(), s.pFrame.board());
  EXPECT_DOUBLE_EQ(hand.x, s.pCards[0].group->x);
  EXPECT_DOUBLE_EQ(hand.y, s.pCards[0].group->y);
  // A card outside pair 1, to show that the hand follows the card the player turned and not its
  // own first suggestion.
  const size_t turned = g.otherPair(s, 0);
  g.tap(s, turned);
  EXPECT_DOUBLE_EQ(hand.x, s.pCards[s.pCards[turned].sibling].group->x);
  EXPECT_DOUBLE_EQ(hand.y, s.pCards[s.pCards[turned].sibling].group->y);
  g.tap(s, s.pCards[turned].sibling);
  EXPECT_FALSE(s.pFrame.hasHint());
  Game other;
  EXPECT_FALSE(other.play(2, 1).pFrame.hasHint());
}

TEST(Memory, SoundCardsPlayOnTheirOwnChannelAndLetTheirSoundsGoWithTheScene) {
  Game g({.progress = {{5, 4, 0}}});
  auto& s = g.play(4, 1);
  auto& audio = g.player->runtime().audio();
  g.tap(s, 0);
  g.player->advance(250);
  ASSERT_TRUE(audio.isPlaying(MemoryScene::kSoundChannel));
  // The handle is taken while the sound plays, so it can still be asked about once the scene is
  // gone.
  const auto sound = audio.soundOn(MemoryScene::kSoundChannel);
  g.player->open("scenes.floor");
  // Opening the floor only hides the old scene; removing it is what must let its sounds go.
  g.player->runtime().scenes().removeHidden();
  EXPECT_FALSE(audio.isLoaded(sound));
}

}  // namespace
