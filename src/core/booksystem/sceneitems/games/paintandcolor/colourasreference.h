#pragma once
// Colour as reference: the child picks a colour in a palette and taps the areas of a vector
// drawing (core/libs/vectorimporter.h) to paint them, until every area has its colour. A
// small coloured copy of the drawing can stand on the country panel as the reference. In
// series mode the first areas come pre-painted with a random series of palette colours and
// the child carries the series on over the rest.
//
// The item (gamemodule "paintandcolor.colourasreference") reads, besides the base's children:
//   <drawings path="drawings/" left="560" top="500" width="600" height="450">
//     <drawing id="spain" xoffset="0" yoffset="0" scalefactor="1" serielength="3"/>
//   </drawings>
//   <menu><menubg width=".." height="..">palette.png</menubg>
//         <basebutton ..>ring.png</basebutton><basebuttonselected ..>ringon.png</basebuttonselected>
//         <buttons><button color="#e63946"/>...</buttons></menu>
//   <reference/>
// A drawing names path + id + ".json" (its areas) and path + id + ".png" (its outline). The
// drawing played is the selected country's, else the first with a log line; an id that is
// not a plain name is never made into a path.
//
// Every paint is judged at once: a right area gives stars and "gameok" and input goes on; a
// wrong one wipes every area that is not right 500 ms later and the base's wrong answer
// follows; when all are right, "gamecompleted" plays and "gameCompleted" follows 2500 ms
// later. An area whose drawing gives no colour id (or an id above the palette) is right when
// it is left alone, so a drawing can have parts that are not for painting.
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/games/gameabstract.h"
#include "core/libs/vectorimporter.h"

namespace pawlette {

class GameColourAsReference : public GameAbstract {
 public:
  static constexpr const char* kModule = "paintandcolor.colourasreference";
  // What an area that was never painted counts as: the colour id of "leave it alone".
  static constexpr int kUnpaintedColorId = 12;
  static constexpr double kDiscRadius = 35;
  static constexpr double kReferenceScale = 0.25;
  static constexpr double kWrongWipeDelayMs = 500;
  static constexpr double kWrongFreeDelayMs = 300;
  static constexpr double kCompletedDelayMs = 2500;

  // A palette button: a group of the disc and its two rings.
  struct PaletteButton {
    engine::GroupPtr group;
    engine::DisplayObjectPtr pColorCircle, pUnSelected, pSelected;
    std::string pColor;
    bool pIsSelected = false;
    int pId = 0;
  };

  // An area of the drawing with what it must end with and what it was painted with.
  struct Area {
    std::shared_ptr<vectorimporter::VectorArea> shape;
    int pSolutionColorId = kUnpaintedColorId;
    std::optional<int> pCurrentColorId;
  };

  GameColourAsReference() { pGameModule = kModule; }

  // The palette's pictures, the country panel, and each drawing's vector file, outline and
  // country flag (drawings whose id can name files).
  static std::vector<std::string> files(const XmlNode& item, const std::string& folder);

  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void nextIteration() override;
  // The check button has no area to judge: nothing happens.
  void checkResult() override {}
  void destroy() override;

  const XmlNode* getCountryXML(const std::string& countryId) const;
  bool onSelectColor(const engine::Event& event, int position);
  void selectColor(int position);
  void paintVectorialBackgroundArea(Area& area);
  // Judges every area after a paint of the tapped one; null does nothing.
  void checkResult(Area* tapped);
  void finalAnimation(const std::vector<Area*>& wrong);

  std::vector<const XmlNode*> pDrawings;
  std::vector<PaletteButton> pButtons;
  engine::GroupPtr pPalette;
  std::string pSelectedColor;
  int pSelectedColorId = 0;
  engine::GroupPtr pVectorBg;
  engine::DisplayObjectPtr pVectorBgRef;
  engine::GroupPtr pReference;
  engine::DisplayObjectPtr pReferenceBg;
  engine::DisplayObjectPtr pFlag;
  engine::DisplayObjectPtr pCountryName;
  std::vector<Area> pAreas;

 private:
  void buildPalette(const XmlNode& menu);
  void buildReferencePanel();
  // The drawing of this iteration (the selected country's, else the first) when its id can
  // name files; null otherwise, logged.
  const XmlNode* drawingToPlay() const;
  void buildReference(const XmlNode& drawings, const XmlNode& drawing);
  void buildDrawing(const XmlNode& drawings, const XmlNode& drawing);
  void prepareAreas(const XmlNode& drawing);
  engine::DisplayObjectPtr picture(engine::Group* parent, const std::string& file, double width, double height);
  engine::Color colourOf(int colorId) const;
  // Where the reference and the flag stand: the panel's centre moved by the flag's offset.
  engine::Point flagSpot() const;

  bool colourFocused_ = false;
};

}  // namespace pawlette
