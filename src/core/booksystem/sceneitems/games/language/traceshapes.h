#pragma once
// Trace the shapes, an in-page activity (game module "language.traceshapes"): beside a
// panel with the selected country's flag and name, the child traces that country's
// sequence of shapes one after another (TraceableShape). Every finished shape leaves a small
// picture in a row and may reveal hidden items; after the last one stars burst and the game
// reports "gameCompleted". A wrong trace reports "gameKO" and the shape steps back by
// itself; the game never judges an iteration, so it is complete after one pass.
//
// Item XML, beyond the game base's:
//   shapespath="shapes/"                      the shapes' folder in the item's resource folder
//   <referencepoints><progresspoint width= height=>file</progresspoint><endpoint>file</endpoint>
//   <puzzles><puzzle id="<country>" resultleft= resulttop= resultxoffset= resultyoffset=
//            resultscale=>  <shape id= width= height= left= top=><hiddenitems>items...
// Files: "flagbg.png" in the item's folder, "resource/common/flagthumbs/<country>.png", the
// shape files (traceableshape.h) and shapes folder + "placeholders/<id>.png" (the result).
#include <memory>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/games/gameabstract.h"
#include "core/booksystem/sceneitems/games/language/traceshapes/traceableshape.h"

namespace pawlette {

class SceneLayer;

class GameTraceShapes : public GameAbstract {
 public:
  static constexpr const char* kModule = "language.traceshapes";
  static constexpr double kShapeShift = 80;   // every shape and hidden layer stands this far right
  static constexpr double kNextShapeMs = 2000;
  static constexpr double kStarsMs = 200;
  static constexpr double kCompletedMs = 2500;
  static constexpr double kPanelY = 180, kPanelWidth = 252, kPanelHeight = 221;
  static constexpr double kNameWidth = 200;

  GameTraceShapes() { pGameModule = kModule; }
  ~GameTraceShapes() override;

  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void nextIteration() override;
  void destroy() override;

  // The files an item names beyond the base's, from its resource folder: the panel, the
  // point marks, each puzzle's flag and each shape's data, outline and result picture (the
  // mask is named by the data: the validator's trace check reads it there).
  static std::vector<std::string> files(const XmlNode& item, const std::string& folder);

  // The first of the level's puzzles whose `id` is countryId, or null.
  const XmlNode* getCountryXML(const std::string& countryId) const;
  void nextShape();
  void shapeCallback(const engine::Event& event);
  void createResult();
  // The shape element of the sequence now traced (the single one, or the pShapeIndex-th).
  const XmlNode* currentShapeElement() const;

  std::vector<engine::DisplayObjectPtr> pResultShapes;
  int pShapeIndex = 1;
  const XmlNode* pCurrentXMLSequence = nullptr;
  std::shared_ptr<TraceableShape> pCurrentShape;
  bool pEditingMode = false;
  std::shared_ptr<SceneLayer> pHiddenLayer;
  engine::DisplayObjectPtr pFlag, pReferenceBg, pCountryName;

 private:
  void buildReferencePanel();
  void showHint(const TraceableShape& shape);
  void finishShape();
  void revealHiddenItems(const XmlNode& shape);
  void removeHiddenItems();
  std::vector<const XmlNode*> shapesOfSequence() const;
};

}  // namespace pawlette
