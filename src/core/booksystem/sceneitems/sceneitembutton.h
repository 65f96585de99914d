#pragma once
// Type "button": a push-button widget of `width` x `height` centred on the item's origin,
// with a translated label (`btnlabel`) and default and pressed pictures (`btnimage`,
// `btnimageover`). Without `btnimage` the button is text only. The item attaches no action:
// pressing shows the pressed picture and label colour. The two pictures come from the
// folder given to build, not from the item's resolved folder.
#include <string>

#include "core/booksystem/sceneitems/sceneitemabstract.h"
#include "engine/widgets/pushbutton.h"

namespace pawlette {

class SceneItemButton : public SceneItemAbstract {
 public:
  SceneItemButton() { pType = "button"; }
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void destroy() override;

  void setEnabled(bool enabled);
  void setLabel(const std::string& text);

  engine::PushButtonPtr pMainObj;
  bool pEnabled = true;
};

}  // namespace pawlette
