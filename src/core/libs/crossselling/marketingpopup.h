#pragma once
// What the banner popup and the more-apps popup share: a dark shade over the visible area
// that takes every tap and touch, the marketing popup layer on it, and the way out of a popup
// with nothing to show, which closes itself 500 ms after it shows (hiding it first cancels
// that, so a stray self-close never closes the overlay that stands then).
#include <memory>

#include "core/booksystem/scenelayer.h"
#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class MarketingPopupScene : public engine::Scene {
 public:
  static constexpr const char* kLayerFile = "resource/marketingpopups/marketingpopup.xml";
  static constexpr const char* kFolder = "resource/marketingpopups/";
  static constexpr double kSelfCloseMs = 500;

  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;
  // Closes the popup when it is the overlay standing.
  void close();

  std::unique_ptr<SceneLayer> pSceneLayer;
  bool pCloseOnShow = false;  // it closes itself once it shows
  engine::TimerId pTimer = 0;

 protected:
  // Adds the shade and the layer to the popup; null (logged, and the popup set to close
  // itself) when the layer cannot be built.
  engine::GroupPtr buildPopupLayer();
  // Puts content of the layer behind its items, and the layer's "background" behind it.
  void putBehindItems(engine::DisplayObject& content);

 private:
  void cancelSelfClose();
};

}  // namespace pawlette
