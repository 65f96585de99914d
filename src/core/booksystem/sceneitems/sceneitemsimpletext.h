#pragma once
// Type "simpletext": a translated, wrapped block of text, optionally with a soft drop shadow
// and an outline of eight offset copies. Stacked from the back: shadow, outline, main text.
// Every copy is made from the same settings as the main text, so a font substitution of
// the language (font and size) applies to all of them alike, and only once.
#include <optional>
#include <string>

#include "core/booksystem/sceneitems/sceneitemabstract.h"
#include "engine/display/text.h"

namespace pawlette {

class SceneItemSimpleText : public SceneItemAbstract {
 public:
  SceneItemSimpleText() { pType = "simpletext"; }
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void destroy() override;

  // (Re)makes the outline from the current settings and text, on top of what is there.
  void createStroke();
  // Shows a new text (none counts as "") in the main text, the shadow and the outline.
  void changeText(const std::optional<std::string>& text);
  const std::string& getText() const { return pTextAsString; }
  void setTextColor(double r, double g, double b);
  // Builds the texts again from pItemXML in the current language, in the same group.
  void rebuild();

  engine::TextPtr pMultiLineText;
  engine::TextPtr pMultiLineTextShadow;
  engine::GroupPtr pBorderGroup;
  std::string pTextAsString;
  engine::TextOptions pOptions;
  double pFontSize = 14;
  std::string pFont;
  double pWidth = 500;
  std::string pAlign = "center";
  std::optional<engine::Color> pColor;
  int pShadow = 0;
  double pShadowDistance = 5;
  double pShadowAngle = 45;
  double pStroke = 0;
  engine::Color pStrokeColor{0, 0, 0, 1};

 private:
  void readSettings();
  void makeTexts();
  engine::TextPtr newText(engine::Group* parent);
  void removeTexts();
};

}  // namespace pawlette
