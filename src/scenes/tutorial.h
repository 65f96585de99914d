#pragma once
// The first-run story, scene "scenes.tutorial", told by voices over the cats' living room in
// six steps: a voice; the nine things of the room vanish one by one in bursts of stars; a
// voice; Pellick comes in with a meowed chord; a voice; then the main menu, which goes on
// with the story (continueTutorial). Each voice step waits for its voice to end, then 500 ms;
// a voice that cannot play waits the 500 ms alone, so the story never stops halfway. The
// back button is hidden and the back key does nothing here.
#include <memory>

#include "core/booksystem/scenelayer.h"
#include "core/factories/sharedsound.h"
#include "engine/events/events.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

class TutorialScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scenes.tutorial";
  static constexpr const char* kLayerFile = "resource/tutorial/tutorial.xml";
  static constexpr double kAfterVoiceMs = 500;
  static constexpr double kVanishMs = 300;  // each object's fade, and the gap between two
  static constexpr int kObjects = 9;
  static constexpr double kEntranceMs = 702;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void prepareScene1();
  // Runs the next step of the story; nothing once the story has handed over.
  void tutorialNextStep();
  bool soundManagerCallback(const engine::Event& event);

  std::unique_ptr<SceneLayer> pSceneLayer;  // null when its file is missing
  int pStep = 0;
  engine::ListenerId pListener = 0;

 private:
  void voice(const char* file);
  void vanish();
  void pellickComes();
  void nextAfter(double ms);
  void cancelTimer();

  engine::TimerId timer_ = 0;
  std::shared_ptr<SharedSound> chord_;
};

void registerTutorialScene();

}  // namespace pawlette
