#pragma once
// The maze wall file the three physics mazes share: "games/mazes/resource/maze<door>_<level>.json",
// a JSON array of wall records beside the maze picture whose walls they describe. A record
// is five numbers: the anchor (x, y), the middle of the wall's start edge relative to the
// picture's centre (y downwards); its length (width) from the anchor along its direction;
// its thickness (height), centred on that line; its direction (rotation) in degrees,
// clockwise, 0 pointing right.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pawlette {

struct WallRecord {
  double x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

// More walls than any maze has: the rest of a longer file is not read.
constexpr size_t kMaxWallRecords = 4000;

std::string wallFileName(int door, int level);

// The walls of a door and level from the resource folder; nothing when the file is missing
// or is not an array. Records with a missing or non-number field, or a width or height of
// 0 or less, are skipped with a log line.
std::optional<std::vector<WallRecord>> readWallFile(int door, int level);
std::optional<std::vector<WallRecord>> wallsFromJson(const nlohmann::json& file, const std::string& name);

// The corners A, B, C, D of a wall as eight numbers (ax, ay, bx, by, cx, cy, dx, dy): for
// rotation 0 the top-left, top-right, bottom-right and bottom-left corners, clockwise on the
// screen, in the record's own frame (relative to the picture's centre).
std::array<double, 8> rectWorldCoordinates(const WallRecord& wall);

}  // namespace pawlette
