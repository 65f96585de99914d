#pragma once
// What the floor-4 tray games' tests stand on: a player over the real pack, the floor screen
// stood in (it records how it was entered), and ways into a board of a given door and level.
#include <memory>
#include <optional>

#include "games/jigsawpuzzles/hiddenpuzzle.h"
#include "games/jigsawpuzzles/puzzle.h"
#include "games/jigsawpuzzles/puzzlecreator.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/games/jigsawplayer.h"
#include "tests/support/player.h"

namespace jigsaw_test {

struct Game {
  std::unique_ptr<testing_support::Player> player;
  std::shared_ptr<games_test::FloorEntry> floor;

  explicit Game(testing_support::PlayerOptions options = {}) {
    player = std::make_unique<testing_support::Player>(options);
    floor = games_test::registerStandInFloor(*player);
  }

  // The classic board of the door and level, built (through the creator, as the board
  // plays a level again); null when it never came.
  pawlette::PuzzleScene* board(int door, int level) {
    pawlette::SceneParams params;
    params.doorId = door;
    params.level = level;
    player->open(pawlette::PuzzleCreator::kName, params);
    if (!player->waitForScene(pawlette::PuzzleScene::kName)) return nullptr;
    auto* board = player->sceneAs<pawlette::PuzzleScene>();
    return player->advanceUntil([&] { return board->built(); }) ? board : nullptr;
  }

  // The hidden number puzzle at the level, chosen in its popup.
  pawlette::HiddenPuzzleScene* hidden(int level, int door = 8) {
    pawlette::SceneParams params;
    params.doorId = door;
    player->open(pawlette::HiddenPuzzleScene::kName, params);
    if (!player->chooseLevel(level)) return nullptr;
    return player->sceneAs<pawlette::HiddenPuzzleScene>();
  }
};

// A piece's centre on the screen.
inline engine::Point centre(const pawlette::jigsaw::TrayPiece& piece) {
  return testing_support::Player::centreOf(*piece.object);
}

}  // namespace jigsaw_test
