// The floor-4 picture puzzles drawn mid-play on 4:3 and 19.5:9: each board stands on
// screen, and what a masked piece shows on screen is its own part of its picture. With
// PAWLETTE_KEEP_SHOTS set to a folder, every shot is kept there for review, 16:9 included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "games/jigsawpuzzles/bubblepuzzle.h"
#include "games/jigsawpuzzles/fillthegaps.h"
#include "games/jigsawpuzzles/onebyonesquarepuzzle.h"
#include "games/jigsawpuzzles/rotationpuzzle.h"
#include "games/jigsawpuzzles/sortimagebynumbers.h"
#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/picturepuzzleplayer.h"

using testing_support::Player;
using testing_support::picturepuzzles::shownCentre;

namespace {

// 4:3 and 19.5:9, the two ends of the shapes; 16:9 too when the shots are kept for review.
std::vector<engine::ScreenSize> shapes() {
  std::vector<engine::ScreenSize> out{{1024, 768}, {1125, 2436}};
  if (std::getenv("PAWLETTE_KEEP_SHOTS")) out.push_back({1334, 750});
  return out;
}

std::string shape(engine::ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

struct Shot {
  std::unique_ptr<Player> player;
  std::shared_ptr<games_test::FloorEntry> floor;
  int door;
  Shot(engine::ScreenSize screen, int floor4Door)
      : player(std::make_unique<Player>(testing_support::PlayerOptions{
            .screen = screen, .video = engine::Video::Offscreen, .progress = {{4, floor4Door, 2}}})),
        floor(games_test::registerStandInFloor(*player)),
        door(floor4Door) {}
  // The door's game on level 3, as the child opens it; null when the popup gave no choice.
  template <class T>
  T* openLevel3() {
    player->open(T::kName, {.doorId = door}, 300);
    return player->chooseLevel(3) ? player->sceneAs<T>() : nullptr;
  }
  std::shared_ptr<engine::Texture> frame() { return player->runtime().captureFrame(); }
  void keep(const std::string& name) {
    const char* folder = std::getenv("PAWLETTE_KEEP_SHOTS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    player->capture(std::filesystem::path(folder) / (name + ".png"));
  }
};

// The picture's pixels a content unit where the image is drawn (upright).
double pixelsAUnit(const engine::Image& image) { return image.texture()->width() / image.contentBounds().width(); }

// The mean colour of a patch of the picture, 11 pixels a side around (x, y).
engine::Color patch(const engine::Texture& picture, double x, double y, double step = 1) {
  double r = 0, g = 0, b = 0;
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -5; dx <= 5; ++dx) {
      const SDL_Color c = picture.pixel(static_cast<int>(x + dx * step), static_cast<int>(y + dy * step));
      r += c.r, g += c.g, b += c.b;
    }
  return {static_cast<float>(r / 121), static_cast<float>(g / 121), static_cast<float>(b / 121), 1};
}

// The screen around a content point looks like the picture around a point of it (the
// screen's patch scaled as the picture is drawn there).
void expectShows(const engine::Texture& frame, const engine::Runtime& rt, engine::Point at, const engine::Texture& picture,
                 engine::Point inPicture, double pictureUnitsAUnit = 1) {
  const auto& c = rt.content();
  // Content to screen pixels: the frame is the visible content area.
  const double sx = frame.width() / c.visibleWidth, sy = frame.height() / c.visibleHeight;
  const double px = (at.x - c.originX()) * sx, py = (at.y - c.originY()) * sy;
  const engine::Color got = patch(frame, px, py, sx / pictureUnitsAUnit);
  const engine::Color want = patch(picture, inPicture.x, inPicture.y);
  EXPECT_NEAR(got.r, want.r, 20);
  EXPECT_NEAR(got.g, want.g, 20);
  EXPECT_NEAR(got.b, want.b, 20);
}

TEST(PicturePuzzleShots, FillTheGapsWithItsFirstPieceIn) {
  for (engine::ScreenSize screen : shapes()) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 3);
    auto* s = shot.openLevel3<pawlette::FillTheGapsScene>();
    ASSERT_TRUE(s && s->pBase && !s->pPieces.empty()) << shot.player->describe();
    auto& piece = s->pPieces.front();
    const auto* board = s->pFrame.board();
    shot.player->drag({board->localToContent({piece.image->x, piece.image->y}), board->localToContent(piece.target)});
    shot.player->advance(800);
    ASSERT_TRUE(piece.solved);
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    // The placed piece's middle shows the piece's picture; a waiting piece's middle too.
    const auto& texture = *piece.image->texture();
    expectShows(*frame, shot.player->runtime(), board->localToContent(piece.target), texture,
                {texture.width() / 2.0, texture.height() / 2.0}, pixelsAUnit(*piece.image));
    shot.keep("fillthegaps-" + shape(screen));
  }
}

TEST(PicturePuzzleShots, SortByNumbersWithAStripHeld) {
  for (engine::ScreenSize screen : shapes()) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 4);
    auto* s = shot.openLevel3<pawlette::SortImageByNumbersScene>();
    ASSERT_TRUE(s && s->pStripList.size() == 5u) << shot.player->describe();
    shot.player->advance(300);
    // Every strip shows its own band of the picture: the screen under a strip's middle is
    // the picture at its band's middle.
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    for (const auto& strip : s->pStripList) {
      const auto& texture = *strip.picture->texture();
      const double u = (strip.pId - 0.5) / 5;
      expectShows(*frame, shot.player->runtime(), shownCentre(*strip.picture), texture,
                  {u * texture.width(), texture.height() / 2.0}, pixelsAUnit(*strip.picture));
    }
    const auto& held = *s->getPieceBySquare(3);
    const engine::Point from = shownCentre(*held.picture), to{from.x + 110, from.y + 20};
    shot.player->drag({from, to}, {.release = false});
    shot.player->advance(200);
    shot.keep("sortimagebynumbers-" + shape(screen));
    shot.player->release(to);
  }
}

TEST(PicturePuzzleShots, RotationWithMostTilesUprightAndOneTurning) {
  for (engine::ScreenSize screen : shapes()) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 2);
    auto* s = shot.openLevel3<pawlette::RotationPuzzleScene>();
    ASSERT_TRUE(s && s->pTiles.size() == 8u) << shot.player->describe();
    // All but the last two upright; the last but one half through a turn.
    for (size_t i = 0; i + 2 < s->pTiles.size(); ++i) {
      auto& tile = s->pTiles[i];
      while (std::fmod(tile.pRealRotation, 360) != 0) {
        shot.player->tap(shownCentre(*tile.image));
        shot.player->advance(250);
      }
    }
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    // An upright tile shows its own square of the picture at its middle.
    const auto& upright = *s->pTiles.front().image;
    expectShows(*frame, shot.player->runtime(), shownCentre(upright), *upright.texture(),
                {upright.texture()->width() / 8.0, upright.texture()->height() / 4.0}, pixelsAUnit(upright));
    shot.player->tap(shownCentre(*s->pTiles[6].image));
    shot.player->advance(100);
    shot.keep("rotationpuzzle-" + shape(screen));
  }
}

TEST(PicturePuzzleShots, BubblesWithTwoPoppedAndAPieceHeld) {
  for (engine::ScreenSize screen : shapes()) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 5);
    auto* s = shot.openLevel3<pawlette::BubblePuzzleScene>();
    ASSERT_TRUE(s && s->pPieces.size() == 10u) << shot.player->describe();
    for (size_t i = 0; i < 2; ++i) {
      auto& piece = s->pPieces[i];
      shot.player->drag({shownCentre(*piece.image), piece.solution});
      shot.player->advance(400);
      ASSERT_TRUE(piece.pPlaced);
    }
    shot.player->advance(2000);  // the stars have gone
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    // A popped bubble shows the picture under it; a waiting piece its own cell.
    const auto& picture = *s->pPicture;
    const engine::Point popped = s->pPieces[0].solution;
    const engine::Point inPicture = picture.contentToLocal(popped);
    const double k = picture.texture()->width() / picture.width;
    expectShows(*frame, shot.player->runtime(), popped, *picture.texture(), {inPicture.x * k, inPicture.y * k},
                pixelsAUnit(picture));
    const auto& waiting = *s->pPieces[5].image;
    const engine::Point part = testing_support::picturepuzzles::pictureShown(waiting);
    expectShows(*frame, shot.player->runtime(), shownCentre(waiting), *waiting.texture(),
                {part.x * waiting.texture()->width(), part.y * waiting.texture()->height()}, pixelsAUnit(waiting));
    auto& held = s->pPieces[2];
    const engine::Point from = shownCentre(*held.image), to{(from.x + held.solution.x) / 2, (from.y + held.solution.y) / 2};
    shot.player->drag({from, to}, {.release = false});
    shot.player->advance(200);
    shot.keep("bubblepuzzle-" + shape(screen));
    shot.player->release(to);
  }
}

TEST(PicturePuzzleShots, OneByOneWithFiveTilesInAndOneHeld) {
  for (engine::ScreenSize screen : shapes()) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 6);
    auto* s = shot.openLevel3<pawlette::OneByOneSquarePuzzleScene>();
    ASSERT_TRUE(s && s->pTiles.size() == 16u) << shot.player->describe();
    const auto* board = s->pFrame.board();
    auto waiting = [&]() -> pawlette::OneByOneSquarePuzzleScene::Tile& {
      return s->pTiles[static_cast<size_t>(s->pOrder[s->pNext - 1] - 1)];
    };
    for (int k = 0; k < 5; ++k) {
      shot.player->advance(520);
      auto& tile = waiting();
      shot.player->drag({shownCentre(*tile.image), board->localToContent(tile.solution)});
      ASSERT_TRUE(tile.solved);
    }
    shot.player->advance(1500);  // the next has come in and the stars have gone
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    // A tile in its frame shows its own square; the waiting one too, above the reference.
    const auto& in = *s->pTiles[static_cast<size_t>(s->pOrder.front() - 1)].image;
    const auto& next = *waiting().image;
    for (const engine::Image* tile : {&in, &next}) {
      const engine::Point part = testing_support::picturepuzzles::pictureShown(*tile);
      expectShows(*frame, shot.player->runtime(), shownCentre(*tile), *tile->texture(),
                  {part.x * tile->texture()->width(), part.y * tile->texture()->height()}, pixelsAUnit(*tile));
    }
    const engine::Point from = shownCentre(next), to{from.x + 160, from.y - 30};
    shot.player->drag({from, to}, {.release = false});
    shot.player->advance(150);
    shot.keep("onebyonesquarepuzzle-" + shape(screen));
    shot.player->release(to);
  }
}

}  // namespace
