#pragma once
// Plays floor 3's games as a child would. The physics mazes follow the way through each
// level that the pack validator's maze proof finds on its walls: the finger maze by dragging
// the ball from turn to turn, the tilt maze by tilting the device so the ball rolls to each
// turn in turn. The pipes game is won by the button whose network, as its map shows it,
// joins its source to the flower.
#include <string>
#include <vector>

#include "engine/display/geometry.h"
#include "games/mazes/mazelayout.h"
#include "tests/support/player.h"

namespace pawlette {
class PipesGame;
}

namespace testing_support::mazes {

double distance(engine::Point a, engine::Point b);
engine::Point contentCentre(Player& player);

// The way from the ball's start to the goal, in content coordinates, for a maze whose
// picture is centred at mazeCentre: the straight runs of the maze proof, then on into the
// goal itself, which the ball touches on the way. Empty (and a note in why) when there is
// none.
std::vector<engine::Point> wayThrough(const pawlette::MazeLayout& layout, engine::Point mazeCentre, double snap = 0,
                                      std::string* why = nullptr);

// Presses anywhere (the whole screen drags the ball), then moves the finger from turn to
// turn of the way, each time once the ball has caught up.
bool dragAlong(Player& player, const std::vector<engine::Point>& way);
// Tilts the device frame by frame, as a child watching the ball would, so it rolls to each
// turn of the way in turn and slows down there before heading for the next.
bool tiltAlong(Player& player, const std::vector<engine::Point>& way, std::string* why = nullptr);
// The pipes button (1..3) whose network joins its source to the flower; 0 when none does.
int winningButton(pawlette::PipesGame& game);

// Win the level on screen of the finger maze, the tilt maze and the pipes game (each returns
// once the game has taken the win).
bool playFingerMaze(Player& player, std::string* why = nullptr);
bool playTiltMaze(Player& player, std::string* why = nullptr);
bool playPipes(Player& player, std::string* why = nullptr);

}  // namespace testing_support::mazes
