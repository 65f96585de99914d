/*
 * Lets a child trace a shape drawn as paths of points, and also records such paths in editing
 * mode. create() loads the data and stacks the display objects, init() attaches the touch
 * listeners, and startTracing() makes the first point active. From then on activateNextPoint()
 * moves the pair pCurrentPath and pCurrentPoint forward, while moves over the shape add strokes
 * through addSample(). A wrong trace turns the strokes red and starts a timer, whose restart cuts
 * them back to the count stored on the last point reached. Listeners to dispatched events may call
 * destroy(), so code that goes on after a dispatch looks at destroyed_ first.
 */
#include "core/booksystem/sceneitems/games/language/traceshapes/traceableshape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "engine/display/mask.h"
#include "engine/files/tablestore.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

constexpr const char* kTag = "[TRACE SHAPE] - ";
constexpr engine::Color kTraceBlue{0, 0.5f, 0.71f, 1};
constexpr engine::Color kPathGreen{29 / 255.0f, 167 / 255.0f, 11 / 255.0f, 1};
constexpr engine::Color kWrongRed{0.8f, 0, 0, 1};
constexpr double kPulseMs = 500;
constexpr double kPulseScale = 1.1;
constexpr double kEditMarkRadius = 40;

// Heading in degrees, from -180 to 180. With y pointing down, (0,0) to (0,10) gives 90, so a
// positive angle turns clockwise on screen.
double degrees(engine::Point from, engine::Point to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

// The smaller angle between two headings, 0 to 180 degrees.
double turnBetween(double a, double b) {
  // Headings of 170 and -170 differ by 340, but the real turn is 20; the min() with 360 - d picks
  // that one.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// Returns null after logging when the file can't be found or loaded, so callers that need an
// object must supply their own.
engine::ImagePtr picture(engine::Group* parent, const std::string& name, engine::BaseDir base, double w, double h) {
  const auto path = engine::rt().files().pathFor(name, base);
  auto image = path ? engine::Image::create(parent, path->string(), w, h) : nullptr;
  if (!image) engine::log::write(std::string(kTag) + "Missing picture " + name);
  return image;
}

}  // namespace

// An id or mask that is absent or not text stays empty and does not make the record fail; only a
// record without "paths" does.
std::optional<ShapeData> ShapeData::fromJson(const nlohmann::json& record) {
  if (!record.is_object() || !record.contains("paths")) return std::nullopt;
  ShapeData data;
  if (auto id = record.find("id"); id != record.end() && id->is_string()) data.id = id->get<std::string>();
  if (auto mask = record.find("mask"); mask != record.end() && mask->is_string()) data.mask = mask->get<std::string>();
  for (const auto& [n, path] : engine::TableStore::numbered(record["paths"])) {
    std::vector<engine::Point> points;
    for (const auto& [m, point] : engine::TableStore::numbered(*path)) {
      if (!point->is_object()) continue;
      auto x = point->find("x"), y = point->find("y");
      if (x == point->end() || y == point->end() || !x->is_number() || !y->is_number()) continue;
      points.push_back({x->get<double>(), y->get<double>()});
    }
    // A path with no point could never be reached or finished.
    if (!points.empty()) data.paths.push_back(std::move(points));
  }
  return data;
}

// Writes the same keys that fromJson() reads. Empty paths are written as they stand, which is why
// onFinishEditing() removes them first.
nlohmann::json ShapeData::toJson() const {
  nlohmann::json paths = nlohmann::json::array();
  for (const auto& path : this->paths) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& p : path) points.push_back({{"x", p.x}, {"y", p.y}});
    paths.push_back(std::move(points));
  }
  return {{"id", id}, {"mask", mask}, {"paths", std::move(paths)}};
}

std::shared_ptr<TraceableShape> TraceableShape::create(const XmlNode& shapeElement, const std::string& shapesFolder,
                                                       const XmlNode* referencePoints,
                                                       const std::string& resourceFolder, engine::BaseDir baseFolder,
                                                       bool editing) {
  // The constructor is private, so std::make_shared can't reach it. The three fields set next must
  // be in place before build(), which reads them to choose between loading and editing and to find
  // its files.
  std::shared_ptr<TraceableShape> shape(new TraceableShape());
  shape->pIsEditingPoints = editing;
  shape->pResourcePath = resourceFolder;
  shape->pBasePath = baseFolder;
  shape->build(shapeElement, shapesFolder, referencePoints);
  return shape;
}

// Creation order is stacking order: box, masked shape, placeholder picture, strokes, then point
// marks. Moving a create call changes what covers what, and also which object is offered a touch
// first.
void TraceableShape::build(const XmlNode& shapeElement, const std::string& shapesFolder,
                           const XmlNode* referencePoints) {
  const std::string id = shapeElement.attr("id").value_or("");
  pWidth = numberAttr(shapeElement, "width", 0);
  pHeight = numberAttr(shapeElement, "height", 0);
  const std::string folder = pResourcePath + shapesFolder;
  // The id and the mask's name become file names: plain names only.
  const bool plain = isPlainName(id);
  if (!plain) engine::log::write(std::string(kTag) + "Not a plain shape id: " + id);
  if (pIsEditingPoints) {
    // Editing starts with no paths, so no marks are built below and pPaths stays empty. The id is
    // kept even when it isn't plain; onFinishEditing() then refuses to save.
    pShapeData = {id, "mask_" + id + ".png", {}};
  } else if (plain) {
    const auto record = engine::TableStore(engine::rt().files()).load(folder + id + ".json", pBasePath);
    if (auto data = record ? ShapeData::fromJson(*record) : std::nullopt) pShapeData = std::move(*data);
    else engine::log::write(std::string(kTag) + "No shape data for " + id);
    // The element's id wins over the one in the record, and it is also set when loading failed, so
    // later log lines can still name the shape.
    pShapeData.id = id;
  }

  pDisplayGroup = engine::Group::create();
  pBackground = engine::RectShape::create(pDisplayGroup.get(), pWidth, pHeight);
  pBackground->visible = false;
  // Hidden but hit-testable: the box is there to catch touches that miss the shape, not to be
  // seen. The masked shape on top of it works the same way.
  pBackground->hitTestable = true;
  pShape = engine::RectShape::create(pDisplayGroup.get(), pWidth, pHeight);
  pShape->fill = {0, 0, 0, 1};
  pShape->visible = false;
  pShape->hitTestable = true;
  // Without its mask the whole box counts as the shape, so the shape can still be traced.
  if (plain && isPlainName(pShapeData.mask)) {
    const auto path = engine::rt().files().pathFor(folder + pShapeData.mask, pBasePath);
    if (auto mask = path ? engine::Mask::load(*path) : nullptr; mask && mask->width() > 0 && mask->height() > 0) {
      pShape->mask = mask;
      // Stretches the mask over the shape's box: a mask 150 wide on a shape 300 wide gets a scale
      // of 2. The size test above keeps these divisions from dividing by zero.
      pShape->maskScaleX = pWidth / mask->width();
      pShape->maskScaleY = pHeight / mask->height();
    }
  }
  if (!pShape->mask) engine::log::write(std::string(kTag) + "No mask for shape " + id);
  if (plain) picture(pDisplayGroup.get(), folder + "placeholders/placeholder_" + id + ".png", pBasePath, pWidth, pHeight);
  strokes_ = engine::Group::create(pDisplayGroup.get());

  const XmlNode* progress = referencePoints ? referencePoints->child("progresspoint") : nullptr;
  const XmlNode* end = referencePoints ? referencePoints->child("endpoint") : nullptr;
  // The size comes from the progress point alone and serves the end marks too; width or height
  // given on the end point is not read.
  const double markWidth = progress ? numberAttr(*progress, "width", 0) : 0;
  const double markHeight = progress ? numberAttr(*progress, "height", 0) : 0;
  for (size_t p = 0; p < pShapeData.paths.size(); ++p) {
    const auto& points = pShapeData.paths[p];
    auto& marks = pPaths.emplace_back();
    for (size_t i = 0; i < points.size(); ++i) {
      const bool last = i + 1 == points.size();
      const XmlNode* file = last ? end : progress;
      engine::DisplayObjectPtr mark =
          file ? picture(pDisplayGroup.get(), pResourcePath + itemFileName(*file), pBasePath, markWidth, markHeight)
               : nullptr;
      // A missing picture still leaves a point to reach.
      if (!mark) {
        // The dot is at least 20 across: a mark width of 0 gives radius 10, a width of 64 gives
        // 32.
        auto dot = engine::Circle::create(pDisplayGroup.get(), std::max(markWidth, 20.0) / 2);
        dot->fill = kTraceBlue;
        mark = dot;
      }
      mark->x = points[i].x;
      mark->y = points[i].y;
      // A mark is turned towards the point that follows it. The last one has no follower, so
      // points[i + 1] must not be read for it.
      mark->rotation = last ? 0 : degrees(points[i], points[i + 1]);
      mark->visible = false;
      marks.push_back({mark, points[i], static_cast<int>(p + 1)});
    }
  }
  // One stroke list per path, index for index with pPaths. With no paths, as in editing mode,
  // addSample() and changeTraceColor() find no list and return.
  pKidLines.resize(pPaths.size());
}

void TraceableShape::init() {
  // The listeners capture a weak pointer because the shape owns the objects that hold them; a
  // shared one would make a cycle and the shape would never be freed.
  auto self = weak();
  pTouchListener = pShape->addEventListener("touch", [self](const engine::Event& e) {
    auto shape = self.lock();
    return shape ? shape->onShapeTouch(e) : false;
  });
  pBackgroundTouchListener = pBackground->addEventListener("touch", [self](const engine::Event& e) {
    auto shape = self.lock();
    return shape ? shape->onBackgroundTouch(e) : false;
  });
  if (!pIsEditingPoints) return;
  // Makes one editing button. The lambda captures by reference and so is used only inside init(),
  // while the tap listener copies self and onTap because it outlives this call.
  auto square = [&](engine::Color colour, double x, void (TraceableShape::*onTap)()) {
    auto s = engine::RectShape::create(pDisplayGroup.get(), 100, 100);
    s->fill = colour;
    s->x = x;
    s->y = -400;
    s->addEventListener("tap", [self, onTap](const engine::Event&) {
      if (auto shape = self.lock()) ((*shape).*onTap)();
      return true;
    });
  };
  square({0, 0.7f, 0, 1}, -400, &TraceableShape::onEditNextPath);
  square({0.7f, 0, 0, 1}, -530, &TraceableShape::onFinishEditing);
}

// pCurrentPoint starts at 0, so the step inside activateNextPoint() lands on point 1. Call it
// once: a second call would take the listening point as reached and move on to the next.
void TraceableShape::startTracing() {
  if (pPaths.empty()) return engine::log::write(std::string(kTag) + "Nothing to trace in " + pShapeData.id);
  activateNextPoint();
}

// Removes only the listener that draws strokes; the marks and the background keep theirs. The id
// is zeroed so destroy() doesn't remove the same listener again.
void TraceableShape::stopTracing() {
  if (pShape && pTouchListener) pShape->removeEventListener(pTouchListener);
  pTouchListener = 0;
}

// Numbers outside the range give null, and callers count on it: point 0 before the start, and the
// point before the first one in headingIsWrong(), are both asked for.
const TraceableShape::PointMark* TraceableShape::pointAt(int path, int point) const {
  if (path < 1 || path > pathCount()) return nullptr;
  const auto& marks = pPaths[static_cast<size_t>(path - 1)];
  if (point < 1 || point > static_cast<int>(marks.size())) return nullptr;
  return &marks[static_cast<size_t>(point - 1)];
}

const std::vector<TraceableShape::Stroke>& TraceableShape::strokesOf(int path) const {
  // A static empty list lets the method return a reference even when the path number has no
  // strokes behind it.
  static const std::vector<Stroke> none;
  return path >= 1 && path <= static_cast<int>(pKidLines.size()) ? pKidLines[static_cast<size_t>(path - 1)] : none;
}

bool TraceableShape::restartPending() const {
  return pTimer && engine::Runtime::hasCurrent() && engine::rt().timers().active(pTimer);
}

void TraceableShape::detachActivePoint() {
  // Works on the current point, so it must run before pCurrentPoint changes. A listener id of 0 is
  // also how activateNextPoint() tells that a point isn't active.
  auto* point = mutablePoint(pCurrentPath, pCurrentPoint);
  if (!point || !point->listener) return;
  point->mark->removeEventListener(point->listener);
  point->listener = 0;
}

// Closes the active point, steps to the next and makes it listen and pulse. On a path of 3 points,
// the step from 3 to 4 runs past the end: the path turns green and the step becomes point 1 of the
// next path, or the end of the shape.
void TraceableShape::activateNextPoint() {
  if (destroyed_ || pCurrentPath > pathCount()) return;
  auto& tweens = engine::rt().tweens();
  // Only the point that listens is active: the one a restart stepped back over is not, so
  // what was recorded on it when it was reached stays.
  if (auto* active = mutablePoint(pCurrentPath, pCurrentPoint); active && active->listener) {
    detachActivePoint();
    active->pKidsPath = pCurrentPath;
    // The number of strokes at this moment is the mark a restart cuts back to. If 12 exist when
    // the point is reached, a later wrong trace keeps the first 12.
    active->pKidsLinesNum = strokesOf(pCurrentPath).size();
    active->mark->visible = false;
    tweens.cancelTag(kPulseTag);
  }
  ++pCurrentPoint;
  if (pCurrentPoint > static_cast<int>(pPaths[static_cast<size_t>(pCurrentPath - 1)].size())) {
    // Must come before ++pCurrentPath, since the colour goes to the strokes of the current path.
    changeTraceColor(kPathGreen.r, kPathGreen.g, kPathGreen.b);
    pCurrentPoint = 1;
    ++pCurrentPath;
    // The next path needs a fresh press on its first point; a finger still moving from the
    // finished path doesn't reach it.
    pTracing = false;
    if (pCurrentPath > pathCount()) {
      completed_ = true;
      return dispatch("completed");
    }
    dispatch("pathcompleted");
    // A listener may have destroyed the shape during the dispatch. pPaths is then empty and the
    // point looked up below would be null.
    if (destroyed_) return;
  }
  // The count of moves starts again for each stretch, so the finger gets time to turn before its
  // heading is compared with the new direction.
  pDirectionSamples = 0;
  if (pCurrentPoint > 1) dispatch("activatenextpoint");
  if (destroyed_) return;

  auto* point = mutablePoint(pCurrentPath, pCurrentPoint);
  auto self = weak();
  point->listener = point->mark->addEventListener("touch", [self](const engine::Event& e) {
    auto shape = self.lock();
    return shape ? shape->onTouchPoint(e) : false;
  });
  point->mark->visible = true;
  point->mark->toFront();
  std::weak_ptr<engine::DisplayObject> mark = point->mark;
  tweens.to(point->mark, engine::TweenSpec()
                             .xScale(kPulseScale)
                             .yScale(kPulseScale)
                             .ms(kPulseMs)
                             .withTag(kPulseTag)
                             .then([self, mark] {
                               if (auto shape = self.lock()) shape->fadePoint(mark.lock());
                             }));
}

void TraceableShape::fadePoint(const engine::DisplayObjectPtr& mark) {
  if (destroyed_ || !mark || mark->isRemoved()) return;
  // Picks the other end of the pulse: from 1.1 down to 1, from 1 up to 1.1. The small tolerance
  // absorbs rounding in the tweened scale. Each tween starts the next, so the pulse runs until its
  // tag is cancelled.
  const double to = mark->xScale >= kPulseScale - 1e-9 ? 1 : kPulseScale;
  auto self = weak();
  std::weak_ptr<engine::DisplayObject> weakMark = mark;
  engine::rt().tweens().to(mark, engine::TweenSpec().xScale(to).yScale(to).ms(kPulseMs).withTag(kPulseTag).then(
                                     [self, weakMark] {
                                       if (auto shape = self.lock()) shape->fadePoint(weakMark.lock());
                                     }));
}

// Turns screen coordinates into the group's own units, the ones the path points use, so samples
// and points can be compared directly.
engine::Point TraceableShape::toShape(const engine::Event& event) const {
  return pDisplayGroup->contentToLocal({event.number("x"), event.number("y")});
}

bool TraceableShape::onTouchPoint(const engine::Event& event) {
  if (pIsEditingPoints || destroyed_) return false;
  // A listener told by dispatch() may drop the last outside reference to the shape; this one keeps
  // it alive until the handler returns.
  auto keep = shared_from_this();
  const std::string phase = event.text("phase");
  if (phase == "began") {
    pTracing = true;
    // A press opens a new line that already holds the touched spot, so the first move can draw a
    // segment from there. Lines left by earlier traces stay in the list, but only the last one is
    // read.
    pKidPaths.push_back({toShape(event)});
    dispatch("startpath");
    activateNextPoint();
  } else if (phase == "moved" && pTracing) {
    activateNextPoint();
  }
  // The shape below still gets the touch: a move over a point draws its stroke too.
  return false;
}

bool TraceableShape::onShapeTouch(const engine::Event& event) {
  // Taking the touch even when idle keeps it from the box underneath, so onBackgroundTouch() hears
  // only of touches outside the mask.
  if (destroyed_ || (!pTracing && !pIsEditingPoints)) return true;
  auto keep = shared_from_this();
  const std::string phase = event.text("phase");
  if (phase == "moved" && !pIsEditingPoints) {
    addSample(toShape(event));
    // Judged before the counter goes up: the first move after activation is compared with a count
    // of 0, and the 32nd is the first to see 31, which is more than kSettleMoves. Lifting inside
    // the shape does nothing here and leaves pTracing on.
    if (headingIsWrong()) {
      wrongTrace(kWrongDirection);
      return true;
    }
    ++pDirectionSamples;
  } else if (phase == "ended" && pIsEditingPoints) {
    const engine::Point at = toShape(event);
    // The green square only raises pCurrentPath, so the list grows here. Two taps on it from path
    // 1 lead to path 3 and leave path 2 empty; saving drops it.
    if (static_cast<int>(pShapeData.paths.size()) < pCurrentPath) pShapeData.paths.resize(pCurrentPath);
    pShapeData.paths[static_cast<size_t>(pCurrentPath - 1)].push_back(at);
    auto mark = engine::Circle::create(pDisplayGroup.get(), kEditMarkRadius);
    mark->x = at.x;
    mark->y = at.y;
    editMarks_.push_back(mark);
  }
  return true;
}

bool TraceableShape::onBackgroundTouch(const engine::Event& event) {
  if (destroyed_ || !pTracing) return false;
  auto keep = shared_from_this();
  const std::string phase = event.text("phase");
  if (phase == "moved") {
    // Gives up the focus of this touch before the trace is declared wrong, so no object goes on
    // holding the finger that has left the shape.
    engine::rt().input().setFocus(nullptr, static_cast<int>(event.number("id")));
    wrongTrace(kMovedOutside);
  } else if (phase == "ended") {
    wrongTrace(kLiftedOutside);
  }
  return false;
}

void TraceableShape::addSample(engine::Point at) {
  if (pCurrentPath < 1 || pCurrentPath > static_cast<int>(pKidLines.size())) return;
  if (pKidPaths.empty()) pKidPaths.emplace_back();
  auto& line = pKidPaths.back();
  auto& strokes = pKidLines[static_cast<size_t>(pCurrentPath - 1)];
  // A sample on a line that has a point adds two strokes, a segment and a dot; on an empty line it
  // adds the dot alone. The dot's radius is half the stroke width, which rounds the ends and joins
  // of the segments.
  if (!line.empty()) {
    auto segment = engine::Line::create(strokes_.get(), {line.back(), at});
    segment->width = kStrokeWidth;
    segment->color = kTraceBlue;
    strokes.push_back({segment, Stroke::Line});
  }
  auto dot = engine::Circle::create(strokes_.get(), kStrokeWidth / 2);
  dot->x = at.x;
  dot->y = at.y;
  dot->fill = kTraceBlue;
  strokes.push_back({dot, Stroke::Circle});
  line.push_back(at);
}

// Compares the direction from the mean of the last 10 samples to the newest with the direction of
// the current stretch. For a stretch from (0,0) to (100,0), a finger going left has heading 180
// and is wrong; one going straight down turns exactly 90 and still passes. The first point of a
// path has no stretch, so nothing is judged.
bool TraceableShape::headingIsWrong() const {
  if (pKidPaths.empty() || pDirectionSamples <= kSettleMoves) return false;
  const auto& line = pKidPaths.back();
  const auto* active = activePoint();
  const auto* before = pointAt(pCurrentPath, pCurrentPoint - 1);
  if (static_cast<int>(line.size()) <= kHeadingSamples || !active || !before) return false;
  engine::Point mean;
  for (auto it = line.end() - kHeadingSamples; it != line.end(); ++it) mean.x += it->x, mean.y += it->y;
  mean.x /= kHeadingSamples, mean.y /= kHeadingSamples;
  const engine::Point newest = line.back();
  // A finger resting on one spot has no heading to judge.
  if (std::hypot(newest.x - mean.x, newest.y - mean.y) < 1e-6) return false;
  return turnBetween(degrees(mean, newest), degrees(before->at, active->at)) > kMaxTurnDegrees;
}

void TraceableShape::wrongTrace(int cause) {
  changeTraceColor(kWrongRed.r, kWrongRed.g, kWrongRed.b);
  pTracing = false;
  // One restart for the red phase however many wrong traces it holds: two would step back
  // over a point the child had reached.
  if (pTimer) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
  dispatch("wrong", cause);
  // The timer must not be started for a shape that a listener has just destroyed, as destroy() has
  // already done its cancelling.
  if (destroyed_) return;
  auto self = weak();
  pTimer = engine::rt().timers().performWithDelay(
      kRestartMs,
      [self] {
        if (auto shape = self.lock()) {
          shape->pTimer = 0;
          shape->restartShape();
        }
      },
      pDisplayGroup);
}

void TraceableShape::changeTraceColor(double r, double g, double b) {
  if (pCurrentPath < 1 || pCurrentPath > static_cast<int>(pKidLines.size())) return;
  const engine::Color colour{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1};
  for (auto& stroke : pKidLines[static_cast<size_t>(pCurrentPath - 1)]) {
    // The casts trust pType, so it must match the object stored beside it; addSample() sets both
    // together.
    if (stroke.pType == Stroke::Line) static_cast<engine::Line&>(*stroke.object).color = colour;
    else static_cast<engine::Circle&>(*stroke.object).fill = colour;
  }
}

// With point 3 active, steps back to 2, cuts the strokes to the count stored on 2, then goes to 1
// so that activateNextPoint() makes 2 active again and the child presses it anew. With point 1
// active it stays at 1.
void TraceableShape::restartShapeFromLastPoint() {
  if (destroyed_) return;
  pDirectionSamples = 0;
  detachActivePoint();
  pCurrentPoint = std::max(1, pCurrentPoint - 1);
  for (auto& marks : pPaths)
    for (auto& point : marks) point.mark->visible = false;
  if (pPaths.empty()) return engine::log::write(std::string(kTag) + "Error Tracing 1");
  if (pCurrentPath > pathCount()) return engine::log::write(std::string(kTag) + "Error Tracing 2");
  const auto* reached = activePoint();
  if (!reached) return engine::log::write(std::string(kTag) + "Error Tracing 3");
  // Everything drawn since that point was reached goes.
  auto& strokes = pKidLines[static_cast<size_t>(pCurrentPath - 1)];
  const size_t keep = std::min(reached->pKidsLinesNum, strokes.size());
  // Objects must leave the display before resize() drops them from the list, as dropping the
  // pointer alone would leave them in the strokes group.
  for (size_t i = keep; i < strokes.size(); ++i) strokes[i].object->removeSelf();
  strokes.resize(keep);
  engine::rt().tweens().cancelTag(kPulseTag);
  changeTraceColor(kTraceBlue.r, kTraceBlue.g, kTraceBlue.b);
  --pCurrentPoint;
  activateNextPoint();
}

void TraceableShape::onEditNextPath() { ++pCurrentPath; }

void TraceableShape::onFinishEditing() {
  auto keep = shared_from_this();
  // The id names the saved file: a plain name only, so the save stays in its folder.
  if (isPlainName(pShapeData.id)) {
    // Empty paths are removed from a copy, so the path numbers in pShapeData still agree with
    // pCurrentPath. The event below is sent whether or not a file was saved.
    ShapeData saved = pShapeData;
    std::erase_if(saved.paths, [](const auto& path) { return path.empty(); });
    engine::TableStore(engine::rt().files()).save(saved.toJson(), pShapeData.id + ".json");
  } else {
    engine::log::write(std::string(kTag) + "Not saved, not a plain shape id: " + pShapeData.id);
  }
  dispatch("endediting");
}

void TraceableShape::dispatch(const std::string& type, std::optional<int> cause) {
  // Events go out on the group, so after destroy() nothing is sent.
  if (destroyed_ || !pDisplayGroup) return;
  auto keep = shared_from_this();
  engine::Event event(kEvent);
  event.set("type", type);
  if (cause) event.set("cause", *cause);
  pDisplayGroup->dispatchEvent(event);
}

void TraceableShape::destroy() {
  if (destroyed_) return;
  // Set before the rest, so that a repeated call, or a handler that runs while things are taken
  // down, returns at once.
  destroyed_ = true;
  // The shape may outlive the runtime; without this test the timers and tweens would be asked for
  // when there is no runtime to give them.
  if (engine::Runtime::hasCurrent()) {
    if (pTimer) engine::rt().timers().cancel(pTimer);
    engine::rt().tweens().cancelTag(kPulseTag);
  }
  pTimer = 0;
  if (pShape && pTouchListener) pShape->removeEventListener(pTouchListener);
  if (pBackground && pBackgroundTouchListener) pBackground->removeEventListener(pBackgroundTouchListener);
  pTouchListener = pBackgroundTouchListener = 0;
  pKidLines.clear();
  editMarks_.clear();
  // The group leaves the display while its pointer is still held; the references to its children
  // are released only after that.
  if (pDisplayGroup) pDisplayGroup->removeSelf();
  pPaths.clear();
  strokes_.reset();
  pShape.reset();
  pBackground.reset();
  pDisplayGroup.reset();
}

}  // namespace pawlette
