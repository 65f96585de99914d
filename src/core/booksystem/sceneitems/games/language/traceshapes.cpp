/*
 * Runs a sequence of shapes to trace, one at a time, beside a panel showing the selected country.
 * An iteration picks the country's puzzle and nextShape builds its current shape, whose events
 * come back through shapeCallback. A completed shape leads to finishShape, which adds the result
 * picture, advances pShapeIndex and sets a timer for either the next shape or the closing stars.
 * The 1-based pShapeIndex ties these steps together: it selects the shape element and the place of
 * its result, so whatever concerns the finished shape must read it before it advances.
 */
#include "core/booksystem/sceneitems/games/language/traceshapes.h"

#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/scenelayer.h"
#include "core/coreinit.h"
#include "core/libs/instructions/draginstructions.h"
#include "core/libs/particledesigner.h"
#include "core/libs/xmlparser.h"
#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kTag = "[TRACE SHAPES] - ";
constexpr const char* kFont = "BubbleboddyNeue-Bold";
constexpr double kNameSize = 48;
constexpr double kNameBelowTop = 192;
constexpr double kFlagWidth = 139, kFlagHeight = 97;
// Offsets from the panel's centre, not from its corner.
constexpr double kFlagShiftX = -8, kFlagShiftY = -22;
constexpr double kHintMs = 500;
constexpr engine::Point kStarsAt{730, 480};
constexpr engine::Color kInk{59 / 255.0f, 33 / 255.0f, 66 / 255.0f, 1};

// A picture of the game's files, or an invisible box of its size when it cannot be read, so
// what is placed by it stays where it belongs.
engine::DisplayObjectPtr pictureOr(engine::Group* parent, const std::string& name, engine::BaseDir base, double w,
                                   double h) {
  const auto path = engine::rt().files().pathFor(name, base);
  // An unresolved path and an image that fails to load both fall through to the box, so callers
  // can set position and scale without a null check.
  if (auto image = path ? engine::Image::create(parent, path->string(), w, h) : nullptr) return image;
  engine::log::write(std::string(kTag) + "Missing picture " + name);
  auto box = engine::RectShape::create(parent, w, h);
  box->visible = false;
  return box;
}

}  // namespace

GameTraceShapes::~GameTraceShapes() = default;

engine::DisplayObjectPtr GameTraceShapes::build(const std::string& id, const XmlNode& element,
                                                const std::string& resourcePath, engine::BaseDir basePath,
                                                const SceneItemPtr& parentItem) {
  auto group = beforeBuild(id, element, resourcePath, basePath, parentItem);
  buildReferencePanel();
  return group;
}

void GameTraceShapes::buildReferencePanel() {
  pReferenceBg = pictureOr(pGameGroup.get(), filePath("flagbg.png"), pBasePath, kPanelWidth, kPanelHeight);
  // With the anchor at the top left corner, x and y are the panel's edges, and the name and flag
  // below are placed from them.
  pReferenceBg->anchorX = pReferenceBg->anchorY = 0;
  fromDeviceLeft(*pReferenceBg, 0);
  pReferenceBg->y = kPanelY;
  // Read only once the panel has been placed, since the name and flag are centred on its final x.
  const double centreX = pReferenceBg->x + kPanelWidth / 2;

  const auto& country = gBookServices.selectedCountry;
  // No selected country gives an empty label; without the country list the id itself is shown.
  const std::string name = !country ? "" : gBookServices.countries ? gBookServices.countries->getCountryName(*country)
                                                                   : *country;
  auto label = engine::Text::create(pGameGroup.get(), {.text = name, .font = kFont, .fontSize = kNameSize,
                                                       .color = kInk});
  label->x = centreX;
  label->y = pReferenceBg->y + kNameBelowTop;
  // Long names shrink evenly to fit and short ones are never enlarged: a label 250 wide gets scale
  // 200 / 250 = 0.8.
  if (const double w = label->contentWidth(); w > kNameWidth) label->xScale = label->yScale = kNameWidth / w;
  pCountryName = label;

  // The country id names the flag's file: a plain name only.
  if (country && isPlainName(*country)) {
    pFlag = pictureOr(pGameGroup.get(), std::string(kCommonFolder) + "flagthumbs/" + *country + ".png", pBasePath,
                      kFlagWidth, kFlagHeight);
    pFlag->x = centreX + kFlagShiftX;
    // With the panel at y 180 this gives 180 + 110.5 - 22 = 268.5.
    pFlag->y = pReferenceBg->y + kPanelHeight / 2 + kFlagShiftY;
  } else if (country) {
    engine::log::write(std::string(kTag) + "Not a plain country id: " + *country);
  }
}

// Goes through the puzzles of the whole item, whatever level or country is selected. Ids that are
// not plain names are skipped, as the game builds no flag or result path from them either.
std::vector<std::string> GameTraceShapes::files(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> out{folder + "flagbg.png"};
  if (const XmlNode* points = item.child("referencepoints"))
    for (const char* mark : {"progresspoint", "endpoint"})
      if (const XmlNode* m = points->child(mark)) out.push_back(folder + itemFileName(*m));
  // The parts are joined as they stand, so shapespath must bring its own trailing slash: "shapes/"
  // and id "a" give folder + "shapes/a.json".
  const std::string shapes = folder + item.attr("shapespath").value_or("");
  const XmlNode* puzzles = item.child("puzzles");
  for (const XmlNode* puzzle : puzzles ? puzzles->children("puzzle") : std::vector<const XmlNode*>{}) {
    if (const auto country = puzzle->attr("id"); country && isPlainName(*country))
      out.push_back(std::string(kCommonFolder) + "flagthumbs/" + *country + ".png");
    for (const XmlNode* shape : puzzle->children("shape")) {
      const std::string id = shape->attr("id").value_or("");
      if (!isPlainName(id)) continue;
      for (const std::string& file : {id + ".json", "placeholders/placeholder_" + id + ".png", "placeholders/" + id + ".png"})
        out.push_back(shapes + file);
    }
  }
  return out;
}

const XmlNode* GameTraceShapes::getCountryXML(const std::string& countryId) const {
  // A puzzle without an id never matches, not even an empty countryId, because an empty optional
  // differs from every string.
  for (const XmlNode* puzzle : pXMLPuzzles)
    if (puzzle->attr("id") == countryId) return puzzle;
  return nullptr;
}

std::vector<const XmlNode*> GameTraceShapes::shapesOfSequence() const {
  // Without a sequence the list is empty, so callers need no null check of their own. The elements
  // are borrowed from the item's XML.
  return pCurrentXMLSequence ? pCurrentXMLSequence->children("shape") : std::vector<const XmlNode*>{};
}

const XmlNode* GameTraceShapes::currentShapeElement() const {
  const auto shapes = shapesOfSequence();
  // A lone shape is returned whatever the index. Otherwise the index must lie in range: of three
  // shapes, index 2 gives shapes[1] and index 4 gives null.
  if (shapes.size() == 1) return shapes.front();
  return pShapeIndex >= 1 && pShapeIndex <= static_cast<int>(shapes.size()) ? shapes[pShapeIndex - 1] : nullptr;
}

void GameTraceShapes::nextIteration() {
  beforeNextIteration();
  // Result pictures hang on pDisplayGroup and outlive the shapes they show, so a new iteration has
  // to take them off the display before dropping the pointers.
  for (auto& result : pResultShapes) result->removeSelf();
  pResultShapes.clear();
  pShapeIndex = 1;
  // The selected country's sequence, or the level's first when it has none (logged).
  pCurrentXMLSequence = puzzleForSelectedCountry();
  nextShape();
}

void GameTraceShapes::nextShape() {
  if (pCurrentShape) pCurrentShape->destroy();
  pCurrentShape.reset();
  // Hidden items revealed by the previous shape stay on view until this point.
  removeHiddenItems();
  const XmlNode* shape = currentShapeElement();
  if (!shape) return engine::log::write(std::string(kTag) + "No shape to trace at item " + pId);

  pCurrentShape = TraceableShape::create(*shape, pItemXML->attr("shapespath").value_or(""),
                                         pItemXML->child("referencepoints"), pResourcePath, pBasePath, pEditingMode);
  // The game owns the shape and the shape's group holds this listener; a strong pointer here would
  // close a cycle and keep the game alive.
  std::weak_ptr<SceneItem> self = weak_from_this();
  pCurrentShape->pDisplayGroup->addEventListener(TraceableShape::kEvent, [self](const engine::Event& e) {
    if (auto game = std::static_pointer_cast<GameTraceShapes>(self.lock())) game->shapeCallback(e);
    return false;
  });
  // The shape's position comes from its XML in game-area units plus the common shift: left="100"
  // puts it at x 180.
  pCurrentShape->pDisplayGroup->x = numberAttr(*shape, "left", 0) + kShapeShift;
  pCurrentShape->pDisplayGroup->y = numberAttr(*shape, "top", 0);
  pGameGroup->insert(pCurrentShape->pDisplayGroup);
  pCurrentShape->init();
  // In editing mode neither tracing nor the hint starts; the "endediting" event moves on to the
  // next shape.
  if (pEditingMode) return;
  pCurrentShape->startTracing();
  if (pIteration == 1) showHint(*pCurrentShape);
}

void GameTraceShapes::showHint(const TraceableShape& shape) {
  const auto* first = shape.pointAt(1, 1);
  const auto* second = shape.pointAt(1, 2);
  if (!first || !second) return;  // a first path of one point needs no drag
  // The points are in the shape's own coordinates while the hint is a child of pGameGroup, so they
  // go through content coordinates, which takes in the shape's offset.
  auto inGame = [&](engine::Point p) {
    return pGameGroup->contentToLocal(shape.pDisplayGroup->localToContent(p));
  };
  const engine::Point from = inGame(first->at), to = inGame(second->at);
  DragInstructions::Options options;
  options.from = {from.x, from.y};
  options.to = HintPoint{to.x, to.y};
  options.duration = kHintMs;
  options.parent = pGameGroup.get();
  auto hint = std::make_shared<DragInstructions>(options);
  hint->startAnimation();
  setInstructions(hint);
}

void GameTraceShapes::shapeCallback(const engine::Event& event) {
  const std::string type = event.text("type");
  if (type == "completed") {
    finishShape();
  } else if (type == "wrong") {
    // The shape steps back by itself: no input lock, no voice stopped.
    if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameKO"));
    playSound("wrong");
  } else if (type == "activatenextpoint" || type == "pathcompleted") {
    playSound("progressok");
    // The first progress shows the gesture is understood. Later events may call this again, as a
    // hint already gone is ignored.
    destroyInstructions();
  } else if (type == "endediting") {
    ++pShapeIndex;
    // Editing ends with a log line only: no stars, no "gameCompleted".
    if (pShapeIndex > static_cast<int>(shapesOfSequence().size())) engine::log::write("All Shapes created.");
    else nextShape();
  }
}

void GameTraceShapes::finishShape() {
  // Must come before the index advances, because the result's file and its place in the row both
  // depend on pShapeIndex.
  createResult();
  // Kept for the hidden items below, since after the increment currentShapeElement would usually
  // give the next shape or null.
  const XmlNode* finished = currentShapeElement();
  ++pShapeIndex;
  if (pShapeIndex > static_cast<int>(shapesOfSequence().size())) {
    pGameFinished = true;
    after(kStarsMs, [this] {
      playSound("gamecompleted");
      auto stars = ParticleDesigner::newEmitter("resource/particles/stars.json");
      stars->x = kStarsAt.x;
      stars->y = kStarsAt.y;
      pGameGroup->insert(stars);
      // Started from inside the first timer, so the delays add up: "gameCompleted" goes out 200 +
      // 2500 = 2700 ms after the last shape.
      after(kCompletedMs, [this] {
        if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameCompleted"));
      });
    });
  } else {
    after(kNextShapeMs, [this] { nextShape(); });
  }
  if (finished && finished->child("hiddenitems")) revealHiddenItems(*finished);
}

void GameTraceShapes::createResult() {
  if (!pCurrentXMLSequence) return;
  // resultleft switches the row on: a sequence without it leaves no result pictures.
  const auto left = numberAttr(*pCurrentXMLSequence, "resultleft");
  const XmlNode* shape = currentShapeElement();
  if (!left || !shape) return;
  const std::string id = shape->attr("id").value_or("");
  if (!isPlainName(id)) return engine::log::write(std::string(kTag) + "Not a plain shape id: " + id);
  const std::string file = filePath(pItemXML->attr("shapespath").value_or("") + "placeholders/" + id + ".png");
  auto result = pictureOr(pDisplayGroup.get(), file, pBasePath, numberAttr(*shape, "width", 0),
                          numberAttr(*shape, "height", 0));
  const XmlNode& sequence = *pCurrentXMLSequence;
  result->xScale = result->yScale = numberAttr(sequence, "resultscale", 1);
  // The first result sits at resultleft itself and each later one an offset further: with
  // resultleft 100 and resultxoffset 90, the third lands at 100 + 90 * 2 = 280.
  result->x = *left + numberAttr(sequence, "resultxoffset", 0) * (pShapeIndex - 1);
  result->y = numberAttr(sequence, "resulttop", 0) + numberAttr(sequence, "resultyoffset", 0) * (pShapeIndex - 1);
  pResultShapes.push_back(result);
}

void GameTraceShapes::revealHiddenItems(const XmlNode& shape) {
  removeHiddenItems();
  pHiddenLayer = std::make_shared<SceneLayer>();
  auto group = pHiddenLayer->build(*shape.child("hiddenitems"), "shapehiddenitems", nullptr, pResourcePath, pBasePath);
  const auto& content = engine::rt().content();
  // The layer centres its canvas on the screen; inside the game area that offset goes, and
  // the shapes' own shift comes in.
  group->x = kShapeShift + group->x - (content.visibleWidth - SceneLayer::kCanvasWidth) / 2;
  group->y = group->y - (content.visibleHeight - SceneLayer::kCanvasHeight) / 2;
  pGameGroup->insert(group);
  // The traced shape is hidden rather than destroyed; nextShape or destroy releases it later.
  if (pCurrentShape && pCurrentShape->pDisplayGroup) pCurrentShape->pDisplayGroup->visible = false;
}

void GameTraceShapes::removeHiddenItems() {
  if (pHiddenLayer) pHiddenLayer->destroy();
  pHiddenLayer.reset();
}

void GameTraceShapes::destroy() {
  // The shape and hidden layer are released while the game's groups still exist; the base's
  // release comes last.
  if (pCurrentShape) pCurrentShape->destroy();
  pCurrentShape.reset();
  removeHiddenItems();
  pResultShapes.clear();
  afterDestroy();
}

}  // namespace pawlette
