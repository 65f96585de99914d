/*
 * Checks that a JSON drawing becomes a group of tappable, coloured areas, and that a file with one
 * bad part gives null, a single log line and nothing under the parent. Each test writes its JSON
 * into a temporary folder that the app uses as resources, then calls create with a parent from the
 * scenes layer. The areas are read back with areasOf, in file order, and checked for colour,
 * position and response to taps.
 */
#include "core/libs/vectorimporter.h"

#include <gtest/gtest.h>

#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace vi = pawlette::vectorimporter;
using testing_support::HeadlessApp;

namespace {

// A 200 x 100 canvas: a red-to-be square on the left, a blue-to-be house on the right
// (concave: a notch under its roof) and a ground strip in two pieces with no colour id.
constexpr const char* kDrawing = R"({
  "vectordrawing": 1, "width": 200, "height": 100,
  "areas": [
    {"colorId": 1, "polygons": [[10, 10, 90, 10, 90, 80, 10, 80]]},
    {"colorId": 2, "fill": "#ff0000",
     "polygons": [[110, 40, 150, 10, 190, 40, 190, 80, 160, 80, 160, 55, 140, 55, 140, 80, 110, 80]]},
    {"colorId": null, "polygons": [[0, 85, 95, 85, 95, 100, 0, 100], [105, 85, 200, 85, 200, 100, 105, 100]]}
  ]})";

struct ImporterApp {
  ImporterApp() : app(options()) {}
  engine::RuntimeOptions options() {
    engine::RuntimeOptions o;
    o.resources = resources.path();
    return o;
  }
  // The name is relative to the resources folder, so the same name can be handed to create.
  void write(const std::string& name, const std::string& text) { testing_support::writeText(resources / name, text); }
  // Must stay declared before app: options() reads this folder's path while app is being
  // initialised, and members are destroyed in reverse order, so the folder outlives the app.
  testing_support::TempDir resources;
  HeadlessApp app;
};

TEST(VectorImporter, AreasComeInFileOrderWithTheirColourIdsCentredOnTheCanvas) {
  ImporterApp t;
  t.write("drawing.json", kDrawing);
  auto parent = engine::Group::create(&t.app->scenesLayer());
  for (bool centred : {true, false}) {
    auto drawing = vi::create({.file = "drawing.json", .parent = parent.get(), .autoCenter = centred, .x = 600, .y = 300});
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->parent(), parent.get());
    const auto areas = vi::areasOf(*drawing);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0]->colorId, 1);
    EXPECT_EQ(areas[1]->colorId, 2);
    EXPECT_EQ(areas[2]->colorId, std::nullopt);
    // An area without a fill in the file comes out white; "#ff0000" gives full red for the second
    // one.
    EXPECT_EQ(areas[0]->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(areas[1]->fill, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(areas[2]->polygons().size(), 2u);
    // Each area stands at the centre of its own box; the canvas centre (100, 50) or its
    // corner is at the drawing's origin.
    const double dx = centred ? 100 : 0, dy = centred ? 50 : 0;
    // The first area's box runs from 10 to 90 and from 10 to 80, so its centre is (50, 45). With
    // the canvas centre at the origin that becomes (-50, -5).
    EXPECT_DOUBLE_EQ(areas[0]->x, 50 - dx);
    EXPECT_DOUBLE_EQ(areas[0]->y, 45 - dy);
    const auto box = areas[1]->contentBounds();
    // Content bounds include the drawing's own position: the house's left edge at 110 lands at 610
    // when centred and at 710 when not.
    EXPECT_DOUBLE_EQ(box.xMin, 600 + 110 - dx);
    EXPECT_DOUBLE_EQ(box.yMax, 300 + 80 - dy);
    drawing->removeSelf();
  }
}

TEST(VectorImporter, ATapPaintsTheAreaUnderItAndNoOther) {
  ImporterApp t;
  t.write("drawing.json", kDrawing);
  // autoCenter is left out here, and the arithmetic in tapCanvas depends on centring being the
  // default.
  auto drawing = vi::create({.file = "drawing.json", .parent = &t.app->scenesLayer(), .x = 500, .y = 300});
  ASSERT_TRUE(drawing);
  drawing->xScale = drawing->yScale = 2;
  const auto areas = vi::areasOf(*drawing);
  for (const auto& area : areas) {
    // The capture is weak so that the listener, registered on the area itself, does not keep that
    // area alive.
    area->addEventListener("tap", [weak = std::weak_ptr(area)](const engine::Event&) {
      if (auto a = weak.lock()) a->fill = {0, 0, 1, 1};
      return true;
    });
  }
  // Canvas point (cx, cy) on screen: the canvas centre (100, 50) at (500, 300), twice the size.
  auto tapCanvas = [&](double cx, double cy) {
    // Canvas point (150, 65) is 50 right of and 15 below the canvas centre, so the tap falls at
    // screen point (600, 330).
    t.app->tap(500 + 2 * (cx - 100), 300 + 2 * (cy - 50));
    t.app->advance(1000);
  };
  // The point lies inside the house's bounding box, 110 to 190 by 10 to 80, so a hit test on boxes
  // alone would paint it. The outline leaves x from 140 to 160 open below y = 55.
  tapCanvas(150, 65);  // inside the house's notch: nothing there
  for (const auto& area : areas) EXPECT_NE(area->fill, (engine::Color{0, 0, 1, 1}));
  tapCanvas(170, 60);  // the house's right wall
  EXPECT_EQ(areas[1]->fill, (engine::Color{0, 0, 1, 1}));
  EXPECT_NE(areas[0]->fill, (engine::Color{0, 0, 1, 1}));
  // This piece is the second polygon of its area, so hit testing has to look beyond the first one.
  tapCanvas(150, 95);  // the ground's second piece
  EXPECT_EQ(areas[2]->fill, (engine::Color{0, 0, 1, 1}));
  EXPECT_NE(areas[0]->fill, (engine::Color{0, 0, 1, 1}));
}

TEST(VectorImporter, ABadFileIsRefusedWholeWithALogLineAndNothingDrawn) {
  ImporterApp t;
  // The area under test comes second, after a good triangle. That is why messages speak of area 2,
  // and why a refusal has to discard an area that was already valid.
  auto areasWith = [](const std::string& area) {
    return R"({"vectordrawing": 1, "width": 10, "height": 10, "areas": [{"polygons": [[0,0,5,0,5,5]]}, )" + area + "]}";
  };
  std::string manyPoints = "[";
  // The loop includes the limit itself, so it writes one point too many: 1025 points for a limit
  // of 1024.
  for (size_t i = 0; i <= vi::kMaxPointsPerPolygon; ++i) manyPoints += (i ? "," : "") + std::to_string(i) + ",0";
  manyPoints += "]";
  struct Case {
    const char* why;
    std::string text;
    const char* logged;
  };
  // The logged text is a fragment of the expected reason. A colour id has to be a whole number of
  // at least 1, a fill needs the six-digit form, and a polygon needs an even count of numbers
  // making three points or more.
  const Case cases[] = {
      {"not JSON", "{\"vectordrawing\": 1, ", "not JSON"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"another version", R"({"vectordrawing": 2, "width": 10, "height": 10, "areas": []})", "version 1"},
      {"no canvas", R"({"vectordrawing": 1, "areas": [{"polygons": [[0,0,5,0,5,5]]}]})", "width and height"},
      {"a flat canvas", R"({"vectordrawing": 1, "width": 0, "height": 10, "areas": []})", "width and height"},
      {"no areas", R"({"vectordrawing": 1, "width": 10, "height": 10, "areas": []})", "no list of areas"},
      {"an area that is a number", areasWith("3"), "area 2: it is not an object"},
      {"a colour id of 0", areasWith(R"({"colorId": 0, "polygons": [[0,0,5,0,5,5]]})"), "area 2: its colorId"},
      {"a colour id in a text", areasWith(R"({"colorId": "2", "polygons": [[0,0,5,0,5,5]]})"), "area 2: its colorId"},
      {"a fraction of a colour id", areasWith(R"({"colorId": 1.5, "polygons": [[0,0,5,0,5,5]]})"), "its colorId"},
      {"a named fill", areasWith(R"({"fill": "red", "polygons": [[0,0,5,0,5,5]]})"), "its fill"},
      {"a short fill", areasWith(R"({"fill": "#fff", "polygons": [[0,0,5,0,5,5]]})"), "its fill"},
      {"no polygons", areasWith(R"({"colorId": 1})"), "no list of polygons"},
      {"two points", areasWith(R"({"polygons": [[0,0,5,0]]})"), "polygon 1 is not a list"},
      {"an odd count", areasWith(R"({"polygons": [[0,0,5,0,5,5,1]]})"), "polygon 1 is not a list"},
      {"a text for a point", areasWith(R"({"polygons": [[0,0,5,0,"5",5]]})"), "polygon 1 has a coordinate"},
      {"a coordinate too far", areasWith(R"({"polygons": [[0,0,5,0,5,1e9]]})"), "polygon 1 has a coordinate"},
      {"too many points", areasWith(R"({"polygons": [)" + manyPoints + "]}"), "more than 1024 points"},
  };
  // One parent serves every case, so the child count at the end shows that none of the refused
  // files left anything behind.
  auto parent = engine::Group::create(&t.app->scenesLayer());
  for (const auto& c : cases) {
    t.write("bad.json", c.text);
    engine::log::Capture log;
    EXPECT_EQ(vi::create({.file = "bad.json", .parent = parent.get()}), nullptr) << c.why;
    // Exactly one line is expected; stopping here also keeps lines()[0] below from being read on
    // an empty log.
    ASSERT_EQ(log.lines().size(), 1u) << c.why;
    EXPECT_TRUE(log.contains("[VECTOR IMPORTER] - bad.json not drawn")) << c.why;
    EXPECT_TRUE(log.contains(c.logged)) << c.why << ": " << log.lines()[0];
  }
  engine::log::Capture log;
  EXPECT_EQ(vi::create({.file = "missing.json", .parent = parent.get()}), nullptr);
  EXPECT_TRUE(log.contains("missing.json not drawn: the file is missing"));
  EXPECT_EQ(parent->numChildren(), 0);
}

}  // namespace
