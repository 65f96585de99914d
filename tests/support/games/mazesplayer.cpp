/*
 * Solves and plays three games: a maze where the ball follows a finger, a maze steered by tilting,
 * and a pipes puzzle. Both mazes take their route from wayThrough, which runs the pack checker's
 * solver on the wall file and shifts the result to screen coordinates; dragAlong or tiltAlong then
 * follows it turn by turn. The pipes game is searched for the layer that joins source and target,
 * and that layer's button is tapped. Failures go through note, which fills in the reason.
 */
#include "tests/support/games/mazesplayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "games/mazes/fingerfollowmaze.h"
#include "games/mazes/gravitymaze.h"
#include "games/mazes/mazedoors.h"
#include "games/mazes/pipes.h"
#include "games/mazes/wallfile.h"
#include "packcheck/mazes.h"

namespace testing_support::mazes {
namespace {

// Returns false in every case, so that a caller can write "return note(...)" or put it after || as
// the failing branch.
bool note(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

std::string at(engine::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

double distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

engine::Point contentCentre(Player& player) {
  const auto& c = player.runtime().content();
  return {c.width / 2.0, c.height / 2.0};
}

std::vector<engine::Point> wayThrough(const pawlette::MazeLayout& layout, engine::Point mazeCentre, double snap,
                                      std::string* why) {
  const auto walls = pawlette::readWallFile(layout.door, layout.level);
  if (!walls) {
    note(why, "no walls for door " + std::to_string(layout.door) + " level " + std::to_string(layout.level));
    return {};
  }
  const auto solution = pawlette::packcheck::solveMaze(*walls, layout, snap);
  if (!solution.solved) {
    note(why, "no way through: " + solution.problem);
    return {};
  }
  std::vector<engine::Point> out;
  // Solver points are relative to the maze's centre: with the centre at (310, 160), the point
  // (-20, 5) becomes (290, 165).
  for (const auto& p : solution.path) out.push_back({mazeCentre.x + p.x, mazeCentre.y + p.y});
  // The goal itself is added as the last stop, but only to a route that has points, so that an
  // empty result still means there is no way.
  if (!out.empty()) out.push_back({mazeCentre.x + layout.goal.x, mazeCentre.y + layout.goal.y});
  return out;
}

bool dragAlong(Player& p, const std::vector<engine::Point>& way) {
  if (way.empty()) return false;
  p.press(way.front());
  for (const engine::Point& to : way) {
    p.moveTo(to);
    auto ball = p.find("ball");
    // The finger waits at each turn until the ball is within 2 units. Moving on sooner would let
    // the ball cut the corner towards a later point. A hidden ball also ends the wait and is taken
    // as having arrived.
    if (!ball || !p.advanceUntil([&] { return !ball->visible || distance({ball->x, ball->y}, to) < 2; }, 4000))
      return false;
    if (!ball->visible) break;
  }
  p.release(way.back());
  return true;
}

bool tiltAlong(Player& p, const std::vector<engine::Point>& way, std::string* why) {
  auto ball = p.find("ball");
  if (!ball || way.empty()) return note(why, "no ball or no way");
  engine::Point last{ball->x, ball->y};
  // Starts at 1 because the first point of the way is where the ball already stands.
  for (size_t i = 1; i < way.size(); ++i) {
    const engine::Point to = way[i];
    const bool arrived = p.advanceUntil(
        [&] {
          if (!ball->visible) return true;
          const engine::Point now{ball->x, ball->y};
          // Speed is estimated from the distance covered since the last check, taken as a
          // thirtieth of a second: 2 units between checks count as 60 a second.
          const engine::Point v{(now.x - last.x) * 30, (now.y - last.y) * 30};  // units a second
          last = now;
          const double d = distance(now, to);
          // The ball must be both near and slow; one that rushes through the turn would carry its
          // speed into the next stretch.
          if (d < 4 && std::hypot(v.x, v.y) < 40) return true;
          // Head for the turn at a speed that falls as it comes near.
          const double speed = std::min(250.0, d * 3);
          // The lower bound on d avoids a division by zero when the ball lies exactly on the turn.
          const engine::Point want{(to.x - now.x) / std::max(d, 1e-9) * speed, (to.y - now.y) / std::max(d, 1e-9) * speed};
          // The push is proportional to the speed still missing: 50 units a second short gives 50
          // * 6 / 30 = 10, half of the limit of 20. From 100 upwards the limit holds.
          const double gx = std::clamp((want.x - v.x) * 6 / 30, -20.0, 20.0);
          const double gy = std::clamp((want.y - v.y) * 6 / 30, -20.0, 20.0);
          // Dividing by 20 brings both values into -1 to 1. The axes are crossed and negated: the
          // vertical push goes into the first argument, the horizontal into the second.
          p.tilt(-gy / 20, -gx / 20);
          return false;
        },
        6000);
    if (!arrived)
      return note(why, "stuck at " + at({ball->x, ball->y}) + " heading for turn " + std::to_string(i) + " of " +
                           std::to_string(way.size()) + " at " + at(to) + " from " + at(way[i - 1]));
    if (!ball->visible) return true;
  }
  return true;
}

// Searches each layer from its own source through connected neighbours and returns the first layer
// whose network contains the target cell, or 0 when none does.
int winningButton(pawlette::PipesGame& game) {
  auto& board = *game.pBoard;
  for (int layer = 1; layer <= 3; ++layer) {
    const auto src = pawlette::pipeSource(layer);
    std::set<std::pair<int, int>> seen;
    std::vector<pawlette::PipeMapCell*> todo;
    if (auto* c = board.getCellByIndexes(src.row, src.column, layer)) todo.push_back(c);
    while (!todo.empty()) {
      auto* c = todo.back();
      todo.pop_back();
      // A cell can be queued by several neighbours, and pipes may form loops; skipping cells
      // already seen makes the search end.
      if (!seen.insert({c->pRow, c->pColumn}).second) continue;
      if (c->pRow == pawlette::kPipeTarget.row && c->pColumn == pawlette::kPipeTarget.column) return layer;
      for (const auto& [dir, n] : board.getNeighbourCells(*c, layer)) todo.push_back(n);
    }
  }
  return 0;
}

bool playFingerMaze(Player& p, std::string* why) {
  auto* game = p.sceneAs<pawlette::FingerFollowMaze>();
  if (!game) return note(why, "not in the finger maze");
  const auto layout = pawlette::fingerMazeLayout(game->pFrame.door(), game->pFrame.level());
  if (!layout) return note(why, "no finger maze for this door");
  const engine::Point c = contentCentre(p);
  // This maze is centred 170 units left of the middle of the content area. The tilt maze below
  // takes its offset from the door's row instead.
  const auto way = wayThrough(*layout, {c.x - 170, c.y}, 0, why);
  return !way.empty() && (dragAlong(p, way) || note(why, "the ball does not follow the finger through"));
}

bool playTiltMaze(Player& p, std::string* why) {
  auto* game = p.sceneAs<pawlette::GravityMaze>();
  if (!game) return note(why, "not in the tilt maze");
  const auto layout = pawlette::tiltMazeLayout(game->pFrame.door(), game->pFrame.level());
  const auto* row = pawlette::tiltDoor(game->pFrame.door());
  if (!layout || !row) return note(why, "no tilt maze for this door");
  const engine::Point c = contentCentre(p);
  const auto way = wayThrough(*layout, {c.x + row->centre.x, c.y + row->centre.y}, 0, why);
  // An empty way stops here, before any tilting; otherwise tiltAlong supplies its own reason on
  // failure.
  return !way.empty() && tiltAlong(p, way, why);
}

bool playPipes(Player& p, std::string* why) {
  auto* game = p.sceneAs<pawlette::PipesGame>();
  if (!game || !game->pBoard) return note(why, "not in the pipes game");
  const int right = winningButton(*game);
  // Layers count from 1, which leaves 0 free to mean that no button wins.
  if (right == 0) return note(why, "no network reaches the flower");
  auto button = p.find("pipesbutton" + std::to_string(right));
  if (!button || !p.tap(*button)) return note(why, "the pipes button cannot be tapped");
  // The water runs through the network cell by cell before the flower grows.
  return p.advanceUntil([&] { return game->pFrame.winPending() || p.overlay() == "games.gamecompleted"; }, 20000) ||
         note(why, "the water does not reach the flower");
}

}  // namespace testing_support::mazes
