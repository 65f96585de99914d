/*
 * Builds a push-button widget from an item's XML and passes later state changes on to it. The
 * options are gathered first, label before pictures, and then handed over in one piece when the
 * widget is created. The enabled state is kept in the item as well, so it can be set before the
 * widget exists.
 */
#include "core/booksystem/sceneitems/sceneitembutton.h"

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/xmlparser.h"

namespace pawlette {
namespace {


engine::Color colourAttr(const XmlNode& element, std::string_view name) {
  const auto text = element.attr(name);
  // White when the attribute is absent.
  return text ? hex2rgb(*text) : engine::Color{1, 1, 1, 1};
}

void readLabel(const XmlNode& label, engine::PushButtonOptions& o) {
  o.labelAlign = alignByName(label.attr("align").value_or("center"));
  o.font = label.attr("font").value_or("");
  o.fontSize = numberAttr(label, "fontsize", 12);
  o.labelColor = colourAttr(label, "color");
  o.labelOverColor = colourAttr(label, "colorover");
  // Without a localisation object the label keeps the default of the options.
  if (_) o.label = _->getTranslationFromXML(label).value_or("");
}

}  // namespace

engine::DisplayObjectPtr SceneItemButton::build(const std::string& id, const XmlNode& element,
                                                const std::string& resourcePath, engine::BaseDir basePath,
                                                const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  engine::PushButtonOptions o;
  o.id = element.attr("id").value_or("");
  o.width = numberAttr(element, "width", 0);
  o.height = numberAttr(element, "height", 0);
  // Centres the widget on the origin: a width of 200 puts its left edge at -100.
  o.left = -o.width / 2;
  o.top = -o.height / 2;
  o.baseDir = basePath;
  if (const XmlNode* label = element.child("btnlabel")) readLabel(*label, o);
  const XmlNode* image = element.child("btnimage");
  const XmlNode* imageOver = element.child("btnimageover");
  // Only `btnimage` decides this; a pressed picture alone still leaves the button text only.
  o.textOnly = image == nullptr;
  if (image) o.defaultFile = resourcePath + trimmedText(*image);
  if (imageOver) o.overFile = resourcePath + trimmedText(*imageOver);
  o.emboss = false;
  pMainObj = engine::PushButton::create(pDisplayGroup.get(), std::move(o));
  // Applies a state chosen through setEnabled before the build.
  pMainObj->setEnabled(pEnabled);
  return pDisplayGroup;
}

void SceneItemButton::setEnabled(bool enabled) {
  pEnabled = enabled;
  if (pMainObj) pMainObj->setEnabled(enabled);
}

void SceneItemButton::setLabel(const std::string& text) {
  // Unlike the enabled state, a label set before the build is not remembered.
  if (pMainObj) pMainObj->setLabel(text);
}

void SceneItemButton::destroy() {
  if (pMainObj) pMainObj->removeSelf();
  pMainObj.reset();
  baseClassDestroy();
}

}  // namespace pawlette
