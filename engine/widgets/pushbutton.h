#pragma once
// The push-button widget: a default picture, a pressed picture and a label, or the label
// alone (text only). Pressing shows the pressed picture and the label's pressed colour while
// the finger stays on the button; a release over it reports onRelease. Disabled buttons do
// not take touches, which then reach what lies below.
//
// The button is a plain group whose box runs from (left, top) to (left + width,
// top + height) in its own units. Its brief press motion is the widget's own, so an app
// cancelling every tween never leaves a button half pressed.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/files/files.h"

namespace engine {

struct PushButtonOptions {
  std::string id;
  double left = 0, top = 0, width = 0, height = 0;
  std::string defaultFile;  // names in baseDir; none (or textOnly) draws no pictures
  std::string overFile;     // none: the default picture stays while pressed
  BaseDir baseDir = BaseDir::Resource;
  bool textOnly = false;

  std::string label;
  std::string font;  // a font name of the font table; empty: the default font
  double fontSize = 12;
  TextAlign labelAlign = TextAlign::Center;
  Color labelColor{1, 1, 1, 1};
  Color labelOverColor{1, 1, 1, 1};
  bool emboss = false;  // accepted for completeness; labels are drawn flat

  std::function<void()> onPress;
  std::function<void()> onRelease;  // a release over the button
};

class PushButton : public Group {
 public:
  static constexpr double kPressFadeMs = 80;

  static std::shared_ptr<PushButton> create(Group* parent, PushButtonOptions options);

  const std::string& id() const { return options_.id; }
  void setLabel(std::string text);
  const std::string& getLabel() const { return options_.label; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isPressed() const { return pressed_; }

  const std::shared_ptr<Image>& defaultPicture() const { return default_; }
  const std::shared_ptr<Image>& overPicture() const { return over_; }
  const std::shared_ptr<Text>& labelText() const { return label_; }

 private:
  void build();
  bool onTouch(const Event& event);
  bool over(const Event& event) const;
  void showPressed(bool pressed);

  PushButtonOptions options_;
  std::shared_ptr<RectShape> hitArea_;
  std::shared_ptr<Image> default_, over_;
  std::shared_ptr<Text> label_;
  bool enabled_ = true;
  bool pressed_ = false;
  bool tracking_ = false;
};

using PushButtonPtr = std::shared_ptr<PushButton>;

}  // namespace engine
