#pragma once
// Type "elasticbutton": the button of the XML screens. A press squashes the picture; the
// release (wherever the finger is) plays "tap", springs it back over 1000 ms and runs the
// callback 300 ms later, in the middle of the spring-back. A new press within those 300 ms
// drops the pending action, so two quick taps act once.
#include <functional>

#include "core/booksystem/sceneitems/sceneitemabstract.h"
#include "engine/time/timers.h"

namespace pawlette {

class SceneItemElasticButton : public SceneItemAbstract {
 public:
  static constexpr double kActionDelayMs = 300;
  static constexpr double kSpringBackMs = 1000;

  SceneItemElasticButton() { pType = "elasticbutton"; }
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  // Cancels the spring-back and the pending action, so no action runs after this.
  void destroy() override;

  bool onButtonTouch(const engine::Event& event);
  void setCallback(std::function<void()> callback) { pCallback = std::move(callback); }
  void animationEnd();

  engine::ImagePtr pMainImage;
  std::function<void()> pCallback;
  engine::TimerId pTimer = 0;  // 0: no action pending

 private:
  void cancelTimer();
  bool focused_ = false;
};

}  // namespace pawlette
