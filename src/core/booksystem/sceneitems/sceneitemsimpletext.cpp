/*
 * Draws a translated text with an optional shadow and outline, all made from the same pOptions.
 * Building and rebuilding both run readSettings and then makeTexts, so the XML is the source of
 * the look each time. changeText and setTextColor alter the live objects without touching the XML,
 * and a rebuild therefore discards their changes. The stacking order from back to front is shadow,
 * outline, main text.
 */
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"

#include <cmath>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/xmlparser.h"

namespace pawlette {
engine::DisplayObjectPtr SceneItemSimpleText::build(const std::string& id, const XmlNode& element,
                                                    const std::string& resourcePath, engine::BaseDir basePath,
                                                    const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  readSettings();
  makeTexts();
  return pDisplayGroup;
}

void SceneItemSimpleText::readSettings() {
  const XmlNode& e = *pItemXML;
  pFontSize = numberAttr(e, "fontsize", 14);
  pFont = e.attr("font").value_or("");
  pWidth = numberAttr(e, "width", 500);
  pAlign = e.attr("align").value_or("center");
  // Cleared because rebuild reads the settings again; an empty pColor leaves the text its default
  // colour.
  pColor.reset();
  if (const auto colour = e.attr("color")) pColor = hex2rgb(*colour);
  pShadow = numberAttr(e, "shadow") == 1.0 ? 1 : 0;
  pShadowDistance = numberAttr(e, "shadowdistance", 5);
  pShadowAngle = numberAttr(e, "shadowangle", 45);
  pStroke = numberAttr(e, "stroke", 0);
  pStrokeColor = hex2rgb(e.attr("strokecolor").value_or("#000000"));
  std::optional<std::string> translation;
  if (_) translation = _->getTranslationFromXML(e);
  // "0" stands in both when there is no localisation object and when it finds no translation.
  pTextAsString = translation.value_or("0");
  pOptions = engine::TextOptions{
      .text = pTextAsString, .font = pFont, .fontSize = pFontSize, .width = pWidth, .align = alignByName(pAlign)};
  // Bounded here once rather than by each of the copies made from these options.
  engine::boundTextOptions(pOptions);
}

engine::TextPtr SceneItemSimpleText::newText(engine::Group* parent) {
  // Through the localisation when it exists, which rewrites pOptions once for the language.
  if (_) return _->newText(parent, pOptions);
  return engine::Text::create(parent, pOptions);
}

void SceneItemSimpleText::makeTexts() {
  // Made without a parent and inserted last, so it lies over the shadow and the outline.
  pMultiLineText = newText(nullptr);
  if (pColor) pMultiLineText->color = *pColor;
  if (pShadow == 1) {
    pMultiLineTextShadow = newText(pDisplayGroup.get());
    pMultiLineTextShadow->color = {0, 0, 0, 1};
    const double angle = pShadowAngle * M_PI / 180;
    // The angle is in degrees and y grows downwards: distance 5 at 45 degrees moves the shadow
    // about 3.5 right and 3.5 down.
    pMultiLineTextShadow->x = pShadowDistance * std::cos(angle);
    pMultiLineTextShadow->y = pShadowDistance * std::sin(angle);
    pMultiLineTextShadow->alpha = 0.3;
  }
  if (pStroke != 0) createStroke();
  pDisplayGroup->insert(pMultiLineText);
}

// Imitates an outline with eight copies of the text around the main one. For a stroke of 2 they
// sit 2 units off along the axes and at the four corners such as (2, -2). A negative stroke gives
// the same eight positions.
void SceneItemSimpleText::createStroke() {
  const double s = pStroke;
  if (s == 0) return;
  // Replaces an earlier outline, so repeated calls do not pile up copies.
  if (pBorderGroup) pBorderGroup->removeSelf();
  pBorderGroup = engine::Group::create();
  pBorderGroup->anchorChildren = true;
  const double offsets[8][2] = {{s, 0}, {-s, 0}, {0, s}, {0, -s}, {s, s}, {s, -s}, {-s, -s}, {-s, s}};
  for (const auto& o : offsets) {
    auto copy = newText(pBorderGroup.get());
    copy->color = pStrokeColor;
    copy->x = o[0];
    copy->y = o[1];
  }
  pDisplayGroup->insert(pBorderGroup);
}

void SceneItemSimpleText::changeText(const std::optional<std::string>& text) {
  pTextAsString = text.value_or("");
  // Has to come before createStroke, which makes its copies from pOptions.
  pOptions.text = pTextAsString;
  if (pBorderGroup) {
    createStroke();
    // The new outline was inserted on top, so the main text is brought forward again.
    if (pMultiLineText) pMultiLineText->toFront();
  }
  if (pMultiLineText) pMultiLineText->setText(pTextAsString);
  if (pMultiLineTextShadow) pMultiLineTextShadow->setText(pTextAsString);
}

// pColor is left as it was, and the outline copies keep pStrokeColor.
void SceneItemSimpleText::setTextColor(double r, double g, double b) {
  const engine::Color colour{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1};
  if (pMultiLineText) pMultiLineText->color = colour;
  if (pMultiLineTextShadow) pMultiLineTextShadow->color = colour;
}

void SceneItemSimpleText::removeTexts() {
  if (pMultiLineText) pMultiLineText->removeSelf();
  if (pMultiLineTextShadow) pMultiLineTextShadow->removeSelf();
  if (pBorderGroup) pBorderGroup->removeSelf();
  // Dropping the pointers matters for the shadow and the outline: makeTexts creates them only when
  // the settings ask for them, and changeText would otherwise act on removed objects.
  pMultiLineText.reset();
  pMultiLineTextShadow.reset();
  pBorderGroup.reset();
}

void SceneItemSimpleText::rebuild() {
  // Does nothing before build or after destroy.
  if (!pDisplayGroup || !pItemXML) return;
  removeTexts();
  readSettings();
  makeTexts();
}

void SceneItemSimpleText::destroy() {
  if (pMultiLineText) pMultiLineText->removeSelf();
  if (pMultiLineTextShadow) pMultiLineTextShadow->removeSelf();
  pMultiLineText.reset();
  pMultiLineTextShadow.reset();
  // Only the pointer is dropped here; the outline leaves the display with the group around it.
  pBorderGroup.reset();
  baseClassDestroy();
}

}  // namespace pawlette
