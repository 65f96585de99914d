/*
 * Builds a drawing in two stages, so that display objects are made only once the whole file has
 * passed its checks. readDrawing loads and parses the text, and drawingFromJson turns the JSON
 * into plain Drawing data, calling readArea per area with one point allowance shared by the whole
 * drawing. create then converts that data into a group of shapes, which areasOf can list again.
 */
#include "core/libs/vectorimporter.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/coreinit.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette::vectorimporter {
namespace {

constexpr int kFormatVersion = 1;
constexpr long long kMaxColorId = 1000000;

// Returning nullopt_t lets a caller log and give back an empty optional of its own type in one
// statement.
std::nullopt_t refuse(const std::string& name, const std::string& problem) {
  engine::log::write("[VECTOR IMPORTER] - " + name + " not drawn: " + problem);
  return std::nullopt;
}

std::optional<double> coordinate(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // NaN compares false with everything and would pass the range test alone, hence isfinite. The
  // limits themselves are accepted.
  if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) return std::nullopt;
  return v;
}

std::optional<double> canvasSide(const nlohmann::json& file, const char* key) {
  auto it = file.find(key);
  if (it == file.end()) return std::nullopt;
  auto v = coordinate(*it);
  return v && *v > 0 ? v : std::nullopt;
}

// Reads one area; an empty text on success, else what is wrong with it.
std::string readArea(const nlohmann::json& entry, size_t& pointsLeft, Area& area) {
  if (!entry.is_object()) return "it is not an object";
  if (auto id = entry.find("colorId"); id != entry.end() && !id->is_null()) {
    // The type is tested first because get throws on a value such as a string. A whole number
    // written as 2.0 is stored as floating point and is refused. The upper limit keeps the cast to
    // int in range.
    if (!id->is_number_integer() || id->get<long long>() < 1 || id->get<long long>() > kMaxColorId)
      return "its colorId is not a whole number from 1";
    area.colorId = static_cast<int>(id->get<long long>());
  }
  // Stays in place when the fill key is absent. A null fill is refused, whereas a null colorId
  // counts as none.
  area.fill = {1, 1, 1, 1};
  if (auto fill = entry.find("fill"); fill != entry.end()) {
    if (!fill->is_string() || !isColourText(fill->get<std::string>())) return "its fill is not a colour like \"#a1b2c3\"";
    area.fill = hex2rgb(fill->get<std::string>());
  }
  auto polygons = entry.find("polygons");
  if (polygons == entry.end() || !polygons->is_array() || polygons->empty()) return "it has no list of polygons";
  if (polygons->size() > kMaxPolygonsPerArea)
    return "it has more than " + std::to_string(kMaxPolygonsPerArea) + " polygons";
  for (size_t p = 0; p < polygons->size(); ++p) {
    const auto& list = (*polygons)[p];
    const std::string which = "its polygon " + std::to_string(p + 1);
    // Coordinates lie flat as x, y, x, y: [0,0, 10,0, 10,10] has 6 numbers and makes 3 points. The
    // even length is what keeps list[k + 1] in range below.
    if (!list.is_array() || list.size() < 6 || list.size() % 2 != 0)
      return which + " is not a list of at least three x, y pairs";
    const size_t points = list.size() / 2;
    if (points > kMaxPointsPerPolygon) return which + " has more than " + std::to_string(kMaxPointsPerPolygon) + " points";
    // Compared before subtracting, since the unsigned count would wrap below zero. With 65536
    // points allowed, 64 polygons of 1024 use up everything and even a triangle after them is
    // refused.
    if (points > pointsLeft) return "the drawing has more than " + std::to_string(kMaxPoints) + " points";
    pointsLeft -= points;
    std::vector<engine::Point> polygon;
    polygon.reserve(points);
    for (size_t k = 0; k < list.size(); k += 2) {
      const auto x = coordinate(list[k]), y = coordinate(list[k + 1]);
      if (!x || !y) return which + " has a coordinate that is not a number within " + std::to_string(int(kMaxCoordinate));
      polygon.push_back({*x, *y});
    }
    area.polygons.push_back(std::move(polygon));
  }
  return {};
}

}  // namespace

bool isColourText(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  // isxdigit is undefined for negative values, which bytes above 127 can be where char is signed,
  // hence the cast.
  for (char c : text.substr(1))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::optional<Drawing> drawingFromJson(const nlohmann::json& file, const std::string& name) {
  if (!file.is_object()) return refuse(name, "it is not a JSON object");
  auto version = file.find("vectordrawing");
  if (version == file.end() || !version->is_number_integer() || version->get<long long>() != kFormatVersion)
    return refuse(name, "it is not a vector drawing of version " + std::to_string(kFormatVersion));
  Drawing drawing;
  const auto width = canvasSide(file, "width"), height = canvasSide(file, "height");
  if (!width || !height) return refuse(name, "its width and height are not numbers above 0");
  drawing.width = *width;
  drawing.height = *height;
  auto areas = file.find("areas");
  if (areas == file.end() || !areas->is_array() || areas->empty()) return refuse(name, "it has no list of areas");
  if (areas->size() > kMaxAreas)
    return refuse(name, "it has more than " + std::to_string(kMaxAreas) + " areas");
  size_t pointsLeft = kMaxPoints;
  for (size_t i = 0; i < areas->size(); ++i) {
    Area area;
    // Positions in messages count from 1, so a fault in the first area's second polygon reads
    // "area 1: its polygon 2 ...".
    if (const std::string fault = readArea((*areas)[i], pointsLeft, area); !fault.empty())
      return refuse(name, "area " + std::to_string(i + 1) + ": " + fault);
    drawing.areas.push_back(std::move(area));
  }
  return drawing;
}

std::optional<Drawing> readDrawing(std::string_view file, engine::BaseDir base) {
  const std::string name(file);
  const auto text = engine::rt().files().read(file, base, kMaxFileBytes);
  // The 4 MB is written out by hand and has to change together with kMaxFileBytes.
  if (!text) return refuse(name, "the file is missing, unreadable or larger than 4 MB");
  // The false turns parse exceptions off; bad syntax gives a discarded value instead.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return refuse(name, "it is not JSON");
  return drawingFromJson(json, name);
}

engine::GroupPtr create(const Options& options) {
  const auto drawing = readDrawing(options.file, options.base);
  if (!drawing) return nullptr;
  auto group = engine::Group::create(options.parent);
  group->x = options.x;
  group->y = options.y;
  // Points move so the canvas's centre (or corner) falls on the group's origin, then so each
  // area's own centre falls on the area's origin.
  const engine::Point shift =
      options.autoCenter ? engine::Point{-drawing->width / 2, -drawing->height / 2} : engine::Point{0, 0};
  for (const Area& a : drawing->areas) {
    engine::Bounds box;
    for (const auto& polygon : a.polygons)
      for (const auto& p : polygon) box.add(p);
    // The box holds at least three points, because readArea accepts no area without a polygon. On
    // a centred 200 by 100 canvas, shift is (-100, -50). An area spanning (20, 10) to (60, 30) has
    // centre (40, 20) and is placed at (-60, -30), and its corner (20, 10) becomes (-20, -10).
    const engine::Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    std::vector<std::vector<engine::Point>> polygons = a.polygons;
    for (auto& polygon : polygons)
      for (auto& p : polygon) p = {p.x - centre.x, p.y - centre.y};
    auto area = std::make_shared<VectorArea>();
    area->setPolygons(std::move(polygons));
    area->colorId = a.colorId;
    area->fill = a.fill;
    area->x = centre.x + shift.x;
    area->y = centre.y + shift.y;
    group->insert(area);
  }
  return group;
}

std::vector<std::shared_ptr<VectorArea>> areasOf(const engine::Group& drawing) {
  std::vector<std::shared_ptr<VectorArea>> out;
  // Children of other types cast to null and are skipped. The pointers returned share ownership
  // with the group.
  for (const auto& child : drawing.children())
    if (auto area = std::dynamic_pointer_cast<VectorArea>(child)) out.push_back(std::move(area));
  return out;
}

}  // namespace pawlette::vectorimporter
