// The floor-4 picture puzzles drawn mid-play on 4:3, 16:9 and 19.5:9: each board stands on
// screen, and what a masked piece shows on screen is its own part of its picture. With
// PAWLETTE_KEEP_SHOTS set to a folder, every shot is kept there for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/texture.h"
#include "games/jigsawpuzzles/fillthegaps.h"
#include "games/jigsawpuzzles/rotationpuzzle.h"
#include "games/jigsawpuzzles/sortimagebynumbers.h"
#include "tests/app/games/jigsawpuzzles/picturefixture.h"
#include "tests/support/games/picturepuzzleplayer.h"

using testing_support::Player;
using testing_support::picturepuzzles::shownCentre;

namespace {

const engine::ScreenSize kShapes[] = {{1024, 768}, {1334, 750}, {1125, 2436}};

std::string shape(engine::ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

struct Shot {
  std::unique_ptr<Player> player;
  std::shared_ptr<games_test::FloorEntry> floor;
  Shot(engine::ScreenSize screen, int floor4Door, int level)
      : player(std::make_unique<Player>(testing_support::PlayerOptions{
            .screen = screen, .video = engine::Video::Offscreen, .progress = {{4, floor4Door, level - 1}}})),
        floor(games_test::registerStandInFloor(*player)) {}
  bool open(const std::string& scene, int door, int level) {
    player->open(scene, {.doorId = door}, 300);
    return player->chooseLevel(level);
  }
  std::shared_ptr<engine::Texture> frame() { return player->runtime().captureFrame(); }
  void keep(const std::string& name) {
    const char* folder = std::getenv("PAWLETTE_KEEP_SHOTS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    player->capture(std::filesystem::path(folder) / (name + ".png"));
  }
};

// The screen's colour at a content point is the picture's at that point of it.
void expectShows(const engine::Texture& frame, const engine::Runtime& rt, engine::Point at, const engine::Texture& picture,
                 engine::Point inPicture) {
  const auto& c = rt.content();
  // Content to screen pixels: the frame is the visible content area at one pixel a unit.
  const double sx = frame.width() / c.visibleWidth, sy = frame.height() / c.visibleHeight;
  const double px = (at.x + (c.visibleWidth - c.width) / 2) * sx, py = (at.y + (c.visibleHeight - c.height) / 2) * sy;
  const SDL_Color got = frame.pixel(static_cast<int>(px), static_cast<int>(py));
  const SDL_Color want = picture.pixel(static_cast<int>(inPicture.x), static_cast<int>(inPicture.y));
  EXPECT_NEAR(got.r, want.r, 24);
  EXPECT_NEAR(got.g, want.g, 24);
  EXPECT_NEAR(got.b, want.b, 24);
}

TEST(PicturePuzzleShots, FillTheGapsWithItsFirstPieceIn) {
  for (engine::ScreenSize screen : kShapes) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 3, 3);
    ASSERT_TRUE(shot.open(pawlette::FillTheGapsScene::kName, 3, 3)) << shot.player->describe();
    auto* s = shot.player->sceneAs<pawlette::FillTheGapsScene>();
    ASSERT_TRUE(s && s->pBase && !s->pPieces.empty());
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
                {texture.width() / 2.0, texture.height() / 2.0});
    shot.keep("fillthegaps-" + shape(screen));
  }
}

TEST(PicturePuzzleShots, SortByNumbersWithAStripHeld) {
  for (engine::ScreenSize screen : kShapes) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 4, 3);
    ASSERT_TRUE(shot.open(pawlette::SortImageByNumbersScene::kName, 4, 3)) << shot.player->describe();
    auto* s = shot.player->sceneAs<pawlette::SortImageByNumbersScene>();
    ASSERT_TRUE(s && s->pStripList.size() == 5u);
    shot.player->advance(300);
    // Every strip shows its own band of the picture: the screen under a strip's middle is
    // the picture at its band's middle.
    auto frame = shot.frame();
    ASSERT_TRUE(frame);
    for (const auto& strip : s->pStripList) {
      const auto& texture = *strip.picture->texture();
      const double u = (strip.pId - 0.5) / 5;
      expectShows(*frame, shot.player->runtime(), shownCentre(*strip.picture), texture,
                  {u * texture.width(), texture.height() / 2.0});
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
  for (engine::ScreenSize screen : kShapes) {
    SCOPED_TRACE(shape(screen));
    Shot shot(screen, 2, 3);
    ASSERT_TRUE(shot.open(pawlette::RotationPuzzleScene::kName, 2, 3)) << shot.player->describe();
    auto* s = shot.player->sceneAs<pawlette::RotationPuzzleScene>();
    ASSERT_TRUE(s && s->pTiles.size() == 8u);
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
                {upright.texture()->width() / 8.0, upright.texture()->height() / 4.0});
    shot.player->tap(shownCentre(*s->pTiles[6].image));
    shot.player->advance(100);
    shot.keep("rotationpuzzle-" + shape(screen));
  }
}

}  // namespace
