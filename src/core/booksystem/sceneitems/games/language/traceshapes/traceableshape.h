#pragma once
// One shape a child traces with a finger, point by point along its paths.
//
// The shape's data file (shapes folder + id + ".json", a table-store record) gives its mask
// and its paths, each a row of points in the shape's own units (origin at its centre, y
// down). One point is active at a time and pulses; pressing it, or moving a tracing finger
// over it, reaches it and the next point becomes active. The finger leaves a thick blue
// stroke. Lifting or moving it outside the shape (but on the box around it), or heading the
// wrong way along a stretch, is a wrong trace: the path's strokes turn red, and a second
// later the shape goes back to the last point reached. A finished path turns green; the
// last one finishes the shape.
//
// Everything that happens is told by "traceableshape" events on pDisplayGroup, with `type`:
// "startpath", "activatenextpoint" (a point other than the first of its path became
// active), "pathcompleted", "completed", "wrong" (with `cause`: 1 lifted outside the shape,
// 2 moved outside it, 3 wrong direction) and "endediting".
//
// In editing mode the shape takes points instead: a release on the shape places one on the
// current path, the green square starts the next path and the red one saves the paths as
// id + ".json" in the documents folder.
//
// The touches and the restart timer hold the shape weakly; destroy() ends all of them.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/files/files.h"
#include "engine/time/timers.h"

namespace pawlette {

class XmlNode;

// The record of a shape's data file.
struct ShapeData {
  std::string id;
  std::string mask;  // file name in the shapes folder
  std::vector<std::vector<engine::Point>> paths;

  // Nothing when the record has no paths list; points that are not two numbers are skipped.
  static std::optional<ShapeData> fromJson(const nlohmann::json& record);
  nlohmann::json toJson() const;
};

class TraceableShape : public std::enable_shared_from_this<TraceableShape> {
 public:
  static constexpr const char* kEvent = "traceableshape";
  static constexpr const char* kPulseTag = "pointfade";
  static constexpr double kRestartMs = 1000;
  static constexpr double kStrokeWidth = 50;
  // The finger's heading is checked once its line holds more than kHeadingSamples samples
  // and more than kSettleMoves moves were made since the active point became active.
  static constexpr int kHeadingSamples = 10;
  static constexpr int kSettleMoves = 30;
  static constexpr double kMaxTurnDegrees = 90;

  enum WrongCause { kLiftedOutside = 1, kMovedOutside = 2, kWrongDirection = 3 };

  // shapeElement gives `id`, `width` and `height`; referencePoints holds `progresspoint` and
  // `endpoint` (files in resourceFolder). Nothing is shown until the group is placed.
  static std::shared_ptr<TraceableShape> create(const XmlNode& shapeElement, const std::string& shapesFolder,
                                                const XmlNode* referencePoints, const std::string& resourceFolder,
                                                engine::BaseDir baseFolder, bool editing = false);

  void init();
  void startTracing();
  void stopTracing();
  void restartShape() { restartShapeFromLastPoint(); }
  void destroy();

  // A point mark and what the shape recorded on it when it was last reached.
  struct PointMark {
    engine::DisplayObjectPtr mark;
    engine::Point at;
    int pKidsPath = 0;
    size_t pKidsLinesNum = 0;
    engine::ListenerId listener = 0;
  };
  struct Stroke {
    engine::DisplayObjectPtr object;
    enum { Line, Circle } pType;
  };

  // The mark of a point (1-based path and point), or null.
  const PointMark* pointAt(int path, int point) const;
  // The active point's mark, or null.
  const PointMark* activePoint() const { return pointAt(pCurrentPath, pCurrentPoint); }
  // The strokes of a path (1-based); empty when it has none.
  const std::vector<Stroke>& strokesOf(int path) const;
  int pathCount() const { return static_cast<int>(pPaths.size()); }
  bool restartPending() const;
  bool completed() const { return completed_; }

  engine::GroupPtr pDisplayGroup;
  std::shared_ptr<engine::RectShape> pBackground;
  std::shared_ptr<engine::RectShape> pShape;
  std::vector<std::vector<PointMark>> pPaths;
  int pCurrentPath = 1;
  int pCurrentPoint = 0;
  int pDirectionSamples = 0;
  bool pTracing = false;
  std::vector<std::vector<engine::Point>> pKidPaths;
  std::vector<std::vector<Stroke>> pKidLines;
  engine::TimerId pTimer = 0;
  bool pIsEditingPoints = false;
  ShapeData pShapeData;
  std::string pResourcePath;
  engine::BaseDir pBasePath = engine::BaseDir::Resource;
  engine::ListenerId pTouchListener = 0, pBackgroundTouchListener = 0;
  double pWidth = 0, pHeight = 0;

 private:
  TraceableShape() = default;
  void build(const XmlNode& shapeElement, const std::string& shapesFolder, const XmlNode* referencePoints);
  engine::DisplayObjectPtr makePointMark(const std::string& file, double size, engine::Point at, double rotation);

  void activateNextPoint();
  void fadePoint(const engine::DisplayObjectPtr& mark);
  bool onTouchPoint(const engine::Event& event);
  bool onShapeTouch(const engine::Event& event);
  bool onBackgroundTouch(const engine::Event& event);
  void addSample(engine::Point at);
  bool headingIsWrong() const;
  void wrongTrace(int cause);
  void changeTraceColor(double r, double g, double b);
  void restartShapeFromLastPoint();
  void onEditNextPath();
  void onFinishEditing();
  void detachActivePoint();
  void dispatch(const std::string& type, std::optional<int> cause = std::nullopt);
  engine::Point toShape(const engine::Event& event) const;
  PointMark* mutablePoint(int path, int point) { return const_cast<PointMark*>(pointAt(path, point)); }
  std::weak_ptr<TraceableShape> weak() { return weak_from_this(); }

  engine::GroupPtr strokes_;  // above the outline, under the point marks
  std::vector<engine::DisplayObjectPtr> editMarks_;
  bool completed_ = false;
  bool destroyed_ = false;
};

}  // namespace pawlette
