// Sort by numbers: strips of a picture dragged sideways into order, each drop taking the
// nearest slot and moving the strips between one slot over; the pulse and the win.
#include "games/jigsawpuzzles/sortimagebynumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/doorplay.h"
#include "tests/support/games/picturepuzzleplayer.h"

using pawlette::SortImageByNumbersScene;
using testing_support::Player;

namespace {

struct Game : games_test::GameRun<SortImageByNumbersScene> {
  using GameRun::GameRun;
  // Strip i (from 1) goes into slot slots[i - 1], without a drop.
  static void arrange(SortImageByNumbersScene& s, const std::vector<int>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      auto& strip = s.pStripList[i];
      strip.pCurrentSquare = slots[i];
      strip.group->x = s.pSlotX[static_cast<size_t>(slots[i] - 1)];
    }
  }
  // Drags the strip standing in the slot until its x (in the strips' units) is x, and lets go.
  void dropAt(SortImageByNumbersScene& s, int slot, double x) {
    auto& strip = *s.getPieceBySquare(slot);
    const engine::Point from = strip.group->localToContent({20, 0});
    const double dx = (x - strip.group->x) * SortImageByNumbersScene::kStripsScale;
    player->drag({from, {from.x + dx, from.y}});
  }
  // The strip (its number) standing in each slot, slot 1 first.
  static std::vector<int> bySlot(SortImageByNumbersScene& s) {
    std::vector<int> out;
    for (int j = 1; j <= s.pPieces; ++j) out.push_back(s.getPieceBySquare(j) ? s.getPieceBySquare(j)->pId : 0);
    return out;
  }
};

TEST(SortImageByNumbers, EveryLevelIsWonByMovingEachStripToItsPlaceAlongTheFrame) {
  for (uint32_t seed : {7u, 8u}) {
    Game g({.seed = seed});
    EXPECT_TRUE(testing_support::playDoor(*g.player, SortImageByNumbersScene::kName, 4,
                                          testing_support::picturepuzzles::playSortByNumbers));
  }
}

TEST(SortImageByNumbers, TheSlotsStandAPitchOf958OverNApartAndTheLevelStartsUnsolved) {
  struct Row {
    int level;
    std::vector<double> slots;
  };
  for (const Row& row : {Row{1, {-480, -480 + 958 / 3.0, -480 + 2 * 958 / 3.0}}, Row{2, {-480, -240.5, -1, 238.5}}}) {
    SCOPED_TRACE(row.level);
    Game g({.progress = {{4, 4, 2}}});
    auto& s = g.play(4, row.level);
    ASSERT_EQ(s.pSlotX.size(), row.slots.size());
    for (size_t j = 0; j < row.slots.size(); ++j) EXPECT_NEAR(s.pSlotX[j], row.slots[j], 1e-9);
    bool solved = true;
    for (const auto& strip : s.pStripList) {
      solved = solved && strip.pCurrentSquare == strip.pId;
      EXPECT_DOUBLE_EQ(strip.group->x, s.pSlotX[static_cast<size_t>(strip.pCurrentSquare - 1)]);
      // Band i of the picture, its left edge on the strip's origin.
      const auto left = strip.picture->contentBounds().xMin;
      EXPECT_NEAR(strip.group->localToContent({0, 0}).x,
                  left + (strip.pId - 1) * 960.0 / s.pPieces * SortImageByNumbersScene::kStripsScale, 1e-6);
    }
    EXPECT_FALSE(solved);
  }
  // Halfway between two slots the lower one wins.
  Game g({.progress = {{4, 4, 2}}});
  auto& s = g.play(4, 2);
  EXPECT_EQ(s.nearestSlot((-240.5 + -1) / 2), 2);
  EXPECT_EQ(s.nearestSlot((-240.5 + -1) / 2 + 0.01), 3);
  EXPECT_EQ(s.nearestSlot(-2000), 1);
  EXPECT_EQ(s.nearestSlot(2000), 4);
}

TEST(SortImageByNumbers, ADropTakesTheNearestSlotAndTheStripsBetweenMoveOneSlotOver) {
  struct Row {
    const char* what;
    std::vector<int> start;  // strip i's slot
    int from;                // the slot of the strip dragged
    double x;                // where it is let go, in the strips' units
    std::vector<int> after;  // the strip in each slot afterwards
  };
  const double a = -480, b = -240.5, c = -1, d = 238.5;  // the four slots
  const Row rows[] = {
      {"from slot 4 to slot 1", {4, 3, 2, 1}, 4, a + 30, {1, 4, 3, 2}},
      {"from slot 1 to slot 3", {4, 3, 2, 1}, 1, c - 60, {3, 2, 4, 1}},
      {"halfway between 2 and 3 takes 2", {4, 3, 2, 1}, 4, (b + c) / 2, {4, 1, 3, 2}},
      {"past the last slot", {2, 1, 4, 3}, 1, d + 400, {1, 4, 3, 2}},
      {"back into its own slot", {4, 3, 2, 1}, 2, b + 40, {4, 3, 2, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game g({.progress = {{4, 4, 1}}});
    auto& s = g.play(4, 2);
    Game::arrange(s, row.start);
    g.player->advance(500);  // the snap of the level's start has faded
    EXPECT_FALSE(picture_test::playing(*g.player, "gamesnap"));
    g.dropAt(s, row.from, row.x);
    EXPECT_TRUE(picture_test::playing(*g.player, "gamesnap")) << "every drop";
    EXPECT_EQ(Game::bySlot(s), row.after);
    g.player->advance(150);
    for (const auto& strip : s.pStripList) {
      EXPECT_DOUBLE_EQ(strip.group->x, s.pSlotX[static_cast<size_t>(strip.pCurrentSquare - 1)]);
      EXPECT_DOUBLE_EQ(strip.group->alpha, 1.0);
      EXPECT_DOUBLE_EQ(strip.group->xScale, 1.0);
      EXPECT_FALSE(strip.pNextCurrentSquare);
    }
    EXPECT_FALSE(s.pFinished);
  }
}

TEST(SortImageByNumbers, AHeldStripFadesGrowsAndFollowsTheFingerSideways) {
  Game g;
  auto& s = g.play(4, 1);
  auto& strip = s.pStripList.front();
  const double x = strip.group->x, y = strip.group->y;
  const engine::Point from = strip.group->localToContent({20, 0});
  g.player->drag({from, {from.x + 93, from.y + 120}}, {.release = false});
  g.player->advance(150);
  // 93 content units are 100 of the strips' units: the finger is taken into them.
  EXPECT_NEAR(strip.group->x, x + 100, 1e-6);
  EXPECT_DOUBLE_EQ(strip.group->y, y);
  EXPECT_DOUBLE_EQ(strip.group->alpha, 0.6);
  EXPECT_DOUBLE_EQ(strip.group->xScale, 1.1);
  EXPECT_EQ(s.pStrips->child(s.pStrips->numChildren() - 1), strip.group) << "in front";
  g.player->release({from.x + 93, from.y + 120});
}

TEST(SortImageByNumbers, TheLastDropPulsesTheStripsWithStarsAndWinsOnce) {
  Game g({.progress = {{4, 4, 2}}});
  auto& s = g.play(4, 3);
  ASSERT_EQ(s.pPieces, 5);
  // Strips 1 and 2 swapped: moving strip 1 home finishes the picture.
  Game::arrange(s, {2, 1, 3, 4, 5});
  g.player->advance(500);
  g.dropAt(s, 2, -480 + 10);
  EXPECT_TRUE(s.pFinished);
  EXPECT_TRUE(g.player->logged("[SORT IMAGE] - ImageCompleted"));
  EXPECT_TRUE(picture_test::playing(*g.player, "gameok"));
  EXPECT_EQ(s.pFrame.pCharacters.at(0)->getCurrentAnimation(0), "ok");
  // Strip 3 grows 100 ms after strip 1, with its stars at the middle of its band; strip 5
  // waits 200 ms.
  g.player->advance(120);
  EXPECT_GT(s.pStripList[2].group->xScale, 1.0);
  EXPECT_DOUBLE_EQ(s.pStripList[4].group->xScale, 1.0);
  auto emitters = g.player->findAll([](const engine::DisplayObject& o) { return dynamic_cast<const engine::Emitter*>(&o); },
                                    &s.view());
  ASSERT_GE(emitters.size(), 3u);
  const double middle = s.pStripList[2].group->localToContent({960.0 / 5 / 2, 0}).x;
  EXPECT_NEAR(emitters[2]->localToContent({0, 0}).x, middle, 1.0);
  // Touches are over: a strip no longer moves.
  const double x = s.pStripList[2].group->x;
  g.dropAt(s, 3, x + 300);
  EXPECT_DOUBLE_EQ(s.pStripList[2].group->x, x);
  // The last shrink ends after 200 + 4 x 50 + 200 ms; 1000 ms later the overlay opens.
  EXPECT_FALSE(s.pFrame.winPending());
  g.player->advance(500);
  EXPECT_TRUE(s.pFrame.winPending());
  EXPECT_TRUE(g.player->waitForOverlay("games.gamecompleted", 1100));
}

TEST(SortImageByNumbers, TheHintOfLevelOneShowsTheFirstStripOutOfPlaceTheWayHome) {
  Game g({.progress = {{4, 4, 1}}});
  auto& s = g.play(4, 1);
  auto* hint = s.pFrame.dragHint();
  ASSERT_NE(hint, nullptr);
  const auto* first = &s.pStripList.front();
  for (const auto& strip : s.pStripList)
    if (strip.pCurrentSquare != strip.pId) {
      first = &strip;
      break;
    }
  const double half = 960.0 / 3 / 2;
  EXPECT_DOUBLE_EQ(hint->pFrom.x, first->group->x + half);
  EXPECT_DOUBLE_EQ(hint->pTo.x, s.pSlotX[static_cast<size_t>(first->pId - 1)] + half);
  EXPECT_EQ(hint->pDisplayGroup->parent(), s.pStrips.get());
  g.dropAt(s, 1, -480);
  EXPECT_EQ(s.pFrame.dragHint(), nullptr) << "gone at the first press";
  Game later({.progress = {{4, 4, 1}}});
  EXPECT_EQ(later.play(4, 2).pFrame.dragHint(), nullptr) << "level 2 has none";
}

TEST(SortImageByNumbers, ALevelWithoutStripsBuildsNothingAndOneStripIsWonAtItsFirstDrop) {
  for (const char* attr : {"", R"( numpieces="0")", R"( numpieces="2.5")"}) {
    SCOPED_TRACE(attr);
    picture_test::PackWithPuzzle pack(4, std::string(R"(<puzzle numscenes="6"><levels><level)") + attr + "/></levels></puzzle>");
    Game g(pack.options());
    auto& s = g.play(4, 1);
    EXPECT_TRUE(g.player->logged("[SORT IMAGE] - No pictures (numscenes) or strips (numpieces) for door 4 level 1"));
    EXPECT_TRUE(s.pStripList.empty());
    EXPECT_EQ(s.pFrame.board()->numChildren(), 0);
  }
  picture_test::PackWithPuzzle pack(4, R"(<puzzle numscenes="6"><levels><level numpieces="1"/></levels></puzzle>)");
  Game g(pack.options());
  auto& s = g.play(4, 1);
  ASSERT_EQ(s.pStripList.size(), 1u);
  EXPECT_EQ(s.pFrame.dragHint(), nullptr) << "no strip out of place to show";
  g.dropAt(s, 1, -480);
  EXPECT_TRUE(s.pFinished);
}

}  // namespace
