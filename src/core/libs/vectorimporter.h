#pragma once
// Vector drawings for the colouring activity: a JSON file of areas, each a colour id and the
// polygons it covers (the format is in vectorimporter.md beside this file). A drawing becomes
// a group of filled areas in the file's order, drawn and hit-tested by the engine's polygon
// shape. A file that is missing, too large or wrong anywhere is refused whole with a log line
// naming the file and the fault, and nothing is drawn: a drawing with an area left out would
// be a colouring that cannot be finished.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/polygonshape.h"
#include "engine/files/files.h"

namespace pawlette::vectorimporter {

// Far above any drawing of the pack; work on a drawing grows with its points.
inline constexpr size_t kMaxFileBytes = size_t{4} << 20;
inline constexpr size_t kMaxAreas = 512;
inline constexpr size_t kMaxPolygonsPerArea = 64;
// Cutting a polygon into triangles costs up to the square of its points.
inline constexpr size_t kMaxPointsPerPolygon = 1024;
inline constexpr size_t kMaxPoints = 65536;
// The largest coordinate and canvas side, in drawing units.
inline constexpr double kMaxCoordinate = 100000;

struct Area {
  std::optional<int> colorId;  // the palette position it must be painted with, or none
  engine::Color fill;          // how it looks before it is painted
  std::vector<std::vector<engine::Point>> polygons;
};

struct Drawing {
  double width = 0, height = 0;  // the canvas, as the outline picture drawn for it
  std::vector<Area> areas;
};

// "#" and six hexadecimal digits, either case.
bool isColourText(std::string_view text);

// The drawing a decoded file describes; nothing (logged, naming the file as `name`) when any
// part of it is malformed or over the limits above.
std::optional<Drawing> drawingFromJson(const nlohmann::json& file, const std::string& name);
// The drawing of a file of the base folder; nothing (logged) when it is missing or malformed.
std::optional<Drawing> readDrawing(std::string_view file, engine::BaseDir base = engine::BaseDir::Resource);

// One area as drawn: its shape carries the colour id its file gave it.
class VectorArea : public engine::PolygonShape {
 public:
  std::optional<int> colorId;
};

struct Options {
  std::string file;
  engine::BaseDir base = engine::BaseDir::Resource;  // where file lies
  engine::Group* parent = nullptr;
  // True: the canvas centre stands at (x, y); false: its top-left corner does.
  bool autoCenter = true;
  double x = 0, y = 0;
};

// The drawing as a plain group of VectorArea children in the file's order, inserted into the
// parent. Each area stands at the centre of its own polygons' box, so an effect placed at an
// area's origin appears on it. Null (logged) when the file cannot be read.
engine::GroupPtr create(const Options& options);
// The group's areas in order (what create put in it).
std::vector<std::shared_ptr<VectorArea>> areasOf(const engine::Group& drawing);

}  // namespace pawlette::vectorimporter
