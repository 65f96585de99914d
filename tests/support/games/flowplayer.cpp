/*
 * Wins a level by replaying its solution file: each stored path is turned into screen points and
 * drawn as one drag. After each drag the board is asked whether that colour is connected, so a
 * failure names the colour at fault rather than only the lost level.
 */
#include "tests/support/games/flowplayer.h"

#include <vector>

#include "games/flow/flow.h"
#include "tests/support/testing.h"

namespace testing_support::flow {

nlohmann::json storedSolution(int n) {
  return nlohmann::json::parse(testing_support::readText(
      std::filesystem::path(PAWLETTE_SOURCE_DATA_DIR) / ("games/flow/resource/level" + std::to_string(n) + ".solution.json")));
}

std::optional<engine::Point> cellMiddle(const Player& player, int row, int column) {
  auto cell = player.find("cell" + std::to_string(row) + "_" + std::to_string(column));
  // The square is looked up only inside its own cell; a missing cell or a missing square both give
  // nothing.
  auto square = cell ? player.find("square", cell.get()) : nullptr;
  if (!square) return std::nullopt;
  return Player::centreOf(*square);
}

bool drawPath(Player& player, const nlohmann::json& cells, DragOptions options) {
  std::vector<engine::Point> path;
  for (const auto& cell : cells) {
    // The whole path is resolved before the finger goes down, so a missing cell fails without
    // leaving a partly drawn line.
    const auto middle = cellMiddle(player, cell.at(0).get<int>(), cell.at(1).get<int>());
    if (!middle) return false;
    path.push_back(*middle);
  }
  player.drag(path, options);
  return true;
}

bool playLevel(Player& player, std::string* why) {
  auto fail = [&](const std::string& what) {
    if (why) *why = what;
    return false;
  };
  auto* game = player.sceneAs<pawlette::FlowGame>();
  if (!game || !game->pBoard) return fail("no connect-the-dots board on screen");
  // Solution files are numbered through all doors, three levels to a door: door 2, level 3 gives 3
  // * 1 + 3 = 6.
  const int n = 3 * (game->pFrame.door() - 1) + game->pFrame.level();
  const nlohmann::json solution = storedSolution(n);
  // The keys of a JSON object are strings, so the colour is converted to a number before the board
  // is asked about it.
  for (const auto& [colour, cells] : solution.at("paths").items()) {
    if (!drawPath(player, cells)) return fail("colour " + colour + " runs through a cell the board lacks");
    if (!game->pBoard->connected(std::stoi(colour))) return fail("colour " + colour + " did not join");
  }
  if (!game->won()) return fail("every colour joined, but the level is not won");
  return true;
}

}  // namespace testing_support::flow
