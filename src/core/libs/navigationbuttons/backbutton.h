#pragma once
// The on-screen way back: a picture in the top-right corner of the persistent top layer,
// above every scene and overlay. Its press squashes it; its release springs it back over
// 500 ms, and the back rule (doAction) runs when the spring-back ends, so a second press in
// that time cancels the first action and only the last press acts. The rule is decided by
// the names of the scene and overlay showing. The button also keeps the last five scene
// changes, newest first, fed by the wrapped scene change.
#include <deque>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/scene/scene.h"

namespace pawlette {

class BackButton {
 public:
  struct HistoryEntry {
    std::string scene;
    engine::SceneOptions params;
  };
  static constexpr size_t kHistorySize = 5;
  static constexpr double kSpringBackMs = 500;
  static constexpr double kFadeMs = 300;

  // The picture with its right edge at x and its vertical centre at y, in parent (the
  // runtime's top layer when none is given).
  BackButton(double x, double y, engine::Group* parent = nullptr);
  ~BackButton();
  BackButton(const BackButton&) = delete;
  BackButton& operator=(const BackButton&) = delete;

  // Press feel and release; touches on the picture are always consumed.
  bool onMainButtonTouch(const engine::Event& event);
  // The back rule for the scene and overlay showing now.
  void doAction();
  // Records a scene change: "loading" scenes and repeats of the newest entry are skipped.
  void addHistory(const std::string& sceneName, const engine::SceneOptions& params);
  // Cancels the button's tweens and removes the picture.
  void destroy();

  // Null when the picture could not be loaded (the button then does nothing).
  engine::ImagePtr pDisplayGroup;
  std::deque<HistoryEntry> pHistory;

 private:
  void springBack();
  bool focused_ = false;
};

inline std::unique_ptr<BackButton> gBackButton;

// Screens show or hide the button as they come; nothing when there is no button.
void setBackButtonVisible(bool visible);

}  // namespace pawlette
