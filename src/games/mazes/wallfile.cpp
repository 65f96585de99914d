/*
 * Reads wall files into checked records and works out a wall's corners. readWallFile finds and
 * loads the file, and wallsFromJson checks it record by record, so one bad record costs only
 * itself. No result means the file was missing or not an array, while an empty list is a valid
 * file without usable walls; callers may treat the two differently.
 */
#include "games/mazes/wallfile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files/tablestore.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[MAZES] - " + line); }

// The field as a finite number, or nothing.
std::optional<double> number(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  // A number written as a string, such as "12", counts as missing.
  if (it == record.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<WallRecord> wallFrom(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto x = number(record, "x"), y = number(record, "y"), w = number(record, "width"),
             h = number(record, "height"), r = number(record, "rotation");
  // Position and rotation may be 0 or negative; only the two sizes must be above 0.
  if (!x || !y || !w || !h || !r || *w <= 0 || *h <= 0) return std::nullopt;
  return WallRecord{*x, *y, *w, *h, *r};
}

}  // namespace

std::string wallFileName(int door, int level) {
  return "games/mazes/resource/maze" + std::to_string(door) + "_" + std::to_string(level) + ".json";
}

std::optional<std::vector<WallRecord>> readWallFile(int door, int level) {
  const std::string name = wallFileName(door, level);
  auto file = engine::TableStore(engine::rt().files()).load(name, engine::BaseDir::Resource);
  if (!file) {
    logLine("No wall file " + name);
    return std::nullopt;
  }
  return wallsFromJson(*file, name);
}

std::optional<std::vector<WallRecord>> wallsFromJson(const nlohmann::json& file, const std::string& name) {
  if (!file.is_array()) {
    logLine("The wall file " + name + " is not a list of walls");
    return std::nullopt;
  }
  std::vector<WallRecord> walls;
  for (size_t i = 0; i < file.size(); ++i) {
    // The cap counts records read, skipped ones included. A file of exactly 4000 ends the loop
    // without this log line.
    if (i == kMaxWallRecords) {
      logLine("The wall file " + name + " has more than " + std::to_string(kMaxWallRecords) + " walls; the rest are left out");
      break;
    }
    if (auto wall = wallFrom(file[i]))
      walls.push_back(*wall);
    else
      logLine("Wall " + std::to_string(i + 1) + " of " + name +
              " skipped: it needs the numbers x, y, width, height and rotation, width and height above 0");
  }
  return walls;
}

std::array<double, 8> rectWorldCoordinates(const WallRecord& wall) {
  const double t = wall.rotation * M_PI / 180.0;
  // n points from the centre line to the A-B edge, u along the wall. A wall at (10, 20), 100 long
  // and 8 thick, has A (10, 16) and C (110, 24) at rotation 0; at rotation 90 its A is (14, 20)
  // and its C (6, 120).
  const double nx = std::cos(t - M_PI / 2), ny = std::sin(t - M_PI / 2);
  const double ux = std::cos(t), uy = std::sin(t);
  const double half = wall.height / 2;
  const double ax = wall.x + half * nx, ay = wall.y + half * ny;
  const double dx = wall.x - half * nx, dy = wall.y - half * ny;
  return {ax, ay, ax + wall.width * ux, ay + wall.width * uy, dx + wall.width * ux, dy + wall.width * uy, dx, dy};
}

}  // namespace pawlette
