// game-shots [OUT_DIR]: offscreen screenshots of the game screens, for judging them by eye on
// the device shapes that matter: 4:3 (1024 x 768), 16:9 (1334 x 750) and 19.5:9 (1125 x 2436).
// For every floor: the level popup over that floor's game frame, the popup's unlock after a
// new best (as the check lands, and once the next level is open), and the game-completed
// overlay as the character cheers; and the games' boards mid-play. Files are named
// <what>-floor<N>-<W>x<H>.png and <game>[-door<D>]-level3-<W>x<H>.png; the default OUT_DIR is
// build/game-shots.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "games/flow/flow.h"
#include "games/gameframe.h"
#include "games/memory/memory.h"
#include "tests/support/games/crosswordsplayer.h"
#include "tests/support/games/flowplayer.h"
#include "tests/support/games/jigsawplayer.h"
#include "tests/support/player.h"

namespace fs = std::filesystem;
using testing_support::Player;

namespace {

// A game scene that is only its frame: background, panel, character and the popup.
class FrameOnly : public engine::Scene {
 public:
  explicit FrameOnly(const std::string& scene) : frame_(*this, pawlette::GameFrameSpec::forScene(scene), [](int) {}) {}
  void create(const engine::SceneEvent& e) override { frame_.create(e); }
  void show(const engine::SceneEvent& e) override { frame_.show(e); }
  void hide(const engine::SceneEvent& e) override { frame_.hide(e); }
  void destroy() override { frame_.destroy(); }

 private:
  pawlette::GameFrame frame_;
};

const char* kGames[5] = {"games.crosswords.crosswords", "games.flow.flow", "games.mazes.fingerfollowmaze",
                         "games.jigsawpuzzles.rotationpuzzle", "games.memory.memory"};

struct Screen {
  int w, h;
};

int shoot(const fs::path& out, Screen screen, int floor) {
  const std::string tail = "-floor" + std::to_string(floor) + "-" + std::to_string(screen.w) + "x" +
                           std::to_string(screen.h) + ".png";
  int written = 0;
  auto save = [&](Player& p, const std::string& what) {
    if (p.capture(out / (what + tail))) ++written;
    else std::fprintf(stderr, "game-shots: could not capture %s%s\n", what.c_str(), tail.c_str());
  };
  {
    // Door 2 won up to level 1: one check, two open levels.
    Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{floor, 2, 1}}});
    p.registerScene("shots.frame", [floor] { return std::make_unique<FrameOnly>(kGames[floor - 1]); });
    p.open("shots.frame", {.doorId = 2}, 300);
    p.waitForOverlay("games.levelpopup");
    p.advance(1500);
    save(p, "popup");
    // Level 2 just won: its check flies in and level 3 comes alive.
    pawlette::SceneParams completed;
    completed.floorId = floor;
    completed.doorId = 2;
    completed.level = 2;
    engine::SceneOptions options;
    options.params = completed;
    p.runtime().scenes().showOverlay("games.gamecompleted", options);
    p.advance(1600);
    save(p, "completed");
    p.waitForOverlay("games.levelpopup");
    p.advance(1150);
    save(p, "unlock");
    p.advance(1000);
    save(p, "unlocked");
  }
  return written;
}

// A level 3 board of the word search mid-play: one word found, the finger halfway along the
// next one.
int shootCrosswords(const fs::path& out, Screen screen) {
  Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{1, 5, 2}}});
  p.open("games.crosswords.crosswords", {.doorId = 5}, 300);
  if (!p.chooseLevel(3)) return 0;
  p.advance(500);
  const auto board = testing_support::crosswords::seeBoard(p);
  const auto words = testing_support::crosswords::listedWords(p);
  if (!board || words.size() < 2) return 0;
  if (auto run = testing_support::crosswords::findRun(*board, words[0])) p.drag(*run);
  p.advance(1500);
  if (auto run = testing_support::crosswords::findRun(*board, words[1])) {
    run->pop_back();
    p.drag(*run, {.release = false});
  }
  p.advance(100);
  const std::string name = "crosswords-level3-" + std::to_string(screen.w) + "x" + std::to_string(screen.h) + ".png";
  return p.capture(out / name) ? 1 : 0;
}

// A level 3 board of the memory game mid-play: a few pairs found, two cards up.
int shootMemory(const fs::path& out, Screen screen, int door) {
  Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{5, door, 2}}});
  p.open("games.memory.memory", {.doorId = door}, 300);
  if (!p.chooseLevel(3)) return 0;
  p.advance(500);
  auto* game = p.sceneAs<pawlette::MemoryScene>();
  if (!game || game->pCards.size() < 8) return 0;
  auto& cards = game->pCards;
  auto tap = [&](size_t i) {
    p.tap(*cards[i].group);
    p.advance(300);
  };
  for (size_t i = 0, found = 0; i < cards.size() && found < 3; ++i)
    if (!cards[i].matched) tap(i), tap(cards[i].sibling), ++found;
  std::vector<size_t> down;
  for (size_t i = 0; i < cards.size(); ++i)
    if (!cards[i].matched) down.push_back(i);
  tap(down[0]);
  for (size_t i : down)
    if (cards[i].pair != cards[down[0]].pair) {
      tap(i);
      break;
    }
  const std::string name = "memory-door" + std::to_string(door) + "-level3-" + std::to_string(screen.w) + "x" +
                           std::to_string(screen.h) + ".png";
  return p.capture(out / name) ? 1 : 0;
}

// A level 3 board of connect-the-dots mid-play: every colour but colour 1 joined along the
// stored solution, colour 1 half drawn with the finger still down.
int shootFlow(const fs::path& out, Screen screen, int door) {
  Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{2, door, 2}}});
  p.open(pawlette::FlowGame::kName, {.doorId = door}, 300);
  if (!p.chooseLevel(3)) return 0;
  const auto paths = testing_support::flow::storedSolution(3 * door).at("paths");
  for (int colour = static_cast<int>(paths.size()); colour >= 1; --colour) {
    auto cells = paths.at(std::to_string(colour));
    if (colour == 1) cells.erase(cells.begin() + static_cast<long>(cells.size() / 2 + 1), cells.end());
    testing_support::flow::drawPath(p, cells, {.release = colour > 1});
  }
  p.advance(400);
  const std::string name = "flow-door" + std::to_string(door) + "-level3-" + std::to_string(screen.w) + "x" +
                           std::to_string(screen.h) + ".png";
  return p.capture(out / name) ? 1 : 0;
}

// Floor 4's tray games mid-play: a classic jigsaw (door 10, level 2) with half its pieces
// placed and one in the finger, and the hidden number puzzle's sums with four cells open.
int shootJigsaws(const fs::path& out, Screen screen) {
  namespace tj = testing_support::jigsaw;
  const std::string tail = "-" + std::to_string(screen.w) + "x" + std::to_string(screen.h) + ".png";
  int written = 0;
  auto placeSome = [](Player& p, pawlette::jigsaw::PieceTray& tray, int count, auto target) {
    for (int i = 0; i < count; ++i) {
      const auto waiting = tray.getSortedScrollItems();
      if (waiting.empty() || !tj::bringIntoView(p, tray, *waiting.front())) return;
      tj::carryPiece(p, tray, *waiting.front(), target(*waiting.front()));
      p.advance(500);
    }
  };
  auto holdOne = [](Player& p, pawlette::jigsaw::PieceTray& tray, engine::Point to) {
    const auto waiting = tray.getSortedScrollItems();
    if (waiting.empty()) return;
    const engine::Point at = Player::centreOf(*waiting.front()->object);
    p.drag({at, {at.x - 20, at.y}, to}, {.release = false});
    p.advance(500);
  };
  {
    Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{4, 10, 1}}});
    p.open("games.jigsawpuzzles.puzzlecreator", {.doorId = 10}, 300);
    if (p.chooseLevel(2) && p.waitForScene("games.jigsawpuzzles.puzzle")) {
      auto& board = *p.sceneAs<pawlette::PuzzleScene>();
      p.advanceUntil([&] { return board.built(); });
      placeSome(p, *board.tray(), 12, [&](const pawlette::jigsaw::TrayPiece& piece) {
        return board.board()->localToContent(board.snapPoint(piece.pId));
      });
      holdOne(p, *board.tray(), board.board()->localToContent({600, 600}));
      if (p.capture(out / ("jigsaw-door10-level2" + tail))) ++written;
    }
  }
  {
    Player p({.screen = {screen.w, screen.h}, .video = engine::Video::Offscreen, .progress = {{4, 8, 2}}});
    p.open("games.jigsawpuzzles.hiddenpuzzle", {.doorId = 8}, 300);
    if (p.chooseLevel(3)) {
      auto& game = *p.sceneAs<pawlette::HiddenPuzzleScene>();
      placeSome(p, *game.tray(), 4, [&](const pawlette::jigsaw::TrayPiece& piece) {
        return game.board()->localToContent(static_cast<const pawlette::HiddenPuzzleScene::Piece&>(piece).pSolution);
      });
      holdOne(p, *game.tray(), game.board()->localToContent({500, 200}));
      if (p.capture(out / ("hiddenpuzzle-level3" + tail))) ++written;
    }
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(PAWLETTE_SOURCE_DATA_DIR) / "../build/game-shots";
  fs::create_directories(out);
  int written = 0;
  for (Screen screen : {Screen{1024, 768}, Screen{1334, 750}, Screen{1125, 2436}}) {
    for (int floor = 1; floor <= 5; ++floor) written += shoot(out, screen, floor);
    written += shootCrosswords(out, screen);
    for (int door : {3, 10}) written += shootMemory(out, screen, door);
    for (int door : {1, 10}) written += shootFlow(out, screen, door);
    written += shootJigsaws(out, screen);
  }
  std::printf("game-shots: %d screenshots in %s\n", written, out.string().c_str());
  return written > 0 ? 0 : 1;
}
