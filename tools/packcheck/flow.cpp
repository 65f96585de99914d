/*
 * Checks the numbered flow levels and the solution stored beside each. checkFlowLevels reads a
 * level with the game's own parser, parses its solution and hands both to flowSolutionProblems,
 * which returns the broken rules as texts; each text becomes a failure on the solution file. A
 * level or solution that cannot be read is reported and skipped, so the rules only ever see parsed
 * data. Rows and columns count from 1 throughout.
 */
#include "packcheck/flow.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

// A grid cell, ordered by row and then column so that it can be kept in a std::set.
struct Step {
  int row, column;
  bool operator<(const Step& o) const { return row != o.row ? row < o.row : column < o.column; }
  bool operator==(const Step&) const = default;
};

std::string where(const Step& s) { return "(" + std::to_string(s.row) + ", " + std::to_string(s.column) + ")"; }

// A [row, column] pair of whole numbers, or nothing.
std::optional<Step> stepFrom(const nlohmann::json& cell) {
  // Only integers pass: [3, 4] is a cell, [3, 4.0] and [3] are not. Whether the cell lies in the
  // grid is left to the caller.
  if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer())
    return std::nullopt;
  return Step{cell[0].get<int>(), cell[1].get<int>()};
}

// Whether a wall stands between two orthogonal neighbours, seen from either side.
bool wallBetween(const FlowLevel& level, Step a, Step b) {
  // Either cell may record the wall between them, so both are asked: going right from (2, 3) to
  // (2, 4), the right wall of the first or the left wall of the second blocks the way.
  const FlowWalls& wa = level.wallsAt(a.row, a.column);
  const FlowWalls& wb = level.wallsAt(b.row, b.column);
  if (b.column == a.column + 1) return wa.right || wb.left;
  if (b.column == a.column - 1) return wa.left || wb.right;
  if (b.row == a.row + 1) return wa.bottom || wb.top;
  // Reached for a step up, and for anything that is no neighbour at all, so callers must test
  // adjacency first.
  return wa.top || wb.bottom;
}

}  // namespace

std::string flowSolutionFileName(int n) { return "games/flow/resource/level" + std::to_string(n) + ".solution.json"; }

// Collects the problems instead of stopping at the first, so one run shows the author of a
// solution everything to mend.
std::vector<std::string> flowSolutionProblems(const FlowLevel& level, const nlohmann::json& solution) {
  std::vector<std::string> out;
  const auto paths = solution.find("paths");
  if (!solution.is_object() || paths == solution.end() || !paths->is_object()) return {"has no \"paths\" object"};
  // The dots of each colour, found by scanning the grid; contents below 1 are not colours.
  std::map<int, std::vector<Step>> dots;
  for (int r = 1; r <= level.rows; ++r)
    for (int c = 1; c <= level.columns; ++c)
      if (level.content(r, c) >= 1) dots[level.content(r, c)].push_back({r, c});
  for (const auto& [colour, cells] : dots)
    if (!paths->contains(std::to_string(colour))) out.push_back("colour " + std::to_string(colour) + " has no path");
  // Shared by all colours, so it catches two paths meeting as well as one path visiting a cell
  // twice.
  std::set<Step> taken;
  for (const auto& [key, cells] : paths->items()) {
    const std::string name = "colour " + key;
    const int colour = std::atoi(key.c_str());
    // Converting back to text refuses keys that are not plain numbers: "01" and "1x" both read as
    // 1 but do not match "1". A word reads as 0, which is never a colour here.
    if (!dots.count(colour) || std::to_string(colour) != key) {
      out.push_back(name + " has no dots in the level");
      continue;
    }
    std::vector<Step> path;
    for (const auto& cell : cells.is_array() ? cells : nlohmann::json::array()) {
      const auto step = stepFrom(cell);
      if (!step || !level.inGrid(step->row, step->column)) {
        out.push_back(name + " names no cell of the grid: " + cell.dump());
        // An emptied path fails the length test below, which skips the remaining rules for this
        // colour. A value that is not an array ends there too.
        path.clear();
        break;
      }
      path.push_back(*step);
    }
    if (path.size() < 2) {
      out.push_back(name + "'s path is not a list of two cells or more");
      continue;
    }
    // The path may run in either direction between the colour's pair of dots.
    const auto& ends = dots[colour];
    if (!((path.front() == ends[0] && path.back() == ends[1]) || (path.front() == ends[1] && path.back() == ends[0])))
      out.push_back(name + " does not run from one of its dots to the other");
    for (size_t i = 0; i < path.size(); ++i) {
      const Step s = path[i];
      const int content = level.content(s.row, s.column);
      if (content == kFlowHole) out.push_back(name + " runs through the hole at " + where(s));
      else if (content >= 1 && content != colour) out.push_back(name + " runs through colour " + std::to_string(content) + "'s dot at " + where(s));
      else if (content == colour && i != 0 && i + 1 != path.size()) out.push_back(name + " passes its own dot at " + where(s));
      if (!taken.insert(s).second) out.push_back(name + " crosses a path at " + where(s));
      if (i == 0) continue;
      const Step p = path[i - 1];
      // The row and column distances must add up to 1: a diagonal step gives 2 and a repeated cell
      // 0. Only then is wallBetween asked, as it expects neighbours.
      if (std::abs(p.row - s.row) + std::abs(p.column - s.column) != 1)
        out.push_back(name + " jumps from " + where(p) + " to " + where(s));
      else if (wallBetween(level, p, s))
        out.push_back(name + " passes the wall between " + where(p) + " and " + where(s));
    }
  }
  return out;
}

void checkFlowLevels(const std::filesystem::path& pack, Report& report) {
  for (int n = 1; n <= kFlowLevelFiles; ++n) {
    const std::string name = "games/flow/resource/level" + std::to_string(n) + ".asset";
    const auto text = readWhole(pack / name);
    if (!text) {
      report.fail(name, "missing: a door of floor 2 has no level");
      continue;
    }
    report.checked();
    const auto level = parseLevelText(*text, name);
    if (!level) {
      report.fail(name, "the game reads it as a malformed level");
      continue;
    }
    const std::string solutionName = flowSolutionFileName(n);
    const auto solutionText = readWhole(pack / solutionName);
    const auto solution = solutionText ? nlohmann::json::parse(*solutionText, nullptr, false) : nlohmann::json();
    // Missing text is tested first because it leaves a null value, which is not the discarded one
    // that a syntax error gives.
    if (!solutionText || solution.is_discarded()) {
      report.fail(solutionName, "missing or not JSON: the level's solution must stand beside it");
      continue;
    }
    report.checked();
    for (const auto& problem : flowSolutionProblems(*level, solution)) report.fail(solutionName, problem);
  }
}

}  // namespace pawlette::packcheck
