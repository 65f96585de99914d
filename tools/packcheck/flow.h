#pragma once
// The floor-2 level files: each connect-the-dots level reads as the game reads it, and the
// solution stored beside it ("level<n>.solution.json": {"paths": {"<colour>": [[row, column],
// ...]}}) connects every colour of the level, dot to dot, through orthogonal neighbours,
// past no wall, through no hole, and never through another dot or another colour's cell.
// The solution is checked here on its own terms, not by the game's board, so a fault in
// the board's rules cannot hide a level that cannot be won.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "games/flow/flowlevel.h"
#include "packcheck/report.h"

namespace pawlette::packcheck {

constexpr int kFlowLevelFiles = 30;

std::string flowSolutionFileName(int n);

// What keeps the solution from solving the level; empty when it solves it.
std::vector<std::string> flowSolutionProblems(const FlowLevel& level, const nlohmann::json& solution);

void checkFlowLevels(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
