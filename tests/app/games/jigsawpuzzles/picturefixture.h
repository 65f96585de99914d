#pragma once
// What the tests of the floor-4 picture puzzles share: a pack whose level file the test
// writes, and a run of one game scene on the test player.
#include <filesystem>
#include <string>

#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "games/jigsawpuzzles/puzzledata.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/testing.h"

namespace picture_test {

// The real pack with its level file replaced: door `door`'s entry is the `puzzle` element
// given, the doors before it have empty entries.
struct PackWithPuzzle {
  testing_support::TempDir dir;
  PackWithPuzzle(int door, const std::string& puzzle) {
    testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, dir.path(), {pawlette::jigsaw::kPuzzlesFile});
    std::string file = "<puzzles>";
    for (int d = 1; d < door; ++d) file += "<puzzle/>";
    testing_support::writeText(dir / pawlette::jigsaw::kPuzzlesFile, file + puzzle + "</puzzles>");
  }
  testing_support::PlayerOptions options() const { return {.resources = dir.path()}; }
};

// Whether the effect ("gameok", "gamesnap", "flipcard") is playing on some channel.
inline bool playing(testing_support::Player& player, const std::string& effect) {
  const auto sound = pawlette::gSoundManager->getHandlerById(effect);
  auto& audio = player.runtime().audio();
  for (int channel = 1; channel <= engine::Audio::kChannels; ++channel)
    if (audio.isPlaying(channel) && audio.soundOn(channel) == sound) return true;
  return false;
}

inline double distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace picture_test
