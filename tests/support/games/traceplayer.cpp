/*
 * Traces shapes with a simulated finger: it turns the marks of each path into closely spaced
 * screen points, drags through them and checks that the shape has moved on to its next path. The
 * sequence player does this for one shape after another, waiting for each to become ready, and
 * ends when the game reports completion. Paths, points and the shape index count from 1, while the
 * containers behind them count from 0.
 */
#include "tests/support/games/traceplayer.h"

#include <cmath>

#include "core/libs/xmlparser.h"

namespace testing_support::trace {
namespace {

// Small enough that the finger never steps over a point mark.
constexpr double kStep = 8;

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

engine::Point pointOnScreen(const pawlette::TraceableShape& shape, int path, int point) {
  const auto* mark = shape.pointAt(path, point);
  return mark ? shape.pDisplayGroup->localToContent(mark->at) : engine::Point{};
}

bool traceShape(Player& player, pawlette::TraceableShape& shape, std::string* why) {
  for (int path = shape.pCurrentPath; path <= shape.pathCount(); ++path) {
    const int points = static_cast<int>(shape.pPaths[static_cast<size_t>(path - 1)].size());
    // A path begun goes on from the last point reached, or from the active one when the
    // finger has to press it first.
    int first = 1;
    // With point 4 active, a finger already tracing resumes from point 3, and one that must press
    // anew starts at 4.
    if (path == shape.pCurrentPath && shape.pCurrentPoint > 1)
      first = shape.pTracing ? shape.pCurrentPoint - 1 : shape.pCurrentPoint;
    std::vector<engine::Point> route;
    for (int point = first; point <= points; ++point) route.push_back(pointOnScreen(shape, path, point));
    std::vector<engine::Point> steps{route.front()};
    for (size_t i = 1; i < route.size(); ++i) {
      const engine::Point a = route[i - 1], b = route[i];
      // Marks 20 units apart need 3 steps of under 7 each. The minimum of 1 keeps the second mark
      // in the route even when two marks coincide.
      const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kStep)));
      for (int s = 1; s <= n; ++s) steps.push_back({a.x + (b.x - a.x) * s / n, a.y + (b.y - a.y) * s / n});
    }
    player.drag(steps, {.stepsPerSegment = 1});
    player.advance(100);
    // The shape's path number has to go past this one, for the last path too.
    if (shape.pCurrentPath <= path)
      return fail(why, "path " + std::to_string(path) + " of " + shape.pShapeData.id + " did not finish");
  }
  return shape.completed() || fail(why, shape.pShapeData.id + " is not finished");
}

bool playSequence(Player& player, pawlette::GameTraceShapes& game, std::string* why) {
  bool completed = false;
  // Ahead of the book rules, which may take the event.
  const auto listener = game.pDisplayGroup->prependEventListener("gameCompleted", [&](const engine::Event&) {
    return completed = true, false;
  });
  const size_t shapes = game.pCurrentXMLSequence ? game.pCurrentXMLSequence->children("shape").size() : 0;
  bool ok = shapes > 0 || fail(why, "no sequence to trace");
  // Starts at the shape the game is on, so a sequence already under way is continued rather than
  // begun again.
  for (size_t i = static_cast<size_t>(game.pShapeIndex) - 1; ok && i < shapes; ++i) {
    // Just after a shape is done it may still be the current one, so the wait also asks for one
    // that is not completed and has an active point.
    const bool ready = player.advanceUntil([&] {
      return game.pCurrentShape && !game.pCurrentShape->completed() && game.pCurrentShape->activePoint();
    });
    ok = (ready || fail(why, "shape " + std::to_string(i + 1) + " did not come")) &&
         traceShape(player, *game.pCurrentShape, why);
  }
  ok = ok && (player.advanceUntil([&] { return completed; }) || fail(why, "no gameCompleted"));
  // The listener writes to a local variable by reference and must be gone before this returns, on
  // failure as well. The group may have gone by then, hence the check.
  if (game.pDisplayGroup) game.pDisplayGroup->removeEventListener(listener);
  return ok;
}

}  // namespace testing_support::trace
