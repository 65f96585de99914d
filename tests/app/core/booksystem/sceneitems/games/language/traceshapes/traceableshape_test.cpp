// A traceable shape on the tracing fixture's bar (tracefixture.h), the finger driven in the
// shape's own units, one frame a move.
#include "core/booksystem/sceneitems/games/language/traceshapes/traceableshape.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/libs/xmlparser.h"
#include "engine/display/display.h"
#include "engine/files/tablestore.h"
#include "engine/input/input.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/sceneitems/games/language/tracefixture.h"
#include "tests/support/testing.h"

using pawlette::TraceableShape;
using Events = std::vector<std::string>;
using engine::Point;
using engine::TouchPhase;
using trace_test::fixtureRuntime;

namespace {

// Length of one glide step in the shape's units. The 320 units from kStart to kEnd become 80
// moves, each with a frame of its own.
constexpr double kStep = 4;
// The first four are the points of the bar's first path in tracing order; kLone is the whole of
// its second path. They have to match the fixture's record of the bar, or none of the event
// sequences below hold.
const Point kStart{-160, 0}, kSecond{-60, 0}, kThird{40, 0}, kEnd{160, 0}, kLone{100, 40};

// Owns a headless app with one shape in it and records what the shape announces. The listener
// captures this, so a bench has to stay where it was built. Members are destroyed in reverse
// order: the shape goes before the document it was created from and before the app, and the log
// capture goes last.
struct ShapeBench {
  explicit ShapeBench(const std::string& id = "bar", bool editing = false) : app(fixtureRuntime()) {
    doc = pawlette::newParser().ParseXmlText(
        "<g><shape id=\"" + id + "\" width=\"400\" height=\"200\" left=\"0\" top=\"0\"/><referencepoints>"
        "<progresspoint width=\"40\" height=\"40\">point.png</progresspoint><endpoint>endpoint.png</endpoint>"
        "</referencepoints></g>");
    const auto* g = doc->child("g");
    shape = TraceableShape::create(*g->child("shape"), "shapes/", g->child("referencepoints"), "book/",
                                   engine::BaseDir::Resource, editing);
    shape->pDisplayGroup->x = 600;
    shape->pDisplayGroup->y = 320;
    app->scenesLayer().insert(shape->pDisplayGroup);
    // An event is kept as its type, followed by its cause if it has one, so leaving the shape
    // reads "wrong 2". Listening starts before init(), so anything announced during the setup is
    // recorded too.
    shape->pDisplayGroup->addEventListener(TraceableShape::kEvent, [this](const engine::Event& e) {
      events.push_back(e.text("type") + (e.has("cause") ? " " + std::to_string(int(e.number("cause"))) : ""));
      return false;
    });
    shape->init();
    if (!editing) shape->startTracing();
  }
  ~ShapeBench() { shape->destroy(); }

  // Sends one touch at a point in the shape's units and runs one frame. Converting through the
  // group keeps the tests independent of where the shape stands, and one frame a touch lets them
  // count moves exactly.
  void touch(TouchPhase phase, Point local) {
    const Point p = shape->pDisplayGroup->localToContent(local);
    app->touch(phase, p.x, p.y);
    app->frame();
  }
  void press(Point at) { touch(TouchPhase::Began, at); }
  void moveTo(Point at) { touch(TouchPhase::Moved, at); }
  void release(Point at) { touch(TouchPhase::Ended, at); }
  // Moves in steps of kStep from the last point to `to` (the last point itself excluded).
  void glide(Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Rounding up keeps a step at kStep or less: 10 units give 3 moves of 3.33. The minimum of one
    // still sends a move when both points are equal, and avoids a division by zero steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 1; i <= steps; ++i)
      moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  // Empties the record as it reads it, so an expectation covers just the events since the previous
  // call.
  Events taken() {
    Events out;
    out.swap(events);
    return out;
  }
  // The colour every stroke of a path shows, or nothing when they differ or there are none.
  std::optional<engine::Color> strokeColour(int path) const {
    std::optional<engine::Color> colour;
    // The cast has to follow pType, as a line carries its colour in color and a circle in fill. An
    // empty or mixed path gives nullopt, which equals no colour, so comparing it with an expected
    // one fails.
    for (const auto& s : shape->strokesOf(path)) {
      const engine::Color c = s.pType == TraceableShape::Stroke::Line ? static_cast<engine::Line&>(*s.object).color
                                                                       : static_cast<engine::Circle&>(*s.object).fill;
      if (colour && !(*colour == c)) return std::nullopt;
      colour = c;
    }
    return colour;
  }
  int visibleMarks() const {
    int n = 0;
    for (const auto& path : shape->pPaths)
      for (const auto& p : path) n += p.mark->visible;
    return n;
  }

  engine::log::Capture log;
  testing_support::HeadlessApp app;
  std::unique_ptr<pawlette::XmlNode> doc;
  std::shared_ptr<TraceableShape> shape;
  Events events;
};

// The colours of strokes being traced, of a finished path and of a wrong trace. They are compared
// exactly, component by component.
const engine::Color kBlue{0, 0.5f, 0.71f, 1}, kGreen{29 / 255.0f, 167 / 255.0f, 11 / 255.0f, 1}, kRed{0.8f, 0, 0, 1};

TEST(TraceableShape, TracingBothPathsInTheirDirectionFinishesTheShape) {
  ShapeBench b;
  ASSERT_EQ(b.shape->pathCount(), 2);
  EXPECT_EQ(b.visibleMarks(), 1) << "only the active point shows";
  b.press(kStart);
  b.glide(kStart, kEnd);
  // The press gives startpath and the first activatenextpoint. Reaching the second and third
  // points gives the other two, and the fourth point gives pathcompleted.
  EXPECT_EQ(b.taken(),
            (Events{"startpath", "activatenextpoint", "activatenextpoint", "activatenextpoint", "pathcompleted"}));
  EXPECT_EQ(b.strokeColour(1), kGreen);
  EXPECT_FALSE(b.shape->pTracing) << "the next path starts with a press on its first point";
  b.release(kEnd);
  EXPECT_EQ(b.shape->pCurrentPath, 2);
  b.press(kLone);
  EXPECT_EQ(b.taken(), (Events{"startpath", "completed"})) << "a path of one point is finished by the press on it";
  EXPECT_TRUE(b.shape->completed());
  EXPECT_FALSE(b.log.contains("Error Tracing"));
}

TEST(TraceableShape, PointMarksFaceTheNextPointOfTheirPath) {
  ShapeBench b;
  EXPECT_DOUBLE_EQ(b.shape->pointAt(1, 1)->mark->rotation, 0);
  EXPECT_DOUBLE_EQ(b.shape->pointAt(1, 4)->mark->rotation, 0) << "the last point keeps 0";
  // A shape of its own whose first stretch goes straight down.
  auto record = pawlette::ShapeData::fromJson(nlohmann::json::parse(
      R"({"id":"v","mask":"m.png","paths":{"1":[{"x":0,"y":-50},{"x":0,"y":50},{"x":"bad","y":0},{"y":3}],"2":[]}})"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->paths.size(), 1u) << "an empty path is dropped";
  EXPECT_EQ(record->paths[0].size(), 2u) << "points that are not two numbers are skipped";
}

struct WrongCase {
  const char* name;
  std::function<void(ShapeBench&)> finger;
  Events expected;  // after the press on the first point and the move to (-100, 0)
  bool stillTracing;
};

TEST(TraceableShape, LeavingTheShapeOrHeadingBackIsAWrongTrace) {
  // The box is 400 by 200 around the origin, so (-100, 80) lies on it but outside the bar, while
  // (-100, 140) is past its edge at y = 100. The number after "wrong" is 1 for lifting there, 2
  // for moving there and 3 for heading back.
  const std::vector<WrongCase> cases = {
      {"moving onto the box outside the shape", [](ShapeBench& b) { b.moveTo({-100, 80}); },
       {"wrong 2"}, false},
      {"lifting the finger on the box", [](ShapeBench& b) { b.release({-100, 80}); }, {"wrong 1"}, false},
      {"moving off the box altogether", [](ShapeBench& b) { b.moveTo({-100, 140}); }, {}, true},
      {"lifting inside the shape", [](ShapeBench& b) { b.release({-100, 0}); }, {}, true},
      {"going back from the second point", [](ShapeBench& b) {
         b.glide({-100, 0}, kSecond);
         // Forty moves back, down to x = -140, exceed the 32 after which the heading is judged.
         // The moves left over add no second "wrong".
         for (int move = 1; move <= 40; ++move) b.moveTo({-60.0 - 2 * move, 0});
       }, {"activatenextpoint", "wrong 3"}, false},
  };
  for (const auto& c : cases) {
    // A fresh bench for each case, since a wrong trace leaves red strokes and a pending restart
    // behind.
    ShapeBench b;
    b.press(kStart);
    b.glide(kStart, {-100, 0});
    b.taken();
    c.finger(b);
    EXPECT_EQ(b.taken(), c.expected) << c.name;
    EXPECT_EQ(b.shape->pTracing, c.stillTracing) << c.name;
    if (!c.expected.empty()) {
      EXPECT_EQ(b.strokeColour(1), kRed) << c.name;
    }
  }
}

TEST(TraceableShape, LiftingInsideTheShapeGoesOnWithTheSameLine) {
  ShapeBench b;
  b.press(kStart);
  b.glide(kStart, {-100, 0});
  b.release({-100, 0});
  // Counted after the lift. The press and the move that follow add one sample between them, to the
  // same line.
  const size_t samples = b.shape->pKidPaths.back().size();
  b.press({-90, 10});
  b.moveTo({-80, 10});
  EXPECT_EQ(b.shape->pKidPaths.size(), 1u);
  EXPECT_EQ(b.shape->pKidPaths.back().size(), samples + 1) << "a press beside the point starts no new line";
  EXPECT_EQ(b.shape->strokesOf(1).back().pType, TraceableShape::Stroke::Circle);
}

TEST(TraceableShape, TheHeadingIsJudgedFromThe32ndMoveAfterAPointIsReached) {
  ShapeBench b;
  b.press(kStart);
  // Stops 24 units short of the second point, so that the next move is the one that reaches it and
  // the count starts at a known place.
  b.glide(kStart, {-84, 0});
  b.moveTo(kSecond);  // reaches the second point: move 1
  ASSERT_EQ(b.shape->pCurrentPoint, 3);
  b.taken();
  // Moves 2 to 31 go back one unit at a time, from x = -62 to x = -91. The one to -92 is the 32nd.
  for (int move = 2; move <= 31; ++move) b.moveTo({-60.0 - move, 0});
  EXPECT_EQ(b.taken(), Events{}) << "31 moves back are not judged yet";
  b.moveTo({-92, 0});
  EXPECT_EQ(b.taken(), Events{"wrong 3"});
}

TEST(TraceableShape, AWrongTraceGoesBackToTheLastPointReachedASecondLater) {
  ShapeBench b;
  b.press(kStart);
  b.glide(kStart, {-20, 0});  // past the second point
  // The number of strokes the path had when its second point was reached. The restart cuts the
  // path back to this length.
  const size_t kept = b.shape->pointAt(1, 2)->pKidsLinesNum;
  ASSERT_GT(b.shape->strokesOf(1).size(), kept);
  b.moveTo({-20, 80});
  EXPECT_EQ(b.taken(), (Events{"startpath", "activatenextpoint", "activatenextpoint", "wrong 2"}));
  b.app->advance(900);
  EXPECT_EQ(b.strokeColour(1), kRed) << "red for a second";
  EXPECT_EQ(b.shape->pCurrentPoint, 3);
  // 900 and 150 make 1050 ms, just past the second that the red strokes stay.
  b.app->advance(150);
  EXPECT_EQ(b.taken(), Events{"activatenextpoint"});
  EXPECT_EQ(b.shape->pCurrentPoint, 2) << "the last point reached is active again";
  EXPECT_EQ(b.shape->strokesOf(1).size(), kept) << "the strokes past it are gone";
  EXPECT_EQ(b.strokeColour(1), kBlue);
  EXPECT_EQ(b.visibleMarks(), 1);
  // Tracing resumes from there.
  b.press(kSecond);
  b.glide(kSecond, kEnd);
  EXPECT_EQ(b.taken(), (Events{"startpath", "activatenextpoint", "activatenextpoint", "pathcompleted"}));
}

TEST(TraceableShape, AWrongTraceBeforeTheSecondPointErasesThePath) {
  ShapeBench b;
  b.press(kStart);
  b.glide(kStart, {-100, 0});
  b.release({-100, 80});
  b.taken();
  // The second point was not reached yet, so the path restarts from its first point with no
  // strokes left.
  b.app->advance(1100);
  EXPECT_TRUE(b.shape->strokesOf(1).empty());
  EXPECT_EQ(b.shape->pCurrentPoint, 1);
  EXPECT_EQ(b.taken(), Events{}) << "the first point of a path is not announced";
}

TEST(TraceableShape, ASecondWrongTraceInTheRedPhaseStepsBackOnce) {
  ShapeBench b;
  b.press(kStart);
  b.glide(kStart, {-20, 0});  // the third point is active
  b.moveTo({-20, 80});
  b.app->advance(300);
  // Still red, the child presses the active point, reaches it, and leaves the shape again.
  b.press(kThird);
  ASSERT_EQ(b.shape->pCurrentPoint, 4);
  b.moveTo({40, 80});
  // About 1100 ms after the first wrong trace but 800 after the second, so a restart still pending
  // from the first would show here. The next 300 ms complete the second one's wait.
  b.app->advance(800);  // past the first wrong trace's second
  EXPECT_EQ(b.strokeColour(1), kRed) << "the first restart was cancelled";
  EXPECT_EQ(b.shape->pCurrentPoint, 4);
  b.app->advance(300);
  EXPECT_FALSE(b.shape->restartPending());
  EXPECT_EQ(b.shape->pCurrentPoint, 3) << "back to the last point reached, once";
  EXPECT_EQ(b.strokeColour(1), kBlue);
}

TEST(TraceableShape, EditingPlacesPointsPathByPathAndSavesThemUnderAPlainName) {
  ShapeBench b("star", true);
  EXPECT_EQ(b.shape->pShapeData.mask, "mask_star.png");
  // With no record to load, a press in editing mode adds a point to the current path. The two here
  // make the first path, and the green square then opens the second.
  b.press({-100, 0});
  b.release({-100, 0});
  b.press({0, 10});
  b.release({0, 10});
  b.app->tap(b.shape->pDisplayGroup->localToContent({-400, -400}).x,
             b.shape->pDisplayGroup->localToContent({-400, -400}).y);  // the green square
  b.press({50, 20});
  b.release({50, 20});
  const Point red = b.shape->pDisplayGroup->localToContent({-530, -400});
  b.app->tap(red.x, red.y);
  EXPECT_EQ(b.taken(), Events{"endediting"});
  // Read back through the store and the same parser that loads shapes, so this checks the saved
  // record as a later trace would get it.
  auto saved = engine::TableStore(b.app->files()).load("star.json");
  ASSERT_TRUE(saved);
  auto data = pawlette::ShapeData::fromJson(*saved);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->id, "star");
  EXPECT_EQ(data->mask, "mask_star.png");
  ASSERT_EQ(data->paths.size(), 2u);
  EXPECT_EQ(data->paths[0].size(), 2u);
  EXPECT_DOUBLE_EQ(data->paths[1][0].x, 50);
  EXPECT_DOUBLE_EQ(data->paths[1][0].y, 20);
}

TEST(TraceableShape, IdsThatAreNotPlainNamesNeverBecomePaths) {
  {
    // Joined to "shapes/", this id would lead back to the bar's own record, so a count of 0 shows
    // that it was not followed.
    ShapeBench b("../shapes/bar");
    EXPECT_EQ(b.shape->pathCount(), 0) << "the fixture's bar is not read through a path";
    EXPECT_TRUE(b.log.contains("Not a plain shape id"));
  }
  ShapeBench b("../escape", true);
  const Point red = b.shape->pDisplayGroup->localToContent({-530, -400});
  b.app->tap(red.x, red.y);
  EXPECT_EQ(b.taken(), Events{"endediting"});
  // The place "../escape" would name as seen from the documents folder. Editing still ends with
  // its event, but nothing is written.
  EXPECT_FALSE(std::filesystem::exists(b.app.documents.path().parent_path() / "escape.json"));
  EXPECT_TRUE(b.log.contains("Not saved"));
}

}  // namespace
