// maze-shots [OUT_DIR]: offscreen screenshots of floor 3's games in play, for judging them by
// eye on 4:3 (1024 x 768), 16:9 (1334 x 750) and 19.5:9 (1125 x 2436): a dark finger maze
// half way through, a tilt maze with the simulator's disc pushed over, the rotating maze
// turning, and a pipes pour. Files are named <what>-<W>x<H>.png; the default OUT_DIR is
// build/maze-shots.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "games/mazes/mazedoors.h"
#include "games/mazes/pipes.h"
#include "tests/app/games/mazes/mazeplay.h"
#include "tests/support/player.h"

namespace fs = std::filesystem;
using testing_support::Player;

namespace {

struct Screen {
  int w, h;
};

Player player(Screen s, int door) {
  return Player({.screen = {s.w, s.h}, .video = engine::Video::Offscreen, .progress = {{3, door, 3}}});
}

bool save(Player& p, const fs::path& out, const std::string& what, Screen s) {
  const std::string name = what + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
  if (p.capture(out / name)) return true;
  std::fprintf(stderr, "maze-shots: could not capture %s\n", name.c_str());
  return false;
}

int darkMaze(const fs::path& out, Screen s) {
  Player p = player(s, 7);
  p.open("games.mazes.fingerfollowmaze", {.doorId = 7});
  if (!p.chooseLevel(2)) return 0;
  const engine::Point c = mazes_test::contentCentre(p);
  const auto way = mazes_test::wayThrough(*pawlette::fingerMazeLayout(7, 2), {c.x - 170, c.y});
  if (way.size() < 3) return 0;
  // Part of the way along, with the finger still down.
  p.press(way[0]);
  for (size_t i = 1; i < way.size() / 2; ++i) {
    p.moveTo(way[i]);
    p.advance(600);
  }
  return save(p, out, "darkmaze", s);
}

int tiltMaze(const fs::path& out, Screen s) {
  Player p = player(s, 9);
  p.open("games.mazes.gravitymaze", {.doorId = 9});
  if (!p.chooseLevel(1)) return 0;
  // The disc pushed down and to the left: the ball rolls that way.
  auto disc = p.find("tiltdisc");
  if (!disc) return 0;
  const engine::Point home{disc->x, disc->y};
  p.drag({home, {home.x - 60, home.y + 90}}, {.release = false});
  p.advance(900);
  return save(p, out, "tiltmaze", s);
}

int rotatingMaze(const fs::path& out, Screen s) {
  Player p = player(s, 3);
  p.open("games.mazes.roundmaze", {.doorId = 3});
  if (!p.chooseLevel(2)) return 0;
  auto knob = p.find("knob");
  if (!knob) return 0;
  p.drag({{knob->x, knob->y}, {knob->x - 60, knob->y}});
  p.advance(1500);
  return save(p, out, "rotatingmaze", s);
}

int pipesPour(const fs::path& out, Screen s) {
  Player p = player(s, 3);
  p.open("games.mazes.pipes", {.doorId = 3});
  if (!p.chooseLevel(2)) return 0;
  auto* game = p.sceneAs<pawlette::PipesGame>();
  if (!game) return 0;
  auto button = p.find("pipesbutton2");
  if (!button || !p.tap(*button)) return 0;
  p.advance(2600);
  return save(p, out, "pipespour", s);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(PAWLETTE_SOURCE_DATA_DIR) / "../build/maze-shots";
  fs::create_directories(out);
  int written = 0;
  for (Screen s : {Screen{1024, 768}, Screen{1334, 750}, Screen{1125, 2436}})
    written += darkMaze(out, s) + tiltMaze(out, s) + rotatingMaze(out, s) + pipesPour(out, s);
  std::printf("maze-shots: %d pictures in %s\n", written, out.string().c_str());
  return written > 0 ? 0 : 1;
}
