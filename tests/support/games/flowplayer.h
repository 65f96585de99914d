#pragma once
// Plays connect-the-dots from the solution stored beside each level: for every colour the
// finger goes down on its first dot, through the middle of every cell of the path, and up on
// the last dot.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/geometry.h"
#include "tests/support/player.h"

namespace testing_support::flow {

// "level<n>.solution.json" of the source tree's pack.
nlohmann::json storedSolution(int n);

// The middle of cell (row, column) of the board on screen: where a finger aims at it.
std::optional<engine::Point> cellMiddle(const Player& player, int row, int column);

// Draws one path of [row, column] cells; the finger stays down at its end when told.
bool drawPath(Player& player, const nlohmann::json& cells, DragOptions options = {});

// Wins the level on screen colour by colour; false (and a note in why) when a colour does not
// join or the level is not won after the last one.
bool playLevel(Player& player, std::string* why = nullptr);

}  // namespace testing_support::flow
